/*
 * Turns encoded image bytes into tightly packed, straight-alpha RGBA and writes such pixels back
 * as PNG. Decoding starts with a look at the leading bytes, which selects one of three decoders:
 * libpng for standard PNG, a hand-written chunk reader over raw zlib for CgBI, or libjpeg. The
 * decoders share one size limit, tested before the pixel buffer is allocated, and report failure
 * as an empty optional. No state is kept between calls. The library handles must be released on
 * each way out, including the jump libjpeg errors take.
 */
#include "QuorvaneCore/Infrastructure/ImageCodec.hpp"

#include <png.h>
#include <zlib.h>

#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <limits>
#include <memory>

namespace quorvane {

namespace {

constexpr std::string_view kPNGSignature("\x89PNG\r\n\x1a\n", 8);

// The casts to unsigned char stop bytes above 0x7F from being sign-extended. The caller must
// ensure that at + 4 lies within bytes. The bytes 00 00 01 00 give 256.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t at)
{
    return (std::uint32_t{static_cast<unsigned char>(bytes[at])} << 24) |
           (std::uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 16) |
           (std::uint32_t{static_cast<unsigned char>(bytes[at + 2])} << 8) |
           std::uint32_t{static_cast<unsigned char>(bytes[at + 3])};
}

// Zero is refused along with oversize, so later code can divide work into rows without an empty
// case. The largest accepted image needs 4096 * 4096 * 4 = 67,108,864 bytes, which keeps the size
// products far from overflow.
bool dimensionsAllowed(std::uint64_t width, std::uint64_t height)
{
    return width > 0 && height > 0 && width <= ImageCodec::kMaxDimension && height <= ImageCodec::kMaxDimension;
}

// ---------------------------------------------------------------------------
// Standard PNG through libpng's simplified interface.

std::optional<RGBAImage> decodeStandardPNG(std::string_view bytes)
{
    png_image image;
    // libpng requires the structure to be zeroed and its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Only the header is read here, so the dimensions can be judged before memory is committed to
    // pixels.
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    if (!dimensionsAllowed(image.width, image.height)) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Must be set before PNG_IMAGE_SIZE, which computes the buffer size from it. It also makes
    // libpng convert palette, grey and 16-bit files to 8-bit RGBA.
    image.format = PNG_FORMAT_RGBA;
    RGBAImage out;
    out.width = image.width;
    out.height = image.height;
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows without padding, as RGBAImage expects. No background colour is
    // needed because the output keeps its alpha channel.
    if (png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    png_image_free(&image);
    return out;
}

// ---------------------------------------------------------------------------
// CgBI: Xcode's PNG variant. A "CgBI" chunk comes before IHDR, the IDAT
// stream is raw deflate without the zlib wrapper, and pixels are BGR(A) with
// the colour premultiplied by alpha.

struct CgBIHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    unsigned channels = 0;  // 3 (BGR) or 4 (BGRA)
};

// The caller sizes out to the exact number of bytes expected; this function fills it and never
// grows it.
bool inflateRaw(std::string_view compressed, std::vector<std::uint8_t>& out)
{
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    // Negative window bits select raw deflate: zlib then expects neither its two-byte header nor a
    // trailing checksum.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int status = Z_OK;
    while (status == Z_OK && stream.avail_out > 0) {
        status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) {
            break;  // input exhausted
        }
    }
    // Success means the output was filled. A stream that ends early leaves avail_out above zero
    // and fails, even if zlib itself reported no error.
    const bool complete = stream.avail_out == 0;
    inflateEnd(&stream);
    return complete && status != Z_DATA_ERROR && status != Z_MEM_ERROR && status != Z_NEED_DICT;
}

// Picks whichever of left (a), up (b) and upper left (c) is nearest to a + b - c. Ties must
// resolve in the order a, b, c, or the result differs from the encoder's. For a = 50, b = 60, c =
// 55 the estimate is 55, the distances are 5, 5 and 0, and c wins.
std::uint8_t paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) {
        return static_cast<std::uint8_t>(a);
    }
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Reverses the per-row PNG filters in place; rows start with their filter byte.
bool unfilter(std::vector<std::uint8_t>& data, std::size_t rowBytes, std::size_t rows, std::size_t bpp)
{
    const std::size_t stride = rowBytes + 1;
    // Rows go top to bottom and bytes left to right, because the predictors need neighbours that
    // are already restored. Neighbours outside the image count as 0.
    for (std::size_t y = 0; y < rows; ++y) {
        std::uint8_t* row = data.data() + y * stride + 1;
        const std::uint8_t* previous = y > 0 ? data.data() + (y - 1) * stride + 1 : nullptr;
        const std::uint8_t filter = row[-1];
        for (std::size_t x = 0; x < rowBytes; ++x) {
            // The left neighbour is the same channel of the previous pixel, hence bpp bytes back
            // rather than one.
            const int left = x >= bpp ? row[x - bpp] : 0;
            const int up = previous ? previous[x] : 0;
            const int upLeft = (previous && x >= bpp) ? previous[x - bpp] : 0;
            int predictor = 0;
            switch (filter) {
            case 0:
                predictor = 0;
                break;
            case 1:
                predictor = left;
                break;
            case 2:
                predictor = up;
                break;
            case 3:
                predictor = (left + up) / 2;
                break;
            case 4:
                predictor = paeth(left, up, upLeft);
                break;
            default:
                return false;
            }
            // The sum wraps modulo 256, as PNG filtering defines: 250 + 10 is stored as 4.
            row[x] = static_cast<std::uint8_t>(row[x] + predictor);
        }
    }
    return true;
}

// Walks the chunks to collect the header and compressed data, then inflates, unfilters and
// converts the pixels. Relies on sniff having matched the signature and first chunk type, so at
// least 16 bytes exist and the first subtraction cannot wrap.
std::optional<RGBAImage> decodeCgBI(std::string_view bytes)
{
    std::size_t at = kPNGSignature.size();
    bool sawCgBI = false;
    std::optional<CgBIHeader> header;
    std::string compressed;
    bool ended = false;
    while (!ended) {
        // A chunk takes 12 bytes besides its data: length, type and CRC, four each. Running out
        // before IEND rejects the file.
        if (bytes.size() - at < 12) {
            return std::nullopt;
        }
        const std::uint32_t length = bigEndian32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        // Compared by subtraction because adding 12 to a huge length could wrap where size_t is 32
        // bits. The check above keeps the right side from going below zero.
        if (length > bytes.size() - at - 12) {
            return std::nullopt;
        }
        const std::string_view data = bytes.substr(at + 8, length);
        at += std::size_t{length} + 12;
        if (type == "CgBI") {
            sawCgBI = true;
        } else if (type == "IHDR") {
            // The 13-byte minimum covers the reads up to data[12]. A second header is refused, so
            // the dimensions cannot change after data has been gathered.
            if (!sawCgBI || header || length < 13) {
                return std::nullopt;
            }
            CgBIHeader h;
            h.width = bigEndian32(data, 0);
            h.height = bigEndian32(data, 4);
            const auto depth = static_cast<unsigned char>(data[8]);
            const auto colour = static_cast<unsigned char>(data[9]);
            const auto interlace = static_cast<unsigned char>(data[12]);
            // Only 8-bit, non-interlaced RGB (2) and RGBA (6) pass; the row arithmetic below holds
            // for nothing else.
            if (depth != 8 || interlace != 0 || (colour != 2 && colour != 6) || !dimensionsAllowed(h.width, h.height)) {
                return std::nullopt;
            }
            h.channels = colour == 6 ? 4 : 3;
            header = h;
        } else if (type == "IDAT") {
            if (!header) {
                return std::nullopt;
            }
            // The IDAT chunks together form one deflate stream and may split it at any byte, so
            // they are joined before inflating.
            compressed.append(data);
        } else if (type == "IEND") {
            ended = true;
        }
    }
    if (!header || compressed.empty()) {
        return std::nullopt;
    }
    const std::size_t rowBytes = std::size_t{header->width} * header->channels;
    // Each row carries one leading filter byte. A 2 by 3 BGRA image has rowBytes 8 and needs (8 +
    // 1) * 3 = 27 bytes.
    std::vector<std::uint8_t> raw((rowBytes + 1) * header->height);
    if (!inflateRaw(compressed, raw) || !unfilter(raw, rowBytes, header->height, header->channels)) {
        return std::nullopt;
    }

    RGBAImage out;
    out.width = header->width;
    out.height = header->height;
    out.pixels.resize(std::size_t{out.width} * out.height * 4);
    for (std::size_t y = 0; y < out.height; ++y) {
        const std::uint8_t* row = raw.data() + y * (rowBytes + 1) + 1;
        for (std::size_t x = 0; x < out.width; ++x) {
            const std::uint8_t* p = row + x * header->channels;
            std::uint8_t* q = out.pixels.data() + (y * out.width + x) * 4;
            const unsigned alpha = header->channels == 4 ? p[3] : 255u;
            const std::uint8_t bgr[3] = {p[0], p[1], p[2]};
            for (int c = 0; c < 3; ++c) {
                unsigned value = bgr[2 - c];  // B,G,R -> R,G,B
                // With alpha 0 the colour cannot be recovered, and dividing by alpha would fail,
                // so the pixel becomes transparent black.
                if (alpha == 0) {
                    value = 0;
                } else if (alpha < 255) {
                    // Undoes the premultiplication, rounding to nearest: value 64 at alpha 128
                    // gives (16320 + 64) / 128 = 128. The clamp handles colours larger than their
                    // alpha, such as 200 at alpha 100, which would give 510.
                    value = std::min(255u, (value * 255u + alpha / 2) / alpha);
                }
                q[c] = static_cast<std::uint8_t>(value);
            }
            q[3] = static_cast<std::uint8_t>(alpha);
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// JPEG through libjpeg. Its errors long-jump back here, so everything that
// changes after setjmp lives on the heap behind a pointer fixed before it.

// A progressive JPEG may repeat scans without end, and each scan costs a
// pass over every block of the image: a small file could keep the decoder
// busy for hours. Real files have about a dozen scans.
constexpr int kMaxJPEGScans = 100;

// Keeps all that one JPEG decode needs, so callbacks can reach the jump buffer through client_data
// and a long jump skips no destructor of the pixel buffers, which are freed with the context.
struct JPEGContext {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    // Tells the error branch whether there is a decompressor to destroy.
    bool created = false;
    RGBAImage image;
    std::vector<std::uint8_t> row;
};

// Replaces libjpeg's default handler, which exits the process. libjpeg does not expect this call
// to return, so it jumps back to the setjmp in decodeJPEG.
[[noreturn]] void jpegFail(j_common_ptr info)
{
    auto* context = static_cast<JPEGContext*>(info->client_data);
    std::longjmp(context->jump, 1);
}

// The default would print warnings to standard error.
void jpegQuiet(j_common_ptr /*info*/) {}

// Called by the decoder as it reads; ends the work once too many scans came.
void jpegProgress(j_common_ptr info)
{
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJPEGScans) {
        jpegFail(info);
    }
}

std::optional<RGBAImage> decodeJPEG(std::string_view bytes)
{
    // jpeg_mem_src takes an unsigned long, which is 32 bits on some platforms; a larger size would
    // be cut short.
    if (bytes.size() > std::numeric_limits<unsigned long>::max()) {
        return std::nullopt;
    }
    const auto context = std::make_unique<JPEGContext>();
    JPEGContext* const c = context.get();
    // Fills the whole handler table with defaults, so the replacements must come after it.
    c->info.err = jpeg_std_error(&c->errors);
    c->errors.error_exit = jpegFail;
    c->errors.output_message = jpegQuiet;
    c->progress.progress_monitor = jpegProgress;
    c->info.client_data = c;
    // Returns 0 when first called and 1 when jpegFail jumps here. It has to precede every libjpeg
    // call that can raise an error.
    if (setjmp(c->jump) != 0) {
        if (c->created) {
            jpeg_destroy_decompress(&c->info);
        }
        return std::nullopt;
    }
    jpeg_create_decompress(&c->info);
    c->created = true;
    // Set only now because creating the decompressor clears the structure, apart from err and
    // client_data.
    c->info.progress = &c->progress;
    jpeg_mem_src(&c->info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&c->info, TRUE) != JPEG_HEADER_OK ||
        !dimensionsAllowed(c->info.image_width, c->info.image_height)) {
        jpeg_destroy_decompress(&c->info);
        return std::nullopt;
    }
    // Must stand between reading the header, which sets a default, and starting decompression.
    // Greyscale files then also deliver three components per pixel.
    c->info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&c->info);
    if (c->info.output_components != 3 || !dimensionsAllowed(c->info.output_width, c->info.output_height)) {
        jpeg_destroy_decompress(&c->info);
        return std::nullopt;
    }
    c->image.width = c->info.output_width;
    c->image.height = c->info.output_height;
    c->image.pixels.resize(std::size_t{c->image.width} * c->image.height * 4);
    c->row.resize(std::size_t{c->image.width} * 3);
    while (c->info.output_scanline < c->info.output_height) {
        // Taken before the read, which advances output_scanline.
        const std::size_t y = c->info.output_scanline;
        JSAMPROW rowPointer = c->row.data();
        if (jpeg_read_scanlines(&c->info, &rowPointer, 1) != 1) {
            break;
        }
        std::uint8_t* out = c->image.pixels.data() + y * c->image.width * 4;
        for (std::size_t x = 0; x < c->image.width; ++x) {
            out[x * 4] = c->row[x * 3];
            out[x * 4 + 1] = c->row[x * 3 + 1];
            out[x * 4 + 2] = c->row[x * 3 + 2];
            out[x * 4 + 3] = 255;
        }
    }
    const bool complete = c->info.output_scanline == c->info.output_height;
    // Finishing before all rows were read would itself raise a libjpeg error.
    if (complete) {
        jpeg_finish_decompress(&c->info);
    }
    jpeg_destroy_decompress(&c->info);
    if (!complete) {
        return std::nullopt;
    }
    // The image is a member of the context, not a local, so without the move its pixels would be
    // copied.
    return std::move(c->image);
}

}  // namespace

std::optional<ImageCodec::Format> ImageCodec::sniff(std::string_view bytes)
{
    if (bytes.size() >= kPNGSignature.size() && bytes.substr(0, kPNGSignature.size()) == kPNGSignature) {
        // The first chunk's type sits at offset 12, after the signature and a four-byte length, so
        // 16 bytes are needed. Shorter input with a PNG signature counts as standard PNG and is
        // left to libpng to reject.
        if (bytes.size() >= kPNGSignature.size() + 8 && bytes.substr(kPNGSignature.size() + 4, 4) == "CgBI") {
            return Format::cgbiPNG;
        }
        return Format::png;
    }
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF) {
        return Format::jpeg;
    }
    return std::nullopt;
}

std::optional<RGBAImage> ImageCodec::decode(std::string_view bytes)
{
    const auto format = sniff(bytes);
    if (!format) {
        return std::nullopt;
    }
    switch (*format) {
    case Format::png:
        return decodeStandardPNG(bytes);
    case Format::cgbiPNG:
        return decodeCgBI(bytes);
    case Format::jpeg:
        return decodeJPEG(bytes);
    }
    return std::nullopt;
}

std::optional<std::string> ImageCodec::encodePNG(const RGBAImage& image)
{
    // The exact size match keeps the loops below and libpng from reading past the pixels.
    if (!dimensionsAllowed(image.width, image.height) ||
        image.pixels.size() != std::size_t{image.width} * image.height * 4) {
        return std::nullopt;
    }
    bool opaque = true;
    // Alpha bytes sit at 3, 7, 11 and so on; the first one below 255 settles it.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        if (image.pixels[i] != 255) {
            opaque = false;
            break;
        }
    }
    // Declared outside the branch because buffer may point into it until the second write is done.
    std::vector<std::uint8_t> rgb;
    const void* buffer = image.pixels.data();
    if (opaque) {
        rgb.resize(std::size_t{image.width} * image.height * 3);
        for (std::size_t i = 0, j = 0; i < image.pixels.size(); i += 4, j += 3) {
            rgb[j] = image.pixels[i];
            rgb[j + 1] = image.pixels[i + 1];
            rgb[j + 2] = image.pixels[i + 2];
        }
        buffer = rgb.data();
    }

    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = image.width;
    png.height = image.height;
    png.format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Without a destination, libpng only reports the size needed; the second call writes the file.
    if (png_image_write_to_memory(&png, nullptr, &size, 0, buffer, 0, nullptr) == 0 || size == 0) {
        png_image_free(&png);
        return std::nullopt;
    }
    std::string out(size, '\0');
    if (png_image_write_to_memory(&png, out.data(), &size, 0, buffer, 0, nullptr) == 0) {
        png_image_free(&png);
        return std::nullopt;
    }
    png_image_free(&png);
    // The second call stores the number of bytes written in size, so the string is trimmed to it.
    out.resize(size);
    return out;
}

}  // namespace quorvane
