/*
 * Checks the rules that turn scan issues, Transporter diagnostics and imported metadata findings
 * into review gates. The earlier tests call one rule at a time, such as membership, status,
 * evidence or diff, often with a table of cases. The later ones run digest() from start to end and
 * check how the rules combine, including the effect of a previous scan. Small builders give inputs
 * whose texts follow from their id, so expected strings can be worked out by hand. Tests that run
 * digest() hold the interface language at English and pass the digest's own language as the last
 * argument.
 */
#include "QuorvaneCore/Assistance/ReviewRoomMapper.hpp"

#include "QuorvaneCore/Assistance/TransporterLogParser.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

#include <set>

namespace quorvane {
namespace {

using Kind = ReviewGateKind;
using Status = ReviewGateStatus;
using C = AppIssueCategory;
using S = AppIssueSeverity;

// Title, impact and fix are built from the id, which lets a test tell which field a text came
// from. The why and evidence fields keep their defaults; tests that depend on them fill them in.
AppIssue makeIssue(std::string id, S severity, C category, IssueConfidence confidence = IssueConfidence::confirmed,
                   std::optional<std::string> code = std::nullopt)
{
    AppIssue issue;
    issue.id = std::move(id);
    issue.severity = severity;
    issue.category = category;
    // Reads issue.id and not the parameter, which was moved from above and no longer has a
    // dependable value.
    issue.title = "Title of " + issue.id;
    issue.impact = "Impact of " + issue.id;
    issue.fix = "Fix of " + issue.id;
    issue.confidence = confidence;
    issue.appleRejectionCode = std::move(code);
    return issue;
}

// Goes through the real parser, so the rule and fix on the result are those of the real mapping
// for that code.
ITMSDiagnostic diagnostic(const std::string& code)
{
    auto parsed = TransporterLogParser::parse("ERROR " + code + ": something went wrong");
    // An ASSERT macro returns without a value, so it cannot be used in a function that returns
    // one; EXPECT can.
    EXPECT_EQ(parsed.size(), 1u);
    return parsed.front();
}

AppStoreConnectMetadataFinding finding(std::string id)
{
    return {std::move(id), "blocked", "Finding title", "Finding fix", "https://developer.apple.com/help/"};
}

AppStoreVerdict verdictFor(AppStoreDecision decision)
{
    AppStoreVerdict verdict;
    verdict.decision = decision;
    verdict.subline = "Base subline";
    return verdict;
}

// Asks about every kind and collects the answers, so a case fails on a gate too many as well as on
// a gate too few.
std::set<Kind> gatesOf(const AppIssue& issue)
{
    std::set<Kind> out;
    for (const auto kind : json::allCases<Kind>()) {
        if (ReviewRoomMapper::gateMembership(issue, kind)) {
            out.insert(kind);
        }
    }
    return out;
}

// A scan whose catalog gives one confirmed critical privacy-manifest issue
// (a framework without a manifest) besides the standing info checklist issue.
ScanResult scanWithMissingFrameworkManifest()
{
    ScanResult result;
    result.missingManifests = {"LedgerCharts.framework"};
    return result;
}

// The result points into the digest, so callers must keep the digest in a variable for as long as
// they use it. A kind that is not found throws, which fails the test at once.
const ReviewGate& gate(const ReviewRoomDigest& digest, Kind kind)
{
    for (const auto& g : digest.gates) {
        if (g.kind == kind) {
            return g;
        }
    }
    throw std::runtime_error("gate missing");
}

// Membership depends on category, severity, id and rejection code together, and an issue can be in
// several gates or in none. In this table the submit decision takes warnings and criticals but no
// info issue.
TEST(ReviewRoomMapper, GateMembershipRules)
{
    struct Case {
        AppIssue issue;
        std::set<Kind> gates;
    };
    // The "other" rows show how the inputs interact: at info level the issue is in no gate, as a
    // warning it enters the binary and submit gates, and at info level with an ITMS code it enters
    // the binary gate alone. A "Guideline" code does not have that effect. Likewise a privacy
    // manifest issue reaches the binary gate when critical but not as a warning.
    const std::vector<Case> cases{
        {makeIssue("privacy.main", S::critical, C::privacyManifest),
         {Kind::binaryUpload, Kind::privacy, Kind::submitDecision}},
        {makeIssue("privacy.main", S::warning, C::privacyManifest), {Kind::privacy, Kind::submitDecision}},
        {makeIssue("api.x", S::info, C::sensitiveAPI), {Kind::privacy}},
        {makeIssue("att.x", S::info, C::tracking), {Kind::privacy}},
        {makeIssue("usage.x", S::info, C::usageDescription), {Kind::privacy}},
        {makeIssue("sdk.x", S::warning, C::riskySDK), {Kind::sdks, Kind::submitDecision}},
        {makeIssue("siwa.x", S::info, C::signInWithApple), {Kind::appStoreConnect, Kind::reviewerNotes}},
        {makeIssue("siwa.x", S::warning, C::signInWithApple),
         {Kind::appStoreConnect, Kind::reviewerNotes, Kind::submitDecision}},
        {makeIssue("auth.loginWall", S::info, C::other), {Kind::reviewerNotes}},
        {makeIssue("x.reviewNotes", S::info, C::icon), {Kind::appStoreConnect, Kind::reviewerNotes}},
        // Substring tests are on the id and case-sensitive.
        {makeIssue("auth.LoginWall", S::info, C::other), {}},
        {makeIssue("other.x", S::info, C::other), {}},
        {makeIssue("other.x", S::warning, C::other), {Kind::binaryUpload, Kind::submitDecision}},
        {makeIssue("other.x", S::info, C::other, IssueConfidence::confirmed, "ITMS-90809"), {Kind::binaryUpload}},
        {makeIssue("other.x", S::info, C::other, IssueConfidence::confirmed, "Guideline 5.1.1"), {}},
        {makeIssue("size.x", S::info, C::binarySize), {Kind::binaryUpload}},
        {makeIssue("dep.x", S::info, C::deprecatedAPI), {Kind::binaryUpload}},
        {makeIssue("ent.x", S::info, C::entitlements), {Kind::binaryUpload}},
        {makeIssue("ats.x", S::info, C::ats), {Kind::binaryUpload}},
        {makeIssue("exp.x", S::info, C::exportCompliance), {Kind::appStoreConnect}},
        {makeIssue("ic.x", S::info, C::icon), {Kind::appStoreConnect}},
        {makeIssue("l.x", S::info, C::localization), {Kind::appStoreConnect}},
        {makeIssue("m.x", S::info, C::minimumOS), {Kind::appStoreConnect}},
        {makeIssue("s.x", S::info, C::scenes), {Kind::appStoreConnect}},
        {makeIssue("i.x", S::info, C::ipad), {Kind::appStoreConnect}},
        {makeIssue("a.x", S::info, C::accessibility), {Kind::appStoreConnect}},
        {makeIssue("b.x", S::info, C::backgroundModes), {Kind::appStoreConnect}},
    };
    for (const auto& c : cases) {
        // Several cases share an id, so the message adds category and severity to tell them apart.
        EXPECT_EQ(gatesOf(c.issue), c.gates) << c.issue.id << " " << json::toText(c.issue.category) << " "
                                             << json::toText(c.issue.severity);
    }
}

TEST(ReviewRoomMapper, GateDiagnosticsRules)
{
    // The rule is overwritten by hand, because no code in the parser's mapping leads to a rule
    // that the SDK gate would accept.
    auto sdkRule = diagnostic("ITMS-90809");
    sdkRule.quorvaneRule = "thirdparty.sdk.missing";
    // Same rule with "SDK" in capitals: it must not match, which shows that the search is
    // case-sensitive.
    auto capitalRule = diagnostic("ITMS-90809");
    capitalRule.quorvaneRule = "thirdparty.SDK.missing";
    const std::vector<ITMSDiagnostic> all{diagnostic("ITMS-91053"), diagnostic("ITMS-91059"), diagnostic("ITMS-90032"),
                                          diagnostic("ITMS-90809"), sdkRule,                   capitalRule};
    // Joins code and rule with a colon. Three of the inputs share the code ITMS-90809, so the code
    // alone would not show which of them got through.
    const auto codes = [&](Kind kind) {
        std::vector<std::string> out;
        for (const auto& d : ReviewRoomMapper::gateDiagnostics(kind, all)) {
            out.push_back(d.code + (d.quorvaneRule ? ":" + *d.quorvaneRule : ""));
        }
        return out;
    };
    // The binary and submit gates take the whole list unfiltered, so one diagnostic can count in
    // more than one gate.
    EXPECT_EQ(codes(Kind::binaryUpload).size(), all.size());
    EXPECT_EQ(codes(Kind::submitDecision).size(), all.size());
    EXPECT_EQ(codes(Kind::privacy), (std::vector<std::string>{"ITMS-91053:privacy.requiredReasonMissing.*",
                                                              "ITMS-91059:privacy.mainManifestMissing"}));
    EXPECT_EQ(codes(Kind::appStoreConnect), (std::vector<std::string>{"ITMS-90032:icon.*"}));
    EXPECT_EQ(codes(Kind::sdks), (std::vector<std::string>{"ITMS-90809:thirdparty.sdk.missing"}));
    EXPECT_TRUE(codes(Kind::reviewerNotes).empty());

    // None of the parser's own rules spells "sdk", so its diagnostics never reach the SDK gate.
    for (const auto& [code, mapping] : TransporterLogParser::mappings()) {
        EXPECT_EQ(mapping.rule.find("sdk"), std::string::npos) << code;
    }
}

TEST(ReviewRoomMapper, GateMetadataFindings)
{
    const AppStoreConnectMetadataAuditResult audit{
        "blocked", {finding("metadata.privacyPolicyUrl"), finding("metadata.reviewAccess")}};
    // Without an import there is nothing to hand out, whichever gate asks.
    for (const auto kind : json::allCases<Kind>()) {
        EXPECT_TRUE(ReviewRoomMapper::gateMetadataFindings(kind, std::nullopt).empty());
    }
    EXPECT_EQ(ReviewRoomMapper::gateMetadataFindings(Kind::appStoreConnect, audit).size(), 2u);
    EXPECT_EQ(ReviewRoomMapper::gateMetadataFindings(Kind::submitDecision, audit).size(), 2u);
    // The reviewer notes gate picks by finding id: of the two findings it keeps the review access
    // one, while the App Store Connect and submit gates keep both.
    const auto notes = ReviewRoomMapper::gateMetadataFindings(Kind::reviewerNotes, audit);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].id, "metadata.reviewAccess");
    EXPECT_TRUE(ReviewRoomMapper::gateMetadataFindings(Kind::binaryUpload, audit).empty());
    EXPECT_TRUE(ReviewRoomMapper::gateMetadataFindings(Kind::privacy, audit).empty());
    EXPECT_TRUE(ReviewRoomMapper::gateMetadataFindings(Kind::sdks, audit).empty());
}

// The order of the checks matters. A finding or a diagnostic blocks first, even when the base
// verdict is ready; then come the issues, and last the question whether metadata was imported.
TEST(ReviewRoomMapper, StatusRules)
{
    const auto ready = verdictFor(AppStoreDecision::ready);
    const auto risky = verdictFor(AppStoreDecision::risky);
    const auto blocked = verdictFor(AppStoreDecision::blocked);
    const std::vector<AppIssue> none;
    const std::vector<AppIssue> infoOnly{makeIssue("a", S::info, C::icon)};
    // A critical issue that is just heuristic gives risk, whereas a likely one blocks: a guess
    // alone must not block a gate.
    const std::vector<AppIssue> heuristicCritical{makeIssue("a", S::critical, C::icon, IssueConfidence::heuristic)};
    const std::vector<AppIssue> likelyCritical{makeIssue("a", S::critical, C::icon, IssueConfidence::likely)};
    const std::vector<AppIssue> warning{makeIssue("a", S::warning, C::icon)};

    // The table holds pointers to the locals above, so those must stay declared before it and
    // outlive it. The metadata flag says that an import took place, and is separate from whether
    // it had findings.
    struct Case {
        Kind kind;
        const std::vector<AppIssue>* issues;
        bool findings, diagnostics, metadata;
        const AppStoreVerdict* base;
        Status expected;
    };
    // The base verdict counts for the submit decision: with no other input a blocked base blocks
    // that gate, but leaves the binary gate at pass and App Store Connect at manual. A lone info
    // issue already lifts App Store Connect to risk. Reviewer notes stay manual after an import
    // without findings.
    const std::vector<Case> cases{
        {Kind::submitDecision, &none, false, false, false, &blocked, Status::block},
        {Kind::submitDecision, &none, true, false, true, &ready, Status::block},
        {Kind::submitDecision, &none, false, true, false, &risky, Status::block},
        {Kind::submitDecision, &warning, false, false, true, &risky, Status::risk},
        {Kind::submitDecision, &none, false, false, true, &ready, Status::pass},
        {Kind::submitDecision, &none, false, false, false, &ready, Status::manual},
        {Kind::privacy, &none, false, true, false, &ready, Status::block},
        {Kind::appStoreConnect, &none, true, false, true, &ready, Status::block},
        {Kind::appStoreConnect, &likelyCritical, false, false, false, &ready, Status::block},
        {Kind::appStoreConnect, &heuristicCritical, false, false, false, &ready, Status::risk},
        {Kind::appStoreConnect, &infoOnly, false, false, false, &ready, Status::risk},
        {Kind::appStoreConnect, &warning, false, false, false, &blocked, Status::risk},
        {Kind::appStoreConnect, &none, false, false, true, &ready, Status::pass},
        {Kind::appStoreConnect, &none, false, false, false, &blocked, Status::manual},
        {Kind::reviewerNotes, &none, false, false, true, &ready, Status::manual},
        {Kind::binaryUpload, &none, false, false, false, &blocked, Status::pass},
        {Kind::privacy, &none, false, false, false, &ready, Status::pass},
        {Kind::sdks, &none, false, false, true, &ready, Status::pass},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReviewRoomMapper::gateStatus(c.kind, *c.issues, c.findings, c.diagnostics, c.metadata, *c.base),
                  c.expected)
            << json::toText(c.kind) << " issues " << c.issues->size() << " findings " << c.findings << " diagnostics "
            << c.diagnostics << " metadata " << c.metadata << " base " << json::toText(c.base->decision);
    }
}

TEST(ReviewRoomMapper, EvidenceRowsAreCappedPerSourceInOrder)
{
    std::vector<AppIssue> issues;
    for (int i = 0; i < 10; ++i) {
        issues.push_back(makeIssue("i." + std::to_string(i), S::warning, C::icon));
    }
    // Nine copies of the same finding: rows are not merged when they repeat, so row ids need not
    // be unique.
    std::vector<AppStoreConnectMetadataFinding> findings(9, finding("metadata.supportUrl"));
    std::vector<ITMSDiagnostic> diagnostics(9, diagnostic("ITMS-90032"));
    // The fourth argument holds the gate's own diagnostics and the last one all that were
    // imported; here they are the same list.
    const auto rows = ReviewRoomMapper::gateEvidence(Kind::appStoreConnect, issues, findings, diagnostics, true,
                                                     diagnostics);
    // The sources hold 10, 9 and 9 entries and each is cut to 8, so 3 x 8 = 24. Issues fill rows 0
    // to 7, findings 8 to 15 and diagnostics 16 to 23.
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows[0].id, "issue.i.0");
    EXPECT_EQ(rows[7].id, "issue.i.7");
    // The prefix names the source and the finding's own id already starts with "metadata.", hence
    // the doubled word.
    EXPECT_EQ(rows[8].id, "metadata.metadata.supportUrl");
    EXPECT_EQ(rows[8].source, "Metadata import");
    EXPECT_EQ(rows[8].detail, "Finding fix");
    EXPECT_FALSE(rows[8].appleCode);
    EXPECT_EQ(rows[16].label, "ITMS-90032");
    EXPECT_EQ(rows[16].appleCode, "ITMS-90032");
    EXPECT_EQ(rows[16].source, "Transporter log");
    // The code appears twice because the parsed message itself begins with it, and the id is made
    // from code plus message.
    EXPECT_EQ(rows[16].id, "itms.itms-90032-itms-90032-something-went-wrong");
}

TEST(ReviewRoomMapper, IssueEvidenceDetailJoinsWhyImpactAndThreeEvidenceTexts)
{
    auto issue = makeIssue("x.detail", S::warning, C::icon, IssueConfidence::likely, "Guideline 2.3");
    issue.why = "Why.";
    // Five entries with an empty one in second place separate the two possible orders of work:
    // dropping empties first would end the detail in "one two three".
    issue.evidence = {"one", "", "two", "three", "four"};
    auto rows = ReviewRoomMapper::gateEvidence(Kind::appStoreConnect, {issue}, {}, {}, false, {});
    ASSERT_EQ(rows.size(), 1u);
    // The first three entries are taken before empty ones are dropped.
    EXPECT_EQ(rows[0].detail, "Why. Impact of x.detail one two");
    EXPECT_EQ(rows[0].label, "Title of x.detail");
    EXPECT_EQ(rows[0].source, "Scan evidence");
    EXPECT_EQ(rows[0].appleCode, "Guideline 2.3");
    EXPECT_EQ(rows[0].confidence, IssueConfidence::likely);

    // With why, impact and evidence all empty the fix text takes over, so the row still has a
    // detail to show.
    issue.why = "";
    issue.impact = "";
    issue.evidence = {};
    rows = ReviewRoomMapper::gateEvidence(Kind::appStoreConnect, {issue}, {}, {}, false, {});
    EXPECT_EQ(rows[0].detail, "Fix of x.detail");
}

// A gate with nothing to report still gets one row, so its evidence list is not left empty. The
// label depends on whether anything at all was imported, the detail on the gate and on the
// metadata flag.
TEST(ReviewRoomMapper, EmptyEvidenceRow)
{
    struct Case {
        Kind kind;
        bool metadata;
        std::size_t otherDiagnostics;
        std::string label;
        std::string detail;
    };
    const std::vector<Case> cases{
        {Kind::reviewerNotes, false, 0, "Context not imported",
         "Reviewer notes depend on app behavior and App Store Connect context."},
        {Kind::appStoreConnect, true, 0, "No finding recorded", "Imported metadata passes Quorvane's offline checklist."},
        {Kind::appStoreConnect, false, 0, "Context not imported",
         "Import App Store Connect metadata JSON to simulate this gate offline."},
        // A diagnostic of another gate makes the label "No finding recorded" but the detail stays the metadata one.
        {Kind::appStoreConnect, false, 1, "No finding recorded",
         "Import App Store Connect metadata JSON to simulate this gate offline."},
        {Kind::sdks, false, 1, "No finding recorded", "Quorvane found no issue for this gate in the current scan."},
    };
    for (const auto& c : cases) {
        // These go in through the last argument alone: they were imported but do not belong to the
        // gate under test.
        const std::vector<ITMSDiagnostic> all(c.otherDiagnostics, diagnostic("ITMS-90809"));
        const auto rows = ReviewRoomMapper::gateEvidence(c.kind, {}, {}, {}, c.metadata, all);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].id, "empty." + std::string(json::toText(c.kind)));
        EXPECT_EQ(rows[0].label, c.label);
        EXPECT_EQ(rows[0].detail, c.detail);
        EXPECT_EQ(rows[0].source, "Quorvane");
        EXPECT_EQ(rows[0].confidence, IssueConfidence::confirmed);
        EXPECT_FALSE(rows[0].appleCode);
    }
}

TEST(ReviewRoomMapper, ITMSEvidenceID)
{
    ITMSDiagnostic d;
    d.code = "ITMS-90809";
    d.message = "Deprecated API Usage";
    // Code and message are lowercased and joined, and spaces turn into dashes.
    EXPECT_EQ(ReviewRoomMapper::itmsEvidenceID(d), "itms.itms-90809-deprecated-api-usage");
    // A whole run of spaces and punctuation becomes one dash, so the closing quote, long dash and
    // opening quote between the two names give a single one. The run at the end leaves no trailing
    // dash.
    d.message = "  \"Invalid Image Path\" — 'AppIcon60x60'!  ";
    EXPECT_EQ(ReviewRoomMapper::itmsEvidenceID(d), "itms.itms-90809-invalid-image-path-appicon60x60");
    // Letters outside ASCII are kept and lowercased too, so messages in other scripts still give
    // ids that differ.
    d.message = "Élan Ünicode 名前";
    EXPECT_EQ(ReviewRoomMapper::itmsEvidenceID(d), "itms.itms-90809-élan-ünicode-名前");
}

TEST(ReviewRoomMapper, GateDiff)
{
    const auto a = makeIssue("a", S::warning, C::icon);
    const auto b = makeIssue("b", S::warning, C::icon);
    const auto c = makeIssue("c", S::warning, C::icon);
    // Current issues come first, previous ones second. With no previous issue in the gate there is
    // no diff, so a and b are not reported as new.
    EXPECT_FALSE(ReviewRoomMapper::gateDiff({a, b}, {}));
    // Matching goes by id and ignores order. An unchanged gate gives a diff with zeros, which is
    // not the same as having no diff.
    const auto same = ReviewRoomMapper::gateDiff({a, b}, {b, a});
    ASSERT_TRUE(same);
    EXPECT_EQ(same->fixedCount, 0);
    EXPECT_EQ(same->newCount, 0);
    EXPECT_EQ(same->summary, "0 fixed, 0 new since previous scan.");
    // Repeated ids count once.
    const auto changed = ReviewRoomMapper::gateDiff({c, c}, {a, b, a});
    // As sets this is {c} now against {a, b} before: a and b are gone, so 2 fixed, and c was not
    // there, so 1 new.
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->fixedCount, 2);
    EXPECT_EQ(changed->newCount, 1);
    EXPECT_EQ(changed->summary, "2 fixed, 1 new since previous scan.");
    // An empty current list does give a diff, as long as the previous one had something to clear.
    const auto cleared = ReviewRoomMapper::gateDiff({}, {a});
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->fixedCount, 1);
}

TEST(ReviewRoomMapper, GateAppleCodeAndArtifactName)
{
    const auto plain = makeIssue("a", S::warning, C::icon);
    const auto coded = makeIssue("b", S::warning, C::icon, IssueConfidence::confirmed, "Guideline 4.0");
    EXPECT_FALSE(ReviewRoomMapper::gateAppleCode({plain}, {}));
    // The first issue that has a code is used, so one without a code ahead of it does not hide it.
    EXPECT_EQ(ReviewRoomMapper::gateAppleCode({plain, coded}, {}), "Guideline 4.0");
    // A diagnostic's code wins over an issue's code, and among diagnostics the first one wins.
    EXPECT_EQ(ReviewRoomMapper::gateAppleCode({coded}, {diagnostic("ITMS-90032"), diagnostic("ITMS-90809")}),
              "ITMS-90032");

    // Trailing slashes are ignored, which matters because an .xcarchive is a directory and may be
    // passed with one. When no name is left, as for an empty path or slashes alone, the result is
    // nullopt and not an empty string.
    const std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> paths{
        {"/Users/x/Builds/App.ipa", "App.ipa"},
        {"/Users/x/Builds/My.xcarchive/", "My.xcarchive"},
        {"App.ipa", "App.ipa"},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
        {"/", std::nullopt},
        {"//", std::nullopt},
    };
    for (const auto& [path, name] : paths) {
        EXPECT_EQ(ReviewRoomMapper::sourceArtifactName(path), name) << path.value_or("<none>");
    }
}

TEST(ReviewRoomMapper, DigestWithoutContextOrIssues)
{
    testing::ScopedLanguage language("en");
    const auto digest = ReviewRoomMapper::digest(ScanResult{}, std::nullopt, std::nullopt, std::nullopt,
                                                 ReviewRoomContext::empty(), Date{1000}, "en");
    ASSERT_EQ(digest.gates.size(), 6u);
    // Listed in the order of allCases, which the loop also checks. The first three gates can pass
    // on the scan alone; the other three wait for context or a person.
    const std::vector<Status> expected{Status::pass,   Status::pass,   Status::pass,
                                       Status::manual, Status::manual, Status::manual};
    for (std::size_t i = 0; i < 6; ++i) {
        const auto& g = digest.gates[i];
        EXPECT_EQ(g.kind, json::allCases<Kind>()[i]);
        EXPECT_EQ(g.status, expected[i]) << json::toText(g.kind);
        ASSERT_EQ(g.evidence.size(), 1u);
        EXPECT_EQ(g.evidence[0].label, "Context not imported");
        EXPECT_TRUE(g.issueIDs.empty());
        EXPECT_FALSE(g.diff);
        EXPECT_EQ(g.confidence, IssueConfidence::confirmed);
    }
    EXPECT_EQ(gate(digest, Kind::binaryUpload).title, "Binary Upload");
    EXPECT_EQ(gate(digest, Kind::appStoreConnect).summary,
              "Metadata was not imported, so this gate remains a manual App Store Connect check.");
    EXPECT_EQ(gate(digest, Kind::submitDecision).topAction.title, "Run manual check");
    // The scan's verdict is ready while the submit gate is still manual: a good scan is not enough
    // for that gate when no metadata was imported.
    EXPECT_EQ(digest.verdict.decision, AppStoreDecision::ready);
    EXPECT_TRUE(digest.blockedGates().empty());
    EXPECT_TRUE(digest.riskGates().empty());

    ASSERT_TRUE(digest.dossierMetadata);
    // Without an AppInfo and a path the dossier still exists, with its fields empty and just the
    // given date and language set.
    EXPECT_EQ(*digest.dossierMetadata, (SubmissionDossierMetadata{std::nullopt, std::nullopt, std::nullopt,
                                                                  std::nullopt, std::nullopt, Date{1000}, "en"}));
}

TEST(ReviewRoomMapper, DigestWithMetadataWithoutFindings)
{
    testing::ScopedLanguage language("en");
    // An audit with an empty findings list counts as imported. Compared with the empty context,
    // this moves App Store Connect and the submit decision from manual to pass.
    const ReviewRoomContext context{AppStoreConnectMetadataAuditResult{"ready", {}}, {}};
    const auto digest =
        ReviewRoomMapper::digest(ScanResult{}, std::nullopt, std::nullopt, std::nullopt, context, Date{}, "en");
    EXPECT_EQ(gate(digest, Kind::appStoreConnect).status, Status::pass);
    EXPECT_EQ(gate(digest, Kind::submitDecision).status, Status::pass);
    EXPECT_EQ(gate(digest, Kind::reviewerNotes).status, Status::manual);
    for (const auto& g : digest.gates) {
        // The label changes on every gate, even those that take no metadata, because it reflects
        // the context as a whole.
        EXPECT_EQ(g.evidence.at(0).label, "No finding recorded") << json::toText(g.kind);
    }
    EXPECT_EQ(digest.verdict.decision, AppStoreDecision::ready);
}

TEST(ReviewRoomMapper, DigestWithOneRequiredReasonDiagnostic)
{
    testing::ScopedLanguage language("en");
    const ReviewRoomContext context{std::nullopt, {diagnostic("ITMS-91053")}};
    const auto digest =
        ReviewRoomMapper::digest(ScanResult{}, std::nullopt, std::nullopt, std::nullopt, context, Date{}, "en");
    for (const auto kind : {Kind::binaryUpload, Kind::privacy, Kind::submitDecision}) {
        const auto& g = gate(digest, kind);
        EXPECT_EQ(g.status, Status::block) << json::toText(kind);
        // The scan gives no critical issue here, so the count of 1 comes from the diagnostic,
        // which is counted as critical.
        EXPECT_EQ(g.criticalCount, 1) << json::toText(kind);
        EXPECT_EQ(g.appleCode, "ITMS-91053");
        EXPECT_EQ(g.topAction.title, "Fix ITMS-91053");
        EXPECT_EQ(g.topAction.detail, context.transporterDiagnostics[0].fix);
        // The action comes from a log entry and not from an issue, so there is no id to link to.
        EXPECT_FALSE(g.topAction.issueID);
        EXPECT_EQ(g.summary,
                  "Transporter reported ITMS-91053. Treat this gate as blocked until those codes are cleared.");
    }
    EXPECT_EQ(gate(digest, Kind::sdks).status, Status::pass);
    EXPECT_EQ(gate(digest, Kind::sdks).criticalCount, 0);
    EXPECT_EQ(gate(digest, Kind::appStoreConnect).status, Status::manual);
    // The diagnostic does not belong to this gate, so the gate stays manual, yet its label shows
    // that something was imported.
    EXPECT_EQ(gate(digest, Kind::appStoreConnect).evidence.at(0).label, "No finding recorded");
    // A scan that was ready becomes blocked by the imported code.
    EXPECT_EQ(digest.verdict.decision, AppStoreDecision::blocked);
    EXPECT_EQ(digest.verdict.criticalCount, 1);
    EXPECT_EQ(digest.verdict.score, 49);
    EXPECT_EQ(digest.blockedGates().size(), 3u);
}

TEST(ReviewRoomMapper, ReviewAccessFindingBlocksThreeGates)
{
    testing::ScopedLanguage language("en");
    const ReviewRoomContext context{AppStoreConnectMetadataAuditResult{"blocked", {finding("metadata.reviewAccess")}},
                                    {}};
    const auto digest =
        ReviewRoomMapper::digest(ScanResult{}, std::nullopt, std::nullopt, std::nullopt, context, Date{}, "en");
    // One finding shows up in three gates: two of them take all findings and reviewer notes takes
    // this one by its id.
    for (const auto kind : {Kind::reviewerNotes, Kind::appStoreConnect, Kind::submitDecision}) {
        const auto& g = gate(digest, kind);
        EXPECT_EQ(g.status, Status::block) << json::toText(kind);
        EXPECT_EQ(g.evidence.at(0).id, "metadata.metadata.reviewAccess");
        // The action's issueID carries the id of a metadata finding here, so code that looks it up
        // cannot assume it names a scan issue.
        EXPECT_EQ(g.topAction.issueID, "metadata.reviewAccess");
        EXPECT_EQ(g.summary, "1 App Store Connect metadata item(s) need correction.");
    }
    EXPECT_EQ(gate(digest, Kind::binaryUpload).status, Status::pass);
}

TEST(ReviewRoomMapper, DigestOfScanWithIssuesAndPreviousResult)
{
    testing::ScopedLanguage language("en");
    const auto result = scanWithMissingFrameworkManifest();
    // Ids are taken from the catalog instead of being written out, so renaming an id there does
    // not break this test. The assertions that follow make sure that entry 0 is the critical issue
    // used below.
    const auto issues = AppIssueCatalog::issues(result);
    ASSERT_GE(issues.size(), 2u);
    ASSERT_EQ(issues[0].severity, S::critical);
    ASSERT_EQ(issues[0].category, C::privacyManifest);

    AppInfo info;
    info.bundleName = "";
    info.fileName = "Moss.ipa";
    info.bundleIdentifier = "com.example.moss";
    info.bundleShortVersion = "1.2";
    info.bundleVersion = "45";
    const auto digest = ReviewRoomMapper::digest(result, ScanResult{}, info, std::string("/tmp/builds/Moss.ipa"),
                                                 ReviewRoomContext::empty(), Date{5}, "fr");
    const auto& binary = gate(digest, Kind::binaryUpload);
    EXPECT_EQ(binary.status, Status::block);
    // The catalog gives at least two issues for this scan, but just the critical one is in this
    // gate.
    EXPECT_EQ(binary.issueIDs, std::vector<std::string>{issues[0].id});
    EXPECT_EQ(binary.criticalCount, 1);
    EXPECT_EQ(binary.topAction.issueID, issues[0].id);
    // The previous scan (an empty one) had no issue in this gate: no diff.
    EXPECT_FALSE(binary.diff);
    EXPECT_EQ(gate(digest, Kind::submitDecision).status, Status::block);
    EXPECT_EQ(digest.verdict.decision, AppStoreDecision::blocked);

    ASSERT_TRUE(digest.dossierMetadata);
    const auto& dossier = *digest.dossierMetadata;
    EXPECT_EQ(dossier.appName, "");  // an empty bundle name still counts as present
    EXPECT_EQ(dossier.bundleIdentifier, "com.example.moss");
    EXPECT_EQ(dossier.version, "1.2");
    EXPECT_EQ(dossier.build, "45");
    // The folder part of the path is dropped, so the dossier does not reveal where the build was
    // stored.
    EXPECT_EQ(dossier.sourceArtifactPath, "Moss.ipa");
    EXPECT_EQ(dossier.languageCode, "fr");

    // Against itself every gate with issues has a zero diff.
    const auto again = ReviewRoomMapper::digest(result, result, std::nullopt, std::nullopt,
                                                ReviewRoomContext::empty(), Date{5}, "en");
    ASSERT_TRUE(gate(again, Kind::binaryUpload).diff);
    EXPECT_EQ(gate(again, Kind::binaryUpload).diff->newCount, 0);
    EXPECT_EQ(gate(again, Kind::binaryUpload).diff->fixedCount, 0);
    // This gate had no issues in the previous scan either, so it has no diff instead of one with
    // zeros.
    EXPECT_FALSE(gate(again, Kind::sdks).diff);
    // And the previous scan's issue is fixed when the current scan is clean.
    const auto fixed = ReviewRoomMapper::digest(ScanResult{}, result, std::nullopt, std::nullopt,
                                                ReviewRoomContext::empty(), Date{5}, "en");
    // The diff is there although the gate has no issues now, since it needs a previous issue and
    // not a current one. The status looks at the current scan alone, so the gate passes.
    ASSERT_TRUE(gate(fixed, Kind::binaryUpload).diff);
    EXPECT_EQ(gate(fixed, Kind::binaryUpload).diff->fixedCount, 1);
    EXPECT_EQ(gate(fixed, Kind::binaryUpload).status, Status::pass);

    // Here the bundle name is not set at all, unlike the empty one above, so the app name falls
    // back to the file name.
    AppInfo noName;
    noName.fileName = "Other.ipa";
    const auto named = ReviewRoomMapper::digest(result, std::nullopt, noName, std::nullopt,
                                                ReviewRoomContext::empty(), Date{5}, "en");
    EXPECT_EQ(named.dossierMetadata->appName, "Other.ipa");
}

TEST(ReviewRoomMapper, GateWithTenIssuesCountsAllButShowsEight)
{
    testing::ScopedLanguage language("en");
    ScanResult result;
    // Ten frameworks without a manifest give ten critical privacy issues, two more than the
    // evidence cap of eight.
    for (int i = 0; i < 10; ++i) {
        result.missingManifests.push_back("Kit" + std::to_string(i) + ".framework");
    }
    const auto digest = ReviewRoomMapper::digest(result, std::nullopt, std::nullopt, std::nullopt,
                                                 ReviewRoomContext::empty(), Date{}, "en");
    const auto& privacy = gate(digest, Kind::privacy);
    // Totals must be read from issueIDs or criticalCount; counting the evidence rows would give 8
    // instead of 10.
    EXPECT_EQ(privacy.issueIDs.size(), 10u);
    EXPECT_EQ(privacy.criticalCount, 10);
    EXPECT_EQ(privacy.evidence.size(), 8u);
}

TEST(ReviewRoomMapper, TextsFollowTheLanguageHandedIn)
{
    // The interface stays English while the digest is asked for in French, so text that followed
    // the interface language would fail the checks below. They compare against the English
    // wording, so no French text is fixed here.
    testing::ScopedLanguage language("en");
    const auto digest = ReviewRoomMapper::digest(ScanResult{}, std::nullopt, std::nullopt, std::nullopt,
                                                 ReviewRoomContext::empty(), Date{}, "fr");
    EXPECT_NE(gate(digest, Kind::binaryUpload).title, "Binary Upload");
    EXPECT_NE(gate(digest, Kind::binaryUpload).evidence[0].label, "Context not imported");
    EXPECT_EQ(digest.dossierMetadata->languageCode, "fr");
}

}  // namespace
}  // namespace quorvane
