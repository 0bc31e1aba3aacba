#pragma once
// Points TMPDIR at a new empty folder for the life of the object, so a test
// can check that the code under test leaves nothing in the temporary
// directory. The previous value is put back and the folder removed after.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::testing {

class PrivateTmpdir {
public:
    PrivateTmpdir();
    ~PrivateTmpdir();
    PrivateTmpdir(const PrivateTmpdir&) = delete;
    PrivateTmpdir& operator=(const PrivateTmpdir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Names of the entries left in the folder, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path path_;
    std::optional<std::string> previous_;
};

}  // namespace quorvane::testing
