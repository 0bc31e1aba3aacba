#pragma once
// Runs a program (no shell) and collects what it prints, for tests that check
// output with outside tools such as poppler's pdfinfo and pdftotext.

#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::testing {

struct ProgramResult {
    int exitCode = -1;  // -1 when it could not be started or did not exit normally
    std::string output; // standard output
};

// argv[0] is looked up in PATH. Standard error is passed through.
ProgramResult runProgram(const std::vector<std::string>& argv);

struct CommandOutcome {
    int exitCode = -1;  // -1 when it could not be started or did not exit normally
    std::string out;    // standard output
    std::string err;    // standard error
};

// What a quorvane run changes besides TMPDIR and the locale.
struct RunSettings {
    // "NAME=value" sets a variable, "NAME" alone removes it.
    std::vector<std::string> environment;
    // The address-space limit of the run in KiB (ulimit -v); 0 for none.
    unsigned long addressSpaceKiB = 0;
};

// Runs the quorvane binary with TMPDIR set to tmpdir and the C locale (the
// rest of the environment passed on). Its standard output and error go
// through two files in scratch, removed afterwards.
CommandOutcome runQuorvane(const std::vector<std::string>& arguments, const std::filesystem::path& tmpdir,
                           const std::filesystem::path& scratch, const RunSettings& settings = {});

}  // namespace quorvane::testing
