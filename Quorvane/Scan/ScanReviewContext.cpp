/*
 * Holds what was imported for a window's scan result and turns it, together with that result, into
 * the review-room digest. An import first gets an answer that is either an error message or a
 * value: a message goes to refused() and leaves the stored halves alone, a value replaces its half
 * and goes on to imported(), which makes the digest again. File imports take the same two ways
 * from the callback of the open panel. Every path that changes the context or the digest ends in
 * publish(), which compares the live members with the copies last announced.
 */
#include "Quorvane/Scan/ScanReviewContext.hpp"

#include <QPointer>

#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "Quorvane/Scan/ScanViewModel.hpp"
#include "QuorvaneCore/Assistance/ReviewRoomMapper.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

// Only stores what it is given: the scan creates this object in its own initializer list, so scan_
// is still under construction here and must not be asked for anything yet.
ScanReviewContext::ScanReviewContext(ScanViewModel& scan, FileDialogs& fileDialogs, SampleLoader loadSample,
                                     QObject* parent)
    : QObject(parent), scan_(scan), fileDialogs_(fileDialogs), loadSample_(std::move(loadSample))
{
}

quorvane::ReviewRoomContext ScanReviewContext::context() const
{
    quorvane::ReviewRoomContext context;
    context.metadataAudit = metadataAudit_;
    context.transporterDiagnostics = diagnostics_;
    return context;
}

void ScanReviewContext::publish()
{
    // The halves and the digest are compared apart, but lead to a single signal: a first log
    // import that also alters the digest sets both flags and still sends changed() once.
    const bool contextChanged = announcedContext_.metadataAudit != metadataAudit_ ||
                                announcedContext_.transporterDiagnostics != diagnostics_;
    const bool digestChanged = announcedDigest_ != digest_;
    if (!contextChanged && !digestChanged) {
        return;
    }
    // The copies are brought up to date before the signal, so a listener that comes back into
    // publish() finds no difference and the signal does not repeat itself.
    if (contextChanged) {
        announcedContext_ = context();
    }
    if (digestChanged) {
        announcedDigest_ = digest_;
    }
    emit changed();
}

void ScanReviewContext::setMetadataAudit(std::optional<quorvane::AppStoreConnectMetadataAuditResult> audit)
{
    metadataAudit_ = std::move(audit);
    publish();
}

void ScanReviewContext::setTransporterDiagnostics(std::vector<quorvane::ITMSDiagnostic> diagnostics)
{
    diagnostics_ = std::move(diagnostics);
    publish();
}

// Leaves the announcing to its callers, which must have stored the new halves first, since
// context() is read here.
void ScanReviewContext::makeDigest()
{
    const auto& result = scan_.scanResult();
    if (!result) {
        digest_.reset();
        return;
    }
    // The digest's texts are made in the window's language.
    const std::string language = scan_.currentLanguage().toStdString();
    const std::optional<std::string> path =
        scan_.selectedFile() ? std::optional<std::string>(scan_.selectedFile()->toStdString()) : std::nullopt;
    // Divided as a double to keep the milliseconds: 1500 ms becomes 1.5 s, where an integer
    // division would give 1.
    const double now = static_cast<double>(scan_.now().toMSecsSinceEpoch()) / 1000.0;
    digest_ = quorvane::ReviewRoomMapper::digest(*result, scan_.previousComparableResult(), scan_.appInfo(), path,
                                                 context(), quorvane::Date::fromUnixSeconds(now), language);
}

void ScanReviewContext::rebuildDigest()
{
    makeDigest();
    publish();
}

// Both halves stay, so the next rebuildDigest() uses them again.
void ScanReviewContext::dropDigest()
{
    digest_.reset();
    publish();
}

void ScanReviewContext::reset()
{
    metadataAudit_.reset();
    diagnostics_.clear();
    digest_.reset();
    publish();
}

// Unlike reset(), this leaves the scan's result in place, so the digest is made again without the
// imports instead of being dropped.
void ScanReviewContext::clear()
{
    metadataAudit_.reset();
    diagnostics_.clear();
    rebuildDigest();
}

ReviewContextImportOutcome ScanReviewContext::imported()
{
    // The digest is made before publish(), so listeners of changed() read the new half and its
    // digest together.
    makeDigest();
    publish();
    scan_.setErrorMessage(std::nullopt);
    return ReviewContextImportOutcome::imported();
}

ReviewContextImportOutcome ScanReviewContext::refused(QString message)
{
    // The window's error card says it too, besides the status the screen
    // that imported shows.
    scan_.setErrorMessage(message);
    // The message is moved only now, after the scan got its copy; the other way round the error
    // card would receive an emptied string.
    return ReviewContextImportOutcome::failed(std::move(message));
}

ReviewContextImportOutcome ScanReviewContext::importTransporterLog(const QString& text)
{
    auto read = reviewcontext::transporterDiagnostics(text);
    // Returning before diagnostics_ is touched keeps the earlier import when the new text is
    // refused.
    if (auto* message = std::get_if<QString>(&read)) {
        return refused(std::move(*message));
    }
    diagnostics_ = std::get<std::vector<quorvane::ITMSDiagnostic>>(std::move(read));
    return imported();
}

ReviewContextImportOutcome ScanReviewContext::importMetadataJSON(const QString& text)
{
    auto read = reviewcontext::metadataAudit(text);
    if (auto* message = std::get_if<QString>(&read)) {
        return refused(std::move(*message));
    }
    metadataAudit_ = std::get<quorvane::AppStoreConnectMetadataAuditResult>(std::move(read));
    return imported();
}

ReviewContextImportOutcome ScanReviewContext::importFile(const QString& title, const QStringList& filters,
                                                         bool metadata)
{
    FileDialogRequest request;
    request.title = title;
    request.nameFilters = filters;
    request.canCreateFolders = false;
    // The callback holds a QPointer, which turns null when this object is deleted, so an answer
    // that comes after the window has gone is dropped.
    QPointer<ScanReviewContext> self(this);
    fileDialogs_.openFile(request, [self, metadata](std::optional<QString> path) {
        if (!self) {
            return;
        }
        if (!path) {
            emit self->importFinished(ReviewContextImportOutcome::cancelled());
            return;
        }
        auto read = reviewcontext::fileText(
            *path, metadata ? reviewcontext::maxMetadataJSONBytes() : reviewcontext::maxTransporterLogBytes());
        if (auto* message = std::get_if<QString>(&read)) {
            emit self->importFinished(self->refused(std::move(*message)));
            return;
        }
        const QString text = qText(std::get<std::string>(read));
        // Both text imports set or clear the window's error text themselves, so their outcome is
        // passed on as it is; only the read failure above needs refused().
        const auto outcome = metadata ? self->importMetadataJSON(text) : self->importTransporterLog(text);
        emit self->importFinished(outcome);
    });
    return ReviewContextImportOutcome::pending();
}

ReviewContextImportOutcome ScanReviewContext::importTransporterLogFile()
{
    return importFile(qText(L::text("Import ITMS file")),
                      {qText(L::text("Text files")) + QStringLiteral(" (*.txt *.log)"),
                       qText(L::text("All files")) + QStringLiteral(" (*)")},
                      false);
}

ReviewContextImportOutcome ScanReviewContext::importMetadataJSONFile()
{
    return importFile(qText(L::text("Import metadata file")),
                      {QStringLiteral("JSON (*.json)"), qText(L::text("Text files")) + QStringLiteral(" (*.txt)"),
                       qText(L::text("All files")) + QStringLiteral(" (*)")},
                      true);
}

ReviewContextImportOutcome ScanReviewContext::applySample(quorvane::ReviewContextSampleScenario scenario)
{
    if (!scan_.isUsingSyntheticSampleIPA()) {
        return refused(qText(L::text("Apple Review sample context is only available on Quorvane's sample IPA.")));
    }
    // An empty loader means the built-in scenarios.
    auto read = reviewcontext::sampleContext(loadSample_ ? loadSample_(scenario)
                                                         : quorvane::SampleReviewContext::load(scenario));
    if (auto* message = std::get_if<QString>(&read)) {
        return refused(std::move(*message));
    }
    auto& context = std::get<quorvane::ReviewRoomContext>(read);
    // Both halves are stored before imported() runs, so one digest and one signal cover the whole
    // sample.
    diagnostics_ = std::move(context.transporterDiagnostics);
    metadataAudit_ = std::move(context.metadataAudit);
    return imported();
}

}  // namespace quorvane::app
