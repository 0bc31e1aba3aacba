/*
 * Finds, checks and reads the files of an unpacked bundle, and walks its folders without
 * recursion. The calls that take a root first resolve links to see that the path stays below it,
 * then read from the source, when one is given and holds the path, or from the disk. Folder walks
 * replay the source's file tree when that tree can answer in full, and otherwise list folders and
 * lstat items as they go. readFileTree makes such a tree: a flat list in walk order, where each
 * folder records the index just past its contents. regularFileBytes adds up sizes over either kind
 * of walk.
 */
#include "QuorvaneCore/Formats/BundleAccess.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace quorvane::bundle {

namespace stdfs = std::filesystem;

namespace {

// Regular file, any execute bit, executable for us.
bool isExecutableFile(const stdfs::path& path)
{
    // lstat describes a link itself, so a link to a program does not pass. The mode test accepts
    // an execute bit of owner, group or others; access then asks whether this process may use it.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0 &&
           ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<std::vector<std::string>> listNames(const stdfs::path& folder, std::error_code& ec)
{
    std::vector<std::string> names;
    stdfs::directory_iterator it(folder, ec);
    if (ec) {
        return std::nullopt;
    }
    for (const stdfs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) {
            return std::nullopt;
        }
        names.push_back(it->path().filename().string());
    }
    // A failed increment turns the iterator into the end iterator, so the loop finishes as it
    // would after a full listing. This check is what tells the two apart and keeps a partial list
    // from being returned as whole.
    if (ec) {
        return std::nullopt;
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool startsWithExecutableMagic(const stdfs::path& file) { return startsWithExecutableMagic(nullptr, file); }

bool startsWithExecutableMagic(const Source* model, const stdfs::path& file)
{
    unsigned char head[4];
    if (model != nullptr && model->holds(file)) {
        // An answer from the source has to hold at least four bytes, since the copy below takes
        // four without looking at the length.
        const auto leading = model->leadingBytes(file, sizeof head);
        if (!leading) {
            return false;
        }
        std::copy_n(leading->begin(), sizeof head, head);
    } else {
        // O_NOFOLLOW makes the open fail when the last component is a link. O_NONBLOCK keeps the
        // open of a FIFO without a writer from waiting forever, before fstat has had a chance to
        // reject it.
        const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        // fstat looks at the descriptor already open, so the file checked is the file read even if
        // the name is replaced in between. A short read counts as no magic number.
        struct stat st {};
        const bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 4 &&
                          ::pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head);
        ::close(fd);
        if (!read) {
            return false;
        }
    }
    // The bytes are put together low byte first whatever the host's byte order: CF FA ED FE on
    // disk becomes 0xFEEDFACF, and FE ED FA CF becomes 0xCFFAEDFE. That is why both orders of each
    // number are listed below.
    const std::uint32_t magic = static_cast<std::uint32_t>(head[0]) | (static_cast<std::uint32_t>(head[1]) << 8) |
                                (static_cast<std::uint32_t>(head[2]) << 16) | (static_cast<std::uint32_t>(head[3]) << 24);
    switch (magic) {
    case 0xFEEDFACE:
    case 0xFEEDFACF:
    case 0xCEFAEDFE:
    case 0xCFFAEDFE:
    case 0xCAFEBABE:
    case 0xBEBAFECA:
        return true;
    default:
        return false;
    }
}

std::optional<stdfs::path> mainExecutable(const stdfs::path& appBundle) { return mainExecutable(nullptr, appBundle); }

std::optional<stdfs::path> mainExecutable(const Source* model, const stdfs::path& appBundle)
{
    // A source made for this bundle has the last word, also when its answer is that there is no
    // main executable; the search below is then not tried.
    if (model != nullptr && model->describes(appBundle)) {
        return model->mainExecutable();
    }
    try {
        stdfs::path bundle = appBundle;
        // "Foo.app/" ends in an empty filename, and its stem would be empty too. Dropping the
        // slash gives "Foo.app", whose stem "Foo" names the preferred file.
        if (!bundle.has_filename()) {
            bundle = bundle.parent_path();
        }
        const auto preferred = bundle / bundle.stem();
        // The preferred file needs no execute bit, unlike the candidates below, so a bundle
        // unpacked without its permissions still gives its main executable.
        if (startsWithExecutableMagic(model, preferred)) {
            return preferred;
        }
        std::error_code ec;
        const auto names = listNames(bundle, ec);
        if (!names) {
            return std::nullopt;
        }
        // listNames sorts, so with several candidates the choice does not depend on the order in
        // which the file system lists them.
        for (const auto& name : *names) {
            if (name.empty() || name.front() == '.' || stdfs::path(name).has_extension()) {
                continue;
            }
            const auto candidate = bundle / name;
            // The mode is tested first, so files without an execute bit are turned down without
            // being opened.
            if (isExecutableFile(candidate) && startsWithExecutableMagic(model, candidate)) {
                return candidate;
            }
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

bool staysInside(const stdfs::path& root, const stdfs::path& path)
{
    std::error_code ec;
    // canonical needs the root to exist, so a missing root gives false. weakly_canonical below
    // also takes a path whose last parts are missing, so a path not yet on disk can still be
    // judged.
    const stdfs::path base = stdfs::canonical(root, ec);
    if (ec) {
        return false;
    }
    const stdfs::path resolved = stdfs::weakly_canonical(path, ec);
    if (ec) {
        return false;
    }
    auto b = base.begin();
    auto r = resolved.begin();
    // Whole components are compared, not text: "/x/Foo.app2/a" begins with the text "/x/Foo.app"
    // but differs from it in the second component. A resolved path shorter than the root fails,
    // and the root itself passes.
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
    std::error_code ec;
    // symlink_status looks at the link and not at its target, so a dangling link counts as
    // existing. On an error the status is none or not found, and exists gives false for both.
    return stdfs::exists(stdfs::symlink_status(path, ec));
}

std::optional<std::string> readFile(const stdfs::path& root, const stdfs::path& file, std::size_t maxBytes)
{
    return readFile(nullptr, root, file, maxBytes);
}

std::optional<std::string> readFile(const Source* model, const stdfs::path& root, const stdfs::path& file,
                                    std::size_t maxBytes)
{
    // This test comes before the source is asked, so a file the source holds gets no way around
    // the rule on links.
    if (!staysInside(root, file)) {
        return std::nullopt;
    }
    // fs::readFile opens without following a link and takes regular files
    // only; during a scan the bundle model reads each file once.
    if (model != nullptr && model->holds(file)) {
        return model->readFile(file, maxBytes);
    }
    return fs::readFile(file, maxBytes);
}

std::optional<PropertyList> readDictionary(const stdfs::path& root, const stdfs::path& file)
{
    return readDictionary(nullptr, root, file);
}

std::optional<PropertyList> readDictionary(const Source* model, const stdfs::path& root, const stdfs::path& file)
{
    if (model != nullptr && model->holds(file)) {
        // This branch does not pass through readFile, so it has to make the staysInside test
        // itself; the branch below gets it from readFile.
        return staysInside(root, file) ? model->readDictionary(file) : std::nullopt;
    }
    const auto bytes = readFile(model, root, file, kMaxPropertyListBytes);
    if (!bytes) {
        return std::nullopt;
    }
    auto list = PropertyList::parse(*bytes, kMaxPropertyListObjects, nullptr, kMaxPropertyListBytes);
    if (!list || !list->isDictionary()) {
        return std::nullopt;
    }
    return list;
}

namespace {

// The last component of a path a listing made (never one ending in "/"),
// read from its text.
std::string_view leafName(const stdfs::path& path)
{
    // The view returned points into the path's own text, so the path must outlive it and stay
    // unchanged. "a/b/Info.plist" gives "Info.plist".
    const std::string& text = path.native();
    const std::size_t slash = text.rfind('/');
    return slash == std::string::npos ? std::string_view(text) : std::string_view(text).substr(slash + 1);
}

// Every entry of folder, hidden ones included, sorted by name; during a scan
// each folder of the bundle is listed once.
std::optional<std::vector<stdfs::directory_entry>> sortedEntries(const stdfs::path& folder,
                                                                 const Source* model)
{
    // The lambda holds folder by reference, so it may be called only while sortedEntries is
    // running; a source must not keep it for later.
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
        if (ec) {
            return std::nullopt;
        }
        // By name, each name taken once (a path's filename() is a new path).
        std::vector<std::pair<std::string_view, std::size_t>> order;
        order.reserve(entries.size());
        for (std::size_t index = 0; index < entries.size(); ++index) {
            order.emplace_back(leafName(entries[index].path()), index);
        }
        // The names are views into entries, which must not change until the sort is done. Listed
        // as "b", "a", the pairs become ("a", 1), ("b", 0), and the loop below moves entry 1 out
        // first. From then on the index alone is used, as the moves may leave the views stale.
        std::sort(order.begin(), order.end());
        std::vector<stdfs::directory_entry> sorted;
        sorted.reserve(entries.size());
        for (const auto& [name, index] : order) {
            sorted.push_back(std::move(entries[index]));
        }
        return sorted;
    };
    if (model != nullptr) {
        return model->listing(folder, list);
    }
    return list();
}

// The entries of folder a walk visits: hidden ones left out.
std::optional<std::vector<stdfs::path>> visibleItems(const stdfs::path& folder, const Source* model)
{
    // Hidden entries are dropped here and not in sortedEntries, so a listing kept by the source
    // can serve both the walks and listFolder, which returns hidden entries too.
    auto entries = sortedEntries(folder, model);
    if (!entries) {
        return std::nullopt;
    }
    std::vector<stdfs::path> items;
    items.reserve(entries->size());
    for (const auto& entry : *entries) {
        if (!leafName(entry.path()).starts_with('.')) {
            items.push_back(entry.path());
        }
    }
    return items;
}

// The status of an item as std::filesystem::symlink_status makes it from
// the item's mode.
stdfs::file_status statusOfMode(std::uint32_t mode)
{
    // The mask drops the file type bits and leaves the permissions: mode 0100644 gives a regular
    // file with 0644. Working from a mode already at hand spares a second lstat and lets a stored
    // tree item give the same status as the disk.
    const auto permissions = static_cast<stdfs::perms>(mode) & stdfs::perms::mask;
    stdfs::file_type type = stdfs::file_type::unknown;
    if (S_ISREG(mode)) {
        type = stdfs::file_type::regular;
    } else if (S_ISDIR(mode)) {
        type = stdfs::file_type::directory;
    } else if (S_ISLNK(mode)) {
        type = stdfs::file_type::symlink;
    } else if (S_ISCHR(mode)) {
        type = stdfs::file_type::character;
    } else if (S_ISBLK(mode)) {
        type = stdfs::file_type::block;
    } else if (S_ISFIFO(mode)) {
        type = stdfs::file_type::fifo;
    } else if (S_ISSOCK(mode)) {
        type = stdfs::file_type::socket;
    }
    return stdfs::file_status(type, permissions);
}

// Sorts an lstat mode into the kinds the file tree knows. A link keeps its own kind whatever it
// points at, and devices, FIFOs and sockets become other.
BundleFileTree::Kind kindOfMode(std::uint32_t mode)
{
    if (S_ISREG(mode)) {
        return BundleFileTree::Kind::regularFile;
    }
    if (S_ISDIR(mode)) {
        return BundleFileTree::Kind::folder;
    }
    if (S_ISLNK(mode)) {
        return BundleFileTree::Kind::symbolicLink;
    }
    return BundleFileTree::Kind::other;
}

// One lstat of an item a walk meets, counted by the model holding it.
bool statItem(const stdfs::path& path, const Source* model, struct stat& st)
{
    if (model != nullptr && model->holds(path)) {
        // The look is counted before it is made, so an lstat that fails counts as well.
        model->countWalkStat(path);
    }
    return ::lstat(path.c_str(), &st) == 0;
}

// The walk over the disk, listing and looking at the items as it goes.
bool walkDisk(const stdfs::path& folder, const WalkVisit& visit, const std::stop_token& stop,
              const Source* model)
{
    // One frame per folder being walked: its items, sorted, and the next one.
    struct Frame {
        std::vector<stdfs::path> items;
        std::size_t next = 0;
    };
    // A failed listing gives false for the starting folder alone; a folder further down that
    // cannot be listed is visited and then passed over.
    auto first = visibleItems(folder, model);
    if (!first) {
        return false;
    }
    std::vector<Frame> stack;
    stack.push_back(Frame{std::move(*first)});
    while (!stack.empty() && !stop.stop_requested()) {
        // This reference goes stale when a child frame is pushed, because the vector may move its
        // frames. The path is therefore taken into a local below, and top is not used after the
        // push.
        Frame& top = stack.back();
        if (top.next == top.items.size()) {
            stack.pop_back();
            continue;
        }
        const stdfs::path path = std::move(top.items[top.next++]);
        struct stat st {};
        if (!statItem(path, model, st)) {
            // An item removed between the listing and the lstat is left out without a visit.
            continue;
        }
        const stdfs::file_status status = statusOfMode(st.st_mode);
        const WalkStep step = visit(WalkItem(path, S_ISREG(st.st_mode) ? static_cast<std::int64_t>(st.st_size) : 0),
                                    status);
        if (step == WalkStep::stop) {
            break;
        }
        // The stack holds the folder being listed and those around it: a
        // child lies stack.size() levels below the start.
        if (step == WalkStep::enter && stdfs::is_directory(status) && stack.size() <= kMaxWalkDepth) {
            // With the limit at 64, a folder 64 levels below the start is still entered while 64
            // frames are on the stack. Its own subfolders, at level 65, are visited but not
            // entered.
            if (auto child = visibleItems(path, model)) {
                stack.push_back(Frame{std::move(*child)});
            }
        }
    }
    return true;
}

// The walk over a model's file tree; nothing when the tree does not answer
// for folder (the disk is walked then).
std::optional<bool> walkTree(const Source& model, const stdfs::path& folder, const WalkVisit& visit,
                             const std::stop_token& stop)
{
    if (!model.holds(folder)) {
        return std::nullopt;
    }
    // A ".." after a link leads where the names do not say.
    for (const auto& part : folder) {
        if (part == "..") {
            return std::nullopt;
        }
    }
    // The tree is null when a stop ended its reading. The disk walk that follows then lists the
    // starting folder, and its loop ends before the first visit.
    const BundleFileTree* tree = model.fileTree(stop);
    if (tree == nullptr || !tree->complete) {
        return std::nullopt;
    }
    const auto& items = tree->items;
    std::size_t begin = 0;
    std::size_t end = items.size();
    std::size_t baseDepth = 0;
    // With the app at "/x/Foo.app", the folder "/x/Foo.app/Frameworks" becomes "Frameworks", the
    // form in which the tree stores its paths. The three results tested below stand for the app
    // folder itself.
    const std::string relative = folder.lexically_normal().lexically_relative(model.appPath()).generic_string();
    if (relative.empty() || relative == "." || relative == "./") {
        // This is an answer and not a fallback: false here means what it means in walkDisk, that
        // the starting folder cannot be listed.
        if (!tree->listed) {
            return false;
        }
    } else {
        const std::size_t found = tree->find(relative);
        if (found == items.size() || items[found].kind != BundleFileTree::Kind::folder ||
            items[found].contents != BundleFileTree::Contents::held) {
            return std::nullopt;
        }
        // A folder's contents follow it directly in the list. If "Frameworks" is item 4 and its
        // end is 9, the walk covers items 5 to 8.
        begin = found + 1;
        end = items[found].end;
        baseDepth = items[found].depth;
    }
    // A folder the walk may enter whose items the tree does not hold: the
    // disk answers.
    for (std::size_t index = begin; index < end; ++index) {
        if (items[index].contents == BundleFileTree::Contents::notHeld && items[index].depth - baseDepth <= kMaxWalkDepth) {
            return std::nullopt;
        }
    }

    struct Frame {
        stdfs::path folder;
        std::size_t next = 0;
        std::size_t end = 0;
    };
    std::vector<Frame> stack;
    stack.push_back(Frame{folder, begin, end});
    while (!stack.empty() && !stop.stop_requested()) {
        Frame& top = stack.back();
        if (top.next == top.end) {
            stack.pop_back();
            continue;
        }
        const std::size_t index = top.next;
        const auto& item = items[index];
        // Moving to item.end steps over everything inside the item, so a skipped folder costs
        // nothing more. If the folder is entered, its contents get a frame of their own.
        top.next = item.end;
        // The path is built on the folder as the caller gave it, not on the stored relative path,
        // so visit sees the same spelling as in a walk of the disk.
        stdfs::path path = top.folder / stdfs::path(std::string(item.name()));
        const stdfs::file_status status = statusOfMode(item.mode);
        const WalkStep step = visit(WalkItem(path, item.size), status);
        if (step == WalkStep::stop) {
            break;
        }
        if (step == WalkStep::enter && stdfs::is_directory(status) && stack.size() <= kMaxWalkDepth &&
            item.contents == BundleFileTree::Contents::held) {
            // item belongs to the tree and stays valid through this push, while top may not. The
            // new frame starts just after the folder and ends where its contents end.
            stack.push_back(Frame{std::move(path), index + 1, item.end});
        }
    }
    return true;
}

}  // namespace

std::optional<std::vector<stdfs::directory_entry>> listFolder(const stdfs::path& root, const stdfs::path& folder)
{
    if (!staysInside(root, folder)) {
        return std::nullopt;
    }
    return sortedEntries(folder, nullptr);
}

std::optional<std::vector<stdfs::directory_entry>> listFolder(const Source* model, const stdfs::path& root,
                                                              const stdfs::path& folder)
{
    if (!staysInside(root, folder)) {
        return std::nullopt;
    }
    return sortedEntries(folder, model);
}

bool walk(const stdfs::path& root, const stdfs::path& folder, const WalkVisit& visit, std::stop_token stop)
{
    // Testing the starting folder is enough for what lies below it: a link has its own status
    // there, never that of a folder, so the walk does not go through it.
    if (!staysInside(root, folder)) {
        return false;
    }
    return walkDisk(folder, visit, stop, nullptr);
}

bool walk(const Source& model, const stdfs::path& root, const stdfs::path& folder, const WalkVisit& visit,
          std::stop_token stop)
{
    if (!staysInside(root, folder)) {
        return false;
    }
    // The test is whether there is an answer, not whether it is true. An answer of false is
    // returned as it is, and the disk is walked only when walkTree gives nothing.
    if (const auto answered = walkTree(model, folder, visit, stop)) {
        return *answered;
    }
    return walkDisk(folder, visit, stop, &model);
}

std::optional<BundleFileTree> readFileTree(const stdfs::path& app, std::size_t maxItems, const Source* model,
                                           std::stop_token stop)
{
    BundleFileTree tree;
    auto first = visibleItems(app, model);
    if (!first) {
        return tree;
    }
    // Set even when the folder is empty, so that walkTree can tell an empty app folder (true, with
    // no visits) from one that could not be listed (false).
    tree.listed = true;
    struct Frame {
        std::vector<stdfs::path> items;
        std::size_t next = 0;
        std::size_t owner = 0;  // the folder's index in the tree; SIZE_MAX for the app folder
        std::string prefix;     // the folder's relative path and a "/"; empty for the app folder
    };
    std::vector<Frame> stack;
    stack.push_back(Frame{std::move(*first), 0, SIZE_MAX, {}});
    // A folder's end is known only once all its contents have been added. A folder at index 0
    // holding two files starts with end 1 and gets end 3 when its frame is closed.
    auto close = [&tree](const Frame& frame) {
        if (frame.owner != SIZE_MAX) {
            tree.items[frame.owner].end = tree.items.size();
        }
    };
    while (!stack.empty()) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        Frame& top = stack.back();
        if (top.next == top.items.size()) {
            close(top);
            stack.pop_back();
            continue;
        }
        const stdfs::path path = std::move(top.items[top.next++]);
        struct stat st {};
        if (!statItem(path, model, st)) {
            continue;
        }
        // The test comes when one more item turns up, so a bundle with exactly maxItems items
        // still gives a complete tree. The folders still open are closed, so that each end in the
        // cut tree covers the items it did get.
        if (tree.items.size() == maxItems) {
            tree.complete = false;
            for (auto frame = stack.rbegin(); frame != stack.rend(); ++frame) {
                close(*frame);
            }
            return tree;
        }
        BundleFileTree::Item item;
        item.path = top.prefix;
        item.path += leafName(path);
        item.kind = kindOfMode(st.st_mode);
        item.mode = static_cast<std::uint32_t>(st.st_mode);
        item.size = S_ISREG(st.st_mode) ? static_cast<std::int64_t>(st.st_size) : 0;
        // The stack holds one frame for items directly in the app folder, so their depth is 1, and
        // the app folder itself counts as 0 in walkTree.
        item.depth = stack.size();
        const std::size_t index = tree.items.size();
        // Right as it stands for files and for folders that get no frame; close moves it on for
        // the others.
        item.end = index + 1;
        std::optional<std::vector<stdfs::path>> children;
        if (S_ISDIR(st.st_mode)) {
            // The limit matches that of the walks: a folder at depth 65 is recorded but not
            // listed, and the mark lets walkTree see that it cannot answer for what is inside.
            if (stack.size() > kMaxWalkDepth) {
                item.contents = BundleFileTree::Contents::notHeld;
            } else if (children = visibleItems(path, model); !children) {
                item.contents = BundleFileTree::Contents::unreadable;
            }
        }
        // Made before the item is moved into the tree, which would leave its path unusable here.
        std::string prefix = item.path + "/";
        tree.items.push_back(std::move(item));
        // An empty folder has children, though none in number, and gets a frame that is closed on
        // the next round. A folder too deep or unreadable gets none.
        if (children) {
            stack.push_back(Frame{std::move(*children), 0, index, std::move(prefix)});
        }
    }
    return tree;
}

namespace {

// The sizes of the regular files a walk reaches, added up (saturating);
// nothing when the walk cannot list its folder.
template <typename Walk>
std::optional<std::int64_t> regularFileTotal(Walk&& walkWith)
{
    std::int64_t total = 0;
    const bool listed = walkWith([&total](const WalkItem& item, const stdfs::file_status& status) {
        if (stdfs::is_regular_file(status)) {
            // Comparing with the room left avoids the overflow that adding first could cause: with
            // 5 bytes left below INT64_MAX, a file of 10 sets the total to INT64_MAX. From there,
            // files of 0 bytes change nothing and larger ones keep it at the limit.
            total = item.size() > INT64_MAX - total ? INT64_MAX : total + item.size();
        }
        return WalkStep::enter;
    });
    // An empty folder gives 0, which differs from no value. After a stop request the walk still
    // returns true, so the total may cover just the files visited until then.
    if (!listed) {
        return std::nullopt;
    }
    return total;
}

}  // namespace

std::optional<std::int64_t> regularFileBytes(const stdfs::path& root, const stdfs::path& folder, std::stop_token stop)
{
    return regularFileTotal([&](const WalkVisit& visit) { return walk(root, folder, visit, stop); });
}

std::optional<std::int64_t> regularFileBytes(const Source& model, const stdfs::path& root,
                                             const stdfs::path& folder, std::stop_token stop)
{
    return regularFileTotal([&](const WalkVisit& visit) { return walk(model, root, folder, visit, stop); });
}

}  // namespace quorvane::bundle
