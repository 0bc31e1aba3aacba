/*
 * Backs the general settings: it reads and writes preferences, offers the picker rows, runs the
 * manual criteria check and holds the state of two alerts. Setters only write to the store; its
 * changed signal leads to onPreferenceChanged(), which refreshes texts, announces the values that
 * differ and may raise the restart alert or ask for notification permission. A criteria check goes
 * from address test to feed check to optional install, with checking_ set throughout so that a
 * second one cannot start. Callbacks from the feed hold a QPointer, because the model may be
 * destroyed before they run.
 */
#include "Quorvane/Settings/GeneralSettingsModel.hpp"

#include <utility>

#include <QPointer>
#include <QUrl>

#include "Quorvane/Foundation/PreferenceKeys.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app {

namespace L = LocalizedString;

namespace {
// One picker row: value is what the preferences store, title is what the user reads. Changing a
// value orphans settings already stored under it.
struct Option {
    const char* value;
    const char* title;  // English wording; looked up unless fixed
};

// The first value of each table is also the fallback in the matching getter ("en", "auto",
// "classic"). Keep them in step, or a fresh profile selects no row.
constexpr Option languages[] = {{"en", "English"}, {"fr", "Français"}, {"es", "Español"}};
constexpr Option appearances[] = {{"auto", "System"}, {"light", "Light"}, {"dark", "Dark"}};
constexpr Option designThemes[] = {
    {"classic", "Classic"}, {"appleBlack", "Obsidian"}, {"tlou", "Worn"}, {"zen", "Zen Garden"}};

// Titles are looked up at the time of the call, so the list must be built again after a change of
// language.
template <std::size_t N>
QList<PickerOption> options(const Option (&rows)[N], bool translate)
{
    QList<PickerOption> out;
    for (const Option& row : rows) {
        PickerOption option;
        option.value = QString::fromUtf8(row.value);
        option.title = QString::fromStdString(translate ? L::text(row.title) : row.title);
        out.append(option);
    }
    return out;
}

// Exact, case-sensitive match: among the appearances "dark" gives 2 and "Dark" gives -1. The
// values must stay ASCII, since they are read here as Latin-1 but in options() as UTF-8.
template <std::size_t N>
int indexOf(const Option (&rows)[N], const QString& value)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (value == QLatin1String(rows[i].value)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
}  // namespace

// -------------------------------------------------------------------- model

GeneralSettingsModel::GeneralSettingsModel(SettingsServices services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      languageOptions_(new PickerOptionList(this)),
      appearanceOptions_(new PickerOptionList(this)),
      designThemeOptions_(new PickerOptionList(this))
{
    refreshOptions();
    // The baselines are taken before connecting, so values already stored are not announced as
    // changes.
    stored_ = readStored();
    seenLanguage_ = language();
    seenNotifications_ = scanNotificationsEnabled();
    connect(services_.preferences.get(), &PreferenceStore::changed, this, &GeneralSettingsModel::onPreferenceChanged);
}

GeneralSettingsModel::~GeneralSettingsModel() = default;

QString GeneralSettingsModel::language() const
{
    // Read from the store at each call, not from stored_, which serves only to detect changes.
    return QString::fromStdString(services_.preferences->string(PreferenceKeys::appLanguage, "en"));
}

void GeneralSettingsModel::setLanguage(const QString& code) { writeText(PreferenceKeys::appLanguage, code); }

QString GeneralSettingsModel::appearance() const
{
    return QString::fromStdString(services_.preferences->string(PreferenceKeys::colorSchemePreference, "auto"));
}

void GeneralSettingsModel::setAppearance(const QString& value)
{
    writeText(PreferenceKeys::colorSchemePreference, value);
}

QString GeneralSettingsModel::designTheme() const
{
    return QString::fromStdString(services_.preferences->string(PreferenceKeys::designTheme, "classic"));
}

void GeneralSettingsModel::setDesignTheme(const QString& value) { writeText(PreferenceKeys::designTheme, value); }

bool GeneralSettingsModel::nutritionEnabled() const
{
    // This switch and the two below count as on until a value is stored.
    return services_.preferences->boolean(PreferenceKeys::accessibilityNutritionEnabled, true);
}

void GeneralSettingsModel::setNutritionEnabled(bool on) { writeBool(PreferenceKeys::accessibilityNutritionEnabled, on); }

bool GeneralSettingsModel::scanNotificationsEnabled() const
{
    return services_.preferences->boolean(PreferenceKeys::scanNotificationsEnabled, true);
}

void GeneralSettingsModel::setScanNotificationsEnabled(bool on)
{
    writeBool(PreferenceKeys::scanNotificationsEnabled, on);
}

bool GeneralSettingsModel::autoCheck() const
{
    return services_.preferences->boolean(PreferenceKeys::autoCheckCriteriaUpdates, true);
}

void GeneralSettingsModel::setAutoCheck(bool on) { writeBool(PreferenceKeys::autoCheckCriteriaUpdates, on); }

// The value is not checked against the picker tables; an unknown one is stored and its index
// becomes -1. No signal is sent from here: views hear of it through the store's changed signal.
void GeneralSettingsModel::writeText(std::string_view key, const QString& value)
{
    services_.preferences->setValue(key, value.toStdString());
}

void GeneralSettingsModel::writeBool(std::string_view key, bool value) { services_.preferences->setValue(key, value); }

GeneralSettingsModel::Stored GeneralSettingsModel::readStored() const
{
    // The order must match the members of Stored: three texts, then three booleans. The compiler
    // would accept two swapped values of the same type.
    return {language(), appearance(), designTheme(), nutritionEnabled(), scanNotificationsEnabled(), autoCheck()};
}

void GeneralSettingsModel::refreshStored()
{
    // stored_ takes the new values before the first signal, so a slot that writes a preference and
    // re-enters here compares with current data. All six values are compared whichever key
    // changed.
    const Stored before = std::exchange(stored_, readStored());
    if (stored_.language != before.language) {
        emit languageChanged();
    }
    if (stored_.appearance != before.appearance) {
        emit appearanceChanged();
    }
    if (stored_.designTheme != before.designTheme) {
        emit designThemeChanged();
    }
    if (stored_.nutritionEnabled != before.nutritionEnabled) {
        emit nutritionEnabledChanged();
    }
    if (stored_.scanNotificationsEnabled != before.scanNotificationsEnabled) {
        emit scanNotificationsEnabledChanged();
    }
    if (stored_.autoCheck != before.autoCheck) {
        emit autoCheckChanged();
    }
}

void GeneralSettingsModel::refreshOptions()
{
    // The list objects stay the same and only their rows are replaced, because the properties are
    // CONSTANT. Language names are not translated, so users can find their own in any interface
    // language.
    languageOptions_->setOptions(options(languages, false));
    appearanceOptions_->setOptions(options(appearances, true));
    designThemeOptions_->setOptions(options(designThemes, true));
}

int GeneralSettingsModel::languageIndex() const { return indexOf(languages, language()); }
int GeneralSettingsModel::appearanceIndex() const { return indexOf(appearances, appearance()); }
int GeneralSettingsModel::designThemeIndex() const { return indexOf(designThemes, designTheme()); }

QString GeneralSettingsModel::criteriaVersion() const
{
    // Without a feed the text is the same as for a feed with no installed version.
    const auto installed = services_.criteria ? services_.criteria->installedVersion() : std::nullopt;
    return installedCriteriaVersionText(installed);
}

QString GeneralSettingsModel::statusMessage() const
{
    // Built at each read, so it follows the language; a failure's text is shown as it was
    // received. For example, updated with detail "2.2" fills the %@ with 2.2.
    switch (status_) {
    case Status::none: return {};
    case Status::upToDate: return QString::fromStdString(L::text("Criteria are up to date."));
    case Status::updated: return QString::fromStdString(L::format("Criteria updated to %@", {statusDetail_}));
    case Status::failed: return QString::fromStdString(statusDetail_);
    }
    return {};
}

void GeneralSettingsModel::setShown(bool shown)
{
    if (shown == shown_) {
        return;
    }
    shown_ = shown;
    // Values seen on coming on screen are the baseline of later changes.
    seenLanguage_ = language();
    seenNotifications_ = scanNotificationsEnabled();
}

void GeneralSettingsModel::onPreferenceChanged(const QString& key)
{
    // Rows are rebuilt before refreshStored() sends languageChanged, so views that react to it
    // find the new titles.
    const std::string name = key.toStdString();
    if (name == LocalizedString::appLanguageKey || name == LocalizedString::appleLanguagesKey) {
        refreshOptions();
        emit criteriaChanged();  // the status line and "N/A" are texts too
    }
    refreshStored();
    if (name == PreferenceKeys::appLanguage) {
        const QString now = language();
        // The seen value moves on even while the tab is hidden, so that change is not reported
        // later. On screen, "en" to "fr" raises the alert; going back to "en" with the alert still
        // open sends nothing more.
        if (now != seenLanguage_) {
            seenLanguage_ = now;
            if (shown_ && !showRestartAlert_) {
                showRestartAlert_ = true;
                emit alertsChanged();
            }
        }
    } else if (name == PreferenceKeys::scanNotificationsEnabled) {
        const bool now = scanNotificationsEnabled();
        if (now != seenNotifications_) {
            seenNotifications_ = now;
            // Only a switch from off to on asks for permission. Turning it off still updates the
            // baseline, so the next turn-on counts as a change.
            if (shown_ && now && services_.requestNotificationPermission) {
                services_.requestNotificationPermission();
            }
        }
    }
}

void GeneralSettingsModel::checkCriteriaUpdates()
{
    if (checking_) {
        return;
    }
    if (services_.feedback) {
        services_.feedback->perform(FeedbackKind::selection);
    }
    // The old result is cleared and checking_ set before the signal, so views drop the previous
    // status line and a nested call returns early.
    status_ = Status::none;
    statusDetail_.clear();
    checking_ = true;
    emit criteriaChanged();

    const std::string address = services_.criteriaManifestURL ? services_.criteriaManifestURL() : std::string();
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    // Scheme and host are both required: "manifest.json" parses as a relative URL but is refused.
    // The test for a feed here also guarantees that the pointer used below is not null.
    if (address.empty() || !url.isValid() || url.scheme().isEmpty() || url.host().isEmpty() || !services_.criteria) {
        // No address can be formed: the check ends without a status line.
        checking_ = false;
        emit criteriaChanged();
        return;
    }
    // The feed answers later, on the GUI thread; a model gone by then is
    // not called.
    QPointer<GeneralSettingsModel> self(this);
    // The callback keeps its own share of the feed, as it calls installedVersion() and install()
    // on it.
    std::shared_ptr<CriteriaFeed> feed = services_.criteria;
    feed->check([self, feed](CriteriaFeed::CheckResult checked) {
        if (!self) {
            return;
        }
        // The failure must be handled first: std::get below throws if the result holds the error
        // text.
        if (const auto* failure = std::get_if<std::string>(&checked)) {
            self->finishCheck(Status::failed, *failure);
            return;
        }
        const auto info = std::get<CriteriaUpdateInfo>(checked);
        // An offered version that does not count as newer ends the check with nothing installed.
        if (!CriteriaUpdater::isNewerVersion(info.version, feed->installedVersion())) {
            self->finishCheck(Status::upToDate, {});
            return;
        }
        // The model may also go away during the install, so self is tested again. The version is
        // copied because info ends with the outer callback, and checking_ stays true until one of
        // the branches finishes.
        feed->install(info, [self, version = info.version](std::optional<std::string> failure) {
            if (!self) {
                return;
            }
            if (failure) {
                self->finishCheck(Status::failed, *failure);
            } else {
                self->finishCheck(Status::updated, version);
            }
        });
    });
}

void GeneralSettingsModel::finishCheck(Status status, std::string detail)
{
    // All three fields are set before the single signal, so views never read a new status with an
    // old detail.
    status_ = status;
    statusDetail_ = std::move(detail);
    checking_ = false;
    emit criteriaChanged();
}

void GeneralSettingsModel::requestReset()
{
    // Only opens the question; no preference changes until confirmReset().
    showResetConfirm_ = true;
    emit alertsChanged();
}

void GeneralSettingsModel::cancelReset()
{
    showResetConfirm_ = false;
    emit alertsChanged();
}

void GeneralSettingsModel::confirmReset()
{
    // The question closes before the reset, whose preference changes can come back through
    // onPreferenceChanged() and raise the restart alert, for instance when the language falls back
    // from "fr" to "en".
    showResetConfirm_ = false;
    emit alertsChanged();
    if (services_.resetPreferences) {
        services_.resetPreferences();
    } else {
        PreferenceKeys::resetPreferences(*services_.preferences);
    }
}

void GeneralSettingsModel::restartNow()
{
    // The alert is closed and announced before quitting; with no quitApplication supplied, closing
    // it is all that happens.
    showRestartAlert_ = false;
    emit alertsChanged();
    if (services_.quitApplication) {
        services_.quitApplication();
    }
}

void GeneralSettingsModel::restartLater()
{
    // seenLanguage_ already holds the new language, so the alert returns only after a further
    // change.
    showRestartAlert_ = false;
    emit alertsChanged();
}

}  // namespace quorvane::app
