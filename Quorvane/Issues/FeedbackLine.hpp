#pragma once
// The transient confirmation line of the issue list and each issue card:
// show() sets the message and clears it 2 seconds later. Earlier timers are
// never cancelled, so the earliest pending one clears whatever line is
// showing when it fires (a second copy 1.5 s after a first stays 0.5 s).

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvane::app {
class Scheduler;
}

namespace quorvane::issues {

class FeedbackLine : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString message READ message NOTIFY messageChanged FINAL)
    Q_PROPERTY(bool shown READ shown NOTIFY messageChanged FINAL)

public:
    static constexpr int clearDelayMs = 2000;

    FeedbackLine(app::Scheduler* scheduler, QObject* parent = nullptr);

    QString message() const { return message_; }
    bool shown() const { return !message_.isEmpty(); }
    Q_INVOKABLE void show(const QString& message);

signals:
    void messageChanged();

private:
    app::Scheduler* scheduler_;
    QString message_;
};

}  // namespace quorvane::issues
