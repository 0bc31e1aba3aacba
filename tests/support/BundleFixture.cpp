/*
 * Creates a bundle folder inside a fresh temporary folder and fills it on request. Each helper
 * resolves its relative path against the bundle folder, so an absolute path would replace that
 * folder instead of extending it. Property lists are serialised and passed to the plain byte
 * writer. Deep chains start from a folder made by path and go on through descriptors.
 */
#include "tests/support/BundleFixture.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>

namespace quorvane::testing {

namespace {

fs::TemporaryDirectory makeDirectory()
{
    auto directory = fs::TemporaryDirectory::create("quorvane-bundle-");
    if (!directory) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    return std::move(*directory);
}

}  // namespace

// app_ is built from directory_, so directory_ has to stay declared first in the class: members
// are initialised in declaration order.
BundleFixture::BundleFixture(const std::string& bundleName)
    : directory_(makeDirectory()), app_(directory_.path() / bundleName)
{
    std::filesystem::create_directories(app_);
}

std::filesystem::path BundleFixture::write(const std::filesystem::path& relative, std::string_view bytes,
                                           bool executable) const
{
    const auto path = app_ / relative;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is closed before its permissions change and its path
    // is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(),
                                                                  static_cast<std::streamsize>(bytes.size()));
    if (executable) {
        std::filesystem::permissions(path, std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                                               std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
    }
    return path;
}

std::filesystem::path BundleFixture::writePlist(const std::filesystem::path& relative, const PropertyList& list,
                                                bool binary) const
{
    return write(relative, binary ? list.toBinary() : list.toXML());
}

std::filesystem::path BundleFixture::makeFolder(const std::filesystem::path& relative) const
{
    const auto path = app_ / relative;
    std::filesystem::create_directories(path);
    return path;
}

void BundleFixture::writeNested(const std::filesystem::path& relative, const std::string& component,
                                std::size_t depth, const std::string& leafName, std::string_view bytes) const
{
    int folder = ::open(makeFolder(relative).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Each step names one component relative to an open descriptor, so the length of the whole
    // path never matters. A component that already exists is reused. A failed open leaves -1 in
    // folder, which ends the loop and keeps the file from being created.
    for (std::size_t level = 0; level < depth && folder >= 0; ++level) {
        if (::mkdirat(folder, component.c_str(), 0755) != 0 && errno != EEXIST) {
            break;
        }
        const int next = ::openat(folder, component.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(folder);
        folder = next;
    }
    const int file = folder < 0 ? -1 : ::openat(folder, leafName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A short write counts as a failure too.
    const bool written =
        file >= 0 && ::write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (file >= 0) {
        ::close(file);
    }
    if (folder >= 0) {
        ::close(folder);
    }
    if (!written) {
        throw std::runtime_error("cannot write a nested file");
    }
}

}  // namespace quorvane::testing
