#include "QuorvaneCore/Infrastructure/ByteText.hpp"

#include <cstring>

namespace quorvane::bytes {

std::size_t find(std::string_view text, std::string_view needle, std::size_t from)
{
    if (from > text.size()) {
        return std::string_view::npos;
    }
    if (needle.empty()) {
        return from;
    }
    // An empty view may carry no address at all, which memmem must not get.
    if (needle.size() > text.size() - from) {
        return std::string_view::npos;
    }
    // glibc's memmem runs in linear time (two-way search, or a hashed window
    // for short needles).
    const void* at = ::memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
    return at == nullptr ? std::string_view::npos : static_cast<std::size_t>(static_cast<const char*>(at) - text.data());
}

bool contains(std::string_view text, std::string_view needle)
{
    return find(text, needle) != std::string_view::npos;
}

std::string replacingAll(std::string_view text, std::string_view what, std::string_view with)
{
    if (what.empty()) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = find(text, what); at != std::string_view::npos; at = find(text, what, from)) {
        out.append(text, from, at - from);
        out.append(with);
        from = at + what.size();
    }
    out.append(text, from);
    return out;
}

}  // namespace quorvane::bytes
