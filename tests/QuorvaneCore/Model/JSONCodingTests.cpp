/*
 * Tests the JSON layer the models are built on, along with the Base64, hex digest and version
 * helpers. Readers are strict about types and report failure in two ways: decodeText and parse
 * return an empty optional with an error text, while required, optional and decode throw a
 * DecodeError naming the place. Parsing also bounds the nesting depth, keeps keys in their order
 * and must stay fast on very long documents.
 */
#include "QuorvaneCore/Infrastructure/Base64.hpp"
#include "QuorvaneCore/Infrastructure/DigestHex.hpp"
#include "QuorvaneCore/Model/FrameworkInfo.hpp"
#include "QuorvaneCore/Model/ThirdPartySDK.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"
#include "QuorvaneCore/Model/Version.hpp"

#include <gtest/gtest.h>

#include <openssl/sha.h>

#include <cstdint>
#include <string>

using namespace quorvane;
using json::Json;

namespace {

// Tells whether a text can be read as T. Malformed JSON and a value of the wrong type both come
// back as an empty optional, so they look the same here.
template <class T>
bool reads(const char* text)
{
    return json::decodeText<T>(text).has_value();
}

}  // namespace

TEST(JSONCoding, ScalarReadersAreStrictAboutTypes)
{
    struct Case {
        const char* text;
        bool asInteger;
        bool asDouble;
        bool asBool;
        bool asString;
    };
    // An integer is accepted by value, not by spelling: 3.0 loses nothing as an integer, while 3.5
    // would. 18446744073709551615 is 2^64 - 1, too large for a signed 64-bit integer, so it can be
    // read as a double but not as an integer.
    const Case cases[] = {
        {"3", true, true, false, false},
        {"-7", true, true, false, false},
        {"3.0", true, true, false, false},  // a whole number written with a fraction
        {"3.5", false, true, false, false},
        {"1e300", false, true, false, false},
        {"18446744073709551615", false, true, false, false},  // above the signed range
        {"\"3\"", false, false, false, true},
        {"true", false, false, true, false},
        {"1", true, true, false, false},  // 1 is no Boolean
        {"null", false, false, false, false},
        {"[]", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(reads<std::int64_t>(c.text), c.asInteger);
        EXPECT_EQ(reads<double>(c.text), c.asDouble);
        EXPECT_EQ(reads<bool>(c.text), c.asBool);
        EXPECT_EQ(reads<std::string>(c.text), c.asString);
    }
}

TEST(JSONCoding, FieldReadersTreatNullAsAbsentAndIgnoreUnknownKeys)
{
    const auto o = Json::parse(R"({"name":"A","version":null,"extra":{"deep":[1,2]}})");
    EXPECT_EQ(json::required<std::string>(o, "name"), "A");
    EXPECT_FALSE(json::optional<std::string>(o, "version").has_value());
    EXPECT_EQ(json::valueOr<std::string>(o, "version", "fallback"), "fallback");
    // Null counts as absent, so a required member that is null fails just as a missing one does.
    EXPECT_THROW(json::required<std::string>(o, "version"), json::DecodeError);
    EXPECT_THROW(json::optional<bool>(o, "name"), json::DecodeError);  // present, wrong form
    EXPECT_EQ(json::decode<FrameworkInfo>(o), (FrameworkInfo{"A", std::nullopt}));
}

TEST(JSONCoding, ErrorsNameThePlaceOfTheFault)
{
    std::string error;
    // The first element is valid, so the place must name the second, counted from zero, followed
    // by the member at fault.
    const auto list = json::decodeText<std::vector<FrameworkInfo>>(R"([{"name":"A"},{"name":7}])", &error);
    EXPECT_FALSE(list);
    EXPECT_EQ(error, "[1].name: expected a string");

    const auto o = Json::parse(R"({"frameworks":[{"version":"1"}]})");
    // required reports by throwing, and FAIL catches the case where it returns normally. The place
    // is put together from the outside in: the member "frameworks", index 0 in it, then the member
    // "name" that the element lacks.
    try {
        json::required<std::vector<FrameworkInfo>>(o, "frameworks");
        FAIL() << "expected a decoding error";
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.place(), "frameworks[0].name");
        EXPECT_EQ(e.message(), "missing required key");
    }
}

TEST(JSONCoding, ParseRefusesWhatCannotBeTrustedWithoutThrowing)
{
    std::string error;
    EXPECT_FALSE(json::parse("{\"a\":1} trailing", &error));
    EXPECT_FALSE(json::parse("\"\xff\xfe\"", &error));  // invalid UTF-8
    EXPECT_FALSE(json::parse("", &error));
    // 10,000 nested arrays must be refused with a message, not exhaust the stack. The 50 levels
    // below stay within the default limit.
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    EXPECT_FALSE(json::parse(deep, &error));
    EXPECT_EQ(error, "nesting too deep");
    EXPECT_TRUE(json::parse(std::string(50, '[') + std::string(50, ']')));
}

// A parser callback limiting the depth made the library rescan a parent at
// the end of each value, and an ordered object compared each new key with
// every earlier one: 800,000 empty objects, or as many keys, took minutes.
TEST(JSONCoding, ParseIsLinearInLongArraysAndObjects)
{
    // Both texts start with their first item and lack the closing bracket, so the loop can put a
    // comma before each further item. One item here and 799,999 from the loop make the 800,000
    // expected below; the bracket is added in the parse calls.
    std::string objects = "[{}";
    std::string keys = "{\"k0\":0";
    for (int i = 1; i < 800'000; ++i) {
        objects += ",{}";
        keys += ",\"k" + std::to_string(i) + "\":" + std::to_string(i);
    }
    const auto array = json::parse(objects + "]");
    ASSERT_TRUE(array);
    EXPECT_EQ(array->size(), 800'000u);
    const auto object = json::parse(keys + "}");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->size(), 800'000u);
    // The object keeps keys in the order they were written, so k0 comes first, and a lookup still
    // finds the very last key.
    EXPECT_EQ(object->begin().key(), "k0");
    EXPECT_EQ((*object)["k799999"], 799'999);
}

TEST(JSONCoding, LeadingItemsKeepsTheFirstElementsOfAnArrayOnly)
{
    // Up to the limit the document is whole; past it the parse ends where
    // the next element starts, whatever follows.
    EXPECT_EQ(json::parseLeadingItems("[1, [2], {\"a\": [3]}]", 3), json::parse("[1, [2], {\"a\": [3]}]"));
    // With a limit of 3, the parse ends where the 4 begins, so the unfinished string after it does
    // no harm.
    EXPECT_EQ(json::parseLeadingItems("[1, [2], {\"a\": [3]}, 4, \"cut", 3), json::parse("[1, [2], {\"a\": [3]}]"));
    EXPECT_EQ(json::parseLeadingItems("[{\"a\": 1}, {", 1), json::parse("[{\"a\": 1}]"));
    EXPECT_EQ(json::parseLeadingItems("[]", 0), json::parse("[]"));
    // A limit of zero gives an empty array, not a failure.
    EXPECT_EQ(json::parseLeadingItems("[7, 8]", 0), json::parse("[]"));
    // Other documents and faults before the limit are as parse has them.
    EXPECT_EQ(json::parseLeadingItems("{\"a\": [1, 2, 3]}", 1), json::parse("{\"a\": [1, 2, 3]}"));
    // These limits lie beyond the fault, so it is still met: a mismatched bracket, invalid UTF-8
    // in the second element, and text after an array that closed before reaching its limit.
    EXPECT_FALSE(json::parseLeadingItems("[1, 2} ", 5));
    EXPECT_FALSE(json::parseLeadingItems("[1, \"\xff\", 3, 4]", 3));
    EXPECT_FALSE(json::parseLeadingItems("[1] trailing", 5));
}

TEST(JSONCoding, RepeatedKeyKeepsItsFirstPlaceAndLastValue)
{
    // The second "b" overwrites the value 1 with 3 but does not move behind "a".
    const auto parsed = json::parse(R"({"b":1,"a":{"x":[1,{"y":2}]},"b":3})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(json::serialize(*parsed), R"({"b":3,"a":{"x":[1,{"y":2}]}})");
    // Depth counts arrays and objects alike; the limit itself is allowed.
    EXPECT_TRUE(json::parse(R"([{"a":[]}])", nullptr, 3));
    std::string error;
    EXPECT_FALSE(json::parse(R"([{"a":[]}])", &error, 2));
    EXPECT_EQ(error, "nesting too deep");
}

TEST(JSONCoding, SerializeReplacesInvalidUTF8InsteadOfThrowing)
{
    const FrameworkInfo f{std::string("Bad\xff") + "Name", std::nullopt};
    const auto text = json::encodeText(f);
    // The stray byte becomes U+FFFD, the three bytes EF BF BD. The written text is valid UTF-8,
    // but the original byte cannot be recovered from it.
    EXPECT_EQ(text, "{\"name\":\"Bad\xEF\xBF\xBDName\"}");
}

TEST(JSONCoding, EnumTablesMatchExactly)
{
    EXPECT_EQ(json::fromText<SDKType>("framework"), SDKType::framework);
    EXPECT_FALSE(json::fromText<SDKType>("Framework"));
    EXPECT_FALSE(json::fromText<SDKType>("framework "));
    EXPECT_EQ(json::toText(SDKType::appExtension), "appExtension");
}

TEST(Base64, EncodesAndDecodesStrictly)
{
    // Five bytes cover a full group and a short one: 00 01 fe gives "AAH+", and ff 7f gives "/38"
    // with one padding sign. The leading zero byte must not be taken for the end of the data.
    const Bytes data{0x00, 0x01, 0xfe, 0xff, 0x7f};
    EXPECT_EQ(base64Encode(data), "AAH+/38=");
    EXPECT_EQ(base64Decode("AAH+/38="), data);
    // Empty text is valid and gives no bytes, which is a different result from the empty optional
    // of a failure.
    EXPECT_EQ(base64Decode(""), Bytes{});
    EXPECT_EQ(base64Decode("TWE="), (Bytes{'M', 'a'}));
    EXPECT_EQ(base64Decode("TQ=="), (Bytes{'M'}));
    // The faults are, in order: missing padding, a blank inside, a letter after padding, too much
    // padding, padding in front, a trailing line break, and the URL-safe alphabet with - and _.
    for (const char* bad : {"TWE", "TW E=", "TQ=A", "T===", "=TWE", "TWE=\n", "TW-_"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(base64Decode(bad));
    }
}

TEST(DigestHex, WritesTwoLowercaseDigitsPerByte)
{
    // 10 must come out as "0a" and 0 as "00". Dropping a leading zero would shorten the joined
    // text and make it ambiguous.
    const std::uint8_t bytes[] = {10, 255, 0, 0x3c};
    EXPECT_EQ(hexStrings(bytes), (std::vector<std::string>{"0a", "ff", "00", "3c"}));

    std::uint8_t digest[SHA256_DIGEST_LENGTH];
    const std::string input = "quorvane";
    SHA256(reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest);
    const auto joined = hexString(digest);
    // A SHA-256 digest has 32 bytes, at two digits each.
    EXPECT_EQ(joined.size(), 64u);
    EXPECT_EQ(joined.find_first_not_of("0123456789abcdef"), std::string::npos);
    std::string concatenated;
    // The list form and the joined form must agree digit for digit.
    for (const auto& part : hexStrings(digest)) {
        concatenated += part;
    }
    EXPECT_EQ(concatenated, joined);
}

TEST(Version, BuildAndConstantAgree)
{
    // The number is pinned here, so a change to version::current has to be repeated in this test.
    EXPECT_EQ(version::current, "2.0.2");
    EXPECT_EQ(version::text(), version::current);
}
