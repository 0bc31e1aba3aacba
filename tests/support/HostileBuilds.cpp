/*
 * Runs the Python script that generates the builds, then hands back their paths once the results
 * are confirmed on disk.
 */
#include "tests/support/HostileBuilds.hpp"

#include "tests/support/RunProgram.hpp"

namespace quorvane::testing {

std::optional<HostileBuilds> writeHostileBuilds(const std::filesystem::path& folder, std::size_t textBytes,
                                                const std::string& fetchURL)
{
    // The script is found beside the tests folder, so the working directory does not matter.
    const auto script = std::filesystem::path(QUORVANE_TESTS_DIR).parent_path() / "scripts" / "hostile-builds";
    const auto run = runProgram({"python3", script.string(), "--text-bytes", std::to_string(textBytes), "--fetch-url",
                                 fetchURL, folder.string()});
    HostileBuilds builds{folder / "long-texts.ipa", folder / "markup.ipa", folder / "control-texts.ipa"};
    std::error_code ec;
    // A zero exit code is not enough: all three files must exist. The error_code overload turns a
    // failed lookup into false instead of an exception.
    if (run.exitCode != 0 || !std::filesystem::is_regular_file(builds.longTexts, ec) ||
        !std::filesystem::is_regular_file(builds.markup, ec) || !std::filesystem::is_regular_file(builds.controlTexts, ec)) {
        return std::nullopt;
    }
    return builds;
}

}  // namespace quorvane::testing
