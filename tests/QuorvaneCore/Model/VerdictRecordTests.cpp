/*
 * Pins the stored form of the risk level and of the App Store verdict, and the verdict's one-line
 * summary. Enum texts must match exactly in case, and a verdict that lacks a key is refused as a
 * whole.
 */
#include "QuorvaneCore/Model/AppStoreVerdict.hpp"
#include "QuorvaneCore/Model/RiskLevel.hpp"

#include <gtest/gtest.h>

using namespace quorvane;

TEST(RiskLevel, OnlyUpperCaseTextsRead)
{
    EXPECT_EQ(json::decodeText<RiskLevel>("\"MEDIUM\""), RiskLevel::medium);
    EXPECT_EQ(json::encodeText(RiskLevel::high), "\"HIGH\"");
    // A number is refused as well as a wrong case, so a level cannot be stored by its position.
    for (const char* bad : {"\"low\"", "\"Low\"", "\"\"", "0"}) {
        EXPECT_FALSE(json::decodeText<RiskLevel>(bad)) << bad;
    }
    EXPECT_EQ(json::allCases<RiskLevel>(), (std::vector<RiskLevel>{RiskLevel::low, RiskLevel::medium, RiskLevel::high}));
}

TEST(AppStoreVerdict, JSONFormRequiresAllEightKeys)
{
    const AppStoreVerdict v{AppStoreDecision::risky, 0, 3, 2, 5, 77, "RISKY: 3 warnings", "Submission allowed."};
    const auto text = json::encodeText(v);
    EXPECT_EQ(text, R"({"decision":"risky","criticalCount":0,"warningCount":3,"infoCount":2,"totalCount":5,"score":77,"headline":"RISKY: 3 warnings","subline":"Submission allowed."})");
    EXPECT_EQ(json::decodeText<AppStoreVerdict>(text), v);
    for (const char* key :
         {"decision", "criticalCount", "warningCount", "infoCount", "totalCount", "score", "headline", "subline"}) {
        // A new object per round, so exactly one key is missing each time.
        auto j = v.toJSON();
        j.erase(key);
        EXPECT_FALSE(json::decode<AppStoreVerdict>(j)) << key;
    }
    auto capitals = v.toJSON();
    capitals["decision"] = "RISKY";
    EXPECT_FALSE(json::decode<AppStoreVerdict>(capitals));

    auto other = v;
    other.subline += " ";
    EXPECT_NE(other, v);
}

TEST(AppStoreVerdict, CompactSummary)
{
    // The three numbers are critical, warning and info; the total and the score do not appear.
    EXPECT_EQ((AppStoreVerdict{AppStoreDecision::risky, 0, 3, 2, 5, 77, "", ""}).compactSummary(), "RISKY 0/3/2");
    EXPECT_EQ((AppStoreVerdict{AppStoreDecision::ready, 0, 0, 0, 0, 100, "", ""}).compactSummary(), "READY 0/0/0");
    EXPECT_EQ((AppStoreVerdict{AppStoreDecision::blocked, 2, 1, 0, 3, 37, "", ""}).compactSummary(), "BLOCKED 2/1/0");
}
