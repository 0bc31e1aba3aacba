/*
 * Points the process's TMPDIR at a fresh folder for the object's lifetime, then restores the
 * earlier value and deletes the folder with its contents.
 */
#include "tests/support/PrivateTmpdir.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace quorvane::testing {

PrivateTmpdir::PrivateTmpdir()
{
    if (const char* value = std::getenv("TMPDIR")) {
        previous_ = value;
    }
    // mkdtemp replaces the X's in place, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-test-tmp-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
    setenv("TMPDIR", path_.c_str(), 1);
}

PrivateTmpdir::~PrivateTmpdir()
{
    if (previous_) {
        setenv("TMPDIR", previous_->c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

std::vector<std::string> PrivateTmpdir::entries() const
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path_, error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace quorvane::testing
