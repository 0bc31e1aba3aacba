/*
 * Turns the review room's records into JSON and back, and supplies the gate titles and status
 * words. The digest is the root: its toJSON and fromJSON reach the gates, memo and dossier, and a
 * gate in turn reaches its evidence, action and diff. Each pair must agree on keys and on which
 * fields may be absent, or a written digest will not read back equal. Decoding takes texts and
 * counts as stored; it does not work them out again or compare them with each other.
 */
#include "QuorvaneCore/Assistance/ReviewRoomRecords.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Reports/ArtifactJSON.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace quorvane {

namespace L = LocalizedString;

// The English words are the keys looked up in the table, so a change of wording here has to be
// made in the table as well.
std::string title(ReviewGateKind kind, const LocalizationBundle& in)
{
    switch (kind) {
    case ReviewGateKind::binaryUpload: return L::text(in, "Binary Upload");
    case ReviewGateKind::privacy: return L::text(in, "Privacy");
    case ReviewGateKind::sdks: return L::text(in, "SDKs");
    case ReviewGateKind::appStoreConnect: return L::text(in, "App Store Connect");
    case ReviewGateKind::reviewerNotes: return L::text(in, "Reviewer Notes");
    case ReviewGateKind::submitDecision: return L::text(in, "Submit Decision");
    }
    // Reached just for a value outside the enumeration. A new gate kind needs its own case above,
    // or its title comes out empty.
    return {};
}

// These words are separate from the lower-case names in EnumTable, which are what the JSON holds.
// The view points to a string literal, so it stays valid for the whole run.
std::string_view statusWord(ReviewGateStatus status)
{
    switch (status) {
    case ReviewGateStatus::pass: return "PASS";
    case ReviewGateStatus::risk: return "RISK";
    case ReviewGateStatus::block: return "BLOCK";
    case ReviewGateStatus::manual: return "MANUAL";
    }
    return {};
}

// ---- dates ------------------------------------------------------------------------

namespace {

// Reads the field as text first and then parses it. A text that does not parse throws instead of
// giving a default date, so a digest cannot silently get a wrong time; within(key) ties the error
// to the field.
Date requiredDate(const json::Json& o, std::string_view key)
{
    const auto text = json::required<std::string>(o, key);
    if (auto date = artifacts::parseISO8601(text)) {
        return *date;
    }
    throw json::DecodeError("not an ISO 8601 date").within(key);
}

}  // namespace

// ---- evidence, action, diff ------------------------------------------------------------

ReviewGateEvidence ReviewGateEvidence::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    // The values fill the struct by position, so their order must be that of the fields in the
    // header. The first four are all strings, and swapping two of them would still compile. Braces
    // evaluate from left to right, so the first bad field in this order is the one that fails.
    return {json::required<std::string>(o, "id"),        json::required<std::string>(o, "label"),
            json::required<std::string>(o, "detail"),    json::required<std::string>(o, "source"),
            json::optional<std::string>(o, "appleCode"), json::required<IssueConfidence>(o, "confidence")};
}

json::Json ReviewGateEvidence::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "id", id);
    json::put(o, "label", label);
    json::put(o, "detail", detail);
    json::put(o, "source", source);
    // Pairs with json::optional in fromJSON: a row without a code has no such key, and reads back
    // as no code rather than as an empty one.
    json::putIfPresent(o, "appleCode", appleCode);
    json::put(o, "confidence", confidence);
    return o;
}

ReviewGateAction ReviewGateAction::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    // title and detail share a type, and so do issueID and appleCode, so a swap inside either pair
    // would go unnoticed by the compiler.
    return {json::required<std::string>(o, "title"), json::required<std::string>(o, "detail"),
            json::optional<std::string>(o, "issueID"), json::optional<std::string>(o, "appleCode")};
}

json::Json ReviewGateAction::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "title", title);
    json::put(o, "detail", detail);
    json::putIfPresent(o, "issueID", issueID);
    json::putIfPresent(o, "appleCode", appleCode);
    return o;
}

ReviewGateDiff ReviewGateDiff::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    // fixedCount comes before newCount, as in the struct. summary is read as text and not rebuilt
    // from the two counts, so it keeps the language it was written in.
    return {json::required<std::int64_t>(o, "fixedCount"), json::required<std::int64_t>(o, "newCount"),
            json::required<std::string>(o, "summary")};
}

json::Json ReviewGateDiff::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "fixedCount", fixedCount);
    json::put(o, "newCount", newCount);
    json::put(o, "summary", summary);
    return o;
}

// ---- gate -----------------------------------------------------------------------------------

ReviewGate ReviewGate::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    // The gate starts with the header's defaults, pass and confirmed among them, but
    // json::required overwrites these, so a missing status is not taken for a pass.
    ReviewGate gate;
    gate.kind = json::required<ReviewGateKind>(o, "kind");
    gate.status = json::required<ReviewGateStatus>(o, "status");
    gate.title = json::required<std::string>(o, "title");
    gate.summary = json::required<std::string>(o, "summary");
    gate.evidence = json::required<std::vector<ReviewGateEvidence>>(o, "evidence");
    gate.issueIDs = json::required<std::vector<std::string>>(o, "issueIDs");
    gate.topAction = json::required<ReviewGateAction>(o, "topAction");
    gate.appleCode = json::optional<std::string>(o, "appleCode");
    gate.confidence = json::required<IssueConfidence>(o, "confidence");
    // The counts cannot be checked against issueIDs, because criticalCount also includes findings
    // and diagnostics. One critical issue, two findings and one diagnostic give 4, with a single
    // id in issueIDs.
    gate.criticalCount = json::required<std::int64_t>(o, "criticalCount");
    gate.warningCount = json::required<std::int64_t>(o, "warningCount");
    gate.infoCount = json::required<std::int64_t>(o, "infoCount");
    // An absent diff means there was nothing to compare with, which differs from a diff of 0 fixed
    // and 0 new. Keep it optional so the two stay apart.
    gate.diff = json::optional<ReviewGateDiff>(o, "diff");
    return gate;
}

// A field added to the gate must be added here and in fromJSON. The defaulted operator== compares
// all fields, so a round-trip test with a non-default value shows one that was forgotten.
json::Json ReviewGate::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "kind", kind);
    json::put(o, "status", status);
    json::put(o, "title", title);
    json::put(o, "summary", summary);
    json::put(o, "evidence", evidence);
    json::put(o, "issueIDs", issueIDs);
    json::put(o, "topAction", topAction);
    json::putIfPresent(o, "appleCode", appleCode);
    json::put(o, "confidence", confidence);
    json::put(o, "criticalCount", criticalCount);
    json::put(o, "warningCount", warningCount);
    json::put(o, "infoCount", infoCount);
    json::putIfPresent(o, "diff", diff);
    return o;
}

// ---- memo, dossier ------------------------------------------------------------------------

ReviewerMemo ReviewerMemo::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    // generatedOffline must be given even though the struct defaults to true. The bullets are
    // stored beside the draft that also contains them, so code that edits one has to edit the
    // other.
    return {json::required<std::string>(o, "draft"), json::required<std::vector<std::string>>(o, "bullets"),
            json::required<bool>(o, "generatedOffline")};
}

json::Json ReviewerMemo::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "draft", draft);
    json::put(o, "bullets", bullets);
    json::put(o, "generatedOffline", generatedOffline);
    return o;
}

SubmissionDossierMetadata SubmissionDossierMetadata::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    SubmissionDossierMetadata dossier;
    dossier.appName = json::optional<std::string>(o, "appName");
    dossier.bundleIdentifier = json::optional<std::string>(o, "bundleIdentifier");
    dossier.version = json::optional<std::string>(o, "version");
    dossier.build = json::optional<std::string>(o, "build");
    dossier.sourceArtifactPath = json::optional<std::string>(o, "sourceArtifactPath");
    // The date is held as text in JSON, so it goes through requiredDate and not straight through
    // json::required. It has to be there whenever a dossier is, unlike the app's name, version and
    // build.
    dossier.generatedAt = requiredDate(o, "generatedAt");
    dossier.languageCode = json::required<std::string>(o, "languageCode");
    return dossier;
}

json::Json SubmissionDossierMetadata::toJSON() const
{
    json::Json o = json::Json::object();
    json::putIfPresent(o, "appName", appName);
    json::putIfPresent(o, "bundleIdentifier", bundleIdentifier);
    json::putIfPresent(o, "version", version);
    json::putIfPresent(o, "build", build);
    // Written as it stands. The record relies on whoever fills it to have cut the path to its last
    // component, as sourceArtifactName does.
    json::putIfPresent(o, "sourceArtifactPath", sourceArtifactPath);
    // The text has whole seconds, so a generatedAt that carries a fraction of a second would not
    // compare equal after a round trip.
    json::put(o, "generatedAt", artifacts::iso8601(generatedAt));
    json::put(o, "languageCode", languageCode);
    return o;
}

// ---- digest ---------------------------------------------------------------------------------

namespace {

// Returns copies in the order of gates, so changing one leaves the digest as it was. With pass,
// block, manual, risk, block, block, asking for block gives the second, fifth and sixth gates. No
// match gives an empty vector.
std::vector<ReviewGate> gatesWithStatus(const std::vector<ReviewGate>& gates, ReviewGateStatus status)
{
    std::vector<ReviewGate> out;
    for (const auto& gate : gates) {
        if (gate.status == status) {
            out.push_back(gate);
        }
    }
    return out;
}

}  // namespace

std::vector<ReviewGate> ReviewRoomDigest::blockedGates() const
{
    return gatesWithStatus(gates, ReviewGateStatus::block);
}

// Worked out from gates on each call and not written to JSON. Manual gates are in neither this
// list nor blockedGates, so two empty lists do not mean that all gates pass.
std::vector<ReviewGate> ReviewRoomDigest::riskGates() const { return gatesWithStatus(gates, ReviewGateStatus::risk); }

ReviewRoomDigest ReviewRoomDigest::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    ReviewRoomDigest digest;
    digest.verdict = json::required<AppStoreVerdict>(o, "verdict");
    // The gates are taken in the order of the array; neither their number nor their kinds are
    // checked here. Code that relies on six gates in ReviewGateKind order depends on the writer
    // having kept it.
    digest.gates = json::required<std::vector<ReviewGate>>(o, "gates");
    digest.reviewerMemo = json::required<ReviewerMemo>(o, "reviewerMemo");
    digest.executiveSummary = json::required<std::string>(o, "executiveSummary");
    digest.fixPlanMarkdown = json::required<std::string>(o, "fixPlanMarkdown");
    // A digest may come without a dossier, so readers must test for it before using the app's
    // facts or the language code.
    digest.dossierMetadata = json::optional<SubmissionDossierMetadata>(o, "dossierMetadata");
    return digest;
}

json::Json ReviewRoomDigest::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "verdict", verdict);
    json::put(o, "gates", gates);
    json::put(o, "reviewerMemo", reviewerMemo);
    json::put(o, "executiveSummary", executiveSummary);
    json::put(o, "fixPlanMarkdown", fixPlanMarkdown);
    json::putIfPresent(o, "dossierMetadata", dossierMetadata);
    return o;
}

// ---- local AI memo provider ---------------------------------------------------------------

LocalAIReviewMemoProviderConfiguration LocalAIReviewMemoProviderConfiguration::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    auto baseURL = json::required<std::string>(o, "baseURL");
    // Tested before the return, which moves baseURL away. toJSON has no such test, so a
    // default-constructed configuration can be written but is refused when read back.
    if (baseURL.empty()) {
        throw json::DecodeError("not a URL").within("baseURL");
    }
    return {std::move(baseURL), json::required<std::string>(o, "modelName"), json::required<bool>(o, "isEnabled")};
}

json::Json LocalAIReviewMemoProviderConfiguration::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "baseURL", baseURL);
    json::put(o, "modelName", modelName);
    json::put(o, "isEnabled", isEnabled);
    return o;
}

}  // namespace quorvane
