#include "QuorvaneCore/Model/IssueText.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

using namespace quorvane;
using json::Json;

TEST(IssueText, JSONFormKeepsEveryKindOfArgument)
{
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
        EXPECT_EQ(shown, *title.rendered(LocalizedString::localizationBundle(code)));
        EXPECT_NE(shownText(counted, "stored").find(" 2 "), std::string::npos);
        // English stays English whatever the interface language.
        EXPECT_EQ(title.english(), "Missing permission reason for Photo Library");
        // A key no table holds, or no key at all, shows the stored text.
        EXPECT_EQ(shownText(IssueText("no.such.key", {"x"}), "stored"), "stored");
        EXPECT_EQ(shownText(std::nullopt, "stored"), "stored");
        EXPECT_FALSE(IssueText("no.such.key").rendered(LocalizedString::localizationBundle()));
    }
    EXPECT_EQ(IssueText("no.such.key").english(), "no.such.key");
}
