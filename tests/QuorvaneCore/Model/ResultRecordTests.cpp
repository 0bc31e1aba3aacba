/*
 * Pins the JSON form of the result records: which keys are written and in what order, which may be
 * absent, and which values make a record unreadable. Most tests take a filled sample, encode it,
 * break or remove one value and decode it again. A refused record comes back as an empty optional,
 * and a refused nested record takes the record around it with it. Equality is tested alongside,
 * since the round trips rely on it.
 */
#include "QuorvaneCore/Model/AccessibilityNutritionLabelsResult.hpp"
#include "QuorvaneCore/Model/AppStoreReadinessResult.hpp"
#include "tests/support/SampleRecords.hpp"

#include <gtest/gtest.h>

using namespace quorvane;
using json::Json;
namespace samples = quorvane::testing;

namespace {

template <class T>
std::optional<T> read(const Json& j)
{
    return json::decode<T>(j);
}

// Gives the keys in the order in which toJSON writes them, so a test that compares the list also
// notices a changed order. Unset optionals that are left out of the JSON do not appear.
template <class T>
std::vector<std::string> keysOf(const T& record)
{
    std::vector<std::string> keys;
    const auto j = record.toJSON();
    for (auto it = j.begin(); it != j.end(); ++it) {
        keys.push_back(it.key());
    }
    return keys;
}

}  // namespace

TEST(ReadinessFinding, JSONForm)
{
    const ReadinessFinding withSubject{"ats", ReadinessSeverity::warning, "ats.exception.cdn.media.example.com",
                                       "Insecure HTTP allowed.", std::nullopt};
    const auto text = json::encodeText(withSubject);
    // The exact text fixes the key order and shows that an unset docURL is left out rather than
    // written as null. Reading accepts both, as the null in the next check shows.
    EXPECT_EQ(text, R"({"category":"ats","severity":"warning","id":"ats.exception.cdn.media.example.com","message":"Insecure HTTP allowed."})");
    EXPECT_EQ(json::decodeText<ReadinessFinding>(text), withSubject);
    EXPECT_EQ(read<ReadinessFinding>(
                  Json::parse(R"({"category":"ats","severity":"warning","id":"ats.exception.cdn.media.example.com","message":"Insecure HTTP allowed.","docURL":null})")),
              withSubject);

    // The link takes part in equality, although both findings carry the same id and message.
    auto linked = withSubject;
    linked.docURL = "https://developer.apple.com/";
    EXPECT_NE(linked, withSubject);

    // Unknown words, a capital letter and an empty text all refuse the finding; there is no
    // severity to fall back on.
    for (const char* severity : {"critical", "Error", ""}) {
        auto j = withSubject.toJSON();
        j["severity"] = severity;
        EXPECT_FALSE(read<ReadinessFinding>(j)) << severity;
    }
    // One key is removed at a time from a fresh copy, so each is shown to be required by itself.
    for (const char* key : {"category", "severity", "id", "message"}) {
        auto j = withSubject.toJSON();
        j.erase(key);
        EXPECT_FALSE(read<ReadinessFinding>(j)) << key;
    }
}

TEST(ReadinessFinding, KeyedMessageIsItsEnglishAndTravelsWithTheFinding)
{
    const auto keyed = ReadinessFinding::keyed("ats", ReadinessSeverity::warning, "ats.exception.cdn.example.com",
                                               IssueText(std::string(FindingTextKey::atsException),
                                                         {"cdn.example.com"}),
                                               std::nullopt);
    // The message is made when the finding is: the English text of the key, with the argument
    // filled in.
    EXPECT_EQ(keyed.message,
              "Insecure ATS exception declared for cdn.example.com. Reviewers will ask why HTTPS is not used.");
    const auto text = json::encodeText(keyed);
    // Both forms are written, so a reader that does not know the key still finds the plain
    // message.
    EXPECT_NE(text.find(R"("messageText":{"key":"issue.tpl.ats.exception.why","arguments":["cdn.example.com"]})"),
              std::string::npos)
        << text;
    EXPECT_EQ(json::decodeText<ReadinessFinding>(text), keyed);
    // Without its key (a file written before findings carried one) the
    // finding still reads, message and all.
    auto j = keyed.toJSON();
    // Reading does not work the key out again from the message; messageText just stays empty.
    j.erase("messageText");
    const auto old = read<ReadinessFinding>(j);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->message, keyed.message);
    EXPECT_FALSE(old->messageText);
    // A key that is not an object with a key is refused, as any other bad field.
    j["messageText"] = "issue.tpl.ats.exception.why";
    EXPECT_FALSE(read<ReadinessFinding>(j));
}

TEST(AppStoreReadinessResult, EmptyObjectReadsAsEmptyResultAndWritesListsAndFlagsOnly)
{
    const auto empty = read<AppStoreReadinessResult>(Json::object());
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, AppStoreReadinessResult{});
    // Unset optionals are omitted, while lists and flags are written even when empty or false.
    // These twelve keys are therefore the smallest form of the record.
    EXPECT_EQ(keysOf(*empty),
              (std::vector<std::string>{"missingRequiredPlistKeys", "usageDescriptionGaps", "sizeWarnings",
                                        "binaryArchitectures", "entitlementsList", "iconWarnings",
                                        "exportComplianceUsesEncryption", "deprecatedAPIsDetected",
                                        "swiftRuntimePresent", "launchScreenPresent", "checklistToFix", "checklistOk"}));
    const auto withNull = read<AppStoreReadinessResult>(Json::parse(R"({"executableTextSizeBytes":null})"));
    ASSERT_TRUE(withNull);
    EXPECT_FALSE(withNull->executableTextSizeBytes);
}

TEST(AppStoreReadinessResult, NestedRecordsDecideTheWholeResult)
{
    // The sample has to carry a readiness result, because the optional is dereferenced without a
    // check.
    const auto full = *samples::fullScanResult().appStoreReadiness;
    EXPECT_EQ(read<AppStoreReadinessResult>(Json::parse(json::encodeText(full))), full);

    // An older result without the later keys still reads.
    auto older = full.toJSON();
    // Absent and malformed are treated differently: a missing key leaves the field empty, while
    // the broken values further down refuse the whole result.
    older.erase("checklistOk");
    older.erase("languageMetrics");
    const auto back = read<AppStoreReadinessResult>(older);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->checklistOk.empty());
    EXPECT_FALSE(back->languageMetrics);

    struct Case {
        const char* name;
        const char* pointer;  // JSON pointer of the value to break
        Json value;           // discarded: remove the key
    };
    // A discarded value serves as the mark for removal because null would itself be a value to
    // write.
    const Json remove(Json::value_t::discarded);
    // Each row breaks one place in an otherwise valid record. The pointers need the sample to hold
    // at least one icon entry, one icon issue, one extras finding and two plist findings, since
    // at() throws when a step of the path does not exist.
    const Case failing[] = {
        {"metrics lack objectiveCClassCount", "/languageMetrics/objectiveCClassCount", remove},
        {"metrics count as text", "/languageMetrics/swiftSymbolCount", "1"},
        {"icon result lacks a key", "/iconCheck/missingRequiredSizes", remove},
        {"icon entry lacks opaque", "/iconCheck/entries/0/opaque", remove},
        {"icon issue severity unknown", "/iconCheck/issues/0/severity", "critical"},
        {"plist result lacks findings", "/plistCompliance/findings", remove},
        {"plist flag as text", "/plistCompliance/supportsIPad", "true"},
        {"plist finding lacks message", "/plistCompliance/findings/1/message", remove},
        {"extras flag as number", "/reviewExtras/accountSignalsDetected", 0},
        {"extras finding severity in capitals", "/reviewExtras/findings/0/severity", "WARNING"},
        {"list with a number", "/sizeWarnings", Json::array({1})},
        {"flag as text", "/swiftRuntimePresent", "false"},
    };
    for (const auto& c : failing) {
        SCOPED_TRACE(c.name);
        auto j = full.toJSON();
        const Json::json_pointer at(c.pointer);
        if (c.value.is_discarded()) {
            // The key is erased from its parent by name, so a row that removes something must
            // point at an object member, not at a list element.
            j.at(at.parent_pointer()).erase(at.back());
        } else {
            j.at(at) = c.value;
        }
        EXPECT_FALSE(read<AppStoreReadinessResult>(j));
    }
}

TEST(AppStoreReadinessResult, EqualityIsOrderSensitiveAndReachesNestedFindings)
{
    const auto base = *samples::fullScanResult().appStoreReadiness;
    // The sample's own list may hold anything, so both sides get known lists with the same two
    // entries in opposite order.
    auto reordered = base;
    reordered.checklistToFix = {"b", "a"};
    auto other = reordered;
    other.checklistToFix = {"a", "b"};
    EXPECT_NE(reordered, other);

    auto message = base;
    message.plistCompliance->findings[0].message = "Changed.";
    EXPECT_NE(message, base);
    auto domains = base;
    std::reverse(domains.reviewExtras->networkDomainsDetected.begin(), domains.reviewExtras->networkDomainsDetected.end());
    // Reversing a list with fewer than two entries changes nothing, so the added name makes sure
    // the lists differ.
    domains.reviewExtras->networkDomainsDetected.push_back("b.example");
    EXPECT_NE(domains, base);
}

TEST(LanguageMetrics, Texts)
{
    struct Case {
        bool swift;
        bool objc;
        const char* languages;
        const char* summary;
    };
    // The remark about stripped binaries goes only with a missing Objective-C; a missing Swift has
    // none.
    const Case cases[] = {
        {true, true, "Swift, Objective-C", "Swift: detected, Objective-C: detected"},
        {false, true, "Objective-C", "Swift: not detected, Objective-C: detected"},
        {true, false, "Swift",
         "Swift: detected, Objective-C: not detected (no ObjC class symbols in binary — may be stripped)"},
        {false, false, "",
         "Swift: not detected, Objective-C: not detected (no ObjC class symbols in binary — may be stripped)"},
    };
    for (const auto& c : cases) {
        // The counts stay at 7 and 9 in each row, so the flags alone pick the texts: with both
        // flags off the summary says "not detected" despite counts above zero.
        const LanguageMetrics m{c.swift, 7, c.objc, 9};
        EXPECT_EQ(m.detectedLanguages(), c.languages);
        EXPECT_EQ(m.detectionSummary(), c.summary);
    }
}

TEST(ReviewExtrasResult, EmptyObjectReadsAndAllThirteenKeysAreWritten)
{
    const auto empty = read<AppStoreReviewExtrasResult>(Json::object());
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, AppStoreReviewExtrasResult{});
    EXPECT_EQ(empty->toJSON().size(), 13u);
    // A flag that was absent on reading is written out as false, so an empty object does not come
    // back as an empty object.
    EXPECT_EQ(empty->toJSON().at("accountSignalsDetected"), false);
    const auto full = *samples::fullScanResult().appStoreReadiness->reviewExtras;
    EXPECT_EQ(read<AppStoreReviewExtrasResult>(full.toJSON()), full);
}

TEST(PlistComplianceResult, ElevenKeysAreRequiredAndTwoOptional)
{
    const auto full = *samples::fullScanResult().appStoreReadiness->plistCompliance;
    // With the two optionals cleared, toJSON writes just the required keys, and keysOf(bare) then
    // supplies the list for the removal loop. A new required key joins that loop by itself; only
    // the count has to be changed.
    auto bare = full;
    bare.usesNonExemptEncryptionDeclared.reset();
    bare.minimumOSVersion.reset();
    EXPECT_EQ(bare.toJSON().size(), 11u);
    EXPECT_EQ(read<PlistComplianceResult>(bare.toJSON()), bare);
    EXPECT_EQ(read<PlistComplianceResult>(full.toJSON()), full);
    for (const auto& key : keysOf(bare)) {
        auto j = bare.toJSON();
        j.erase(key);
        EXPECT_FALSE(read<PlistComplianceResult>(j)) << key;
    }
}

TEST(IconCheckResult, AllSevenKeysRequiredAndEntryOptionalsOmitted)
{
    const auto full = *samples::fullScanResult().appStoreReadiness->iconCheck;
    EXPECT_EQ(read<IconCheckResult>(full.toJSON()), full);
    // None of the keys the full sample writes may be missing, so unlike the plist test this one
    // needs no optionals cleared first.
    for (const auto& key : keysOf(full)) {
        auto j = full.toJSON();
        j.erase(key);
        EXPECT_FALSE(read<IconCheckResult>(j)) << key;
    }
    const IconAssetEntry bare{180, 180, std::nullopt, std::nullopt, true, std::nullopt};
    EXPECT_EQ(json::encodeText(bare), R"({"pixelWidth":180,"pixelHeight":180,"opaque":true})");
    // A null scale reads the same as an absent one, although only the absent form is written.
    EXPECT_EQ(json::decodeText<IconAssetEntry>(R"({"pixelWidth":180,"pixelHeight":180,"opaque":true,"scale":null})"),
              bare);
    const auto issue = json::decodeText<IconIssue>(R"({"severity":"info","id":"tintable.missing","message":"m"})");
    ASSERT_TRUE(issue);
    EXPECT_FALSE(issue->docURL);
}

TEST(AccessibilityNutritionLabelsResult, JSONFormAndEquality)
{
    const auto stored = json::decodeText<AccessibilityNutritionLabelsResult>(
        R"({"status":"good","detectedSignals":["a"],"recommendations":["r"]})");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->signalsByLabel.empty());
    // signalsByLabel may be missing on reading but is written as an empty object, so the text
    // grows by that key on the way through.
    EXPECT_EQ(json::encodeText(*stored),
              R"({"status":"good","detectedSignals":["a"],"signalsByLabel":{},"recommendations":["r"]})");

    // The refused forms are a status in the wrong letter case, twice, a missing detectedSignals,
    // and a label that maps to a text instead of a list.
    for (const char* bad : {R"({"status":"Good","detectedSignals":[],"recommendations":[]})",
                            R"({"status":"needsattention","detectedSignals":[],"recommendations":[]})",
                            R"({"status":"good","recommendations":[]})",
                            R"({"status":"good","detectedSignals":[],"signalsByLabel":{"VoiceOver":"x"},"recommendations":[]})"}) {
        EXPECT_FALSE(json::decodeText<AccessibilityNutritionLabelsResult>(bad)) << bad;
    }

    // The three differ only in order. a and b swap the labels in signalsByLabel, which does not
    // count; c swaps detectedSignals, which does.
    const auto a = json::decodeText<AccessibilityNutritionLabelsResult>(
        R"({"status":"needsAttention","detectedSignals":["x","y"],"signalsByLabel":{"Captions":["x"],"VoiceOver":["y"]},"recommendations":[]})");
    const auto b = json::decodeText<AccessibilityNutritionLabelsResult>(
        R"({"status":"needsAttention","detectedSignals":["x","y"],"signalsByLabel":{"VoiceOver":["y"],"Captions":["x"]},"recommendations":[]})");
    const auto c = json::decodeText<AccessibilityNutritionLabelsResult>(
        R"({"status":"needsAttention","detectedSignals":["y","x"],"signalsByLabel":{"VoiceOver":["y"],"Captions":["x"]},"recommendations":[]})");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(*a, *b);
    EXPECT_NE(*b, *c);
    EXPECT_TRUE(a->needsAttention());
}

TEST(AccessibilityNutritionLabelKey, RawValuesMatchExactlyInTableOrder)
{
    const auto all = json::allCases<AccessibilityNutritionLabelKey>();
    ASSERT_EQ(all.size(), 8u);
    // First and last are pinned because the order of the cases is part of what callers get.
    EXPECT_EQ(json::toText(all.front()), "VoiceOver");
    EXPECT_EQ(json::toText(all.back()), "Audio Descriptions");
    EXPECT_EQ(json::fromText<AccessibilityNutritionLabelKey>("Dark Interface"), AccessibilityNutritionLabelKey::darkInterface);
    // Matching is exact: neither another letter case nor a longer form of a name is accepted.
    EXPECT_FALSE(json::fromText<AccessibilityNutritionLabelKey>("voiceover"));
    EXPECT_FALSE(json::fromText<AccessibilityNutritionLabelKey>("Differentiate Without Color Alone"));
}
