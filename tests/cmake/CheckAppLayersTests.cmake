# Runs the app layer check on small made-up trees: a clean tree passes, and
# each kind of breach fails with the offending file and include or import
# named.
#
#   cmake -DCHECKER=<CheckAppLayers.cmake> -DWORK_DIR=<scratch folder> -P CheckAppLayersTests.cmake

if(NOT CHECKER OR NOT WORK_DIR)
  message(FATAL_ERROR "CHECKER and WORK_DIR are required")
endif()

set(failures "")

# The shell uses features, features the foundation and the features they
# are composed of (as their DEPENDS say), everything the core, Qt and the
# design system.
function(write_module root name)
  file(WRITE "${root}/Quorvane/${name}/CMakeLists.txt"
    "# The ${name} module.\nquorvane_app_module(${name}\n  ${ARGN}\n  SOURCES\n    ${name}.cpp)\n")
endfunction()

function(write_clean_tree root)
  file(REMOVE_RECURSE "${root}")
  write_module("${root}" Foundation)
  write_module("${root}" Scan DEPENDS Foundation)
  write_module("${root}" Issues DEPENDS Foundation)
  write_module("${root}" ReviewRoom DEPENDS Foundation Scan Issues)
  write_module("${root}" Results DEPENDS Foundation Scan Issues ReviewRoom)
  write_module("${root}" Settings DEPENDS Foundation)
  write_module("${root}" HeaderMenus DEPENDS Foundation)
  file(WRITE "${root}/Quorvane/Foundation/Strings.hpp" "#pragma once\n#include <QString>\n#include \"QuorvaneCore/Model/AppIssue.hpp\"\n")
  file(WRITE "${root}/Quorvane/Foundation/Form.qml" "import QtQuick\nimport QuorvaneDesignSystem\nimport Quorvane.Foundation\nItem {}\n")
  file(WRITE "${root}/Quorvane/Scan/ScanViewModel.hpp" "#pragma once\n#include \"Quorvane/Foundation/Strings.hpp\"\n")
  file(WRITE "${root}/Quorvane/Issues/IssueList.qml" "import QtQuick\nimport Quorvane.Foundation\nItem {}\n")
  file(WRITE "${root}/Quorvane/Results/ResultsModel.cpp"
    "#include \"Quorvane/Scan/ScanViewModel.hpp\"\n#include \"Quorvane/Issues/IssueListModel.hpp\"\n#include \"Quorvane/Results/ResultsModel.hpp\"\n")
  file(WRITE "${root}/Quorvane/Results/ResultsView.qml"
    "import QtQuick\nimport Quorvane.Issues\nimport Quorvane.ReviewRoom 1.0\nimport Quorvane.Results as Own\nItem {}\n")
  file(WRITE "${root}/Quorvane/App/MainWindow.qml" "import Quorvane\nimport Quorvane.Results\nimport Quorvane.Settings\nItem {}\n")
  file(WRITE "${root}/Quorvane/App/MainWindowModel.cpp" "#include \"Quorvane/Results/ResultsModel.hpp\"\n")
  file(WRITE "${root}/Quorvane/main.cpp" "#include \"Quorvane/App/QuorvaneApplication.hpp\"\n")
  file(WRITE "${root}/Quorvane/Install/app.desktop" "[Desktop Entry]\n")
endfunction()

function(run_checker root result_var output_var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DAPP_DIR=${root}/Quorvane -P ${CHECKER}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} "${result}" PARENT_SCOPE)
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

set(root "${WORK_DIR}/clean")
write_clean_tree("${root}")
run_checker("${root}" result output)
if(NOT result EQUAL 0)
  list(APPEND failures "clean tree failed:\n${output}")
endif()

# What a feature may use is what its own DEPENDS names: naming HeaderMenus
# there lets Settings use it.
write_module("${root}" Settings DEPENDS Foundation HeaderMenus)
file(WRITE "${root}/Quorvane/Settings/Tab.cpp" "#include \"Quorvane/HeaderMenus/HeaderMenuModels.hpp\"\n")
run_checker("${root}" result output)
if(NOT result EQUAL 0)
  list(APPEND failures "a use that DEPENDS names failed:\n${output}")
endif()

# name | file to add (relative to the tree) | its content | text the failure must show
set(cases
  "feature uses the shell|Quorvane/Results/ResultsScreen.cpp|#include \"Quorvane/App/MainWindowModel.hpp\"|Quorvane/Results/ResultsScreen.cpp: includes Quorvane/App/MainWindowModel.hpp (only the shell uses the shell)"
  "feature imports the shell|Quorvane/Scan/Drop.qml|import Quorvane|Quorvane/Scan/Drop.qml: imports Quorvane (only the shell uses the shell)"
  "foundation uses a feature|Quorvane/Foundation/Queue.cpp|#include \"Quorvane/Scan/ScanViewModel.hpp\"|the foundation uses no feature"
  "foundation imports a feature|Quorvane/Foundation/Panel.qml|import Quorvane.Results|the foundation uses no feature"
  "feature uses an unlisted feature|Quorvane/Settings/Tab.cpp|#include \"Quorvane/HeaderMenus/HeaderMenuModels.hpp\"|Settings may not use the feature HeaderMenus"
  "lower feature uses a higher one|Quorvane/ReviewRoom/Room.qml|import Quorvane.Results 1.0|ReviewRoom may not use the feature Results"
  "unknown folder included|Quorvane/Issues/Card.cpp|#include \"Quorvane/Extras/B.hpp\"|'Extras' is not a folder of the app"
  "relative include|Quorvane/Issues/Card.cpp|#include \"../Results/ResultsModel.hpp\"|name the app's headers from Quorvane/"
  "folder outside the layers|Quorvane/Widgets/Button.cpp|int button = 0|Quorvane/Widgets/: a folder outside the layers"
  "DEPENDS names no module|Quorvane/Issues/CMakeLists.txt|quorvane_app_module(Issues DEPENDS Foundation Widgets SOURCES Issues.cpp)|Quorvane/Issues/CMakeLists.txt: DEPENDS names 'Widgets', which is not a module of the app"
  "DEPENDS in a circle|Quorvane/Scan/CMakeLists.txt|quorvane_app_module(Scan DEPENDS Foundation Results SOURCES Scan.cpp)|DEPENDS run in a circle among Results, ReviewRoom, Scan"
  "foundation depends on a feature|Quorvane/Foundation/CMakeLists.txt|quorvane_app_module(Foundation DEPENDS Scan SOURCES Foundation.cpp)|the foundation uses no feature"
  "module named unlike its folder|Quorvane/Issues/CMakeLists.txt|quorvane_app_module(Problems DEPENDS Foundation SOURCES Issues.cpp)|the module is named 'Problems', not 'Issues'"
  "DEPENDS of the shell|Quorvane/Issues/CMakeLists.txt|quorvane_app_module(Issues DEPENDS Foundation App SOURCES Issues.cpp)|DEPENDS names 'App', which is not a module of the app")
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 file)
  list(GET fields 2 content)
  list(GET fields 3 expected)
  set(root "${WORK_DIR}/case")
  write_clean_tree("${root}")
  file(WRITE "${root}/${file}" "${content}\n")
  run_checker("${root}" result output)
  if(result EQUAL 0)
    list(APPEND failures "${name}: passed but should fail")
  else()
    string(FIND "${output}" "${expected}" at)
    if(at EQUAL -1)
      list(APPEND failures "${name}: the failure does not say \"${expected}\":\n${output}")
    endif()
  endif()
endforeach()

if(failures)
  string(REPLACE ";" "\n" listed "${failures}")
  message(FATAL_ERROR "${listed}")
endif()
message(STATUS "the app layer check catches every breach")
