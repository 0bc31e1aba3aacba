/*
 * Feeds made-up upload logs to the parser and compares the diagnostics that come back. The parser
 * drops terminal sequences, finds codes line by line and gives each find the cleaned line as its
 * message; a table of known codes then decides between "covered", with a rule, and "gap", without
 * one. The tests go through those steps, then through the JSON form, reading from disk and the
 * limits on very large input. Rules, links and most messages are compared as exact strings, so
 * changing a mapping or its fix text in the parser means changing it here as well.
 */
#include "QuorvaneCore/Assistance/TransporterLogParser.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace quorvane {
namespace {

namespace Parser = TransporterLogParser;

// Doubles as the link given for unmapped codes, not just for the rows that name it.
constexpr std::string_view uploadBuilds = "https://developer.apple.com/help/app-store-connect/manage-builds/upload-builds/";

TEST(TransporterLogParser, ErrorLineOfAKnownCode)
{
    const auto d = Parser::parse("ERROR ITMS-90809: Deprecated API Usage - UIWebView is no longer accepted.");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].code, "ITMS-90809");
    // The word ERROR and the blank after it are gone, while the code itself stays in the message.
    EXPECT_EQ(d[0].message, "ITMS-90809: Deprecated API Usage - UIWebView is no longer accepted.");
    EXPECT_EQ(d[0].quorvaneRule, "deprecated.uiwebview");
    EXPECT_EQ(d[0].status, "covered");
    EXPECT_EQ(d[0].fix, "Remove UIWebView references and rebuild with WKWebView only.");
    EXPECT_EQ(d[0].docURL, "https://developer.apple.com/documentation/uikit/uiwebview");
}

// A log copied from a CI page keeps its colours: they do not reach the
// messages, and codes split by a colour change are still read.
TEST(TransporterLogParser, TerminalColoursAreIgnored)
{
    // Two kinds of sequence occur here: colour changes ending in m, and a window title running
    // from ESC ] to the BEL byte. One colour change sits between ITMS- and 90683, so the sequences
    // have to be gone before codes are looked for.
    const auto d = Parser::parse("\x1b[1;31mERROR\x1b[0m \x1b[33mITMS-90809\x1b[0m: Deprecated API Usage\r\n"
                                 "\x1b]0;upload\x07WARNING ITMS-\x1b[1m90683\x1b[0m: Missing purpose string");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].code, "ITMS-90809");
    EXPECT_EQ(d[0].message, "ITMS-90809: Deprecated API Usage");
    EXPECT_EQ(d[1].code, "ITMS-90683");
    EXPECT_EQ(d[1].message.find('\x1b'), std::string::npos);
}

TEST(TransporterLogParser, CodeTable)
{
    const struct {
        std::string_view code;
        std::string_view rule;
        std::string_view docURL;
    } rows[] = {
        {"ITMS-90809", "deprecated.uiwebview", "https://developer.apple.com/documentation/uikit/uiwebview"},
        {"ITMS-91053", "privacy.requiredReasonMissing.*",
         "https://developer.apple.com/documentation/bundleresources/privacy_manifest_files/"
         "describing_use_of_required_reason_api"},
        {"ITMS-91059", "privacy.mainManifestMissing",
         "https://developer.apple.com/documentation/bundleresources/privacy-manifest-files"},
        {"ITMS-90163", "entitlements.provisioningMismatch.*", uploadBuilds},
        {"ITMS-90164", "entitlements.provisioningMismatch.*", uploadBuilds},
        {"ITMS-90086", "architecture.*", uploadBuilds},
        {"ITMS-90203", "architecture.*", uploadBuilds},
        {"ITMS-90032", "icon.*", "https://developer.apple.com/design/human-interface-guidelines/app-icons"},
    };
    // Ties the table's size to the rows, so a mapping added to the parser without a row here fails
    // the test.
    ASSERT_EQ(Parser::mappings().size(), std::size(rows));
    for (const auto& row : rows) {
        // Bare letters around the code show that neither the word ERROR nor a colon is needed to
        // find it.
        const auto d = Parser::parse(std::string("x ") + std::string(row.code) + " y");
        ASSERT_EQ(d.size(), 1u) << row.code;
        EXPECT_EQ(d[0].code, row.code);
        EXPECT_EQ(d[0].quorvaneRule, row.rule) << row.code;
        EXPECT_EQ(d[0].status, "covered");
        EXPECT_EQ(d[0].docURL, row.docURL) << row.code;
    }
    // Two codes share one rule and fix.
    const auto pair = Parser::parse("ITMS-90163 and ITMS-90164");
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_NE(pair[0].code, pair[1].code);
    EXPECT_EQ(pair[0].quorvaneRule, pair[1].quorvaneRule);
    EXPECT_EQ(pair[0].fix, pair[1].fix);
    EXPECT_EQ(pair[0].fix, "Regenerate the provisioning profile so it includes every entitlement signed into the app.");
    // Both codes stand on one line, and each diagnostic carries that whole line.
    EXPECT_EQ(pair[0].message, pair[1].message);
}

TEST(TransporterLogParser, UnknownCodeIsAGap)
{
    const auto d = Parser::parse("WARNING ITMS-12345: something new");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].status, "gap");
    // The rule is an optional without a value, not an empty string; the JSON test below relies on
    // the same difference.
    EXPECT_FALSE(d[0].quorvaneRule);
    EXPECT_EQ(d[0].fix, "Unknown ITMS code. Add this log line to the Apple upload gate matrix, then map it to a "
                        "Quorvane rule or create a new scanner gap.");
    EXPECT_EQ(d[0].docURL, uploadBuilds);
}

TEST(TransporterLogParser, WhatCountsAsACode)
{
    // A code is ITMS- in capitals and five digits, with no word boundary asked for on either side:
    // ITMS-908091 gives ITMS-90809 and the last 1 is dropped. A failed start must not swallow what
    // follows, or ITMS-ITMS-90809 would give nothing. In the last case a stray byte parts the
    // hyphen from the digits, so there is no code; that literal is written in two pieces because
    // \xff would otherwise take 90809 as further hex digits.
    const struct {
        std::string_view text;
        std::vector<std::string> codes;
    } cases[] = {
        {"ITMS-908091 six digits", {"ITMS-90809"}},
        {"ITMS-123456", {"ITMS-12345"}},
        {"ITMS-9080 four digits", {}},
        {"itms-90809 lower case", {}},
        {"Itms-90809", {}},
        {"ITMS 90809 no hyphen", {}},
        {"ITMS-ITMS-90809", {"ITMS-90809"}},
        {"xITMS-90809x", {"ITMS-90809"}},
        {"ITMS-90809ITMS-90032", {"ITMS-90809", "ITMS-90032"}},
        {"", {}},
        {"\n\n  \r\n", {}},
        {"\xff\xfe ITMS-\xff" "90809", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        for (const auto& d : Parser::parse(c.text)) {
            got.push_back(d.code);
        }
        EXPECT_EQ(got, c.codes) << c.text;
    }
}

TEST(TransporterLogParser, OneDiagnosticPerCodeAndLine)
{
    // Same code twice on a line: one. Same code on another line: another.
    // A line repeated word for word: nothing new.
    const auto d = Parser::parse("a ITMS-90809 and ITMS-90809\nb ITMS-90809\na ITMS-90809 and ITMS-90809\n");
    // Five mentions come down to two diagnostics: the first line gives one, the second gives one,
    // and the repeat of the first gives none.
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].message, "a ITMS-90809 and ITMS-90809");
    EXPECT_EQ(d[1].message, "b ITMS-90809");
}

TEST(TransporterLogParser, EveryLineBreakSplits)
{
    // Covers CR, CR LF, vertical tab, form feed and the UTF-8 forms of U+0085, U+2028 and U+2029.
    // The code is the same throughout, so getting eight results also depends on the first word
    // making each line different. The literal is broken before "eight" because its e would be read
    // as part of the hex escape.
    const std::string text = "one ITMS-10001\rtwo ITMS-10001\r\nthree ITMS-10001\vfour ITMS-10001\ffive ITMS-10001"
                             "\xC2\x85six ITMS-10001\xE2\x80\xA8seven ITMS-10001\xE2\x80\xA9" "eight ITMS-10001";
    const auto d = Parser::parse(text);
    ASSERT_EQ(d.size(), 8u);
    EXPECT_EQ(d[0].message, "one ITMS-10001");
    EXPECT_EQ(d[1].message, "two ITMS-10001");
    EXPECT_EQ(d[2].message, "three ITMS-10001");
    EXPECT_EQ(d[7].message, "eight ITMS-10001");
}

TEST(TransporterLogParser, MessageCleaning)
{
    // ERROR in capitals is taken out wherever it occurs, even inside a word: TERRORISM becomes
    // TISM and ERRORS leaves an S. Lower case stays. Outer blanks are trimmed too, including the
    // one left in front once a leading ERROR is gone.
    const struct {
        std::string_view line;
        std::string_view message;
    } cases[] = {
        {"ERRORS: ITMS-90809 found", "S: ITMS-90809 found"},
        {"  ERROR ITMS-90809: x  ", "ITMS-90809: x"},
        {"[ERROR] TERRORISM ITMS-90809", "[] TISM ITMS-90809"},
        {"error ITMS-90809", "error ITMS-90809"},
        {"\tITMS-90809\t", "ITMS-90809"},
    };
    for (const auto& c : cases) {
        const auto d = Parser::parse(c.line);
        ASSERT_EQ(d.size(), 1u) << c.line;
        EXPECT_EQ(d[0].message, c.message) << c.line;
    }
}

TEST(TransporterLogParser, JSONFormLeavesOutAbsentOptionals)
{
    // An unmapped code is used because its diagnostic has no rule to write.
    const auto gap = Parser::parse("ITMS-11111")[0];
    auto encoded = gap.toJSON();
    EXPECT_FALSE(encoded.contains("quorvaneRule"));
    // Position 1 is just after the opening brace, so "code" has to be the first key written.
    EXPECT_EQ(json::serialize(encoded).find("\"code\""), 1u);
    EXPECT_EQ(ITMSDiagnostic::fromJSON(encoded), gap);

    const auto covered = Parser::parse("ITMS-90032")[0];
    EXPECT_EQ(ITMSDiagnostic::fromJSON(covered.toJSON()), covered);

    // Required keys, null reads as absent, unknown keys ignored.
    EXPECT_FALSE(json::decodeText<ITMSDiagnostic>(R"({"code":"ITMS-1","message":"m","status":"gap"})"));
    const auto minimal =
        json::decodeText<ITMSDiagnostic>(R"({"code":"c","message":"m","status":"gap","fix":"f","docURL":null,"x":1})");
    ASSERT_TRUE(minimal);
    EXPECT_FALSE(minimal->docURL);
    // A number is not turned into a string; the whole decode fails.
    EXPECT_FALSE(json::decodeText<ITMSDiagnostic>(R"({"code":1,"message":"m","status":"gap","fix":"f"})"));
}

TEST(TransporterLogParser, ParseFile)
{
    auto dir = fs::TemporaryDirectory::create();
    ASSERT_TRUE(dir);
    const auto log = dir->path() / "upload.log";
    // A true result stands for a failed write, hence ASSERT_FALSE.
    ASSERT_FALSE(fs::writeAtomically(log, "ERROR ITMS-91053: Missing API declaration\n"));
    std::string error;
    const auto parsed = Parser::parseFile(log, &error);
    ASSERT_TRUE(parsed) << error;
    ASSERT_EQ(parsed->size(), 1u);
    EXPECT_EQ((*parsed)[0].code, "ITMS-91053");

    EXPECT_FALSE(Parser::parseFile(dir->path() / "missing.log", &error));
    EXPECT_FALSE(error.empty());

    const auto binary = dir->path() / "binary.log";
    // Bytes that are not valid UTF-8 make the whole file fail, although it holds a known code.
    // parse itself accepts such bytes, as the last row of WhatCountsAsACode shows.
    ASSERT_FALSE(fs::writeAtomically(binary, "ITMS-90809 \xff\xfe"));
    // The missing file left its message in error; without clearing it, the check below would pass
    // on old text.
    error.clear();
    EXPECT_FALSE(Parser::parseFile(binary, &error));
    EXPECT_FALSE(error.empty());

    // A link is not followed.
    const auto link = dir->path() / "link.log";
    std::filesystem::create_symlink(log, link);
    // The link points at the log parsed successfully above, so the link itself is the reason for
    // the refusal.
    EXPECT_FALSE(Parser::parseFile(link));
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

// Hostile text: one huge line full of distinct codes, and random bytes.
TEST(TransporterLogParser, HostileTextStaysBounded)
{
    std::string line;
    for (int i = 0; i < 20000; ++i) {
        line += "ITMS-" + std::to_string(10000 + i) + " ";
    }
    // The codes run from ITMS-10000 to ITMS-29999 in a line of 220000 bytes, so both the count
    // limit and the message limit are reached. The first code found is kept when the count is
    // capped.
    const auto d = TransporterLogParser::parse(line + "\n" + line);
    ASSERT_EQ(d.size(), TransporterLogParser::maxDiagnostics);
    EXPECT_EQ(d[0].code, "ITMS-10000");
    // The limit counts bytes and includes the ellipsis, which takes three in UTF-8. The line is
    // plain ASCII, where a cut can fall at any byte, so the limit is met exactly.
    EXPECT_EQ(d[0].message.size(), TransporterLogParser::maxMessageBytes);
    EXPECT_TRUE(d[0].message.ends_with("…"));
    EXPECT_TRUE(d[0].message.starts_with("ITMS-10000 ITMS-10001 "));

    // A cut never splits a character.
    std::string accented = "ITMS-90809 ";
    while (accented.size() < 5000) {
        accented += "é";
    }
    const auto cut = TransporterLogParser::parse(accented);
    ASSERT_EQ(cut.size(), 1u);
    // Each é takes two bytes, so the cut may have to stop a byte short: at most the limit, not
    // equal to it.
    EXPECT_LE(cut[0].message.size(), TransporterLogParser::maxMessageBytes);
    EXPECT_TRUE(cut[0].message.ends_with("é…"));

    // The fixed seed gives the same bytes on every run, and unsigned arithmetic wraps by
    // definition. ITMS-9 is mixed in once per 997 bytes so that the code search keeps starting and
    // then runs into noise.
    std::uint32_t state = 12345;
    std::string noise;
    for (int i = 0; i < 200000; ++i) {
        state = state * 1664525u + 1013904223u;
        noise += static_cast<char>(state >> 24);
        if (i % 997 == 0) {
            noise += "ITMS-9";
        }
    }
    (void)TransporterLogParser::parse(noise);  // must not crash
}

// Removing "ERROR" used to shift the rest of the line at every match: a
// log file's worth of them in one line took minutes.
TEST(TransporterLogParser, LineFullOfErrorWordsIsCleanedInOnePass)
{
    std::string line = "ERROR ITMS-90809: ";
    for (int i = 0; i < 3'000'000; ++i) {
        line += "ERROR";
    }
    line += " UIWebView";
    // The line is about 15 MB, yet its last word must survive. ERROR therefore has to be removed
    // before the message is cut to its limit; cutting first would lose UIWebView. The two blanks
    // left in the middle stay, since trimming touches just the ends.
    const auto d = TransporterLogParser::parse(line);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].message, "ITMS-90809:  UIWebView");
}

}  // namespace
}  // namespace quorvane
