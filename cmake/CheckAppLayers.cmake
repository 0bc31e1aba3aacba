# Checks that the desktop app's folders keep their layers: the foundation
# (Foundation/) uses no feature and not the shell; a feature uses only the
# modules its own CMakeLists.txt names in quorvane_app_module's DEPENDS (the
# foundation and the features it is composed of; see AppModules.cmake); the
# shell (App/, and main.cpp) may use everything. A folder holding no code
# (Install/) is data. Both C++ includes ("Quorvane/<Folder>/...") and QML
# imports ("import Quorvane.<Folder>", "import Quorvane" for the shell) are
# checked; relative includes, which would slip past the check, are refused
# too.
#
#   cmake -DAPP_DIR=<path to Quorvane> -P CheckAppLayers.cmake
#
# Lists every offending file with its include or import and fails.

cmake_policy(SET CMP0057 NEW)
cmake_policy(SET CMP0007 NEW)
get_filename_component(APP_DIR "${APP_DIR}" ABSOLUTE)

if(NOT APP_DIR OR NOT IS_DIRECTORY "${APP_DIR}")
  message(FATAL_ERROR "CheckAppLayers: APP_DIR is not a folder: '${APP_DIR}'")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/AppModules.cmake")
quorvane_read_app_modules("${APP_DIR}")

# May code in folder `from` use folder `to`? Sets ${out} to "" or the reason.
function(app_layer_refusal from to out)
  set(reason "")
  if(from STREQUAL to OR from STREQUAL "App")
  elseif(to STREQUAL "App")
    set(reason "only the shell uses the shell")
  elseif(from STREQUAL "Foundation")
    set(reason "the foundation uses no feature")
  elseif(NOT to IN_LIST QUORVANE_APP_MODULES)
    set(reason "'${to}' is not a folder of the app")
  elseif(NOT to IN_LIST QUORVANE_APP_USES_${from})
    set(reason "${from} may not use the feature ${to}: its DEPENDS does not name it")
  endif()
  set(${out} "${reason}" PARENT_SCOPE)
endfunction()

set(violations ${QUORVANE_APP_MODULE_PROBLEMS})
if(QUORVANE_APP_USES_Foundation)
  list(APPEND violations "Quorvane/Foundation/CMakeLists.txt: DEPENDS ${QUORVANE_APP_USES_Foundation} (the foundation uses no feature)")
endif()
set(checked 0)
file(GLOB folders LIST_DIRECTORIES true RELATIVE "${APP_DIR}" "${APP_DIR}/*")
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY "${APP_DIR}/${folder}")
    continue()
  endif()
  file(GLOB_RECURSE sources LIST_DIRECTORIES false
    "${APP_DIR}/${folder}/*.hpp" "${APP_DIR}/${folder}/*.cpp" "${APP_DIR}/${folder}/*.h"
    "${APP_DIR}/${folder}/*.qml")
  if(NOT sources)
    continue()
  endif()
  if(NOT folder STREQUAL "App" AND NOT folder IN_LIST QUORVANE_APP_MODULES)
    list(APPEND violations
      "Quorvane/${folder}/: a folder outside the layers (its CMakeLists.txt declares it with quorvane_app_module)")
    continue()
  endif()
  foreach(source IN LISTS sources)
    math(EXPR checked "${checked} + 1")
    file(RELATIVE_PATH shown "${APP_DIR}/.." "${source}")
    if(source MATCHES "\\.qml$")
      file(STRINGS "${source}" imports REGEX "^[ \t]*import[ \t]+Quorvane(\\.[A-Za-z]+)?[ \t]*($|[0-9]|as)")
      foreach(line IN LISTS imports)
        string(REGEX REPLACE "^[ \t]*import[ \t]+(Quorvane(\\.[A-Za-z]+)?).*$" "\\1" module "${line}")
        if(module STREQUAL "Quorvane")
          set(target "App")
        else()
          string(REPLACE "Quorvane." "" target "${module}")
        endif()
        app_layer_refusal("${folder}" "${target}" reason)
        if(reason)
          list(APPEND violations "${shown}: imports ${module} (${reason})")
        endif()
      endforeach()
    else()
      file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" target "${line}")
        if(target MATCHES "^Quorvane/([^/]+)/")
          app_layer_refusal("${folder}" "${CMAKE_MATCH_1}" reason)
          if(reason)
            list(APPEND violations "${shown}: includes ${target} (${reason})")
          endif()
        elseif(target MATCHES "^\\.")
          list(APPEND violations "${shown}: includes ${target} (name the app's headers from Quorvane/)")
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()

if(violations)
  list(LENGTH violations count)
  string(REPLACE ";" "\n  " listed "${violations}")
  message(FATAL_ERROR "App layering broken (${count}; Foundation < features < App):\n  ${listed}")
endif()
if(checked EQUAL 0)
  message(FATAL_ERROR "CheckAppLayers: no sources found under ${APP_DIR}")
endif()
message(STATUS "App layering holds (${checked} files)")
