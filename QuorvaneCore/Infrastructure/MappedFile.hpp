#pragma once
// A regular file mapped read-only into memory: the Mach-O readers look at
// executables of hundreds of megabytes without copying them. A small file is
// read into memory instead (mapping and unmapping it costs more, above all
// with many threads, and a build may hold tens of thousands). The bytes stay
// valid while the object lives (moving it keeps them where they are), and
// while any share() of it lives: shares view the same bytes, never a copy.
//
// A scan opens the files of its bundle through the bundle model it was
// handed (BundleModel::find), which gives out shares of one mapping, so
// however many readers open a file, it is opened and mapped once.

#include <cstdint>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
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

    // A view of bytes already read (kept alive by the view).
    static MappedFile ofBytes(std::shared_ptr<const std::string> bytes);

    // Another view of the same bytes, keeping them alive.
    MappedFile share() const
    {
        MappedFile view(data_, size_, owner_);
        view.mapped_ = mapped_;
        view.origin_ = origin_;
        return view;
    }

    std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

    // After a pass over the whole file: lets the system take back the pages
    // read (a later read finds them again in the page cache, the bytes stay
    // as they are), so a scan that keeps its binaries mapped does not keep
    // them all resident. Nothing for bytes read into memory.
    void releasePages() const;
    std::size_t size() const { return size_; }

    // Hands the bytes [offset, offset + length) (cut to the file) to take in
    // order, in pieces of at most pieceBytes, until take returns false. The
    // bytes of a mapped file are read from the file with pread into one
    // buffer, not through the mapping: on some systems the first touch of
    // each mapped page costs several times what the read costs, and a pass
    // over a whole binary touches them all. The file is opened again for it
    // by the path it was mapped from, and read only while it is the same
    // file; otherwise (and for bytes in memory) the pieces are views of the
    // bytes themselves.
    static constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
    void readPieces(std::size_t offset, std::size_t length,
                    const std::function<bool(std::span<const std::uint8_t>)>& take,
                    std::size_t pieceBytes = kPieceBytes) const;

    // Files up to this size are read rather than mapped.
    static constexpr std::size_t kMaxReadBytes = 64 * 1024;

private:
    MappedFile(const std::uint8_t* data, std::size_t size, std::shared_ptr<const void> owner)
        : data_(data), size_(size), owner_(std::move(owner))
    {
    }

    // Where a mapping comes from: the file opened again for readPieces must
    // be this one.
    struct Origin {
        std::filesystem::path path;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
    };

    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::shared_ptr<const void> owner_;  // unmaps the file, or frees the bytes read, with the last view
    bool mapped_ = false;                // the bytes are a mapping (not bytes read)
    std::shared_ptr<const Origin> origin_;  // for a mapping
};

}  // namespace quorvane
