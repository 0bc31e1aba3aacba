/*
 * Turns the "results" object of a fixture into a filled scan view model and a results screen that
 * already stands in a requested state. applyResultsFixture writes the values that surround a scan
 * result straight into the view model. The factory registered at the end makes a window, reads the
 * same object again as plain options and wraps both in a preview model. Those options wait until
 * prepare() is called with a screen, because they act on the screen's state object and, for the
 * severity filter, on an item in the visual tree.
 */
#include "Quorvane/Results/ResultsViews.hpp"

#include "Quorvane/Foundation/ResultsScreenState.hpp"
#include "Quorvane/Results/ResultsScreenModel.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

#include "Quorvane/Scan/ScanActions.hpp"
#include "Quorvane/Scan/ScanViewModel.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "QuorvaneCore/Assistance/SampleReviewContext.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"

namespace quorvane::app {

namespace {

// Goes through text: the Qt object is written as compact JSON and parsed again, because
// T::fromJSON reads the core's own Json type. A missing key, a value that is not an object and a
// standard exception from parsing or decoding all give nullopt, so a caller cannot tell them
// apart.
template <class T>
std::optional<T> decoded(const QJsonValue& value)
{
    if (!value.isObject()) {
        return std::nullopt;
    }
    const QByteArray text = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    try {
        return T::fromJSON(quorvane::json::Json::parse(text.toStdString()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

void applyResultsFixture(ScanViewModel& scan, const QJsonObject& results)
{
    // Only a wholly empty object leaves the model untouched. Any other object reaches the
    // unconditional setters below, so one holding just "showToast" still sets an empty log and
    // turns both flags off.
    if (results.isEmpty()) {
        return;
    }
    std::optional<std::int64_t> previousScore;
    // The type test keeps "no previous score" apart from a score of 0, which toInteger() would
    // also give for a missing key.
    if (results.value(QStringLiteral("previousScore")).isDouble()) {
        previousScore = results.value(QStringLiteral("previousScore")).toInteger();
    }
    scan.setPreviousComparable(decoded<quorvane::ScanResult>(results.value(QStringLiteral("previousResult"))),
                               previousScore);
    if (auto info = decoded<quorvane::AppInfo>(results.value(QStringLiteral("appInfo")))) {
        scan.setAppInfo(std::move(info));
    }
    // The scanned file, shown by name above the verdict with its folder button.
    if (const QString path = results.value(QStringLiteral("filePath")).toString(); !path.isEmpty()) {
        scan.setSelectedFile(path);
    }
    std::vector<ScanLogEntry> log;
    // One start time serves the whole log, so the entries keep their spacing: an elapsedSeconds of
    // 2.5 is stamped 2500 ms after start.
    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (const QJsonValue& line : results.value(QStringLiteral("scanLog")).toArray()) {
        const QJsonObject object = line.toObject();
        const double elapsed = object.value(QStringLiteral("elapsedSeconds")).toDouble();
        log.push_back({QUuid::createUuid(), start.addMSecs(static_cast<qint64>(elapsed * 1000)),
                       object.value(QStringLiteral("step")).toString(),
                       object.value(QStringLiteral("percent")).toInt(), elapsed});
    }
    scan.setScanLog(std::move(log));
    // Tests for the key, not for a filled string: a present but empty version is passed on, an
    // absent one leaves the model's value alone.
    if (results.contains(QStringLiteral("criteriaVersion"))) {
        scan.setCurrentCriteriaVersionForResult(results.value(QStringLiteral("criteriaVersion")).toString().toStdString());
    }
    // A missing or malformed time parses to an invalid QDateTime, and the setter below is skipped.
    // Dividing the milliseconds by 1000.0 keeps fractions of a second.
    const QDateTime checkedAt =
        QDateTime::fromString(results.value(QStringLiteral("criteriaCheckedAt")).toString(), Qt::ISODate);
    if (checkedAt.isValid()) {
        scan.setCurrentCriteriaCheckedAtForResult(
            quorvane::Date::fromUnixSeconds(static_cast<double>(checkedAt.toMSecsSinceEpoch()) / 1000.0));
    }
    scan.setUsingSyntheticSampleIPA(results.value(QStringLiteral("isSyntheticSample")).toBool());
    // A sample scenario's context, imported as the lab would.
    const auto scenario = quorvane::json::fromText<quorvane::ReviewContextSampleScenario>(
        results.value(QStringLiteral("reviewContext")).toString().toStdString());
    if (scenario) {
        if (auto sample = quorvane::SampleReviewContext::load(*scenario)) {
            ScanReviewContext& review = *scan.reviewContext();
            review.setTransporterDiagnostics(std::move(sample->context.transporterDiagnostics));
            review.setMetadataAudit(std::move(sample->context.metadataAudit));
            // Comes last, after both the diagnostics and the audit are in place, so the digest is
            // built from the complete context.
            review.rebuildDigest();
        }
    }
    scan.exports()->setExportingPDF(results.value(QStringLiteral("isExportingPDF")).toBool());
}

ResultsPreviewModel::ResultsPreviewModel(ScanActions* window, QVariantMap options, QObject* parent)
    : QObject(parent), window_(window), options_(std::move(options))
{
}

bool ResultsPreviewModel::opensLab() const { return options_.value(QStringLiteral("openLab")).toBool(); }

namespace {
// The first item under item (itself included) named name.
QQuickItem* itemNamed(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name) {
        return item;
    }
    // Walks the visual children depth first, so of two items with the same name the one in the
    // earlier branch wins, even if it lies deeper.
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = itemNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}
}  // namespace

void ResultsPreviewModel::prepare(ResultsScreenModel* screen, QQuickItem* view) const
{
    if (!screen) {
        return;
    }
    // Runs before the options, so that they change a screen that has already appeared.
    screen->appear();
    ResultsScreenState* state = screen->state();
    // Makes one toggle call for each listed name; a name given twice is toggled twice.
    for (const QVariant& section : options_.value(QStringLiteral("expand")).toList()) {
        state->toggleSection(section.toString());
    }
    if (options_.value(QStringLiteral("openScanDiff")).toBool()) {
        state->openScanDiffDetails();
    }
    if (options_.value(QStringLiteral("showToast")).toBool()) {
        state->showExportSuccess();
    }
    // The review room: its tab, the lab and the scenario chosen in it.
    if (const QString tab = options_.value(QStringLiteral("reviewRoomTab")).toString(); !tab.isEmpty()) {
        state->setSelectedReviewRoomTab(tab);
    }
    if (const QString scenario = options_.value(QStringLiteral("selectedScenario")).toString(); !scenario.isEmpty()) {
        state->setSelectedReviewContextScenario(scenario);
    }
    if (options_.value(QStringLiteral("showEvidence")).toBool()) {
        state->setShowReviewGateEvidence(true);
    }
    // The filter is a property of the card item, not of the screen state, which is why the view is
    // searched for it. Without a view or a card of that name the option has no effect.
    const QString filter = options_.value(QStringLiteral("deepCheckFilter")).toString();
    if (!filter.isEmpty() && view) {
        if (QQuickItem* card = itemNamed(view, QStringLiteral("appStoreDeepChecks"))) {
            card->setProperty("selectedSeverityFilter", filter);
        }
    }
}

void registerResultsViews(ViewRegistry& registry, ViewFactory makeWindow)
{
    // The lambda holds its own copy of makeWindow, because the registry calls it after this
    // function has returned.
    registry.add({QStringLiteral("results"),
                  QStringLiteral("the results screen of the fixture's scan result, on its own"),
                  QStringLiteral("Quorvane.Results"), QStringLiteral("ResultsPreview"), [makeWindow](const ViewContext& context) -> QObject* {
                      // A window object of another type casts to null, and the preview model then
                      // holds a null window.
                      auto* window = qobject_cast<ScanActions*>(makeWindow(context));
                      const QVariantMap options =
                          context.fixture.document.value(QStringLiteral("results")).toObject().toVariantMap();
                      return new ResultsPreviewModel(window, options, context.parent);
                  }});
}

}  // namespace quorvane::app
