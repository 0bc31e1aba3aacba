#pragma once
// What the user reads for a progress step of the scan pipeline: a symbol
// and a phase title in the interface language. The pipeline words its
// steps in plain English ("Sensitive API scan", "Binary scan 3/12"); the
// scanning card, its activity log and the scan-performance card turn each
// one into a phase through the one keyword table here. A step that matches
// no keyword is shown as it is, with a neutral symbol.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::app {

struct PhaseDisplay {
    std::string symbol;
    std::string title;

    bool operator==(const PhaseDisplay&) const = default;
};

struct BinaryScanCounter {
    std::int64_t read = 0;
    std::int64_t total = 0;

    bool operator==(const BinaryScanCounter&) const = default;
};

// The phase of a step text: the binary-scan counter first, then the
// keyword rows in their order (plain substrings of the lower-cased text),
// else "magnifyingglass" with the step text itself.
PhaseDisplay phaseDisplay(std::string_view step);

// The counter of a lower-cased "binary scan i/n" text: every "binary scan "
// removed, the rest split at "/" (empty pieces dropped), each piece a
// strict decimal integer (optional sign, digits only); exactly two numbers
// make a counter.
std::optional<BinaryScanCounter> binaryScanProgress(std::string_view lowercasedStep);

// The phase the scanning card shows: that of the latest report, else that
// of the log's last line, else none.
std::optional<PhaseDisplay> currentPhase(const std::optional<std::string>& progressStep,
                                         const std::optional<std::string>& lastLogStep);

}  // namespace quorvane::app
