/*
 * Tests the helpers through which the contents of a bundle are reached. Each takes the bundle
 * folder first and the wanted path second, and gives no result when the path leads out of that
 * folder. Links to folders may be followed as long as they end inside, but the last step to a file
 * must not be a link.
 */
#include "QuorvaneCore/Criteria/BundleAccess.hpp"

#include "tests/support/BundleFixture.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace quorvane {
namespace {

using testing::BundleFixture;
namespace stdfs = std::filesystem;

TEST(BundleAccess, NeverReadsThroughALinkThatLeavesTheBundle)
{
    BundleFixture bundle;
    const auto& app = bundle.app();
    bundle.write("Frameworks/Real.framework/Info.plist", PropertyList::dictionary().toXML());
    stdfs::create_directories(bundle.root() / "outside");
    // A valid property list, so reading it can fail only because of where it lies.
    std::ofstream(bundle.root() / "outside" / "Info.plist") << PropertyList::dictionary().toXML();
    stdfs::create_directory_symlink(bundle.root() / "outside", app / "Frameworks" / "Escape.framework");
    stdfs::create_directory_symlink("Real.framework", app / "Frameworks" / "Alias.framework");
    stdfs::create_symlink("Real.framework/Info.plist", app / "Frameworks" / "Info.plist");

    EXPECT_TRUE(bundle::staysInside(app, app));
    EXPECT_TRUE(bundle::staysInside(app, app / "Frameworks/Alias.framework/Info.plist"));
    // A path that does not exist still counts as inside when the bundle does; a missing bundle, as
    // in the last of these checks, contains nothing, not even itself.
    EXPECT_TRUE(bundle::staysInside(app, app / "not-there/either"));
    EXPECT_FALSE(bundle::staysInside(app, app / "Frameworks/Escape.framework/Info.plist"));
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
    // The link itself is what counts, so its missing target makes no difference.
    EXPECT_TRUE(bundle::itemExists(app, app / "Dangling"));
    EXPECT_FALSE(bundle::itemExists(app, app / "Missing"));

    // The file is longer than the limit of 10 bytes and is refused whole rather than cut off.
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
    // The order goes by character code: the dot first, then capitals, then small letters.
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "A", "B", "a.lproj", "b"}));
    EXPECT_FALSE(bundle::listFolder(bundle.app(), bundle.app() / "missing"));
    // A plain file gives no value, and neither does a missing folder; neither is reported as an
    // empty list.
    EXPECT_FALSE(bundle::listFolder(bundle.app(), bundle.app() / "b"));
}

}  // namespace
}  // namespace quorvane
