#pragma once
// The QML singleton MainViews: the rules of the main window's views for
// their QML side (phases, tracker, simulated progress, clock, error card). Stateless; every answer follows from its arguments and the
// interface language.
//
// A progress report reaches QML as null or { percent, step }; a log line
// as { id, step, percent, elapsedSeconds, elapsedLabel }; what these views
// show of them are the typed records below.

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "Quorvane/Foundation/GadgetListModel.hpp"

namespace quorvane::app {

// A scan step as the scanning card shows it: its symbol and its phase
// title; not shown without a step.
struct ScanPhaseValues {
    Q_GADGET
    QML_VALUE_TYPE(scanPhaseValues)
    Q_PROPERTY(bool shown MEMBER shown FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
public:
    bool shown = false;
    QString symbol;
    QString title;
    bool operator==(const ScanPhaseValues&) const = default;
};

// The error card of an error line: its class ("unsupportedFileType",
// "corruptedArchive", …, "generic") and texts.
struct ScanErrorCardValues {
    Q_GADGET
    QML_VALUE_TYPE(scanErrorCardValues)
    Q_PROPERTY(QString kind MEMBER kind FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString message MEMBER message FINAL)
    Q_PROPERTY(QString suggestion MEMBER suggestion FINAL)
    Q_PROPERTY(QString accessibilityLabel MEMBER accessibilityLabel FINAL)
public:
    QString kind;
    QString title;
    QString message;
    QString suggestion;
    QString accessibilityLabel;
    bool operator==(const ScanErrorCardValues&) const = default;
};

// A line of the scanning card's activity log.
struct ScanLogRow {
    Q_GADGET
    Q_PROPERTY(QString lineId MEMBER lineId FINAL)
    Q_PROPERTY(QString step MEMBER step FINAL)
    Q_PROPERTY(int percent MEMBER percent FINAL)
    Q_PROPERTY(QString percentText MEMBER percentText FINAL)
    Q_PROPERTY(QString elapsedLabel MEMBER elapsedLabel FINAL)
    // The phase title of the step.
    Q_PROPERTY(QString phaseTitle MEMBER phaseTitle FINAL)
public:
    QString lineId;
    QString step;
    int percent = 0;
    QString percentText;
    QString elapsedLabel;
    QString phaseTitle;
    bool operator==(const ScanLogRow&) const = default;
};

// The rows of a scan log as the window hands it over (lines { id, step,
// percent, elapsedSeconds, elapsedLabel }, oldest first).
QList<ScanLogRow> scanLogRows(const QVariantList& scanLog);

// The activity log's rows, following the window's log.
class ScanLogRows : public quorvane::app::RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList source READ source WRITE setSource NOTIFY sourceChanged FINAL)
public:
    explicit ScanLogRows(QObject* parent = nullptr) : RecordListModel(ScanLogRow::staticMetaObject, parent) {}
    QVariantList source() const { return source_; }
    void setSource(const QVariantList& source);
    const QList<ScanLogRow>& rows() const { return rows_; }
signals:
    void sourceChanged();

protected:
    int rowTotal() const override { return static_cast<int>(rows_.size()); }
    const void* rowAt(int row) const override { return &rows_.at(row); }

private:
    QVariantList source_;
    QList<ScanLogRow> rows_;
};

// One of the scanning card's six phases as the tracker draws it: done,
// active or pending, its symbol, its tint (a colour token name) and the
// badge's fill opacity.
struct ScanPhaseRow {
    Q_GADGET
    Q_PROPERTY(int phaseId MEMBER phaseId FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(QString phaseState MEMBER phaseState FINAL)
    Q_PROPERTY(QString tint MEMBER tint FINAL)
    Q_PROPERTY(double fillOpacity MEMBER fillOpacity FINAL)
    Q_PROPERTY(bool semibold MEMBER semibold FINAL)
    Q_PROPERTY(bool secondaryTitle MEMBER secondaryTitle FINAL)
    Q_PROPERTY(QString accessibilityValue MEMBER accessibilityValue FINAL)
public:
    int phaseId = 0;
    QString title;
    QString symbol;
    QString phaseState;
    QString tint;
    double fillOpacity = 0;
    bool semibold = false;
    bool secondaryTitle = false;
    QString accessibilityValue;
    bool operator==(const ScanPhaseRow&) const = default;
};

// The six phases for a percentage, in the light or the dark scheme.
QList<ScanPhaseRow> scanPhaseRows(int percent, bool dark);

// The tracker's rows as a list model, following its percentage and scheme.
class ScanPhaseRows : public GadgetListModel<ScanPhaseRow> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int percent READ percent WRITE setPercent NOTIFY percentChanged FINAL)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged FINAL)
public:
    explicit ScanPhaseRows(QObject* parent = nullptr);
    int percent() const { return percent_; }
    void setPercent(int percent);
    bool dark() const { return dark_; }
    void setDark(bool dark);
signals:
    void percentChanged();
    void darkChanged();

private:
    int percent_ = 0;
    bool dark_ = false;
};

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

    // The symbol and title of a step text.
    Q_INVOKABLE quorvane::app::ScanPhaseValues phaseDisplay(const QString& step) const;
    // The card's phase: of the report, else of the log's last line; not
    // shown without either.
    Q_INVOKABLE quorvane::app::ScanPhaseValues currentPhase(const QVariant& progress, const QVariant& scanLog) const;
    Q_INVOKABLE int displayPercent(const QVariant& progress, int simulatedPercent) const;
    Q_INVOKABLE int advanceSimulatedProgress(int simulatedPercent) const;
    Q_INVOKABLE int initialSimulatedPercent(bool reduceMotion) const;
    Q_INVOKABLE int simulatedProgressInterval() const;
    // The clock from start to now ("" without a start).
    Q_INVOKABLE QString elapsedText(const QDateTime& start, const QDateTime& now) const;
    Q_INVOKABLE QString logPercentText(int percent) const;
    // The "Engine" tile: the report's step, else the log's last step.
    Q_INVOKABLE QString engineStep(const QVariant& progress, const QVariant& scanLog) const;
    Q_INVOKABLE QString scanningAccessibilityValue(const QVariant& progress, int simulatedPercent) const;
    // The error card of an error line.
    Q_INVOKABLE quorvane::app::ScanErrorCardValues errorCard(const QString& error) const;
};

}  // namespace quorvane::app
