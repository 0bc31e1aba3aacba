#pragma once
// What the history views need from the rest of the app: the window's
// actions on history entries, the clock of the 30-day window, the save
// panel, the PDF writer and the feedback sink.

#include "QuorvaneCore/Model/ScanHistoryEntry.hpp"
#include "QuorvaneCore/Model/ScanHistoryManager.hpp"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quorvane::app {
class Scheduler;
class FileDialogs;
class FeedbackSink;
}  // namespace quorvane::app

namespace quorvane::app::history {

class HistoryPDFWriter;

// The five closures the main window hands the history screen.
struct HistoryActions {
    std::function<void(const ScanHistoryEntry&)> onSelect;
    std::function<void(const ScanHistoryEntry&)> onRescan;
    std::function<void()> onClear;
    std::function<void()> onClose;
    // Empty: the empty state shows no "Scan an IPA" button.
    std::function<void()> onStartScan;
    // The damaged-history notice's "Dismiss"; empty: it only hides.
    std::function<void()> onDismissRecovery;
};

struct HistoryServices {
    std::shared_ptr<Scheduler> clock;
    std::shared_ptr<FileDialogs> dialogs;
    std::shared_ptr<HistoryPDFWriter> pdfWriter;
    QPointer<FeedbackSink> feedback;  // may be null
};

// The export of one report: the save panel proposes the report's file
// name in the interface language; a chosen path gets the page built at
// that moment, written by the PDF writer; a failure's text goes to
// onError. A cancelled panel does nothing.
void exportReportPDF(const HistoryServices& services, std::string_view baseName, QObject* context,
                     std::function<std::string()> buildPage, std::function<void(const QString& error)> onError);

}  // namespace quorvane::app::history
