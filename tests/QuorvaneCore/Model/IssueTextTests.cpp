/*
 * Checks issue texts that are stored as a key with typed arguments and turned into words when
 * shown, so one record can be read in English, French or Spanish. Rendering looks up the key in a
 * language's table and writes the arguments in that same language, including nested texts, sizes
 * and numbers. The interface language is shared state that ScopedLanguage sets and use switches
 * during a test, while english() does not depend on it. The last tests cover the byte count and
 * criteria version labels directly.
 */
#include "QuorvaneCore/Model/ByteCountFormat.hpp"
#include "QuorvaneCore/Model/IssueText.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

using namespace quorvane;
using json::Json;

TEST(IssueText, JSONFormKeepsEveryKindOfArgument)
{
    // An argument to be translated is written as an object with "key" and a literal one as a bare
    // string, so the reader can tell which of them to look up.
    const IssueText text("issue.tpl.usage.missing.impact",
                         {IssueTextArgument::key("usage.feature.Camera"), "NSCameraUsageDescription"});
    const auto encoded = json::encodeText(text);
    EXPECT_EQ(encoded,
              R"({"key":"issue.tpl.usage.missing.impact","arguments":[{"key":"usage.feature.Camera"},"NSCameraUsageDescription"]})");
    EXPECT_EQ(json::decodeText<IssueText>(encoded), text);

    const IssueText counted("issue.privacy.mainManifestMissing.why", {3});
    EXPECT_EQ(json::encodeText(counted), R"({"key":"issue.privacy.mainManifestMissing.why","arguments":[3]})");
    EXPECT_EQ(json::decodeText<IssueText>(json::encodeText(counted)), counted);
    // No arguments: the member is left out, and reads back absent or empty.
    EXPECT_EQ(json::encodeText(IssueText("Launch screen present")), R"({"key":"Launch screen present"})");
    EXPECT_EQ(json::decodeText<IssueText>(R"({"key":"k","arguments":[]})"), IssueText("k"));
    // A number and a text with the same digits stay apart.
    EXPECT_NE(IssueText("k", {3}), IssueText("k", {"3"}));

    // The faults are, in order: no key, a key that is no text, a bare fraction, a null argument,
    // an object of no known kind, and a text in place of the whole object. A bare 1.5 is refused
    // even though decimals exist as arguments, because they have a form of their own.
    for (const char* bad : {R"({"arguments":[]})", R"({"key":3})", R"({"key":"k","arguments":[1.5]})",
                            R"({"key":"k","arguments":[null]})", R"({"key":"k","arguments":[{"text":"x"}]})",
                            R"("k")"}) {
        EXPECT_FALSE(json::decodeText<IssueText>(bad)) << bad;
    }
}

TEST(IssueText, RendersInTheLanguageShownWithKeyArgumentsInTheSameLanguage)
{
    quorvane::testing::ScopedLanguage language("en");
    const IssueText title("issue.tpl.usage.missing.title", {IssueTextArgument::key("usage.feature.Photo_Library")});
    EXPECT_EQ(title.english(), "Missing permission reason for Photo Library");
    EXPECT_EQ(shownText(title, "stored"), "Missing permission reason for Photo Library");
    const IssueText counted("issue.privacy.mainManifestMissing.why", {2});
    for (const char* code : {"fr", "es"}) {
        language.use(code);
        SCOPED_TRACE(code);
        const auto shown = shownText(title, "stored");
        EXPECT_NE(shown, title.english());
        EXPECT_EQ(shown.find("Photo Library"), std::string::npos) << shown;  // the feature is translated too
        // shownText follows the interface language, so it must agree with rendering from that
        // language's own table.
        EXPECT_EQ(shown, *title.rendered(LocalizedString::localizationBundle(code)));
        // The blanks around the digit make sure the count stands as a word of its own and is not
        // part of a longer number.
        EXPECT_NE(shownText(counted, "stored").find(" 2 "), std::string::npos);
        // English stays English whatever the interface language.
        EXPECT_EQ(title.english(), "Missing permission reason for Photo Library");
        // A key no table holds, or no key at all, shows the stored text.
        EXPECT_EQ(shownText(IssueText("no.such.key", {"x"}), "stored"), "stored");
        EXPECT_EQ(shownText(std::nullopt, "stored"), "stored");
        EXPECT_FALSE(IssueText("no.such.key").rendered(LocalizedString::localizationBundle()));
    }
    // The fallbacks differ for an unknown key: english() returns the key itself, rendered gives
    // nothing, and shownText gives the stored text.
    EXPECT_EQ(IssueText("no.such.key").english(), "no.such.key");
}

TEST(IssueText, SizesNumbersAndListsAreWrittenInTheLanguageShown)
{
    const IssueText size("issue.size.mainBinaryLarge.why", {IssueTextArgument::byteCount(209'712'345)});
    // Each list entry is itself a text with arguments. The entries are rendered one by one in the
    // language shown and then joined with the separator, which is the same in every language
    // tested.
    const IssueText list("finding.binary.deprecatedAPIs",
                         {IssueTextArgument::list({IssueText("finding.binary.deprecatedAPI.entry",
                                                             {IssueTextArgument::key("NSURLConnection (use URLSession)"),
                                                              "iOS 9"}),
                                                   IssueText("finding.binary.deprecatedAPI.entry",
                                                             {IssueTextArgument::key("UIAlertView"), "iOS 9"})},
                                                  "; ")});
    const IssueText decimal("finding.appclip.size", {"Clip.app", IssueTextArgument::decimal(12.25), 10});

    // The JSON form keeps every kind and reads back equal.
    for (const IssueText& text : {size, list, decimal}) {
        EXPECT_EQ(json::decodeText<IssueText>(json::encodeText(text)), text) << json::encodeText(text);
    }
    // The raw byte count is stored, not its wording; otherwise the size could not be written anew
    // in another language.
    EXPECT_NE(json::encodeText(size).find(R"({"bytes":209712345})"), std::string::npos);
    EXPECT_NE(json::encodeText(list).find(R"("separator":"; ")"), std::string::npos);
    // A byte count must be a number, a list needs its separator, and list entries must be texts
    // with a key, not bare values.
    for (const char* bad : {R"({"key":"k","arguments":[{"bytes":"x"}]})", R"({"key":"k","arguments":[{"list":[]}]})",
                            R"({"key":"k","arguments":[{"list":[3],"separator":""}]})"}) {
        EXPECT_FALSE(json::decodeText<IssueText>(bad)) << bad;
    }

    // English stays as the checkers always wrote it.
    EXPECT_NE(size.english().find("209.7 MB"), std::string::npos) << size.english();
    EXPECT_NE(list.english().find("NSURLConnection (use URLSession) (deprecated since iOS 9); UIAlertView (deprecated "
                                  "since iOS 9)."),
              std::string::npos)
        << list.english();
    // 12.25 lies exactly halfway between 12.2 and 12.3, and the expected text has the even digit.
    // Rounding halves up would give 12.3 and fail here.
    EXPECT_EQ(decimal.english(), "App Clip \"Clip.app\" size: 12.2 MB (base limit: 10 MB for its deployment target).");

    quorvane::testing::ScopedLanguage language("fr");
    // The stored text is empty, so a failed lookup would show nothing and the search could not
    // succeed by accident.
    EXPECT_NE(shownText(size, "").find("209,7 Mo"), std::string::npos) << shownText(size, "");
    const std::string french = shownText(list, "");
    EXPECT_NE(french.find("NSURLConnection (utilisez URLSession) (obsolète depuis iOS 9); "), std::string::npos)
        << french;
    EXPECT_NE(french.find("UIAlertView (obsolète depuis iOS 9)"), std::string::npos) << french;
    EXPECT_NE(shownText(decimal, "").find("12,2 Mo"), std::string::npos) << shownText(decimal, "");
    // Spanish shares the decimal comma with French but keeps the unit MB.
    language.use("es");
    EXPECT_NE(shownText(size, "").find("209,7 MB"), std::string::npos) << shownText(size, "");
}

TEST(ByteCount, EachLanguageWritesItsDigitsAndUnits)
{
    // The table is passed in explicitly, so these results do not depend on the interface language
    // and no guard is needed.
    const auto in = [](const char* code, std::int64_t bytes) {
        return text::byteCountText(bytes, LocalizedString::localizationBundle(code));
    };
    // English is the text the issue texts have always written.
    for (const std::int64_t bytes : {0LL, 1LL, 512LL, 38'000LL, 209'712'345LL, 4'294'967'296LL, -1'500LL}) {
        EXPECT_EQ(in("en", bytes), text::byteCountText(bytes)) << bytes;
    }
    // French has a singular, "1 octet", beside the plural in the next line.
    EXPECT_EQ(in("fr", 1), "1 octet");
    EXPECT_EQ(in("fr", 512), "512 octets");
    EXPECT_EQ(in("fr", 38'000), "38 ko");
    EXPECT_EQ(in("fr", 209'712'345), "209,7 Mo");
    // Units are powers of 1000: 4,294,967,296 bytes are 4,294.97 million, rounded to 4295. The
    // digits are grouped with a narrow no-break space, U+202F, which an ordinary blank would not
    // match. The amount stays in Mo and does not move on to a larger unit.
    EXPECT_EQ(in("fr", 4'294'967'296), "4\u202f295 Mo");
    EXPECT_EQ(in("es", 512), "512 bytes");
    EXPECT_EQ(in("es", 209'712'345), "209,7 MB");
    // The point groups thousands here: 42,950 million bytes, not 42.95.
    EXPECT_EQ(in("es", 42'950'000'000), "42.950 MB");
}

TEST(CriteriaVersionLabel, NamesTheBuiltInCriteriaOneWay)
{
    quorvane::testing::ScopedLanguage language("en");
    // Absent, empty and the literal "bundled" all mean the built-in criteria and share one label.
    EXPECT_EQ(LocalizedString::criteriaVersionLabel(std::nullopt), "bundled");
    EXPECT_EQ(LocalizedString::criteriaVersionLabel(std::string()), "bundled");
    EXPECT_EQ(LocalizedString::criteriaVersionLabel(std::string("bundled")), "bundled");
    EXPECT_EQ(LocalizedString::criteriaVersionLabel(std::string("2026.03.1")), "2026.03.1");
    language.use("fr");
    // "bundled" doubles as the key of its own translation, and the next line makes sure that the
    // French label really differs from it.
    EXPECT_EQ(LocalizedString::criteriaVersionLabel(std::string("bundled")), LocalizedString::text("bundled"));
    EXPECT_NE(LocalizedString::criteriaVersionLabel(std::nullopt), "bundled");
    EXPECT_EQ(LocalizedString::criteriaVersionLabel(std::string("2026.03.1")), "2026.03.1");
}
