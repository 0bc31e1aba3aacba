#pragma once
// The QML singleton MainViews: the rules of the main window's views for
// their QML side (phases, tracker, simulated progress, clock, error card). Stateless; every answer follows from its arguments and the
// interface language.
//
// A progress report reaches QML as null or { percent, step }; a log line
// as { id, step, percent, elapsedSeconds, elapsedLabel }.

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quorvane::app {

class MainViewsObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MainViews)
    QML_SINGLETON
    // The system's fixed-width family, for the monospaced texts.
    Q_PROPERTY(QString monospaceFamily READ monospaceFamily CONSTANT FINAL)

public:
    using QObject::QObject;

    QString monospaceFamily() const;
    // The system indigo of the AI mode, per scheme.
    Q_INVOKABLE QColor indigo(bool dark) const;

    // { symbol, title } of a step text.
    Q_INVOKABLE QVariantMap phaseDisplay(const QString& step) const;
    // The card's phase: of the report, else of the log's last line; null
    // without either.
    Q_INVOKABLE QVariant currentPhase(const QVariant& progress, const QVariantList& scanLog) const;
    Q_INVOKABLE int displayPercent(const QVariant& progress, int simulatedPercent) const;
    Q_INVOKABLE int advanceSimulatedProgress(int simulatedPercent) const;
    Q_INVOKABLE int initialSimulatedPercent(bool reduceMotion) const;
    Q_INVOKABLE int simulatedProgressInterval() const;
    // The six tracker rows: id, title, symbol (the badge's icon), state
    // ("done", "active", "pending"), tint ("successText", "accent",
    // "pending"), fillOpacity, semibold, secondaryTitle, accessibilityValue.
    Q_INVOKABLE QVariantList trackerRows(int percent, bool dark) const;
    // The clock from start to now ("" without a start).
    Q_INVOKABLE QString elapsedText(const QDateTime& start, const QDateTime& now) const;
    Q_INVOKABLE QString elapsedSecondsText(double seconds) const;
    Q_INVOKABLE QString logPercentText(int percent) const;
    // The "Engine" tile: the report's step, else the log's last step.
    Q_INVOKABLE QString engineStep(const QVariant& progress, const QVariantList& scanLog) const;
    Q_INVOKABLE QString scanningAccessibilityValue(const QVariant& progress, int simulatedPercent) const;
    // { kind, title, message, suggestion, accessibilityLabel } of an error line.
    Q_INVOKABLE QVariantMap errorCard(const QString& error) const;
    // The four backdrop layers of a stored theme and scheme, back to front:
};

}  // namespace quorvane::app
