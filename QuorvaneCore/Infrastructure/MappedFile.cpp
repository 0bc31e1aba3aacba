/*
 * Gives read-only access to the bytes of a regular file, held either as a heap copy or as a
 * private mapping. open() picks between the two by size, and a shared owner of erased type keeps
 * the bytes alive. For a mapping it also records path, device and inode, so that readPieces() can
 * reopen the file and confirm its identity before reading through a descriptor. Failing that,
 * readPieces() hands out views of the bytes already held.
 */
#include "QuorvaneCore/Infrastructure/MappedFile.hpp"

#include "QuorvaneCore/Infrastructure/PositionalRead.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace quorvane {

namespace {

// Unmaps a mapping when its last view goes.
struct Mapping {
    void* data;
    std::size_t size;
    Mapping(void* mapped, std::size_t length) : data(mapped), size(length) {}
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    ~Mapping() { ::munmap(data, size); }
};

}  // namespace

std::optional<MappedFile> MappedFile::open(const std::filesystem::path& path)
{
    // O_NONBLOCK keeps a FIFO at this path from blocking the open until a writer appears; the
    // fstat below then turns it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        ::close(fd);
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    // mmap refuses a length of zero, so an empty file is answered here, with a null pointer and
    // size 0.
    if (size == 0) {
        ::close(fd);
        return MappedFile(nullptr, 0, nullptr);
    }
    if (size <= kMaxReadBytes) {
        auto copy = std::make_unique<std::uint8_t[]>(size);
        const std::size_t got = fs::readAt(fd, 0, copy.get(), size);
        ::close(fd);
        // A file that shrank meanwhile gives what it still held.
        const std::uint8_t* data = copy.get();
        return MappedFile(data, got, std::shared_ptr<const std::uint8_t[]>(std::move(copy)));
    }
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (data == MAP_FAILED) {
        return std::nullopt;
    }
    MappedFile file(static_cast<const std::uint8_t*>(data), size, std::make_shared<const Mapping>(data, size));
    file.mapped_ = true;
    file.origin_ = std::make_shared<const Origin>(
        Origin{path, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)});
    return file;
}

void MappedFile::releasePages() const
{
    // The mapped_ test matters: on Linux this advice, given for heap memory, would replace its
    // contents with zeros.
    if (mapped_ && size_ != 0) {
        ::madvise(const_cast<std::uint8_t*>(data_), size_, MADV_DONTNEED);
    }
}

void MappedFile::readPieces(std::size_t offset, std::size_t length,
                            const std::function<bool(std::span<const std::uint8_t>)>& take,
                            std::size_t pieceBytes) const
{
    if (offset >= size_) {
        return;
    }
    // Cutting length before adding keeps the sum from wrapping: size 100, offset 90 and the
    // largest possible length give end 100.
    const std::size_t end = offset + std::min(length, size_ - offset);
    // A piece size of 0 would leave the loops below stuck at the same offset.
    pieceBytes = std::max<std::size_t>(pieceBytes, 1);
    std::size_t at = offset;
    if (mapped_ && origin_ && end - offset > pieceBytes) {
        const int fd = ::open(origin_->path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            static_cast<std::uint64_t>(st.st_dev) == origin_->device &&
            static_cast<std::uint64_t>(st.st_ino) == origin_->inode && st.st_size >= 0 &&
            static_cast<std::size_t>(st.st_size) >= end) {
            const auto buffer = std::make_unique<std::uint8_t[]>(pieceBytes);
            bool more = true;
            while (more && at < end) {
                const std::size_t want = std::min(pieceBytes, end - at);
                // at has not moved for this piece, so the loop over the mapping resumes at its
                // first byte, with nothing repeated or skipped.
                if (fs::readAt(fd, at, buffer.get(), want) < want) {
                    break;  // the rest from the mapping
                }
                // The span points into the one reused buffer, so take must copy whatever it needs
                // after it returns.
                more = take({buffer.get(), want});
                at += want;
            }
            ::close(fd);
            if (!more) {
                return;
            }
        } else if (fd >= 0) {
            ::close(fd);
        }
    }
    while (at < end) {
        const std::size_t want = std::min(pieceBytes, end - at);
        if (!take({data_ + at, want})) {
            return;
        }
        at += want;
    }
}

MappedFile MappedFile::ofBytes(std::shared_ptr<const std::string> bytes)
{
    // The pointer is read before bytes is moved into the owner. bytes must not be null.
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    const std::size_t size = bytes->size();
    return MappedFile(data, size, std::move(bytes));
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      owner_(std::move(other.owner_)), mapped_(std::exchange(other.mapped_, false)), origin_(std::move(other.origin_))
{
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept
{
    if (this != &other) {
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        // Lets go of the former bytes; if this was their last owner, spans taken from them dangle.
        owner_ = std::move(other.owner_);
        mapped_ = std::exchange(other.mapped_, false);
        origin_ = std::move(other.origin_);
    }
    return *this;
}

MappedFile::~MappedFile() = default;

}  // namespace quorvane
