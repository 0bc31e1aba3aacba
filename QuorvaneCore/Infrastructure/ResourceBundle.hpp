#pragma once
// The core resource bundle: text tables, default criteria, sample review
// contexts and the report logo, carried inside the binary.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

namespace resources_detail {
struct EmbeddedFile {
    std::string_view path;
    std::string_view data;
};
extern const EmbeddedFile files[];
extern const std::size_t fileCount;
}  // namespace resources_detail

class ResourceBundle {
public:
    // Name of the bundle as the rest of the system refers to it.
    static constexpr std::string_view name = "Quorvane_QuorvaneCore.bundle";

    // Contents of a resource by its path below Resources/ ("en.lproj/Localizable.json").
    static std::optional<std::string_view> file(std::string_view relativePath);

    // Paths of every resource whose path starts with prefix, sorted.
    static std::vector<std::string> list(std::string_view prefix = {});
};

}  // namespace quorvane
