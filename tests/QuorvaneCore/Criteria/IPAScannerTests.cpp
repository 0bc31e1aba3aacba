/*
 * Follows an IPA through intake: extractArchive unpacks it into a new folder, locateApp finds the
 * app in there, bundle::mainExecutable finds the program in the app, and removeTemporaryDirectory
 * clears the folder away. The fixture gives each test a root with a tmp folder below it and hands
 * that folder over as temporaryParent, so a test can count what an extraction leaves behind.
 * Archives are built by ZipBuilder, written as raw bytes or taken from real builds. Failures
 * arrive either as an IPAScannerError case or as a system error passed on, and the tests check
 * which.
 */
#include "QuorvaneCore/Criteria/IPAScanner.hpp"
#include "QuorvaneCore/Formats/BundleAccess.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "tests/support/TestPaths.hpp"
#include "tests/support/ZipBuilder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <thread>

namespace quorvane {
namespace {

namespace stdfs = std::filesystem;
using testing::ZipBuilder;

// The length is given because a plain C string would end at the first zero byte and keep only five
// of the eight bytes.
const std::string thinMachO64("\xCF\xFA\xED\xFE\x0C\x00\x00\x01", 8);

class IPAScannerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use root_
        // without checking it.
        auto dir = fs::TemporaryDirectory::create("intake-test-");
        ASSERT_TRUE(dir);
        root_.emplace(std::move(*dir));
        // Extractions get a folder apart from the archives and other files that tests put directly
        // into the root; otherwise foldersInTemp would count those too.
        temp_ = root_->path() / "tmp";
        stdfs::create_directory(temp_);
        options_.temporaryParent = temp_;
    }

    // Creates missing parent folders and returns the full path. The mode is set by chmod after
    // writing, so the umask of the process does not change it.
    stdfs::path make(const std::string& relative, const std::string& content = "", mode_t mode = 0644) const
    {
        const auto path = root_->path() / relative;
        stdfs::create_directories(path.parent_path());
        testing::writeBytes(path, content);
        ::chmod(path.c_str(), mode);
        return path;
    }
    // Also succeeds when the folder already exists, so overlapping paths such as two apps in one
    // Payload can be made one after the other.
    stdfs::path folder(const std::string& relative) const
    {
        const auto path = root_->path() / relative;
        stdfs::create_directories(path);
        return path;
    }
    // Counts the direct entries of temp_, whatever their kind, without going into them.
    std::size_t foldersInTemp() const
    {
        return static_cast<std::size_t>(std::distance(stdfs::directory_iterator(temp_), stdfs::directory_iterator()));
    }

    // Empty until SetUp has filled it. The helpers make and folder dereference it, so they must
    // not run earlier.
    std::optional<fs::TemporaryDirectory> root_;
    stdfs::path temp_;
    // Has to be passed to each extraction; foldersInTemp sees only what lands in the parent named
    // here.
    IPAScanner::ExtractionOptions options_;
};

TEST_F(IPAScannerTest, ExtractsIntoANewPrivateUUIDFolderAndFindsTheApp)
{
    const auto ipa = root_->path() / "Demo.ipa";
    ZipBuilder().directory("Payload/Demo.app").file("Payload/Demo.app/Demo", thinMachO64, 0755).write(ipa);

    const auto folder = IPAScanner::extractArchive(ipa, {}, options_);
    ASSERT_TRUE(folder) << folder.error().detail;
    EXPECT_EQ(folder->parent_path(), temp_);
    // This is the form of a random UUID in upper case: the third group starts with the version
    // digit 4 and the fourth with one of the variant digits 8, 9, A or B.
    EXPECT_TRUE(std::regex_match(folder->filename().string(),
                                 std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")));
    struct stat st {};
    ASSERT_EQ(::stat(folder->c_str(), &st), 0);
    // The mask drops the file type bits of st_mode. What remains has to be 0700, so only the owner
    // can list or enter the folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const auto app = IPAScanner::locateApp(*folder);
    ASSERT_TRUE(app);
    EXPECT_EQ(*app, *folder / "Payload" / "Demo.app");
    EXPECT_EQ(bundle::mainExecutable(*app), *app / "Demo");

    // Two extractions of the same archive get two folders.
    const auto second = IPAScanner::extractArchive(ipa, {}, options_);
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *folder);

    // The result converts to true when there is an error, so false means that the folder was
    // removed. The second call on the same path has to report one.
    EXPECT_FALSE(IPAScanner::removeTemporaryDirectory(*folder));
    EXPECT_FALSE(stdfs::exists(*folder));
    EXPECT_TRUE(IPAScanner::removeTemporaryDirectory(*folder)) << "nothing left to remove";
}

TEST_F(IPAScannerTest, AppliesThe4GiBRuleBeforeMakingAnyFolder)
{
    const auto exact = make("exact.ipa");
    // truncate sets the length without writing data, so the file takes hardly any space where the
    // file system supports sparse files. The limit is inclusive: maxArchiveBytes passes the size
    // rule and one byte more is refused.
    ASSERT_EQ(::truncate(exact.c_str(), static_cast<off_t>(IPAScanner::maxArchiveBytes)), 0);
    const auto over = make("over.ipa");
    ASSERT_EQ(::truncate(over.c_str(), static_cast<off_t>(IPAScanner::maxArchiveBytes + 1)), 0);

    const auto refused = IPAScanner::extractArchive(over, {}, options_);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().is(IPAScannerError::invalidIPA));
    // Counted before the second extraction, so the number speaks for the refused archive alone.
    EXPECT_EQ(foldersInTemp(), 0u);

    // Exactly 4 GiB passes the size rule; these zeros are no ZIP archive.
    const auto zeros = IPAScanner::extractArchive(exact, {}, options_);
    ASSERT_FALSE(zeros);
    // The error tells the two rules apart: the size gives invalidIPA, unreadable contents give
    // extractionFailed.
    EXPECT_TRUE(zeros.error().is(IPAScannerError::extractionFailed));
}

TEST_F(IPAScannerTest, PassesFileSystemErrorsOnAndRemovesFailedExtractions)
{
    const auto missing = IPAScanner::extractArchive(root_->path() / "missing.ipa", {}, options_);
    ASSERT_FALSE(missing);
    // A missing archive has to keep its system error and not be folded into extractionFailed. The
    // presence check comes first because the next line dereferences the value.
    ASSERT_TRUE(missing.error().systemError());
    EXPECT_EQ(*missing.error().systemError(), std::errc::no_such_file_or_directory);

    // Begins with the signature of a ZIP entry, so a look at the first four bytes would not be
    // enough to turn it away.
    const auto damaged = make("damaged.ipa", "PK\x03\x04 but nothing more");
    auto result = IPAScanner::extractArchive(damaged, {}, options_);
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().is(IPAScannerError::extractionFailed));
    EXPECT_FALSE(result.error().detail.empty());
    EXPECT_EQ(foldersInTemp(), 0u) << "a failed extraction leaves no folder behind";

    const auto hostile = root_->path() / "hostile.ipa";
    // The sound entry comes first, so the test shows that one bad path fails the extraction as a
    // whole and that files already unpacked do not stay behind.
    ZipBuilder().file("Payload/Demo.app/Demo", thinMachO64).file("../../escape", "x").write(hostile);
    result = IPAScanner::extractArchive(hostile, {}, options_);
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().is(IPAScannerError::extractionFailed));
    EXPECT_EQ(foldersInTemp(), 0u);
    // An extraction folder lies at tmp plus one name, so two steps up from it is the root. This is
    // where the entry would have landed.
    EXPECT_FALSE(stdfs::exists(root_->path() / "escape"));

    auto noTemp = options_;
    // The parent is expected to exist; extraction does not create it but passes the system error
    // on.
    noTemp.temporaryParent = root_->path() / "no-such-parent";
    // Replaces the bad archive with a sound one, which leaves the missing parent as the only cause
    // of the failure.
    ZipBuilder().file("a", "b").write(hostile);
    result = IPAScanner::extractArchive(hostile, {}, noTemp);
    ASSERT_FALSE(result);
    ASSERT_TRUE(result.error().systemError());
    EXPECT_EQ(*result.error().systemError(), std::errc::no_such_file_or_directory);
}

TEST_F(IPAScannerTest, LocatesTheAppInProductsApplicationsThenPayload)
{
    // Each row lists what to create and the app expected, relative to the base folder. Payload is
    // searched only when Products/Applications yields nothing, as in the row where that folder is
    // empty. Within one folder the first name wins: Alpha comes before Mid and Zed although Zed is
    // created first. The suffix must be .app in lower case, and a plain file with that suffix
    // counts.
    const struct {
        const char* what;
        std::vector<std::string> folders;
        std::vector<std::string> files;
        std::optional<std::string> expected;  // relative; absent: appNotFound
    } cases[] = {
        {"both places", {"Products/Applications/Foo.app", "Payload/Bar.app"}, {}, "Products/Applications/Foo.app"},
        {"empty Products/Applications", {"Products/Applications", "Payload/Bar.app"}, {}, "Payload/Bar.app"},
        {"first by name", {"Payload/Zed.app", "Payload/Alpha.app", "Payload/Mid.app"}, {}, "Payload/Alpha.app"},
        {"a file named .app counts", {"Payload"}, {"Payload/Plain.app"}, "Payload/Plain.app"},
        {"neither folder", {"Other/Foo.app"}, {}, std::nullopt},
        {"Payload without an app", {"Payload/Foo.framework"}, {"Payload/readme.txt"}, std::nullopt},
        {"upper-case extension", {"Payload/Foo.APP"}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto base = root_->path() / "case";
        // All rows share one base folder, so an app left over from an earlier row would be found
        // in rows that expect none.
        stdfs::remove_all(base);
        for (const auto& f : c.folders) {
            folder("case/" + f);
        }
        for (const auto& f : c.files) {
            make("case/" + f);
        }
        const auto app = IPAScanner::locateApp(base);
        if (c.expected) {
            ASSERT_TRUE(app);
            EXPECT_EQ(*app, base / *c.expected);
        } else {
            ASSERT_FALSE(app);
            EXPECT_TRUE(app.error().is(IPAScannerError::appNotFound));
        }
    }
}

TEST_F(IPAScannerTest, XcarchivesAreSearchedOnlyInProductsApplications)
{
    const auto archive = folder("Demo.xcarchive");
    // locateApp would accept this app. It is here to show that the xcarchive search does not fall
    // back to Payload.
    folder("Demo.xcarchive/Payload/Bar.app");
    auto app = IPAScanner::locateAppInXcarchive(archive);
    ASSERT_FALSE(app);
    EXPECT_TRUE(app.error().is(IPAScannerError::appNotFound));

    folder("Demo.xcarchive/Products/Applications/Demo.app");
    app = IPAScanner::locateAppInXcarchive(archive);
    ASSERT_TRUE(app);
    EXPECT_EQ(*app, archive / "Products" / "Applications" / "Demo.app");
}

TEST_F(IPAScannerTest, NeverHandsOutAnAppOutsideTheFolderAndPassesListingErrorsOn)
{
    const auto base = folder("case");
    const auto outside = folder("outside/Evil.app");
    folder("case/Payload");
    // The entry has a fitting name but leads out of the base folder. It has to count as no app at
    // all, not as a system error.
    stdfs::create_directory_symlink(outside, base / "Payload" / "Evil.app");
    auto app = IPAScanner::locateApp(base);
    ASSERT_FALSE(app);
    EXPECT_TRUE(app.error().is(IPAScannerError::appNotFound));

    // remove_all deletes the link and not its target, so outside/Evil.app is still there for the
    // next step.
    stdfs::remove_all(base / "Payload");
    // Now Payload itself is the link and Evil.app below it is a real folder. Looking only at
    // whether the app entry is a link would miss this case.
    stdfs::create_directory_symlink(root_->path() / "outside", base / "Payload");
    app = IPAScanner::locateApp(base);
    ASSERT_FALSE(app);
    EXPECT_TRUE(app.error().is(IPAScannerError::appNotFound));

    stdfs::remove(base / "Payload");
    // A missing Payload just means that no app was found, but a Payload that cannot be listed has
    // to report why.
    make("case/Payload", "a file, not a folder");
    app = IPAScanner::locateApp(base);
    ASSERT_FALSE(app);
    ASSERT_TRUE(app.error().systemError());
    EXPECT_EQ(*app.error().systemError(), std::errc::not_a_directory);
}

TEST_F(IPAScannerTest, FindsTheMainExecutable)
{
    // These texts also hold zero bytes, so their length is given here as well.
    const std::string fat64("\xCA\xFE\xBA\xBF\0\0\0\0", 8);
    const std::string fatLE("\xBE\xBA\xFE\xCA\0\0\0\0", 8);
    const std::string thinBE32("\xFE\xED\xFA\xCE\0\0\0\0", 8);
    const struct File {
        std::string name;
        std::string content;
        mode_t mode;
    } none{};
    // The file named like the bundle, Demo for Demo.app, is preferred and is judged by its magic
    // alone, not by its mode. Failing that, the first other file by name is taken that has the
    // magic and execute bits, is not hidden and has no extension. In the script row Demo has no
    // magic, Zeta and Beta both qualify, and Beta sorts first. In the hidden row all files have
    // the same content, so only name or mode can rule them out.
    const struct {
        const char* what;
        std::vector<File> files;
        std::optional<std::string> expected;
    } cases[] = {
        {"preferred Mach-O, even without execute bits", {{"Demo", thinMachO64, 0644}, {"Aaa", thinMachO64, 0755}}, "Demo"},
        {"preferred big-endian thin", {{"Demo", thinBE32, 0755}}, "Demo"},
        {"preferred is a shell script", {{"Demo", "#!/bin/sh\n", 0755}, {"Zeta", thinMachO64, 0755}, {"Beta", fatLE, 0755}}, "Beta"},
        {"hidden, extensions and non-executables are passed over",
         {{".hidden", thinMachO64, 0755}, {"lib.dylib", thinMachO64, 0755}, {"Info.plist", thinMachO64, 0755},
          {"NotExec", thinMachO64, 0644}, {"Real", thinMachO64, 0755}},
         "Real"},
        {"64-bit fat magic is not an executable magic", {{"Demo", fat64, 0755}, {"Other", fat64, 0755}}, std::nullopt},
        {"too short", {{"Demo", "\xCF\xFA\xED", 0755}}, std::nullopt},
        {"nothing", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto bundle = root_->path() / "Demo.app";
        // The bundle path is the same for each row, so files of the previous row have to go first.
        stdfs::remove_all(bundle);
        stdfs::create_directory(bundle);
        for (const auto& f : c.files) {
            make("Demo.app/" + f.name, f.content, f.mode);
        }
        const auto found = bundle::mainExecutable(bundle);
        if (c.expected) {
            EXPECT_EQ(found, bundle / *c.expected);
        } else {
            EXPECT_FALSE(found);
        }
    }

    // A link in the executable's place is not followed.
    const auto bundle = root_->path() / "Linked.app";
    stdfs::create_directory(bundle);
    // The target is an executable with a valid magic, so it can only be the link that leads to the
    // refusal.
    const auto real = make("real-binary", thinMachO64, 0755);
    stdfs::create_symlink(real, bundle / "Linked");
    EXPECT_FALSE(bundle::mainExecutable(bundle));
    // A bundle that does not exist gives an empty result and does not throw.
    EXPECT_FALSE(bundle::mainExecutable(root_->path() / "Missing.app"));
}

TEST_F(IPAScannerTest, HandlesTheRealBuilds)
{
    const auto real = testing::realFixtures();
    // Without the real builds the test is reported as skipped, not as failed, so a green run alone
    // does not show that these checks took place.
    if (!real) {
        GTEST_SKIP() << "no real fixtures";
    }
    const auto ipa = *real / "ipa";
    auto folder = IPAScanner::extractArchive(ipa / "fastlane_example_cocoapods_ExampleProductName.ipa", {}, options_);
    ASSERT_TRUE(folder) << folder.error().detail;
    const auto app = IPAScanner::locateApp(*folder);
    ASSERT_TRUE(app);
    EXPECT_EQ(*app, *folder / "Payload" / "ExampleProductName.app");
    EXPECT_EQ(bundle::mainExecutable(*app), *app / "ExampleProductName");
    // Each successful extraction in this test is removed again, because the count at the end
    // expects an empty tmp folder.
    IPAScanner::removeTemporaryDirectory(*folder);

    // The app sits one folder too deep here: not where intake looks.
    folder = IPAScanner::extractArchive(ipa / "fastlane_core_iOSAppOnly.ipa", {}, options_);
    ASSERT_TRUE(folder) << folder.error().detail;
    EXPECT_TRUE(IPAScanner::locateApp(*folder).error().is(IPAScannerError::appNotFound));
    IPAScanner::removeTemporaryDirectory(*folder);

    folder = IPAScanner::extractArchive(ipa / "fastlane_core_no-app-bundle.ipa", {}, options_);
    ASSERT_TRUE(folder);
    EXPECT_TRUE(IPAScanner::locateApp(*folder).error().is(IPAScannerError::appNotFound));
    IPAScanner::removeTemporaryDirectory(*folder);

    folder = IPAScanner::extractArchive(ipa / "fastlane_core_not-an-ipa.ipa", {}, options_);
    ASSERT_FALSE(folder);
    EXPECT_TRUE(folder.error().is(IPAScannerError::extractionFailed));
    EXPECT_EQ(foldersInTemp(), 0u);
}

}  // namespace
}  // namespace quorvane
