/*
 * Looks up items by relative path in a flat, depth-first list that stands for a folder tree. Each
 * item's end index bounds its subtree, so a lookup can step over whole folders without child lists
 * or parent links.
 */
#include "QuorvaneCore/Model/BundleFileTree.hpp"

namespace quorvane {

// The view points into path, so it is valid only while the item lives and its path is unchanged.
std::string_view BundleFileTree::Item::name() const
{
    const std::string_view whole = path;
    const std::size_t slash = whole.rfind('/');
    return slash == std::string_view::npos ? whole : whole.substr(slash + 1);
}

// Resolves one name per round, narrowing [begin, end) to the subtree of the match. With a (end 3),
// a/b (end 2), a/c (end 3) and d (end 4), "a/c" matches index 0, searches 1 to 3, jumps from 1 to
// 2 and returns 2. Empty names and "." are skipped, so a path made only of those yields
// items.size(). Each end must exceed its item's own index, or the inner loop would not advance.
std::size_t BundleFileTree::find(std::string_view relativePath) const
{
    std::size_t begin = 0;
    std::size_t end = items.size();
    std::size_t found = items.size();
    while (!relativePath.empty()) {
        const std::size_t slash = relativePath.find('/');
        const std::string_view name = relativePath.substr(0, slash);
        relativePath = slash == std::string_view::npos ? std::string_view() : relativePath.substr(slash + 1);
        if (name.empty() || name == ".") {
            continue;
        }
        // The items directly in the range, each followed by what lies below it.
        found = items.size();
        for (std::size_t index = begin; index < end; index = items[index].end) {
            if (items[index].name() == name) {
                found = index;
                break;
            }
        }
        if (found == items.size()) {
            return items.size();
        }
        begin = found + 1;
        end = items[found].end;
    }
    return found;
}

}  // namespace quorvane
