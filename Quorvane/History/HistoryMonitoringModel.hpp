#pragma once
// The monitoring tab: the six metric tiles, the chart's scores, the delta
// and the recent movement of the last 30 days, and its PDF export.

// moc cannot read the core's C++20 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "Quorvane/History/HistoryServices.hpp"
#include "Quorvane/History/MonitoringFigures.hpp"
#endif

#include "Quorvane/Foundation/GadgetListModel.hpp"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

namespace quorvane::app::history {

// A metric tile; tone is a colour token name.
struct MonitoringTile {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(QString tone MEMBER tone FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
public:
    QString title;
    QString symbol;
    QString tone;
    QString value;
    bool operator==(const MonitoringTile&) const = default;
};

// A row of the recent movement: a scan, its score and the change from the
// scan before it (none for the oldest).
struct MonitoringMovement {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString dateText MEMBER dateText FINAL)
    Q_PROPERTY(int score MEMBER score FINAL)
    Q_PROPERTY(QString scoreTone MEMBER scoreTone FINAL)
    Q_PROPERTY(bool hasDelta MEMBER hasDelta FINAL)
    Q_PROPERTY(QString deltaText MEMBER deltaText FINAL)
    Q_PROPERTY(QString deltaTone MEMBER deltaTone FINAL)
public:
    QString name;
    QString dateText;
    int score = 0;
    QString scoreTone;
    bool hasDelta = false;
    QString deltaText;
    QString deltaTone;
    bool operator==(const MonitoringMovement&) const = default;
};

// The tab's fixed texts in the interface language.
struct MonitoringTexts {
    Q_GADGET
    QML_VALUE_TYPE(monitoringTexts)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString subtitle MEMBER subtitle FINAL)
    Q_PROPERTY(QString exportPDF MEMBER exportPDF FINAL)
    Q_PROPERTY(QString trendOverview MEMBER trendOverview FINAL)
    Q_PROPERTY(QString recentMovement MEMBER recentMovement FINAL)
    Q_PROPERTY(QString none MEMBER none FINAL)
    Q_PROPERTY(QString errorTitle MEMBER errorTitle FINAL)
    Q_PROPERTY(QString ok MEMBER ok FINAL)
    Q_PROPERTY(QString max MEMBER max FINAL)
    Q_PROPERTY(QString min MEMBER min FINAL)
public:
    QString title;
    QString subtitle;
    QString exportPDF;
    QString trendOverview;
    QString recentMovement;
    QString none;
    QString errorTitle;
    QString ok;
    QString max;
    QString min;
};

class HistoryMonitoringModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the history view model")
    // Six rows of MonitoringTile.
    Q_PROPERTY(QAbstractListModel* tiles READ tiles CONSTANT FINAL)
    Q_PROPERTY(QVariantList chartValues READ chartValues NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QString deltaText READ deltaText NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QString deltaTone READ deltaTone NOTIFY figuresChanged FINAL)
    // Rows of MonitoringMovement, newest first.
    Q_PROPERTY(QAbstractListModel* movement READ movement CONSTANT FINAL)
    Q_PROPERTY(QString exportError READ exportError NOTIFY exportErrorChanged FINAL)
    Q_PROPERTY(bool hasExportError READ hasExportError NOTIFY exportErrorChanged FINAL)
    Q_PROPERTY(quorvane::app::history::MonitoringTexts texts READ texts CONSTANT FINAL)

public:
    HistoryMonitoringModel(HistoryServices services, QObject* parent = nullptr);

    // The history as the screen holds it (newest first); the figures are
    // made afresh, with the clock's time of now.
    void setHistory(std::shared_ptr<const std::vector<ScanHistoryEntry>> history);
    // Makes the figures again at the clock's current time.
    Q_INVOKABLE void refresh();
    const MonitoringFigures& figures() const { return figures_; }

    GadgetListModel<MonitoringTile>* tiles() const { return tiles_; }
    QVariantList chartValues() const;
    QString deltaText() const;
    QString deltaTone() const;
    GadgetListModel<MonitoringMovement>* movement() const { return movement_; }
    QString exportError() const { return exportError_.value_or(QString()); }
    bool hasExportError() const { return exportError_.has_value(); }
    MonitoringTexts texts() const;

    // "Export PDF": the save panel, then the monitoring report.
    Q_INVOKABLE void exportPDF();
    // The alert's OK, or any other dismissal.
    Q_INVOKABLE void dismissExportError();
    // What a failed export leaves for the alert.
    void setExportError(const QString& error);

signals:
    void figuresChanged();
    void exportErrorChanged();

private:
    HistoryServices services_;
    std::shared_ptr<const std::vector<ScanHistoryEntry>> history_;
    MonitoringFigures figures_;
    std::optional<QString> exportError_;
    GadgetListModel<MonitoringTile>* tiles_;
    GadgetListModel<MonitoringMovement>* movement_;
};

}  // namespace quorvane::app::history
