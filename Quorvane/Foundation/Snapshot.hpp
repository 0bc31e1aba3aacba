#pragma once
// quorvane-app --snapshot VIEW [--fixture FILE.json] [--theme T]
//   [--scheme light|dark] [--size WxH] --out FILE.png
// renders one registered view and writes it as a PNG.

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

#include "QuorvaneDesignSystem/Tokens/Color.hpp"
#include "QuorvaneDesignSystem/Tokens/DesignTheme.hpp"

namespace quorvane::app {

class ViewRegistry;

struct SnapshotOptions {
    QString view;
    QString fixturePath;
    std::optional<design::DesignTheme> theme;
    std::optional<design::ColorScheme> scheme;
    // Unset: the view's own size.
    std::optional<QSize> size;
    QString out;
    std::optional<QString> fontFamily;
    // The item (by objectName) given the keyboard focus, as Tab gives it,
    // before the picture is taken: its focus ring shows.
    QString focus;
};

struct SnapshotParse {
    std::optional<SnapshotOptions> options;
    QString error;
};

// The arguments after the program name. A theme is named by its stored
// value ("classic", "appleBlack", "tlou", "zen") or its case name
// ("obsidian", "worn"); a size is WIDTHxHEIGHT, each 1 to 8192.
SnapshotParse parseSnapshotArguments(const QStringList& arguments);

// Runs the harness; the process exit code (0 written, 2 bad arguments or
// fixture, 3 the view failed or warned, 4 the file could not be written).
int runSnapshot(const ViewRegistry& registry, const SnapshotOptions& options);

}  // namespace quorvane::app
