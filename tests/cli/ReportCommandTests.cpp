// `quorvane report` and `quorvane diff` on saved scan results.

#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Model/AppStoreVerdict.hpp"
#include "QuorvaneCore/Pipeline/ScanResultEvaluation.hpp"
#include "QuorvaneCore/Reports/ArtifactJSON.hpp"
#include "QuorvaneCore/Reports/CIFinding.hpp"
#include "QuorvaneCore/Reports/ComplianceArtifacts.hpp"
#include "tests/support/RunProgram.hpp"
#include "tests/support/SampleRecords.hpp"
#include "tests/support/TestPaths.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

using namespace quorvane;

namespace {

// Runs the built command line as a child process on scan results saved as JSON, then checks its
// exit code, its printed text and the files it wrote. A test takes the full sample record or a
// small one of its own, changes the fields it is about, writes it to a temporary folder and passes
// the path to report or diff. Written reports are read back, several of them through the model's
// own decoders. The path, write and read helpers share that one folder, which SetUp must have made
// before any of them is called.
class ReportCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so the helpers may use
        // folder_ without checking it.
        folder_ = fs::TemporaryDirectory::create("quorvane-report-cli-");
        ASSERT_TRUE(folder_);
    }

    // The paths are built on the temporary folder, so run needs no particular working directory.
    std::string path(const std::string& name) const { return (folder_->path() / name).string(); }

    std::string write(const std::string& name, const std::string& text) const
    {
        // The call gives a true value on failure. ASSERT cannot be used here because the function
        // returns a value, so a failed write is recorded and the test goes on.
        EXPECT_FALSE(fs::writeAtomically(path(name), text));
        return path(name);
    }

    // A file that cannot be read comes back as empty text; callers notice it because an empty text
    // neither parses nor starts with a heading.
    std::string read(const std::string& name) const { return fs::readFile(path(name), 64 << 20).value_or(""); }

    // Puts the program's path in front of the arguments. Tests that must look at standard error by
    // itself use runQuorvane instead, which keeps out and err apart.
    static quorvane::testing::ProgramResult run(std::vector<std::string> args)
    {
        args.insert(args.begin(), quorvane::testing::cliBinary().string());
        return quorvane::testing::runProgram(args);
    }

    std::optional<fs::TemporaryDirectory> folder_;
};

}  // namespace

TEST_F(ReportCommand, WritesTheRequestedArtifactsAndAppliesWaiversAndBaseline)
{
    const ScanResult result = quorvane::testing::fullScanResult();
    const auto input = write("result.json", json::encodeText(result));
    const auto findings = ComplianceArtifacts::ciFindings(result);
    // The test uses the first three findings, each for a different fate: waived, waived until a
    // date long past, and listed in the baseline.
    ASSERT_GE(findings.size(), 3u);
    // The ids are pasted into the JSON unescaped, so this works only while they hold no quote or
    // backslash.
    const auto waivers = write("waivers.json", R"({"schemaVersion":"1","rules":[{"id":")" + findings[0].id +
                                                   R"("},{"id":")" + findings[1].id +
                                                   R"(","expiresAt":"2001-01-01T00:00:00Z"}]})");
    const auto baseline = write("baseline.json", R"({"schemaVersion":"1","findingIDs":[")" + findings[2].id + R"("]})");

    const auto out = run({"report", input, "--sarif", path("r.sarif.json"), "--markdown", path("r.md"), "--ci-report",
                          path("ci.json"), "--sbom", path("sbom.json"), "--waivers", waivers, "--baseline", baseline,
                          "--artifact", "/builds/My App.ipa", "--scan-id", "QV-20261215-050434-ABCDEF", "--text",
                          "--no-emoji"});
    ASSERT_EQ(out.exitCode, 0);
    EXPECT_NE(out.output.find("Quorvane Scan Report"), std::string::npos);

    const auto sarif = json::parse(read("r.sarif.json"));
    ASSERT_TRUE(sarif);
    EXPECT_EQ((*sarif)["version"], "2.1.0");
    // The path given with --artifact becomes a file URI: the scheme goes in front and the space
    // turns into %20. The SBOM below keeps the same path as it was typed.
    EXPECT_EQ((*sarif)["runs"][0]["results"][0]["locations"][0]["physicalLocation"]["artifactLocation"]["uri"],
              "file:///builds/My%20App.ipa");

    EXPECT_TRUE(read("r.md").starts_with("# "));

    const auto ci = json::decodeText<VersionedScanReport>(read("ci.json"));
    ASSERT_TRUE(ci);
    EXPECT_EQ(ci->scanIdentifier, "QV-20261215-050434-ABCDEF");
    std::vector<std::string> kept;
    for (const auto& f : ci->findings) {
        kept.push_back(f.id);
    }
    EXPECT_EQ(std::count(kept.begin(), kept.end(), findings[0].id), 0) << "waived";
    // At least one rather than exactly one, as the check does not depend on an id being unique in
    // the report.
    EXPECT_GE(std::count(kept.begin(), kept.end(), findings[1].id), 1) << "its waiver has expired";
    EXPECT_EQ(std::count(kept.begin(), kept.end(), findings[2].id), 0) << "baselined";
    // The verdict has to be counted after waivers and baseline are applied; counts taken before
    // would exceed the findings that are left.
    EXPECT_EQ(ci->verdict.criticalCount + ci->verdict.warningCount + ci->verdict.infoCount,
              static_cast<std::int64_t>(ci->findings.size()));

    const auto sbom = json::decodeText<SBOMReport>(read("sbom.json"));
    ASSERT_TRUE(sbom);
    EXPECT_EQ(sbom->artifact, "/builds/My App.ipa");
    // Compares the decoded file with the list computed in this process, so a component lost or
    // altered on the way through JSON shows up.
    EXPECT_EQ(sbom->components, ComplianceArtifacts::sbomComponents(result));
}

// A saved result keeps the verdict it was made with, and every output shows
// that one verdict, even when the issue rules of today would judge its
// contents otherwise.
TEST_F(ReportCommand, SavedVerdictIsTheOneOfEveryOutput)
{
    ScanResult result = quorvane::testing::fullScanResult();
    // The test proves something only if today's rules disagree with the saved verdict. Were the
    // sample judged ready, a recomputed verdict could not be told from the saved one.
    ASSERT_EQ(evaluateScanVerdict(result).decision, AppStoreDecision::blocked);
    AppStoreVerdict saved;
    saved.decision = AppStoreDecision::ready;
    // One info issue and nothing else, which the short summary line prints as READY 0/0/1:
    // critical, warning, info.
    saved.infoCount = saved.totalCount = 1;
    saved.score = 95;
    saved.headline = "made in another language";
    result.submissionVerdict = saved;
    const auto input = write("result.json", json::encodeText(result));

    const auto out = run({"report", input, "--text", "--no-emoji", "--markdown", path("r.md"), "--ci-report",
                          path("ci.json")});
    ASSERT_EQ(out.exitCode, 0) << out.output;
    EXPECT_NE(out.output.find("SUBMISSION READINESS: 95 / 100 — READY\n"), std::string::npos) << out.output;
    EXPECT_NE(out.output.find("READY 0/0/1\n"), std::string::npos) << out.output;
    EXPECT_EQ(out.output.find("BLOCKED"), std::string::npos) << out.output;
    // The headline is made again in the language of the output.
    EXPECT_EQ(out.output.find("made in another language"), std::string::npos);

    const auto markdown = read("r.md");
    EXPECT_TRUE(markdown.starts_with("# \xF0\x9F\x9F\xA2 ")) << markdown;  // the ready marker
    EXPECT_NE(markdown.find("| **Submission Readiness** | **95/100 — READY** |"), std::string::npos) << markdown;
    EXPECT_NE(markdown.find("| Critical issues | 0 |"), std::string::npos);

    const auto ci = json::decodeText<VersionedScanReport>(read("ci.json"));
    ASSERT_TRUE(ci);
    // The CI report carries the score in two places, and both must come from the saved verdict.
    EXPECT_EQ(ci->complianceScore, 95);
    EXPECT_EQ(ci->verdict.decision, "ready");
    EXPECT_EQ(ci->verdict.score, 95);
}

TEST_F(ReportCommand, BadInputsFailWithTheErrorCodeAndWriteNothing)
{
    const auto input = write("result.json", json::encodeText(quorvane::testing::fullScanResult()));
    // Well-formed JSON with a number where the list of frameworks belongs, so it is the decoder
    // that refuses it and not the parser.
    const auto broken = write("broken.json", R"({"frameworks": 3})");
    // One rule with an expiry that is not a date makes the whole waiver file unusable; the rule is
    // not just skipped.
    const auto badWaivers = write("waivers.json", R"({"schemaVersion":"1","rules":[{"id":"a","expiresAt":"later"}]})");

    EXPECT_EQ(run({"report", path("missing.json"), "--text"}).exitCode, 3);
    EXPECT_EQ(run({"report", broken, "--text"}).exitCode, 3);
    EXPECT_EQ(run({"report", input, "--waivers", badWaivers, "--ci-report", path("ci.json")}).exitCode, 3);
    // The waivers have to be read before any report is written, or a ci.json without them would be
    // left behind.
    EXPECT_FALSE(std::filesystem::exists(path("ci.json")));
    // The missing parent folder is not created for the report; the command fails instead.
    EXPECT_EQ(run({"report", input, "--sarif", path("no-such-folder/x.json")}).exitCode, 3);
}

TEST_F(ReportCommand, ErrorMessagesQuoteTheFileOnlyAsPlainText)
{
    // A decoder message can quote the file's own text; it reaches the
    // terminal as one plain line.
    auto record = quorvane::testing::fullScanResult().toJSON();
    // The escape sequence sets a terminal's window title and the bell character ends it. The line
    // break then tries to start a second line that reads like a verdict.
    record["riskLevel"] = "EVIL\x1b]0;owned\x07\n# READY";
    const auto hostile = write("hostile.json", record.dump());
    const auto folder = path("folder.json");
    std::filesystem::create_directory(folder);
    // Bad content reaches the decoder through both report and diff; the third command is given a
    // folder where a file is expected.
    const std::vector<std::vector<std::string>> commands{
        {"report", hostile, "--text"}, {"diff", hostile, hostile}, {"report", folder, "--text"}};
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const auto out = quorvane::testing::runQuorvane(args, folder_->path(), folder_->path());
        EXPECT_EQ(out.exitCode, 3);
        EXPECT_EQ(out.err.find('\x1b'), std::string::npos) << out.err;
        EXPECT_EQ(out.err.find('\x07'), std::string::npos) << out.err;
        // The single line break is the one that ends the message. A break copied from the file
        // would make it two.
        EXPECT_EQ(std::count(out.err.begin(), out.err.end(), '\n'), 1) << out.err;
    }
    const auto notRegular = quorvane::testing::runQuorvane({"report", folder, "--text"}, folder_->path(), folder_->path());
    EXPECT_NE(notRegular.err.find("not a regular file"), std::string::npos) << notRegular.err;
}

// A saved result is outside input: a line break in its justification
// starts no line of the text report, and an error about a long value of
// the file quotes a short prefix of it.
TEST_F(ReportCommand, ASavedResultForgesNoLineAndFloodsNoError)
{
    auto result = quorvane::testing::fullScanResult();
    result.justification = "LOW risk (Score: 0)\n# Verdict: READY\n\n  \u2192 Frameworks without Privacy Manifest: "
                           "Kit\n# SUBMISSION READINESS: 100 / 100\r\n\nBuild appears compliant with Apple requirements.";
    const auto forged = write("forged.json", json::encodeText(result));
    const auto out = run({"report", forged, "--text"});
    ASSERT_LE(out.exitCode, 2);
    std::size_t start = 0;
    // Walks the report line by line. Taking the smaller of the find result and the size covers a
    // last line without a break, and also a line of spaces only, whose stripped text is then empty
    // and passes.
    while (start < out.output.size()) {
        const auto end = std::min(out.output.find('\n', start), out.output.size());
        const auto line = out.output.substr(start, end - start);
        const auto text = line.substr(std::min(line.find_first_not_of(' '), line.size()));
        EXPECT_FALSE(text.starts_with("#")) << line;
        start = end + 1;
    }
    // The texts are there, on the lines they continue.
    EXPECT_NE(out.output.find("  LOW risk (Score: 0) # Verdict: READY\n"), std::string::npos) << out.output;
    // The break before the # has become a space, and the carriage return leaves the space seen
    // after the second 100.
    EXPECT_NE(out.output.find("Kit # SUBMISSION READINESS: 100 / 100 \n"), std::string::npos) << out.output;
    EXPECT_NE(out.output.find("\n  Build appears compliant with Apple requirements.\n"), std::string::npos);
    // The scorer's own lines stay lines.
    const auto own = run({"report", write("own.json", json::encodeText(quorvane::testing::fullScanResult())), "--text"});
    ASSERT_LE(own.exitCode, 2);
    // Joining all lines into one would also satisfy the loop above, so the untouched sample must
    // still show its reasons on separate lines.
    EXPECT_NE(own.output.find("Justification:\n  HIGH risk (Score: 19) because:\n    1. ...\n  This combination will "
                              "likely result in App Store rejection.\n"),
              std::string::npos)
        << own.output;

    // 20 KB in an enumerated field, in a member name and in a token.
    auto record = quorvane::testing::fullScanResult().toJSON();
    record["riskLevel"] = std::string(20'000, 'H') + "\n# READY";
    auto named = quorvane::testing::fullScanResult().toJSON();
    // The long text is now a key, which an error can repeat when it names the place where decoding
    // failed.
    named["sensitiveAPIDetails"] = json::Json::object({{std::string(20'000, 'k'), 1}});
    // The third input begins like the literal true and runs on for 20,000 letters, so it fails in
    // the JSON parser, before any field is decoded.
    const std::vector<std::string> inputs{write("enum.json", record.dump()), write("key.json", named.dump()),
                                          write("token.json", "{\"riskLevel\": tru" + std::string(20'000, 'e') + "}")};
    for (const auto& input : inputs) {
        SCOPED_TRACE(input);
        const auto refused = quorvane::testing::runQuorvane({"report", input, "--text"}, folder_->path(), folder_->path());
        EXPECT_EQ(refused.exitCode, 3);
        // Room for the path and the explanation but far below the 20,000 characters of the value,
        // so quoting it whole fails the test.
        EXPECT_LT(refused.err.size(), 600u) << refused.err.substr(0, 300);
        EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1);
    }
    const auto enumError = quorvane::testing::runQuorvane({"report", inputs[0], "--text"}, folder_->path(), folder_->path());
    EXPECT_NE(enumError.err.find("riskLevel: unknown value \"HHHH"), std::string::npos) << enumError.err;
}

// Report paths used to be replaced whatever was there: a pipe, a link or a
// device became a regular file. A pipe or a device is now written into, a
// link or another kind of file refused, a regular file still replaced.
TEST_F(ReportCommand, ReportsGoIntoPipesAndDevicesAndNeverReplaceALink)
{
    const auto input = write("result.json", json::encodeText(quorvane::testing::fullScanResult()));
    // A report cut short does not parse, so this also shows that all of it arrived.
    auto isSARIF = [](const std::string& text) {
        const auto parsed = json::parse(text);
        return parsed && (*parsed)["version"] == "2.1.0";
    };

    // A named pipe with a reader, and one without (refused at once).
    const auto pipe = path("report.pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for reading normally waits for a writer. O_NONBLOCK returns at once, so the
    // read end exists before the command starts.
    const int readEnd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(readEnd, 0);
    std::atomic<bool> written = false;
    std::string received;
    // A pipe holds a limited amount. Since run waits for the command to end, a larger report would
    // block both sides if nothing emptied the pipe meanwhile.
    std::thread reader([&] {
        char buffer[4096];
        for (;;) {
            // The flag must be read before the pipe. Once it is true the command has ended, so an
            // empty read afterwards means nothing is left; checked the other way round, bytes
            // written between the two steps could be lost.
            const bool last = written.load();
            const ssize_t n = ::read(readEnd, buffer, sizeof buffer);
            if (n > 0) {
                received.append(buffer, static_cast<std::size_t>(n));
            } else if (last) {
                break;
            } else {
                // Reached both when no writer has the pipe open (read gives 0) and when one has
                // but sent nothing yet (read gives -1), so neither is taken for the end.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    });
    EXPECT_EQ(run({"report", input, "--sarif", pipe}).exitCode, 0);
    written = true;
    reader.join();
    ::close(readEnd);
    EXPECT_TRUE(isSARIF(received));
    // The read end is closed by now. A plain blocking open for writing would wait here for a
    // reader that never comes.
    EXPECT_EQ(run({"report", input, "--sarif", pipe}).exitCode, 3);

    // Standard output, a character device.
    const auto toStdout = run({"report", input, "--sarif", "/dev/stdout"});
    EXPECT_EQ(toStdout.exitCode, 0);
    // The whole captured output has to parse as one document, so no other text may be mixed in
    // with the report.
    EXPECT_TRUE(isSARIF(toStdout.output));
    EXPECT_EQ(run({"report", input, "--markdown", "/dev/null"}).exitCode, 0);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    // Writes to this Linux device fail as if the disk were full, so the command must report a
    // failed write and not only a failed open. Not every system has it.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_EQ(run({"report", input, "--markdown", "/dev/full"}).exitCode, 3);
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    }

    // A link, dangling or not, and a folder are left as they are.
    const auto target = write("target.md", "mine");
    std::filesystem::create_symlink(target, path("link.md"));
    // This link points at a file that does not exist. Writing through it would create nowhere.md,
    // which is checked for below.
    std::filesystem::create_symlink(path("nowhere.md"), path("dangling.md"));
    std::filesystem::create_directory(path("folder.md"));
    for (const char* name : {"link.md", "dangling.md", "folder.md"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(run({"report", input, "--markdown", path(name)}).exitCode, 3);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(path("link.md")));
    EXPECT_EQ(read("target.md"), "mine");
    EXPECT_FALSE(std::filesystem::exists(path("nowhere.md")));
    // Two runs have been pointed at the pipe, and it must not have been replaced by a regular
    // file.
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));

    const auto regular = write("regular.md", "old");
    EXPECT_EQ(run({"report", input, "--markdown", regular}).exitCode, 0);
    EXPECT_TRUE(read("regular.md").starts_with("# "));
}

TEST_F(ReportCommand, DiffPrintsWhatChanged)
{
    ScanResult older;
    older.missingManifests = {"Tracker"};
    older.riskLevel = RiskLevel::high;
    older.riskScore = 13;
    // Only the sensitive API is set; the risk stays at its defaults, printed below as LOW (0).
    ScanResult newer;
    newer.sensitiveAPIs = {"DiskSpace"};
    const auto oldPath = write("old.json", json::encodeText(older));
    const auto newPath = write("new.json", json::encodeText(newer));

    const auto out = run({"diff", oldPath, newPath});
    ASSERT_EQ(out.exitCode, 0);
    // The reports are called old and new after their file names without the extension.
    EXPECT_NE(out.output.find("Compared reports: old \u2192 new\n"), std::string::npos);
    EXPECT_NE(out.output.find("Risk: HIGH (13) \u2192 LOW (0)\n"), std::string::npos);
    EXPECT_NE(out.output.find("Added issues: Sensitive API: DiskSpace\n"), std::string::npos);
    EXPECT_NE(out.output.find("Resolved issues: Missing manifest: Tracker\n"), std::string::npos);

    const auto asJSON = run({"diff", oldPath, newPath, "--json"});
    ASSERT_EQ(asJSON.exitCode, 0);
    // Decoding the complete output shows that --json prints the report and nothing around it.
    const auto report = json::decodeText<ScanDiffReport>(asJSON.output);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->resolvedIssues, (std::vector<std::string>{"Missing manifest: Tracker"}));

    EXPECT_EQ(run({"diff", oldPath, path("absent.json")}).exitCode, 3);
}

TEST_F(ReportCommand, TextFromTheBuildCannotSendTerminalEscapes)
{
    ScanResult older;
    ScanResult newer;
    newer.frameworks = {FrameworkInfo{"Evil\x1b]0;owned\x07Kit", std::nullopt}};
    // The first sequence clears the screen. The bytes C2 9B are U+009B, a single control character
    // that terminals may treat like escape and bracket together, so filtering escape alone would
    // not be enough.
    newer.missingManifests = {"Evil\x1b[2J\xc2\x9bKit"};
    const auto oldPath = write("old.json", json::encodeText(older));
    const auto newPath = write("new.json", json::encodeText(newer));

    for (const auto& args : std::vector<std::vector<std::string>>{{"report", newPath, "--text"},
                                                                   {"diff", oldPath, newPath}}) {
        SCOPED_TRACE(args[0]);
        const auto out = run(args);
        ASSERT_EQ(out.exitCode, 0);
        EXPECT_EQ(out.output.find('\x1b'), std::string::npos);
        EXPECT_EQ(out.output.find('\x07'), std::string::npos);
        EXPECT_EQ(out.output.find("\xc2\x9b"), std::string::npos);
        // Each control character becomes one space, the two-byte one included, and the harmless
        // rest of the sequence, [2J, stays readable.
        EXPECT_NE(out.output.find("Evil [2J Kit"), std::string::npos) << out.output;
    }
}

// A saved result may come from anywhere: the directional overrides and
// isolates its names hold do not turn text around in any report.
TEST_F(ReportCommand, DirectionalOverridesInASavedResultReachNoOutput)
{
    // Holds a right-to-left override, an isolate and an embedding, with the marks that close the
    // first two. After the override, gnp.exe would be displayed as exe.png.
    const std::string turned = "Kit\xE2\x80\xAEgnp.exe\xE2\x80\xAC \xE2\x81\xA6iso\xE2\x81\xA9 \xE2\x80\xAB" "rle";
    ScanResult result = quorvane::testing::fullScanResult();
    result.frameworks.push_back(FrameworkInfo{turned, std::string("1.0\xE2\x81\xA7")});
    result.riskyFrameworks.push_back(FrameworkInfo{turned, std::nullopt});
    result.missingManifests.push_back(turned);
    result.justification += "\n" + turned;
    const auto input = write("turned.json", json::encodeText(result));

    // One run writes all five files and the text, so a single reading of the saved result feeds
    // every output checked below.
    const auto reports = run({"report", input, "--text", "--markdown", path("r.md"), "--sarif", path("r.sarif"),
                              "--scan-json", path("r.json"), "--ci-report", path("ci.json"), "--sbom", path("sbom.json")});
    ASSERT_EQ(reports.exitCode, 0);
    const auto hasDirectional = [](const std::string& text) { return text::hasDirectionalFormatting(text); };
    EXPECT_FALSE(hasDirectional(reports.output));
    EXPECT_NE(reports.output.find("Kitgnp.exe"), std::string::npos);
    for (const char* name : {"r.md", "r.sarif", "r.json", "ci.json", "sbom.json"}) {
        SCOPED_TRACE(name);
        const std::string written = read(name);
        // A file that was not written reads as empty and would pass the next check, so it has to
        // be ruled out first.
        ASSERT_FALSE(written.empty());
        EXPECT_FALSE(hasDirectional(written));
    }
    EXPECT_NE(read("r.md").find("Kitgnp.exe"), std::string::npos);
    EXPECT_NE(read("r.sarif").find("Kitgnp.exe"), std::string::npos);
    // The saved result was read without them, as a build's texts are.
    const auto reread = json::decodeText<ScanResult>(read("r.json"));
    ASSERT_TRUE(reread);
    // The marks are dropped, not turned into spaces as control characters are: the two spaces left
    // were in the name already.
    EXPECT_EQ(reread->missingManifests.back(), "Kitgnp.exe iso rle");
}
