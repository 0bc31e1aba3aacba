#pragma once
// A regular file mapped read-only into memory: the Mach-O readers look at
// executables of hundreds of megabytes without copying them. A small file is
// read into memory instead (mapping and unmapping it costs more, above all
// with many threads, and a build may hold tens of thousands). The bytes stay
// valid while the object lives (moving it keeps them where they are).

#include <cstdint>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <utility>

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

    // Files up to this size are read rather than mapped.
    static constexpr std::size_t kMaxReadBytes = 64 * 1024;

private:
    MappedFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    MappedFile(std::unique_ptr<std::uint8_t[]> copy, std::size_t size)
        : data_(copy.get()), size_(size), copy_(std::move(copy))
    {
    }
    void release();

    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::unique_ptr<std::uint8_t[]> copy_;  // the bytes of a file read, not mapped
};

}  // namespace quorvane
