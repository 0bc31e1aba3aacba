#pragma once
// The history of one window: what choosing, rescanning, closing and the
// empty state's "Scan an IPA" do to the window's scan, and the history
// screen's model for each visit. It works over the scan actions the window
// offers (its scan view model and services); the window holds one and
// hands it to its history views.

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "Quorvane/History/HistoryViewModel.hpp"

namespace quorvane::app {
class ScanActions;
}  // namespace quorvane::app

namespace quorvane::app::history {

class HistoryPDFWriter;

class WindowHistory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the main window")

public:
    // window outlives this object (it is its parent).
    explicit WindowHistory(ScanActions& window, QObject* parent = nullptr);
    ~WindowHistory() override;

    // A stored scan shown again (or scanned again when its result cannot
    // be trusted), and one scanned again, both on the scan screen.
    void select(const ScanHistoryEntry& entry);
    void rescan(const ScanHistoryEntry& entry);
    // The same by position in the window's history, newest first; out of
    // range does nothing.
    Q_INVOKABLE void selectAt(int index);
    Q_INVOKABLE void rescanAt(int index);
    // Back to the scan screen.
    Q_INVOKABLE void close();
    // Back to the scan screen with the file panel open.
    Q_INVOKABLE void startScan();

    // The history screen's model, new for every visit (the last one goes):
    // the window's history, kept current, and the actions above.
    Q_INVOKABLE quorvane::app::history::HistoryViewModel* newScreen();
    // What the screens work with: the window's clock, file panels and
    // feedback, and the history's PDF writer.
    HistoryServices screenServices();

private:
    ScanActions& window_;
    QPointer<HistoryViewModel> screen_;
    std::shared_ptr<HistoryPDFWriter> pdfWriter_;
};

}  // namespace quorvane::app::history
