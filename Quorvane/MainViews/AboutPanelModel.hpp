#pragma once
// The About panel: the version line, the installed criteria version, and
// the criteria check that installs a newer pack at once, with its one
// status line. The application's own update check and the closing are
// handed to the panel's owner.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>

namespace quorvane::app {

class CriteriaFeed;
class FeedbackSink;

class AboutPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window")
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY versionLineChanged FINAL)
    Q_PROPERTY(QString criteriaVersion READ criteriaVersion NOTIFY criteriaVersionChanged FINAL)
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY isCheckingChanged FINAL)
    Q_PROPERTY(bool hasMessage READ hasMessage NOTIFY messageChanged FINAL)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged FINAL)
    Q_PROPERTY(bool messageSuccess READ messageSuccess NOTIFY messageChanged FINAL)

public:
    // manifestURL: the feed's manifest address, checked before each use;
    // version and build: nothing shows an em dash.
    AboutPanelModel(CriteriaFeed& feed, std::string manifestURL, std::optional<std::string> version,
                    std::optional<std::string> build, FeedbackSink* feedback, QObject* parent = nullptr);

    // "Version 2.1 (Build 45)".
    QString versionLine() const;
    // The installed pack's version, or "N/A".
    QString criteriaVersion() const;
    bool isChecking() const { return isChecking_; }
    bool hasMessage() const { return message_.has_value(); }
    QString message() const { return message_.value_or(QString()); }
    bool messageSuccess() const { return messageSuccess_; }

    // A fresh panel: no status line.
    Q_INVOKABLE void reset();
    // The criteria button: checks the feed and installs a newer pack.
    Q_INVOKABLE void checkCriteria();
    // The OK button's feedback.
    Q_INVOKABLE void closing();

signals:
    // The interface language changed.
    void versionLineChanged();
    void criteriaVersionChanged();
    void isCheckingChanged();
    // The status line: whether there is one, its text and its tone.
    void messageChanged();
    // A newer pack was installed.
    void criteriaInstalled();

private:
    void finish(QString message, bool success);
    void setChecking(bool checking);
    void setMessage(std::optional<QString> message, bool success);
    void refreshCriteriaVersion();

    CriteriaFeed& feed_;
    std::string manifestURL_;
    std::optional<std::string> version_;
    std::optional<std::string> build_;
    QPointer<FeedbackSink> feedback_;
    bool isChecking_ = false;
    std::optional<QString> message_;
    bool messageSuccess_ = true;
    QString criteriaVersion_;
};

}  // namespace quorvane::app
