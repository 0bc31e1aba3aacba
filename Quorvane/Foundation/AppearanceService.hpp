#pragma once
// Decides the colour scheme, the theme and Reduce Motion from the stored
// preferences, the desktop and the environment, and keeps the design
// system's Theme and Motion singletons in step.

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <string_view>

#include "Quorvane/Foundation/DesktopSettings.hpp"
#include "QuorvaneDesignSystem/Tokens/Color.hpp"
#include "QuorvaneDesignSystem/Tokens/DesignTheme.hpp"

namespace quorvane::design {
class ThemeObject;
class MotionObject;
}  // namespace quorvane::design

namespace quorvane::app {

class PreferenceStore;

// "light" and "dark" are followed as stored; "auto" (and anything else)
// follows the desktop, light when it has no preference or says nothing.
design::ColorScheme resolveColorScheme(std::string_view preference, std::optional<DesktopColorScheme> desktop);

// Reduce Motion is on when the preference asks for it, when the
// environment's QUORVANE_REDUCE_MOTION is "1", or when the desktop has
// turned its animations off.
bool resolveReduceMotion(bool preference, std::optional<std::string_view> environment,
                         std::optional<bool> desktopAnimations);

class AppearanceService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString colorScheme READ colorSchemeName NOTIFY appearanceChanged FINAL)
    Q_PROPERTY(QString designTheme READ designThemeRaw NOTIFY appearanceChanged FINAL)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY appearanceChanged FINAL)

public:
    // environment: the QUORVANE_REDUCE_MOTION value (read from the process
    // when not given).
    AppearanceService(std::shared_ptr<PreferenceStore> preferences, DesktopSettings* desktop,
                      std::optional<QString> environment = std::nullopt, QObject* parent = nullptr);

    design::ColorScheme colorScheme() const { return scheme_; }
    QString colorSchemeName() const;
    design::DesignTheme designTheme() const { return theme_; }
    QString designThemeRaw() const;
    bool reduceMotion() const { return reduceMotion_; }

    // Keeps theme and motion (one engine's singletons) in step from now on.
    void drive(design::ThemeObject* theme, design::MotionObject* motion);

    // A scheme that wins over the preference and the desktop (automated
    // runs force light or dark); nothing gives the decision back.
    void setForcedColorScheme(std::optional<design::ColorScheme> scheme);

signals:
    void appearanceChanged();

private:
    void update();
    void push();

    std::shared_ptr<PreferenceStore> preferences_;
    QPointer<DesktopSettings> desktop_;
    std::optional<QString> environment_;
    std::optional<design::ColorScheme> forcedScheme_;
    design::ColorScheme scheme_ = design::ColorScheme::light;
    design::DesignTheme theme_ = design::DesignTheme::classic;
    bool reduceMotion_ = false;
    QList<QPointer<design::ThemeObject>> themes_;
    QList<QPointer<design::MotionObject>> motions_;
};

}  // namespace quorvane::app
