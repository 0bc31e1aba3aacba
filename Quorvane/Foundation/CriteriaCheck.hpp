#pragma once
// A main window's view of the criteria feed: whether a newer pack is known,
// whether a check or an install runs, the status line of the last check or
// install the user asked for, the time of the last successful check and
// whether the last attempt failed; the freshness label, symbol and tint
// derived from them; the toolbar item's look.
//
// States: idle, checking, installing. A check starts only from idle; an
// install only from idle and only with a known update; both end in idle. A
// request while busy is dropped. Each window has its own.

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <optional>
#include <string>

#include "QuorvaneCore/Criteria/CriteriaUpdater.hpp"

namespace quorvane::app {

class CriteriaFeed;
class Scheduler;

class CriteriaCheck : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("each main window has its own")
    // Each value tells of its own changes, and only of real ones. The known
    // update's presence and the toolbar item's label, symbol and tooltip
    // (which follow only that) share one signal.
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged FINAL)
    Q_PROPERTY(bool installing READ installing NOTIFY installingChanged FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY updateAvailableChanged FINAL)
    Q_PROPERTY(QString updateVersion READ updateVersion NOTIFY updateVersionChanged FINAL)
    Q_PROPERTY(QString updateChangelog READ updateChangelog NOTIFY updateChangelogChanged FINAL)
    Q_PROPERTY(bool hasStatusMessage READ hasStatusMessage NOTIFY hasStatusMessageChanged FINAL)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusMessageChanged FINAL)
    Q_PROPERTY(bool statusIsSuccess READ statusIsSuccess NOTIFY statusIsSuccessChanged FINAL)
    Q_PROPERTY(QDateTime lastCheckedAt READ lastCheckedAt NOTIFY lastCheckedAtChanged FINAL)
    Q_PROPERTY(bool checkFailed READ checkFailed NOTIFY checkFailedChanged FINAL)
    Q_PROPERTY(QString freshnessLabel READ freshnessLabel NOTIFY freshnessLabelChanged FINAL)
    Q_PROPERTY(QString freshnessIcon READ freshnessIcon NOTIFY freshnessIconChanged FINAL)
    // "success" (the success text green) or "amber" (the scheme's amber).
    Q_PROPERTY(QString freshnessTint READ freshnessTint NOTIFY freshnessTintChanged FINAL)
    // The toolbar item: "busy", "current" or "update".
    Q_PROPERTY(QString toolbarState READ toolbarState NOTIFY toolbarStateChanged FINAL)
    Q_PROPERTY(QString toolbarLabel READ toolbarLabel NOTIFY updateAvailableChanged FINAL)
    Q_PROPERTY(QString toolbarSymbol READ toolbarSymbol NOTIFY updateAvailableChanged FINAL)
    Q_PROPERTY(QString toolbarTooltip READ toolbarTooltip NOTIFY updateAvailableChanged FINAL)

public:
    CriteriaCheck(CriteriaFeed& feed, Scheduler& clock, QObject* parent = nullptr);

    bool checking() const { return checking_; }
    bool installing() const { return installing_; }
    bool busy() const { return checking_ || installing_; }
    const std::optional<quorvane::CriteriaUpdateInfo>& updateInfo() const { return updateInfo_; }
    bool updateAvailable() const { return updateInfo_.has_value(); }
    QString updateVersion() const;
    QString updateChangelog() const;
    bool hasStatusMessage() const { return statusMessage_.has_value(); }
    QString statusMessage() const { return statusMessage_.value_or(QString()); }
    const std::optional<QString>& status() const { return statusMessage_; }
    bool statusIsSuccess() const { return statusIsSuccess_; }
    QDateTime lastCheckedAt() const { return lastCheckedAt_; }
    bool checkFailed() const { return checkFailed_; }
    // The installed pack's version, read afresh; nothing without one.
    std::optional<std::string> installedVersion() const;

    QString freshnessLabel() const;
    QString freshnessIcon() const;
    QString freshnessTint() const;
    // "Criteria %@ is now available. …" when a known update is newer than
    // the criteria the shown result was made with; nothing otherwise.
    std::optional<QString> freshnessWarning(const std::optional<std::string>& resultCriteriaVersion) const;

    QString toolbarState() const;
    QString toolbarLabel() const;
    QString toolbarSymbol() const;
    QString toolbarTooltip() const;

    // A check, unless one runs already (user-initiated checks also report
    // their outcome in the status line).
    Q_INVOKABLE void check(bool userInitiated);
    // Checks when nothing newer is known, else installs it.
    Q_INVOKABLE void startAction();
    // A user-initiated check when nothing newer is known, else the install
    // of what is.
    Q_INVOKABLE void checkOrInstallUpdate();

signals:
    void checkingChanged();
    void installingChanged();
    // A check or an install started or ended.
    void busyChanged();
    // Also the toolbar item's label, symbol and tooltip.
    void updateAvailableChanged();
    void updateVersionChanged();
    void updateChangelogChanged();
    void hasStatusMessageChanged();
    void statusMessageChanged();
    void statusIsSuccessChanged();
    void lastCheckedAtChanged();
    void checkFailedChanged();
    void freshnessLabelChanged();
    void freshnessIconChanged();
    void freshnessTintChanged();
    void toolbarStateChanged();
    // The state that the window copies into its scan view model changed.
    void syncRequested();
    // A check found a pack newer than the installed one.
    void newerCriteriaFound(const quorvane::CriteriaUpdateInfo& info);

private:
    // What the properties read, to tell afterwards which of them changed.
    struct Shown {
        bool checking;
        bool installing;
        bool busy;
        bool updateAvailable;
        QString updateVersion;
        QString updateChangelog;
        bool hasStatusMessage;
        QString statusMessage;
        bool statusIsSuccess;
        QDateTime lastCheckedAt;
        bool checkFailed;
        QString freshnessLabel;
        QString freshnessIcon;
        QString freshnessTint;
        QString toolbarState;
    };
    Shown shown() const;
    // Emits the signal of each value that differs from what was shown before.
    void notifyChangesSince(const Shown& before);
    void install(quorvane::CriteriaUpdateInfo info);

    CriteriaFeed& feed_;
    Scheduler& clock_;
    bool checking_ = false;
    bool installing_ = false;
    std::optional<quorvane::CriteriaUpdateInfo> updateInfo_;
    std::optional<QString> statusMessage_;
    bool statusIsSuccess_ = true;
    QDateTime lastCheckedAt_;
    bool checkFailed_ = false;
};

}  // namespace quorvane::app
