#pragma once
// The General tab: interface language, appearance and design theme, the two
// scanning switches, the automatic criteria check with the installed
// version and a manual check, and the reset to defaults. Every control
// reads and writes the preferences directly, so other views follow at once.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <memory>

#include "Quorvane/Foundation/PickerOptions.hpp"
#include "Quorvane/Settings/SettingsServices.hpp"

namespace quorvane::app {

class GeneralSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made in C++")
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged FINAL)
    Q_PROPERTY(QString appearance READ appearance WRITE setAppearance NOTIFY appearanceChanged FINAL)
    Q_PROPERTY(QString designTheme READ designTheme WRITE setDesignTheme NOTIFY designThemeChanged FINAL)
    Q_PROPERTY(bool nutritionEnabled READ nutritionEnabled WRITE setNutritionEnabled NOTIFY nutritionEnabledChanged FINAL)
    Q_PROPERTY(bool scanNotificationsEnabled READ scanNotificationsEnabled WRITE setScanNotificationsEnabled NOTIFY scanNotificationsEnabledChanged FINAL)
    Q_PROPERTY(bool autoCheck READ autoCheck WRITE setAutoCheck NOTIFY autoCheckChanged FINAL)
    // The rows of the three pickers (their titles follow the language);
    // the index of the stored value, -1 when it matches none.
    Q_PROPERTY(quorvane::app::PickerOptionList* languageOptions READ languageOptions CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::PickerOptionList* appearanceOptions READ appearanceOptions CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::PickerOptionList* designThemeOptions READ designThemeOptions CONSTANT FINAL)
    Q_PROPERTY(int languageIndex READ languageIndex NOTIFY languageChanged FINAL)
    Q_PROPERTY(int appearanceIndex READ appearanceIndex NOTIFY appearanceChanged FINAL)
    Q_PROPERTY(int designThemeIndex READ designThemeIndex NOTIFY designThemeChanged FINAL)
    Q_PROPERTY(QString criteriaVersion READ criteriaVersion NOTIFY criteriaChanged FINAL)
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY criteriaChanged FINAL)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY criteriaChanged FINAL)
    Q_PROPERTY(bool statusIsSuccess READ statusIsSuccess NOTIFY criteriaChanged FINAL)
    Q_PROPERTY(bool showRestartAlert READ showRestartAlert NOTIFY alertsChanged FINAL)
    Q_PROPERTY(bool showResetConfirm READ showResetConfirm NOTIFY alertsChanged FINAL)

public:
    explicit GeneralSettingsModel(SettingsServices services, QObject* parent = nullptr);
    ~GeneralSettingsModel() override;

    QString language() const;
    void setLanguage(const QString& code);
    QString appearance() const;
    void setAppearance(const QString& value);
    QString designTheme() const;
    void setDesignTheme(const QString& value);
    bool nutritionEnabled() const;
    void setNutritionEnabled(bool on);
    bool scanNotificationsEnabled() const;
    void setScanNotificationsEnabled(bool on);
    bool autoCheck() const;
    void setAutoCheck(bool on);

    PickerOptionList* languageOptions() const { return languageOptions_; }
    PickerOptionList* appearanceOptions() const { return appearanceOptions_; }
    PickerOptionList* designThemeOptions() const { return designThemeOptions_; }
    int languageIndex() const;
    int appearanceIndex() const;
    int designThemeIndex() const;

    QString criteriaVersion() const;
    bool isChecking() const { return checking_; }
    // Empty while there is no status line.
    QString statusMessage() const;
    bool statusIsSuccess() const { return status_ != Status::failed; }
    bool showRestartAlert() const { return showRestartAlert_; }
    bool showResetConfirm() const { return showResetConfirm_; }

    // Whether the tab is on screen: its change handlers (restart alert,
    // notification permission) run only then. Coming on screen is no change.
    bool shown() const { return shown_; }
    void setShown(bool shown);

    Q_INVOKABLE void checkCriteriaUpdates();
    Q_INVOKABLE void requestReset();
    Q_INVOKABLE void cancelReset();
    Q_INVOKABLE void confirmReset();
    Q_INVOKABLE void restartNow();
    Q_INVOKABLE void restartLater();

signals:
    // Each stored value notifies when it really changed (with its index).
    void languageChanged();
    void appearanceChanged();
    void designThemeChanged();
    void nutritionEnabledChanged();
    void scanNotificationsEnabledChanged();
    void autoCheckChanged();
    void criteriaChanged();
    void alertsChanged();

private:
    void onPreferenceChanged(const QString& key);
    void refreshOptions();
    // The stored values as last announced.
    struct Stored {
        QString language;
        QString appearance;
        QString designTheme;
        bool nutritionEnabled = true;
        bool scanNotificationsEnabled = true;
        bool autoCheck = true;
    };
    Stored readStored() const;
    // Announces each stored value that changed.
    void refreshStored();
    enum class Status { none, upToDate, updated, failed };
    void finishCheck(Status status, std::string detail);
    void writeText(std::string_view key, const QString& value);
    void writeBool(std::string_view key, bool value);

    SettingsServices services_;
    PickerOptionList* languageOptions_;
    PickerOptionList* appearanceOptions_;
    PickerOptionList* designThemeOptions_;
    Stored stored_;
    bool shown_ = false;
    QString seenLanguage_;
    bool seenNotifications_ = true;
    bool checking_ = false;
    Status status_ = Status::none;
    // The installed version (updated) or the error's description (failed).
    std::string statusDetail_;
    bool showRestartAlert_ = false;
    bool showResetConfirm_ = false;
};

}  // namespace quorvane::app
