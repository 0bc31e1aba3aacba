#include "QuorvaneCore/Model/AppInfo.hpp"

#include <gtest/gtest.h>

using namespace quorvane;

TEST(AppInfo, JSONFormOmitsAbsentFieldsAndRequiresSizeAndName)
{
    AppInfo bare;
    bare.fileSize = 0;
    bare.fileName = "Example.ipa";
    EXPECT_EQ(json::encodeText(bare), R"({"fileSize":0,"fileName":"Example.ipa"})");

    const AppInfo full{"com.example", "Example", "42", "1.4", "15.0", 5'000'000'000LL, Date{700000000.25}, "Ex.ipa"};
    const auto text = json::encodeText(full);
    EXPECT_NE(text.find(R"("fileModificationDate":700000000.25)"), std::string::npos);
    EXPECT_EQ(json::decodeText<AppInfo>(text), full);

    EXPECT_EQ(json::decodeText<AppInfo>(R"({"bundleName":null,"fileSize":1,"fileName":"a"})")->bundleName, std::nullopt);
    for (const char* bad : {R"({"fileSize":1})", R"({"fileName":"a"})", R"({"fileSize":"1","fileName":"a"})",
                            R"({"fileSize":1,"fileName":"a","bundleVersion":42})",
                            R"({"fileSize":1,"fileName":"a","fileModificationDate":"2024-01-01"})"}) {
        EXPECT_FALSE(json::decodeText<AppInfo>(bad)) << bad;
    }
}

TEST(AppInfo, FormattedFileSizeUsesOnlyKilobytesAndMegabytes)
{
    struct Case {
        std::int64_t bytes;
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        {0, "en", "Zero KB"},
        {-5, "en", "Zero KB"},
        {1, "en", "1 KB"},
        {340'000, "en", "340 KB"},
        {999'999, "en", "1 MB"},
        {12'400'000, "en", "12.4 MB"},
        {4'200'000'000LL, "en", "4,200 MB"},  // never gigabytes
        {12'400'000, "fr", "12,4 Mo"},
        {340'000, "fr", "340 ko"},
        {12'400'000, "es", "12,4 MB"},
    };
    for (const auto& c : cases) {
        AppInfo a;
        a.fileSize = c.bytes;
        EXPECT_EQ(a.formattedFileSize(c.language), c.text) << c.bytes << " " << c.language;
    }
}
