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

#include "Quorvane/Foundation/GadgetListModel.hpp"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace quorvane::app::history {

// The priority card: the first added issue, else the first resolved one.
// Tones are colour token names.
struct ComparisonPriority {
    Q_GADGET
    QML_VALUE_TYPE(comparisonPriority)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(QString tone MEMBER tone FINAL)
    Q_PROPERTY(QString heading MEMBER heading FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString detail MEMBER detail FINAL)
public:
    QString symbol;
    QString tone;
    QString heading;
    QString title;
    QString detail;
    bool operator==(const ComparisonPriority&) const = default;
};

// The readiness summary's symbol and sentence (its labels are a list).
struct ComparisonSummary {
    Q_GADGET
    QML_VALUE_TYPE(comparisonSummary)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(QString tone MEMBER tone FINAL)
    Q_PROPERTY(QString sentence MEMBER sentence FINAL)
public:
    QString symbol;
    QString tone;
    QString sentence;
    bool operator==(const ComparisonSummary&) const = default;
};

// One label under the summary, one evolution card: a symbol, a tone and
// texts.
struct ComparisonLabel {
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(QString tone MEMBER tone FINAL)
public:
    QString text;
    QString symbol;
    QString tone;
    bool operator==(const ComparisonLabel&) const = default;
};

struct ComparisonEvolution {
    Q_GADGET
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(QString tone MEMBER tone FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
public:
    QString symbol;
    QString tone;
    QString title;
    QString value;
    bool operator==(const ComparisonEvolution&) const = default;
};

// A bucket button; key is "addedIssues", "resolvedIssues", "addedSDKs" or
// "removedSDKs".
struct ComparisonBucket {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(QString tone MEMBER tone FINAL)
    Q_PROPERTY(int count MEMBER count FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
public:
    QString key;
    QString title;
    QString symbol;
    QString tone;
    int count = 0;
    bool selected = false;
    bool operator==(const ComparisonBucket&) const = default;
};

// The selected bucket's card: its first lines and "+N more".
struct ComparisonBucketDetail {
    Q_GADGET
    QML_VALUE_TYPE(comparisonBucketDetail)
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(QString tone MEMBER tone FINAL)
    Q_PROPERTY(int count MEMBER count FINAL)
    Q_PROPERTY(bool isSDK MEMBER isSDK FINAL)
    Q_PROPERTY(QStringList rows MEMBER rows FINAL)
    Q_PROPERTY(QString moreText MEMBER moreText FINAL)
    Q_PROPERTY(bool empty MEMBER empty FINAL)
public:
    QString key;
    QString title;
    QString symbol;
    QString tone;
    int count = 0;
    bool isSDK = false;
    QStringList rows;
    QString moreText;
    bool empty = true;
    bool operator==(const ComparisonBucketDetail&) const = default;
};

// The sheet's fixed texts in the interface language.
struct ComparisonTexts {
    Q_GADGET
    QML_VALUE_TYPE(comparisonTexts)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString exportPDF MEMBER exportPDF FINAL)
    Q_PROPERTY(QString close MEMBER close FINAL)
    Q_PROPERTY(QString fromBuild MEMBER fromBuild FINAL)
    Q_PROPERTY(QString toBuild MEMBER toBuild FINAL)
    Q_PROPERTY(QString trendOverview MEMBER trendOverview FINAL)
    Q_PROPERTY(QString none MEMBER none FINAL)
    Q_PROPERTY(QString errorTitle MEMBER errorTitle FINAL)
    Q_PROPERTY(QString ok MEMBER ok FINAL)
    Q_PROPERTY(QString max MEMBER max FINAL)
    Q_PROPERTY(QString min MEMBER min FINAL)
public:
    QString title;
    QString exportPDF;
    QString close;
    QString fromBuild;
    QString toBuild;
    QString trendOverview;
    QString none;
    QString errorTitle;
    QString ok;
    QString max;
    QString min;
};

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
    Q_PROPERTY(quorvane::app::history::ComparisonPriority priority READ priority NOTIFY selectionChanged FINAL)
    Q_PROPERTY(quorvane::app::history::ComparisonSummary summary READ summary NOTIFY selectionChanged FINAL)
    // Rows of ComparisonLabel.
    Q_PROPERTY(QAbstractListModel* summaryLabels READ summaryLabels CONSTANT FINAL)
    // Two rows of ComparisonEvolution: risk, then compliance.
    Q_PROPERTY(QAbstractListModel* evolution READ evolution CONSTANT FINAL)
    Q_PROPERTY(QVariantList trendValues READ trendValues CONSTANT FINAL)
    // Four rows of ComparisonBucket.
    Q_PROPERTY(QAbstractListModel* buckets READ buckets CONSTANT FINAL)
    Q_PROPERTY(QString selectedBucket READ selectedBucket NOTIFY bucketsChanged FINAL)
    Q_PROPERTY(quorvane::app::history::ComparisonBucketDetail detail READ detail NOTIFY bucketsChanged FINAL)
    Q_PROPERTY(QString exportError READ exportError NOTIFY exportErrorChanged FINAL)
    Q_PROPERTY(bool hasExportError READ hasExportError NOTIFY exportErrorChanged FINAL)
    Q_PROPERTY(quorvane::app::history::ComparisonTexts texts READ texts CONSTANT FINAL)

public:
    ComparisonSheetModel(HistoryDiffModel model, std::vector<HistoryComparisonCandidate> candidates,
                         HistoryServices services, QObject* parent = nullptr);

    const BuildComparison& comparison() const { return comparison_; }

    QStringList candidateLabels() const { return candidateLabels_; }
    bool hasPickers() const { return comparison_.candidates().size() >= 2; }
    int selectedOldIndex() const;
    int selectedNewIndex() const;
    QString subtitle() const;
    ComparisonPriority priority() const;
    ComparisonSummary summary() const;
    GadgetListModel<ComparisonLabel>* summaryLabels() const { return summaryLabels_; }
    GadgetListModel<ComparisonEvolution>* evolution() const { return evolution_; }
    QVariantList trendValues() const;
    GadgetListModel<ComparisonBucket>* buckets() const { return buckets_; }
    QString selectedBucket() const;
    ComparisonBucketDetail detail() const;
    QString exportError() const { return exportError_.value_or(QString()); }
    bool hasExportError() const { return exportError_.has_value(); }
    ComparisonTexts texts() const;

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
    void fillBuckets();
    int indexOf(const std::string& id) const;

    BuildComparison comparison_;
    HistoryServices services_;
    QStringList candidateLabels_;
    std::vector<std::int64_t> trendScores_;
    ScanDiffReport diff_;  // the current comparison, made again on every pick
    DiffBucket selectedBucket_ = DiffBucket::addedIssues;
    std::optional<QString> exportError_;
    GadgetListModel<ComparisonLabel>* summaryLabels_;
    GadgetListModel<ComparisonEvolution>* evolution_;
    GadgetListModel<ComparisonBucket>* buckets_;
};

}  // namespace quorvane::app::history
