#pragma once
// A throw-away .app folder for tests: a private temporary folder holding one
// bundle, with helpers to add files, folders and property lists to it.

#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace quorvane::testing {

class BundleFixture {
public:
    explicit BundleFixture(const std::string& bundleName = "App.app");

    // The temporary folder around the bundle.
    const std::filesystem::path& root() const { return directory_.path(); }
    // The bundle folder itself.
    const std::filesystem::path& app() const { return app_; }

    // Paths are relative to the bundle; missing parent folders are created.
    std::filesystem::path write(const std::filesystem::path& relative, std::string_view bytes,
                                bool executable = false) const;
    std::filesystem::path writePlist(const std::filesystem::path& relative, const PropertyList& list,
                                     bool binary = false) const;
    std::filesystem::path makeFolder(const std::filesystem::path& relative) const;
    // Below the bundle-relative folder, a chain of depth folders named
    // component, and in the deepest one the file leafName holding bytes.
    // Made with descriptors, so the chain may reach past the longest path
    // the system accepts.
    void writeNested(const std::filesystem::path& relative, const std::string& component, std::size_t depth,
                     const std::string& leafName, std::string_view bytes) const;

private:
    fs::TemporaryDirectory directory_;
    std::filesystem::path app_;
};

}  // namespace quorvane::testing
