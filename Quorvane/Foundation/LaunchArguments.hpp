#pragma once
// The launch arguments of automated interface runs. "-uitesting" is the
// master switch: every reading below answers "absent" without it, except
// "-uitest-force-about-overlay", which counts by plain presence.
//
// An argument is present when one process argument equals it exactly; only
// its first occurrence counts, and its value is the argument right after it.
// Nothing is cached: a reader built from the process arguments reads them
// as they were when it was made.

#include <QString>
#include <QStringList>
#include <optional>

#include "QuorvaneDesignSystem/Tokens/Color.hpp"

namespace quorvane::app {

namespace LaunchArgument {
inline constexpr auto uiTesting = "-uitesting";
inline constexpr auto windowWidth = "-uitest-window-width";
inline constexpr auto windowHeight = "-uitest-window-height";
inline constexpr auto forceAboutOverlay = "-uitest-force-about-overlay";
inline constexpr auto openAbout = "-uitest-open-about";
inline constexpr auto appearanceDark = "-uitest-appearance-dark";
inline constexpr auto appearanceLight = "-uitest-appearance-light";
inline constexpr auto ipaProfile = "-uitest-ipa-profile";
inline constexpr auto trayItem = "-uitest-tray-item";
}  // namespace LaunchArgument

// The synthetic sample archive an automated run scans at launch.
enum class SampleProfile { good, bad };

class LaunchArguments {
public:
    // The process arguments, the program first (as QCoreApplication gives them).
    explicit LaunchArguments(QStringList arguments = {});
    static LaunchArguments fromProcess();

    const QStringList& arguments() const { return arguments_; }
    bool contains(const QString& name) const { return arguments_.contains(name); }
    bool uiTesting() const { return contains(QString::fromLatin1(LaunchArgument::uiTesting)); }

    // The positive, finite number right after the first occurrence of name,
    // parsed as a whole (no spaces around it); nothing without "-uitesting".
    std::optional<double> number(const QString& name) const;
    // False without "-uitesting" or without name; true when name is the last
    // argument or the next one, lower-cased, begins with "-" or is "1",
    // "true" or "yes".
    bool flag(const QString& name) const;

    // The About panel laid over every main window from the start.
    bool showsAboutOverlay() const;
    // The forced appearance: dark wins when both are given.
    std::optional<design::ColorScheme> appearance() const;
    // Whether the main window sets up the tray item: always outside
    // automated runs, in them only with "-uitest-tray-item" (an automated
    // run leaves the user's tray alone unless it is about the tray).
    bool setsUpTrayItem() const;
    // "full-good" or "full-bad" (exactly) after the first "-uitest-ipa-profile".
    std::optional<SampleProfile> sampleProfile() const;

    // The files to open: every argument after the program that is neither
    // an option ("-…") nor the value of one, made absolute against the
    // working folder.
    QStringList files() const;

private:
    QStringList arguments_;
};

// Parses a whole text as a decimal number the way the launch arguments are
// read: no surrounding spaces, the whole text consumed.
std::optional<double> parseWholeNumber(const QString& text);

}  // namespace quorvane::app
