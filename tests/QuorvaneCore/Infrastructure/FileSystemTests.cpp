/*
 * Runs the file helpers and the in-memory preferences against the real file system. The tests that
 * need files work inside a fresh TemporaryDirectory, whose destructor clears them up. Results come
 * back as values to be tested: readFile yields content or nothing, while writeAtomically yields
 * something true only when it failed.
 */
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <set>
#include <string>
#include <string_view>

namespace qfs = quorvane::fs;

TEST(TemporaryDirectory, IsPrivateAndRemovedWithEverythingInIt)
{
    // Declared outside the inner block so the path can still be checked after the directory object
    // is destroyed.
    std::filesystem::path kept;
    {
        auto dir = qfs::TemporaryDirectory::create("qv-test-");
        ASSERT_TRUE(dir.has_value());
        kept = dir->path();
        struct stat st {};
        ASSERT_EQ(::stat(kept.c_str(), &st), 0);
        // The mask drops the file type bits, leaving the permissions: 0700 gives access to the
        // owner alone.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        // Nested content makes a plain remove of the top folder fail, so removal has to be
        // recursive.
        std::filesystem::create_directories(kept / "a" / "b");
        std::ofstream(kept / "a" / "b" / "f.txt") << "x";
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

// Random version 4 UUIDs in upper case: the extraction folder and history
// ids are named by them, so two must never meet.
TEST(MakeUUID, IsARandomVersion4UUIDInUpperCase)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const auto uuid = qfs::makeUUID();
        // Stops the test here on a wrong length, because positions 14 and 19 are indexed below.
        ASSERT_EQ(uuid.size(), 36u) << uuid;
        for (std::size_t at = 0; at < uuid.size(); ++at) {
            const char c = uuid[at];
            if (at == 8 || at == 13 || at == 18 || at == 23) {
                EXPECT_EQ(c, '-') << uuid;
            } else {
                EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << uuid;
            }
        }
        // Position 14 opens the third group and holds the version digit.
        EXPECT_EQ(uuid[14], '4') << uuid;
        // Position 19 opens the fourth group. Its top two bits are fixed at 10, which leaves 8, 9,
        // A or B.
        EXPECT_NE(std::string_view("89AB").find(uuid[19]), std::string_view::npos) << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(WriteAtomically, ReplacesWholeFileAndLeavesNoTemporaries)
{
    auto dir = qfs::TemporaryDirectory::create("qv-test-");
    ASSERT_TRUE(dir);
    const auto target = dir->path() / "sub" / "history.json";
    // The folder "sub" does not exist yet, so the write must create it. The longer text goes
    // first: anything left of it after the second write would show in the read.
    ASSERT_FALSE(qfs::writeAtomically(target, "first version, longer"));
    ASSERT_FALSE(qfs::writeAtomically(target, "second"));
    EXPECT_EQ(qfs::readFile(target, 1024).value(), "second");
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(target.parent_path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(WriteAtomically, ReportsAFolderThatCannotBeWritten)
{
    // Linux lets nobody create folders under /proc, not even root, so this fails whatever user
    // runs the tests.
    EXPECT_TRUE(qfs::writeAtomically("/proc/quorvane-cannot-exist/x.json", "data"));
}

TEST(ReadFile, RefusesLinksFoldersAndOversizedFiles)
{
    auto dir = qfs::TemporaryDirectory::create("qv-test-");
    ASSERT_TRUE(dir);
    const auto file = dir->path() / "f";
    std::ofstream(file) << "12345";
    std::filesystem::create_symlink(file, dir->path() / "link");
    EXPECT_EQ(qfs::readFile(file, 5).value(), "12345");
    // The limit is inclusive: five bytes pass with 5 and are refused with 4. The later calls allow
    // 100, so size cannot be their reason for refusal.
    EXPECT_FALSE(qfs::readFile(file, 4));
    EXPECT_FALSE(qfs::readFile(dir->path() / "link", 100));
    EXPECT_FALSE(qfs::readFile(dir->path(), 100));
    // A named pipe is refused at once, not waited on.
    ASSERT_EQ(::mkfifo((dir->path() / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(qfs::readFile(dir->path() / "pipe", 100));
}

TEST(InMemoryPreferences, TypedReadsTreatOtherTypesAsAbsent)
{
    quorvane::InMemoryPreferences prefs;
    prefs.setValue("appLanguage", std::string("fr"));
    prefs.setValue("aiExplainerEnabled", true);
    EXPECT_EQ(prefs.string("appLanguage", "en"), "fr");
    EXPECT_FALSE(prefs.boolean("appLanguage").has_value());
    // The fallback is the opposite of the stored value, so a true result must come from the store.
    EXPECT_TRUE(prefs.boolean("aiExplainerEnabled", false));
    prefs.removeValue("appLanguage");
    EXPECT_EQ(prefs.string("appLanguage", "en"), "en");
}
