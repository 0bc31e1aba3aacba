/*
 * Answers questions about the process arguments by searching the stored list anew on each call.
 * number(), flag(), appearance() and sampleProfile() check for the testing switch first and answer
 * "absent" without it. files() works in both cases: it walks the list once and keeps what is
 * neither an option nor a value it knows to skip.
 */
#include "Quorvane/Foundation/LaunchArguments.hpp"

#include <QCoreApplication>
#include <QFileInfo>
#include <charconv>
#include <cmath>
#include <string>

namespace quorvane::app {

LaunchArguments::LaunchArguments(QStringList arguments) : arguments_(std::move(arguments)) {}

LaunchArguments LaunchArguments::fromProcess() { return LaunchArguments(QCoreApplication::arguments()); }

std::optional<double> parseWholeNumber(const QString& text)
{
    // Independent of the process locale: the decimal separator is always ".".
    const std::string bytes = text.toStdString();
    const char* begin = bytes.data();
    const char* end = begin + bytes.size();
    // std::from_chars takes no leading "+", so one is skipped here: "+5" gives 5, while "++5" is
    // refused by the next check.
    if (begin != end && *begin == '+') {
        ++begin;
    }
    if (begin == end || *begin == '+' || *begin == ' ') {
        return std::nullopt;
    }
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The number has to reach the end of the text: "12px" stops at "p" and gives nothing.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> LaunchArguments::number(const QString& name) const
{
    if (!uiTesting()) {
        return std::nullopt;
    }
    const qsizetype index = arguments_.indexOf(name);
    // A name that comes last has no value after it, so it counts as absent.
    if (index < 0 || index + 1 >= arguments_.size()) {
        return std::nullopt;
    }
    const auto value = parseWholeNumber(arguments_[index + 1]);
    // Infinity would make a window without bounds: it counts as unusable too.
    if (!value || !std::isfinite(*value) || *value <= 0) {
        return std::nullopt;
    }
    return value;
}

bool LaunchArguments::flag(const QString& name) const
{
    if (!uiTesting()) {
        return false;
    }
    const qsizetype index = arguments_.indexOf(name);
    if (index < 0) {
        return false;
    }
    if (index + 1 >= arguments_.size()) {
        return true;
    }
    const QString next = arguments_[index + 1].toLower();
    // A following option means the flag stands alone and is on. Any other word turns it off: "0"
    // and "no" do, and so does a file name.
    return next.startsWith(QLatin1Char('-')) || next == QLatin1String("1") || next == QLatin1String("true") ||
           next == QLatin1String("yes");
}

bool LaunchArguments::showsAboutOverlay() const
{
    return contains(QString::fromLatin1(LaunchArgument::forceAboutOverlay)) ||
           flag(QString::fromLatin1(LaunchArgument::openAbout));
}

bool LaunchArguments::setsUpTrayItem() const
{
    return !uiTesting() || flag(QString::fromLatin1(LaunchArgument::trayItem));
}

std::optional<design::ColorScheme> LaunchArguments::appearance() const
{
    if (!uiTesting()) {
        return std::nullopt;
    }
    if (contains(QString::fromLatin1(LaunchArgument::appearanceDark))) {
        return design::ColorScheme::dark;
    }
    if (contains(QString::fromLatin1(LaunchArgument::appearanceLight))) {
        return design::ColorScheme::light;
    }
    return std::nullopt;
}

std::optional<SampleProfile> LaunchArguments::sampleProfile() const
{
    if (!uiTesting()) {
        return std::nullopt;
    }
    const qsizetype index = arguments_.indexOf(QString::fromLatin1(LaunchArgument::ipaProfile));
    if (index < 0 || index + 1 >= arguments_.size()) {
        return std::nullopt;
    }
    const QString& value = arguments_[index + 1];
    if (value == QLatin1String("full-good")) {
        return SampleProfile::good;
    }
    if (value == QLatin1String("full-bad")) {
        return SampleProfile::bad;
    }
    return std::nullopt;
}

QStringList LaunchArguments::files() const
{
    // These options use up the next argument whatever it looks like, even when it begins with "-".
    // An option that takes a value must be listed here, or its value would be opened as a file.
    static const QStringList takesValue = {QString::fromLatin1(LaunchArgument::windowWidth),
                                           QString::fromLatin1(LaunchArgument::windowHeight),
                                           QString::fromLatin1(LaunchArgument::ipaProfile),
                                           QStringLiteral("--smoke-screenshot")};
    static const QStringList flagValues = {QStringLiteral("1"),  QStringLiteral("true"),  QStringLiteral("yes"),
                                           QStringLiteral("0"),  QStringLiteral("false"), QStringLiteral("no")};
    QStringList files;
    // Starts at 1 to pass over the program. With "-uitest-window-width 800 a.ipa" the option's
    // branch steps over 800, and only a.ipa is kept.
    for (qsizetype i = 1; i < arguments_.size(); ++i) {
        const QString& argument = arguments_[i];
        if (argument.startsWith(QLatin1Char('-'))) {
            if (takesValue.contains(argument)) {
                ++i;
            } else if (argument == QLatin1String(LaunchArgument::openAbout) && i + 1 < arguments_.size() &&
                       flagValues.contains(arguments_[i + 1].toLower())) {
                // The value is optional here, so the next argument is skipped only when it is one
                // of the six words above; in "-uitest-open-about a.ipa" the file stays.
                ++i;
            }
            continue;
        }
        if (!argument.isEmpty()) {
            files << QFileInfo(argument).absoluteFilePath();
        }
    }
    return files;
}

}  // namespace quorvane::app
