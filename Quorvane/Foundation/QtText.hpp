#pragma once
// The one bridge from the core's texts (UTF-8 in std::string and
// std::string_view) to Qt's strings, and the text table's texts by key.

#include <QString>
#include <string_view>

namespace quorvane {

// A UTF-8 text of the core as a QString.
inline QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The text table's text of a key in the interface language (the key itself
// when the table has none).
QString localizedText(std::string_view key);

}  // namespace quorvane
