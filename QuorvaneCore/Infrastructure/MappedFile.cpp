#include "QuorvaneCore/Infrastructure/MappedFile.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace quorvane {

namespace {

thread_local const MappedFile::Source* threadSource = nullptr;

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

MappedFile::SourceScope::SourceScope(const Source* source) : previous_(threadSource) { threadSource = source; }

MappedFile::SourceScope::~SourceScope() { threadSource = previous_; }

std::optional<MappedFile> MappedFile::open(const std::filesystem::path& path)
{
    if (threadSource != nullptr) {
        if (auto held = threadSource->find(path)) {
            return held;
        }
    }
    return openFromDisk(path);
}

std::optional<MappedFile> MappedFile::openFromDisk(const std::filesystem::path& path)
{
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
    if (size == 0) {
        ::close(fd);
        return MappedFile(nullptr, 0, nullptr);
    }
    if (size <= kMaxReadBytes) {
        auto copy = std::make_unique<std::uint8_t[]>(size);
        std::size_t got = 0;
        while (got < size) {
            const ssize_t n = ::pread(fd, copy.get() + got, size - got, static_cast<off_t>(got));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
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
    return file;
}

void MappedFile::releasePages() const
{
    if (mapped_ && size_ != 0) {
        ::madvise(const_cast<std::uint8_t*>(data_), size_, MADV_DONTNEED);
    }
}

MappedFile MappedFile::ofBytes(std::shared_ptr<const std::string> bytes)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    const std::size_t size = bytes->size();
    return MappedFile(data, size, std::move(bytes));
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      owner_(std::move(other.owner_)), mapped_(std::exchange(other.mapped_, false))
{
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept
{
    if (this != &other) {
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        owner_ = std::move(other.owner_);
        mapped_ = std::exchange(other.mapped_, false);
    }
    return *this;
}

MappedFile::~MappedFile() = default;

}  // namespace quorvane
