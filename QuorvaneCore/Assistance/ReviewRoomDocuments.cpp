// The review-room files of the submission pack: REVIEW_ROOM.md, the
// metadata checklist, the ITMS map and the digest JSON. Headings and labels
// come from the text table of the language handed in; everything else is
// fixed.

#include "QuorvaneCore/Assistance/ReviewRoomMapper.hpp"

#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Infrastructure/OutputText.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <nlohmann/json.hpp>

namespace quorvane::ReviewRoomMapper {

namespace L = LocalizedString;
using text::markdownInline;

namespace {

// A copy of value whose objects list their keys in ascending code-point order.
nlohmann::json sortedKeys(const json::Json& value)
{
    // nlohmann::json keeps the members of an object in a std::map, so inserting them is enough to
    // sort them, and its byte-wise key comparison matches code-point order for UTF-8.
    // {"b":1,"a":2} comes out as {"a":2,"b":1}; nested values are sorted by the recursion.
    if (value.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            out[it.key()] = sortedKeys(it.value());
        }
        return out;
    }
    // Elements keep their order, since position carries meaning in an array; only objects inside
    // them are reordered.
    if (value.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& element : value) {
            out.push_back(sortedKeys(element));
        }
        return out;
    }
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    // The unsigned test has to come before the integer one: is_number_integer() is true for
    // unsigned values too, and 18446744073709551615 read as std::int64_t would become -1.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>();
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        return value.get<double>();
    }
    // Null ends here, as does any kind of value not handled above.
    return nullptr;
}

}  // namespace

std::string reviewRoomMarkdown(const ReviewRoomDigest& digest, const LocalizationBundle& in)
{
    std::string out = "# " + L::text(in, "Review Room") + "\n\n";
    out += digest.executiveSummary + "\n\n";
    out += "## " + L::text(in, "Apple gates") + "\n\n";
    for (const auto& gate : digest.gates) {
        out += "### " + gate.title + " \u2014 " + std::string(statusWord(gate.status)) + "\n\n";
        out += markdownInline(gate.summary) + "\n\n";
        out += "- " + L::text(in, "Top action") + ": " + markdownInline(gate.topAction.detail) + "\n";
        // Optional, like the linked issues below, so a section has between two and four bullets;
        // top action and confidence are always written.
        if (gate.appleCode) {
            out += "- " + L::text(in, "Apple code") + ": " + markdownInline(*gate.appleCode) + "\n";
        }
        out += "- " + L::text(in, "Confidence") + ": " + std::string(displayName(gate.confidence)) + "\n";
        if (!gate.issueIDs.empty()) {
            std::string ids;
            for (const auto& id : gate.issueIDs) {
                // The separator depends on whether ids already holds text, so the ids a and b give
                // "a, b" with no leading comma.
                ids += (ids.empty() ? "" : ", ") + markdownInline(id);
            }
            out += "- " + L::text(in, "Linked issues") + ": " + ids + "\n";
        }
        out += "\n";
    }
    return out;
}

std::string metadataChecklistMarkdown(const std::optional<AppStoreConnectMetadataAuditResult>& audit,
                                      const LocalizationBundle& in)
{
    std::string out = "# " + L::text(in, "App Store Connect Metadata Checklist") + "\n\n";
    // Without an audit nothing is known about the metadata, so the file becomes a fixed list to
    // tick by hand. Each English item is also the key looked up in the table.
    if (!audit) {
        for (const char* item : {
                 "Privacy Policy URL is live and reachable.",
                 "Support URL is live and reachable.",
                 "Screenshots and previews exist for each submitted platform/localization.",
                 "App Privacy answers match PrivacyInfo.xcprivacy and SDK behavior.",
                 "Export compliance is answered for this build.",
                 "Reviewer access, demo account, or notes are provided if login is required.",
             }) {
            out += "- [ ] " + L::text(in, item) + "\n";
        }
        return out;
    }
    // An audit that found nothing differs from a missing audit: one ticked line replaces the list
    // of open boxes.
    if (audit->findings.empty()) {
        return out + "- [x] " + L::text(in, "Imported metadata passes Quorvane's offline checklist.") + "\n";
    }
    // With findings, only these appear: an audit with three findings gives three open boxes, and
    // the fixed list is not used.
    for (const auto& finding : audit->findings) {
        out += "- [ ] **" + markdownInline(finding.title) + "** \u2014 " + markdownInline(finding.fix) + "\n";
    }
    return out;
}

std::string itmsErrorsMarkdown(const std::vector<ITMSDiagnostic>& diagnostics, const LocalizationBundle& in)
{
    std::string out = "# " + L::text(in, "ITMS Errors Mapped") + "\n\n";
    // Without this sentence the file would hold nothing but its heading.
    if (diagnostics.empty()) {
        return out + L::text(in, "No ITMS diagnostics were imported.") + "\n";
    }
    for (const auto& diagnostic : diagnostics) {
        out += "### " + markdownInline(diagnostic.code) + "\n\n";
        out += "- " + L::text(in, "Evidence") + ": " + markdownInline(diagnostic.message) + "\n";
        out += "- " + L::text(in, "Top action") + ": " + diagnostic.fix + "\n";
        if (diagnostic.quorvaneRule) {
            out += "- " + L::text(in, "Quorvane rule") + ": " + *diagnostic.quorvaneRule + "\n";
        }
        out += "- " + L::text(in, "Status") + ": " + diagnostic.status + "\n\n";
    }
    return out;
}

std::string digestJSON(const ReviewRoomDigest& digest)
{
    // The try block spans building the digest's JSON, sorting it and dumping it, so a failure in
    // any of the three ends in the same fallback.
    try {
        // dump() refuses text that is not UTF-8 (it throws), so the output is UTF-8 whenever it is made.
        return text::escapedDirectionalFormatting(sortedKeys(digest.toJSON()).dump(2));
    } catch (const std::exception&) {
        // Still valid JSON, so a reader can parse the file, but it carries no field of the digest.
        return "{}";
    }
}

}  // namespace quorvane::ReviewRoomMapper
