/*
 * Judges names and link targets purely as text, without touching the file system. checkEntryName
 * and linkStaysInside both cut their text with splitComponents; the first refuses any "..", while
 * the second resolves it on a stack of components. linkStaysInside asks the caller's lookup about
 * each path it reaches, so links can be judged before one of them exists.
 */
#include "QuorvaneCore/Formats/ZipEntryPath.hpp"

namespace quorvane::zip {

namespace {

// Keeps empty parts: "a//b/" gives "a", "", "b" and "", and an empty text gives one empty part.
// The callers drop them. The views point into text, which must outlive them.
std::vector<std::string_view> splitComponents(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t slash = text.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? text.size() : slash;
        parts.push_back(text.substr(start, end - start));
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return parts;
}

std::string join(const std::vector<std::string>& components)
{
    std::string out;
    for (const auto& c : components) {
        if (!out.empty()) {
            out.push_back('/');
        }
        out += c;
    }
    return out;
}

}  // namespace

std::string EntryPath::joined() const { return join(components); }

NameCheck checkEntryName(std::string_view name)
{
    NameCheck result;
    if (name.empty()) {
        result.rejection.reason = "empty entry name";
        return result;
    }
    if (name.find('\0') != std::string_view::npos) {
        result.rejection.reason = "entry name holds a NUL byte";
        return result;
    }
    if (name.front() == '/') {
        result.rejection.reason = "absolute entry name";
        return result;
    }
    EntryPath path;
    path.isDirectory = name.back() == '/';
    // "./a//b/" ends up as the components a and b, with isDirectory set from the last character.
    for (const auto part : splitComponents(name)) {
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            result.rejection.reason = "entry name climbs out with \"..\"";
            return result;
        }
        path.components.emplace_back(part);
    }
    if (path.components.empty()) {
        result.rejection.reason = "entry name names no file";
        return result;
    }
    result.path = std::move(path);
    return result;
}

std::optional<NameRejection> checkLinkTarget(std::string_view target, std::size_t maxBytes)
{
    if (target.empty()) {
        return NameRejection{"link with an empty target"};
    }
    if (target.size() > maxBytes) {
        return NameRejection{"link target too long"};
    }
    if (target.find('\0') != std::string_view::npos) {
        return NameRejection{"link target holds a NUL byte"};
    }
    if (target.front() == '/') {
        return NameRejection{"link to an absolute path"};
    }
    return std::nullopt;
}

bool linkStaysInside(const std::vector<std::string>& linkPath, std::string_view target, const LinkLookup& linkTargetOf,
                     int maxLinkHops)
{
    if (linkPath.empty() || target.empty() || target.front() == '/') {
        return false;
    }
    // Resolved components so far, starting in the folder that holds the link.
    std::vector<std::string> resolved(linkPath.begin(), linkPath.end() - 1);
    // Components still to walk, the next one last.
    std::vector<std::string> pending;
    // Pushed in reverse so that pop_back yields the text's first component: for "b/c", c goes in
    // first and b comes out first. A nested link's target thus gets walked before what was left of
    // the outer one.
    const auto pushTarget = [&pending](std::string_view text) {
        const auto parts = splitComponents(text);
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
            pending.emplace_back(*it);
        }
    };
    pushTarget(target);
    int hops = 0;
    while (!pending.empty()) {
        std::string component = std::move(pending.back());
        pending.pop_back();
        if (component.empty() || component == ".") {
            continue;
        }
        if (component == "..") {
            // From the link d/l, the target "../x" empties resolved and then reaches x, but
            // "../../x" finds it empty at the second ".." and is refused.
            if (resolved.empty()) {
                return false;
            }
            resolved.pop_back();
            continue;
        }
        resolved.push_back(std::move(component));
        // Every prefix is looked up, not just the full path, since a link in the middle redirects
        // all that follows it.
        const std::string* next = linkTargetOf(join(resolved));
        if (next == nullptr) {
            continue;
        }
        // The hop count is what ends the walk when links point at each other in a circle.
        if (++hops > maxLinkHops || next->empty() || next->front() == '/') {
            return false;
        }
        // A relative target starts from the folder that holds the link, so the link's own name
        // comes off first.
        resolved.pop_back();
        pushTarget(*next);
    }
    return true;
}

}  // namespace quorvane::zip
