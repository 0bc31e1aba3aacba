#include "Quorvane/History/HistoryViews.hpp"

#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "Quorvane/History/ComparisonSheetModel.hpp"
#include "Quorvane/History/HistoryPDFWriter.hpp"
#include "Quorvane/History/HistoryViewModel.hpp"
#include "Quorvane/History/WindowHistory.hpp"
#include "Quorvane/Scan/ScanActions.hpp"
#include "Quorvane/Scan/ScanViewModel.hpp"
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

// The history of a main window whose scan holds the fixture's history: the
// entries and the damaged file's report come in as a read of the window's
// history store answers them, and the window shows its history screen.
// Null when the window made is not a main window.
WindowHistory* windowHistory(const ViewContext& context, const ViewFactory& makeWindow)
{
    auto* window = qobject_cast<ScanActions*>(makeWindow(context));
    if (!window) {
        return nullptr;
    }
    // The window's own history, as its QML reads it.
    auto* history = window->property("history").value<WindowHistory*>();
    if (!history) {
        return nullptr;
    }
    FixtureHistory fixture = fixtureHistory(context.fixture.document);
    ScanViewModel& scan = *window->scan();
    scan.takeLoadedHistory(LoadedHistory{std::move(fixture.entries), std::move(fixture.recovery)});
    scan.setView(ScanViewModel::View::history);
    return history;
}

// The screen the window makes for a visit (its actions are the window's),
// on a section.
HistoryViewModel* historyScreen(const ViewContext& context, const ViewFactory& makeWindow, const QString& section)
{
    WindowHistory* history = windowHistory(context, makeWindow);
    if (!history) {
        return nullptr;
    }
    HistoryViewModel* screen = history->newScreen();
    screen->setSelectedSection(section);
    return screen;
}

// The screen's comparison of the two newest builds, as "Compare" opens it;
// with fewer than two builds to compare (which the screen does not offer),
// the sheet over an empty comparison.
QObject* comparisonSheet(const ViewContext& context, const ViewFactory& makeWindow)
{
    WindowHistory* history = windowHistory(context, makeWindow);
    if (!history) {
        return nullptr;
    }
    HistoryViewModel* screen = history->newScreen();
    screen->compareLatest();
    if (ComparisonSheetModel* sheet = screen->comparison()) {
        return sheet;
    }
    return new ComparisonSheetModel(HistoryDiffModel{}, comparisonCandidates(screen->history()),
                                    history->screenServices(), screen);
}

}  // namespace

void registerHistoryViews(ViewRegistry& registry, ViewFactory makeWindow)
{
    registry.add({QStringLiteral("history"), QStringLiteral("the scan history with its overview and entry cards"),
                  QStringLiteral("Quorvane.History"), QStringLiteral("HistoryView"),
                  [makeWindow](const ViewContext& context) -> QObject* {
                      return historyScreen(context, makeWindow, QStringLiteral("entries"));
                  }});
    registry.add({QStringLiteral("history-monitoring"),
                  QStringLiteral("the history's monitoring tab: 30-day figures, trend chart, recent movement"),
                  QStringLiteral("Quorvane.History"), QStringLiteral("HistoryView"),
                  [makeWindow](const ViewContext& context) -> QObject* {
                      return historyScreen(context, makeWindow, QStringLiteral("monitoring"));
                  }});
    registry.add({QStringLiteral("history-comparison"),
                  QStringLiteral("the build comparison sheet of the two newest scans"), QStringLiteral("Quorvane.History"),
                  QStringLiteral("ComparisonSheet"), [makeWindow](const ViewContext& context) -> QObject* {
                      return comparisonSheet(context, makeWindow);
                  }});
}

}  // namespace quorvane::app::history
