#pragma once
// Entry names and link targets of a ZIP archive, judged before anything is
// written. Archives are outside input: a name decides where bytes land, so
// every name is reduced to plain relative components first, and a link is
// only accepted when its target, followed through the archive's other links,
// stays inside the destination.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::zip {

// A checked relative path inside the destination: no empty, "." or ".."
// components, no NUL, never absolute.
struct EntryPath {
    std::vector<std::string> components;
    bool isDirectory = false;  // the name ended with "/"

    std::string joined() const;  // components joined by "/"
    bool operator==(const EntryPath&) const = default;
};

struct NameRejection {
    std::string reason;  // English, names the rule that refused the name
};

// Turns an entry name into an EntryPath, or says why it is refused: empty
// names, names holding NUL, absolute names and any ".." component are
// refused; "." and empty components ("a//b", "./a") are dropped.
// A name that reduces to nothing ("./", "//") is refused too.
struct NameCheck {
    std::optional<EntryPath> path;
    NameRejection rejection;
};
NameCheck checkEntryName(std::string_view name);

// The target of a link entry, checked on its own: not empty, no NUL, not
// absolute, at most maxBytes long.
std::optional<NameRejection> checkLinkTarget(std::string_view target, std::size_t maxBytes);

// Whether following the link at linkPath (its components) to target stays
// inside the destination. linkTargetOf answers for any path inside the
// destination (joined with "/") whether it is itself a link, and to what;
// links met on the way are followed, at most maxLinkHops times in all.
// A walk that climbs above the destination, meets an absolute target or runs
// out of hops does not stay inside.
using LinkLookup = std::function<const std::string*(const std::string& joinedPath)>;
bool linkStaysInside(const std::vector<std::string>& linkPath, std::string_view target, const LinkLookup& linkTargetOf,
                     int maxLinkHops = 40);

}  // namespace quorvane::zip
