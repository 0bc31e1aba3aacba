#pragma once
// Small helpers shared by the readiness checkers: the documentation host,
// the progress callback, UTF-16 capped copies of long texts, ICU regular
// expressions with a time limit, case-insensitive containment.

#include "QuorvaneCore/Infrastructure/RegexCapture.hpp"
#include "QuorvaneCore/Model/AppleDeveloperSite.hpp"
#include "QuorvaneCore/Model/ReadinessFinding.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::checkers {

// Host of Apple's developer web site: the documentation links and the
// provisioning message name it.
inline constexpr std::string_view developerSiteHost = AppleDeveloperSite::host;

// "https://" + host + path, the documentation link of a finding.
std::string docURL(std::string_view path);

// The tail of a finding id made from a name or an English text: lowercased,
// runs of anything but ASCII letters and digits become one ".", none at
// either end ("My App.app" -> "my.app.app").
std::string findingIDSuffix(std::string_view text);

// Progress reports of a checker: percentage and the step text. May be called
// from any thread.
using ProgressHandler = std::function<void(int percent, const std::string& step)>;

// The first maxUnits UTF-16 code units of a UTF-8 text (a surrogate pair is
// never split: it is left out whole when it would straddle the cut). The
// text unchanged when it is not longer.
std::string prefixUTF16(std::string_view text, std::size_t maxUnits);
// The byte length of that prefix, and in unitsTaken (when given) its UTF-16
// units. The walk is byte by byte, so the prefix of a text made of two parts
// is the first part's prefix, or the whole first part followed by the second
// part's prefix within the units left.
std::size_t prefixUTF16Length(std::string_view text, std::size_t maxUnits, std::size_t* unitsTaken = nullptr);

// Length of a UTF-8 text in UTF-16 code units.
std::size_t utf16Length(std::string_view text);

// Every match of an ICU regular expression in the first maxUnits UTF-16
// units of text: for each match, the text of capture group `group` (0: the
// whole match), skipping matches where the group did not take part. Empty
// when the pattern does not compile or the search hits its time limit
// before the first match.
std::vector<std::string> regexMatches(std::string_view pattern, std::string_view text, std::size_t maxUnits,
                                      int group = 0);
// The same, searching only where a match of that shape can be (same matches).
std::vector<std::string> regexMatches(std::string_view pattern, std::string_view text, std::size_t maxUnits,
                                      int group, const text::RegexMatchShape& shape);

// Case-insensitive containment (full case folding).
bool containsIgnoringCase(std::string_view text, std::string_view needle);
// Case-insensitive equality (full case folding).
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Whether a regular file is at path (a link does not count).
bool isRegularFile(const std::filesystem::path& path);

// Splits on a one-character separator, dropping empty pieces.
std::vector<std::string> splitNonEmpty(std::string_view text, char separator);

// Joins texts with a separator.
std::string join(const std::vector<std::string>& items, std::string_view separator, std::size_t limit = SIZE_MAX);

// What one Info.plist key can raise. A finding per value (a declared
// locale without its folder, a background mode without its API, an
// insecure exception domain) is made for the first kMaxFindingsPerKey
// values; the rest are told in one more finding (moreValuesFinding) that
// counts them and names the first kMaxNamedValues, each cut to
// kMaxNamedValueBytes. A finding whose message lists values lists that
// many and the count (listedValues). The bound changes no verdict, nor a
// risky score (nine warnings bring it to its floor); a crafted list of
// 100,000 values makes seventeen findings. A real build raises a few at most (the 12 background modes
// that are checked, all unused, would be 12).
inline constexpr std::size_t kMaxFindingsPerKey = 16;
inline constexpr std::size_t kMaxNamedValues = 5;
inline constexpr std::size_t kMaxNamedValueBytes = 64;

// The values joined by ", " when there are at most kMaxFindingsPerKey;
// else the first kMaxFindingsPerKey, each cut to kMaxNamedValueBytes, and
// the count of all ("a, b, … (12 in all)").
IssueTextArgument listedValues(const std::vector<std::string>& values);

// The finding that stands for values[kMaxFindingsPerKey...] of key (none
// when there are no more): category and severity of the findings it
// follows, id "<idStem>More" (an id no per-value finding has).
std::optional<ReadinessFinding> moreValuesFinding(const std::vector<std::string>& values, std::string_view key,
                                                  std::string category, ReadinessSeverity severity,
                                                  std::string_view idStem, std::string_view docPath);

}  // namespace quorvane::checkers
