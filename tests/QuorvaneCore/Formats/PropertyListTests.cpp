/*
 * Checks PropertyList from both ends: values built in memory are written as XML or binary and
 * parsed back, and hand-made bytes are fed straight to the parser. sampleDictionary supplies the
 * valid list that several tests round-trip, damage or save to a file. binaryList assembles lists
 * from raw object bytes, which makes cycles, bad references and bad keys possible. The tests for
 * depth, object count and value bytes pair an input at the cap with one just past it. The file
 * tests write into a temporary directory, read back under given caps and compare the reported
 * Failure.
 */
#include "QuorvaneCore/Formats/PropertyList.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace quorvane {
namespace {

using PL = PropertyList;

// Mixes string, array, integer, real, Boolean, data, date and nested dictionary values, so one
// comparison covers them together. The values survive both formats exactly: 2.0 has no rounding
// and the date falls on a whole second. CFBundleIdentifier has to stay first and Nested last,
// because the round trip checks the order.
PropertyList sampleDictionary()
{
    return PL::dictionary({
        {"CFBundleIdentifier", PL::string("com.example.app <&>")},
        {"UIDeviceFamily", PL::array({PL::integer(1), PL::integer(2)})},
        {"Negative", PL::integer(-42)},
        {"Scale", PL::real(2.0)},
        {"Enabled", PL::boolean(true)},
        {"Blob", PL::data(std::string("\0\x01\xff", 3))},
        {"Built", PL::date(PL::Date(std::chrono::seconds(1'700'000'000)))},
        {"Nested", PL::dictionary({{"Inner", PL::stringArray({"a", "b"})}})},
    });
}

// A binary list from raw object encodings: one-byte offsets and references,
// the first object on top.
std::string binaryList(const std::vector<std::string>& objects, std::size_t top = 0)
{
    // The eight-byte header comes first, so object 0 starts at offset 8. Offsets are taken from
    // the start of the whole list, not from the first object.
    std::string out = "bplist00";
    std::vector<std::size_t> offsets;
    for (const auto& object : objects) {
        offsets.push_back(out.size());
        out += object;
    }
    // The offset table begins where the objects end. Its position and the offsets in it are stored
    // in one byte, so header and objects together must stay below 256 bytes. The largest list here
    // has 40 three-byte arrays and one more byte: 8 + 120 + 1 = 129.
    const std::size_t table = out.size();
    for (auto offset : offsets) {
        out.push_back(static_cast<char>(offset));
    }
    // The trailer holds big-endian fields: offset size at byte 6, reference size at byte 7, then
    // eight-byte numbers for the object count, the top object and the table position. Writing just
    // their last bytes (15, 23 and 31) is enough for values below 256.
    std::string trailer(32, '\0');
    trailer[6] = 1;
    trailer[7] = 1;
    trailer[15] = static_cast<char>(objects.size());
    trailer[23] = static_cast<char>(top);
    trailer[31] = static_cast<char>(table);
    return out + trailer;
}

TEST(PropertyList, RoundTripsEveryTypeThroughXMLAndBinary)
{
    const PropertyList original = sampleDictionary();
    for (const std::string& bytes : {original.toXML(), original.toBinary()}) {
        // The first eight bytes name the format in a failure message: bplist00 for binary, the
        // start of the markup for XML.
        SCOPED_TRACE(bytes.substr(0, 8));
        auto parsed = PL::parse(bytes);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(*parsed, original);
        EXPECT_EQ(parsed->stringFor("CFBundleIdentifier"), "com.example.app <&>");
        EXPECT_EQ(parsed->integerFor("Negative"), -42);
        EXPECT_EQ(parsed->get("Scale")->asReal(), 2.0);
        // The length 3 is given because the data starts with a NUL, at which a plain literal would
        // end as an empty string.
        EXPECT_EQ(parsed->get("Blob")->asData(), std::string("\0\x01\xff", 3));
        EXPECT_EQ(parsed->get("Built")->asDate(), PL::Date(std::chrono::seconds(1'700'000'000)));
        EXPECT_EQ(parsed->get("UIDeviceFamily")->asIntegerArray(), (std::vector<std::int64_t>{1, 2}));
        // Stops the test on a missing node, since the next line dereferences the same lookup.
        ASSERT_NE(parsed->get("Nested", "Inner"), nullptr);
        EXPECT_EQ(parsed->get("Nested", "Inner")->asStringArray(), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(parsed->get("Nested", "Missing"), nullptr);
        // File order is kept.
        EXPECT_EQ(parsed->entries().front().first, "CFBundleIdentifier");
        EXPECT_EQ(parsed->entries().back().first, "Nested");
    }
    // Comparing parsed values would not show how the text was escaped, so the raw XML is searched
    // for the entities that stand for <, & and >.
    EXPECT_NE(original.toXML().find("com.example.app &lt;&amp;&gt;"), std::string::npos);
}

TEST(PropertyList, AccessorsAnswerOnlyForTheirOwnType)
{
    // The keys hold look-alike values, such as 1 as an integer, a real and a string, so that an
    // accessor which converts between types would be caught.
    auto parsed = PL::parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>yes</key><true/>
  <key>one</key><integer>1</integer>
  <key>oneReal</key><real>1</real>
  <key>oneText</key><string>1</string>
  <key>trueText</key><string>true</string>
  <key>mixed</key><array><string>a</string><integer>2</integer></array>
  <key>texts</key><array><string>a</string><string>b</string></array>
  <key>empty</key><array/>
</dict></plist>)");
    ASSERT_TRUE(parsed);
    const PL& d = *parsed;

    EXPECT_EQ(d.booleanFor("yes"), true);
    // A Boolean does not pass for the integer 1, nor does the integer 1 pass for true in the next
    // check.
    EXPECT_EQ(d.integerFor("yes"), std::nullopt);
    EXPECT_EQ(d.booleanFor("one"), std::nullopt);
    EXPECT_EQ(d.booleanFor("trueText"), std::nullopt);
    EXPECT_EQ(d.integerFor("one"), 1);
    EXPECT_EQ(d.get("one")->asReal(), std::nullopt);
    EXPECT_EQ(d.integerFor("oneReal"), std::nullopt);
    EXPECT_EQ(d.get("oneReal")->asReal(), 1.0);
    EXPECT_EQ(d.integerFor("oneText"), std::nullopt);
    EXPECT_EQ(d.stringFor("one"), std::nullopt);
    // One item of the wrong type makes the whole array answer nullopt, for strings and integers
    // alike. The fitting items are not returned on their own.
    EXPECT_EQ(d.stringArrayFor("mixed"), std::nullopt);
    EXPECT_EQ(d.get("mixed")->asIntegerArray(), std::nullopt);
    EXPECT_EQ(d.stringArrayFor("texts"), (std::vector<std::string>{"a", "b"}));
    // An empty array is a real answer, an engaged but empty vector. A missing key gives nullopt,
    // so callers can tell the two apart.
    EXPECT_EQ(d.stringArrayFor("empty"), std::vector<std::string>{});
    EXPECT_EQ(d.stringArrayFor("missing"), std::nullopt);
    EXPECT_EQ(d.get("texts")->at(1)->asString(), "b");
    // An index equal to the size gives null instead of throwing, and so does looking up a key in
    // an array.
    EXPECT_EQ(d.get("texts")->at(2), nullptr);
    EXPECT_EQ(d.get("texts")->get("a"), nullptr);
    // items() and entries() on a scalar give an empty range, so code may loop over them without
    // checking the type first.
    EXPECT_TRUE(d.get("yes")->items().empty());
    EXPECT_TRUE(d.get("yes")->entries().empty());
}

TEST(PropertyList, RepeatedKeyKeepsItsLastValue)
{
    auto parsed = PL::parse("<plist><dict><key>a</key><string>first</string><key>b</key><true/>"
                            "<key>a</key><string>last</string></dict></plist>");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->size(), 2u);
    EXPECT_EQ(parsed->stringFor("a"), "last");
    EXPECT_EQ(parsed->entries().at(0).first, "a");  // the first place stays
    EXPECT_EQ(parsed->entries().at(1).first, "b");
    // The factory follows the same rule as the parser: the later of two equal keys wins.
    EXPECT_EQ(PL::dictionary({{"k", PL::integer(1)}, {"k", PL::integer(2)}}).integerFor("k"), 2);

    // Many keys, every one given twice: each keeps its first place and its last value.
    auto twice = [](int keys, std::string_view form = "key%") {
        std::string xml = "<plist><dict>";
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < keys; ++i) {
                std::string key(form);
                key.replace(key.find('%'), 1, std::to_string(i));
                xml += "<key>" + key + "</key><integer>" + std::to_string(i + round * keys) + "</integer>";
            }
        }
        return xml + "</dict></plist>";
    };
    // The largest number of distinct keys for which repeats are accepted; the same list with 257
    // keys is refused further down.
    constexpr int kKeys = 256;
    const auto many = PL::parse(twice(kKeys));
    ASSERT_TRUE(many);
    // The list names 512 pairs, but the repeats collapse into 256 entries.
    ASSERT_EQ(many->size(), static_cast<std::size_t>(kKeys));
    for (int i : {0, 1, kKeys / 2, kKeys - 1}) {
        EXPECT_EQ(many->entries().at(static_cast<std::size_t>(i)).first, "key" + std::to_string(i));
        EXPECT_EQ(many->integerFor("key" + std::to_string(i)), i + kKeys);
    }
    // The XML parser walks a dictionary for each repeat: 20,000 keys given
    // twice took seconds per read. A larger dictionary may not repeat a key,
    // nor hold keys that might (markup or entities), while many distinct keys are fine.
    EXPECT_FALSE(PL::parse(twice(20'000)));
    EXPECT_FALSE(PL::parse(twice(kKeys + 1)));
    // The entity &#101; is the letter e, so these names decode to key0, key1 and so on. Comparing
    // the raw text is not enough to rule out repeats among such names.
    EXPECT_FALSE(PL::parse(twice(kKeys + 1, "k&#101;y%")));
    // No name occurs twice here, which shows that the refusals above come from the repeats and not
    // from the size of the dictionary.
    std::string unique = "<plist><dict>";
    for (int i = 0; i < 40'000; ++i) {
        unique += "<key>key" + std::to_string(i) + "</key><true/>";
    }
    const auto wide = PL::parse(unique + "</dict></plist>");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->size(), 40'000u);
}

TEST(PropertyList, DictionaryEqualityIgnoresKeyOrder)
{
    EXPECT_EQ(PL::dictionary({{"a", PL::integer(1)}, {"b", PL::integer(2)}}),
              PL::dictionary({{"b", PL::integer(2)}, {"a", PL::integer(1)}}));
    // Integer 1 and real 1 differ although the numbers are equal, because the type is part of the
    // value.
    EXPECT_NE(PL::dictionary({{"a", PL::integer(1)}}), PL::dictionary({{"a", PL::real(1)}}));
    // Arrays, unlike dictionaries, compare by position.
    EXPECT_NE(PL::array({PL::integer(1), PL::integer(2)}), PL::array({PL::integer(2), PL::integer(1)}));
}

TEST(PropertyList, RefusesMalformedInput)
{
    const std::string binary = sampleDictionary().toBinary();
    // Covers empty input, plain text, XML cut short, a dictionary that is not closed, a bare
    // binary header and half a binary list. The last two are whole in layout but wrong in content:
    // top object 5 in a list of one object, and an array whose single item is object 7.
    const std::vector<std::string> bad = {
        "",
        "not a property list",
        "<plist><dict><key>a</key>",
        "<plist><dict><key>a</key><integer>1</integer></plist>",
        "bplist00",
        binary.substr(0, binary.size() / 2),
        // trailer pointing past the end
        binaryList({"\x08"}, 5),
        // an array referring to an object that does not exist
        binaryList({std::string("\xA1\x07", 2)}),
    };
    for (const auto& bytes : bad) {
        SCOPED_TRACE(bytes);
        EXPECT_FALSE(PL::parse(bytes));
    }
}

TEST(PropertyList, SurvivesEveryTruncationAndByteFlipOfABinaryList)
{
    const std::string binary = sampleDictionary().toBinary();
    // The results are ignored here and in the next loop, since a damaged list may still be
    // readable. What matters is that parse returns instead of crashing or hanging.
    for (std::size_t length = 0; length < binary.size(); ++length) {
        (void)PL::parse(binary.substr(0, length));
    }
    for (std::size_t i = 0; i < binary.size(); ++i) {
        // Flips the lowest bit, the highest bit and then all bits of one byte, so lengths, type
        // markers, references and trailer fields change by both small and large steps.
        for (unsigned char flip : {0x01, 0x80, 0xFF}) {
            std::string damaged = binary;
            damaged[i] = static_cast<char>(static_cast<unsigned char>(damaged[i]) ^ flip);
            (void)PL::parse(damaged);
        }
    }
    // Getting this far is the result: a crash in one of the loops would have ended the process
    // first.
    SUCCEED();
}

TEST(PropertyList, LimitsNestingDepth)
{
    auto nestedXML = [](std::size_t depth) {
        std::string xml = "<plist>";
        for (std::size_t i = 0; i < depth; ++i) {
            xml += "<array>";
        }
        for (std::size_t i = 0; i < depth; ++i) {
            xml += "</array>";
        }
        return xml + "</plist>";
    };
    // The cap is inclusive: kMaxDepth arrays inside one another are accepted and one more is
    // refused.
    EXPECT_TRUE(PL::parse(nestedXML(PL::kMaxDepth)));
    EXPECT_FALSE(PL::parse(nestedXML(PL::kMaxDepth + 1)));
    // Deep enough to overflow a recursive parser's stack.
    EXPECT_FALSE(PL::parse(nestedXML(200'000)));
    // Empty containers written as <array/> do not nest.
    std::string flat = "<plist><array>";
    // Makes 2,000 empty containers side by side in one array, so the list is long but only two
    // levels deep.
    for (int i = 0; i < 1000; ++i) {
        flat += "<array/><dict/>";
    }
    EXPECT_TRUE(PL::parse(flat + "</array></plist>"));

    auto nestedBinary = [](std::size_t depth) {
        // Starts from an integer and wraps it depth times. The list with kMaxDepth arrays is still
        // accepted, so the integer in the middle does not count as a level.
        PL value = PL::integer(7);
        for (std::size_t i = 0; i < depth; ++i) {
            value = PL::array({value});
        }
        return value.toBinary();
    };
    EXPECT_TRUE(PL::parse(nestedBinary(PL::kMaxDepth)));
    EXPECT_FALSE(PL::parse(nestedBinary(PL::kMaxDepth + 1)));
}

TEST(PropertyList, RefusesCyclesAndExponentialSharingInBinaryLists)
{
    // Object 0 is an array holding itself.
    EXPECT_FALSE(PL::parse(binaryList({std::string("\xA1\x00", 2)})));
    // Two arrays holding each other.
    EXPECT_FALSE(PL::parse(binaryList({std::string("\xA1\x01", 2), std::string("\xA1\x00", 2)})));

    // Each array holds the next one twice: 40 objects unfold into 2^40 values.
    std::vector<std::string> objects;
    // Object i is a two-item array (0xA2) whose items are both object i + 1. Object 39 refers to
    // object 40, the Boolean added after the loop, so no reference points outside the list.
    for (int i = 0; i < 40; ++i) {
        objects.push_back({'\xA2', static_cast<char>(i + 1), static_cast<char>(i + 1)});
    }
    objects.push_back("\x08");  // false
    EXPECT_FALSE(PL::parse(binaryList(objects)));

    // Sharing that stays small is fine.
    auto shared = PL::parse(binaryList({std::string("\xA3\x01\x01\x01", 4), "\x09"}));
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->size(), 3u);
    EXPECT_EQ(shared->at(2)->asBoolean(), true);
}

// An array read from a binary list used to be walked from its start for
// every element: 200,000 items took minutes.
TEST(PropertyList, LongBinaryArraysParseWhole)
{
    // The array and its items make 200,001 objects. The parse below uses the default cap, so
    // kMaxNodes has to be at least that large.
    const std::vector<PL> items(200'000, PL::integer(7));
    const auto parsed = PL::parse(PL::array(items).toBinary());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->size(), items.size());
    EXPECT_EQ(parsed->at(items.size() - 1)->asInteger(), 7);
}

TEST(PropertyList, ObjectCapCountsKeysValuesAndContainers)
{
    const PL dictionary = PL::dictionary({{"a", PL::integer(1)}, {"b", PL::array({PL::boolean(true)})}});
    // The dictionary, two keys, an integer, an array and its Boolean.
    for (const auto& bytes : {dictionary.toXML(), dictionary.toBinary()}) {
        // The object cap is inclusive and counts alike in both formats: six objects pass with a
        // cap of 6 and fail with 5.
        EXPECT_TRUE(PL::parse(bytes, 6));
        EXPECT_FALSE(PL::parse(bytes, 5));
    }
    // A shared binary object counts at every use.
    const auto shared = binaryList({std::string("\xA3\x01\x01\x01", 4), "\x09"});
    // Two objects are stored, but the array uses the second one three times, which makes 1 + 3 = 4
    // counted objects.
    EXPECT_TRUE(PL::parse(shared, 4));
    EXPECT_FALSE(PL::parse(shared, 3));
}

// A 4,000-byte string written once and referred to from an array many
// times: a few kilobytes of file that unfold to megabytes.
std::string sharedStringList(std::size_t references, std::size_t stringBytes = 4000)
{
    // The array is filled with copies of this one value, which is what lets the writer store the
    // text once and refer to it.
    const PL text = PL::string(std::string(stringBytes, 'x'));
    return PL::dictionary({{"CFBundleLocalizations", PL::array(std::vector<PL>(references, text))}}).toBinary();
}

TEST(PropertyList, ValueBytesCountSharedStringsAtEveryUse)
{
    // 10,000 references: 40 MB of strings from a list of some 20 KB. The
    // object cap alone let it through.
    const auto bomb = sharedStringList(10'000);
    // Confirms that the text was stored once. Written out for each reference it would take 40 MB,
    // and the test would no longer show how a small file unfolds.
    ASSERT_LT(bomb.size(), 64u * 1024);
    // Set to a reason other than the expected one, so a parse that fails without filling it in
    // does not pass.
    PL::Failure why = PL::Failure::malformed;
    EXPECT_FALSE(PL::parse(bomb, PL::kMaxNodes, &why));
    EXPECT_EQ(why, PL::Failure::tooManyValueBytes);

    // 100 references (400 KB) pass, and the cap is exact: keys count too.
    const auto small = sharedStringList(100);
    // Adds 400,000 bytes of strings and the 21 bytes of the key, 400,021 in all. A cap of exactly
    // that passes, and one byte less fails.
    const std::size_t bytes = 100 * 4000 + std::string_view("CFBundleLocalizations").size();
    const auto parsed = PL::parse(small);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->get("CFBundleLocalizations")->size(), 100u);
    EXPECT_TRUE(PL::parse(small, PL::kMaxNodes, nullptr, bytes));
    EXPECT_FALSE(PL::parse(small, PL::kMaxNodes, &why, bytes - 1));
    EXPECT_EQ(why, PL::Failure::tooManyValueBytes);
    // Data counts like strings; UTF-16 strings by their stored bytes.
    const auto data = PL::array(std::vector<PL>(10, PL::data(std::string(1000, '\x01')))).toBinary();
    EXPECT_TRUE(PL::parse(data, PL::kMaxNodes, nullptr, 10'000));
    EXPECT_FALSE(PL::parse(data, PL::kMaxNodes, nullptr, 9'999));
    // Each string takes 6 bytes as UTF-16, so ten make 60. Counted as UTF-8 they would be 5 bytes
    // each and 50 in all, and the cap of 59 would let them through.
    const auto wide = PL::array(std::vector<PL>(10, PL::string("\xC3\xA9t\xC3\xA9"))).toBinary();  // 3 UTF-16 units
    EXPECT_TRUE(PL::parse(wide, PL::kMaxNodes, nullptr, 60));
    EXPECT_FALSE(PL::parse(wide, PL::kMaxNodes, nullptr, 59));

    // A file is read under its own cap: 5,000 references (20 MB) pass the
    // default cap but not a file cap of 16 MB.
    auto dir = fs::TemporaryDirectory::create();
    ASSERT_TRUE(dir);
    const auto file = dir->path() / "Info.plist";
    ASSERT_FALSE(fs::writeAtomically(file, sharedStringList(5'000)));
    EXPECT_TRUE(PL::readDictionaryFile(file));
    // The second argument bounds the unfolded values too, not just the file on disk: the file is a
    // few kilobytes, but 5,000 * 4,000 = 20,000,000 bytes exceed 16,777,216.
    EXPECT_FALSE(PL::readDictionaryFile(file, 16u << 20, PL::kMaxNodes, &why));
    EXPECT_EQ(why, PL::Failure::tooManyValueBytes);
}

// A dictionary key holding a NUL, or a key that is not a string, made
// libplist abort the process; such a list is refused.
TEST(PropertyList, RefusesDictionaryKeysThatLibplistCannotRead)
{
    // The literal is split because \x52a would be read as one longer hex escape. 0x52 marks an
    // ASCII string of two bytes.
    const std::string nulKey("\x52" "a\0", 3);       // ASCII "a\0"
    const std::string wideNul("\x61\x00\x00", 3);   // UTF-16 U+0000
    for (const auto& key : {nulKey, wideNul, std::string("\x10\x07")}) {  // the last: an integer
        PL::Failure why = PL::Failure::unreadable;
        // 0xD1 is a dictionary of one pair, with object 1 as its key and object 2, true, as its
        // value. Just the key changes between rounds, so the key is what gets the list refused.
        EXPECT_FALSE(PL::parse(binaryList({std::string("\xD1\x01\x02", 3), key, "\x09"}), PL::kMaxNodes, &why));
        EXPECT_EQ(why, PL::Failure::malformed);
    }
    // The same dictionary with an ordinary one-letter key parses, which shows that its layout was
    // not the reason for the refusals.
    const auto fine = PL::parse(binaryList({std::string("\xD1\x01\x02", 3), "\x51k", "\x09"}));
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->booleanFor("k"), true);
}

// Why a list was not read, for each way a file can fail.
TEST(PropertyList, SaysWhyAListWasNotRead)
{
    auto dir = fs::TemporaryDirectory::create();
    ASSERT_TRUE(dir);
    const auto write = [&](const std::string& name, const std::string& bytes) {
        // An EXPECT is used because an ASSERT returns without a value, which a lambda that returns
        // a path cannot do.
        EXPECT_FALSE(fs::writeAtomically(dir->path() / name, bytes));
        return dir->path() / name;
    };
    std::string deep = "<plist>";
    // Opens kMaxDepth + 1 arrays and closes none. The expected answer is tooDeep and not
    // malformed, so the depth has to be noticed before the missing end tags.
    for (std::size_t i = 0; i <= PL::kMaxDepth; ++i) {
        deep += "<array>";
    }
    const auto good = write("good.plist", sampleDictionary().toBinary());
    // The link leads to a readable list, so it can be refused only for being a link.
    std::filesystem::create_symlink(good, dir->path() / "link.plist");
    std::filesystem::create_directory(dir->path() / "folder.plist");
    std::string damaged = sampleDictionary().toBinary();
    // The low byte of the top object index is byte 23 of the 32-byte trailer, and size - 32 + 23
    // is size - 9.
    damaged[damaged.size() - 9] = '\x7f';  // the top object is past the last one
    const std::vector<PL> many(1500, PL::integer(1));

    struct Case {
        std::filesystem::path file;
        PL::Failure why;
    };
    const Case cases[] = {
        {dir->path() / "missing.plist", PL::Failure::missing},
        {dir->path() / "link.plist", PL::Failure::notRegularFile},
        {dir->path() / "folder.plist", PL::Failure::notRegularFile},
        {write("large.plist", std::string(4096, ' ') + sampleDictionary().toXML()), PL::Failure::tooLarge},
        {write("empty.plist", ""), PL::Failure::empty},
        {write("garbage.plist", "not a property list at all"), PL::Failure::malformed},
        {write("damaged.plist", damaged), PL::Failure::malformed},
        {write("deep.plist", deep), PL::Failure::tooDeep},
        {write("many.plist", PL::array(many).toBinary()), PL::Failure::tooManyObjects},
        {write("array.plist", PL::array().toXML()), PL::Failure::notDictionary},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.filename().string());
        // None of the cases expects unreadable, so a reason that was not filled in shows up as a
        // mismatch.
        PL::Failure why = PL::Failure::unreadable;
        // The caps are 4,096 bytes and 1,000 objects. The large file exceeds the first through its
        // leading spaces alone, and the array of 1,500 integers exceeds the second with 1,501
        // objects.
        EXPECT_FALSE(PL::readDictionaryFile(c.file, 4096, 1000, &why));
        EXPECT_EQ(why, c.why);
    }
    // The undamaged list passes under the same caps, so they are not what refuses the damaged one.
    EXPECT_TRUE(PL::readDictionaryFile(good, 4096, 1000));
}

TEST(PropertyList, ReadsOnlyRegularFilesWithinTheCap)
{
    auto dir = fs::TemporaryDirectory::create();
    ASSERT_TRUE(dir);
    const auto plistPath = dir->path() / "Info.plist";
    const std::string xml = sampleDictionary().toXML();
    ASSERT_FALSE(fs::writeAtomically(plistPath, xml));
    ASSERT_FALSE(fs::writeAtomically(dir->path() / "array.plist", PL::array().toXML()));
    std::filesystem::create_symlink(plistPath, dir->path() / "link.plist");
    std::filesystem::create_directory(dir->path() / "folder.plist");

    EXPECT_TRUE(PL::readFile(plistPath));
    EXPECT_TRUE(PL::readDictionaryFile(plistPath));
    // One byte less than the file's own size is too small a cap, while the default cap above
    // accepts the file.
    EXPECT_FALSE(PL::readFile(plistPath, xml.size() - 1));
    EXPECT_FALSE(PL::readFile(dir->path() / "link.plist"));
    EXPECT_FALSE(PL::readFile(dir->path() / "folder.plist"));
    EXPECT_FALSE(PL::readFile(dir->path() / "missing.plist"));
    // Any list will do for readFile, while readDictionaryFile also demands a dictionary at the
    // top.
    EXPECT_TRUE(PL::readFile(dir->path() / "array.plist"));
    EXPECT_FALSE(PL::readDictionaryFile(dir->path() / "array.plist"));
}

TEST(PropertyList, CopiesShareTheTree)
{
    const PL original = sampleDictionary();
    const PL copy = original;  // NOLINT(performance-unnecessary-copy-initialization)
    // get returns pointers, so this compares addresses and not contents: both copies have to lead
    // to the very same node.
    EXPECT_EQ(original.get("Nested"), copy.get("Nested"));
}

}  // namespace
}  // namespace quorvane
