/*
 * Makes small images in memory and encodes them as PNG, CgBI PNG or JPEG byte strings, so tests
 * need no image files. The pattern generator supplies RGBA pixels that the encoders take as input.
 * Ordinary PNG goes through the project's codec, while the CgBI variant is assembled by hand:
 * premultiply and swap channels, filter rows, compress, then wrap in chunks. Both JPEG functions
 * share one libjpeg routine, and the progressive one then repeats part of its output.
 */
#include "tests/support/ImageFixtures.hpp"

#include <zlib.h>

#include <cstdio>
#include <jpeglib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace quorvane::testing {

namespace {

// Appends the value most significant byte first, as PNG requires: 258 becomes 00 00 01 02.
void put32(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// The length counts the data alone, but the CRC covers the four type characters as well, hence the
// joined body. Empty data still gives a valid chunk of length 0.
void chunk(std::string& out, const char* type, const std::string& data)
{
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, static_cast<std::uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

std::string deflateRaw(const std::vector<std::uint8_t>& data)
{
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    // Negative window bits select a raw deflate stream, with no zlib header or checksum around it.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size for these settings, so a single Z_FINISH call can
    // take the whole input; the string is then cut to the bytes produced.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Picks the neighbour closest to a + b - c, with ties going to a, then b, then c. For a=10, b=20,
// c=15 the estimate is 15, the distances are 5, 5 and 0, and c wins.
std::uint8_t paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) {
        return static_cast<std::uint8_t>(a);
    }
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

}  // namespace

RGBAImage patternImage(std::uint32_t width, std::uint32_t height, bool withAlpha)
{
    RGBAImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(std::size_t{width} * height * 4);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint8_t* p = image.pixels.data() + (std::size_t{y} * width + x) * 4;
            // The cast wraps modulo 256, so red repeats every 16 columns: x=0 and x=16 both give
            // 10.
            p[0] = static_cast<std::uint8_t>(x * 16 + 10);
            p[1] = static_cast<std::uint8_t>(y * 24 + 5);
            p[2] = static_cast<std::uint8_t>(200 - x * 3 - y * 5);
            // Alpha cycles through 255, 195, 135 and 75 along each row and is never zero, so
            // colour survives premultiplication.
            p[3] = withAlpha ? static_cast<std::uint8_t>(255 - ((x + y) % 4) * 60) : 255;
        }
    }
    return image;
}

std::string pngFile(const RGBAImage& image)
{
    auto png = ImageCodec::encodePNG(image);
    return png ? *png : std::string();
}

std::string cgbiFile(const RGBAImage& image)
{
    const std::size_t rowBytes = std::size_t{image.width} * 4;
    // Premultiplied BGRA rows.
    std::vector<std::uint8_t> plain(rowBytes * image.height);
    for (std::size_t i = 0; i < plain.size(); i += 4) {
        const unsigned a = image.pixels[i + 3];
        // Adding 127 rounds to nearest: colour 200 at alpha 135 gives 27127 / 255 = 106.
        plain[i] = static_cast<std::uint8_t>((image.pixels[i + 2] * a + 127) / 255);
        plain[i + 1] = static_cast<std::uint8_t>((image.pixels[i + 1] * a + 127) / 255);
        plain[i + 2] = static_cast<std::uint8_t>((image.pixels[i] * a + 127) / 255);
        plain[i + 3] = static_cast<std::uint8_t>(a);
    }
    std::vector<std::uint8_t> filtered;
    for (std::size_t y = 0; y < image.height; ++y) {
        // Cycling through the five PNG filter types means an image of five or more rows exercises
        // every one.
        const std::uint8_t filter = static_cast<std::uint8_t>(y % 5);
        filtered.push_back(filter);
        const std::uint8_t* row = plain.data() + y * rowBytes;
        const std::uint8_t* up = y > 0 ? row - rowBytes : nullptr;
        for (std::size_t x = 0; x < rowBytes; ++x) {
            // Neighbours are read from the unfiltered rows, four bytes back for the same channel,
            // and count as 0 outside the image.
            const int left = x >= 4 ? row[x - 4] : 0;
            const int above = up ? up[x] : 0;
            const int upLeft = (up && x >= 4) ? up[x - 4] : 0;
            int predictor = 0;
            switch (filter) {
            case 1: predictor = left; break;
            case 2: predictor = above; break;
            case 3: predictor = (left + above) / 2; break;
            case 4: predictor = paeth(left, above, upLeft); break;
            default: break;
            }
            // The difference wraps modulo 256, which the decoder undoes by adding: 5 minus 10 is
            // stored as 251.
            filtered.push_back(static_cast<std::uint8_t>(row[x] - predictor));
        }
    }

    std::string out("\x89PNG\r\n\x1a\n", 8);
    // CgBI has to come before IHDR, which tells readers that the rows are BGRA and the stream is
    // raw deflate.
    chunk(out, "CgBI", std::string("\x50\x00\x20\x02", 4));
    std::string header;
    put32(header, image.width);
    put32(header, image.height);
    header += std::string("\x08\x06\x00\x00\x00", 5);
    chunk(out, "IHDR", header);
    const std::string compressed = deflateRaw(filtered);
    // Split the stream over two IDAT chunks, as encoders may.
    const std::size_t half = compressed.size() / 2;
    chunk(out, "IDAT", compressed.substr(0, half));
    chunk(out, "IDAT", compressed.substr(half));
    chunk(out, "IEND", "");
    return out;
}

namespace {

std::string encodeJpeg(const RGBAImage& image, int quality, bool progressive)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = image.width;
    info.image_height = image.height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // The scan script replaces settings made by jpeg_set_defaults, so it must follow that call and
    // precede the start of compression.
    if (progressive) {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(std::size_t{image.width} * 3);
    while (info.next_scanline < info.image_height) {
        const std::uint8_t* source = image.pixels.data() + std::size_t{info.next_scanline} * image.width * 4;
        for (std::size_t x = 0; x < image.width; ++x) {
            // JPEG has no alpha channel, so the fourth byte of each pixel is dropped.
            row[x * 3] = source[x * 4];
            row[x * 3 + 1] = source[x * 4 + 1];
            row[x * 3 + 2] = source[x * 4 + 2];
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The buffer pointer and size are final only after jpeg_finish_compress. Destroying the
    // compressor does not release the buffer, so it is copied and freed here.
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

}  // namespace

std::string jpegFile(const RGBAImage& image, int quality)
{
    return encodeJpeg(image, quality, false);
}

std::string progressiveJpegFile(const RGBAImage& image, int extraScans)
{
    std::string bytes = encodeJpeg(image, 90, true);
    // The last scan runs from its SOS marker to the EOI marker at the end.
    const std::size_t end = bytes.size() - 2;
    // Entropy-coded data follows each FF with a 00 or a restart marker, so this search cannot
    // match inside the scan itself.
    const std::size_t lastScan = bytes.rfind("\xFF\xDA", end);
    const std::string scan = bytes.substr(lastScan, end - lastScan);
    std::string out = bytes.substr(0, end);
    // The copies go between the original last scan and the EOI marker. With 1000 bytes and the
    // last scan at 900, each copy adds 98 bytes, so three give 1294.
    for (int i = 0; i < extraScans; ++i) {
        out += scan;
    }
    out += bytes.substr(end);
    return out;
}

}  // namespace quorvane::testing
