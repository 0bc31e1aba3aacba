/*
 * Turns raw UTF-8 text into a QString for one line on screen, leaving the clean-up and the cut to
 * the core's text functions.
 */
#include "Quorvane/Foundation/DisplayText.hpp"

#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Infrastructure/OutputText.hpp"

namespace quorvane::app {

namespace {
QString fromUTF8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

QString nameLine(std::string_view text)
{
    // Cleaned first and cut second, so the limit applies to the text as cleaned.
    return fromUTF8(quorvane::text::cutToLength(quorvane::text::plainLine(text), maxNameBytes));
}

QString plainLine(std::string_view text)
{
    return fromUTF8(quorvane::text::plainLine(text));
}

QString nameLine(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return nameLine(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace quorvane::app
