#include "Quorvane/History/ComparisonSheetModel.hpp"

#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/History/HistoryReports.hpp"
#include "Quorvane/Foundation/DisplayText.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app::history {

namespace L = quorvane::LocalizedString;

namespace {
QString tone(Tone value)
{
    return qText(toneName(value));
}
}  // namespace

ComparisonSheetModel::ComparisonSheetModel(HistoryDiffModel model, std::vector<HistoryComparisonCandidate> candidates,
                                           HistoryServices services, QObject* parent)
    : QObject(parent), comparison_(std::move(model), std::move(candidates)), services_(std::move(services))
{
    for (const auto& candidate : comparison_.candidates()) {
        candidateLabels_ << nameLine(candidateLabel(candidate));
    }
    trendScores_ = comparison_.trendScores();
    recompute();
}

void ComparisonSheetModel::recompute()
{
    diff_ = comparison_.currentDiff();
}

int ComparisonSheetModel::indexOf(const std::string& id) const
{
    const auto& candidates = comparison_.candidates();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int ComparisonSheetModel::selectedOldIndex() const
{
    return indexOf(comparison_.selectedOldID());
}

int ComparisonSheetModel::selectedNewIndex() const
{
    return indexOf(comparison_.selectedNewID());
}

QString ComparisonSheetModel::subtitle() const
{
    return nameLine(comparison_.subtitle());
}

QVariantMap ComparisonSheetModel::priority() const
{
    const auto insight = priorityInsight(diff_);
    return {{QStringLiteral("symbol"), qText(insight.symbol)},
            {QStringLiteral("tone"), tone(insight.tone)},
            {QStringLiteral("heading"), localizedText("Priority delta").toUpper()},
            {QStringLiteral("title"), qText(insight.title)},
            {QStringLiteral("detail"), qText(insight.detail)}};
}

QVariantMap ComparisonSheetModel::summary() const
{
    const auto value = readinessSummary(diff_);
    QVariantList labels;
    for (const auto& label : value.labels) {
        labels.append(QVariantMap{{QStringLiteral("text"), qText(label.text)},
                                  {QStringLiteral("symbol"), qText(label.symbol)},
                                  {QStringLiteral("tone"), tone(label.tone)}});
    }
    return {{QStringLiteral("symbol"), qText(value.symbol)},
            {QStringLiteral("tone"), tone(value.tone)},
            {QStringLiteral("sentence"), qText(value.sentence)},
            {QStringLiteral("labels"), labels}};
}

QVariantList ComparisonSheetModel::evolution() const
{
    QVariantList cards;
    for (const auto& card : evolutionCards(diff_)) {
        cards.append(QVariantMap{{QStringLiteral("symbol"), qText(card.symbol)},
                                 {QStringLiteral("tone"), tone(card.tone)},
                                 {QStringLiteral("title"), qText(card.title)},
                                 {QStringLiteral("value"), qText(card.value)}});
    }
    return cards;
}

QVariantList ComparisonSheetModel::trendValues() const
{
    QVariantList values;
    for (const auto score : trendScores_) {
        values.append(static_cast<int>(score));
    }
    return values;
}

QVariantList ComparisonSheetModel::buckets() const
{
    QVariantList list;
    for (const auto bucket : allDiffBuckets) {
        const auto look = bucketAppearance(bucket);
        list.append(QVariantMap{{QStringLiteral("key"), qText(rawValue(bucket))},
                                {QStringLiteral("title"), qText(look.title)},
                                {QStringLiteral("symbol"), qText(look.symbol)},
                                {QStringLiteral("tone"), tone(look.tone)},
                                {QStringLiteral("count"), static_cast<int>(bucketItems(diff_, bucket).size())},
                                {QStringLiteral("selected"), bucket == selectedBucket_}});
    }
    return list;
}

QString ComparisonSheetModel::selectedBucket() const
{
    return qText(rawValue(selectedBucket_));
}

QVariantMap ComparisonSheetModel::detail() const
{
    const auto look = bucketAppearance(selectedBucket_);
    const auto value = bucketDetail(diff_, selectedBucket_);
    QStringList rows;
    for (const auto& row : value.rows) {
        rows << qText(row);
    }
    return {{QStringLiteral("key"), qText(rawValue(selectedBucket_))},
            {QStringLiteral("title"), qText(look.title)},
            {QStringLiteral("symbol"), qText(look.symbol)},
            {QStringLiteral("tone"), tone(look.tone)},
            {QStringLiteral("count"), static_cast<int>(value.total)},
            {QStringLiteral("isSDK"), isSDKBucket(selectedBucket_)},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("moreText"), value.moreText ? qText(*value.moreText) : QString()},
            {QStringLiteral("empty"), value.rows.empty()}};
}

QVariantMap ComparisonSheetModel::texts() const
{
    return {
        {QStringLiteral("title"), localizedText("Scan diff")},
        {QStringLiteral("exportPDF"), localizedText("Export PDF")},
        {QStringLiteral("close"), localizedText("Close")},
        {QStringLiteral("fromBuild"), localizedText("From build")},
        {QStringLiteral("toBuild"), localizedText("To build")},
        {QStringLiteral("trendOverview"), localizedText("Trend overview")},
        {QStringLiteral("none"), localizedText("None")},
        {QStringLiteral("errorTitle"), localizedText("Something went wrong")},
        {QStringLiteral("ok"), localizedText("OK")},
        {QStringLiteral("max"), localizedText("Max")},
        {QStringLiteral("min"), localizedText("Min")},
    };
}

void ComparisonSheetModel::pickOld(int index)
{
    const auto& candidates = comparison_.candidates();
    if (index < 0 || index >= static_cast<int>(candidates.size())) {
        return;
    }
    if (comparison_.pickOld(candidates[static_cast<std::size_t>(index)].id)) {
        recompute();
        emit selectionChanged();
        emit bucketsChanged();
    }
}

void ComparisonSheetModel::pickNew(int index)
{
    const auto& candidates = comparison_.candidates();
    if (index < 0 || index >= static_cast<int>(candidates.size())) {
        return;
    }
    if (comparison_.pickNew(candidates[static_cast<std::size_t>(index)].id)) {
        recompute();
        emit selectionChanged();
        emit bucketsChanged();
    }
}

void ComparisonSheetModel::selectBucket(const QString& key)
{
    const auto bucket = diffBucket(key.toStdString());
    if (bucket && *bucket != selectedBucket_) {
        selectedBucket_ = *bucket;
        emit bucketsChanged();
    }
}

void ComparisonSheetModel::exportPDF()
{
    exportReportPDF(
        services_, comparisonReportBaseName, this,
        [this] { return comparisonReportPage(comparisonReportInput(comparison_)); },
        [this](const QString& error) { setExportError(error); });
}

void ComparisonSheetModel::setExportError(const QString& error)
{
    exportError_ = error;
    emit exportErrorChanged();
}

void ComparisonSheetModel::dismissExportError()
{
    if (exportError_) {
        exportError_.reset();
        emit exportErrorChanged();
    }
}

void ComparisonSheetModel::close()
{
    emit closeRequested();
}

}  // namespace quorvane::app::history
