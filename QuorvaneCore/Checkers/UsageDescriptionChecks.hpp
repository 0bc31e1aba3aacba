#pragma once
// Usage descriptions of protected resources: a capability whose API the main
// executable names but whose Info.plist key is not declared, and declared
// descriptions that are empty or placeholders. The texts are read back by
// the issue catalog ("is empty", "looks too generic" / "placeholder"), so
// their wording is fixed.

#include "QuorvaneCore/Model/AppStoreBundleInfo.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Infrastructure/SearchedText.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

struct UsageDescriptionChecks {
    struct CapabilityRow {
        std::vector<std::string_view> symbols;  // any of them
        std::string_view key;                   // the usage-description key it requires
    };

    // 18 rows in report order (two rows require the camera key).
    static const std::vector<CapabilityRow>& capabilityUsageTable();

    static constexpr std::array<std::string_view, 14> placeholderDescriptions{
        "test", "tbd", "todo", "n/a", "na", "none", "-", ".", "x", "placeholder", "tba", "?", "...", "xxx"};
    static constexpr std::array<std::string_view, 8> placeholderWords{
        "todo", "tbd", "lorem", "ipsum", "placeholder", "xxx", "asdf", "foobar"};

    // "App may use capability requiring <key>." for each row whose symbols
    // occur in the executable text and whose key is not declared (the
    // declared keys are the bundle facts' usageDescriptionKeys).
    static std::vector<std::string> missingCapabilityDescriptions(const SearchedText& executableText,
                                                                  const std::optional<AppStoreBundleInfo>& bundleInfo);

    // At most this many weak descriptions are reported: each becomes an
    // issue, and a crafted Info.plist can hold hundreds of thousands.
    static constexpr std::size_t maxWeakDescriptions = 100;

    // Empty and placeholder descriptions, in sorted key order; the first
    // maxWeakDescriptions of them.
    static std::vector<std::string> weakUsageDescriptions(const std::optional<PropertyList>& infoPlist);

    static bool containsPlaceholderWord(const std::vector<std::string>& words);
    // Literal, case-sensitive: whether the text contains any of the symbols.
    static bool textContainsAny(const std::vector<std::string_view>& symbols, const SearchedText& text);
    // Every symbol of the capability table, for one pass over a binary's text.
    static std::vector<std::string> textPatterns();
};

}  // namespace quorvane
