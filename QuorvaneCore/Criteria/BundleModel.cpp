/*
 * Keeps what is read from one app folder in memory, so that later requests for the same file can
 * be answered without the disk. build makes the new model current for its thread and then reads
 * the usual files through the bundle functions, which route back into the model. A request is
 * turned into a normalized key, its entry is found or created under lock_, and the slow work runs
 * under the entry's own lock. Threads wanting the same file thus wait for one another, while other
 * files stay available. Entry locks are taken before lock_, never while holding it.
 */
#include "QuorvaneCore/Criteria/BundleModel.hpp"

#include "QuorvaneCore/Criteria/BundleAccess.hpp"
#include "QuorvaneCore/Criteria/IPAScanner.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"

#include <utility>

namespace quorvane {

namespace stdfs = std::filesystem;

namespace {

// Each thread has its own current model: a new thread starts with none and needs a Scope of its
// own.
thread_local std::shared_ptr<BundleModel> threadModel;

// The path as the model files it: lexically normal, without a trailing "/".
stdfs::path keyOf(const stdfs::path& path)
{
    // "App.app/./A/../Info.plist" becomes "App.app/Info.plist", and "App.app/" becomes "App.app".
    // This works on the text alone, so a relative path and its absolute form give different keys.
    stdfs::path normal = path.lexically_normal();
    if (!normal.has_filename() && normal.has_parent_path()) {
        normal = normal.parent_path();
    }
    return normal;
}

}  // namespace

BundleModel::BundleModel(stdfs::path appPath) : appPath_(keyOf(appPath)) {}

std::shared_ptr<BundleModel> BundleModel::build(const stdfs::path& appPath)
{
    auto model = std::make_shared<BundleModel>(appPath);
    // Must come before the reads below: the bundle functions find the model through the thread,
    // and without the scope they would read past it and keep nothing.
    const Scope scope(model);
    const stdfs::path& app = model->appPath_;
    model->infoPlist_ = bundle::readDictionary(app, app / "Info.plist");
    model->mainExecutable_ = IPAScanner::mainExecutableURL(app);
    if (model->mainExecutable_) {
        model->image(*model->mainExecutable_);
    }
    (void)bundle::readFile(app, app / "PrivacyInfo.xcprivacy", bundle::kMaxPropertyListBytes);
    if (const auto entries = bundle::listFolder(app, app / "Frameworks")) {
        for (const auto& entry : *entries) {
            if (entry.path().extension() != ".framework") {
                continue;
            }
            // For "Foo.framework" this is "Foo.framework/Foo".
            const stdfs::path executable = entry.path() / entry.path().stem();
            if (bundle::itemExists(app, executable) && bundle::staysInside(app, executable)) {
                // Recorded even if the mapping on the next line fails, so a listed binary may
                // still have no image.
                model->frameworkBinaries_.push_back(executable);
                model->image(executable);
            }
            (void)bundle::readFile(entry.path(), entry.path() / "PrivacyInfo.xcprivacy",
                                   bundle::kMaxPropertyListBytes);
        }
    }
    // Set last, so describes answers false for a model that is still being filled.
    model->built_ = true;
    return model;
}

bool BundleModel::describes(const stdfs::path& appPath) const { return built_ && keyOf(appPath) == appPath_; }

std::shared_ptr<const MachOImage> BundleModel::mainImage() const
{
    return mainExecutable_ ? image(*mainExecutable_) : nullptr;
}

// Compares normalized paths only and resolves no links. The app folder itself counts as held.
bool BundleModel::holds(const stdfs::path& path) const
{
    const stdfs::path key = keyOf(path);
    auto a = appPath_.begin();
    auto b = key.begin();
    for (; a != appPath_.end(); ++a, ++b) {
        if (b == key.end() || *a != *b) {
            return false;
        }
    }
    return true;
}

// Expects a path that has been through keyOf, because diskReads looks it up in that form. Failed
// reads count too.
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

// The cap is part of the key: a file refused under a small cap must not be answered as unreadable
// to a caller with a larger one.
std::shared_ptr<BundleModel::KeptFile> BundleModel::keptFile(const stdfs::path& key, std::size_t maxBytes) const
{
    const std::lock_guard guard(lock_);
    auto& entry = files_[{key, maxBytes}];
    if (!entry) {
        entry = std::make_shared<KeptFile>();
    }
    return entry;
}

std::optional<std::string> BundleModel::readKept(KeptFile& entry, const stdfs::path& file, std::size_t maxBytes) const
{
    // Called with entry.lock held.
    if (entry.read) {
        return entry.bytes;
    }
    // The disk is read before lock_ is taken, so a slow file does not hold up requests for others.
    auto bytes = fs::readFile(file, maxBytes);
    countRead(file);
    const std::size_t size = bytes ? bytes->size() : 0;
    {
        const std::lock_guard guard(lock_);
        // read stays false here, so the next request goes to the disk again. A failed read weighs
        // 0 bytes, so it fits and the failure is remembered.
        if (keptBytes_ + size > kMaxKeptBytes) {
            return bytes;  // past the budget: read, not kept
        }
        keptBytes_ += size;
    }
    entry.read = true;
    entry.bytes = bytes;
    return bytes;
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

std::optional<PropertyList> BundleModel::readDictionary(const stdfs::path& file) const
{
    auto parse = [](const std::optional<std::string>& bytes) -> std::optional<PropertyList> {
        if (!bytes) {
            return std::nullopt;
        }
        auto list = PropertyList::parse(*bytes, bundle::kMaxPropertyListObjects);
        if (!list || !list->isDictionary()) {
            return std::nullopt;
        }
        return list;
    };
    if (!holds(file)) {
        return parse(fs::readFile(file, bundle::kMaxPropertyListBytes));
    }
    const stdfs::path key = keyOf(file);
    // Uses the same entry as readFile with this cap, so bytes that were already kept are parsed
    // without another read.
    const auto entry = keptFile(key, bundle::kMaxPropertyListBytes);
    const std::lock_guard guard(entry->lock);
    if (entry->dictionary) {
        return *entry->dictionary;
    }
    auto list = parse(readKept(*entry, key, bundle::kMaxPropertyListBytes));
    // If the bytes found no room, the parsed list is not kept either, and the next call reads and
    // parses again.
    if (entry->read) {
        entry->dictionary = list;
    }
    return list;
}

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
    // A second thread asking for the same file waits here and then finds the image already opened.
    const std::lock_guard guard(entry->lock);
    if (entry->opened) {
        return entry->image;
    }
    auto mapped = MappedFile::openFromDisk(key);
    countRead(key);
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
        // Files that could not be opened also take one of these places, and their null result is
        // then remembered.
        if (keptMappings_ >= kMaxKeptMappings) {
            return false;
        }
        ++keptMappings_;
        return true;
    }();
    // An image that is not kept belongs to the caller alone; the next request maps the file again.
    if (keep) {
        entry->opened = true;
        entry->image = image;
    }
    return image;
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

// A plain pointer that owns nothing; currentShared gives a reference that outlives the scope.
BundleModel* BundleModel::current() { return threadModel.get(); }

std::shared_ptr<BundleModel> BundleModel::currentShared() { return threadModel; }

// The model is copied into the thread's slot, not moved, so model.get() is still valid for
// source_.
BundleModel::Scope::Scope(std::shared_ptr<BundleModel> model)
    : previous_(std::exchange(threadModel, model)), source_(model.get())
{
}

// Puts back the model that was current before, so nested scopes must end in reverse order, on the
// thread that opened them.
BundleModel::Scope::~Scope() { threadModel = std::move(previous_); }

}  // namespace quorvane
