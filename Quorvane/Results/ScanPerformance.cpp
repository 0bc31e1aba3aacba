#include "Quorvane/Results/ScanPerformance.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/UnicodeText.hpp"

namespace quorvane::app::results {

namespace L = quorvane::LocalizedString;

namespace {

struct PhaseRow {
    // Up to three keywords; unused places stay empty.
    std::array<std::string_view, 3> keywords;
    std::string_view symbol;
    std::string_view title;
};

// Tested in this order: overlapping keywords ("readiness extras" before
// "readiness", "privacy review" before "privacy") are decided by it.
const std::array<PhaseRow, 25>& phaseRows()
{
    static const std::array<PhaseRow, 25> rows{{
        {{"extracting"}, "doc.zipper", "Extracting archive\u2026"},
        {{"locating"}, "app.dashed", "Locating app bundle\u2026"},
        {{"starting"}, "play.fill", "Starting analysis\u2026"},
        {{"inventory"}, "list.bullet.clipboard", "Building app inventory\u2026"},
        {{"sensitive", "binary analysis"}, "key.fill", "Validating Required Reason APIs\u2026"},
        {{"readiness extras"}, "checklist.checked", "Checking icons, entitlements, and metadata\u2026"},
        {{"plist", "size"}, "doc.text.magnifyingglass", "Checking Info.plist and bundle size\u2026"},
        {{"binary metadata"}, "cpu", "Reading binary metadata\u2026"},
        {{"icon"}, "app.badge", "Validating app icons\u2026"},
        {{"policy"}, "checkmark.seal.fill", "Checking App Store policies\u2026"},
        {{"review extras"}, "checklist.checked", "Checking review heuristics\u2026"},
        {{"network review"}, "network", "Checking network review signals\u2026"},
        {{"binary review"}, "terminal", "Checking binary review signals\u2026"},
        {{"privacy review"}, "hand.raised.fill", "Checking privacy review signals\u2026"},
        {{"tracking coherence"}, "hand.raised.fill", "Checking tracking declarations\u2026"},
        {{"readiness summary"}, "scope", "Preparing readiness summary\u2026"},
        {{"readiness", "app store"}, "checkmark.shield.fill", "Computing submission readiness\u2026"},
        {{"risk"}, "scope", "Scoring submission\u2026"},
        {{"app info"}, "info.circle.fill", "Reading app information\u2026"},
        {{"done", "complete", "termin\u00E9e"}, "checkmark.circle.fill", "Scan complete"},
        {{"finalizing"}, "sparkles", "Finalizing report\u2026"},
        {{"privacy"}, "lock.shield.fill", "Checking Privacy Manifest\u2026"},
        {{"sdk"}, "shippingbox.fill", "Inspecting third-party SDKs\u2026"},
        {{"api", "required reason"}, "key.fill", "Validating Required Reason APIs\u2026"},
        {{"entitlement"}, "checkmark.seal.fill", "Reviewing entitlements\u2026"},
    }};
    return rows;
}

std::optional<std::int64_t> strictInteger(std::string_view text)
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::pair<std::int64_t, std::int64_t>> binaryScanProgress(std::string_view lowercasedStep)
{
    constexpr std::string_view marker = "binary scan ";
    if (!lowercasedStep.starts_with(marker)) {
        return std::nullopt;
    }
    std::string rest(lowercasedStep);
    for (auto found = rest.find(marker); found != std::string::npos; found = rest.find(marker, found)) {
        rest.erase(found, marker.size());
    }
    std::vector<std::int64_t> numbers;
    std::size_t start = 0;
    while (start <= rest.size()) {
        const std::size_t slash = rest.find('/', start);
        const std::size_t end = slash == std::string::npos ? rest.size() : slash;
        if (end > start) {
            if (const auto number = strictInteger(std::string_view(rest).substr(start, end - start))) {
                numbers.push_back(*number);
            }
        }
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    if (numbers.size() != 2) {
        return std::nullopt;
    }
    return std::make_pair(numbers[0], numbers[1]);
}

PhaseDisplay phaseDisplay(std::string_view step)
{
    const std::string lowered = quorvane::text::lowercased(step);
    if (const auto counter = binaryScanProgress(lowered)) {
        return {"cpu", L::format("Reading binaries %lld/%lld\u2026", {counter->first, counter->second})};
    }
    for (const PhaseRow& row : phaseRows()) {
        for (std::string_view keyword : row.keywords) {
            if (!keyword.empty() && lowered.find(keyword) != std::string::npos) {
                return {std::string(row.symbol), L::text(row.title)};
            }
        }
    }
    return {"magnifyingglass", std::string(step)};
}

std::string ScanPhaseTiming::id() const
{
    return std::to_string(percent) + "-" + phase + "-" + std::to_string(static_cast<long long>(std::round(duration)));
}

std::vector<ScanPhaseTiming> scanPhaseTimings(const std::vector<ScanLogEntry>& log)
{
    std::vector<const ScanLogEntry*> ordered;
    for (const ScanLogEntry& entry : log) {
        ordered.push_back(&entry);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const ScanLogEntry* a, const ScanLogEntry* b) {
        return a->elapsedSeconds < b->elapsedSeconds;
    });
    std::vector<ScanPhaseTiming> timings;
    for (std::size_t index = 0; index + 1 < ordered.size(); ++index) {
        const double gap = ordered[index + 1]->elapsedSeconds - ordered[index]->elapsedSeconds;
        if (gap >= 0.5) {
            const PhaseDisplay display = phaseDisplay(ordered[index]->step.toStdString());
            timings.push_back({display.title, display.symbol, gap, ordered[index]->percent});
        }
    }
    std::stable_sort(timings.begin(), timings.end(),
                     [](const ScanPhaseTiming& a, const ScanPhaseTiming& b) { return a.duration > b.duration; });
    if (timings.size() > 5) {
        timings.resize(5);
    }
    return timings;
}

double maxPhaseDuration(const std::vector<ScanPhaseTiming>& timings)
{
    double longest = 1.0;
    for (const ScanPhaseTiming& timing : timings) {
        longest = std::max(longest, timing.duration);
    }
    return longest;
}

double durationBarWidth(double trackWidth, double duration, double maxDuration)
{
    const double ratio = maxDuration > 0 ? duration / maxDuration : 0;
    double width = trackWidth * ratio;
    if (ratio <= 0.08) {
        width = trackWidth * 0.08;
    } else if (ratio > 1) {
        width = trackWidth;
    }
    return std::max(width, 16.0);
}

}  // namespace quorvane::app::results
