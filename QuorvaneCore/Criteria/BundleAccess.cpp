#include "QuorvaneCore/Criteria/BundleAccess.hpp"

#include "QuorvaneCore/Model/FileSystem.hpp"

#include <algorithm>
#include <system_error>

namespace quorvane::bundle {

namespace stdfs = std::filesystem;

bool staysInside(const stdfs::path& root, const stdfs::path& path)
{
    std::error_code ec;
    const stdfs::path base = stdfs::canonical(root, ec);
    if (ec) {
        return false;
    }
    const stdfs::path resolved = stdfs::weakly_canonical(path, ec);
    if (ec) {
        return false;
    }
    auto b = base.begin();
    auto r = resolved.begin();
    for (; b != base.end(); ++b, ++r) {
        if (r == resolved.end() || *b != *r) {
            return false;
        }
    }
    return true;
}

bool itemExists(const stdfs::path& root, const stdfs::path& path)
{
    // The item itself may be a link; only the folders on the way must stay
    // inside.
    if (!staysInside(root, path.parent_path())) {
        return false;
    }
    std::error_code ec;
    return stdfs::exists(stdfs::symlink_status(path, ec));
}

std::optional<std::string> readFile(const stdfs::path& root, const stdfs::path& file, std::size_t maxBytes)
{
    if (!staysInside(root, file)) {
        return std::nullopt;
    }
    // fs::readFile opens without following a link and takes regular files only.
    return fs::readFile(file, maxBytes);
}

std::optional<PropertyList> readDictionary(const stdfs::path& root, const stdfs::path& file)
{
    const auto bytes = readFile(root, file, kMaxPropertyListBytes);
    if (!bytes) {
        return std::nullopt;
    }
    auto list = PropertyList::parse(*bytes);
    if (!list || !list->isDictionary()) {
        return std::nullopt;
    }
    return list;
}

std::optional<std::vector<stdfs::directory_entry>> listFolder(const stdfs::path& root, const stdfs::path& folder)
{
    if (!staysInside(root, folder)) {
        return std::nullopt;
    }
    std::error_code ec;
    stdfs::directory_iterator it(folder, ec);
    if (ec) {
        return std::nullopt;
    }
    std::vector<stdfs::directory_entry> entries;
    for (stdfs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) {
            return std::nullopt;
        }
        entries.push_back(*it);
    }
    if (ec) {
        return std::nullopt;
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.path().filename().native() < b.path().filename().native();
    });
    return entries;
}

}  // namespace quorvane::bundle
