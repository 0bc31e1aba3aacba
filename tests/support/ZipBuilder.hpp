#pragma once
// Writes ZIP archives for tests.
//
// ZipBuilder goes through libzip and makes well-formed archives: files with
// Unix modes, folders, link entries, stored or deflated data, AES-encrypted
// entries, DOS-style entries without Unix attributes.
//
//     ZipBuilder zip;
//     zip.directory("Payload/Demo.app/")
//        .file("Payload/Demo.app/Demo", machOBytes, 0755)
//        .link("Payload/Demo.app/Current", "Demo");
//     zip.write(dir / "Demo.ipa");
//
// writeRawZip() writes the bytes of an archive by hand, for what libzip will
// not write: names with NUL bytes or empty names, lying sizes or CRCs,
// arbitrary flags and attributes, a ZIP64 end record.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::testing {

class ZipBuilder {
public:
    enum class Compression { deflate, store };

    // A file; mode is stored as Unix attributes (setuid and the like kept as
    // given, so tests can see them dropped).
    ZipBuilder& file(std::string name, std::string data, mode_t mode = 0644, Compression compression = Compression::deflate);
    // A file without Unix attributes (made-by MS-DOS).
    ZipBuilder& dosFile(std::string name, std::string data);
    // A folder entry; a "/" is appended to the name when missing.
    ZipBuilder& directory(std::string name, mode_t mode = 0755);
    // A link entry whose data is the target.
    ZipBuilder& link(std::string name, std::string target);
    // An AES-256 encrypted file.
    ZipBuilder& encryptedFile(std::string name, std::string data, std::string password = "secret");

    // Writes the archive; throws std::runtime_error when libzip fails.
    void write(const std::filesystem::path& path) const;
    // The archive's bytes.
    std::string bytes() const;

private:
    struct Entry {
        enum class Kind { file, dosFile, directory, link, encrypted } kind;
        std::string name;
        std::string data;
        mode_t mode = 0644;
        Compression compression = Compression::deflate;
        std::string password;
    };
    std::vector<Entry> entries_;
};

// One entry of a hand-written archive.
struct RawZipEntry {
    std::string name{};                 // any bytes, NUL and empty allowed
    std::string data{};                 // the unpacked bytes
    bool deflate = false;               // method 8 (raw deflate) instead of 0 (stored)
    std::optional<std::uint32_t> declaredSize{};  // unpacked size written in the headers (default: data.size())
    std::optional<std::uint32_t> crc{};         // CRC-32 written in the headers (default: the real one)
    std::uint16_t flags = 0;            // general-purpose flags (bit 0: encrypted)
    std::uint16_t versionMadeBy = (3 << 8) | 20;  // Unix, 2.0
    std::uint32_t externalAttributes = 0100644u << 16;
    // Written as a central-directory record only, pointing at the local
    // header and data of the earlier entry of this index (its method, sizes
    // and CRC too): entries that share one stored stream.
    std::optional<std::size_t> sharesDataOf{};
};

struct RawZipOptions {
    bool zip64EndRecord = false;  // also write a ZIP64 end record and locator
    std::string comment{};        // archive comment after the end record
};

std::string rawZipBytes(const std::vector<RawZipEntry>& entries, const RawZipOptions& options = {});
void writeRawZip(const std::filesystem::path& path, const std::vector<RawZipEntry>& entries, const RawZipOptions& options = {});

// Writes bytes to a file (tests' small helper); throws on failure.
void writeBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace quorvane::testing
