#pragma once
// The text tables as the build made them from the JSON tables of
// Resources/<code>.lproj/Localizable.json (cmake/GenerateTextTables.cpp):
// each language's entries sorted by key, ready to use without parsing.

#include <cstddef>
#include <string_view>

namespace quorvane::text_tables {

struct Entry {
    std::string_view key;
    std::string_view value;
};

struct Table {
    std::string_view code;
    const Entry* entries;  // count of them, sorted by key; none when unreadable
    std::size_t count;
    bool readable;         // false: the JSON table did not parse as an object
};

// tableCount tables, one per JSON table found at build time.
extern const Table tables[];
extern const std::size_t tableCount;

}  // namespace quorvane::text_tables
