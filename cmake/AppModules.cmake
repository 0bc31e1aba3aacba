# The desktop app's modules as their own folders declare them. A folder of
# Quorvane/ whose CMakeLists.txt calls quorvane_app_module(Name DEPENDS …)
# is a module; its DEPENDS name the modules it may use. The build (which
# folders to add, in which order) and the app layer check both read them
# here, so what a module may use is written once, beside its sources.
#
#   quorvane_read_app_modules(<app folder>)
#
# sets, in the caller's scope:
#   QUORVANE_APP_MODULES          every module's name (Foundation included)
#   QUORVANE_APP_FEATURES         the modules but Foundation, each after the
#                                 features it depends on (ties by name)
#   QUORVANE_APP_USES_<Name>      the module's DEPENDS
#   QUORVANE_APP_MODULE_PROBLEMS  what does not hold: a module named unlike
#                                 its folder, a DEPENDS naming no module, a
#                                 circle of DEPENDS
function(quorvane_read_app_modules app_dir)
  file(GLOB folders LIST_DIRECTORIES true RELATIVE "${app_dir}" "${app_dir}/*")
  list(SORT folders)
  set(modules "")
  set(problems "")
  foreach(folder IN LISTS folders)
    set(list_file "${app_dir}/${folder}/CMakeLists.txt")
    if(NOT IS_DIRECTORY "${app_dir}/${folder}" OR NOT EXISTS "${list_file}")
      continue()
    endif()
    file(READ "${list_file}" content)
    string(REGEX REPLACE "#[^\n]*" "" content "${content}")
    if(NOT content MATCHES "quorvane_app_module[ \t\r\n]*\\(([^)]*)\\)")
      continue()
    endif()
    string(REGEX REPLACE "[ \t\r\n]+" ";" words "${CMAKE_MATCH_1}")
    list(FILTER words EXCLUDE REGEX "^$")
    list(POP_FRONT words name)
    if(NOT name STREQUAL folder)
      list(APPEND problems "Quorvane/${folder}/CMakeLists.txt: the module is named '${name}', not '${folder}'")
    endif()
    # The same reading quorvane_app_module gives its arguments.
    cmake_parse_arguments(M "" "" "DEPENDS;SOURCES;QML_FILES;SINGLETONS" ${words})
    list(APPEND modules "${folder}")
    set(uses_${folder} ${M_DEPENDS})
  endforeach()

  foreach(module IN LISTS modules)
    foreach(used IN LISTS uses_${module})
      if(NOT used IN_LIST modules)
        list(APPEND problems "Quorvane/${module}/CMakeLists.txt: DEPENDS names '${used}', which is not a module of the app")
      endif()
    endforeach()
    set(QUORVANE_APP_USES_${module} ${uses_${module}} PARENT_SCOPE)
  endforeach()

  # Each feature after what it depends on: passes over the rest, in name
  # order, until none is left or a pass places none (a circle).
  set(placed Foundation)
  set(features "")
  set(rest ${modules})
  list(REMOVE_ITEM rest Foundation)
  while(rest)
    set(progress OFF)
    foreach(module IN LISTS rest)
      set(ready ON)
      foreach(used IN LISTS uses_${module})
        if(used IN_LIST modules AND NOT used IN_LIST placed)
          set(ready OFF)
        endif()
      endforeach()
      if(ready)
        list(APPEND placed "${module}")
        list(APPEND features "${module}")
        list(REMOVE_ITEM rest "${module}")
        set(progress ON)
      endif()
    endforeach()
    if(NOT progress)
      string(REPLACE ";" ", " circle "${rest}")
      list(APPEND problems "DEPENDS run in a circle among ${circle}")
      list(APPEND features ${rest})
      break()
    endif()
  endwhile()

  set(QUORVANE_APP_MODULES ${modules} PARENT_SCOPE)
  set(QUORVANE_APP_FEATURES ${features} PARENT_SCOPE)
  set(QUORVANE_APP_MODULE_PROBLEMS ${problems} PARENT_SCOPE)
endfunction()
