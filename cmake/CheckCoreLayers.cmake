# Checks that the core's folders form a stack: a file under
# QuorvaneCore/<Layer>/ may include headers of its own layer and of the
# layers below it, never of a layer above. Also keeps Qt, the desktop app
# and relative includes (which would slip past this check) out of the core;
# only the PDF engine under Reports/PDF is Qt code.
#
#   cmake -DCORE_DIR=<path to QuorvaneCore> [-DSTAMP=<file>] -P CheckCoreLayers.cmake
#
# Lists every offending file with its include and fails; writes STAMP when
# the tree is clean.

# Lowest first. Each library links only the ones before it.
set(layers Infrastructure Model Formats Criteria Checkers Pipeline Reports Assistance)

if(NOT CORE_DIR OR NOT IS_DIRECTORY "${CORE_DIR}")
  message(FATAL_ERROR "CheckCoreLayers: CORE_DIR is not a folder: '${CORE_DIR}'")
endif()

set(violations "")
set(checked 0)
foreach(layer IN LISTS layers)
  list(FIND layers "${layer}" own_rank)
  file(GLOB_RECURSE sources LIST_DIRECTORIES false
    "${CORE_DIR}/${layer}/*.hpp" "${CORE_DIR}/${layer}/*.cpp"
    "${CORE_DIR}/${layer}/*.h" "${CORE_DIR}/${layer}/*.inc")
  foreach(source IN LISTS sources)
    math(EXPR checked "${checked} + 1")
    file(RELATIVE_PATH shown "${CORE_DIR}/.." "${source}")
    set(qt_allowed OFF)
    if(source MATCHES "/Reports/PDF/")
      set(qt_allowed ON)
    endif()
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" target "${line}")
      if(target MATCHES "^QuorvaneCore/([^/]+)/")
        set(target_layer "${CMAKE_MATCH_1}")
        list(FIND layers "${target_layer}" target_rank)
        if(target_rank EQUAL -1)
          list(APPEND violations "${shown}: includes ${target} from '${target_layer}', which is not a layer")
        elseif(target_rank GREATER own_rank)
          list(APPEND violations "${shown}: includes ${target} (${layer} may not use the higher layer ${target_layer})")
        endif()
      elseif(target MATCHES "^(Quorvane|QuorvaneDesignSystem)/")
        list(APPEND violations "${shown}: includes ${target} (the core does not use the desktop app)")
      elseif(target MATCHES "^\\.")
        list(APPEND violations "${shown}: includes ${target} (name core headers from QuorvaneCore/)")
      elseif(NOT qt_allowed AND target MATCHES "^(Qt[A-Za-z]*/|Q[A-Z][A-Za-z]*$|qt[a-z]*\\.h$)")
        list(APPEND violations "${shown}: includes ${target} (the core uses no Qt)")
      endif()
    endforeach()
  endforeach()
endforeach()

# Files straight in QuorvaneCore/ (outside every layer) would escape the order.
file(GLOB loose LIST_DIRECTORIES false "${CORE_DIR}/*.cpp" "${CORE_DIR}/*.hpp")
foreach(source IN LISTS loose)
  file(RELATIVE_PATH shown "${CORE_DIR}/.." "${source}")
  list(APPEND violations "${shown}: lies outside every layer folder")
endforeach()

if(violations)
  list(LENGTH violations count)
  string(REPLACE ";" "\n  " listed "${violations}")
  string(REPLACE ";" " < " order "${layers}")
  message(FATAL_ERROR "Core layering broken (${count}; order, lowest first: ${order}):\n  ${listed}")
endif()
if(checked EQUAL 0)
  message(FATAL_ERROR "CheckCoreLayers: no sources found under ${CORE_DIR}")
endif()
message(STATUS "Core layering holds (${checked} files)")
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
