#include "tests/support/TestPaths.hpp"

namespace quorvane::testing {

std::optional<std::filesystem::path> realFixtures()
{
    std::filesystem::path p(QUORVANE_REAL_FIXTURES);
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) {
        return std::filesystem::canonical(p, ec);
    }
    return std::nullopt;
}

std::filesystem::path cliBinary() { return QUORVANE_CLI_BINARY; }

}  // namespace quorvane::testing
