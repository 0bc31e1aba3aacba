/*
 * Maps the free text of a scan step to a symbol name and a localized title. The text is lowercased
 * and first tried as a binary scan counter, then searched for the keywords of an ordered table,
 * and shown as it stands when neither fits. currentPhase picks which text to map, preferring live
 * progress over the last log line. Nothing is stored between calls, so the outcome depends on the
 * text, the row order and the text table.
 */
#include "Quorvane/Scan/ScanPhaseDisplay.hpp"

#include <array>
#include <charconv>
#include <vector>

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

namespace {

struct PhaseRow {
    // Keywords are searched for anywhere in the lowercased step, so they must be lower case
    // themselves. Any one of them is enough to choose the row.
    std::array<std::string_view, 3> keywords;  // empty entries unused
    std::string_view symbol;
    std::string_view title;                    // English wording, the text table's key
};

// Earlier rows win: "readiness extras" and "readiness summary" before
// "readiness", "privacy review" before "privacy", "sensitive" before "api".
constexpr std::array<PhaseRow, 25> phaseRows{{
    {{"extracting"}, "doc.zipper", "Extracting archive…"},
    {{"locating"}, "app.dashed", "Locating app bundle…"},
    {{"starting"}, "play.fill", "Starting analysis…"},
    {{"inventory"}, "list.bullet.clipboard", "Building app inventory…"},
    {{"sensitive", "binary analysis"}, "key.fill", "Validating Required Reason APIs…"},
    {{"readiness extras"}, "checklist.checked", "Checking icons, entitlements, and metadata…"},
    {{"plist", "size"}, "doc.text.magnifyingglass", "Checking Info.plist and bundle size…"},
    {{"binary metadata"}, "cpu", "Reading binary metadata…"},
    {{"icon"}, "app.badge", "Validating app icons…"},
    {{"policy"}, "checkmark.seal.fill", "Checking App Store policies…"},
    {{"review extras"}, "checklist.checked", "Checking review heuristics…"},
    {{"network review"}, "network", "Checking network review signals…"},
    {{"binary review"}, "terminal", "Checking binary review signals…"},
    {{"privacy review"}, "hand.raised.fill", "Checking privacy review signals…"},
    {{"tracking coherence"}, "hand.raised.fill", "Checking tracking declarations…"},
    {{"readiness summary"}, "scope", "Preparing readiness summary…"},
    {{"readiness", "app store"}, "checkmark.shield.fill", "Computing submission readiness…"},
    {{"risk"}, "scope", "Scoring submission…"},
    {{"app info"}, "info.circle.fill", "Reading app information…"},
    {{"done", "complete", "terminée"}, "checkmark.circle.fill", "Scan complete"},
    {{"finalizing"}, "sparkles", "Finalizing report…"},
    {{"privacy"}, "lock.shield.fill", "Checking Privacy Manifest…"},
    {{"sdk"}, "shippingbox.fill", "Inspecting third-party SDKs…"},
    {{"api", "required reason"}, "key.fill", "Validating Required Reason APIs…"},
    {{"entitlement"}, "checkmark.seal.fill", "Reviewing entitlements…"},
}};

// The closing space is part of the prefix: "binary scan" on its own is not taken as a counter.
constexpr std::string_view binaryScanPrefix = "binary scan ";

// A whole number written with an optional sign and digits only.
std::optional<std::int64_t> strictInteger(std::string_view text)
{
    std::string_view digits = text;
    bool negative = false;
    // The sign is taken off by hand because std::from_chars accepts a minus but not a plus.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Covers both empty text and a lone sign.
    if (digits.empty()) {
        return std::nullopt;
    }
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    // Parsed with its sign, so the most negative value fits too.
    std::string signedDigits = negative ? "-" : "";
    signedDigits += digits;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(signedDigits.data(), signedDigits.data() + signedDigits.size(), value);
    // The digits are already checked, so what fails here is a value outside 64 bits:
    // 9223372036854775808 gives no number, while the same digits with a minus do.
    if (error != std::errc() || end != signedDigits.data() + signedDigits.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<BinaryScanCounter> binaryScanProgress(std::string_view lowercasedStep)
{
    if (!lowercasedStep.starts_with(binaryScanPrefix)) {
        return std::nullopt;
    }
    std::string rest;
    // Every occurrence of the prefix is removed, not just the leading one, leaving "3/12" of
    // "binary scan 3/12".
    for (std::size_t i = 0; i < lowercasedStep.size();) {
        if (lowercasedStep.substr(i).starts_with(binaryScanPrefix)) {
            i += binaryScanPrefix.size();
        } else {
            rest += lowercasedStep[i++];
        }
    }
    std::vector<std::int64_t> numbers;
    std::size_t start = 0;
    // The rest is split at each slash. The condition includes the end position, so a closing slash
    // yields one last empty piece and the loop then stops.
    while (start <= rest.size()) {
        const std::size_t slash = rest.find('/', start);
        const std::size_t end = slash == std::string::npos ? rest.size() : slash;
        const std::string_view piece(rest.data() + start, end - start);
        if (!piece.empty()) {
            // Empty pieces and pieces that are not whole numbers are skipped rather than failing
            // at once, so "3//12" still reads as 3 and 12.
            if (auto number = strictInteger(piece)) {
                numbers.push_back(*number);
            }
        }
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    // Exactly two numbers make a counter. "3/x" leaves one and "1/2/3" leaves three, and both are
    // refused.
    if (numbers.size() != 2) {
        return std::nullopt;
    }
    return BinaryScanCounter{numbers[0], numbers[1]};
}

PhaseDisplay phaseDisplay(std::string_view step)
{
    // The lowercased copy serves matching only; the original wording is kept for the fallback.
    const std::string lower = quorvane::text::lowercased(step);
    // Checked ahead of the table, because its title carries the running counts, which a fixed row
    // cannot.
    if (const auto counter = binaryScanProgress(lower)) {
        return {"cpu", L::format("Reading binaries %lld/%lld…", {counter->read, counter->total})};
    }
    for (const PhaseRow& row : phaseRows) {
        for (std::string_view keyword : row.keywords) {
            // Empty slots have to be skipped, since an empty string is found in any text and would
            // make the first row with a free slot match everything. "Privacy manifest" passes the
            // earlier rows and stops at "privacy".
            if (!keyword.empty() && lower.find(keyword) != std::string::npos) {
                return {std::string(row.symbol), L::text(row.title)};
            }
        }
    }
    // A step no row knows is shown in its own words, without localization.
    return {"magnifyingglass", std::string(step)};
}

std::optional<PhaseDisplay> currentPhase(const std::optional<std::string>& progressStep,
                                         const std::optional<std::string>& lastLogStep)
{
    // The log line is consulted only when there is no live step; with neither there is no phase to
    // show.
    if (progressStep) {
        return phaseDisplay(*progressStep);
    }
    if (lastLogStep) {
        return phaseDisplay(*lastLogStep);
    }
    return std::nullopt;
}

}  // namespace quorvane::app
