#pragma once
// Reads an upload log (pasted text or a file) and turns every ITMS code in it
// into an ITMSDiagnostic: known codes map to the scanner rule that covers the
// same problem, unknown ones are reported as gaps.

#include "QuorvaneCore/Assistance/ITMSDiagnostic.hpp"

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::TransporterLogParser {

// One row of the code table.
struct Mapping {
    std::string rule;    // exact finding id, or a family written as a prefix and ".*"
    std::string status;  // "covered"
    std::string fix;
    std::string docURL;  // full address
    bool operator==(const Mapping&) const = default;
};

// The eight known codes, built once.
const std::map<std::string, Mapping, std::less<>>& mappings();

// Log files larger than this are refused by parseFile.
inline constexpr std::size_t maxFileBytes = 16u * 1024u * 1024u;
// Limits that keep hostile text (one huge line full of codes) from blowing
// up: at most this many diagnostics, and messages cut to this many bytes (at
// a character boundary, with "…").
inline constexpr std::size_t maxDiagnostics = 1000;
inline constexpr std::size_t maxMessageBytes = 4096;

// One diagnostic per distinct pair of code and line, in order of first
// appearance. Lines are split at LF, CR, CRLF, VT, FF, U+0085, U+2028 and
// U+2029. A code is "ITMS-" followed by five decimal digits (a longer run
// gives its first five). Terminal sequences (colours of a log copied from a
// CI page) are removed first. Never fails: text without codes gives an
// empty list.
// Stops after maxDiagnostics; messages longer than maxMessageBytes are cut.
std::vector<ITMSDiagnostic> parse(std::string_view text);

// Reads a regular file (links are not followed, at most maxFileBytes) as
// UTF-8 and parses it. Nothing, with a description in error, when the file
// cannot be read or is not UTF-8.
std::optional<std::vector<ITMSDiagnostic>> parseFile(const std::filesystem::path& path,
                                                     std::string* error = nullptr);

}  // namespace quorvane::TransporterLogParser
