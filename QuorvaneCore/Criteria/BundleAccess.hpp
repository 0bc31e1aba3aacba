#pragma once
// Safe reading of an unpacked bundle: nothing is read through a link that
// leads out of the bundle folder, only regular files are read, whole-file
// reads are capped, and folder listings come back sorted by name.

#include "QuorvaneCore/Criteria/PropertyList.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace quorvane::bundle {

// Cap for property lists and other small files read whole from a bundle.
inline constexpr std::size_t kMaxPropertyListBytes = 16u * 1024u * 1024u;
// Cap on the objects of a property list read from a bundle (keys, values
// and containers). Far above any real Info.plist; a crafted one with
// hundreds of thousands of keys would otherwise be unfolded by every
// checker that reads it.
inline constexpr std::size_t kMaxPropertyListObjects = 100'000;

// Whether path, with every link on the way resolved, is root or lies below
// it. A path that cannot be resolved counts as outside.
bool staysInside(const std::filesystem::path& root, const std::filesystem::path& path);

// Whether an item (of any kind, a link included) exists at path inside root.
bool itemExists(const std::filesystem::path& root, const std::filesystem::path& path);

// The bytes of a regular file inside root, at most maxBytes; nothing for a
// link, a folder, a missing or unreadable file, or one that is too large.
std::optional<std::string> readFile(const std::filesystem::path& root, const std::filesystem::path& file,
                                    std::size_t maxBytes);

// A property list file inside root whose top level is a dictionary, of at
// most kMaxPropertyListBytes and kMaxPropertyListObjects.
std::optional<PropertyList> readDictionary(const std::filesystem::path& root, const std::filesystem::path& file);

// The entries directly inside folder (which must lie inside root), hidden
// ones included, sorted by name; nothing when the folder cannot be listed.
std::optional<std::vector<std::filesystem::directory_entry>> listFolder(const std::filesystem::path& root,
                                                                         const std::filesystem::path& folder);

// Folders nested deeper than this below the folder a walk starts from are
// not entered.
inline constexpr std::size_t kMaxWalkDepth = 64;

// What a walk does after visiting an item.
enum class WalkStep {
    enter,  // go into the item when it is a folder
    skip,   // leave what is inside it out
    stop,   // end the walk
};

// Visits the items below folder (which must lie inside root), depth first,
// the items of each folder in name order, without recursion: status is the
// item's own (links are never followed). Hidden items (names starting with
// ".") are passed over with everything in them. A folder is entered when
// visit says so and it lies at most kMaxWalkDepth levels below folder; one
// that cannot be listed is passed over. Returns false when folder itself
// cannot be listed. A stop request ends the walk early.
bool walk(const std::filesystem::path& root, const std::filesystem::path& folder,
          const std::function<WalkStep(const std::filesystem::directory_entry& item,
                                       const std::filesystem::file_status& status)>& visit,
          std::stop_token stop = {});

// The sizes of the regular files a walk of folder reaches, added up
// (saturating at INT64_MAX); nothing when folder cannot be listed.
std::optional<std::int64_t> regularFileBytes(const std::filesystem::path& root, const std::filesystem::path& folder,
                                             std::stop_token stop = {});

}  // namespace quorvane::bundle
