/*
 * Answers reads, mappings and folder listings for one app folder from memory, going to the disk on
 * first use. A path that passes holds is turned into a key by keyOf, and the key leads to an entry
 * in files_, images_ or listings_. Whole reads and mappings look for each other's bytes before
 * they touch the disk. lock_ guards the maps and counters and is held briefly, while each entry
 * has its own lock, held during the slow work, so only callers wanting the same entry wait. An
 * entry lock may be held when lock_ is taken, but not the other way round.
 */
#include "QuorvaneCore/Formats/BundleModel.hpp"

#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <utility>

namespace quorvane {

namespace stdfs = std::filesystem;

namespace {

// True when path is already as keyOf files it: no empty, "." or ".."
// component and no trailing "/" (as every path a walk makes from a listing
// is), so it needs no normalising.
bool inKeyForm(const std::string& path)
{
    if (path.empty()) {
        return false;
    }
    // The leading "/" of an absolute path is skipped, as it would otherwise count as an empty
    // first component; "/" alone has nothing after it and is accepted.
    std::size_t start = path.front() == '/' ? 1 : 0;
    if (start == path.size()) {
        return true;
    }
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part =
            std::string_view(path).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // A trailing "/" shows up here as an empty last part: for "/a/b/" the parts are "a", "b"
        // and then "", so the path is refused and keyOf normalises it.
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (slash == std::string::npos) {
            return true;
        }
        start = slash + 1;
    }
}

// The path as the model files it: lexically normal, without a trailing "/".
stdfs::path keyOf(const stdfs::path& path)
{
    if (inKeyForm(path.native())) {
        return path;
    }
    stdfs::path normal = path.lexically_normal();
    // lexically_normal keeps a trailing "/": "/x/./A.app/" becomes "/x/A.app/", which has no
    // filename, and its parent path is "/x/A.app". Without this step one folder would have two
    // keys.
    if (!normal.has_filename() && normal.has_parent_path()) {
        normal = normal.parent_path();
    }
    return normal;
}

}  // namespace

// appPath_ must be in key form, since holds compares it with keys as plain text.
BundleModel::BundleModel(stdfs::path appPath) : appPath_(keyOf(appPath)) {}

// Fills the model through the same readers that later callers use, with the model itself as their
// source, so the results stay in its entries. The steps work on a model that is not yet marked as
// built.
std::shared_ptr<BundleModel> BundleModel::build(const stdfs::path& appPath)
{
    auto model = std::make_shared<BundleModel>(appPath);
    const BundleModel* reads = model.get();
    const stdfs::path& app = model->appPath_;
    model->infoPlist_ = bundle::readDictionary(reads, app, app / "Info.plist");
    model->mainExecutable_ = bundle::mainExecutable(reads, app);
    if (model->mainExecutable_) {
        // The result is dropped on purpose: the call is made so that the mapping is there for
        // mainImage and other callers.
        model->image(*model->mainExecutable_);
    }
    (void)bundle::readFile(reads, app, app / "PrivacyInfo.xcprivacy", bundle::kMaxPropertyListBytes);
    if (const auto entries = bundle::listFolder(reads, app, app / "Frameworks")) {
        for (const auto& entry : *entries) {
            if (entry.path().extension() != ".framework") {
                continue;
            }
            // The binary has the folder's name without its extension: Frameworks/Foo.framework
            // gives Frameworks/Foo.framework/Foo.
            const stdfs::path executable = entry.path() / entry.path().stem();
            // A framework whose binary is missing or resolves to a place outside the app is left
            // out of frameworkBinaries_, yet its privacy manifest is still asked for below.
            if (bundle::itemExists(app, executable) && bundle::staysInside(app, executable)) {
                model->frameworkBinaries_.push_back(executable);
                model->image(executable);
            }
            (void)bundle::readFile(reads, entry.path(), entry.path() / "PrivacyInfo.xcprivacy",
                                   bundle::kMaxPropertyListBytes);
        }
    }
    // Set last, because describes answers false until the model is filled.
    model->built_ = true;
    return model;
}

bool BundleModel::describes(const stdfs::path& appPath) const { return built_ && keyOf(appPath) == appPath_; }

std::shared_ptr<const MachOImage> BundleModel::mainImage() const
{
    return mainExecutable_ ? image(*mainExecutable_) : nullptr;
}

// A test of the path's text alone: links are not resolved here, which is why the methods that go
// to the disk ask staysInside as well.
bool BundleModel::holds(const stdfs::path& path) const
{
    // Both in key form, a component-wise prefix is a prefix of the text
    // that ends where a component does.
    const auto within = [this](const std::string& key) {
        const std::string& app = appPath_.native();
        if (app.empty()) {
            return true;
        }
        // The character after the prefix decides: with the app at "/x/A.app", the key
        // "/x/A.app/Info.plist" has "/" at index 8 and is held, while "/x/A.app2" has "2" there
        // and is not. An app path of "/" already ends in the separator.
        return key.starts_with(app) && (key.size() == app.size() || app.back() == '/' || key[app.size()] == '/');
    };
    if (inKeyForm(path.native())) {
        return within(path.native());
    }
    return within(keyOf(path).native());
}

// Expects a path in key form, as diskReads looks it up by key. Failed reads and mappings are
// counted too, since the callers count the attempt.
void BundleModel::countRead(const stdfs::path& file) const
{
    const std::lock_guard guard(lock_);
    ++diskReads_[file];
}

std::size_t BundleModel::diskReads(const stdfs::path& file) const
{
    const std::lock_guard guard(lock_);
    const auto found = diskReads_.find(keyOf(file));
    return found == diskReads_.end() ? 0 : found->second;
}

void BundleModel::countWalkStat(const stdfs::path& item) const
{
    // The key is made before the lock is taken, so that normalising a path does not hold up other
    // threads.
    std::string key = keyOf(item).native();
    const std::lock_guard guard(lock_);
    ++walkStats_[std::move(key)];
}

std::size_t BundleModel::walkStats(const stdfs::path& item) const
{
    const std::lock_guard guard(lock_);
    const auto found = walkStats_.find(keyOf(item).native());
    return found == walkStats_.end() ? 0 : found->second;
}

// treeLock_ is held for the whole reading, so a second caller waits and then finds the tree
// instead of walking the folder again. If the first reading was stopped, tree_ stays empty and the
// waiting caller reads with its own stop token. Once set, tree_ is not replaced, so the pointer
// stays good as long as the model lives.
const BundleFileTree* BundleModel::fileTree(std::stop_token stop) const
{
    const std::lock_guard guard(treeLock_);
    if (!tree_) {
        tree_ = bundle::readFileTree(appPath_, bundle::kMaxFileTreeItems, this, std::move(stop));
        if (!tree_) {
            return nullptr;
        }
    }
    return &*tree_;
}

// The cap is part of the key because the answer depends on it: a file over one cap gives nothing
// there but may be read in full under a larger one. The entry is shared, so the caller can lock
// and fill it after lock_ is released.
std::shared_ptr<BundleModel::KeptFile> BundleModel::keptFile(const stdfs::path& key, std::size_t maxBytes) const
{
    const std::lock_guard guard(lock_);
    auto& entry = files_[{key, maxBytes}];
    if (!entry) {
        entry = std::make_shared<KeptFile>();
    }
    return entry;
}

std::shared_ptr<const MachOImage> BundleModel::imageAlreadyHeld(const stdfs::path& key) const
{
    std::shared_ptr<KeptImage> entry;
    {
        const std::lock_guard guard(lock_);
        const auto found = images_.find(key);
        if (found == images_.end()) {
            return nullptr;
        }
        entry = found->second;
    }
    // Only tried, not waited for. image holds an image entry's lock while it looks at file
    // entries, and readKept holds a file entry's lock while it looks here, so two threads waiting
    // for each other would never finish. A busy entry counts as not held, at the cost of one more
    // read.
    const std::unique_lock guard(entry->lock, std::try_to_lock);
    return guard.owns_lock() && entry->opened ? entry->image : nullptr;
}

std::shared_ptr<const std::string> BundleModel::bytesAlreadyHeld(const stdfs::path& key) const
{
    std::vector<std::shared_ptr<KeptFile>> entries;
    {
        const std::lock_guard guard(lock_);
        // Entries are ordered by path and then by cap, so starting at cap 0 visits those of this
        // file under every cap.
        for (auto it = files_.lower_bound({key, 0}); it != files_.end() && it->first.first == key; ++it) {
            entries.push_back(it->second);
        }
    }
    for (const auto& entry : entries) {
        // Tried and not waited for, for the same reason as in imageAlreadyHeld; a busy entry is
        // passed over.
        const std::unique_lock guard(entry->lock, std::try_to_lock);
        if (guard.owns_lock() && entry->read && entry->bytes) {
            return entry->bytes;
        }
    }
    return nullptr;
}

std::optional<std::string> BundleModel::readKept(KeptFile& entry, const stdfs::path& file, std::size_t maxBytes) const
{
    // Called with entry.lock held.
    if (!entry.read) {
        std::shared_ptr<const std::string> bytes;
        // A regular file the model has mapped already is not read again.
        struct stat st {};
        const auto image = imageAlreadyHeld(file);
        // image follows links that stay inside the bundle, but a whole read must not, so the
        // mapped bytes serve only when lstat finds a regular file at the path itself. A mapped
        // file larger than maxBytes gives nothing and is not read from the disk either.
        if (image && ::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            if (image->bytes().size() <= maxBytes) {
                bytes = std::make_shared<const std::string>(reinterpret_cast<const char*>(image->bytes().data()),
                                                            image->bytes().size());
            }
        } else if (bundle::staysInside(appPath_, file)) {
            auto read = fs::readFile(file, maxBytes);
            countRead(file);
            if (read) {
                bytes = std::make_shared<const std::string>(std::move(*read));
            }
        }
        const std::size_t size = bytes ? bytes->size() : 0;
        {
            const std::lock_guard guard(lock_);
            // With 60 MiB kept, a 4 MiB file just reaches the 64 MiB budget and is kept, while a 5
            // MiB file is returned without being kept. The entry then stays unread, and the next
            // request reads the file again.
            if (keptBytes_ + size > kMaxKeptBytes) {
                // Past the budget: read, not kept.
                return bytes ? std::optional<std::string>(*bytes) : std::nullopt;
            }
            keptBytes_ += size;
        }
        // A read that gave nothing is remembered as well, with null bytes and no cost to the
        // budget, so a missing file is not tried again.
        entry.read = true;
        entry.bytes = std::move(bytes);
    }
    return entry.bytes ? std::optional<std::string>(*entry.bytes) : std::nullopt;
}

std::optional<std::string> BundleModel::readFile(const stdfs::path& file, std::size_t maxBytes) const
{
    if (!holds(file)) {
        return fs::readFile(file, maxBytes);
    }
    const stdfs::path key = keyOf(file);
    const auto entry = keptFile(key, maxBytes);
    const std::lock_guard guard(entry->lock);
    return readKept(*entry, key, maxBytes);
}

// Shares its entry with readFile calls that use the same cap, so the bytes are read once for both.
// The outer optional of the entry's dictionary says whether parsing was done, the inner one what
// it gave, so a file that is no dictionary is not parsed twice.
std::optional<PropertyList> BundleModel::readDictionary(const stdfs::path& file) const
{
    auto parse = [](const std::optional<std::string>& bytes) -> std::optional<PropertyList> {
        if (!bytes) {
            return std::nullopt;
        }
        auto list = PropertyList::parse(*bytes, bundle::kMaxPropertyListObjects, nullptr, bundle::kMaxPropertyListBytes);
        if (!list || !list->isDictionary()) {
            return std::nullopt;
        }
        return list;
    };
    if (!holds(file)) {
        return parse(fs::readFile(file, bundle::kMaxPropertyListBytes));
    }
    const stdfs::path key = keyOf(file);
    const auto entry = keptFile(key, bundle::kMaxPropertyListBytes);
    const std::lock_guard guard(entry->lock);
    if (entry->dictionary) {
        return *entry->dictionary;
    }
    auto list = parse(readKept(*entry, key, bundle::kMaxPropertyListBytes));
    // When the bytes went past the budget the entry is not marked read, and the parsed list is not
    // kept either.
    if (entry->read) {
        entry->dictionary = list;
    }
    return list;
}

// Maps a file once and hands out shares of the image. The entry's lock is held from the check to
// the store, so two callers asking for the same file do not both map it.
std::shared_ptr<const MachOImage> BundleModel::image(const stdfs::path& file) const
{
    if (!holds(file)) {
        return nullptr;
    }
    const stdfs::path key = keyOf(file);
    std::shared_ptr<KeptImage> entry;
    {
        const std::lock_guard guard(lock_);
        auto& slot = images_[key];
        if (!slot) {
            slot = std::make_shared<KeptImage>();
        }
        entry = slot;
    }
    const std::lock_guard guard(entry->lock);
    if (entry->opened) {
        return entry->image;
    }
    // A file read whole already is not mapped again.
    std::optional<MappedFile> mapped;
    if (auto held = bytesAlreadyHeld(key)) {
        mapped = MappedFile::ofBytes(std::move(held));
    } else if (bundle::staysInside(appPath_, key)) {
        mapped = MappedFile::open(key);
        countRead(key);
    }
    std::shared_ptr<const MachOImage> image;
    if (mapped) {
        image = std::make_shared<const MachOImage>(std::move(*mapped));
    }
    // Every Mach-O file is kept; other files while there is room (a mapping
    // each, and the kernel allows a process only so many).
    const bool keep = [&] {
        if (image && image->hasMachOMagic()) {
            return true;
        }
        const std::lock_guard countGuard(lock_);
        // A file that could not be mapped also takes one of these places, as its null image is
        // remembered. With no place left the image is still returned, but the next call opens the
        // file again.
        if (keptMappings_ >= kMaxKeptMappings) {
            return false;
        }
        ++keptMappings_;
        return true;
    }();
    if (keep) {
        entry->opened = true;
        entry->image = image;
    }
    return image;
}

BundleModel::Listing BundleModel::listing(const stdfs::path& folder, const std::function<Listing()>& list) const
{
    if (!holds(folder)) {
        return list();
    }
    const stdfs::path key = keyOf(folder);
    std::shared_ptr<KeptListing> entry;
    {
        const std::lock_guard guard(lock_);
        auto& slot = listings_[key];
        if (!slot) {
            slot = std::make_shared<KeptListing>();
        }
        entry = slot;
    }
    const std::lock_guard guard(entry->lock);
    if (entry->listed) {
        return entry->entries;
    }
    // Runs with the entry's lock held, so list must not ask the model for this same folder:
    // std::mutex cannot be locked twice by one thread.
    auto entries = list();
    const std::size_t count = entries ? entries->size() : 0;
    {
        const std::lock_guard budget(lock_);
        // With 199,990 entries kept, a folder of 10 still fits and one of 11 is returned without
        // being kept. An empty answer costs nothing and is kept.
        if (keptListingEntries_ + count > kMaxKeptListingEntries) {
            return entries;
        }
        keptListingEntries_ += count;
    }
    entry->listed = true;
    entry->entries = entries;
    return entries;
}

std::optional<std::string> BundleModel::leadingBytes(const stdfs::path& file, std::size_t count) const
{
    struct stat st {};
    // lstat looks at the last component itself, so a link is turned away here although image would
    // follow it.
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    const auto found = image(file);
    if (!found || found->bytes().size() < count) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(found->bytes().data()), count);
}

std::optional<MappedFile> BundleModel::find(const stdfs::path& path) const
{
    if (!holds(path)) {
        return std::nullopt;
    }
    if (const auto found = image(path)) {
        return found->mapping();
    }
    return std::nullopt;
}

namespace bundle {

// For a path the model holds, its answer is final: a null is passed on and the disk is not tried,
// so a file the model refused is not opened by another way.
std::shared_ptr<const MachOImage> openImage(const BundleModel* model, const stdfs::path& file)
{
    if (model != nullptr && model->holds(file)) {
        return model->image(file);
    }
    return MachOImage::open(file);
}

std::optional<MappedFile> openMapped(const BundleModel* model, const stdfs::path& file)
{
    if (model != nullptr && model->holds(file)) {
        return model->find(file);
    }
    return MappedFile::open(file);
}

std::optional<PropertyList> readPropertyList(const BundleModel* model, const stdfs::path& file, std::size_t maxBytes,
                                             std::size_t maxObjects, PropertyList::Failure* why)
{
    if (model != nullptr && model->holds(file)) {
        return PropertyList::ofFileBytes(model->readFile(file, maxBytes), file, maxBytes, maxObjects, why);
    }
    return PropertyList::readFile(file, maxBytes, maxObjects, why);
}

std::optional<PropertyList> readDictionaryFile(const BundleModel* model, const stdfs::path& file,
                                               std::size_t maxBytes, std::size_t maxObjects,
                                               PropertyList::Failure* why)
{
    return PropertyList::dictionaryOnly(readPropertyList(model, file, maxBytes, maxObjects, why), why);
}

}  // namespace bundle
}  // namespace quorvane
