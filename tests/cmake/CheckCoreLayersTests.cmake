# Runs the core layer check on small made-up trees: a clean stack passes, and
# each kind of breach fails with the offending file and include named.
#
#   cmake -DCHECKER=<CheckCoreLayers.cmake> -DWORK_DIR=<scratch folder> -P CheckCoreLayersTests.cmake

if(NOT CHECKER OR NOT WORK_DIR)
  message(FATAL_ERROR "CHECKER and WORK_DIR are required")
endif()

set(failures "")

# A tree where every layer uses its own and lower layers, the standard
# library and its third-party headers; the PDF engine uses Qt.
function(write_clean_tree root)
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/QuorvaneCore/Infrastructure/FileSystem.hpp" "#pragma once\n#include <string>\n")
  file(WRITE "${root}/QuorvaneCore/Infrastructure/FileSystem.cpp"
    "#include \"QuorvaneCore/Infrastructure/FileSystem.hpp\"\n#include <unicode/unistr.h>\n")
  file(WRITE "${root}/QuorvaneCore/Model/ScanResult.hpp"
    "#pragma once\n#include \"QuorvaneCore/Infrastructure/FileSystem.hpp\"\n#include <nlohmann/json.hpp>\n")
  file(WRITE "${root}/QuorvaneCore/Model/Version.cpp" "#include \"QuorvaneCore/BuildInfo.hpp\"\n")
  # The format readers sit between the records and the criteria.
  file(WRITE "${root}/QuorvaneCore/Formats/PropertyList.cpp"
    "#include \"QuorvaneCore/Model/ScanResult.hpp\"\n#include \"QuorvaneCore/Formats/PropertyList.hpp\"\n")
  file(WRITE "${root}/QuorvaneCore/Criteria/Detector.cpp" "#include \"QuorvaneCore/Formats/PropertyList.hpp\"\n")
  # Inside a layer the files stack too: the bundle model sits on the
  # property lists; a header with its parts named after it (TextEntries is
  # Text's) is one unit, whichever way its files include each other.
  file(WRITE "${root}/QuorvaneCore/Formats/PropertyList.hpp" "#pragma once\n#include <string>\n")
  file(WRITE "${root}/QuorvaneCore/Formats/BundleModel.hpp"
    "#pragma once\n#include \"QuorvaneCore/Formats/PropertyList.hpp\"\n")
  file(WRITE "${root}/QuorvaneCore/Formats/BundleModel.cpp"
    "#include \"QuorvaneCore/Formats/BundleModel.hpp\"\n#include \"QuorvaneCore/Formats/PropertyList.hpp\"\n")
  file(WRITE "${root}/QuorvaneCore/Formats/BundleWalk.hpp" "#pragma once\n")
  file(WRITE "${root}/QuorvaneCore/Formats/BundleWalk.cpp"
    "#include \"QuorvaneCore/Formats/BundleWalk.hpp\"\n#include \"QuorvaneCore/Formats/BundleModel.hpp\"\n")
  file(WRITE "${root}/QuorvaneCore/Model/Text.hpp" "#pragma once\n#include \"QuorvaneCore/Model/TextEntries.hpp\"\n")
  file(WRITE "${root}/QuorvaneCore/Model/TextEntries.hpp" "#pragma once\n")
  file(WRITE "${root}/QuorvaneCore/Model/TextEntries.cpp" "#include \"QuorvaneCore/Model/Text.hpp\"\n")
  file(WRITE "${root}/QuorvaneCore/Pipeline/Scanner.cpp"
    "  #  include \"QuorvaneCore/Model/ScanResult.hpp\"\n#include \"QuorvaneCore/Pipeline/Scanner.hpp\"\n")
  file(WRITE "${root}/QuorvaneCore/Assistance/Pack.cpp"
    "#include \"QuorvaneCore/Pipeline/Scanner.hpp\"\n#include \"QuorvaneCore/Reports/Report.hpp\"\n")
  file(WRITE "${root}/QuorvaneCore/Reports/PDF/Engine.cpp"
    "#include \"QuorvaneCore/Reports/Report.hpp\"\n#include <QtWebEngineCore/QWebEnginePage>\n#include <QString>\n")
  # Resources are data, not code.
  file(WRITE "${root}/QuorvaneCore/Resources/en.lproj/notes.txt" "#include \"QuorvaneCore/Assistance/Pack.hpp\"\n")
endfunction()

function(run_checker root result_var output_var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DCORE_DIR=${root}/QuorvaneCore -P ${CHECKER}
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

# name | file to add (relative to the tree) | its content | text the failure must show
set(cases
  "model uses pipeline|QuorvaneCore/Model/AppIssue.hpp|#include \"QuorvaneCore/Pipeline/Scanner.hpp\"|QuorvaneCore/Model/AppIssue.hpp: includes QuorvaneCore/Pipeline/Scanner.hpp"
  "infrastructure uses model|QuorvaneCore/Infrastructure/Log.cpp|#include <QuorvaneCore/Model/ScanResult.hpp>|QuorvaneCore/Infrastructure/Log.cpp: includes QuorvaneCore/Model/ScanResult.hpp"
  "pipeline uses assistance|QuorvaneCore/Pipeline/Catalog.cpp|#include \"QuorvaneCore/Assistance/Pack.hpp\"|Pipeline may not use the higher layer Assistance"
  "format reader uses criteria|QuorvaneCore/Formats/MachO.cpp|#include \"QuorvaneCore/Criteria/Detector.hpp\"|Formats may not use the higher layer Criteria"
  "model uses format reader|QuorvaneCore/Model/AppInfo.cpp|#include \"QuorvaneCore/Formats/PropertyList.hpp\"|Model may not use the higher layer Formats"
  "unknown folder|QuorvaneCore/Checkers/A.cpp|#include \"QuorvaneCore/Extras/B.hpp\"|which is not a layer"
  "relative include|QuorvaneCore/Model/A.cpp|#include \"../Pipeline/Scanner.hpp\"|QuorvaneCore/Model/A.cpp: includes ../Pipeline/Scanner.hpp"
  "Qt outside the PDF engine|QuorvaneCore/Reports/Html.cpp|#include <QString>|the core uses no Qt"
  "Qt module path|QuorvaneCore/Checkers/Icons.cpp|#include <QtGui/QImage>|the core uses no Qt"
  "desktop app|QuorvaneCore/Assistance/Room.cpp|#include \"Quorvane/Shell/Window.hpp\"|the core does not use the desktop app"
  "file outside every layer|QuorvaneCore/Loose.cpp|int loose = 0|QuorvaneCore/Loose.cpp: lies outside every layer folder"
  "include back up inside a layer|QuorvaneCore/Formats/PropertyList.cpp|#include \"QuorvaneCore/Formats/BundleModel.hpp\"|QuorvaneCore/Formats/PropertyList.cpp: includes QuorvaneCore/Formats/BundleModel.hpp (an include back up inside Formats"
  "include back up through another unit|QuorvaneCore/Formats/PropertyList.hpp|#include \"QuorvaneCore/Formats/BundleWalk.hpp\"|QuorvaneCore/Formats/BundleWalk.cpp: includes QuorvaneCore/Formats/BundleModel.hpp (an include back up inside Formats"
  "include back up from a part|QuorvaneCore/Formats/PropertyListReader.cpp|#include \"QuorvaneCore/Formats/BundleModel.hpp\"|QuorvaneCore/Formats/PropertyListReader.cpp: includes QuorvaneCore/Formats/BundleModel.hpp (an include back up inside Formats")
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
      list(APPEND failures "${name}: failure does not show '${expected}':\n${output}")
    endif()
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
if(failures)
  string(REPLACE ";" "\n" listed "${failures}")
  message(FATAL_ERROR "${listed}")
endif()
list(LENGTH cases count)
message(STATUS "Layer check: clean tree and ${count} breaches behave")
