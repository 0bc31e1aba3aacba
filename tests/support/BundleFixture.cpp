#include "tests/support/BundleFixture.hpp"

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

}  // namespace quorvane::testing
