#pragma once
// A regular file mapped read-only into memory: the Mach-O readers look at
// executables of hundreds of megabytes without copying them. The bytes stay
// valid while the object lives (moving it keeps them where they are).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace quorvane {

class MappedFile {
public:
    // Maps the file (links are followed; only a regular file is mapped).
    // Nothing when it cannot be opened, is not a regular file or cannot be
    // mapped. An empty file gives an empty mapping.
    static std::optional<MappedFile> open(const std::filesystem::path& path);

    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    std::span<const std::uint8_t> bytes() const { return {data_, size_}; }
    std::size_t size() const { return size_; }

private:
    MappedFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    void release();

    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace quorvane
