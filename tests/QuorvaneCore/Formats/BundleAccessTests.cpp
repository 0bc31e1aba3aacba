/*
 * Runs the bundle-scoped file helpers against small app folders that BundleFixture builds on disk,
 * a fresh one per test. The tests fill the folder first and then query it, passing the app folder
 * as the boundary along with the path in question. A refusal shows as a false or empty result, so
 * the tests pair refused paths with similar ones that must succeed. Between them they pin down
 * which links may be followed, the order of listings, how deep a walk goes and how large a
 * property list may be.
 */
#include "QuorvaneCore/Formats/BundleAccess.hpp"

#include "tests/support/BundleFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using testing::BundleFixture;
namespace stdfs = std::filesystem;

TEST(BundleAccess, NeverReadsThroughALinkThatLeavesTheBundle)
{
    BundleFixture bundle;
    const auto& app = bundle.app();
    bundle.write("Frameworks/Real.framework/Info.plist", PropertyList::dictionary().toXML());
    // This folder is under the fixture's root but not under app, and its Info.plist is valid. A
    // refusal below therefore comes from the boundary, not from missing or unparsable content.
    stdfs::create_directories(bundle.root() / "outside");
    std::ofstream(bundle.root() / "outside" / "Info.plist") << PropertyList::dictionary().toXML();
    stdfs::create_directory_symlink(bundle.root() / "outside", app / "Frameworks" / "Escape.framework");
    // A relative link target is resolved from the link's own folder, so this one means
    // Frameworks/Real.framework.
    stdfs::create_directory_symlink("Real.framework", app / "Frameworks" / "Alias.framework");
    stdfs::create_symlink("Real.framework/Info.plist", app / "Frameworks" / "Info.plist");

    EXPECT_TRUE(bundle::staysInside(app, app));
    EXPECT_TRUE(bundle::staysInside(app, app / "Frameworks/Alias.framework/Info.plist"));
    // A path that doesn't exist still counts as inside, but the root itself must exist: the
    // missing root below fails even when compared with itself.
    EXPECT_TRUE(bundle::staysInside(app, app / "not-there/either"));
    EXPECT_FALSE(bundle::staysInside(app, app / "Frameworks/Escape.framework/Info.plist"));
    // As text this path starts with app, yet it names the parent, so comparing prefixes would not
    // be enough.
    EXPECT_FALSE(bundle::staysInside(app, app / ".."));
    EXPECT_FALSE(bundle::staysInside(app / "missing", app / "missing"));

    EXPECT_TRUE(bundle::readDictionary(app, app / "Frameworks/Real.framework/Info.plist"));
    // A link inside the bundle to a folder inside it may be passed through...
    EXPECT_TRUE(bundle::readDictionary(app, app / "Frameworks/Alias.framework/Info.plist"));
    // ...but a file is never read through a link, nor through a folder outside.
    EXPECT_FALSE(bundle::readDictionary(app, app / "Frameworks/Info.plist"));
    EXPECT_FALSE(bundle::readDictionary(app, app / "Frameworks/Escape.framework/Info.plist"));
    EXPECT_FALSE(bundle::itemExists(app, app / "Frameworks/Escape.framework/Info.plist"));
    EXPECT_FALSE(bundle::listFolder(app, app / "Frameworks/Escape.framework"));

    // A dangling link is still an item.
    stdfs::create_symlink("nowhere", app / "Dangling");
    EXPECT_TRUE(bundle::itemExists(app, app / "Dangling"));
    EXPECT_FALSE(bundle::itemExists(app, app / "Missing"));

    // The plist is longer than 10 bytes. Going over the limit refuses the read instead of
    // returning the first 10 bytes.
    EXPECT_FALSE(bundle::readFile(app, app / "Frameworks/Real.framework/Info.plist", 10));
    EXPECT_FALSE(bundle::readFile(app, app / "Frameworks", 1000));
}

TEST(BundleAccess, ListsFoldersByNameWithHiddenEntries)
{
    BundleFixture bundle;
    for (const char* name : {"b", "B", ".hidden", "a.lproj", "A"}) {
        bundle.write(name, "x");
    }
    const auto entries = bundle::listFolder(bundle.app(), bundle.app());
    ASSERT_TRUE(entries);
    std::vector<std::string> names;
    for (const auto& entry : *entries) {
        names.push_back(entry.path().filename().string());
    }
    // The order is by byte value, not by alphabet: '.' is 0x2E, capitals start at 0x41 and small
    // letters at 0x61, so "B" comes before "a.lproj".
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "A", "B", "a.lproj", "b"}));
    EXPECT_FALSE(bundle::listFolder(bundle.app(), bundle.app() / "missing"));
    EXPECT_FALSE(bundle::listFolder(bundle.app(), bundle.app() / "b"));
}

TEST(BundleAccess, WalksByNameWithoutHiddenItemsLinksOrTooDeepFolders)
{
    BundleFixture bundle;
    const auto& app = bundle.app();
    bundle.write("b/file", "x");
    bundle.write("a/x.txt", "x");
    bundle.write(".hidden/y", "x");
    bundle.write("skipped/z", "x");
    stdfs::create_directory_symlink("a", app / "link");
    // The chain goes past the limit, so it is the limit and not the end of the tree that stops the
    // walk.
    bundle.writeNested("deep", "d", bundle::kMaxWalkDepth + 5, "bottom", "x");

    std::vector<std::string> visited;
    std::size_t deepest = 0;
    const bool listed = bundle::walk(app, app, [&](const bundle::WalkItem& item, const stdfs::file_status&) {
        const auto relative = item.path().lexically_relative(app);
        // Depth is the number of path components below app: "a" has 1 and "a/x.txt" has 2.
        const auto depth = static_cast<std::size_t>(std::distance(relative.begin(), relative.end()));
        deepest = std::max(deepest, depth);
        // The long chain is left out of the names, since its length follows kMaxWalkDepth; it is
        // measured through deepest alone.
        if (relative.begin()->string() != "deep") {
            visited.push_back(relative.string());
        }
        // Skipping still reports the folder itself, so "skipped" is in the list below but
        // "skipped/z" is not. The link gets enter and yet nothing under it appears.
        return relative == "skipped" ? bundle::WalkStep::skip : bundle::WalkStep::enter;
    });
    EXPECT_TRUE(listed);
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "a/x.txt", "b", "b/file", "link", "skipped"}));
    // The items of the folder kMaxWalkDepth levels down are seen; nothing below it.
    EXPECT_EQ(deepest, bundle::kMaxWalkDepth + 1);

    std::size_t seen = 0;
    bundle::walk(app, app, [&](const bundle::WalkItem&, const stdfs::file_status&) {
        ++seen;
        return bundle::WalkStep::stop;
    });
    // Stop ends the whole walk, not just the current folder, though app holds several more items.
    EXPECT_EQ(seen, 1u);
    EXPECT_FALSE(bundle::walk(app, app / "missing", [](const auto&, const auto&) { return bundle::WalkStep::enter; }));
}

// Every checker reads the Info.plist again: one with hundreds of thousands
// of keys made each of them build the whole tree.
TEST(BundleAccess, RefusesPropertyListsWithTooManyObjects)
{
    BundleFixture bundle;
    // A dictionary is one object, and each key and value one more.
    auto dictionaryOf = [](std::size_t keys) {
        std::vector<PropertyList::Entry> entries;
        for (std::size_t i = 0; i < keys; ++i) {
            entries.emplace_back("NS" + std::to_string(i) + "UsageDescription", PropertyList::string("x"));
        }
        return PropertyList::dictionary(std::move(entries));
    };
    // With k keys the count is 1 + 2k. If the limit were 101, 50 keys would give exactly 101 and
    // fit, while 51 would give 103.
    const std::size_t fitting = (bundle::kMaxPropertyListObjects - 1) / 2;
    bundle.writePlist("Fits.plist", dictionaryOf(fitting), true);
    bundle.writePlist("TooMany.plist", dictionaryOf(fitting + 1), true);
    bundle.writePlist("TooMany.xml.plist", dictionaryOf(fitting + 1));
    const auto fits = bundle::readDictionary(bundle.app(), bundle.app() / "Fits.plist");
    ASSERT_TRUE(fits);
    // The size shows that a list at the limit is read whole, not cut down to fit.
    EXPECT_EQ(fits->size(), fitting);
    EXPECT_FALSE(bundle::readDictionary(bundle.app(), bundle.app() / "TooMany.plist"));
    EXPECT_FALSE(bundle::readDictionary(bundle.app(), bundle.app() / "TooMany.xml.plist"));
}

}  // namespace
}  // namespace quorvane
