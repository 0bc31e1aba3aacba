# Checks that the desktop app's folders keep their layers: the foundation
# (Foundation/) uses no feature and not the shell; a feature uses the
# foundation and only the features it is composed of (the list below);
# the shell (App/, and main.cpp) may use everything. Both C++ includes
# ("Quorvane/<Folder>/...") and QML imports ("import Quorvane.<Folder>",
# "import Quorvane" for the shell) are checked; relative includes, which
# would slip past the check, are refused too.
#
#   cmake -DAPP_DIR=<path to Quorvane> -P CheckAppLayers.cmake
#
# Lists every offending file with its include or import and fails.

# Each feature and what it may use besides the foundation. A feature that
# composes others' views (the results screen holds the issue cards and the
# review room) names them here; nothing may name a feature above itself.
set(app_features Scan Issues History Onboarding HeaderMenus Settings MainViews ReviewRoom Results)
set(uses_Scan "")
set(uses_Issues "")
set(uses_History Scan)
set(uses_Onboarding "")
set(uses_HeaderMenus "")
set(uses_Settings "")
set(uses_MainViews Scan)
set(uses_ReviewRoom Scan Issues)
set(uses_Results Scan Issues ReviewRoom)
# Folders that hold no code.
set(app_data_folders Install)

cmake_policy(SET CMP0057 NEW)
get_filename_component(APP_DIR "${APP_DIR}" ABSOLUTE)

if(NOT APP_DIR OR NOT IS_DIRECTORY "${APP_DIR}")
  message(FATAL_ERROR "CheckAppLayers: APP_DIR is not a folder: '${APP_DIR}'")
endif()

# May code in folder `from` use folder `to`? Sets ${out} to "" or the reason.
function(app_layer_refusal from to out)
  set(reason "")
  if(from STREQUAL to OR from STREQUAL "App")
  elseif(to STREQUAL "App")
    set(reason "only the shell uses the shell")
  elseif(from STREQUAL "Foundation")
    set(reason "the foundation uses no feature")
  elseif(NOT to IN_LIST app_features AND NOT to STREQUAL "Foundation")
    set(reason "'${to}' is not a folder of the app")
  elseif(to STREQUAL "Foundation")
  else()
    set(allowed ${uses_${from}})
    if(NOT to IN_LIST allowed)
      set(reason "${from} may not use the feature ${to}")
    endif()
  endif()
  set(${out} "${reason}" PARENT_SCOPE)
endfunction()

set(violations "")
set(checked 0)
file(GLOB folders LIST_DIRECTORIES true RELATIVE "${APP_DIR}" "${APP_DIR}/*")
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY "${APP_DIR}/${folder}" OR folder IN_LIST app_data_folders)
    continue()
  endif()
  if(NOT folder STREQUAL "Foundation" AND NOT folder STREQUAL "App" AND NOT folder IN_LIST app_features)
    list(APPEND violations "Quorvane/${folder}/: a folder outside the layers (add it to the list in CheckAppLayers.cmake)")
    continue()
  endif()
  file(GLOB_RECURSE sources LIST_DIRECTORIES false
    "${APP_DIR}/${folder}/*.hpp" "${APP_DIR}/${folder}/*.cpp" "${APP_DIR}/${folder}/*.h"
    "${APP_DIR}/${folder}/*.qml")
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
