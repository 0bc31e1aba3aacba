#pragma once
// Apple's developer web site, where every documentation link of a finding,
// an issue or a report points. Links are written as paths on the site; the
// host is this one constant.

#include <string>
#include <string_view>

namespace quorvane::AppleDeveloperSite {

inline constexpr std::string_view host = "developer.apple.com";

// "https://" + host + path; path starts with "/".
inline std::string url(std::string_view path)
{
    std::string out = "https://";
    out += host;
    out += path;
    return out;
}

// The same address without its scheme ("developer.apple.com/documentation/…").
inline std::string address(std::string_view path)
{
    std::string out(host);
    out += path;
    return out;
}

}  // namespace quorvane::AppleDeveloperSite
