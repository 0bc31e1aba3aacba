#pragma once
// Safe reading of an unpacked bundle: nothing is read through a link that
// leads out of the bundle folder, only regular files are read, whole-file
// reads are capped, and folder listings come back sorted by name.

#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Model/BundleFileTree.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace quorvane::bundle {

// What the readers below read a bundle's files through besides the disk:
// a source that has read them once (the scan's bundle model, BundleModel.hpp,
// is the one there is). The readers ask it only for files of its app folder
// (holds), after their own safety rules.
class Source {
public:
    using Listing = std::optional<std::vector<std::filesystem::directory_entry>>;

    virtual ~Source() = default;
    virtual const std::filesystem::path& appPath() const = 0;
    // Whether path (made lexically normal) lies in the app folder.
    virtual bool holds(const std::filesystem::path& path) const = 0;
    // Whether the source is of the app folder at appPath, and its main executable.
    virtual bool describes(const std::filesystem::path& appPath) const = 0;
    virtual const std::optional<std::filesystem::path>& mainExecutable() const = 0;
    // The answers the readers give for a file of the app folder.
    virtual std::optional<std::string> leadingBytes(const std::filesystem::path& file, std::size_t count) const = 0;
    virtual std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t maxBytes) const = 0;
    virtual std::optional<PropertyList> readDictionary(const std::filesystem::path& file) const = 0;
    // The entries of a folder: list's answer, asked once and kept.
    virtual Listing listing(const std::filesystem::path& folder, const std::function<Listing()>& list) const = 0;
    // The app folder's file tree as a walk meets it; null when a stop ended its reading.
    virtual const BundleFileTree* fileTree(std::stop_token stop = {}) const = 0;
    // Counts one look (lstat) at an item of the app folder.
    virtual void countWalkStat(const std::filesystem::path& item) const = 0;
};

// Cap for property lists and other small files read whole from a bundle.
inline constexpr std::size_t kMaxPropertyListBytes = 16u * 1024u * 1024u;
// Cap on the objects of a property list read from a bundle (keys, values
// and containers). Far above any real Info.plist; a crafted one with
// hundreds of thousands of keys would otherwise be unfolded by every
// checker that reads it.
inline constexpr std::size_t kMaxPropertyListObjects = 100'000;

// Whether path, with every link on the way resolved, is root or lies below
// it. A path that cannot be resolved counts as outside.
// The entry names of folder, sorted, hidden entries included; nothing (and
// ec set) when it cannot be read whole.
std::optional<std::vector<std::string>> listNames(const std::filesystem::path& folder, std::error_code& ec);

bool staysInside(const std::filesystem::path& root, const std::filesystem::path& path);

// The bundle's main executable: Foo.app/Foo when it is a regular file that
// starts with a Mach-O or fat magic number, else the first (by name)
// regular, executable file of the bundle's root that has no extension,
// is not hidden and starts with such a number. Never fails.
std::optional<std::filesystem::path> mainExecutable(const std::filesystem::path& appBundle);
// The same through model (its answer when it describes appBundle).
std::optional<std::filesystem::path> mainExecutable(const Source* model, const std::filesystem::path& appBundle);

// Whether the regular file (links are not followed) starts with one of
// the six executable magic numbers: thin 32/64-bit in either byte order,
// or the 32-bit fat header in either byte order.
bool startsWithExecutableMagic(const std::filesystem::path& file);
bool startsWithExecutableMagic(const Source* model, const std::filesystem::path& file);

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

// The same three reads through the given source of the bundle (the scan's
// model): what it holds comes from it, anything else from the disk, under
// the same rules; with none, everything comes from the disk, as the three
// above do.
std::optional<std::string> readFile(const Source* model, const std::filesystem::path& root,
                                    const std::filesystem::path& file, std::size_t maxBytes);
std::optional<PropertyList> readDictionary(const Source* model, const std::filesystem::path& root,
                                           const std::filesystem::path& file);
std::optional<std::vector<std::filesystem::directory_entry>> listFolder(const Source* model,
                                                                         const std::filesystem::path& root,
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

// An item a walk visits: its path (the folder's path as given, then the
// names below it) and, for a regular file, its size, from the same lstat
// that gave its status.
class WalkItem {
public:
    WalkItem(std::filesystem::path path, std::int64_t size) : path_(std::move(path)), size_(size) {}
    const std::filesystem::path& path() const { return path_; }
    // The size of a regular file; 0 for the other kinds.
    std::int64_t size() const { return size_; }

private:
    std::filesystem::path path_;
    std::int64_t size_ = 0;
};

using WalkVisit = std::function<WalkStep(const WalkItem& item, const std::filesystem::file_status& status)>;

// Visits the items below folder (which must lie inside root), depth first,
// the items of each folder in name order, without recursion: status is the
// item's own (links are never followed), each item is looked at with one
// lstat. Hidden items (names starting with ".") are passed over with
// everything in them. A folder is entered when visit says so and it lies at
// most kMaxWalkDepth levels below folder; one that cannot be listed is
// passed over. Returns false when folder itself cannot be listed. A stop
// request ends the walk early.
bool walk(const std::filesystem::path& root, const std::filesystem::path& folder, const WalkVisit& visit,
          std::stop_token stop = {});

// The same over a given model's file tree (the same items, in the same
// order, with the same statuses), when it holds folder; on the disk
// otherwise.
bool walk(const Source& model, const std::filesystem::path& root, const std::filesystem::path& folder,
          const WalkVisit& visit, std::stop_token stop = {});

// Cap on the items of a bundle's file tree; a tree cut short there answers
// no walk.
inline constexpr std::size_t kMaxFileTreeItems = 200'000;

// The file tree of the app folder app, as a walk of it with every folder
// entered meets it. Nothing when a stop request ended the reading; a tree
// with complete false when there are more than maxItems items. Folder
// listings and lstat calls are those of model when one is given.
std::optional<BundleFileTree> readFileTree(const std::filesystem::path& app, std::size_t maxItems,
                                           const Source* model = nullptr, std::stop_token stop = {});

// The sizes of the regular files a walk of folder reaches, added up
// (saturating at INT64_MAX); nothing when folder cannot be listed.
std::optional<std::int64_t> regularFileBytes(const std::filesystem::path& root, const std::filesystem::path& folder,
                                             std::stop_token stop = {});
std::optional<std::int64_t> regularFileBytes(const Source& model, const std::filesystem::path& root,
                                             const std::filesystem::path& folder, std::stop_token stop = {});

}  // namespace quorvane::bundle
