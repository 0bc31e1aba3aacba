#pragma once
// A point in time as stored in our files: seconds (with fraction) since
// 2001-01-01T00:00:00Z. Kept as that number so a date read from a file is
// written back bit for bit.

#include <chrono>
#include <compare>

namespace quorvane {

struct Date {
    // Seconds from 1970-01-01T00:00:00Z to the reference date.
    static constexpr double referenceDateUnixSeconds = 978307200.0;

    double secondsSinceReferenceDate = 0;

    static Date now()
    {
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        return fromUnixSeconds(std::chrono::duration<double>(since).count());
    }
    static constexpr Date fromUnixSeconds(double seconds) { return Date{seconds - referenceDateUnixSeconds}; }
    constexpr double unixSeconds() const { return secondsSinceReferenceDate + referenceDateUnixSeconds; }

    auto operator<=>(const Date&) const = default;
};

}  // namespace quorvane
