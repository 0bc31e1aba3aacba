#pragma once
// Links of findings to Apple's developer web site: one host for all of them.

#include <string>
#include <string_view>

namespace quorvane {

inline constexpr std::string_view appleDeveloperSite = "https://developer.apple.com";

// The site followed by path ("/documentation/...").
inline std::string appleDeveloperURL(std::string_view path)
{
    std::string url(appleDeveloperSite);
    url += path;
    return url;
}

}  // namespace quorvane
