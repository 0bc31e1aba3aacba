#pragma once
// The one owner of the update check: the About tab, the settings search and
// the application menu's "Check for Updates…" all ask it. A check runs as
// background work; its outcome comes back on the GUI thread as the
// properties below, which the views show. When a newer version is announced the user
// may open its download page (https only); nothing is downloaded or run.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <functional>
#include <memory>

#include "Quorvane/Foundation/BackgroundWork.hpp"
#include "Quorvane/Settings/UpdateFeed.hpp"

namespace quorvane::app {

class UrlOpener;

class DirectUpdateController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made in C++")
    Q_PROPERTY(bool checking READ checking NOTIFY stateChanged FINAL)
    // The line about the last check; empty before the first one.
    Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged FINAL)
    // "", "success", "info" or "error": chooses the status line's look.
    Q_PROPERTY(QString statusKind READ statusKind NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString availableVersion READ availableVersion NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString releaseNotes READ releaseNotes NOTIFY stateChanged FINAL)

public:
    // The application's facts, read anew at every check (the feed settings
    // can change while the program runs).
    using InfoSource = std::function<AppInfoDictionary()>;

    // client: nullptr for the standard one.
    DirectUpdateController(InfoSource info, UrlOpener* opener, std::shared_ptr<const HTTPClient> client = nullptr,
                           QObject* parent = nullptr);
    // A running check is cancelled, not waited for; its answer is dropped.
    ~DirectUpdateController() override;

    bool checking() const { return checking_; }
    QString statusText() const;
    QString statusKind() const;
    bool updateAvailable() const;
    QString availableVersion() const;
    QString releaseNotes() const;
    const std::optional<UpdateCheckOutcome>& lastOutcome() const { return outcome_; }

    // Starts a check unless one runs.
    Q_INVOKABLE void checkForUpdates();
    // Opens the announced download page; false when there is none.
    Q_INVOKABLE bool openDownloadPage();

    // How many checks were started (for tests and diagnostics).
    int checksStarted() const { return checksStarted_; }

public slots:
    // The texts are looked up anew: call after a change of language.
    void retranslate() { announce(); }

signals:
    // The check started or ended, or its texts changed: sent only when
    // something it shows really changed.
    void stateChanged();
    void checkFinished();

private:
    void finish(UpdateCheckOutcome outcome, std::string runningVersion);
    void announce();

    // What the properties showed when last announced.
    struct Shown {
        bool checking = false;
        QString statusText;
        QString statusKind;
        bool updateAvailable = false;
        QString availableVersion;
        QString releaseNotes;
        bool operator==(const Shown&) const = default;
    };
    Shown shown_;

    InfoSource info_;
    UrlOpener* opener_;
    std::shared_ptr<const HTTPClient> client_;
    bool checking_ = false;
    int checksStarted_ = 0;
    std::string runningVersion_;
    std::optional<UpdateCheckOutcome> outcome_;
    BackgroundTask check_;
};

}  // namespace quorvane::app
