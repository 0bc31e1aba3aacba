#pragma once
// The criteria status popover: which pack the scanner judges with, whether
// the feed offers a newer one, when it was last asked, what the newer pack
// changes and the install action. What it shows follows from the window's
// criteria status (CriteriaCheck) and the installed pack's version.

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>
#include <vector>

#include "Quorvane/Foundation/CriteriaCheck.hpp"

namespace quorvane::app {

struct CriteriaPopoverInput {
    std::optional<std::string> updateVersion;  // a newer pack is known
    std::optional<std::string> changelog;      // of that pack
    std::optional<QString> statusMessage;
    bool statusIsSuccess = true;
    bool isChecking = false;
    bool isInstalling = false;
    // The last check or install failed.
    bool checkFailed = false;
    QDateTime lastCheckedAt;  // invalid: never
    std::optional<std::string> installedVersion;
    std::string language = "en";
};

enum class CriteriaPopoverAction { none, checking, install, installing };

struct CriteriaPopoverState {
    QString symbol;
    QString tint;  // "successText" or "amber"
    QString title;
    QString currentVersion;
    std::optional<QString> lastChecked;
    std::optional<QString> availableVersion;
    QString changelog;
    std::optional<QString> statusMessage;
    bool statusIsSuccess = true;
    CriteriaPopoverAction action = CriteriaPopoverAction::none;

    bool operator==(const CriteriaPopoverState&) const = default;
};

CriteriaPopoverState criteriaPopoverState(const CriteriaPopoverInput& input);

// A date and time in the popover's fixed medium pattern of the language
// ("Mar 4, 2025 at 3:07 PM", "4 mars 2025 à 15:07", "4 mar 2025, 15:07"),
// in the date's own time zone.
QString mediumDateTime(const QDateTime& dateTime, const std::string& language);

// For the view: the presenter over a window's criteria status, re-read
// whenever that status changes.
class CriteriaStatusPopoverModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quorvane::app::CriteriaCheck* criteria READ criteria WRITE setCriteria NOTIFY criteriaChanged FINAL)
    Q_PROPERTY(QString symbol READ symbol NOTIFY symbolChanged FINAL)
    Q_PROPERTY(QString tint READ tint NOTIFY tintChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged FINAL)
    Q_PROPERTY(QString currentVersion READ currentVersion NOTIFY currentVersionChanged FINAL)
    Q_PROPERTY(QString lastChecked READ lastChecked NOTIFY lastCheckedChanged FINAL)
    Q_PROPERTY(QString availableVersion READ availableVersion NOTIFY availableVersionChanged FINAL)
    Q_PROPERTY(QString changelog READ changelog NOTIFY changelogChanged FINAL)
    Q_PROPERTY(bool hasStatusMessage READ hasStatusMessage NOTIFY statusMessageChanged FINAL)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusMessageChanged FINAL)
    Q_PROPERTY(bool statusIsSuccess READ statusIsSuccess NOTIFY statusIsSuccessChanged FINAL)
    // "none", "checking", "install" or "installing".
    Q_PROPERTY(QString action READ action NOTIFY actionChanged FINAL)

public:
    explicit CriteriaStatusPopoverModel(QObject* parent = nullptr);

    CriteriaCheck* criteria() const { return criteria_; }
    void setCriteria(CriteriaCheck* criteria);
    const CriteriaPopoverState& state() const { return state_; }

    QString symbol() const { return state_.symbol; }
    QString tint() const { return state_.tint; }
    QString title() const { return state_.title; }
    QString currentVersion() const { return state_.currentVersion; }
    QString lastChecked() const { return state_.lastChecked.value_or(QString()); }
    QString availableVersion() const { return state_.availableVersion.value_or(QString()); }
    QString changelog() const { return state_.changelog; }
    bool hasStatusMessage() const { return state_.statusMessage.has_value(); }
    QString statusMessage() const { return state_.statusMessage.value_or(QString()); }
    bool statusIsSuccess() const { return state_.statusIsSuccess; }
    QString action() const;

    // The install button.
    Q_INVOKABLE void install();

signals:
    void criteriaChanged();
    // The status message and whether there is one change together.
    void symbolChanged();
    void tintChanged();
    void titleChanged();
    void currentVersionChanged();
    void lastCheckedChanged();
    void availableVersionChanged();
    void changelogChanged();
    void statusMessageChanged();
    void statusIsSuccessChanged();
    void actionChanged();

private:
    void refresh();

    QPointer<CriteriaCheck> criteria_;
    std::vector<QMetaObject::Connection> connections_;
    CriteriaPopoverState state_;
};

}  // namespace quorvane::app
