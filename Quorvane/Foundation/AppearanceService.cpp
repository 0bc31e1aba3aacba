/*
 * Folds the stored preferences, the desktop's settings, an environment value and an optional
 * forced scheme into one colour scheme, one theme and one reduce-motion flag. Each trigger runs
 * update(), which works all three out afresh and stops there if none of them moved. Otherwise it
 * stores them, pushes them to the driven objects and then emits appearanceChanged. drive() pushes
 * the current values at once, so an object added late needs no change to catch up.
 */
#include "Quorvane/Foundation/AppearanceService.hpp"

#include "Quorvane/Foundation/PreferenceKeys.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "QuorvaneDesignSystem/Qml/MotionObject.hpp"
#include "QuorvaneDesignSystem/Qml/ThemeObject.hpp"

namespace quorvane::app {

design::ColorScheme resolveColorScheme(std::string_view preference, std::optional<DesktopColorScheme> desktop)
{
    if (preference == "dark") {
        return design::ColorScheme::dark;
    }
    if (preference == "light") {
        return design::ColorScheme::light;
    }
    // An empty optional equals no value, so a missing desktop answer falls through to light:
    // "auto" with nothing gives light, "auto" with preferDark gives dark.
    return desktop == DesktopColorScheme::preferDark ? design::ColorScheme::dark : design::ColorScheme::light;
}

bool resolveReduceMotion(bool preference, std::optional<std::string_view> environment,
                         std::optional<bool> desktopAnimations)
{
    // Any one source is enough and none can veto another: a false preference with environment "0"
    // still gives true when desktopAnimations is false. An absent source compares unequal and adds
    // nothing.
    return preference || environment == "1" || desktopAnimations == false;
}

AppearanceService::AppearanceService(std::shared_ptr<PreferenceStore> preferences, DesktopSettings* desktop,
                                     std::optional<QString> environment, QObject* parent)
    : QObject(parent), preferences_(std::move(preferences)), desktop_(desktop), environment_(std::move(environment))
{
    // A value passed in wins over the process environment, which is read only here, so a later
    // change of the variable goes unnoticed.
    if (!environment_ && qEnvironmentVariableIsSet("QUORVANE_REDUCE_MOTION")) {
        environment_ = qEnvironmentVariable("QUORVANE_REDUCE_MOTION");
    }
    connect(preferences_.get(), &PreferenceStore::changed, this, [this](const QString& key) {
        const std::string name = key.toStdString();
        if (name == PreferenceKeys::colorSchemePreference || name == PreferenceKeys::designTheme ||
            name == PreferenceKeys::reduceMotion) {
            update();
        }
    });
    if (desktop_) {
        connect(desktop_, &DesktopSettings::changed, this, &AppearanceService::update);
    }
    update();
}

QString AppearanceService::colorSchemeName() const
{
    return scheme_ == design::ColorScheme::dark ? QStringLiteral("dark") : QStringLiteral("light");
}

QString AppearanceService::designThemeRaw() const { return QString::fromUtf8(design::rawValue(theme_)); }

void AppearanceService::update()
{
    const std::string preference = preferences_->string(PreferenceKeys::colorSchemePreference, "auto");
    const auto desktopScheme = desktop_ ? desktop_->colorScheme() : std::nullopt;
    const auto desktopAnimations = desktop_ ? desktop_->animationsEnabled() : std::nullopt;
    const auto storedTheme = preferences_->string(PreferenceKeys::designTheme);
    // Holds the UTF-8 bytes that the string_view below points into, so it must outlive the
    // resolveReduceMotion call.
    const QByteArray environment = environment_ ? environment_->toUtf8() : QByteArray();

    const auto scheme = forcedScheme_.value_or(resolveColorScheme(preference, desktopScheme));
    const auto theme = design::designThemeFromStored(storedTheme ? std::optional<std::string_view>(*storedTheme)
                                                                 : std::nullopt);
    const bool reduce = resolveReduceMotion(
        preferences_->boolean(PreferenceKeys::reduceMotion, false),
        environment_ ? std::optional<std::string_view>(std::string_view(environment.constData(),
                                                                        static_cast<std::size_t>(environment.size())))
                     : std::nullopt,
        desktopAnimations);
    if (scheme == scheme_ && theme == theme_ && reduce == reduceMotion_) {
        return;
    }
    scheme_ = scheme;
    theme_ = theme;
    reduceMotion_ = reduce;
    // Push before the signal, so that whoever handles appearanceChanged already finds the driven
    // objects on the new values.
    push();
    emit appearanceChanged();
}

void AppearanceService::setForcedColorScheme(std::optional<design::ColorScheme> scheme)
{
    // The stored preference is left untouched, so passing nothing brings back what it and the
    // desktop decide.
    forcedScheme_ = scheme;
    update();
}

void AppearanceService::drive(design::ThemeObject* theme, design::MotionObject* motion)
{
    if (theme) {
        themes_.append(theme);
    }
    if (motion) {
        motions_.append(motion);
    }
    push();
}

void AppearanceService::push()
{
    // The entries are QPointers that turn null when their object is destroyed; they stay in the
    // list and are skipped.
    for (const auto& theme : themes_) {
        if (theme) {
            theme->setDesignTheme(theme_);
            theme->setColorScheme(scheme_);
        }
    }
    for (const auto& motion : motions_) {
        if (motion) {
            motion->setReduceMotion(reduceMotion_);
        }
    }
}

}  // namespace quorvane::app
