/*
 * Builds small archives, unpacks them through ZipExtractor and checks the files, modes, counts and
 * error kinds that result. The fixture gives each test its own temporary directory holding one
 * archive and one destination beside it; after a refusal, expectNothingWritten looks at both
 * levels. ZipBuilder makes ordinary archives, while the raw writer makes entries with wrong sizes,
 * checksums, flags or shared data. Because a destination that already holds an archive's folder is
 * refused, tests that unpack more than once clear it in between. Libzip's own reading serves as
 * the reference for entry contents.
 */
#include "QuorvaneCore/Formats/ZipExtractor.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "tests/support/LargeArchive.hpp"
#include "tests/support/SmallTmpfs.hpp"
#include "tests/support/TestPaths.hpp"
#include "tests/support/ZipBuilder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <zip.h>

#include <map>
#include <random>
#include <set>

namespace quorvane {
namespace {

namespace stdfs = std::filesystem;
using testing::RawZipEntry;
using testing::ZipBuilder;
using Kind = ZipExtractError::Kind;

// Tests write archive_ first and then call extract. A test that puts other files into root_ cannot
// use expectNothingWritten, which accepts just a.zip and out there.
class ZipExtractorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto dir = fs::TemporaryDirectory::create("zip-test-");
        ASSERT_TRUE(dir);
        // root_ is optional because creating the directory can fail. The two paths below it are
        // set only after that has been checked.
        root_.emplace(std::move(*dir));
        out_ = root_->path() / "out";
        archive_ = root_->path() / "a.zip";
        stdfs::create_directory(out_);
    }

    ZipExtractResult extract(const ZipLimits& limits = {}, std::stop_token stop = {})
    {
        return ZipExtractor::extract(archive_, out_, limits, std::move(stop));
    }

    std::set<std::string> namesIn(const stdfs::path& dir) const
    {
        // Lists the direct children by name and does not go down into folders. That is enough to
        // see whether something is left, since a leftover deeper down needs a folder at this
        // level.
        std::set<std::string> names;
        for (const auto& e : stdfs::directory_iterator(dir)) {
            names.insert(e.path().filename().string());
        }
        return names;
    }

    // After a refused archive: the destination is empty again and nothing
    // appeared beside it.
    void expectNothingWritten() const
    {
        EXPECT_TRUE(namesIn(out_).empty());
        EXPECT_EQ(namesIn(root_->path()), (std::set<std::string>{"a.zip", "out"}));
    }

    // A file that cannot be read becomes a marker text, so the comparison fails with a visible
    // value instead of stopping the test.
    static std::string read(const stdfs::path& p) { return fs::readFile(p, 1 << 30).value_or("<unreadable>"); }
    static mode_t modeOf(const stdfs::path& p)
    {
        // lstat describes a link itself and not what it points to. The mask keeps the setuid,
        // setgid and sticky bits along with the permissions, so a setuid bit that survived would
        // show.
        struct stat st {};
        ::lstat(p.c_str(), &st);
        return st.st_mode & 07777;
    }

    std::optional<fs::TemporaryDirectory> root_;
    stdfs::path out_;
    stdfs::path archive_;
};

TEST_F(ZipExtractorTest, UnpacksFilesFoldersAndLinksWithSaneModes)
{
    // Three MiB and 17 more bytes, so the size is not a round multiple of a usual buffer size. The
    // pattern varies with the position, which makes lost or swapped blocks visible.
    std::string big(3 * 1024 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>((i * 7919) >> 5);
    }
    ZipBuilder zip;
    // The entries differ in what they say about modes: unusual ones, none at all (the DOS entry),
    // and folders that are merely implied by a file's name.
    zip.directory("Payload/", 0755)
        .directory("Payload/Demo.app/", 0500)
        .file("Payload/Demo.app/Demo", "\xCF\xFA\xED\xFE binary", 04755)
        .file("Payload/Demo.app/Info.plist", "<plist/>", 0666)
        .file("Payload/Demo.app/empty", "", 0)
        .file("Payload/Demo.app/big.bin", big, 0644)
        .file("Payload/Demo.app/stored.bin", big.substr(0, 5000), 0644, ZipBuilder::Compression::store)
        .dosFile("Payload/Demo.app/dos.txt", "made on DOS")
        .file("implicit/deep/folder/file.txt", "no folder entries above me")
        .link("Payload/Demo.app/Current", "Demo")
        .link("Payload/Demo.app/Up", "../Demo.app/Info.plist");
    zip.write(archive_);

    const auto result = extract();
    ASSERT_TRUE(result.ok()) << result.error->message;
    const auto app = out_ / "Payload" / "Demo.app";
    EXPECT_EQ(read(app / "Demo"), "\xCF\xFA\xED\xFE binary");
    EXPECT_EQ(read(app / "big.bin"), big);
    EXPECT_EQ(read(app / "stored.bin"), big.substr(0, 5000));
    EXPECT_EQ(read(app / "empty"), "");
    EXPECT_EQ(read(out_ / "implicit/deep/folder/file.txt"), "no folder entries above me");
    // The first link is checked by its stored text. The second is resolved, to show that its
    // relative target leads to the unpacked file.
    EXPECT_EQ(stdfs::read_symlink(app / "Current"), "Demo");
    EXPECT_EQ(stdfs::canonical(app / "Up"), stdfs::canonical(app / "Info.plist"));

    // The results for the Unix entries fit one rule: setuid and write access for group and others
    // are dropped, then the owner gets read and write, and for folders also enter. So 04755 gives
    // 0755, 0666 gives 0644, 0 gives 0600 and the folder's 0500 gives 0700.
    EXPECT_EQ(modeOf(app / "Demo"), 0755u) << "setuid dropped";
    EXPECT_EQ(modeOf(app / "Info.plist"), 0644u) << "no group or other write";
    EXPECT_EQ(modeOf(app / "empty"), 0600u) << "owner can always read and write";
    EXPECT_EQ(modeOf(app / "dos.txt"), 0644u);
    EXPECT_EQ(modeOf(app), 0700u) << "owner can always enter and clean up";
    EXPECT_EQ(modeOf(out_ / "implicit"), 0755u);

    EXPECT_EQ(result.summary.files, 7u);
    EXPECT_EQ(result.summary.links, 2u);
    // Folders without an entry count too: Payload, Demo.app, implicit, deep and folder.
    EXPECT_EQ(result.summary.directories, 5u);
    // The four small numbers are the lengths of Demo, Info.plist, dos.txt and file.txt. The empty
    // file adds nothing, and the link targets are not counted.
    EXPECT_EQ(result.summary.bytes, big.size() + 5000 + 11 + 8 + 11 + 26);
}

TEST_F(ZipExtractorTest, ManySmallFilesComeOutWholeWithSeveralWorkers)
{
    // Folders of different sizes (workers take a few entries of one folder
    // at a time, the folders in turn), files at the top, two big entries.
    ZipBuilder zip;
    const std::string big(3 * 1024 * 1024, 'b');
    zip.file("big1", big);
    for (int i = 0; i < 600; ++i) {
        // File i holds i times x followed by its own number, so no two are alike and contents that
        // end up under the wrong name are noticed. The remainder by 13 gives d0 and d1 47 of these
        // files and the other folders 46.
        zip.file("d" + std::to_string(i % 13) + "/f" + std::to_string(i), std::string(static_cast<std::size_t>(i), 'x') + std::to_string(i));
    }
    zip.file("top", "at the top");
    zip.file("d3/big2", big + "2");
    zip.write(archive_);
    ZipLimits limits;
    limits.workers = 4;
    const auto result = extract(limits);
    ASSERT_TRUE(result.ok()) << result.error->message;
    // The 600 small files, big1, top and d3/big2.
    EXPECT_EQ(result.summary.files, 603u);
    for (int i = 0; i < 600; ++i) {
        EXPECT_EQ(read(out_ / ("d" + std::to_string(i % 13)) / ("f" + std::to_string(i))),
                  std::string(static_cast<std::size_t>(i), 'x') + std::to_string(i));
    }
    EXPECT_EQ(read(out_ / "top"), "at the top");
    EXPECT_EQ(read(out_ / "big1"), big);
    EXPECT_EQ(read(out_ / "d3" / "big2"), big + "2");
}

TEST_F(ZipExtractorTest, RefusesUnsafeNames)
{
    // The names with viaLibzip set are written through ZipBuilder, the others byte by byte. The
    // strings with a NUL need their lengths spelled out: Payload/a, the NUL and b are 11 bytes.
    const struct {
        std::string name;
        bool viaLibzip;
    } cases[] = {
        {"../evil", true},
        {"a/../../evil", true},
        {"safe/../evil", true},
        {"/tmp/quorvane-absolute-evil", true},
        {"./", false},
        {"", false},
        {std::string("Payload/a\0b", 11), false},
        {std::string("\0", 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.viaLibzip) {
            // The sound entry comes first, so the check afterwards also shows that nothing of it
            // stays behind when a later name is refused.
            ZipBuilder().file("ok.txt", "fine").file(c.name, "escaped").write(archive_);
        } else {
            testing::writeRawZip(archive_, {RawZipEntry{.name = "ok.txt", .data = "fine"}, RawZipEntry{.name = c.name, .data = "x"}});
        }
        const auto result = extract();
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error->kind, Kind::unsafeName) << result.error->message;
        expectNothingWritten();
    }
    // The destination check cannot see a file written to an absolute path, so that place is looked
    // at directly.
    EXPECT_FALSE(stdfs::exists("/tmp/quorvane-absolute-evil"));
}

TEST_F(ZipExtractorTest, RefusesLinksThatLeaveTheDestinationAndNeverWritesThroughOne)
{
    // A bad target gives unsafeLink. A link that stands where another entry needs a folder gives
    // unsafeName, because its target is harmless and the names are what clash.
    const struct {
        const char* what;
        ZipBuilder zip;
        Kind kind;
    } cases[] = {
        {"climbs out", ZipBuilder().link("l", "../outside"), Kind::unsafeLink},
        {"climbs out from deeper", ZipBuilder().file("a/b/f", "x").link("a/b/l", "../../../etc/passwd"), Kind::unsafeLink},
        {"absolute", ZipBuilder().link("l", "/etc/passwd"), Kind::unsafeLink},
        // Each link alone stays inside; followed together, "x/a/.." is the
        // destination's parent.
        {"escape through another link", ZipBuilder().directory("x").link("x/a", "..").link("b", "x/a/.."), Kind::unsafeLink},
        {"loop", ZipBuilder().link("p", "q").link("q", "p"), Kind::unsafeLink},
        {"file below a link", ZipBuilder().directory("real").link("l", "real").file("l/f", "through the link"), Kind::unsafeName},
        {"link where a folder goes", ZipBuilder().file("d/f", "x").link("d", "."), Kind::unsafeName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.zip.write(archive_);
        const auto result = extract();
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error->kind, c.kind) << result.error->message;
        expectNothingWritten();
    }
}

TEST_F(ZipExtractorTest, RefusesEncryptedUnsupportedAndDuplicateEntries)
{
    // A Unix mode, including its file type, sits in the upper 16 bits of an entry's external
    // attributes.
    const auto unix = [](mode_t m) { return static_cast<std::uint32_t>(m) << 16; };
    // The encryption case just sets bit 0 of the entry's flags, and its data stay plain. In the
    // last case d/./f reduces to d/f, so duplicates have to be looked for after the names are
    // normalised.
    const struct {
        const char* what;
        std::vector<RawZipEntry> entries;
        Kind kind;
    } cases[] = {
        {"encryption flag", {{.name = "f", .data = "x", .flags = 1}}, Kind::encryptedEntry},
        {"device entry", {{.name = "dev", .data = "", .externalAttributes = unix(S_IFCHR | 0644)}}, Kind::unsupportedEntry},
        {"duplicate file", {{.name = "f", .data = "one"}, {.name = "f", .data = "two"}}, Kind::unsafeName},
        {"duplicate through dot", {{.name = "d/f", .data = "one"}, {.name = "d/./f", .data = "two"}}, Kind::unsafeName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::writeRawZip(archive_, c.entries);
        const auto result = extract();
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error->kind, c.kind) << result.error->message;
        expectNothingWritten();
    }

    // Here the entry is really encrypted and follows a plain one, which must not be left behind
    // either.
    ZipBuilder().file("plain", "x").encryptedFile("secret", "hidden").write(archive_);
    const auto result = extract();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->kind, Kind::encryptedEntry);
    expectNothingWritten();
}

TEST_F(ZipExtractorTest, AFailureHalfwayRemovesWhatWasWritten)
{
    std::vector<RawZipEntry> entries;
    for (int i = 0; i < 40; ++i) {
        entries.push_back({.name = "Payload/f" + std::to_string(i), .data = std::string(1000, 'a'), .deflate = true});
    }
    // The data inflate without trouble and just the stated CRC is wrong, so the fault cannot show
    // before the entry has been unpacked. It comes last, after 40 sound entries.
    entries.push_back({.name = "Payload/bad", .data = "checked", .deflate = true, .crc = 0x12345678});
    testing::writeRawZip(archive_, entries);
    ZipLimits one;
    one.workers = 1;
    const auto result = extract(one);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->kind, Kind::checksumMismatch) << result.error->message;
    expectNothingWritten();
}

TEST_F(ZipExtractorTest, CapsEntriesAndUnpackedSize)
{
    ZipBuilder zip;
    for (int i = 0; i < 10; ++i) {
        zip.file("f" + std::to_string(i), std::string(1000, 'z'));
    }
    zip.write(archive_);

    ZipLimits fewEntries;
    // The archive has ten entries, so nine is the largest cap that refuses it.
    fewEntries.maxEntries = 9;
    auto result = extract(fewEntries);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->kind, Kind::tooManyEntries);
    expectNothingWritten();

    ZipLimits fewBytes;
    // Ten files of 1,000 bytes make 10,000, one more than this cap. The later run with exactly
    // 10,000 shows that the cap is inclusive.
    fewBytes.maxTotalBytes = 9999;
    result = extract(fewBytes);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->kind, Kind::tooLarge);
    expectNothingWritten();

    fewBytes.maxTotalBytes = 10000;
    EXPECT_TRUE(extract(fewBytes).ok()) << "exactly at the cap is fine";
}

// Every folder of a name is created by walking down from the top: a name
// thousands of folders deep (a small archive) took a minute to unpack and
// left a tree no walk could read in reasonable time.
TEST_F(ZipExtractorTest, RefusesNamesNestedTooDeep)
{
    // Gives folders + 1 components, because the file name counts as well: nested(2) is d/d/f,
    // three deep.
    auto nested = [](std::size_t folders) {
        std::string name;
        for (std::size_t i = 0; i < folders; ++i) {
            name += "d/";
        }
        return name + "f";
    };
    const ZipLimits limits;
    ZipBuilder().file(nested(limits.maxDepth - 1), "x").write(archive_);
    EXPECT_TRUE(extract().ok()) << "a name of exactly maxDepth components is fine";
    // The successful run left its tree behind, and the checks below expect an empty destination.
    stdfs::remove_all(out_ / "d");

    // The first name has maxDepth + 1 components, one too many. The second is far beyond the cap,
    // where the refusal has to come without creating the folders.
    for (std::size_t folders : {limits.maxDepth, std::size_t{5000}}) {
        SCOPED_TRACE(folders);
        ZipBuilder().file("ok.txt", "fine").file(nested(folders), "x").write(archive_);
        const auto result = extract();
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error->kind, Kind::unsafeName) << result.error->message;
        expectNothingWritten();
    }
}

TEST_F(ZipExtractorTest, HoldsEveryEntryToItsDeclaredSize)
{
    // A bomb in miniature: headers claim 100 bytes, the data inflates to 1 MiB.
    testing::writeRawZip(archive_, {{.name = "bomb", .data = std::string(1 << 20, '\0'), .deflate = true, .declaredSize = 100}});
    const auto result = extract();
    ASSERT_FALSE(result.ok());
    // More than one check can notice that the data outgrow the 100 declared bytes, so three kinds
    // are accepted. What is fixed is that the archive fails and leaves nothing.
    EXPECT_TRUE(result.error->kind == Kind::tooLarge || result.error->kind == Kind::archiveDamaged ||
                result.error->kind == Kind::checksumMismatch)
        << toString(result.error->kind);
    expectNothingWritten();
    struct stat st {};
    EXPECT_NE(::stat((out_ / "bomb").c_str(), &st), 0);
}

TEST_F(ZipExtractorTest, ReportsUnreadableAndDamagedArchives)
{
    auto result = ZipExtractor::extract(root_->path() / "missing.zip", out_);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->kind, Kind::archiveUnreadable);

    // A path that exists but is a folder is reported like a missing file, as unreadable and not as
    // damaged.
    result = ZipExtractor::extract(root_->path(), out_);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->kind, Kind::archiveUnreadable) << "a folder is not an archive";

    testing::writeBytes(archive_, "this is not a zip file at all, just text");
    result = extract();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->kind, Kind::archiveDamaged);

    const auto whole = ZipBuilder().file("a", std::string(5000, 'q')).bytes();
    // Without a comment the end record takes 22 bytes, so cutting 30 removes all of it and the
    // last 8 bytes of the central directory.
    testing::writeBytes(archive_, whole.substr(0, whole.size() - 30));
    result = extract();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->kind, Kind::archiveDamaged);
    expectNothingWritten();

    ZipBuilder().file("a", "x").write(archive_);
    // The archive is sound here, so the error is about the destination: a folder that does not
    // exist is reported, not created.
    result = ZipExtractor::extract(archive_, root_->path() / "no-such-folder");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->kind, Kind::destinationUnusable);
}

TEST_F(ZipExtractorTest, LeavesWhatTheDestinationAlreadyHeld)
{
    // The archive would add just Demo.app inside this folder and overwrite nothing, yet it is
    // refused: the extractor does not merge into a folder that is already there.
    stdfs::create_directory(out_ / "Payload");
    testing::writeBytes(out_ / "Payload" / "mine.txt", "keep me");
    ZipBuilder().file("Payload/Demo.app/Demo", "x").write(archive_);
    const auto result = extract();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->kind, Kind::destinationUnusable);
    // The clean-up after a refusal must spare what the run did not create itself.
    EXPECT_EQ(read(out_ / "Payload" / "mine.txt"), "keep me");
    EXPECT_EQ(namesIn(out_ / "Payload"), std::set<std::string>{"mine.txt"});
}

TEST_F(ZipExtractorTest, ReadsZip64EndRecordsAndArchiveComments)
{
    // With a comment behind it, the end record is no longer the last thing in the file and has to
    // be searched for. The Zip64 record adds a second place to read the directory's position from.
    testing::writeRawZip(archive_, {{.name = "a/b.txt", .data = "zip64"}}, {.zip64EndRecord = true, .comment = "made by hand"});
    const auto result = extract();
    ASSERT_TRUE(result.ok()) << result.error->message;
    EXPECT_EQ(read(out_ / "a/b.txt"), "zip64");
}

TEST_F(ZipExtractorTest, StopsWhenCancelled)
{
    ZipBuilder zip;
    for (int i = 0; i < 50; ++i) {
        zip.file("Payload/f" + std::to_string(i), "data");
    }
    zip.write(archive_);
    std::stop_source stop;
    // The stop is requested before the extraction starts, so the outcome does not depend on how
    // fast the files are written.
    stop.request_stop();
    const auto result = extract({}, stop.get_token());
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->kind, Kind::cancelled);
    expectNothingWritten();
}

TEST_F(ZipExtractorTest, UnpacksTheRealBuilds)
{
    const auto real = testing::realFixtures();
    // The real builds are optional: without them the test is skipped and does not fail.
    if (!real) {
        GTEST_SKIP() << "no real fixtures";
    }
    int extracted = 0;
    for (const auto& entry : stdfs::directory_iterator(*real / "ipa")) {
        SCOPED_TRACE(entry.path().filename().string());
        auto dest = fs::TemporaryDirectory::create("zip-real-");
        ASSERT_TRUE(dest);
        const auto result = ZipExtractor::extract(entry.path(), dest->path());
        // The folder also holds a file that is no archive, which has to be refused and does not
        // count as extracted.
        if (entry.path().filename().string().find("not-an-ipa") != std::string::npos) {
            EXPECT_FALSE(result.ok());
            continue;
        }
        ASSERT_TRUE(result.ok()) << result.error->message;
        EXPECT_GT(result.summary.files + result.summary.directories, 0u);
        // Real builds unpack to a few times their size (at most 4.3 times
        // here): the bound on that ratio leaves them a margin of ten and more.
        EXPECT_LE(result.summary.bytes * 10, ZipLimits{}.maxRatio * stdfs::file_size(entry.path()));
        ++extracted;
    }
    // An empty folder would pass the loop without checking anything, so at least one build must
    // have been unpacked.
    EXPECT_GT(extracted, 0);
}


// Every file entry, as libzip itself reads it: the reference the extractor's
// own reading of stored and deflated entries is held to.
std::map<std::string, std::string> entriesThroughLibzip(const stdfs::path& archive)
{
    std::map<std::string, std::string> entries;
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    // An archive that cannot be opened gives an empty map, as does one without file entries.
    if (zip == nullptr) {
        return entries;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(zip, index, 0, &opsys, &attributes);
        const std::string name = zip_get_name(zip, index, 0);
        const auto format = (attributes >> 16) & S_IFMT;
        // Folders and links are left out because they have no file contents to compare. The upper
        // bits of the attributes are a Unix mode only if the entry says it was made on Unix, so
        // the type is looked at just in that case.
        if (name.ends_with('/') || ((opsys == ZIP_OPSYS_UNIX) && (format == S_IFLNK || format == S_IFDIR))) {
            continue;
        }
        zip_file_t* file = zip_fopen_index(zip, index, 0);
        if (file == nullptr) {
            continue;
        }
        std::string data;
        char buffer[65536];
        // zip_fread gives 0 at the end and a negative number on an error, and both end the loop.
        for (zip_int64_t n; (n = zip_fread(file, buffer, sizeof buffer)) > 0;) {
            data.append(buffer, static_cast<std::size_t>(n));
        }
        zip_fclose(file);
        entries.emplace(name, std::move(data));
    }
    // Closes the archive without writing anything back.
    zip_discard(zip);
    return entries;
}

TEST_F(ZipExtractorTest, EveryEntryComesOutAsLibzipReadsIt)
{
    std::string noise(700'000, '\0');
    // A fixed seed gives the same bytes in each run. Random bytes hardly compress, so they
    // exercise deflate very differently from the long runs of one letter below.
    std::mt19937 random(38);
    for (auto& c : noise) {
        c = static_cast<char>(random());
    }
    std::vector<stdfs::path> archives;
    // Notes the path and builds the archive at once. The archives lie beside the destination, so
    // clearing it between runs does not touch them.
    const auto add = [&](const std::string& name, auto&& make) {
        archives.push_back(root_->path() / name);
        make(archives.back());
    };
    add("mixed.zip", [&](const stdfs::path& path) {
        ZipBuilder zip;
        zip.file("empty", "").file("empty-stored", "", 0644, ZipBuilder::Compression::store);
        zip.file("noise", noise).file("noise-stored", noise, 0644, ZipBuilder::Compression::store);
        zip.file("text", std::string(3 << 20, 'a') + "end").dosFile("dos", "made on DOS");
        for (int i = 0; i < 50; ++i) {
            zip.file("small/" + std::to_string(i), std::string(static_cast<std::size_t>(i) * 37, 'q'));
        }
        zip.write(path);
    });
    add("raw.zip", [&](const stdfs::path& path) {
        testing::writeRawZip(path, {{.name = "a", .data = "stored by hand"},
                                    {.name = "b", .data = noise.substr(0, 5000), .deflate = true},
                                    {.name = "c", .data = std::string(100'000, 'z'), .deflate = true}});
    });
    // Real builds join the list if they are there. Without them the two archives made above are
    // still compared.
    if (const auto real = testing::realFixtures()) {
        for (const auto& entry : stdfs::directory_iterator(*real / "ipa")) {
            if (entry.path().extension() == ".ipa" && !entry.path().stem().string().starts_with("fastlane_core_not")) {
                archives.push_back(entry.path());
            }
        }
    }
    for (const auto& archive : archives) {
        SCOPED_TRACE(archive.filename().string());
        const auto expected = entriesThroughLibzip(archive);
        for (unsigned workers : {1U, 4U}) {
            // Starts from an empty destination for each archive and worker count. Otherwise
            // leftovers could be refused, or could pass for freshly written files.
            stdfs::remove_all(out_);
            stdfs::create_directory(out_);
            ZipLimits limits;
            limits.workers = workers;
            const auto result = ZipExtractor::extract(archive, out_, limits);
            ASSERT_TRUE(result.ok()) << result.error->message;
            // Libzip's entries lead the comparison, so a file that the extractor left out reads as
            // the unreadable marker and fails.
            for (const auto& [name, data] : expected) {
                ASSERT_EQ(read(out_ / name), data) << name;
            }
        }
    }
}

// Damaged data read straight from the archive is refused like libzip
// refuses it, whatever the place of the damage.
TEST_F(ZipExtractorTest, RefusesDamagedEntryData)
{
    const std::string data(200'000, 'x');
    const std::string whole = testing::rawZipBytes({{.name = "f", .data = data, .deflate = true}});
    const auto localHeader = whole.find("PK\x03\x04");
    // The offsets in the cases count from the start of the file, so the local header has to be
    // there.
    ASSERT_EQ(localHeader, 0u);
    struct Case {
        const char* what;
        std::size_t at;
        std::set<Kind> kinds;
    };
    // A local header has 30 fixed bytes followed by the name, here one letter, so the compressed
    // data begin at 31. Damage there can break the stream, change its length or just change its
    // contents, which is why several kinds are accepted. Damage to the signature has a single
    // answer.
    const std::vector<Case> cases = {
        {"local header signature", 1, {Kind::archiveDamaged}},
        {"first compressed byte", 30 + 1, {Kind::archiveDamaged, Kind::checksumMismatch, Kind::tooLarge}},
        {"middle of the data", 30 + 1 + 150, {Kind::archiveDamaged, Kind::checksumMismatch, Kind::tooLarge}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string damaged = whole;
        // XOR with a value other than zero changes the byte whatever it was.
        damaged[c.at] = static_cast<char>(damaged[c.at] ^ 0x5A);
        testing::writeBytes(archive_, damaged);
        const auto result = extract();
        ASSERT_FALSE(result.ok());
        EXPECT_TRUE(c.kinds.contains(result.error->kind)) << toString(result.error->kind) << ": " << result.error->message;
        expectNothingWritten();
    }
}

// Entries of the central directory that share stored data: seven names over
// one deflate stream wrote seven times what the stream unpacks to (a 1 MB
// archive, 7 GiB). Refused before anything is written, whatever the ratio.
TEST_F(ZipExtractorTest, RefusesEntriesWhoseDataOverlap)
{
    ZipLimits noRatio;
    // Lifts the ratio bound out of the way, so that the refusal can come only from the overlap and
    // not from the unpacked size.
    noRatio.maxRatio = 1'000'000;
    for (const bool deflate : {true, false}) {
        SCOPED_TRACE(deflate ? "deflated" : "stored");
        std::vector<RawZipEntry> entries{{.name = "Payload/a.bin", .data = std::string(256 * 1024, '\0'), .deflate = deflate}};
        // Adds six names, b to g, that point at the data of entry 0. Together with the first, 256
        // KiB of data would be written seven times.
        for (char name = 'b'; name <= 'g'; ++name) {
            entries.push_back({.name = std::string("Payload/") + name + ".bin", .sharesDataOf = 0});
        }
        testing::writeRawZip(archive_, entries);
        const auto result = extract(noRatio);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error->kind, Kind::archiveDamaged) << result.error->message;
        EXPECT_NE(result.error->message.find("overlap"), std::string::npos) << result.error->message;
        expectNothingWritten();
    }
    // One entry alone over the same data is fine.
    testing::writeRawZip(archive_, {{.name = "Payload/a.bin", .data = std::string(256 * 1024, '\0'), .deflate = true}});
    // Shows that the ratio and the size of this data are acceptable, which leaves the sharing as
    // the reason for the refusals above.
    EXPECT_TRUE(extract(noRatio).ok());
}

// An archive may unpack to at most maxRatio times its size (beyond the
// first ratioFreeBytes, which any archive may unpack to): a 3.9 MB archive of
// deflated zeros wrote 4 GB before the scan started.
TEST_F(ZipExtractorTest, RefusesAnUnpackedTotalFarBeyondTheArchivesSize)
{
    testing::writeRawZip(archive_, {{.name = "Payload/zeros.bin", .data = std::string(4 << 20, '\0'), .deflate = true}});
    ZipLimits limits;
    // The 4 MiB of zeros are well past this allowance of 1 MiB, so the ratio to the tiny archive
    // decides.
    limits.ratioFreeBytes = 1 << 20;
    auto result = extract(limits);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->kind, Kind::tooLarge) << result.error->message;
    expectNothingWritten();

    // The allowance now equals the unpacked size exactly, which is enough: the ratio no longer
    // matters.
    limits.ratioFreeBytes = 4 << 20;
    EXPECT_TRUE(extract(limits).ok()) << "within what any archive may unpack to";
    stdfs::remove_all(out_ / "Payload");

    // The default bounds: the same build with and without data that does not
    // compress beside its zeros.
    const auto unpacked = testing::writeLargeIPA(archive_, 300 << 20, true);
    // If the build fitted into the default allowance, the ratio would not be tested at all, so
    // this guards the check that follows.
    ASSERT_GT(unpacked, ZipLimits{}.ratioFreeBytes);
    result = extract();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->kind, Kind::tooLarge) << result.error->message;
    expectNothingWritten();
    testing::writeLargeIPA(archive_, 300 << 20);
    result = extract();
    EXPECT_TRUE(result.ok()) << result.error->message;
}

// A destination that fills up says so (a full disk, not a damaged archive),
// and what was written is removed.
TEST_F(ZipExtractorTest, AFullDiskIsToldApartAndCleanedUp)
{
    // Three MiB for a file system of one, stored without compression. The small Info.plist goes in
    // ahead of it, so the clean-up may have more than one file to remove.
    std::string noise(3 << 20, '\0');
    std::mt19937 random(7);
    for (auto& c : noise) {
        c = static_cast<char>(random());
    }
    ZipBuilder()
        .file("Payload/Demo.app/Info.plist", "<plist/>")
        .file("Payload/Demo.app/noise.bin", noise, 0644, ZipBuilder::Compression::store)
        .write(archive_);
    // The mount is made in a child process. The child leaves through _exit, which skips the
    // destructors and exit handlers it inherited, and passes its result on as an exit code.
    const pid_t child = ::fork();
    if (child == 0) {
        if (!testing::mountSmallTmpfs(out_, 1 << 20)) {
            ::_exit(100);
        }
        const auto result = ZipExtractor::extract(archive_, out_);
        if (result.ok()) {
            ::_exit(101);
        }
        if (result.error->kind != Kind::diskFull) {
            ::_exit(102);
        }
        ::_exit(stdfs::is_empty(out_) ? 0 : 103);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that crashed has no exit code, so that is ruled out before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    // Code 100 means that the small file system could not be mounted. That says nothing about the
    // extractor, so the test is skipped.
    if (WEXITSTATUS(status) == 100) {
        GTEST_SKIP() << "no private mount of a small file system here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "101: unpacked, 102: another error, 103: left files";
}

}  // namespace
}  // namespace quorvane
