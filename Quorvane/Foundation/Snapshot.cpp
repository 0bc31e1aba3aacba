/*
 * Renders one view from command line arguments and saves the picture. parseSnapshotArguments()
 * turns the flags into options or an error text, and runSnapshot() takes the options through fixed
 * stages: find the view, load the fixture, load the host, set the focus, grab, write. The first
 * stage that fails prints its reason to stderr and returns its exit code, so writing starts only
 * once there is a picture without warnings. Parsing checks the form of the values alone; an
 * unknown view or an unreadable fixture shows up only in the run.
 */
#include "Quorvane/Foundation/Snapshot.hpp"

#include <QFileInfo>
#include <QImageWriter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSaveFile>
#include <cstdio>

#include "Quorvane/Foundation/ViewHost.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"

namespace quorvane::app {

namespace {

// The first item named name under root (depth first) that is shown, of a
// real size.
QQuickItem* shownItemNamed(QQuickItem* root, const QString& name)
{
    // A hidden item ends the search of its whole branch, since its children are not shown either.
    if (!root || !root->isVisible()) {
        return nullptr;
    }
    // An item of zero width or height is not a match itself, but its children are still searched.
    if (root->objectName() == name && root->width() > 0 && root->height() > 0) {
        return root;
    }
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = shownItemNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}
// Tries the stored value first and the case name second, so a name that is both means the stored
// value. Nothing comes back when neither matches.
std::optional<design::DesignTheme> themeNamed(const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    // A view into utf8, which has to stay alive for both lookups.
    const std::string_view text(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    if (auto theme = design::designThemeFromRaw(text)) {
        return theme;
    }
    for (design::DesignTheme theme : design::allDesignThemes) {
        if (design::caseName(theme) == text) {
            return theme;
        }
    }
    return std::nullopt;
}

void printError(const QString& text) { std::fprintf(stderr, "quorvane-app: %s\n", qPrintable(text)); }
}  // namespace

SnapshotParse parseSnapshotArguments(const QStringList& arguments)
{
    SnapshotOptions options;
    bool sawSnapshot = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& flag = arguments[i];
        // Moves i onto the value, so the loop does not read it as a flag. The value is taken as it
        // stands: "--out --size" makes "--size" the file name.
        auto next = [&](QString& into) -> bool {
            if (i + 1 >= arguments.size()) {
                return false;
            }
            into = arguments[++i];
            return true;
        };
        QString value;
        // Every accepted flag takes a value, so it is fetched here once. A new flag must be added
        // to this list as well as to the chain below; when one is repeated, the last wins.
        if (flag == QLatin1String("--snapshot") || flag == QLatin1String("--fixture") ||
            flag == QLatin1String("--theme") || flag == QLatin1String("--scheme") ||
            flag == QLatin1String("--size") || flag == QLatin1String("--out") || flag == QLatin1String("--font") ||
            flag == QLatin1String("--focus")) {
            if (!next(value)) {
                return {std::nullopt, QStringLiteral("%1 needs a value").arg(flag)};
            }
        } else {
            return {std::nullopt, QStringLiteral("unknown argument: %1").arg(flag)};
        }
        if (flag == QLatin1String("--snapshot")) {
            options.view = value;
            sawSnapshot = true;
        } else if (flag == QLatin1String("--fixture")) {
            options.fixturePath = value;
        } else if (flag == QLatin1String("--theme")) {
            options.theme = themeNamed(value);
            if (!options.theme) {
                return {std::nullopt,
                        QStringLiteral("unknown theme \"%1\" (classic, appleBlack, tlou or zen)").arg(value)};
            }
        } else if (flag == QLatin1String("--scheme")) {
            if (value == QLatin1String("light")) {
                options.scheme = design::ColorScheme::light;
            } else if (value == QLatin1String("dark")) {
                options.scheme = design::ColorScheme::dark;
            } else {
                return {std::nullopt, QStringLiteral("the scheme is light or dark, not \"%1\"").arg(value)};
            }
        } else if (flag == QLatin1String("--size")) {
            const QStringList parts = value.split(QLatin1Char('x'));
            bool okWidth = false;
            bool okHeight = false;
            // "800x600" splits into two parts and gives 800 and 600. "800" or "800x600x2" does not
            // give two parts, so both ok flags stay false and the check below refuses it, as it
            // does "0x600" and numbers too large for an int.
            const int width = parts.size() == 2 ? parts[0].toInt(&okWidth) : 0;
            const int height = parts.size() == 2 ? parts[1].toInt(&okHeight) : 0;
            if (!okWidth || !okHeight || width < 1 || height < 1 || width > 8192 || height > 8192) {
                return {std::nullopt, QStringLiteral("the size is WIDTHxHEIGHT (1 to 8192 each), not \"%1\"").arg(value)};
            }
            options.size = QSize(width, height);
        } else if (flag == QLatin1String("--out")) {
            options.out = value;
        } else if (flag == QLatin1String("--focus")) {
            options.focus = value;
        } else if (flag == QLatin1String("--font")) {
            options.fontFamily = value;
        }
    }
    // An empty view name counts as missing, even when the flag was given.
    if (!sawSnapshot || options.view.isEmpty()) {
        return {std::nullopt, QStringLiteral("--snapshot VIEW is required")};
    }
    if (options.out.isEmpty()) {
        return {std::nullopt, QStringLiteral("--out FILE.png is required")};
    }
    return {std::move(options), {}};
}

int runSnapshot(const ViewRegistry& registry, const SnapshotOptions& options)
{
    const ViewEntry* entry = registry.find(options.view);
    if (!entry) {
        printError(QStringLiteral("no view named \"%1\" (views: %2)")
                       .arg(options.view, registry.names().join(QStringLiteral(", "))));
        return 2;
    }
    // Without a fixture path the view is loaded with this default fixture.
    Fixture fixture;
    if (!options.fixturePath.isEmpty()) {
        FixtureLoad loaded = loadFixture(options.fixturePath);
        if (!loaded.fixture) {
            printError(loaded.error);
            return 2;
        }
        fixture = std::move(*loaded.fixture);
    }
    ViewHost host;
    ViewHostOptions hostOptions;
    hostOptions.theme = options.theme;
    hostOptions.scheme = options.scheme;
    // A size from the command line comes before the entry's own.
    hostOptions.size = options.size.value_or(entry->size);
    hostOptions.fontFamily = options.fontFamily;
    if (!host.load(*entry, fixture, hostOptions)) {
        printError(QStringLiteral("the view \"%1\" cannot be shown: %2").arg(options.view, host.error()));
        return 3;
    }
    if (!options.focus.isEmpty()) {
        host.grab();
        // The first one shown, as Tab reaches it: a hidden item of the same
        // name (a card that only measures its kind's height) is passed by.
        QQuickItem* focused = host.window() ? shownItemNamed(host.window()->contentItem(), options.focus) : nullptr;
        // When no shown item matches, the host's own lookup gets a try before the name is reported
        // as missing.
        if (!focused) {
            focused = host.find(options.focus);
        }
        if (!focused) {
            printError(QStringLiteral("no item named \"%1\" in the view \"%2\"").arg(options.focus, options.view));
            return 2;
        }
        // The tab reason matters: controls may draw their focus ring only for focus that came from
        // the keyboard.
        focused->forceActiveFocus(Qt::TabFocusReason);
    }
    const QImage image = host.grab();
    // Read after the grab, so that warnings raised while rendering count too. All are printed, and
    // a single one fails the run before the output file is opened.
    if (!host.warnings().isEmpty()) {
        for (const QString& warning : host.warnings()) {
            printError(warning);
        }
        return 3;
    }
    if (image.isNull()) {
        printError(QStringLiteral("the window could not be rendered"));
        return 3;
    }
    // QSaveFile writes to a temporary file and replaces the target on commit(), so a failed write
    // leaves an earlier picture in place.
    QSaveFile file(options.out);
    if (!file.open(QIODevice::WriteOnly)) {
        printError(QStringLiteral("cannot write %1: %2").arg(options.out, file.errorString()));
        return 4;
    }
    QImageWriter writer(&file, "png");
    if (!writer.write(image) || !file.commit()) {
        printError(QStringLiteral("cannot write %1: %2").arg(options.out, writer.errorString()));
        return 4;
    }
    return 0;
}

}  // namespace quorvane::app
