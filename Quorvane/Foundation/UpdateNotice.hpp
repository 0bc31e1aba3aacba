#pragma once
// The update notice: the app-configuration feed may announce a minimum
// supported version (with a message and a download page). Three seconds
// after a main window is shown, the application compares its own version
// with it; when it is older and the user has not dismissed the notice for
// that very minimum, every main window shows the "Update required" alert.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>
#include <string_view>

#include "Quorvane/Foundation/Scheduler.hpp"

namespace quorvane {
class Preferences;
}

namespace quorvane::app {

class UrlOpener;

namespace UpdateNoticeKeys {
inline constexpr std::string_view minVersion = "quorvane.forceUpdate.minVersion";
inline constexpr std::string_view message = "quorvane.forceUpdate.message";
inline constexpr std::string_view url = "quorvane.forceUpdate.url";
inline constexpr std::string_view dismissedFor = "quorvane.updateNotice.dismissedFor";
}  // namespace UpdateNoticeKeys

// Orders two version texts: runs of ASCII digits compare as whole numbers
// (any length; leading zeros do not count), every other character by its
// code point; a text that ends first while all else was equal orders first.
// Negative, zero or positive.
int compareVersions(const QString& left, const QString& right);

// The own version orders before the minimum (trimmed of white space and
// line breaks); an empty minimum never needs a notice.
bool needsUpdateNotice(const QString& ownVersion, const QString& storedMinimum);

class UpdateNotice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString message READ message NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString updateButtonTitle READ updateButtonTitle NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString okButtonTitle READ okButtonTitle NOTIFY shownChanged FINAL)

public:
    static constexpr int checkDelayMs = 3000;

    // ownVersion: the application's version ("0" when empty); homePage: the
    // page opened when the stored download address is empty or unusable.
    UpdateNotice(std::shared_ptr<Preferences> preferences, Scheduler& scheduler, UrlOpener& opener,
                 QString ownVersion, QUrl homePage, QObject* parent = nullptr);

    // Runs check() three seconds from now, or at once when window goes away
    // before that.
    void scheduleCheck(QObject* window);
    // Shows the notice when it is due and not dismissed for this minimum.
    void check();
    bool due() const;

    bool shown() const { return shown_; }
    QString title() const;
    // The stored message as stored, unless it is blank; else the default text.
    QString message() const;
    QString updateButtonTitle() const;
    QString okButtonTitle() const;
    // The download page to open: the stored address when it is an http or
    // https address, else the home page.
    QUrl downloadPage() const;

    // "Update Quorvane": opens the download page; the notice comes back at
    // the next check.
    Q_INVOKABLE void chooseUpdate();
    // "OK" (Escape): not again for this minimum version.
    Q_INVOKABLE void chooseOK();

signals:
    void shownChanged();

private:
    QString stored(std::string_view key) const;
    void setShown(bool shown);

    std::shared_ptr<Preferences> preferences_;
    Scheduler& scheduler_;
    UrlOpener& opener_;
    QString ownVersion_;
    QUrl homePage_;
    bool shown_ = false;
};

}  // namespace quorvane::app
