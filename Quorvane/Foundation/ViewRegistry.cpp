/*
 * Keeps view entries in the order they were added and looks them up by name, one by one.
 */
#include "Quorvane/Foundation/ViewRegistry.hpp"

namespace quorvane::app {

// A repeated name replaces the entry in place, so its position in names() stays.
void ViewRegistry::add(ViewEntry entry)
{
    for (auto& existing : entries_) {
        if (existing.name == entry.name) {
            existing = std::move(entry);
            return;
        }
    }
    entries_.push_back(std::move(entry));
}

// The pointer holds only until the next add(), which may move or overwrite entries.
const ViewEntry* ViewRegistry::find(const QString& name) const
{
    for (const auto& entry : entries_) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

QStringList ViewRegistry::names() const
{
    QStringList list;
    for (const auto& entry : entries_) {
        list << entry.name;
    }
    return list;
}


}  // namespace quorvane::app
