/*
 * Checks how scan history entries are turned into JSON and back, and how the history file is
 * saved, loaded, repaired, locked and cleared. The entry tests need no disk, while each fixture
 * test gets a fresh temporary folder and points one or more managers at it. Damaged or oversized
 * files are written there directly, then a load or save runs and the test inspects the returned
 * entries, the recovery report, the folder listing and the captured log. Managers share state only
 * through the file and the lock file beside it, so a second load shows what really reached the
 * disk.
 */
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Infrastructure/Log.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"
#include "QuorvaneCore/Model/ScanHistoryManager.hpp"
#include "tests/support/SampleRecords.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <regex>
#include <thread>

using namespace quorvane;
namespace samples = quorvane::testing;
using json::Json;
namespace stdfs = std::filesystem;

namespace {

// 2026-01-15T21:30:00Z
constexpr Date january15at2130 = Date::fromUnixSeconds(1768512600.0);

// Reduces entries to their paths in the order given, so one comparison checks membership, order
// and duplicates together.
std::vector<std::string> paths(const std::vector<ScanHistoryEntry>& entries)
{
    std::vector<std::string> out;
    for (const auto& e : entries) {
        out.push_back(e.filePath);
    }
    return out;
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the text
// is on disk before the next call reads it. Parent folders are not created, and an existing file
// is truncated.
void writeText(const stdfs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::vector<std::string> folderNames(const stdfs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : stdfs::directory_iterator(folder)) {
        names.push_back(e.path().filename().string());
    }
    // directory_iterator gives names in no particular order, and one test compares the result with
    // a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Collects warnings and errors written while it lives.
class LogCapture {
public:
    LogCapture()
    {
        // The sink holds a pointer to this object, so the destructor must take it out before the
        // members go. There is one sink at a time: a second capture made while this one lives
        // would take over its lines.
        log::setSink([this](log::Level level, std::string_view, std::string_view message) {
            if (level >= log::Level::warning) {
                std::lock_guard lock(mutex_);
                lines_.emplace_back(message);
            }
        });
    }
    ~LogCapture() { log::setSink(nullptr); }
    std::vector<std::string> lines() const
    {
        // Returns a copy made under the lock, because the sink may append from another thread.
        // Take one copy before using begin() and end(), as two calls give iterators of two
        // different vectors.
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

class ScanHistory : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto dir = fs::TemporaryDirectory::create("qv-history-");
        // A failed ASSERT in SetUp keeps the test body from running, so folder() never
        // dereferences an empty optional.
        ASSERT_TRUE(dir);
        folder_.emplace(std::move(*dir));
    }
    stdfs::path folder() const { return folder_->path(); }

    // Optional because the folder is made in SetUp, where a failure can be reported, and not in a
    // constructor.
    std::optional<fs::TemporaryDirectory> folder_;
};

}  // namespace

TEST(ScanIdentifier, IsQVThenTheGMTDateThenSixHexDigits)
{
    const std::regex form("QV-\\d{8}-\\d{6}-[0-9A-F]{6}");
    const auto id = ScanHistoryEntry::makeScanIdentifier(january15at2130);
    // 3 for "QV-", 8 for the date, 1 for the hyphen, 6 for the time, 1 for the hyphen and 6 hex
    // digits make 25. The first 19 characters depend on the date alone, which is why the checks
    // below cut there.
    EXPECT_EQ(id.size(), 25u);
    EXPECT_TRUE(std::regex_match(id, form)) << id;
    EXPECT_EQ(id.substr(0, 19), "QV-20260115-213000-");
    // 01:00 on 16 January two hours ahead of GMT is still 15 January in GMT.
    EXPECT_EQ(ScanHistoryEntry::makeScanIdentifier(Date::fromUnixSeconds(1768518000.0)).substr(0, 19),
              "QV-20260115-230000-");
    // Fractions of a second are dropped, not rounded.
    EXPECT_EQ(ScanHistoryEntry::makeScanIdentifier(Date::fromUnixSeconds(1768512659.999)).substr(0, 19),
              "QV-20260115-213059-");
    // Six hex digits give 16,777,216 values, so two identifiers for the same second match by
    // chance about once in that many runs.
    EXPECT_NE(ScanHistoryEntry::makeScanIdentifier(january15at2130), id);  // the random part differs
    // An absurd date from a damaged file still gives the fixed form.
    EXPECT_TRUE(std::regex_match(ScanHistoryEntry::makeScanIdentifier(Date{1e300}), form));
}

TEST(ScanHistoryEntryJSON, RoundTripsWithDatesAsNumbersAndBytesAsBase64)
{
    const auto entry = samples::fullHistoryEntry("/builds/Example.ipa", january15at2130);
    const auto j = entry.toJSON();
    EXPECT_TRUE(j.at("scanDate").is_number());
    // JSON dates count seconds from 2001-01-01 GMT, which is 978307200 in Unix time, so this date
    // is stored as 790205400. Date{100} in the tests below is on the same scale, without the Unix
    // offset.
    EXPECT_DOUBLE_EQ(j.at("scanDate").template get<double>(), 1768512600.0 - 978307200.0);
    // The expected text holds both '+' and '/', so it also pins the standard base64 alphabet and
    // not the URL variant.
    EXPECT_EQ(j.at("securityScopedBookmarkData"), "AAH+/38=");
    EXPECT_EQ(j.at("criteriaCheckedAt"), 760000000.5);
    // decodeText gives an optional, and an empty one never equals a value, so a failed decode
    // fails here too.
    EXPECT_EQ(json::decodeText<ScanHistoryEntry>(json::encodeText(entry)), entry);
}

TEST(ScanHistoryEntryJSON, OptionalKeysAreOmittedAndMadeUpWhenMissing)
{
    const auto entry = samples::minimalHistoryEntry("/builds/A.ipa", january15at2130);
    auto j = entry.toJSON();
    for (const char* absent : {"scanResult", "appIconData", "criteriaVersion", "criteriaCheckedAt",
                               "criteriaChangelogSnapshot", "securityScopedBookmarkData"}) {
        // The key must be missing altogether; a key present with null would fail this check.
        EXPECT_FALSE(j.contains(absent)) << absent;
    }
    j.erase("id");
    // One key is erased and the other set to null, so both forms of "missing" are covered by a
    // single decode.
    j["scanIdentifier"] = nullptr;
    const auto back = json::decode<ScanHistoryEntry>(j);
    ASSERT_TRUE(back);
    // 36 is the length of a UUID in text form: 32 hex digits and 4 hyphens.
    EXPECT_EQ(back->id.size(), 36u);
    EXPECT_EQ(back->scanIdentifier.size(), 25u);
    // The replacement identifier is built from the entry's own scanDate, not from the time of
    // loading.
    EXPECT_EQ(back->scanIdentifier.substr(0, 19), "QV-20260115-213000-");

    for (const char* required : {"fileName", "filePath", "scanDate", "appInfo", "riskLevel", "riskScore"}) {
        // Each round starts from a whole entry, so a failed decode can be blamed on the one key
        // just erased.
        auto broken = entry.toJSON();
        broken.erase(required);
        EXPECT_FALSE(json::decode<ScanHistoryEntry>(broken)) << required;
    }
    auto badBookmark = entry.toJSON();
    badBookmark["securityScopedBookmarkData"] = "not base64!";
    // A bad optional value fails the whole entry; it is not treated as if the key were absent.
    EXPECT_FALSE(json::decode<ScanHistoryEntry>(badBookmark));
}

TEST_F(ScanHistory, SavingReplacesTheEntryOfTheSamePathAndPutsItFirst)
{
    ScanHistoryManager history(folder());
    EXPECT_EQ(history.historyURL(), folder() / "scan_history.json");
    EXPECT_TRUE(history.loadHistory().empty());

    ASSERT_TRUE(history.saveEntry(samples::minimalHistoryEntry("/a.ipa", Date{100})));
    ASSERT_TRUE(history.saveEntry(samples::minimalHistoryEntry("/b.ipa", Date{200})));
    auto again = samples::fullHistoryEntry("/a.ipa", Date{300});
    ASSERT_TRUE(history.saveEntry(again));

    const auto loaded = history.loadHistory();
    // /a.ipa now has the newest date as well as the latest save, so this order would hold under
    // either rule. FileOrderIsSaveOrderAndLoadingSortsByDate tells the two apart.
    EXPECT_EQ(paths(loaded), (std::vector<std::string>{"/a.ipa", "/b.ipa"}));
    EXPECT_EQ(loaded.front(), again);  // the full result and every optional came back
}

// An entry larger than its share of the file: without its icon when that
// is enough, else not saved at all; the history already there stays whole.
TEST_F(ScanHistory, AnEntryOverItsShareIsSavedWithoutItsIconOrNotAtAll)
{
    LogCapture log;
    ScanHistoryManager history(folder());
    ASSERT_TRUE(history.saveEntry(samples::fullHistoryEntry("/kept.ipa", Date{100})));

    auto bigIcon = samples::fullHistoryEntry("/icon.ipa", Date{200});
    // The icon alone is as large as the whole share, so with the rest of the JSON around it the
    // entry must be over.
    bigIcon.appIconData = std::string(ScanHistoryManager::maxEntryBytes, 'A');
    ASSERT_TRUE(history.saveEntry(bigIcon));
    auto loaded = history.loadHistory();
    ASSERT_EQ(paths(loaded), (std::vector<std::string>{"/icon.ipa", "/kept.ipa"}));
    EXPECT_FALSE(loaded.front().appIconData);
    // Taking the icon off the expected entry lets the next comparison cover every other field at
    // once.
    bigIcon.appIconData.reset();
    EXPECT_EQ(loaded.front(), bigIcon);  // everything else, the verdict included, is kept

    auto bigResult = samples::fullHistoryEntry("/result.ipa", Date{300});
    ASSERT_TRUE(bigResult.scanResult);
    // This text belongs to the result itself, so dropping the icon cannot bring the entry under
    // the limit and the save has to return false.
    bigResult.scanResult->justification = std::string(ScanHistoryManager::maxEntryBytes, 'j');
    EXPECT_FALSE(history.saveEntry(bigResult));
    EXPECT_EQ(paths(history.loadHistory()), (std::vector<std::string>{"/icon.ipa", "/kept.ipa"}));
    const auto lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("Scan not added to the history: the entry is ");
    }));
    EXPECT_LE(stdfs::file_size(history.historyURL()), 2 * ScanHistoryManager::maxEntryBytes);
}

TEST_F(ScanHistory, KeepsTheNewestHundred)
{
    // Start from a file of 100 entries, then save a 101st.
    std::vector<ScanHistoryEntry> hundred;
    for (int i = 0; i < 100; ++i) {
        // Dates fall from 1000 for /p0 to 901 for /p99, so /p99 is both the last in the file and
        // the oldest.
        hundred.push_back(samples::minimalHistoryEntry("/p" + std::to_string(i), Date{1000.0 - i}));
    }
    writeText(folder() / "scan_history.json", json::encodeText(hundred));
    ScanHistoryManager history(folder());
    ASSERT_EQ(history.loadHistory().size(), 100u);

    ASSERT_TRUE(history.saveEntry(samples::minimalHistoryEntry("/new", Date{2000})));
    const auto loaded = history.loadHistory();
    ASSERT_EQ(loaded.size(), 100u);
    EXPECT_EQ(loaded.front().filePath, "/new");
    // /new plus /p0 to /p98 makes 100.
    EXPECT_EQ(loaded.back().filePath, "/p98");  // the oldest, /p99, is gone
}

// A file of far more entries than the history keeps (not one it wrote) is
// read no further than its first hundred: what follows them is not even
// parsed, so its size does not matter, and the next save trims the file.
TEST_F(ScanHistory, OnlyTheFirstHundredEntriesOfALongerFileAreRead)
{
    std::string text = "[";
    for (int i = 0; i < 100; ++i) {
        text += json::encodeText(samples::minimalHistoryEntry("/p" + std::to_string(i), Date{1000.0 - i})) + ",";
    }
    // Thousands more that could not even be decoded, and a cut end.
    for (int i = 0; i < 20000; ++i) {
        // These lack required keys, so any that were looked at would count as unreadable and cause
        // a warning and a set-aside file. The checks below for an empty log and just two files
        // show that none were.
        text += R"({"filePath": "/x", "unknown": [1, 2, 3]},)";
    }
    text += R"({"filePath": "/cut)";
    writeText(folder() / "scan_history.json", text);
    ScanHistoryManager history(folder());
    LogCapture log;
    const auto loaded = history.loadHistory();
    ASSERT_EQ(loaded.size(), 100u);
    EXPECT_EQ(loaded.front().filePath, "/p0");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(folderNames(folder()).size(), 2u);  // the file and its lock: nothing set aside

    ASSERT_TRUE(history.saveEntry(samples::minimalHistoryEntry("/new", Date{2000})));
    // Parsing the whole text proves the cut end is gone from the file. A failed read becomes empty
    // text, which is not JSON, so the assertion below catches that too.
    const auto saved = json::parse(fs::readFile(folder() / "scan_history.json", 64 << 20).value_or(""));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), 100u);
    EXPECT_EQ(history.loadHistory().front().filePath, "/new");
}

TEST_F(ScanHistory, FileOrderIsSaveOrderAndLoadingSortsByDate)
{
    ScanHistoryManager history(folder());
    ASSERT_TRUE(history.saveEntry(samples::minimalHistoryEntry("/new", Date{500})));
    // Saved later but dated earlier, so save order and date order disagree: the file must read
    // /old, /new and a load must give /new, /old.
    ASSERT_TRUE(history.saveEntry(samples::minimalHistoryEntry("/old", Date{100})));

    const auto text = fs::readFile(history.historyURL(), 1 << 20);
    ASSERT_TRUE(text);
    const auto inFile = json::decodeText<std::vector<ScanHistoryEntry>>(*text);
    ASSERT_TRUE(inFile);
    EXPECT_EQ(paths(*inFile), (std::vector<std::string>{"/old", "/new"}));
    EXPECT_EQ(paths(history.loadHistory()), (std::vector<std::string>{"/new", "/old"}));

    // Equal dates keep their file order.
    std::vector<ScanHistoryEntry> tied{samples::minimalHistoryEntry("/x", Date{7}),
                                       samples::minimalHistoryEntry("/y", Date{9}),
                                       samples::minimalHistoryEntry("/z", Date{7})};
    writeText(history.historyURL(), json::encodeText(tied));
    // /y comes first with 9, then /x and /z, tied at 7, stay as they were in the file, which needs
    // a stable sort.
    EXPECT_EQ(paths(history.loadHistory()), (std::vector<std::string>{"/y", "/x", "/z"}));
}

TEST_F(ScanHistory, AnUnreadableFileIsSetAsideNotOverwritten)
{
    struct Case {
        const char* name;
        std::string content;
        std::vector<std::string> kept;  // the entries that still read
    };
    auto entries = Json::array({samples::minimalHistoryEntry("/a", Date{1}).toJSON(),
                                samples::minimalHistoryEntry("/b", Date{2}).toJSON()});
    // Erased from the JSON value, since an entry object always writes its riskScore.
    entries[1].erase("riskScore");
    const Case cases[] = {
        {"second entry lacks riskScore", entries.dump(), {"/a"}},
        {"not JSON", "{\"truncated", {}},
        {"not an array", "{}", {}},
        {"empty file", "", {}},
        {"bytes that are not UTF-8", "[{\"filePath\": \"\xFF\xFE\x1B[2J\n\xC3\"}]", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sub = folder() / c.name;
        // The manager comes before writeText because writeText makes no folders. A folder for each
        // case keeps the counts of set-aside files apart.
        ScanHistoryManager history(sub);
        writeText(history.historyURL(), c.content);

        LogCapture log;
        EXPECT_EQ(paths(history.loadHistory()), c.kept);
        auto names = folderNames(sub);
        std::erase(names, "scan_history.json.lock");
        // Whether a history file is there depends on the case, and std::erase does nothing when
        // the name is not found. Exactly one other file may remain.
        std::erase(names, "scan_history.json");
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(names[0].starts_with("scan_history.json.corrupt-")) << names[0];
        EXPECT_EQ(fs::readFile(sub / names[0], 1 << 20), c.content);
        ASSERT_FALSE(log.lines().empty());
        EXPECT_NE(log.lines().front().find("kept as scan_history.json.corrupt-"), std::string::npos);
        // What the parser quotes of the file reaches the log as one line of
        // valid text: no raw bytes, no terminal sequence.
        for (const auto& line : log.lines()) {
            EXPECT_TRUE(text::isValidUTF8(line)) << line;
            EXPECT_EQ(line.find_first_of("\n\x1B"), std::string::npos) << line;
        }

        // The next save starts a new file beside the kept one.
        writeText(history.historyURL(), c.content);  // broken again before a save
        // The save has to go through the same recovery as a load: it sets the damaged file aside a
        // second time, which gives the count of 2 below, and adds /c to whatever still reads.
        ASSERT_TRUE(history.saveEntry(samples::minimalHistoryEntry("/c", Date{3})));
        auto expected = c.kept;
        // /c has date 3 and /a has date 1, so the new entry sorts first.
        expected.insert(expected.begin(), "/c");
        EXPECT_EQ(paths(history.loadHistory()), expected);
        names = folderNames(sub);
        EXPECT_EQ(std::count_if(names.begin(), names.end(),
                                [](const std::string& n) { return n.starts_with("scan_history.json.corrupt-"); }),
                  2);
    }
}

// One entry that did not read (a date in words, a byte that is not UTF-8,
// nesting past the limit), a cut-off end or a file over the size cap used
// to set the whole file aside and leave the history empty.
TEST_F(ScanHistory, TheEntriesThatReadAreKeptAndTheFileSetAside)
{
    const std::string a = samples::minimalHistoryEntry("/a", Date{30}).toJSON().dump();
    const std::string b = samples::minimalHistoryEntry("/b", Date{20}).toJSON().dump();
    const std::string c = samples::minimalHistoryEntry("/c", Date{10}).toJSON().dump();
    auto withField = [](std::string entry, const std::string& field) {
        // Inserts just before the closing brace. The entry must be a non-empty object, or the
        // leading comma would make it invalid JSON.
        entry.insert(entry.size() - 1, "," + field);
        return entry;
    };
    const std::string yesterday = [&] {
        auto value = samples::minimalHistoryEntry("/b", Date{20}).toJSON();
        value["scanDate"] = "yesterday";
        return value.dump();
    }();
    std::string notUTF8 = b;
    // Changed in the finished text so that the raw bytes reach the file. 0xFF cannot occur
    // anywhere in UTF-8.
    notUTF8.replace(notUTF8.find("/b"), 2, "/\xFF\xC3");
    // The 400 brackets are balanced, so the text is well formed and its depth is the only reason
    // to reject it.
    const std::string deep = withField(b, "\"extra\":" + std::string(400, '[') + std::string(400, ']'));
    struct Case {
        const char* name;
        std::string content;
        std::size_t fileCap;
        std::vector<std::string> kept;
        // Counts entries that were begun but could not be used. It is 0 for text after the closing
        // bracket and for an object in place of the array, because neither is an entry.
        std::size_t unreadable;
    };
    const std::size_t big = ScanHistoryManager::maxFileBytes;
    // In the size cap case, the bracket, /a, a comma, /b and a comma take a.size() + b.size() + 3
    // bytes. The cap is 20 over the two sizes, so only 17 bytes of /c fall inside it: /a and /b
    // are kept and /c counts as one unreadable entry.
    const Case cases[] = {
        {"a date in words", "[" + a + "," + yesterday + "," + c + "]", big, {"/a", "/c"}, 1},
        {"bytes that are not UTF-8", "[" + a + "," + notUTF8 + "," + c + "]", big, {"/a", "/c"}, 1},
        {"nested past the limit", "[" + a + ",\n " + deep + " ,\n" + c + "]", big, {"/a", "/c"}, 1},
        {"cut off in the third entry", "[" + a + "," + b + "," + c.substr(0, 40), big, {"/a", "/b"}, 1},
        {"text after the array", "[" + a + "," + b + "] and more", big, {"/a", "/b"}, 0},
        {"over the size cap", "[" + a + "," + b + "," + c + "]", a.size() + b.size() + 20, {"/a", "/b"}, 1},
        {"an object in place of the array", "{\"entries\": [" + a + "]}", big, {}, 0},
        {"an entry that is not an object", "[" + a + ", 7, \"x\", null]", big, {"/a"}, 3},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const auto sub = folder() / k.name;
        ScanHistoryManager history(sub, k.fileCap);
        writeText(history.historyURL(), k.content);

        LogCapture log;
        // Starts empty and is filled only when a load had to repair something, so its presence is
        // itself the signal.
        std::optional<HistoryRecovery> recovery;
        EXPECT_EQ(paths(history.loadHistory(&recovery)), k.kept);
        ASSERT_TRUE(recovery);
        EXPECT_EQ(recovery->keptEntries, k.kept.size());
        EXPECT_EQ(recovery->unreadableEntries, k.unreadable);
        // The file itself is kept as it was.
        ASSERT_FALSE(recovery->setAsideAs.empty());
        EXPECT_EQ(recovery->setAsideAs.parent_path(), sub);
        EXPECT_TRUE(recovery->setAsideAs.filename().string().starts_with("scan_history.json.corrupt-"));
        // The whole content must be there, even in the size cap case, where the load itself used
        // only the first part.
        EXPECT_EQ(fs::readFile(recovery->setAsideAs, 1 << 20), k.content);

        // What read is the history now, in a private file, and reads
        // without a word.
        std::optional<HistoryRecovery> again;
        EXPECT_EQ(paths(history.loadHistory(&again)), k.kept);
        // No second report shows that the first load already replaced the damaged file with one
        // holding just the entries that read.
        EXPECT_FALSE(again);
        // When nothing could be kept there may be no history file to examine.
        if (!k.kept.empty()) {
            struct stat st {};
            ASSERT_EQ(::stat(history.historyURL().c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u);
        }
    }
}

TEST_F(ScanHistory, ASaveOverADamagedFileKeepsWhatReadsAndSaysSo)
{
    ScanHistoryManager history(folder());
    const std::string a = samples::minimalHistoryEntry("/a", Date{30}).toJSON().dump();
    writeText(history.historyURL(), "[" + a + ", {\"scanDate\": \"yesterday\"}]");
    std::optional<HistoryRecovery> recovery;
    LogCapture log;
    ASSERT_TRUE(history.saveEntry(samples::minimalHistoryEntry("/new", Date{40}), &recovery));
    ASSERT_TRUE(recovery);
    // Counts what was rescued from the old file, here /a; the entry being saved is not included.
    EXPECT_EQ(recovery->keptEntries, 1u);
    EXPECT_EQ(recovery->unreadableEntries, 1u);
    EXPECT_TRUE(stdfs::exists(recovery->setAsideAs));
    EXPECT_EQ(paths(history.loadHistory()), (std::vector<std::string>{"/new", "/a"}));

    // A sound file says nothing.
    recovery.reset();
    ASSERT_TRUE(history.saveEntry(samples::minimalHistoryEntry("/newer", Date{50}), &recovery));
    EXPECT_FALSE(recovery);
}

// The names of the set-aside files used to run out after 99 in one
// second, and the next one replaced the 99th.
TEST_F(ScanHistory, SetAsideFilesAreNeverReplacedHoweverMany)
{
    ScanHistoryManager history(folder());
    // Earlier set-aside files under every name the next few seconds give.
    std::vector<std::string> decoys;
    const std::time_t now = std::time(nullptr);
    for (std::time_t second = now; second < now + 3; ++second) {
        std::tm tm{};
        // The stamps are in GMT, so the decoys must be too, or they would miss the names the
        // manager tries on a machine in another time zone.
        gmtime_r(&second, &tm);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
        const std::string base = "scan_history.json.corrupt-" + std::string(stamp);
        decoys.push_back(base);
        // The plain name and the suffixes -2 to -120 make 120 names a second, 360 over the three
        // seconds, well past two-digit suffixes.
        for (int n = 2; n <= 120; ++n) {
            decoys.push_back(base + "-" + std::to_string(n));
        }
    }
    for (const auto& name : decoys) {
        // Each decoy contains its own name, so a replaced or swapped file shows up when it is read
        // back below.
        writeText(folder() / name, name);
    }
    writeText(history.historyURL(), "{\"broken");
    LogCapture log;
    EXPECT_TRUE(history.loadHistory().empty());
    for (const auto& name : decoys) {
        EXPECT_EQ(fs::readFile(folder() / name, 1 << 10), name);
    }
    auto names = folderNames(folder());
    std::erase(names, "scan_history.json.lock");
    // One file beyond the decoys is allowed, so no empty history file may be written beside the
    // set-aside one.
    ASSERT_EQ(names.size(), decoys.size() + 1);
    bool kept = false;
    for (const auto& name : names) {
        // The name chosen for the set-aside file is not known in advance, so it is found by its
        // content.
        kept = kept || fs::readFile(folder() / name, 1 << 10) == "{\"broken";
    }
    EXPECT_TRUE(kept);
}

// A lock file that could not be locked used to be passed over, so parallel
// saves could each read the same file and one of them lose the other's entry.
TEST_F(ScanHistory, ALockThatCannotBeTakenStopsEveryOperation)
{
    for (const char* kind : {"folder", "link"}) {
        SCOPED_TRACE(kind);
        const auto sub = folder() / kind;
        ScanHistoryManager history(sub);
        // Saved while the lock still works, so there is a real history that the refused operations
        // could damage.
        ASSERT_TRUE(history.saveEntry(samples::minimalHistoryEntry("/kept", Date{1})));
        const auto before = fs::readFile(history.historyURL(), 1 << 20);
        // concat joins the text without a separator, giving scan_history.json.lock; operator/
        // would make it a path inside the file.
        const auto lockPath = stdfs::path(history.historyURL()).concat(".lock");
        stdfs::remove(lockPath);
        if (std::string_view(kind) == "folder") {
            stdfs::create_directory(lockPath);
        } else {
            // The link points to a file that does not exist. Opening it with creation allowed and
            // following it would make "elsewhere", which the check below rules out.
            stdfs::create_symlink(sub / "elsewhere", lockPath);
        }

        LogCapture log;
        EXPECT_FALSE(history.saveEntry(samples::minimalHistoryEntry("/new", Date{2})));
        // A refused load looks the same to the caller as an empty history; only the log tells them
        // apart.
        EXPECT_TRUE(history.loadHistory().empty());
        history.clearHistory();
        EXPECT_EQ(fs::readFile(history.historyURL(), 1 << 20), before);
        EXPECT_FALSE(stdfs::exists(sub / "elsewhere"));
        // One line each for the save, the load and the clear.
        ASSERT_EQ(log.lines().size(), 3u);
        EXPECT_NE(log.lines().front().find("lock file cannot be locked"), std::string::npos) << log.lines().front();
    }
}

TEST_F(ScanHistory, ConcurrentSavesFromManyManagersLoseNothing)
{
    constexpr int threads = 8;
    constexpr int perThread = 6;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // t is copied because the loop changes it while the threads run. The captured fixture
        // outlives them, as all are joined before the test ends.
        workers.emplace_back([this, t] {
            ScanHistoryManager history(folder());  // one manager per window, as the app does
            for (int i = 0; i < perThread; ++i) {
                // Every path is unique, since a repeated one would replace an entry and lower the
                // count. The total of 8 * 6 = 48 also stays under the limit of 100, so a missing
                // entry can only be a lost save.
                auto entry = samples::minimalHistoryEntry("/t" + std::to_string(t) + "-" + std::to_string(i),
                                                          Date{static_cast<double>(t * 100 + i)});
                EXPECT_TRUE(history.saveEntry(entry));
                EXPECT_FALSE(history.loadHistory().empty());
            }
        });
    }
    for (auto& w : workers) {
        w.join();
    }
    const auto loaded = ScanHistoryManager(folder()).loadHistory();
    EXPECT_EQ(loaded.size(), static_cast<std::size_t>(threads * perThread));
    auto names = folderNames(folder());
    // The exact listing also rules out leftover temporary files and set-aside files; one of the
    // latter would mean some thread had read a half-written history.
    EXPECT_EQ(names, (std::vector<std::string>{"scan_history.json", "scan_history.json.lock"}));
}

TEST_F(ScanHistory, ClearingRemovesTheFileAndIsSilentWhenThereIsNone)
{
    ScanHistoryManager history(folder());
    LogCapture log;
    history.clearHistory();
    EXPECT_TRUE(history.loadHistory().empty());
    ASSERT_TRUE(history.saveEntry(samples::minimalHistoryEntry("/a", Date{1})));
    history.clearHistory();
    // Clearing deletes the file and does not write an empty array in its place.
    EXPECT_FALSE(stdfs::exists(history.historyURL()));
    EXPECT_TRUE(stdfs::exists(folder()));
    EXPECT_TRUE(history.loadHistory().empty());
    EXPECT_TRUE(log.lines().empty());
    // A manager stays usable after clearing: the next save creates the file again.
    ASSERT_TRUE(history.saveEntry(samples::minimalHistoryEntry("/b", Date{2})));
    EXPECT_EQ(history.loadHistory().size(), 1u);
}

TEST_F(ScanHistory, DefaultLocationIsTheApplicationSupportFolder)
{
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied into a string because setenv may invalidate the pointer from getenv. nullopt means
    // the variable was unset, which is restored differently from an empty value.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("XDG_DATA_HOME", folder().c_str(), 1);
    const auto url = ScanHistoryManager::defaultHistoryURL();
    EXPECT_EQ(url, folder() / "Quorvane" / "scan_history.json");
    // Checked before a manager is built on this path, so asking for the default location is what
    // creates the folder.
    EXPECT_TRUE(stdfs::is_directory(folder() / "Quorvane"));
    EXPECT_EQ(ScanHistoryManager().historyURL(), url);
    // The environment is shared by every test in the process. The checks above are EXPECT and not
    // ASSERT, so a failed one still reaches this restore.
    if (saved) {
        ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}
