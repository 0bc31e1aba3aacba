/*
 * Bridges QML to the core library's text table: keys go in as std::string, the text found comes
 * back as a QString, and format() first sorts its arguments into numbers and texts for the core to
 * fill in.
 */
#include "Quorvane/App/Strings.hpp"

#include <string>
#include <vector>

#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app {

QString Strings::text(const QString& key) const
{
    return QString::fromStdString(quorvane::LocalizedString::text(key.toStdString()));
}

QString Strings::format(const QString& key, const QVariantList& arguments) const
{
    // Sized once, so the texts the arguments point into never move.
    std::vector<std::string> texts(static_cast<std::size_t>(arguments.size()));
    std::vector<quorvane::FormatArgument> values;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QVariant& argument = arguments[i];
        const auto type = argument.typeId();
        // QML hands a number over as an int or a double, so both count as numbers here; a bool or
        // any other type goes in as its toString() text.
        if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
            type == QMetaType::Double) {
            values.emplace_back(static_cast<std::int64_t>(argument.toLongLong()));
        } else {
            texts[static_cast<std::size_t>(i)] = argument.toString().toStdString();
            values.emplace_back(texts[static_cast<std::size_t>(i)]);
        }
    }
    return QString::fromStdString(
        quorvane::formatString(quorvane::LocalizedString::text(key.toStdString()), values));
}

}  // namespace quorvane::app
