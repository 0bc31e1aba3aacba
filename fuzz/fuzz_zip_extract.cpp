// Whole archives from nowhere, unpacked for real into a scratch folder: the
// extractor must succeed or refuse, and either way nothing may appear
// outside the destination, no link may lead out of it, and a refusal leaves
// the destination empty.

#include "QuorvaneCore/Formats/ZipExtractor.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace stdfs = std::filesystem;

namespace {

struct Scratch {
    stdfs::path root;
    stdfs::path destination;
    int archive = -1;

    Scratch()
    {
        char pattern[] = "/tmp/quorvane-fuzz-zip-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (made == nullptr) {
            std::abort();
        }
        root = made;
        destination = root / "out";
        archive = ::memfd_create("archive.zip", MFD_CLOEXEC);
        if (archive < 0) {
            std::abort();
        }
    }
    ~Scratch()
    {
        std::error_code ec;
        stdfs::remove_all(root, ec);
    }
};

bool inside(const stdfs::path& path, const stdfs::path& root)
{
    const auto relative = path.lexically_normal().lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Scratch scratch;
    std::error_code ec;
    stdfs::remove_all(scratch.destination, ec);
    stdfs::create_directory(scratch.destination);
    if (::ftruncate(scratch.archive, 0) != 0 || ::pwrite(scratch.archive, data, size, 0) != static_cast<ssize_t>(size)) {
        return 0;
    }

    quorvane::ZipLimits limits;
    limits.maxEntries = 2000;
    limits.maxTotalBytes = 4 << 20;
    limits.workers = 1;
    const auto archivePath = "/proc/self/fd/" + std::to_string(scratch.archive);
    const auto result = quorvane::ZipExtractor::extract(archivePath, scratch.destination, limits);

    for (const auto& entry : stdfs::directory_iterator(scratch.root)) {
        if (entry.path() != scratch.destination) {
            __builtin_trap();  // something was written beside the destination
        }
    }
    const auto resolvedRoot = stdfs::canonical(scratch.destination);
    std::size_t count = 0;
    for (auto it = stdfs::recursive_directory_iterator(scratch.destination); it != stdfs::recursive_directory_iterator(); ++it) {
        ++count;
        if (it->is_symlink()) {
            if (stdfs::read_symlink(it->path()).is_absolute()) {
                __builtin_trap();
            }
            const auto resolved = stdfs::weakly_canonical(it->path(), ec);
            if (!ec && !inside(resolved, resolvedRoot)) {
                __builtin_trap();
            }
        }
    }
    if (!result.ok() && count != 0) {
        __builtin_trap();  // a refusal removes what it wrote
    }
    return 0;
}
