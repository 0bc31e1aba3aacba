#pragma once
// Decoding of bundle images (PNG, Xcode's "CgBI" PNG, JPEG) into plain RGBA
// pixels, and encoding of pixels as a standard PNG file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// 8-bit RGBA pixels, straight (not premultiplied) alpha, rows top to bottom.
struct RGBAImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    bool operator==(const RGBAImage&) const = default;
};

class ImageCodec {
public:
    enum class Format { png, cgbiPNG, jpeg };

    // Images wider or taller than this are refused (an app icon is at most
    // 1024 pixels square).
    static constexpr std::uint32_t kMaxDimension = 4096;

    // The format the bytes announce by their signature; nothing when none of
    // the supported ones. CgBI is told apart by its first chunk.
    static std::optional<Format> sniff(std::string_view bytes);

    // Decodes a PNG (any standard colour type and depth), a CgBI PNG (raw
    // deflate, BGRA, premultiplied alpha) or a baseline/progressive JPEG.
    // Nothing for anything else, for damaged data, for images larger than
    // kMaxDimension in either direction and for JPEGs of more than 100 scans.
    // Never throws.
    static std::optional<RGBAImage> decode(std::string_view bytes);

    // A standard PNG file of the image: RGB when every pixel is opaque, RGBA
    // otherwise. Nothing when the image is empty or inconsistent.
    static std::optional<std::string> encodePNG(const RGBAImage& image);
};

}  // namespace quorvane
