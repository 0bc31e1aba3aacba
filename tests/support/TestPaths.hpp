#pragma once
// Where tests find the real fixture builds and the command-line binary.

#include <filesystem>
#include <optional>

namespace quorvane::testing {

// ../shared/fixtures/real beside the checkout, or nothing when absent
// (tests that need it call GTEST_SKIP()).
std::optional<std::filesystem::path> realFixtures();

std::filesystem::path cliBinary();

}  // namespace quorvane::testing
