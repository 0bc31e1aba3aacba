#pragma once
// The build comparison sheet: the two pickers, the subtitle, the insight
// cards of the current comparison, the selected bucket and the comparison
// report's export.

// moc cannot read the core's C++20 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "Quorvane/History/BuildComparison.hpp"
#include "Quorvane/History/ComparisonInsights.hpp"
#include "Quorvane/History/HistoryServices.hpp"
#endif

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace quorvane::app::history {

class ComparisonSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the history view model")
    Q_PROPERTY(QStringList candidateLabels READ candidateLabels CONSTANT FINAL)
    // The pickers are shown with two candidates or more.
    Q_PROPERTY(bool hasPickers READ hasPickers CONSTANT FINAL)
    // Indexes into candidateLabels; -1 when the id matches no candidate.
    Q_PROPERTY(int selectedOldIndex READ selectedOldIndex NOTIFY selectionChanged FINAL)
    Q_PROPERTY(int selectedNewIndex READ selectedNewIndex NOTIFY selectionChanged FINAL)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY selectionChanged FINAL)
    // {symbol, tone, heading, title, detail}
    Q_PROPERTY(QVariantMap priority READ priority NOTIFY selectionChanged FINAL)
    // {symbol, tone, sentence, labels: [{text, symbol, tone}]}
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY selectionChanged FINAL)
    // Two of {symbol, tone, title, value}: risk, then compliance.
    Q_PROPERTY(QVariantList evolution READ evolution NOTIFY selectionChanged FINAL)
    Q_PROPERTY(QVariantList trendValues READ trendValues CONSTANT FINAL)
    // Four of {key, title, symbol, tone, count, selected}.
    Q_PROPERTY(QVariantList buckets READ buckets NOTIFY bucketsChanged FINAL)
    Q_PROPERTY(QString selectedBucket READ selectedBucket NOTIFY bucketsChanged FINAL)
    // {key, title, symbol, tone, count, isSDK, rows, moreText, empty}
    Q_PROPERTY(QVariantMap detail READ detail NOTIFY bucketsChanged FINAL)
    Q_PROPERTY(QString exportError READ exportError NOTIFY exportErrorChanged FINAL)
    Q_PROPERTY(bool hasExportError READ hasExportError NOTIFY exportErrorChanged FINAL)
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT FINAL)

public:
    ComparisonSheetModel(HistoryDiffModel model, std::vector<HistoryComparisonCandidate> candidates,
                         HistoryServices services, QObject* parent = nullptr);

    const BuildComparison& comparison() const { return comparison_; }

    QStringList candidateLabels() const { return candidateLabels_; }
    bool hasPickers() const { return comparison_.candidates().size() >= 2; }
    int selectedOldIndex() const;
    int selectedNewIndex() const;
    QString subtitle() const;
    QVariantMap priority() const;
    QVariantMap summary() const;
    QVariantList evolution() const;
    QVariantList trendValues() const;
    QVariantList buckets() const;
    QString selectedBucket() const;
    QVariantMap detail() const;
    QString exportError() const { return exportError_.value_or(QString()); }
    bool hasExportError() const { return exportError_.has_value(); }
    QVariantMap texts() const;

    // A pick in the "From build" or "To build" menu, by candidate index.
    Q_INVOKABLE void pickOld(int index);
    Q_INVOKABLE void pickNew(int index);
    // A bucket button: "addedIssues", "resolvedIssues", "addedSDKs" or
    // "removedSDKs"; any other text changes nothing.
    Q_INVOKABLE void selectBucket(const QString& key);
    Q_INVOKABLE void exportPDF();
    Q_INVOKABLE void dismissExportError();
    // "Close", or any other dismissal of the sheet.
    Q_INVOKABLE void close();
    void setExportError(const QString& error);

signals:
    void selectionChanged();
    void bucketsChanged();
    void exportErrorChanged();
    void closeRequested();

private:
    void recompute();
    int indexOf(const std::string& id) const;

    BuildComparison comparison_;
    HistoryServices services_;
    QStringList candidateLabels_;
    std::vector<std::int64_t> trendScores_;
    ScanDiffReport diff_;  // the current comparison, made again on every pick
    DiffBucket selectedBucket_ = DiffBucket::addedIssues;
    std::optional<QString> exportError_;
};

}  // namespace quorvane::app::history
