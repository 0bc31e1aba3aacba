#pragma once
// Turns lists of fix-action texts ("Area — what to do") into checklist rows
// and plain Markdown lists.

#include <string>
#include <vector>

namespace quorvane::AppStoreFixActionFormatter {

struct AIChecklistRow {
    std::string issue;
    std::string fix;
    bool operator==(const AIChecklistRow&) const = default;
};

// Each text trimmed of white space and line breaks; empty results dropped;
// order kept.
std::vector<std::string> normalizedActions(const std::vector<std::string>& actions);

// One row per normalized text: split at the first " — " into issue and fix
// (each trimmed of blanks and tabs); without the separator the whole text is
// the issue and the fix is empty.
std::vector<AIChecklistRow> checklistRows(const std::vector<std::string>& actions);

// "- " before each text, joined by line feeds; no trimming or filtering.
std::string bulletList(const std::vector<std::string>& items);

// "1. ", "2. ", … before each text, joined by line feeds.
std::string numberedList(const std::vector<std::string>& items);

}  // namespace quorvane::AppStoreFixActionFormatter
