#pragma once
// Small images for tests: a solid or patterned RGBA picture written as a
// standard PNG, as an Xcode "CgBI" PNG, or as a JPEG.

#include "QuorvaneCore/Infrastructure/ImageCodec.hpp"

#include <cstdint>
#include <string>

namespace quorvane::testing {

// A width x height picture whose pixels vary by position (so filters and
// channel order matter); alpha is 255 unless withAlpha, then it varies too.
RGBAImage patternImage(std::uint32_t width, std::uint32_t height, bool withAlpha = false);

std::string pngFile(const RGBAImage& image);
// Xcode's variant: CgBI chunk first, raw deflate, BGRA with premultiplied
// colour, each row with a different filter type.
std::string cgbiFile(const RGBAImage& image);
std::string jpegFile(const RGBAImage& image, int quality = 95);
// A progressive JPEG whose last scan is repeated extraScans more times (the
// decoder warns about the bogus progression and goes on).
std::string progressiveJpegFile(const RGBAImage& image, int extraScans = 0);

}  // namespace quorvane::testing
