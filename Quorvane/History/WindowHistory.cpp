/*
 * Connects the history screens of a window to that window's scan. Actions go one way: the
 * callbacks given to a screen end in calls on the ScanViewModel, most of them through this class's
 * own methods. Data goes the other way: newScreen copies the history and recovery notice into the
 * screen, then follows the scan's change signals. One screen is current at a time, and the PDF
 * writer is shared by them all.
 */
#include "Quorvane/History/WindowHistory.hpp"

#include "Quorvane/Foundation/Services.hpp"
#include "Quorvane/History/HistoryPDFWriter.hpp"
#include "Quorvane/Scan/ScanActions.hpp"
#include "Quorvane/Scan/ScanViewModel.hpp"
#include "Quorvane/Scan/ShellServices.hpp"

#include <QQmlEngine>
#include <QTimer>

#include <algorithm>

namespace quorvane::app::history {

WindowHistory::WindowHistory(ScanActions& window, QObject* parent) : QObject(parent), window_(window) {}

WindowHistory::~WindowHistory() = default;

void WindowHistory::select(const ScanHistoryEntry& entry)
{
    ScanViewModel* scan = window_.scan();
    scan->selectHistoryEntry(entry);
    scan->setView(ScanViewModel::View::scan);
}

void WindowHistory::rescan(const ScanHistoryEntry& entry)
{
    ScanViewModel* scan = window_.scan();
    scan->rescanHistoryEntry(entry);
    scan->setView(ScanViewModel::View::scan);
}

void WindowHistory::selectAt(int index)
{
    const auto& entries = window_.scan()->scanHistory();
    // The sign is tested before the cast, since -1 as a std::size_t would be a huge number.
    if (index >= 0 && static_cast<std::size_t>(index) < entries.size()) {
        // entries refers to the scan's own list, so a copy is passed on; it stays valid even if
        // the list changes during the call.
        select(ScanHistoryEntry(entries[static_cast<std::size_t>(index)]));
    }
}

void WindowHistory::rescanAt(int index)
{
    const auto& entries = window_.scan()->scanHistory();
    if (index >= 0 && static_cast<std::size_t>(index) < entries.size()) {
        rescan(ScanHistoryEntry(entries[static_cast<std::size_t>(index)]));
    }
}

void WindowHistory::close() { window_.scan()->setView(ScanViewModel::View::scan); }

void WindowHistory::startScan()
{
    ScanViewModel* scan = window_.scan();
    scan->setView(ScanViewModel::View::scan);
    scan->pickFile();
}

HistoryServices WindowHistory::screenServices()
{
    // Made on first use and then kept, so later screens get the same writer.
    if (!pdfWriter_) {
        pdfWriter_ = std::make_shared<RendererProcessPDFWriter>();
    }
    // The window's services outlive its screens; the screens do not own them.
    const ShellServices& shell = window_.services();
    HistoryServices services;
    // Aliasing an empty shared_ptr gives a pointer with no owner: it reaches the scheduler but
    // never deletes it. The dialogs are passed the same way.
    services.clock = std::shared_ptr<Scheduler>(std::shared_ptr<Scheduler>(), shell.scheduler);
    services.dialogs = std::shared_ptr<FileDialogs>(std::shared_ptr<FileDialogs>(), shell.fileDialogs);
    services.pdfWriter = pdfWriter_;
    services.feedback = shell.feedback;
    return services;
}

HistoryViewModel* WindowHistory::newScreen()
{
    if (screen_) {
        // Deletion waits for the event loop, as code of the old screen may still be on the call
        // stack. The QPointer clears itself if the screen goes sooner.
        screen_->deleteLater();
    }
    HistoryActions actions;
    actions.onSelect = [this](const ScanHistoryEntry& entry) { select(entry); };
    // The inner lambda holds the entry by copy, because the reference may be gone when the timer
    // fires. With this as the timer's context, nothing runs once this object is destroyed.
    actions.onRescan = [this](const ScanHistoryEntry& entry) {
        // After the screen's own handling of the click has returned.
        QTimer::singleShot(0, this, [this, entry] { rescan(entry); });
    };
    actions.onClear = [this] { window_.scan()->clearHistory(); };
    actions.onClose = [this] { close(); };
    actions.onStartScan = [this] { startScan(); };
    actions.onDismissRecovery = [this] { window_.scan()->setHistoryRecovery(std::nullopt); };
    auto* screen = new HistoryViewModel(std::move(actions), screenServices(), this);
    // Keeps the QML engine from garbage-collecting a screen handed to it by an invokable method;
    // its life is governed here.
    QQmlEngine::setObjectOwnership(screen, QQmlEngine::CppOwnership);
    ScanViewModel* scan = window_.scan();
    screen->setHistory(scan->scanHistory());
    screen->setRecovery(scan->historyRecovery());
    // The screen is the connection's context, so both connections end with it and their captured
    // pointer is not used afterwards.
    connect(scan, &ScanViewModel::historyRecoveryChanged, screen,
            [scan, screen] { screen->setRecovery(scan->historyRecovery()); });
    // The list the window holds may arrive or change while the screen shows.
    connect(scan, &ScanViewModel::scanHistoryChanged, screen, [scan, screen] {
        const auto& shown = screen->history();
        const auto& held = scan->scanHistory();
        // Lists match when they have equal length and the same ids and scan dates in the same
        // order. The screen's list is then left alone instead of being set again.
        const bool same = std::equal(shown.begin(), shown.end(), held.begin(), held.end(),
                                     [](const auto& a, const auto& b) { return a.id == b.id && a.scanDate == b.scanDate; });
        if (!same) {
            screen->setHistory(held);
        }
    });
    screen_ = screen;
    return screen;
}

}  // namespace quorvane::app::history
