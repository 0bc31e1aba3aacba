#include "Quorvane/History/HistoryViews.hpp"

#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "Quorvane/History/ComparisonSheetModel.hpp"
#include "Quorvane/History/HistoryPDFWriter.hpp"
#include "Quorvane/History/HistoryViewModel.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace quorvane::app::history {

FixtureHistory fixtureHistory(const QJsonObject& document)
{
    FixtureHistory out;
    const QJsonValue history = document.value(QStringLiteral("history"));
    if (history.isArray()) {
        const auto text = QJsonDocument(history.toArray()).toJson(QJsonDocument::Compact).toStdString();
        std::string error;
        if (auto entries = json::decodeText<std::vector<ScanHistoryEntry>>(text, &error)) {
            out.entries = std::move(*entries);
        } else {
            out.error = QStringLiteral("\"history\" cannot be read: %1").arg(QString::fromStdString(error));
        }
    } else if (!history.isUndefined() && !history.isNull()) {
        out.error = QStringLiteral("\"history\" must be a list of entries");
    }
    const QJsonValue now = document.value(QStringLiteral("now"));
    if (now.isDouble()) {
        out.now = Date{now.toDouble()};
    }
    const QJsonValue recovery = document.value(QStringLiteral("historyRecovery"));
    if (recovery.isObject()) {
        const QJsonObject o = recovery.toObject();
        HistoryRecovery found;
        found.keptEntries = static_cast<std::size_t>(std::max(0, o.value(QStringLiteral("keptEntries")).toInt()));
        found.unreadableEntries =
            static_cast<std::size_t>(std::max(0, o.value(QStringLiteral("unreadableEntries")).toInt()));
        found.setAsideAs = o.value(QStringLiteral("setAsideAs")).toString().toStdString();
        found.file = o.value(QStringLiteral("file")).toString().toStdString();
        out.recovery = std::move(found);
    }
    return out;
}

namespace {

HistoryServices harnessServices(const FixtureHistory& fixture, QObject* parent)
{
    HistoryServices services;
    const QDateTime now = fixture.now ? QDateTime::fromMSecsSinceEpoch(
                                            static_cast<qint64>(fixture.now->unixSeconds() * 1000.0), Qt::UTC)
                                      : QDateTime::currentDateTimeUtc();
    services.clock = std::make_shared<ManualScheduler>(now);
    // Nothing is exported from a picture: the save panel never answers.
    services.dialogs = std::make_shared<ScriptedFileDialogs>();
    services.pdfWriter = std::make_shared<RendererProcessPDFWriter>();
    services.feedback = new FeedbackSink(parent);
    return services;
}

HistoryViewModel* historyModel(const ViewContext& context, const QString& section)
{
    const FixtureHistory fixture = fixtureHistory(context.fixture.document);
    HistoryActions actions;
    actions.onSelect = [](const ScanHistoryEntry&) {};
    actions.onRescan = [](const ScanHistoryEntry&) {};
    actions.onClear = [] {};
    actions.onClose = [] {};
    actions.onStartScan = [] {};
    auto* model = new HistoryViewModel(std::move(actions), harnessServices(fixture, context.parent), context.parent);
    model->setHistory(fixture.entries);
    model->setRecovery(fixture.recovery);
    model->setSelectedSection(section);
    return model;
}

}  // namespace

void registerHistoryViews(ViewRegistry& registry)
{
    registry.add({QStringLiteral("history"), QStringLiteral("the scan history with its overview and entry cards"),
                  QStringLiteral("Quorvane.History"), QStringLiteral("HistoryView"),
                  [](const ViewContext& context) -> QObject* {
                      return historyModel(context, QStringLiteral("entries"));
                  }});
    registry.add({QStringLiteral("history-monitoring"),
                  QStringLiteral("the history's monitoring tab: 30-day figures, trend chart, recent movement"),
                  QStringLiteral("Quorvane.History"), QStringLiteral("HistoryView"),
                  [](const ViewContext& context) -> QObject* {
                      return historyModel(context, QStringLiteral("monitoring"));
                  }});
    registry.add({QStringLiteral("history-comparison"),
                  QStringLiteral("the build comparison sheet of the two newest scans"), QStringLiteral("Quorvane.History"),
                  QStringLiteral("ComparisonSheet"), [](const ViewContext& context) -> QObject* {
                      const FixtureHistory fixture = fixtureHistory(context.fixture.document);
                      auto model = makeLatestDiffModel(fixture.entries);
                      if (!model) {
                          model = HistoryDiffModel{};
                      }
                      return new ComparisonSheetModel(std::move(*model), comparisonCandidates(fixture.entries),
                                                      harnessServices(fixture, context.parent), context.parent);
                  }});
}

}  // namespace quorvane::app::history
