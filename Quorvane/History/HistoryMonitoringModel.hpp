#pragma once
// The monitoring tab: the six metric tiles, the chart's scores, the delta
// and the recent movement of the last 30 days, and its PDF export.

// moc cannot read the core's C++20 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "Quorvane/History/HistoryServices.hpp"
#include "Quorvane/History/MonitoringFigures.hpp"
#endif

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

namespace quorvane::app::history {

class HistoryMonitoringModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the history view model")
    // Each {title, symbol, tone, value}; tone is a colour token name.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QVariantList chartValues READ chartValues NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QString deltaText READ deltaText NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QString deltaTone READ deltaTone NOTIFY figuresChanged FINAL)
    // Each {name, dateText, score, scoreTone, hasDelta, deltaText, deltaTone}.
    Q_PROPERTY(QVariantList movement READ movement NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QString exportError READ exportError NOTIFY exportErrorChanged FINAL)
    Q_PROPERTY(bool hasExportError READ hasExportError NOTIFY exportErrorChanged FINAL)
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT FINAL)

public:
    HistoryMonitoringModel(HistoryServices services, QObject* parent = nullptr);

    // The history as the screen holds it (newest first); the figures are
    // made afresh, with the clock's time of now.
    void setHistory(std::shared_ptr<const std::vector<ScanHistoryEntry>> history);
    // Makes the figures again at the clock's current time.
    Q_INVOKABLE void refresh();
    const MonitoringFigures& figures() const { return figures_; }

    QVariantList tiles() const;
    QVariantList chartValues() const;
    QString deltaText() const;
    QString deltaTone() const;
    QVariantList movement() const;
    QString exportError() const { return exportError_.value_or(QString()); }
    bool hasExportError() const { return exportError_.has_value(); }
    QVariantMap texts() const;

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
};

}  // namespace quorvane::app::history
