#pragma once
// A test of the command line: a private temporary folder with a work folder
// inside, and the command run with that folder as its TMPDIR and the work
// folder as its current directory.

#include "tests/support/PrivateTmpdir.hpp"
#include "tests/support/RunProgram.hpp"
#include "tests/support/TestPaths.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::testing {

class CommandTest : public ::testing::Test {
protected:
    PrivateTmpdir tmp;
    std::filesystem::path work = tmp.path() / "work";

    void SetUp() override { std::filesystem::create_directories(work); }

    CommandOutcome run(const std::vector<std::string>& arguments)
    {
        return runQuorvane(arguments, tmp.path(), work);
    }
};

}  // namespace quorvane::testing
