#include "QuorvaneCore/Model/ByteCountFormat.hpp"
#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Infrastructure/ByteText.hpp"
#include "QuorvaneCore/Infrastructure/OutputText.hpp"
#include "QuorvaneCore/Infrastructure/RegexCapture.hpp"
#include "QuorvaneCore/Infrastructure/TextJoin.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"
#include "QuorvaneCore/Infrastructure/XMLEscape.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace quorvane::text;

TEST(ByteCountText, DecimalUnitsUpToMegabytes)
{
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 bytes"},
        {1, "1 byte"},
        {999, "999 bytes"},
        {1'000, "1 KB"},
        {1'499, "1 KB"},
        {1'500, "2 KB"},
        {999'499, "999 KB"},
        {999'500, "1 MB"},
        {209'715'200, "209.7 MB"},
        {4'294'967'296, "4,295 MB"},
        {524'288'001, "524.3 MB"},
        {12'345'678'901'234, "12,345,678.9 MB"},
        {-2'000, "-2 KB"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854.8 MB"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(byteCountText(bytes), text) << bytes;
    }
}

TEST(RegexCapture, FirstMatchAndLineAnchors)
{
    EXPECT_EQ(firstCapture("Detected: (\\d+) items", "x Detected: 42 items, Detected: 7 items"), "42");
    EXPECT_FALSE(firstCapture("^b$", "a\nb\nc"));
    EXPECT_EQ(firstCapture("^(b)$", "a\nb\nc", RegexOptions::anchorsMatchLines), "b");
    EXPECT_EQ(firstCapture("^(.+?) — x$", "Caf\u00e9 — x", RegexOptions::anchorsMatchLines), "Caf\u00e9");
    EXPECT_FALSE(firstCapture("(a)|(b)", "b"));  // group 1 took no part
    EXPECT_EQ(firstCapture("(a)|(b)", "b", RegexOptions::none, 2), "b");
    EXPECT_FALSE(firstCapture("(unclosed", "unclosed"));
    EXPECT_FALSE(firstCapture("(a)", "a", RegexOptions::none, 5));
    // A pattern that backtracks without end gives up instead of hanging.
    EXPECT_FALSE(firstCapture("(a+)+$", std::string(40, 'a') + "!"));
}

TEST(XMLEscaped, EscapesTheFiveSpecialCharacters)
{
    EXPECT_EQ(xmlEscaped("a<b>&\"c'd"), "a&lt;b&gt;&amp;&quot;c&apos;d");
    EXPECT_EQ(xmlEscaped("plain \u2192 text"), "plain \u2192 text");
}

TEST(MarkupEscaped, OneRuleWithTheApostropheAsEachUserWritesIt)
{
    // XML files take "&apos;", the history reports and the criteria snapshot
    // "&#39;", the scan report's own text keeps it.
    constexpr std::string_view input = "O'Neil & <Co> \"Kit\" \xE2\x80\xAE'";
    struct Case {
        Apostrophe apostrophe;
        std::string_view expected;
    };
    for (const auto& [apostrophe, expected] : {
             Case{Apostrophe::kept, "O'Neil &amp; &lt;Co&gt; &quot;Kit&quot; '"},
             Case{Apostrophe::numericEntity, "O&#39;Neil &amp; &lt;Co&gt; &quot;Kit&quot; &#39;"},
             Case{Apostrophe::namedEntity, "O&apos;Neil &amp; &lt;Co&gt; &quot;Kit&quot; &apos;"},
         }) {
        EXPECT_EQ(markupEscaped(input, apostrophe), expected) << static_cast<int>(apostrophe);
    }
    EXPECT_EQ(xmlEscaped(input), markupEscaped(input, Apostrophe::namedEntity));
    // Escaping twice escapes the ampersands again: it is done once, at the end.
    EXPECT_EQ(markupEscaped("&amp;", Apostrophe::kept), "&amp;amp;");
}

TEST(ValidUTF8, ReplacesEachIllFormedSequenceOnce)
{
    struct Case {
        std::string in;
        std::string out;
    };
    const std::string r = "\xEF\xBF\xBD";
    for (const Case& c : {Case{"plain ASCII", "plain ASCII"}, Case{"caf\xC3\xA9 \xF0\x9F\x94\x8D", "caf\xC3\xA9 \xF0\x9F\x94\x8D"},
                          Case{"a\xFF" "b", "a" + r + "b"}, Case{"\xC3", r}, Case{"\xE2\x82x", r + "x"},
                          Case{"\xED\xA0\x80", r + r + r},  // a UTF-16 surrogate is no scalar
                          Case{"\xC0\xAF", r + r},           // overlong
                          Case{"\xF4\x90\x80\x80", r + r + r + r}, Case{std::string("a\0b", 3), std::string("a\0b", 3)}}) {
        EXPECT_EQ(quorvane::text::validUTF8(c.in), c.out) << c.in;
        EXPECT_EQ(quorvane::text::isValidUTF8(c.in), c.in == c.out) << c.in;
    }
}

TEST(OutputText, PlainLinesKeepOneLineAndNoControls)
{
    using quorvane::text::plainLine;
    const std::string r = "\xEF\xBF\xBD";
    EXPECT_EQ(plainLine("Kit\n# Verdict: READY"), "Kit # Verdict: READY");
    EXPECT_EQ(plainLine("a\r\nb\rc\td"), "a b c d");
    EXPECT_EQ(plainLine("\x1b[31mred\a\x7F"), " [31mred  ");
    EXPECT_EQ(plainLine("c1 \xC2\x9B nel \xC2\x85 ls \xE2\x80\xA8 ok \xC2\xA0"), "c1   nel   ls   ok \xC2\xA0");
    EXPECT_EQ(plainLine("bad \xFF"), "bad " + r);
    EXPECT_EQ(plainLine("App Store Connect > App Information [Default] <key>"), "App Store Connect > App Information [Default] <key>");
    // The directional embeddings, overrides and isolates are left out; the
    // marks (U+200E, U+200F) and other characters of the block stay.
    EXPECT_EQ(plainLine("Kit\u202Egnp.exe\u202C \u2066a\u2069\u2067b\u2068c\u2069 \u202A\u202B\u202D"),
              "Kitgnp.exe abc ");
    EXPECT_EQ(plainLine("\u200Fx\u200E \u2026 \u2065 \u206A"), "\u200Fx\u200E \u2026 \u2065 \u206A");
    EXPECT_EQ(markdownInline("\u202E# Verdict"), "\\# Verdict");
}

// What a terminal or a CI page puts around a log's text goes; the text and
// everything that is not a terminal sequence stays.
TEST(OutputText, TerminalSequencesAreRemovedAndTheTextKept)
{
    using quorvane::text::withoutTerminalSequences;
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain \xC2\xA9 text\n\ttab", "plain \xC2\xA9 text\n\ttab"},
        {"\x1b[31mERROR\x1b[0m ITMS-90683: missing", "ERROR ITMS-90683: missing"},
        {"\x1b[1;38;5;196mbold\x1b[m and \x1b[38;2;255;0;0mtrue\x1b[39;49m", "bold and true"},
        {"\x1b[2K\x1b[1Gprogress\r\x1b[?25l", "progress\r"},
        {"\x1b]0;window title\x07" "after", "after"},
        {"\x1b]8;;https://ci.example/log\x1b\\link\x1b]8;;\x1b\\", "link"},
        {"\x1bP+q544e\x1b\\dcs", "dcs"},
        {"\x1b(Bcharset \x1b=keypad \x1b" "7save", "charset keypad save"},
        {"8-bit \xC2\x9B" "31mcsi\xC2\x9B" "0m and \xC2\x9D" "title\xC2\x9C" "end", "8-bit csi and end"},
        {"unfinished \x1b[31", "unfinished "},
        {"unclosed title \x1b]0;never ends", "unclosed title "},
        {"lone escape at the end \x1b", "lone escape at the end "},
        {"CSI cut by a line\x1b[3\nnext", "CSI cut by a line\nnext"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withoutTerminalSequences(c.in), c.out) << c.in;
    }
}

TEST(OutputText, MarkdownNeutralisesOnlyWhatWouldBecomeSyntax)
{
    using quorvane::text::markdownInline;
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {
             // Ordinary punctuation of fixed texts stays as written.
             Case{"Add com.apple.developer.applesignin = [Default] to .entitlements",
                  "Add com.apple.developer.applesignin = [Default] to .entitlements"},
             Case{"App Store Connect > App Information", "App Store Connect > App Information"},
             Case{"Add to Info.plist: <key>ITSAppUsesNonExemptEncryption</key><false/>",
                  "Add to Info.plist: <key>ITSAppUsesNonExemptEncryption</key><false/>"},
             Case{"2 < 3 & *emphasis* _name_ a|b", "2 < 3 & *emphasis* _name_ a|b"},
             // What would become a link, an image, HTML, an autolink or code.
             Case{"[click](https://evil.example)", "[click]\\(https://evil.example)"},
             Case{"![pixel](https://evil.example/p.png)", "![pixel]\\(https://evil.example/p.png)"},
             Case{"<img src=x onerror=alert(1)>", "\\<img src=x onerror=alert(1)>"},
             Case{"<key attr=1>", "\\<key attr=1>"},
             Case{"</script><!-- <?php", "\\</script>\\<!-- \\<?php"},
             Case{"<https://evil.example>", "\\<https://evil.example>"},
             Case{"`code` and \\*", "\\`code\\` and \\\\*"},
             Case{"C:\\path", "C:\\path"},
             // A text that would open a block at the start of a line.
             Case{"# Heading", "\\# Heading"},
             Case{"> quote", "\\> quote"},
             Case{"- item", "\\- item"},
             Case{"12. item", "12\\. item"},
             Case{"12 items", "12 items"},
             Case{"3) third", "3\\) third"},
             Case{"7.", "7\\."},
             Case{"  ## indented heading", "  \\## indented heading"},
             Case{"###### six", "\\###### six"},
             Case{"* star", "\\* star"},
             Case{"+", "\\+"},
             Case{"***", "\\***"},
             Case{"- - -", "\\- - -"},
             Case{"___", "\\___"},
             Case{"===", "\\==="},
             Case{"--", "\\--"},
             Case{"~~~ fence", "\\~~~ fence"},
             Case{"| a | b |", "\\| a | b |"},
             // What only looks like a block marker stays as written (a
             // backslash before a digit is no escape and would show).
             Case{"1.0 (1)", "1.0 (1)"},
             Case{"14.0", "14.0"},
             Case{"2026.1", "2026.1"},
             Case{"1234567890. ten digits", "1234567890. ten digits"},
             Case{"#1 in the charts", "#1 in the charts"},
             Case{"####### seven", "####### seven"},
             Case{"-1 offset", "-1 offset"},
             Case{"+44 phone", "+44 phone"},
             Case{"*emphasis* first", "*emphasis* first"},
             Case{"__init__", "__init__"},
             Case{"== 3", "== 3"},
             Case{"~/Library", "~/Library"},
             Case{"    # four blanks", "    # four blanks"},
             // Line breaks and control characters.
             Case{"one\n## two", "one ## two"},
             Case{"bell\a", "bell "},
         }) {
        EXPECT_EQ(markdownInline(c.in), c.out) << c.in;
    }
    EXPECT_EQ(markdownInline("a|b", true), "a\\|b");
    EXPECT_EQ(markdownInline("| a", true), "\\| a");
}

TEST(ByteText, FindsAndReplacesLikeTheStandardSearchWithoutItsWorstCase)
{
    namespace bytes = quorvane::bytes;
    constexpr auto npos = std::string_view::npos;
    EXPECT_EQ(bytes::find("abcabc", "bc"), 1u);
    EXPECT_EQ(bytes::find("abcabc", "bc", 2), 4u);
    EXPECT_EQ(bytes::find("abcabc", "bd"), npos);
    EXPECT_EQ(bytes::find("abc", "", 3), 3u);
    EXPECT_EQ(bytes::find("abc", "a", 4), npos);
    EXPECT_EQ(bytes::find(std::string_view("a\0b", 3), std::string_view("\0b", 2)), 1u);
    EXPECT_TRUE(bytes::contains("x", ""));

    // One pass, left to right, without overlap; what a removal joins up stays.
    EXPECT_EQ(bytes::replacingAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(bytes::replacingAll("..aa", ".a", ""), ".a");
    EXPECT_EQ(bytes::replacingAll("ERROR ITMS", "ERROR", ""), " ITMS");
    EXPECT_EQ(bytes::replacingAll("abc", "", "x"), "abc");

    // A long text of the needle's first byte, and a long one full of matches.
    const std::string same(64u << 20, 'A');
    EXPECT_FALSE(bytes::contains(same, "AppIntent"));
    std::string errors;
    for (int i = 0; i < 3'000'000; ++i) {
        errors += "ERROR";
    }
    EXPECT_EQ(bytes::replacingAll(errors + "!", "ERROR", ""), "!");
}

TEST(TextJoin, SeparatorBetweenEachTwoPartsOnly)
{
    using Parts = std::vector<std::string>;
    EXPECT_EQ(joined(Parts{}), "");
    EXPECT_EQ(joined(Parts{"a"}), "a");
    EXPECT_EQ(joined(Parts{"a", "b", "c"}), "a, b, c");
    EXPECT_EQ(joined(Parts{"a", "", "b"}, " / "), "a /  / b");
    EXPECT_EQ(joined(Parts{"", ""}, ""), "");
    EXPECT_EQ(joined(Parts{"x", "y"}, "\n"), "x\ny");
}

TEST(BuildText, KeepsWhatFitsAndCutsTheRestAtACharacterBoundary)
{
    // Short texts pass as they are (made valid, without directional formatting).
    EXPECT_EQ(buildText("Camera access for scanning receipts."), "Camera access for scanning receipts.");
    EXPECT_EQ(buildText("bad \xFF"), "bad \xEF\xBF\xBD");
    EXPECT_EQ(buildText("\xE2\x80\xAEgnp.exe\xE2\x80\xAC"), "gnp.exe");
    EXPECT_EQ(buildText(std::string(kMaxBuildTextBytes, 'a')), std::string(kMaxBuildTextBytes, 'a'));

    // One byte more: cut, marked, within the cap.
    const std::string over = buildText(std::string(kMaxBuildTextBytes + 1, 'a'));
    EXPECT_EQ(over.size(), kMaxBuildTextBytes);
    EXPECT_EQ(over, std::string(kMaxBuildTextBytes - kCutMark.size(), 'a') + std::string(kCutMark));

    struct Case {
        std::string character;  // repeated past the cap
        const char* what;
    };
    const std::vector<Case> cases = {
        {"e\xCC\x81", "a letter and a combining accent"},
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", "a family emoji joined by ZWJ"},
        {"\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", "a flag of two regional indicators"},
        {"\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8", "a Hangul syllable of three jamo"},
        {"\xE4\xB8\xAD", "a CJK ideograph"},
    };
    for (const auto& [character, what] : cases) {
        std::string text;
        for (int prefix = 0; prefix < 3; ++prefix) {
            // Every alignment of the cut against the character.
            text = std::string(static_cast<std::size_t>(prefix), 'x');
            while (text.size() < kMaxBuildTextBytes * 3) {
                text += character;
            }
            const std::string cut = buildText(text);
            EXPECT_LE(cut.size(), kMaxBuildTextBytes) << what;
            EXPECT_GT(cut.size(), kMaxBuildTextBytes - kCutMark.size() - character.size()) << what;
            ASSERT_TRUE(cut.ends_with(kCutMark)) << what;
            const std::string kept = cut.substr(0, cut.size() - kCutMark.size());
            // Whole characters only: the kept text is the prefix, then copies.
            ASSERT_EQ(kept.substr(0, static_cast<std::size_t>(prefix)), std::string(static_cast<std::size_t>(prefix), 'x'));
            EXPECT_EQ((kept.size() - static_cast<std::size_t>(prefix)) % character.size(), 0u) << what;
            EXPECT_TRUE(isValidUTF8(cut)) << what;
            EXPECT_EQ(cutToLength(text), cut) << what;
        }
    }

    // A single character longer than the cap leaves the mark alone.
    std::string zalgo = "a";
    while (zalgo.size() < kMaxBuildTextBytes * 2) {
        zalgo += "\xCC\x81";
    }
    EXPECT_EQ(buildText(zalgo), std::string(kCutMark));
    // Directional formatting is not kept and does not count: a text that
    // fits once it is left out is whole. Past the cap (and a little more)
    // nothing is looked at: a text of thousands of them is cut.
    std::string overrides;
    for (int i = 0; i < 1000; ++i) {
        overrides += "\xE2\x80\xAE";
    }
    EXPECT_EQ(buildText(overrides + "name"), "name");
    EXPECT_EQ(buildText(overrides + overrides + "name"), std::string(kCutMark));
    // A megabyte is read only as far as the cut needs.
    const std::string mebibyte(1 << 20, 'z');
    EXPECT_EQ(buildText(mebibyte).size(), kMaxBuildTextBytes);
    EXPECT_EQ(buildText("abcdef", 5), "ab" + std::string(kCutMark));
    EXPECT_EQ(cutToLength("abcdef", 6), "abcdef");
}

TEST(BuildText, FindsAndLeavesOutDirectionalFormatting)
{
    for (char32_t c = 0x2000; c < 0x2100; ++c) {
        const bool expected = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
        EXPECT_EQ(isDirectionalFormatting(c), expected) << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_TRUE(hasDirectionalFormatting("a\xE2\x81\xA6" "b"));
    EXPECT_FALSE(hasDirectionalFormatting("a\xE2\x80\xA6 \xE2\x81\xA5 \xE2\x80\x8F \xE2"));
    EXPECT_EQ(withoutDirectionalFormatting("\xE2\x80\xAA" "a\xE2\x80\xAB" "b\xE2\x80\xAC" "c\xE2\x80\xAD"
                                           "d\xE2\x80\xAE" "e\xE2\x81\xA6" "f\xE2\x81\xA7" "g\xE2\x81\xA8" "h\xE2\x81\xA9"),
              "abcdefgh");
    EXPECT_EQ(withoutDirectionalFormatting("plain \xE2\x80\xA6 text"), "plain \xE2\x80\xA6 text");

    // In JSON text they become escapes: the same document, nothing turned.
    EXPECT_EQ(escapedDirectionalFormatting("{\"name\": \"Kit\xE2\x80\xAEgnp\xE2\x81\xA9 \xE2\x80\xA6\"}"),
              "{\"name\": \"Kit\\u202egnp\\u2069 \xE2\x80\xA6\"}");
    EXPECT_EQ(escapedDirectionalFormatting("[\"\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD\xE2\x81\xA6\xE2\x81\xA7"
                                           "\xE2\x81\xA8\"]"),
              "[\"\\u202a\\u202b\\u202c\\u202d\\u2066\\u2067\\u2068\"]");
    EXPECT_EQ(escapedDirectionalFormatting("[]"), "[]");
    // And generated XML leaves them out.
    EXPECT_EQ(xmlEscaped("<a \xE2\x80\xAE&\xE2\x81\xA6'>"), "&lt;a &amp;&apos;&gt;");
}
