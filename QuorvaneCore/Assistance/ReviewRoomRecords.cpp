#include "QuorvaneCore/Assistance/ReviewRoomRecords.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace quorvane {

namespace L = LocalizedString;

std::string title(ReviewGateKind kind)
{
    switch (kind) {
    case ReviewGateKind::binaryUpload: return L::text("Binary Upload");
    case ReviewGateKind::privacy: return L::text("Privacy");
    case ReviewGateKind::sdks: return L::text("SDKs");
    case ReviewGateKind::appStoreConnect: return L::text("App Store Connect");
    case ReviewGateKind::reviewerNotes: return L::text("Reviewer Notes");
    case ReviewGateKind::submitDecision: return L::text("Submit Decision");
    }
    return {};
}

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

namespace reviewroom {

std::string iso8601(Date date)
{
    const double seconds = std::floor(date.unixSeconds());
    if (!std::isfinite(seconds) || seconds < -62135596800.0 || seconds > 253402300799.0) {
        return "1970-01-01T00:00:00Z";
    }
    const auto t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    if (gmtime_r(&t, &parts) == nullptr) {
        return "1970-01-01T00:00:00Z";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return buffer;
}

namespace {

bool digits(std::string_view text, std::size_t offset, std::size_t count, int& out)
{
    if (offset + count > text.size()) {
        return false;
    }
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[offset + i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

std::optional<Date> parseISO8601(std::string_view text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digits(text, 0, 4, year) || text.size() < 19 || text[4] != '-' || !digits(text, 5, 2, month) ||
        text[7] != '-' || !digits(text, 8, 2, day) || text[10] != 'T' || !digits(text, 11, 2, hour) ||
        text[13] != ':' || !digits(text, 14, 2, minute) || text[16] != ':' || !digits(text, 17, 2, second)) {
        return std::nullopt;
    }
    static constexpr int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > monthDays[month - 1] || hour > 23 || minute > 59 ||
        second > 60) {
        return std::nullopt;
    }
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) {
        return std::nullopt;
    }
    std::size_t at = 19;
    double fraction = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        double scale = 0.1;
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            fraction += (text[at] - '0') * scale;
            scale /= 10;
            ++at;
        }
        if (at == start) {
            return std::nullopt;
        }
    }
    int offsetSeconds = 0;
    if (at < text.size() && text[at] == 'Z') {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at] == '-' ? -1 : 1;
        int oh = 0, om = 0;
        if (!digits(text, at + 1, 2, oh) || at + 3 >= text.size() || text[at + 3] != ':' ||
            !digits(text, at + 4, 2, om) || oh > 23 || om > 59) {
            return std::nullopt;
        }
        offsetSeconds = sign * (oh * 3600 + om * 60);
        at += 6;
    } else {
        return std::nullopt;
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const double unix = static_cast<double>(days * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds);
    return Date::fromUnixSeconds(unix + fraction);
}

}  // namespace reviewroom

namespace {

Date requiredDate(const json::Json& o, std::string_view key)
{
    const auto text = json::required<std::string>(o, key);
    if (auto date = reviewroom::parseISO8601(text)) {
        return *date;
    }
    throw json::DecodeError("not an ISO 8601 date").within(key);
}

}  // namespace

// ---- evidence, action, diff ------------------------------------------------------------

ReviewGateEvidence ReviewGateEvidence::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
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
    json::putIfPresent(o, "appleCode", appleCode);
    json::put(o, "confidence", confidence);
    return o;
}

ReviewGateAction ReviewGateAction::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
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
    gate.criticalCount = json::required<std::int64_t>(o, "criticalCount");
    gate.warningCount = json::required<std::int64_t>(o, "warningCount");
    gate.infoCount = json::required<std::int64_t>(o, "infoCount");
    gate.diff = json::optional<ReviewGateDiff>(o, "diff");
    return gate;
}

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
    json::putIfPresent(o, "sourceArtifactPath", sourceArtifactPath);
    json::put(o, "generatedAt", reviewroom::iso8601(generatedAt));
    json::put(o, "languageCode", languageCode);
    return o;
}

// ---- digest ---------------------------------------------------------------------------------

namespace {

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

std::vector<ReviewGate> ReviewRoomDigest::riskGates() const { return gatesWithStatus(gates, ReviewGateStatus::risk); }

ReviewRoomDigest ReviewRoomDigest::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    ReviewRoomDigest digest;
    digest.verdict = json::required<AppStoreVerdict>(o, "verdict");
    digest.gates = json::required<std::vector<ReviewGate>>(o, "gates");
    digest.reviewerMemo = json::required<ReviewerMemo>(o, "reviewerMemo");
    digest.executiveSummary = json::required<std::string>(o, "executiveSummary");
    digest.fixPlanMarkdown = json::required<std::string>(o, "fixPlanMarkdown");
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
