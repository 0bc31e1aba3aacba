/*
 * Checks the JSON export of a scan: it adds a schema address, a schema version and an optional
 * identifier to the record, and still decodes to an equal result. Key order and escaped slashes
 * are checked on the raw text.
 */
#include "QuorvaneCore/Reports/ScanJSONExport.hpp"

#include "QuorvaneCore/Reports/ArtifactJSON.hpp"
#include "QuorvaneCore/Reports/ReportSettings.hpp"
#include "tests/support/SampleRecords.hpp"

#include <gtest/gtest.h>

using namespace quorvane;

TEST(ScanJSONExport, AddsSchemaMembersAndKeepsTheRecord)
{
    const ScanResult result = quorvane::testing::fullScanResult();
    const auto text = ReportGenerator::scanJSON(result, "QV-20261215-050434-ABCDEF");
    const auto parsed = json::parse(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["$schema"], ReportSettings::current().scanSchemaURI);
    EXPECT_TRUE(ReportSettings::current().scanSchemaURI.ends_with("/scan-v1.json"));
    EXPECT_EQ((*parsed)["schemaVersion"], "1");
    EXPECT_EQ((*parsed)["scanIdentifier"], "QV-20261215-050434-ABCDEF");
    EXPECT_EQ(json::decode<ScanResult>(*parsed), result) << "the export reads back as the same result";

    // The first quotation mark in the text opens the $schema key, so that key comes first.
    EXPECT_EQ(text.find("\"$schema\""), text.find('"'));
    EXPECT_LT(text.find("\"scanIdentifier\""), text.find("\"schemaVersion\""));
    EXPECT_NE(text.find("https:\\/\\/"), std::string::npos);
}

TEST(ScanJSONExport, ScanIdentifierOnlyWhenPassed)
{
    const ScanResult result;
    EXPECT_FALSE(json::parse(ReportGenerator::scanJSON(result))->contains("scanIdentifier"));
    // An empty identifier counts as passed and is written as an empty string.
    EXPECT_EQ((*json::parse(ReportGenerator::scanJSON(result, "")))["scanIdentifier"], "");
}

TEST(ScanJSONExport, ATextThatCannotBeWrittenIsReported)
{
    ScanResult result;
    // The byte C3 opens a two-byte UTF-8 sequence that never gets its second byte, so the text is
    // not valid UTF-8.
    result.justification = "broken \xc3";
    EXPECT_THROW(ReportGenerator::scanJSON(result), artifacts::JSONEncodingError);
}
