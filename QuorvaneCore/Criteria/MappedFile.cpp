/*
 * Maps a regular file read-only and ties the mapping to one owning object, with a null pointer
 * standing for both an empty file and a moved-from object, so that release unmaps each mapping
 * once.
 */
#include "QuorvaneCore/Criteria/MappedFile.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace quorvane {

std::optional<MappedFile> MappedFile::open(const std::filesystem::path& path)
{
    // O_NONBLOCK keeps open from waiting for a writer when the path names a FIFO, which the
    // regular-file check below then refuses.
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
    // mmap rejects a length of zero, so an empty file gets a null mapping instead of a failure.
    if (size == 0) {
        ::close(fd);
        return MappedFile(nullptr, 0);
    }
    // The mapping outlives its descriptor, which can be closed at once.
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (data == MAP_FAILED) {
        return std::nullopt;
    }
    return MappedFile(static_cast<const std::uint8_t*>(data), size);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0))
{
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept
{
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

MappedFile::~MappedFile() { release(); }

void MappedFile::release()
{
    if (data_ != nullptr) {
        ::munmap(const_cast<std::uint8_t*>(data_), size_);
        data_ = nullptr;
        size_ = 0;
    }
}

}  // namespace quorvane
