#pragma once
// Runs a program (no shell) and collects what it prints, for tests that check
// output with outside tools such as poppler's pdfinfo and pdftotext.

#include <string>
#include <vector>

namespace quorvane::testing {

struct ProgramResult {
    int exitCode = -1;  // -1 when it could not be started or did not exit normally
    std::string output; // standard output
};

// argv[0] is looked up in PATH. Standard error is passed through.
ProgramResult runProgram(const std::vector<std::string>& argv);

}  // namespace quorvane::testing
