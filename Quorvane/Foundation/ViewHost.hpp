#pragma once
// Shows one registered view in a window of its own, its view model built
// from a fixture and the appearance set by preferences kept in memory: the
// ground of the screenshot harness, the view tests and the benchmarks.
// Every QML warning is collected.

#include <QImage>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QStringList>
#include <memory>
#include <optional>

#include "Quorvane/Foundation/Fixture.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "QuorvaneDesignSystem/Tokens/Color.hpp"
#include "QuorvaneDesignSystem/Tokens/DesignTheme.hpp"

namespace quorvane {
class Preferences;
}

namespace quorvane::design {
class ThemeObject;
class MotionObject;
}  // namespace quorvane::design

namespace quorvane::app {

class PreferenceStore;
class AppearanceService;
class DesktopSettings;

struct ViewHostOptions {
    // Nothing: the fixture's settings (or the defaults) decide.
    std::optional<design::DesignTheme> theme;
    std::optional<design::ColorScheme> scheme;
    QSize size{1024, 768};
    // Nothing: the design system's default UI font.
    std::optional<QString> fontFamily;
    // Still pictures: no animation in flight when the window is grabbed.
    bool reduceMotion = true;
    // The preferences to follow (the user's, in the app's own window);
    // nothing: fresh ones in memory, filled from the fixture. The theme,
    // scheme and Reduce Motion above are written into them.
    std::shared_ptr<PreferenceStore> preferences;
    // The desktop to follow, not asked when null.
    DesktopSettings* desktop = nullptr;
};

class ViewHost : public QObject {
    Q_OBJECT
public:
    ViewHost();
    ~ViewHost() override;

    // Builds the view; false with error() set when it cannot.
    bool load(const ViewEntry& entry, const Fixture& fixture, const ViewHostOptions& options);
    // Loads a QML text instead of a registered view (component tests).
    bool loadText(const QByteArray& qml, const ViewHostOptions& options);

    QQmlEngine& engine() { return *engine_; }
    QQuickWindow* window() const { return window_.get(); }
    QQuickItem* rootItem() const { return root_; }
    QObject* model() const { return model_; }
    std::shared_ptr<PreferenceStore> preferences() const { return preferences_; }
    design::ThemeObject* theme() const { return theme_; }
    design::MotionObject* motion() const { return motion_; }
    QString error() const { return error_; }
    // QML warnings and errors seen so far.
    QStringList warnings() const { return warnings_; }

    // The first item below the root (the root included) with that objectName,
    // else on the window's overlay (open sheets, popups and alerts).
    QQuickItem* find(const QString& objectName) const;
    // Renders a frame and returns it.
    QImage grab();

private:
    bool prepare(const Fixture& fixture, const ViewHostOptions& options);
    bool place(QObject* created, const ViewHostOptions& options);

    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem* root_ = nullptr;
    QObject* model_ = nullptr;
    std::unique_ptr<QObject> modelOwner_;
    std::shared_ptr<PreferenceStore> preferences_;
    std::unique_ptr<AppearanceService> appearance_;
    // The standard preferences before this host made its own the standard
    // ones, put back when it goes.
    std::optional<std::shared_ptr<quorvane::Preferences>> savedStandard_;
    design::ThemeObject* theme_ = nullptr;
    design::MotionObject* motion_ = nullptr;
    QString error_;
    QStringList warnings_;
};

}  // namespace quorvane::app
