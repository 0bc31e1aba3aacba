/*
 * Produces ZIP archives in two ways. The builder calls just queue entries; write() replays them in
 * order through libzip, and bytes() writes to a temporary folder and reads the result back. The
 * raw path assembles the bytes itself: local headers and data go to one string, central-directory
 * records to another, and the two are joined before the end records. Errors from libzip and zlib
 * are thrown as std::runtime_error.
 */
#include "tests/support/ZipBuilder.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <fstream>
#include <stdexcept>

namespace quorvane::testing {

namespace {

void check(int status, zip_t* archive, const std::string& what)
{
    if (status != 0) {
        throw std::runtime_error(what + ": " + zip_strerror(archive));
    }
}

// libzip does not copy the buffer (the final 0 means it will not free it either) and reads it when
// the archive is closed, so data must outlive zip_close. write() meets this by passing strings
// held in entries_.
zip_int64_t addData(zip_t* archive, const std::string& name, const std::string& data)
{
    zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
    if (source == nullptr) {
        throw std::runtime_error("zip_source_buffer: " + std::string(zip_strerror(archive)));
    }
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    // The archive owns the source once zip_file_add succeeds; after a failure the caller still has
    // to free it.
    if (index < 0) {
        zip_source_free(source);
        throw std::runtime_error("zip_file_add " + name + ": " + zip_strerror(archive));
    }
    return index;
}

// Low byte first, as ZIP requires. put32 and put64 build on this, so 0x04034b50 comes out as 50 4b
// 03 04, which starts with "PK".
void put16(std::string& out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

void put64(std::string& out, std::uint64_t v)
{
    put32(out, static_cast<std::uint32_t>(v & 0xFFFFFFFF));
    put32(out, static_cast<std::uint32_t>(v >> 32));
}

// Gives bare deflate data: the negative window bits (-15) leave out the zlib header and trailer,
// which have no place in a ZIP entry.
std::string rawDeflate(const std::string& data)
{
    z_stream z{};
    if (deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2");
    }
    // deflateBound gives the worst-case size, so a single Z_FINISH call has room to finish; the
    // string is then cut to the bytes written.
    std::string out(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) {
        deflateEnd(&z);
        throw std::runtime_error("deflate");
    }
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

}  // namespace

ZipBuilder& ZipBuilder::file(std::string name, std::string data, mode_t mode, Compression compression)
{
    entries_.push_back({Entry::Kind::file, std::move(name), std::move(data), mode, compression, {}});
    return *this;
}

ZipBuilder& ZipBuilder::dosFile(std::string name, std::string data)
{
    entries_.push_back({Entry::Kind::dosFile, std::move(name), std::move(data), 0, Compression::deflate, {}});
    return *this;
}

ZipBuilder& ZipBuilder::directory(std::string name, mode_t mode)
{
    if (name.empty() || name.back() != '/') {
        name.push_back('/');
    }
    entries_.push_back({Entry::Kind::directory, std::move(name), {}, mode, Compression::store, {}});
    return *this;
}

ZipBuilder& ZipBuilder::link(std::string name, std::string target)
{
    entries_.push_back({Entry::Kind::link, std::move(name), std::move(target), 0777, Compression::store, {}});
    return *this;
}

ZipBuilder& ZipBuilder::encryptedFile(std::string name, std::string data, std::string password)
{
    entries_.push_back({Entry::Kind::encrypted, std::move(name), std::move(data), 0644, Compression::deflate, std::move(password)});
    return *this;
}

void ZipBuilder::write(const std::filesystem::path& path) const
{
    std::error_code ec;
    // ZIP_EXCL refuses an existing file, so an old archive must go first; if removal fails,
    // zip_open reports it.
    std::filesystem::remove(path, ec);
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (archive == nullptr) {
        throw std::runtime_error("zip_open failed with " + std::to_string(error));
    }
    try {
        for (const auto& entry : entries_) {
            zip_int64_t index = -1;
            if (entry.kind == Entry::Kind::directory) {
                index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
                if (index < 0) {
                    throw std::runtime_error("zip_dir_add " + entry.name + ": " + zip_strerror(archive));
                }
                // Unix modes sit in the upper 16 bits of the attributes: a folder with 0755 gives
                // 040755 << 16. The type bits tell folder, file and link apart.
                check(zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                                       static_cast<zip_uint32_t>(S_IFDIR | entry.mode) << 16),
                      archive, "attributes");
                continue;
            }
            index = addData(archive, entry.name, entry.data);
            const auto i = static_cast<zip_uint64_t>(index);
            switch (entry.kind) {
            case Entry::Kind::file:
            case Entry::Kind::encrypted:
                check(zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX,
                                                       static_cast<zip_uint32_t>(S_IFREG | entry.mode) << 16),
                      archive, "attributes");
                break;
            case Entry::Kind::dosFile:
                check(zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_DOS, 0), archive, "attributes");
                break;
            case Entry::Kind::link:
                check(zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX,
                                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16),
                      archive, "attributes");
                break;
            case Entry::Kind::directory:
                break;
            }
            const bool store = entry.compression == Compression::store || entry.kind == Entry::Kind::link;
            check(zip_set_file_compression(archive, i, store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0), archive, "compression");
            if (entry.kind == Entry::Kind::encrypted) {
                check(zip_file_set_encryption(archive, i, ZIP_EM_AES_256, entry.password.c_str()), archive, "encryption");
            }
        }
        // libzip reads the queued buffers and writes the file here. On failure the archive stays
        // open, so the handler below discards it, as it does for errors thrown in the loop.
        if (zip_close(archive) != 0) {
            throw std::runtime_error(std::string("zip_close: ") + zip_strerror(archive));
        }
    } catch (...) {
        zip_discard(archive);
        throw;
    }
}

std::string ZipBuilder::bytes() const
{
    auto dir = fs::TemporaryDirectory::create("zipbuilder-");
    if (!dir) {
        throw std::runtime_error("no temporary folder");
    }
    const auto path = dir->path() / "archive.zip";
    write(path);
    auto data = fs::readFile(path, 1ULL << 32);
    if (!data) {
        throw std::runtime_error("cannot read back the archive");
    }
    return *data;
}

// Overridden sizes and CRCs, flags and attributes are written as given, without being checked
// against the data. With no entries and default options the result is the 22-byte end record
// alone.
std::string rawZipBytes(const std::vector<RawZipEntry>& entries, const RawZipOptions& options)
{
    std::string out;
    std::string central;
    // What a central record repeats from the local header, kept for each entry so that a later one
    // can point to the same data.
    struct Written {
        std::uint32_t offset = 0;
        std::uint32_t crc = 0;
        std::uint32_t storedSize = 0;
        std::uint32_t size = 0;
        std::uint16_t method = 0;
    };
    std::vector<Written> written;
    for (const auto& entry : entries) {
        Written at;
        if (entry.sharesDataOf) {
            // at() throws std::out_of_range unless the index names an earlier entry. Name, flags
            // and attributes still come from this entry.
            at = written.at(*entry.sharesDataOf);
        } else {
            const std::string stored = entry.deflate ? rawDeflate(entry.data) : entry.data;
            // The CRC covers the unpacked bytes, even for deflated entries. Overrides change the
            // headers alone: declaredSize 1000 with 5 bytes of data still stores just those 5.
            at.crc = entry.crc.value_or(static_cast<std::uint32_t>(
                ::crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), static_cast<uInt>(entry.data.size()))));
            at.size = entry.declaredSize.value_or(static_cast<std::uint32_t>(entry.data.size()));
            at.method = entry.deflate ? 8 : 0;
            // Must be taken before the header is appended. A first stored entry named "a" with 3
            // bytes takes 30 + 1 + 3 = 34 bytes, so the next one starts at 34.
            at.offset = static_cast<std::uint32_t>(out.size());
            at.storedSize = static_cast<std::uint32_t>(stored.size());

            put32(out, 0x04034b50);
            put16(out, 20);
            put16(out, entry.flags);
            put16(out, at.method);
            put16(out, 0);       // time
            put16(out, 0x21);    // date: 1980-01-01
            put32(out, at.crc);
            put32(out, at.storedSize);
            put32(out, at.size);
            put16(out, static_cast<std::uint16_t>(entry.name.size()));
            put16(out, 0);
            out += entry.name;
            out += stored;
        }
        // Shared entries are recorded too, which keeps the indices of written equal to those of
        // entries and lets sharing be chained.
        written.push_back(at);

        put32(central, 0x02014b50);
        put16(central, entry.versionMadeBy);
        put16(central, 20);
        put16(central, entry.flags);
        put16(central, at.method);
        put16(central, 0);
        put16(central, 0x21);
        put32(central, at.crc);
        put32(central, at.storedSize);
        put32(central, at.size);
        put16(central, static_cast<std::uint16_t>(entry.name.size()));
        put16(central, 0);   // extra
        put16(central, 0);   // comment
        put16(central, 0);   // disk
        put16(central, 0);   // internal attributes
        put32(central, entry.externalAttributes);
        put32(central, at.offset);
        central += entry.name;
    }
    const auto centralOffset = static_cast<std::uint64_t>(out.size());
    out += central;
    if (options.zip64EndRecord) {
        const auto recordOffset = static_cast<std::uint64_t>(out.size());
        put32(out, 0x06064b50);
        // Two 2-byte versions, two 4-byte disk numbers and four 8-byte counts, size and offset
        // make 4 + 8 + 32 = 44; the signature and this field are not counted.
        put64(out, 44);  // size of the rest of the record
        put16(out, 45);
        put16(out, 45);
        put32(out, 0);
        put32(out, 0);
        put64(out, entries.size());
        put64(out, entries.size());
        put64(out, central.size());
        put64(out, centralOffset);
        // The locator gives the record's own offset, so a reader coming from the end of the file
        // can find it.
        put32(out, 0x07064b50);
        put32(out, 0);
        put64(out, recordOffset);
        put32(out, 1);
    }
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    // With a ZIP64 record, the counts, size and offset here are all ones, which tells a reader to
    // take the real values from that record.
    const auto count = static_cast<std::uint16_t>(options.zip64EndRecord ? 0xFFFF : entries.size());
    put16(out, count);
    put16(out, count);
    put32(out, options.zip64EndRecord ? 0xFFFFFFFFu : static_cast<std::uint32_t>(central.size()));
    put32(out, options.zip64EndRecord ? 0xFFFFFFFFu : static_cast<std::uint32_t>(centralOffset));
    put16(out, static_cast<std::uint16_t>(options.comment.size()));
    out += options.comment;
    return out;
}

void writeRawZip(const std::filesystem::path& path, const std::vector<RawZipEntry>& entries, const RawZipOptions& options)
{
    writeBytes(path, rawZipBytes(entries, options));
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this check covers it.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace quorvane::testing
