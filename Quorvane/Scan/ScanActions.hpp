#pragma once
// What the screens that show a window's scan (the results screen and its
// review room) ask of the window that owns it: the scan view model, the
// services, the criteria warning, the command receiver, and the actions
// that reach beyond one screen (exports and imports that report in the
// window, scanning the window's own archive). The main window's model
// provides it; the screens never see the window itself.

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "Quorvane/Foundation/CommandBus.hpp"

namespace quorvane::app {

class ScanViewModel;
class ResultsScreenState;
struct ShellServices;

class ScanActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("provided by the main window")

    Q_PROPERTY(quorvane::app::CommandReceiver* commands READ commands CONSTANT FINAL)

public:
    using QObject::QObject;

    virtual ScanViewModel* scan() const = 0;
    virtual const ShellServices& services() const = 0;
    virtual CommandReceiver* commands() const = 0;
    virtual std::optional<QString> criteriaFreshnessWarning() const = 0;
    // The results screen on show (null when it goes): its states decide
    // what the window's menus offer.
    virtual void attachResultsScreen(ResultsScreenState* state) = 0;
    // The padding on each side of a column of the given width.
    Q_INVOKABLE virtual double sidePadding(double columnWidth) const = 0;

    // Actions the window completes (it brings its criteria state up to date
    // before an export, or starts a new scan of its own).
    virtual void exportPDF() = 0;
    virtual void chooseFileForNewScan() = 0;

    // Exports and copies of the scan's result (true: written or copied).
    Q_INVOKABLE bool resultsExportRemediationMarkdown();
    Q_INVOKABLE bool resultsCopyRemediationMarkdown();
    Q_INVOKABLE bool resultsCopyMachineSummaryJSON();
    Q_INVOKABLE bool resultsExportSubmissionPack();
    Q_INVOKABLE void resultsExportPrivacyManifest();
    // Imports of review context answer an outcome map { kind: "imported",
    // "pending" (a file panel is open; the outcome follows through the scan
    // view model's reviewContextImportFinished), "failed" (with a message
    // shown where the import was asked for) or "cancelled", message }.
    Q_INVOKABLE QVariantMap resultsPasteTransporterLog(const QString& text);
    Q_INVOKABLE QVariantMap resultsImportTransporterLogFile();
    Q_INVOKABLE QVariantMap resultsPasteMetadataJSON(const QString& text);
    Q_INVOKABLE QVariantMap resultsImportMetadataJSONFile();
    // scenario: "clean", "itmsBlockers", "metadataMissing" or "mixed".
    Q_INVOKABLE QVariantMap resultsImportSampleReviewContext(const QString& scenario);
    Q_INVOKABLE void resultsClearReviewContext();

signals:
    // Anything the screens derive from changed.
    void changed();
};

}  // namespace quorvane::app
