// A walk over a bundle model's file tree meets what a walk of the disk
// meets: the same items, order, statuses, sizes, skips, depth limit and stop.

#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Formats/BundleModel.hpp"

#include "tests/support/BundleFixture.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using testing::BundleFixture;
namespace stdfs = std::filesystem;

// One item as the visitor saw it. The defaulted operator== compares all four fields, so a walk
// that differs only in permissions or in the size it reports still fails the comparison.
struct Visit {
    std::string path;
    stdfs::file_type type;
    stdfs::perms permissions;
    std::int64_t size;
    bool operator==(const Visit&) const = default;
};

// Everything one walk yields. `listed` is the return value of the walk, `visits` keeps the order
// of the calls, and `bytes` comes from a separate query on the same folder that takes no policy.
struct WalkRecord {
    bool listed = false;
    std::vector<Visit> visits;
    std::optional<std::int64_t> bytes;
    bool operator==(const WalkRecord&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when EXPECT_EQ fails, so it has to stay in
// the namespace of WalkRecord. Without it a mismatch would be shown as raw bytes.
void PrintTo(const WalkRecord& record, std::ostream* out)
{
    *out << (record.listed ? "listed" : "not listed") << ", bytes "
         << (record.bytes ? std::to_string(*record.bytes) : std::string("none"));
    for (const auto& visit : record.visits) {
        *out << "\n  " << visit.path << " type " << static_cast<int>(visit.type) << " perms "
             << static_cast<int>(visit.permissions) << " size " << visit.size;
    }
}

// What the walk decides for an item, by its path relative to the bundle and
// the number of items seen before it.
using Policy = std::function<bundle::WalkStep(const std::string& relative, std::size_t seen)>;

bundle::WalkStep enterAll(const std::string&, std::size_t) { return bundle::WalkStep::enter; }

WalkRecord walkOf(const stdfs::path& app, const stdfs::path& folder, const Policy& policy,
                  const BundleModel* model)
{
    WalkRecord record;
    // The item is recorded before the policy is asked, so one that is skipped or stopped at still
    // counts as met. `seen` is the size after the push less one: the first item gets 0.
    auto visit = [&](const bundle::WalkItem& item, const stdfs::file_status& status) {
        // The path as the walk gives it, made relative only for reading.
        const std::string relative = item.path().lexically_relative(app).generic_string();
        record.visits.push_back({item.path().string(), status.type(), status.permissions(), item.size()});
        return policy(relative, record.visits.size() - 1);
    };
    // Both branches make the same two calls and differ only in the overload, so a check added to
    // one has to be added to the other. A null model selects the disk.
    if (model != nullptr) {
        record.listed = bundle::walk(*model, app, folder, visit);
        record.bytes = bundle::regularFileBytes(*model, app, folder);
    } else {
        record.listed = bundle::walk(app, folder, visit);
        record.bytes = bundle::regularFileBytes(app, folder);
    }
    return record;
}

// `start` is a borrowed pointer: the string behind it has to outlive the case.
struct TreeCase {
    const char* name;
    std::function<void(const BundleFixture&)> make;
    const char* start;  // relative to the bundle
    Policy policy;
};

// The names put the sort order to the test. '-' comes before '/' in ASCII, so comparing whole
// paths as text would put "a-b/e" ahead of "a/d.txt", while a walk finishes "a" first.
void nestedTree(const BundleFixture& bundle)
{
    bundle.write("Info.plist", "<plist/>");
    bundle.write("a/b/c.txt", "three");
    bundle.write("a/d.txt", "four");
    bundle.write("a-b/e", "5");
    bundle.write("Z/tool", "exec", true);
    bundle.makeFolder("empty");
    bundle.write(".hidden/inside", "never");
    bundle.write("a/.DS_Store", "never");
    bundle.write(".file", "never");
}

void linkedTree(const BundleFixture& bundle)
{
    nestedTree(bundle);
    std::ofstream(bundle.root() / "outside.txt") << "outside the bundle";
    // A relative target is resolved from the folder that holds the link, so "a" means the bundle's
    // own folder "a".
    stdfs::create_directory_symlink("a", bundle.app() / "folder-link");
    stdfs::create_symlink(bundle.root() / "outside.txt", bundle.app() / "file-link");
    stdfs::create_symlink("nowhere", bundle.app() / "dangling");
}

void deepTree(const BundleFixture& bundle)
{
    bundle.write("top.txt", "top");
    // Goes five levels further than the depth limit, so the limit is what ends the walk and not
    // the bottom of the tree.
    bundle.writeNested("deep", "d", bundle::kMaxWalkDepth + 5, "bottom", "bottom bytes");
}

void lockedTree(const BundleFixture& bundle)
{
    nestedTree(bundle);
    bundle.write("locked/secret", "hidden by the mode");
    // The mode is taken away last, because nothing could be written into the folder afterwards.
    stdfs::permissions(bundle.app() / "locked", stdfs::perms::none);
}

TEST(BundleFileTree, AWalkOverTheModelMeetsWhatAWalkOfTheDiskMeets)
{
    const Policy skipA = [](const std::string& relative, std::size_t) {
        return relative == "a" ? bundle::WalkStep::skip : bundle::WalkStep::enter;
    };
    const Policy stopAtThird = [](const std::string&, std::size_t seen) {
        return seen == 2 ? bundle::WalkStep::stop : bundle::WalkStep::enter;
    };
    const Policy enterNothing = [](const std::string&, std::size_t) { return bundle::WalkStep::skip; };
    // Kept as a named string because the case below stores only its c_str(); a temporary would
    // leave that pointer dangling.
    const std::string deepStart = "deep/d/d";

    const std::vector<TreeCase> cases = {
        {"nested", nestedTree, ".", enterAll},
        {"nested, skipping a folder", nestedTree, ".", skipA},
        {"nested, stopping", nestedTree, ".", stopAtThird},
        {"nested, entering nothing", nestedTree, ".", enterNothing},
        {"nested, from a folder", nestedTree, "a", enterAll},
        {"nested, from a folder with a trailing slash", nestedTree, "a/", enterAll},
        {"nested, from a file", nestedTree, "a/d.txt", enterAll},
        {"nested, from a missing folder", nestedTree, "missing", enterAll},
        {"nested, from a hidden folder", nestedTree, ".hidden", enterAll},
        {"links", linkedTree, ".", enterAll},
        {"links, through a link to a folder", linkedTree, "folder-link", enterAll},
        {"deeper than the limit", deepTree, ".", enterAll},
        {"deeper than the limit, from below the top", deepTree, deepStart.c_str(), enterAll},
        {"an unreadable folder", lockedTree, ".", enterAll},
        {"from an unreadable folder", lockedTree, "locked", enterAll},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        BundleFixture bundle;
        test.make(bundle);
        // "." is replaced by the bundle path itself, since joining it would add "/." to the start
        // path. Other starts are joined as written, so "a/" keeps its trailing slash.
        const stdfs::path start = std::string(test.start) == "." ? bundle.app() : bundle.app() / test.start;

        const WalkRecord fromDisk = walkOf(bundle.app(), start, test.policy, nullptr);
        // Built after the tree is complete and while "locked" is still closed, so the model is
        // made under the conditions the disk walk met.
        const auto model = BundleModel::build(bundle.app());
        const WalkRecord fromModel = walkOf(bundle.app(), start, test.policy, model.get());
        EXPECT_EQ(fromModel, fromDisk);
        // A folder without permissions cannot be listed or emptied, so access is given back before
        // the fixture goes. EXPECT_EQ above does not end the test, so this runs after a mismatch
        // too.
        if (stdfs::exists(bundle.app() / "locked")) {
            stdfs::permissions(bundle.app() / "locked", stdfs::perms::owner_all);
        }
    }
}

TEST(BundleFileTree, HoldsEachItemWithItsKindSizeAndWhatLiesBelowIt)
{
    BundleFixture bundle;
    linkedTree(bundle);
    deepTree(bundle);
    const auto tree = bundle::readFileTree(bundle.app(), bundle::kMaxFileTreeItems);
    ASSERT_TRUE(tree);
    EXPECT_TRUE(tree->listed);
    EXPECT_TRUE(tree->complete);

    using Kind = BundleFileTree::Kind;
    // find() answers items.size() for a path the tree does not hold. The EXPECT names that path,
    // and at() then throws instead of reading past the end.
    auto at = [&](const std::string& relative) -> const BundleFileTree::Item& {
        const std::size_t index = tree->find(relative);
        EXPECT_LT(index, tree->items.size()) << relative;
        return tree->items.at(index);
    };
    EXPECT_EQ(at("a/b/c.txt").kind, Kind::regularFile);
    EXPECT_EQ(at("a/b/c.txt").size, 5);
    EXPECT_EQ(at("a/b/c.txt").depth, 3u);
    EXPECT_EQ(at("a").kind, Kind::folder);
    EXPECT_EQ(at("folder-link").kind, Kind::symbolicLink);
    EXPECT_EQ(at("folder-link").size, 0);
    EXPECT_EQ(at("file-link").kind, Kind::symbolicLink);
    // A link is held as an item of its own and not followed, so "a/d.txt" is not found a second
    // time under the link's name.
    EXPECT_EQ(tree->find("folder-link/d.txt"), tree->items.size());
    EXPECT_EQ(tree->find(".hidden"), tree->items.size());
    EXPECT_EQ(tree->find("a/.DS_Store"), tree->items.size());

    // "a" and "a/..." come before "a-b", whose name sorts after "a".
    const std::size_t a = tree->find("a");
    // `end` is the index just past the last item below a folder. "a" is followed by "a/b",
    // "a/b/c.txt" and "a/d.txt", so its end is its own index plus 4, which is where "a-b" stands.
    EXPECT_EQ(tree->items[a].end, tree->find("a-b"));
    EXPECT_EQ(tree->items[tree->find("a/b")].end, tree->find("a/d.txt"));

    // The folder the limit leaves unread is there, marked; nothing below it.
    std::string deepest = "deep";
    // "deep" has depth 1 and each round adds one level, so the path ends at kMaxWalkDepth + 1.
    for (std::size_t level = 0; level < bundle::kMaxWalkDepth; ++level) {
        deepest += "/d";
    }
    EXPECT_EQ(at(deepest).contents, BundleFileTree::Contents::notHeld);
    EXPECT_EQ(at(deepest).depth, bundle::kMaxWalkDepth + 1);
    EXPECT_EQ(tree->find(deepest + "/d"), tree->items.size());

    // Cut short at the cap: marked incomplete, and the walks go to the disk.
    const auto capped = bundle::readFileTree(bundle.app(), 3);
    ASSERT_TRUE(capped);
    EXPECT_FALSE(capped->complete);
    EXPECT_EQ(capped->items.size(), 3u);
    // In a tree cut short, a folder's `end` must still not point past the items held, or a loop up
    // to it would overrun the vector.
    for (const auto& item : capped->items) {
        EXPECT_LE(item.end, capped->items.size());
    }

    // A stop request ends the reading without a tree.
    std::stop_source stop;
    // Requested before the call, so the outcome does not depend on timing.
    stop.request_stop();
    EXPECT_FALSE(bundle::readFileTree(bundle.app(), bundle::kMaxFileTreeItems, nullptr, stop.get_token()));
}

TEST(BundleFileTree, LooksAtEachItemOnceForEveryWalkOfTheBundle)
{
    BundleFixture bundle;
    linkedTree(bundle);
    const auto model = BundleModel::build(bundle.app());
    // Repeated walks and byte counts, one of them from a subfolder, would raise the counts below
    // if any of them went back to the disk.
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_TRUE(bundle::walk(*model, bundle.app(), bundle.app(), [](const auto&, const auto&) {
            return bundle::WalkStep::enter;
        }));
        EXPECT_TRUE(bundle::regularFileBytes(*model, bundle.app(), bundle.app() / "a"));
    }
    const auto* tree = model->fileTree();
    ASSERT_TRUE(tree);
    // An empty tree would let the loop below pass without checking anything.
    ASSERT_FALSE(tree->items.empty());
    for (const auto& item : tree->items) {
        EXPECT_EQ(model->walkStats(bundle.app() / item.path), 1u) << item.path;
    }
}

}  // namespace
}  // namespace quorvane
