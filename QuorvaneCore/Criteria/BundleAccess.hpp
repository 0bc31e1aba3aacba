#pragma once
// Safe reading of an unpacked bundle: nothing is read through a link that
// leads out of the bundle folder, only regular files are read, whole-file
// reads are capped, and folder listings come back sorted by name.

#include "QuorvaneCore/Criteria/PropertyList.hpp"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::bundle {

// Cap for property lists and other small files read whole from a bundle.
inline constexpr std::size_t kMaxPropertyListBytes = 16u * 1024u * 1024u;

// Whether path, with every link on the way resolved, is root or lies below
// it. A path that cannot be resolved counts as outside.
bool staysInside(const std::filesystem::path& root, const std::filesystem::path& path);

// Whether an item (of any kind, a link included) exists at path inside root.
bool itemExists(const std::filesystem::path& root, const std::filesystem::path& path);

// The bytes of a regular file inside root, at most maxBytes; nothing for a
// link, a folder, a missing or unreadable file, or one that is too large.
std::optional<std::string> readFile(const std::filesystem::path& root, const std::filesystem::path& file,
                                    std::size_t maxBytes);

// A property list file inside root whose top level is a dictionary.
std::optional<PropertyList> readDictionary(const std::filesystem::path& root, const std::filesystem::path& file);

// The entries directly inside folder (which must lie inside root), hidden
// ones included, sorted by name; nothing when the folder cannot be listed.
std::optional<std::vector<std::filesystem::directory_entry>> listFolder(const std::filesystem::path& root,
                                                                         const std::filesystem::path& folder);

}  // namespace quorvane::bundle
