#pragma once
// The one bridge from the core's texts (UTF-8 in std::string and
// std::string_view) to Qt's strings, and the text table's texts by key.
//
// A text made in C++ is looked up in the text table when it is made. A model
// that keeps one (in a member, or behind a property QML reads once) makes it
// again in whenLanguageChanges, so it follows a live switch of the interface
// language as the QML texts do; one made on every read only needs its
// property's change signal emitted there.

#include <QMetaObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QObject;

namespace quorvane {

// A UTF-8 text of the core as a QString.
inline QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The text table's text of a key in the interface language (the key itself
// when the table has none).
QString localizedText(std::string_view key);

// Runs remake (on context's thread, while context lives) each time the
// interface language changes: the language preference of the standard
// preferences, which the text table follows. Without a store that signals
// its changes (the plain in-memory one) nothing is connected.
QMetaObject::Connection whenLanguageChanges(QObject* context, std::function<void()> remake);

// The installed criteria pack's version as the settings and the About panel
// show it: the version, or "N/A" when no pack is installed.
QString installedCriteriaVersionText(const std::optional<std::string>& installed);

}  // namespace quorvane
