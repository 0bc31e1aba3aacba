#pragma once
// The items below an app folder as a walk of it meets them: depth first,
// the items of each folder in name order, hidden items (names starting with
// ".") left out with everything in them, links never followed. Each item
// carries its kind, mode and size as one lstat of it gave them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

struct BundleFileTree {
    enum class Kind { regularFile, folder, symbolicLink, other };

    // What the tree holds of a folder's items.
    enum class Contents {
        held,        // every visible item of the folder is in the tree (none for other kinds)
        unreadable,  // the folder could not be listed
        notHeld,     // the folder lies below the depth the tree was read to
    };

    struct Item {
        std::string path;          // relative to the app folder, "/" between names
        Kind kind = Kind::other;
        std::uint32_t mode = 0;    // type and permission bits as lstat gave them
        std::int64_t size = 0;     // of a regular file; 0 for the other kinds
        std::size_t depth = 1;     // 1 for an item directly in the app folder
        std::size_t end = 0;       // index one past the last item below this one
        Contents contents = Contents::held;

        std::string_view name() const;
        bool operator==(const Item&) const = default;
    };

    std::vector<Item> items;
    // Whether the app folder itself could be listed.
    bool listed = false;
    // False when the tree was cut short at its cap on items: it then answers
    // nothing.
    bool complete = true;

    // The index of the item at a relative path ("a/b"); items.size() when
    // the tree has no such item.
    std::size_t find(std::string_view relativePath) const;

    bool operator==(const BundleFileTree&) const = default;
};

}  // namespace quorvane
