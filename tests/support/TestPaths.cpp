#include "tests/support/TestPaths.hpp"

namespace quorvane::testing {

std::optional<std::filesystem::path> realFixtures()
{
    std::error_code ec;
    // ../shared/fixtures/real beside the checkout; a worktree sits deeper, so
    // the folders above the checkout are tried too.
    std::filesystem::path p(QUORVANE_REAL_FIXTURES);
    if (std::filesystem::is_directory(p, ec)) {
        return std::filesystem::canonical(p, ec);
    }
    for (auto dir = std::filesystem::path(QUORVANE_TESTS_DIR).parent_path(); dir.has_relative_path(); dir = dir.parent_path()) {
        const auto candidate = dir / "shared" / "fixtures" / "real";
        if (std::filesystem::is_directory(candidate, ec)) {
            return std::filesystem::canonical(candidate, ec);
        }
    }
    return std::nullopt;
}

std::filesystem::path cliBinary() { return QUORVANE_CLI_BINARY; }

}  // namespace quorvane::testing
