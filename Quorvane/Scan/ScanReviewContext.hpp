#pragma once
// The review context of a window's result: the upload-log diagnostics and
// the App Store Connect metadata audit the user imported (pasted, read from
// a file or taken from a built-in sample scenario), and the review-room
// digest made of the result with them.
//
// The window's scan owns it: a new scan, a result taken from the history
// or a reset empties it, and the scan asks for a new digest whenever the
// result or its language changes. The results screen and the review room
// bind to it and import through it; every change of the context and the
// digest is announced once, by changed(), after both are settled.
//
// It lives on the GUI thread; the file imports never block it: they answer
// pending while the open panel shows and their outcome follows through
// importFinished.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <vector>

#include "Quorvane/Scan/ReviewContextImport.hpp"
#include "QuorvaneCore/Assistance/AppStoreConnectMetadataAuditResult.hpp"
#include "QuorvaneCore/Assistance/ITMSDiagnostic.hpp"
#include "QuorvaneCore/Assistance/ReviewRoomContext.hpp"
#include "QuorvaneCore/Assistance/ReviewRoomRecords.hpp"
#include "QuorvaneCore/Assistance/SampleReviewContext.hpp"

namespace quorvane::app {

class FileDialogs;
class ScanViewModel;

class ScanReviewContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("each window's scan has its own")
    Q_PROPERTY(bool hasImportedContext READ hasImportedContext NOTIFY changed FINAL)
    Q_PROPERTY(bool hasDigest READ hasDigest NOTIFY changed FINAL)

public:
    // Where the sample scenarios are read; null for the built-in ones.
    using SampleLoader =
        std::function<std::optional<quorvane::SampleReviewContext::LoadedSample>(quorvane::ReviewContextSampleScenario)>;

    ScanReviewContext(ScanViewModel& scan, FileDialogs& fileDialogs, SampleLoader loadSample,
                      QObject* parent = nullptr);

    const std::optional<quorvane::AppStoreConnectMetadataAuditResult>& metadataAudit() const { return metadataAudit_; }
    const std::vector<quorvane::ITMSDiagnostic>& transporterDiagnostics() const { return diagnostics_; }
    // Both halves as the review room reads them.
    quorvane::ReviewRoomContext context() const;
    bool hasImportedContext() const { return metadataAudit_.has_value() || !diagnostics_.empty(); }
    // The digest of the scan's result with this context; none without a result.
    const std::optional<quorvane::ReviewRoomDigest>& digest() const { return digest_; }
    bool hasDigest() const { return digest_.has_value(); }

    // Replace one half (the digest is left as it is: rebuildDigest follows).
    void setMetadataAudit(std::optional<quorvane::AppStoreConnectMetadataAuditResult> audit);
    void setTransporterDiagnostics(std::vector<quorvane::ITMSDiagnostic> diagnostics);

    // --- imports; each replaces its own half, rebuilds the digest and
    // clears the window's error text; a refusal (failed) changes nothing
    // but the window's error text, which takes its message; a closed
    // panel (cancelled) changes nothing at all.
    // A pasted upload log (at most maxTransporterLogBytes of UTF-8).
    ReviewContextImportOutcome importTransporterLog(const QString& text);
    // The open panel, then the chosen file (a regular UTF-8 file within the
    // same limit); answers pending.
    ReviewContextImportOutcome importTransporterLogFile();
    // Pasted App Store Connect metadata JSON (at most maxMetadataJSONBytes).
    ReviewContextImportOutcome importMetadataJSON(const QString& text);
    ReviewContextImportOutcome importMetadataJSONFile();
    // Both halves from a built-in scenario; only for the built-in sample build.
    ReviewContextImportOutcome applySample(quorvane::ReviewContextSampleScenario scenario);
    // Empties both halves and rebuilds the digest.
    Q_INVOKABLE void clear();

    // --- what the scan asks
    // The digest again, from the scan's result, earlier result, app facts,
    // file and language with this context.
    void rebuildDigest();
    // The result went: no digest until the next one.
    void dropDigest();
    // A new scan or no result: no context and no digest.
    void reset();

signals:
    // The context or the digest changed (sent once both are settled).
    void changed();
    // A file import whose panel was open has ended (imported, cancelled or failed).
    void importFinished(const quorvane::app::ReviewContextImportOutcome& outcome);

private:
    // Sends changed() when the context or the digest differs from what was
    // last announced.
    void publish();
    void makeDigest();
    ReviewContextImportOutcome imported();
    // failed with message, the window's error text set to it.
    ReviewContextImportOutcome refused(QString message);
    ReviewContextImportOutcome importFile(const QString& title, const QStringList& filters, bool metadata);

    ScanViewModel& scan_;
    FileDialogs& fileDialogs_;
    SampleLoader loadSample_;
    std::optional<quorvane::AppStoreConnectMetadataAuditResult> metadataAudit_;
    std::vector<quorvane::ITMSDiagnostic> diagnostics_;
    std::optional<quorvane::ReviewRoomDigest> digest_;
    // The values last announced.
    quorvane::ReviewRoomContext announcedContext_;
    std::optional<quorvane::ReviewRoomDigest> announcedDigest_;
};

}  // namespace quorvane::app
