/*
 * Checks ImageCodec from both directions: fixture images are written as PNG, CgBI PNG and JPEG
 * bytes, then sniffed and decoded back to pixels, and images encoded by the codec are decoded
 * again. Damaged, oversized or foreign input must give an empty result, not a wrong image. The
 * cases build their inputs in memory from small images and share no state, so they can run in any
 * order.
 */
#include "QuorvaneCore/Infrastructure/ImageCodec.hpp"

#include "tests/support/ImageFixtures.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quorvane {
namespace {

using testing::cgbiFile;
using testing::jpegFile;
using testing::patternImage;
using testing::pngFile;

// Walks the pixels of a and indexes b alike, so callers must first check that both sizes match.
// Widening to int keeps a negative difference intact before abs: 3 against 5 gives 2. Two empty
// images give 0.
int largestChannelDifference(const RGBAImage& a, const RGBAImage& b)
{
    int worst = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        worst = std::max(worst, std::abs(int{a.pixels[i]} - int{b.pixels[i]}));
    }
    return worst;
}

TEST(ImageCodec, DecodesEachFormatBackToItsPixels)
{
    struct Case {
        const char* name;
        RGBAImage image;
        std::string bytes;
        ImageCodec::Format format;
        // Largest difference allowed in a channel: 0 demands exact pixels, while 255 accepts any
        // pixels and leaves only format, dimensions and buffer size to be checked.
        int tolerance;
    };
    const RGBAImage opaque = patternImage(7, 11);
    const RGBAImage translucent = patternImage(9, 6, true);
    const std::vector<Case> cases = {
        {"png", translucent, pngFile(translucent), ImageCodec::Format::png, 0},
        {"opaque png", opaque, pngFile(opaque), ImageCodec::Format::png, 0},
        {"cgbi opaque", opaque, cgbiFile(opaque), ImageCodec::Format::cgbiPNG, 0},
        // Premultiplying loses a little precision where alpha is low.
        {"cgbi translucent", translucent, cgbiFile(translucent), ImageCodec::Format::cgbiPNG, 2},
        {"jpeg", opaque, jpegFile(opaque, 100), ImageCodec::Format::jpeg, 40},
        {"progressive jpeg", opaque, testing::progressiveJpegFile(opaque), ImageCodec::Format::jpeg, 60},
        // Repeating a refinement scan may shift the pixels; the image still decodes.
        {"progressive jpeg with a few repeated scans", opaque, testing::progressiveJpegFile(opaque, 20),
         ImageCodec::Format::jpeg, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImageCodec::sniff(c.bytes), c.format);
        const auto decoded = ImageCodec::decode(c.bytes);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, c.image.width);
        EXPECT_EQ(decoded->height, c.image.height);
        // Must stop the test on a mismatch, because the comparison below indexes both buffers by
        // the size of the first.
        ASSERT_EQ(decoded->pixels.size(), c.image.pixels.size());
        EXPECT_LE(largestChannelDifference(*decoded, c.image), c.tolerance);
    }
}

TEST(ImageCodec, CgBIChannelsAreSwappedAndUnpremultiplied)
{
    RGBAImage image;
    image.width = 2;
    image.height = 1;
    // Pure red, half-transparent green.
    image.pixels = {255, 0, 0, 255, 0, 200, 0, 128};
    const auto decoded = ImageCodec::decode(cgbiFile(image));
    ASSERT_TRUE(decoded);
    // Red and blue differ here, so a missed swap shows: index 0 would hold 0 and index 2 would
    // hold 255.
    EXPECT_EQ(decoded->pixels[0], 255);
    EXPECT_EQ(decoded->pixels[2], 0);
    EXPECT_EQ(decoded->pixels[7], 128);
    // Green 200 at alpha 128 is stored as about 200 * 128 / 255 = 100, and 100 * 255 / 128 gives
    // back about 199, hence the margin of one.
    EXPECT_NEAR(decoded->pixels[5], 200, 1);
}

TEST(ImageCodec, EncodedPNGIsReadByLibpngAgain)
{
    for (bool alpha : {false, true}) {
        const RGBAImage image = patternImage(5, 4, alpha);
        const auto png = ImageCodec::encodePNG(image);
        ASSERT_TRUE(png);
        EXPECT_EQ(ImageCodec::sniff(*png), ImageCodec::Format::png);
        EXPECT_EQ(ImageCodec::decode(*png), image);
    }
    RGBAImage inconsistent = patternImage(5, 4);
    // One byte short of width * height * 4, so the buffer no longer fits its dimensions.
    inconsistent.pixels.pop_back();
    EXPECT_FALSE(ImageCodec::encodePNG(inconsistent));
    EXPECT_FALSE(ImageCodec::encodePNG(RGBAImage{}));
}

TEST(ImageCodec, RefusesDamagedOversizedAndForeignData)
{
    const std::string png = pngFile(patternImage(6, 6));
    const std::string cgbi = cgbiFile(patternImage(6, 6));
    const std::string jpeg = jpegFile(patternImage(6, 6));
    RGBAImage wide;
    wide.width = ImageCodec::kMaxDimension + 1;
    wide.height = 1;
    // The buffer fits the width, so the dimension limit is the sole reason to refuse this image.
    wide.pixels.assign(std::size_t{wide.width} * 4, 255);
    const std::string widePNG = [&] {
        RGBAImage ok = wide;
        ok.width = ImageCodec::kMaxDimension;
        ok.pixels.resize(std::size_t{ok.width} * 4);
        std::string bytes = pngFile(ok);
        // Patch IHDR's width to one pixel more (the CRC no longer matches,
        // but the size check comes first).
        bytes[16 + 2] = static_cast<char>(((ImageCodec::kMaxDimension + 1) >> 8) & 0xFF);
        // The width is big-endian and starts at byte 16, after the 8-byte signature and the
        // chunk's 4-byte length and 4-byte type. Bytes 18 and 19 are its low half; the upper half
        // stays as written.
        bytes[16 + 3] = static_cast<char>((ImageCodec::kMaxDimension + 1) & 0xFF);
        return bytes;
    }();

    const std::vector<std::pair<const char*, std::string>> bad = {
        {"empty", ""},
        {"text", "not an image at all"},
        {"gif", "GIF89a\x01\x00\x01\x00"},
        {"png signature only", png.substr(0, 8)},
        {"png cut in half", png.substr(0, png.size() / 2)},
        {"cgbi cut in half", cgbi.substr(0, cgbi.size() / 2)},
        {"cgbi without IDAT payload", cgbi.substr(0, 8 + 16 + 25)},
        {"jpeg cut short", jpeg.substr(0, 40)},
        // Each scan is a pass over the whole image: endless scans are refused.
        {"jpeg with hundreds of scans", testing::progressiveJpegFile(patternImage(16, 16), 300)},
        {"png wider than allowed", widePNG},
    };
    for (const auto& [name, bytes] : bad) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ImageCodec::decode(bytes));
    }
    EXPECT_FALSE(ImageCodec::encodePNG(wide));
}

TEST(ImageCodec, SurvivesByteFlipsInEveryFormat)
{
    for (const std::string& original : {pngFile(patternImage(4, 4, true)), cgbiFile(patternImage(4, 4, true)),
                                        jpegFile(patternImage(8, 8))}) {
        // One decode per byte of the file, which is why the images are tiny. The result is
        // ignored, since some damaged files may still decode; the test passes by reaching its end.
        for (std::size_t i = 0; i < original.size(); ++i) {
            std::string damaged = original;
            damaged[i] = static_cast<char>(~static_cast<unsigned char>(damaged[i]));
            (void)ImageCodec::decode(damaged);
        }
    }
    SUCCEED();
}

}  // namespace
}  // namespace quorvane
