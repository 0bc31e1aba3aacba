/*
 * Confines reading, listing and walking to one bundle root: the entry points ask staysInside
 * first, which resolves links, and only then touch the disk. If the current thread has a
 * BundleModel, reads of files it holds and folder listings go through it; otherwise they go
 * straight to the file system. regularFileBytes is built on walk, which takes its folders from the
 * same sorted listing as listFolder, so both see items in the same order. Failures come back as an
 * empty optional or false.
 */
#include "QuorvaneCore/Criteria/BundleAccess.hpp"

#include "QuorvaneCore/Criteria/BundleModel.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <system_error>

namespace quorvane::bundle {

namespace stdfs = std::filesystem;

// The root must exist, because canonical fails otherwise, but the end of path may be missing:
// weakly_canonical resolves the part that exists and normalizes the rest. A true result therefore
// says nothing about whether the item is there.
bool staysInside(const stdfs::path& root, const stdfs::path& path)
{
    std::error_code ec;
    const stdfs::path base = stdfs::canonical(root, ec);
    if (ec) {
        return false;
    }
    const stdfs::path resolved = stdfs::weakly_canonical(path, ec);
    if (ec) {
        return false;
    }
    // Compared component by component, not as text: with base "/x/App.app",
    // "/x/App.app/Info.plist" passes, while "/x/App.app2" fails at its last component although the
    // text starts the same.
    auto b = base.begin();
    auto r = resolved.begin();
    for (; b != base.end(); ++b, ++r) {
        if (r == resolved.end() || *b != *r) {
            return false;
        }
    }
    return true;
}

bool itemExists(const stdfs::path& root, const stdfs::path& path)
{
    // The item itself may be a link; only the folders on the way must stay
    // inside.
    if (!staysInside(root, path.parent_path())) {
        return false;
    }
    // symlink_status looks at the item itself, so a link whose target is gone still counts as
    // existing.
    std::error_code ec;
    return stdfs::exists(stdfs::symlink_status(path, ec));
}

std::optional<std::string> readFile(const stdfs::path& root, const stdfs::path& file, std::size_t maxBytes)
{
    if (!staysInside(root, file)) {
        return std::nullopt;
    }
    // fs::readFile opens without following a link and takes regular files
    // only; during a scan the bundle model reads each file once.
    if (const auto* model = BundleModel::current(); model != nullptr && model->holds(file)) {
        return model->readFile(file, maxBytes);
    }
    return fs::readFile(file, maxBytes);
}

std::optional<PropertyList> readDictionary(const stdfs::path& root, const stdfs::path& file)
{
    // Asking the model for the dictionary, not just the bytes, lets it hand back a list it has
    // already parsed. The model does not resolve links, so the containment check has to be made
    // here.
    if (const auto* model = BundleModel::current(); model != nullptr && model->holds(file)) {
        return staysInside(root, file) ? model->readDictionary(file) : std::nullopt;
    }
    const auto bytes = readFile(root, file, kMaxPropertyListBytes);
    if (!bytes) {
        return std::nullopt;
    }
    auto list = PropertyList::parse(*bytes, kMaxPropertyListObjects);
    if (!list || !list->isDictionary()) {
        return std::nullopt;
    }
    return list;
}

namespace {

// Every entry of folder, hidden ones included, sorted by name; during a scan
// each folder of the bundle is listed once.
std::optional<std::vector<stdfs::directory_entry>> sortedEntries(const stdfs::path& folder)
{
    // A callable, so that the model's listing and the direct call below share one way of reading
    // and sorting a folder.
    auto list = [&folder]() -> std::optional<std::vector<stdfs::directory_entry>> {
        std::error_code ec;
        stdfs::directory_iterator it(folder, ec);
        if (ec) {
            return std::nullopt;
        }
        std::vector<stdfs::directory_entry> entries;
        for (stdfs::directory_iterator end; it != end; it.increment(ec)) {
            if (ec) {
                return std::nullopt;
            }
            entries.push_back(*it);
        }
        // When increment fails, the iterator becomes the end iterator and the loop just ends. This
        // check tells a listing that broke off from a complete one, so a partial list is not
        // returned.
        if (ec) {
            return std::nullopt;
        }
        // The file system gives no fixed order. Names compare by their bytes, so "Zeta" comes
        // before "alpha".
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return a.path().filename().native() < b.path().filename().native();
        });
        return entries;
    };
    if (const auto* model = BundleModel::current(); model != nullptr) {
        return model->listing(folder, list);
    }
    return list();
}

}  // namespace

std::optional<std::vector<stdfs::directory_entry>> listFolder(const stdfs::path& root, const stdfs::path& folder)
{
    if (!staysInside(root, folder)) {
        return std::nullopt;
    }
    return sortedEntries(folder);
}

// Containment is checked once, for the starting folder. Below it the walk cannot leave the bundle
// through a link, because a link's own status is not a directory and it is therefore not entered.
bool walk(const stdfs::path& root, const stdfs::path& folder,
          const std::function<WalkStep(const stdfs::directory_entry&, const stdfs::file_status&)>& visit,
          std::stop_token stop)
{
    // One frame per folder being walked: its items, sorted, and the next one.
    struct Frame {
        std::vector<stdfs::directory_entry> items;
        std::size_t next = 0;
    };
    auto list = [](const stdfs::path& dir) -> std::optional<Frame> {
        auto entries = sortedEntries(dir);
        if (!entries) {
            return std::nullopt;
        }
        Frame frame;
        for (auto& entry : *entries) {
            if (!entry.path().filename().native().starts_with('.')) {
                frame.items.push_back(std::move(entry));
            }
        }
        return frame;
    };
    if (!staysInside(root, folder)) {
        return false;
    }
    auto first = list(folder);
    if (!first) {
        return false;
    }
    std::vector<Frame> stack;
    stack.push_back(std::move(*first));
    while (!stack.empty() && !stop.stop_requested()) {
        Frame& top = stack.back();
        if (top.next == top.items.size()) {
            stack.pop_back();
            continue;
        }
        // The item is taken out and next moved on before anything is pushed: push_back may
        // reallocate the stack and leave top dangling, so top must not be used after that.
        const stdfs::directory_entry item = std::move(top.items[top.next++]);
        std::error_code ec;
        const stdfs::file_status status = item.symlink_status(ec);
        if (ec) {
            continue;
        }
        const WalkStep step = visit(item, status);
        if (step == WalkStep::stop) {
            break;
        }
        // The stack holds the folder being listed and those around it: a
        // child lies stack.size() levels below the start.
        if (step == WalkStep::enter && stdfs::is_directory(status) && stack.size() <= kMaxWalkDepth) {
            // With the limit of 64, a folder 64 levels down is still entered and makes the stack
            // 65 frames high; folders inside it are visited but not opened.
            if (auto child = list(item.path())) {
                stack.push_back(std::move(*child));
            }
        }
    }
    // Also true when visit or the stop token ended the walk early, so a caller that needs
    // completeness must check for that itself.
    return true;
}

std::optional<std::int64_t> regularFileBytes(const stdfs::path& root, const stdfs::path& folder, std::stop_token stop)
{
    std::int64_t total = 0;
    const bool listed = walk(
        root, folder,
        [&](const stdfs::directory_entry& item, const stdfs::file_status& status) {
            if (stdfs::is_regular_file(status)) {
                struct stat st {};
                // The size is read afresh, and the type checked again, since the file may have
                // changed after the walk looked at it. A file that fails here adds nothing.
                if (::lstat(item.path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
                    const auto size = static_cast<std::int64_t>(st.st_size);
                    // The room left is compared before adding, as signed overflow is undefined:
                    // with total at INT64_MAX - 10, a size of 25 exceeds the 10 left and the total
                    // becomes INT64_MAX.
                    total = size > INT64_MAX - total ? INT64_MAX : total + size;
                }
            }
            return WalkStep::enter;
        },
        std::move(stop));
    if (!listed) {
        return std::nullopt;
    }
    return total;
}

}  // namespace quorvane::bundle
