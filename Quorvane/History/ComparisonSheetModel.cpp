/*
 * Backs the build comparison sheet with one cached diff between the two picked builds. The
 * constructor and each successful pick run recompute(), which refreshes diff_ and refills the
 * three row models. The priority, summary and detail getters build their values from diff_ on each
 * read. Selecting a bucket leaves the diff alone and refills just the bucket rows. Signals go out
 * after the state is updated, so bindings that read again see the new comparison.
 */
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
    : QObject(parent), comparison_(std::move(model), std::move(candidates)), services_(std::move(services)),
      summaryLabels_(new GadgetListModel<ComparisonLabel>(this)),
      evolution_(new GadgetListModel<ComparisonEvolution>(this)), buckets_(new GadgetListModel<ComparisonBucket>(this))
{
    // Labels and trend scores are filled once, before the first recompute(), because both are
    // exposed as CONSTANT properties. Label positions match candidate positions, which is what
    // lets the pickers work by index.
    for (const auto& candidate : comparison_.candidates()) {
        candidateLabels_ << nameLine(candidateLabel(candidate));
    }
    trendScores_ = comparison_.trendScores();
    recompute();
}

void ComparisonSheetModel::recompute()
{
    // The diff has to be replaced first: the labels, the cards and fillBuckets() all read diff_.
    // The list models themselves stay the same objects and only their rows change, so views keep
    // their pointers.
    diff_ = comparison_.currentDiff();
    QList<ComparisonLabel> labels;
    for (const auto& label : readinessSummary(diff_).labels) {
        labels.append({qText(label.text), qText(label.symbol), tone(label.tone)});
    }
    summaryLabels_->setRows(std::move(labels));
    QList<ComparisonEvolution> cards;
    for (const auto& card : evolutionCards(diff_)) {
        cards.append({qText(card.symbol), tone(card.tone), qText(card.title), qText(card.value)});
    }
    evolution_->setRows(std::move(cards));
    fillBuckets();
}

// Kept apart from recompute() because a new bucket selection changes the selected flags but not
// the diff. The row order is that of allDiffBuckets.
void ComparisonSheetModel::fillBuckets()
{
    QList<ComparisonBucket> list;
    for (const auto bucket : allDiffBuckets) {
        const auto look = bucketAppearance(bucket);
        list.append({qText(rawValue(bucket)), qText(look.title), qText(look.symbol), tone(look.tone),
                     static_cast<int>(bucketItems(diff_, bucket).size()), bucket == selectedBucket_});
    }
    buckets_->setRows(std::move(list));
}

// Linear search by id; if two candidates shared an id, the first position would be returned.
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

ComparisonPriority ComparisonSheetModel::priority() const
{
    const auto insight = priorityInsight(diff_);
    return {qText(insight.symbol), tone(insight.tone), localizedText("Priority delta").toUpper(), qText(insight.title),
            qText(insight.detail)};
}

// Leaves out the labels of the readiness summary, which recompute() puts in summaryLabels_
// instead.
ComparisonSummary ComparisonSheetModel::summary() const
{
    const auto value = readinessSummary(diff_);
    return {qText(value.symbol), tone(value.tone), qText(value.sentence)};
}

QVariantList ComparisonSheetModel::trendValues() const
{
    QVariantList values;
    for (const auto score : trendScores_) {
        values.append(static_cast<int>(score));
    }
    return values;
}

QString ComparisonSheetModel::selectedBucket() const
{
    return qText(rawValue(selectedBucket_));
}

// The count is the bucket's full total, not the number of rows: with nine lines, rows holds six,
// count is 9 and the further text stands for the other three. That text is an empty string when
// nothing is left out.
ComparisonBucketDetail ComparisonSheetModel::detail() const
{
    const auto look = bucketAppearance(selectedBucket_);
    const auto value = bucketDetail(diff_, selectedBucket_);
    QStringList rows;
    for (const auto& row : value.rows) {
        rows << qText(row);
    }
    return {qText(rawValue(selectedBucket_)),
            qText(look.title),
            qText(look.symbol),
            tone(look.tone),
            static_cast<int>(value.total),
            isSDKBucket(selectedBucket_),
            rows,
            value.moreText ? qText(*value.moreText) : QString(),
            value.rows.empty()};
}

ComparisonTexts ComparisonSheetModel::texts() const
{
    return {localizedText("Scan diff"),      localizedText("Export PDF"), localizedText("Close"),
            localizedText("From build"),     localizedText("To build"),   localizedText("Trend overview"),
            localizedText("None"),           localizedText("Something went wrong"),
            localizedText("OK"),             localizedText("Max"),        localizedText("Min")};
}

void ComparisonSheetModel::pickOld(int index)
{
    const auto& candidates = comparison_.candidates();
    // Checked while still signed, since -1 would turn into a huge value once cast to std::size_t.
    if (index < 0 || index >= static_cast<int>(candidates.size())) {
        return;
    }
    // Nothing is rebuilt or signalled when the comparison reports no change. Otherwise both
    // signals are needed, because the bucket detail comes from the same diff as the cards.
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
    // Same order as in pickOld(): rebuild first, then notify, so that no binding reads values of
    // the former pair.
    if (comparison_.pickNew(candidates[static_cast<std::size_t>(index)].id)) {
        recompute();
        emit selectionChanged();
        emit bucketsChanged();
    }
}

void ComparisonSheetModel::selectBucket(const QString& key)
{
    const auto bucket = diffBucket(key.toStdString());
    // An unknown key gives no bucket and is ignored; picking the bucket already selected causes no
    // refill and no signal.
    if (bucket && *bucket != selectedBucket_) {
        selectedBucket_ = *bucket;
        fillBuckets();
        emit bucketsChanged();
    }
}

void ComparisonSheetModel::exportPDF()
{
    // The page is described by a callback that reads comparison_ when it is called, and a reported
    // error ends up in setExportError().
    exportReportPDF(
        services_, comparisonReportBaseName, this,
        [this] { return comparisonReportPage(comparisonReportInput(comparison_)); },
        [this](const QString& error) { setExportError(error); });
}

void ComparisonSheetModel::setExportError(const QString& error)
{
    // Any text sets the error state, even an empty one, because hasExportError() tests the
    // optional and not its content.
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
    // Changes no state here; whoever listens to the signal has to take the sheet down.
    emit closeRequested();
}

}  // namespace quorvane::app::history
