#pragma once
// The unpacked app a scan looks at, read once. Built at the start of the
// analysis from the app folder: its Info.plist (parsed), its main executable
// and the binaries of its frameworks, each mapped once as a MachOImage, and
// the privacy manifests of the app and its frameworks. The scan hands the
// model to every detector and checker (const BundleModel&), and they take
// the bundle's files from it: the readers that take a model
// (bundle::readFile, readDictionary, listFolder, walk, mainExecutable and
// the helpers below) answer from it, and a file of the bundle that the
// model does not hold yet is read from the disk once and kept. The safety
// rules of BundleAccess still apply to every request (a link leading out of
// the bundle is refused before the model is asked).
//
// Kept are: property lists and other small files read whole (up to
// kMaxKeptBytes in all), and mapped Mach-O files (any number; other mapped
// files up to kMaxKeptMappings). What is not kept is read from the disk as
// before. Files outside the app folder are never kept.
//
// A file of the app folder is read or mapped only when it lies in the app
// folder with every link on the way resolved: an .xcarchive is read where
// it lies, and a link in it (a framework's binary, a framework folder, a
// plug-in) may lead to any file of the machine. The model refuses such a
// file for every reader, the mapped reads (find, openMapped) included (it
// never falls back to the disk for a path of the app folder).

#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Formats/MachOImage.hpp"
#include "QuorvaneCore/Infrastructure/MappedFile.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Model/BundleFileTree.hpp"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_map>
#include <vector>

namespace quorvane {

class BundleModel final : public bundle::Source {
public:
    static constexpr std::size_t kMaxKeptBytes = 64u * 1024u * 1024u;
    static constexpr std::size_t kMaxKeptMappings = 4096;
    static constexpr std::size_t kMaxKeptListingEntries = 200'000;

    // Reads the app folder's Info.plist, main executable, framework binaries
    // and privacy manifests.
    static std::shared_ptr<BundleModel> build(const std::filesystem::path& appPath);

    const std::filesystem::path& appPath() const override { return appPath_; }
    // The Info.plist when it is a dictionary.
    const std::optional<PropertyList>& infoPlist() const { return infoPlist_; }
    const std::optional<std::filesystem::path>& mainExecutable() const override { return mainExecutable_; }
    // The image of the main executable; null when there is none or it cannot be mapped.
    std::shared_ptr<const MachOImage> mainImage() const;
    // Frameworks/<Name>.framework/<Name> of every framework that has it, by path.
    const std::vector<std::filesystem::path>& frameworkBinaries() const { return frameworkBinaries_; }

    // The image of a file of the bundle (mapped now when not yet); null when
    // it cannot be mapped or lies outside the bundle.
    std::shared_ptr<const MachOImage> image(const std::filesystem::path& file) const;

    // The first count bytes of a regular file of the bundle, as a read that
    // does not follow links gives them: nothing for a link, a file that is
    // not regular or is shorter.
    std::optional<std::string> leadingBytes(const std::filesystem::path& file, std::size_t count) const override;

    // The answers the bundle readers give for a file of the bundle.
    std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t maxBytes) const override;
    std::optional<PropertyList> readDictionary(const std::filesystem::path& file) const override;
    // A mapped file of the bundle: a share of the model's one mapping of it;
    // nothing when it cannot be mapped or lies outside the bundle.
    std::optional<MappedFile> find(const std::filesystem::path& path) const;

    // The entries of a folder of the bundle: list's answer, asked once and
    // kept (the bundle's file tree, as far as the readers look into it).
    Listing listing(const std::filesystem::path& folder, const std::function<Listing()>& list) const override;

    // The items below the app folder (up to bundle::kMaxFileTreeItems), as
    // a walk of it meets them, each looked at once: read on first use and
    // kept. Null when a stop request ended the reading (it is read again on
    // the next use).
    const BundleFileTree* fileTree(std::stop_token stop = {}) const override;

    // How many times the model read or mapped a file from the disk.
    std::size_t diskReads(const std::filesystem::path& file) const;
    // How many times a walk looked at an item of the bundle (one lstat).
    std::size_t walkStats(const std::filesystem::path& item) const;
    void countWalkStat(const std::filesystem::path& item) const override;

    // Whether the model is built, of the app folder at appPath.
    bool describes(const std::filesystem::path& appPath) const override;
    // Whether path (made lexically normal) lies in the app folder.
    bool holds(const std::filesystem::path& path) const override;

    explicit BundleModel(std::filesystem::path appPath);

private:
    struct KeptFile {
        std::mutex lock;
        bool read = false;
        std::shared_ptr<const std::string> bytes;  // null when the read gave nothing
        std::optional<std::optional<PropertyList>> dictionary;
    };
    struct KeptListing {
        std::mutex lock;
        bool listed = false;
        Listing entries;
    };
    struct KeptImage {
        std::mutex lock;
        bool opened = false;
        std::shared_ptr<const MachOImage> image;
    };
    std::shared_ptr<KeptFile> keptFile(const std::filesystem::path& key, std::size_t maxBytes) const;
    // The bytes of a file already mapped or read whole (at any cap), when
    // it is a regular file (as a read that does not follow links needs).
    std::shared_ptr<const std::string> bytesAlreadyHeld(const std::filesystem::path& key) const;
    std::shared_ptr<const MachOImage> imageAlreadyHeld(const std::filesystem::path& key) const;
    std::optional<std::string> readKept(KeptFile& entry, const std::filesystem::path& file,
                                        std::size_t maxBytes) const;
    void countRead(const std::filesystem::path& file) const;

    std::filesystem::path appPath_;
    std::optional<PropertyList> infoPlist_;
    std::optional<std::filesystem::path> mainExecutable_;
    std::vector<std::filesystem::path> frameworkBinaries_;
    bool built_ = false;

    mutable std::mutex treeLock_;
    mutable std::optional<BundleFileTree> tree_;

    mutable std::mutex lock_;
    mutable std::unordered_map<std::string, std::size_t> walkStats_;
    mutable std::map<std::pair<std::filesystem::path, std::size_t>, std::shared_ptr<KeptFile>> files_;
    mutable std::map<std::filesystem::path, std::shared_ptr<KeptImage>> images_;
    mutable std::map<std::filesystem::path, std::shared_ptr<KeptListing>> listings_;
    mutable std::size_t keptListingEntries_ = 0;
    mutable std::map<std::filesystem::path, std::size_t> diskReads_;
    mutable std::size_t keptBytes_ = 0;
    mutable std::size_t keptMappings_ = 0;
};

namespace bundle {

// The readers below go through model when one is given and it holds the
// file, to the disk otherwise (a scan passes its model; a reader outside a
// scan passes none).

// The image of a Mach-O file; null when it cannot be mapped.
std::shared_ptr<const MachOImage> openImage(const BundleModel* model, const std::filesystem::path& file);
// The file mapped; nothing when it cannot be.
std::optional<MappedFile> openMapped(const BundleModel* model, const std::filesystem::path& file);
// A property list file (PropertyList::readFile's limits and failures).
std::optional<PropertyList> readPropertyList(const BundleModel* model, const std::filesystem::path& file,
                                             std::size_t maxBytes, std::size_t maxObjects,
                                             PropertyList::Failure* why = nullptr);
// The same, when its top level is a dictionary (PropertyList::readDictionaryFile).
std::optional<PropertyList> readDictionaryFile(const BundleModel* model, const std::filesystem::path& file,
                                               std::size_t maxBytes, std::size_t maxObjects,
                                               PropertyList::Failure* why = nullptr);

}  // namespace bundle
}  // namespace quorvane
