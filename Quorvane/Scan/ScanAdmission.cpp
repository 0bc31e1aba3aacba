// File admission of a window: the open panels, a known location, a drop.

#include <QFileInfo>
#include <QPointer>

#include "Quorvane/Scan/ScanViewModel.hpp"
#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "Quorvane/Scan/FileAdmission.hpp"
#include "Quorvane/Scan/ScanRunning.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

namespace {

// Waits of the readability check, and their length.
constexpr int readabilityWaits = 5;
// Five waits of 50 ms put off the start of a scan by about 250 ms at most, apart from delays of
// the event loop.
constexpr int readabilityWaitMs = 50;
}  // namespace

// Takes one chosen path to a running scan. The decision comes before any change of state, so a
// refused path goes through rejectFile() alone, while an admitted one replaces the selected file
// and clears the old result, digest and message before the scan can start.
void ScanViewModel::scanFile(const QString& chosen, bool sample)
{
    const QString path = QFileInfo(withoutTrailingSlashes(chosen)).absoluteFilePath();
    const AdmissionDecision decision = decideAdmission(path, AdmissionRoad::chosen);
    if (decision.verdict != AdmissionDecision::Verdict::admit) {
        rejectFile(decision.message);
        return;
    }
    isUsingSyntheticSampleIPA_ = sample;
    setSelectedFile(path);
    startSecurityScopedAccess(path);
    setScanResult(std::nullopt);
    reviewContext_->dropDigest();
    setErrorMessage(std::nullopt);
    publish();
    // Every admission takes a new number. A wait still pending from an earlier file holds the old
    // one, say 7 against 8, and so does nothing when it fires.
    ++admissionToken_;
    // The first readability check runs inside this call, so a readable file reaches startScan()
    // without any wait.
    admitAfterWait(path, readabilityWaits);
}

// Calls itself once per wait through the scheduler, so the GUI thread is never blocked. With 5
// waits the file is looked at after about 0, 50, 100, 150 and 200 ms; at 250 ms waitsLeft is 0 and
// the scan starts without another look.
void ScanViewModel::admitAfterWait(const QString& path, int waitsLeft)
{
    // A file that is not readable yet (still being copied, say) gets five
    // short waits; then the scan starts anyway and reports what it finds.
    if (waitsLeft > 0 && !QFileInfo(path).isReadable()) {
        const auto token = admissionToken_;
        QPointer<ScanViewModel> self(this);
        scheduler().schedule(readabilityWaitMs, this, [self, path, waitsLeft, token] {
            // A reset, a cancel or another file since then ends this admission.
            if (self && self->admissionToken_ == token) {
                self->admitAfterWait(path, waitsLeft - 1);
            }
        });
        return;
    }
    startScan(path);
}

// The answer says only whether the drop was taken. True means that the admission is queued, and a
// later refusal shows up in the error line, not in the return value.
bool ScanViewModel::handleDrop(const QList<QUrl>& urls)
{
    if (urls.isEmpty()) {
        return false;
    }
    // Only the first URL counts; further files of the same drop are ignored.
    const QUrl first = urls.first();
    if (!first.isLocalFile()) {
        setErrorMessage(qText(L::text("Invalid file type. Please drop an .ipa, .xcarchive, or .zip archive.")));
        return false;
    }
    // The drop is taken; the admission finishes once the drop has returned.
    QPointer<ScanViewModel> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, first] {
            if (!self) {
                return;
            }
            const DropLocation location = locateDrop(first);
            if (!location.path) {
                self->setErrorMessage(location.message);
                return;
            }
            const AdmissionDecision decision = decideAdmission(*location.path, AdmissionRoad::dropped);
            // Three outcomes: a missing file changes nothing but the message, an unsuitable one
            // clears the window through rejectFile(), and an admitted one goes on below the
            // switch.
            switch (decision.verdict) {
            case AdmissionDecision::Verdict::notFound:
                // Only the message: a running scan goes on.
                self->setErrorMessage(decision.message);
                return;
            case AdmissionDecision::Verdict::unsupportedFolder:
            case AdmissionDecision::Verdict::invalidType:
            case AdmissionDecision::Verdict::macOSArchive:
                self->rejectFile(decision.message);
                return;
            case AdmissionDecision::Verdict::admit:
                break;
            }
            self->isUsingSyntheticSampleIPA_ = false;
            self->setSelectedFile(*location.path);
            self->setScanResult(std::nullopt);
            self->reviewContext_->dropDigest();
            self->setErrorMessage(std::nullopt);
            // rescan() is given no path, so the new file must already be the selected one here.
            self->rescan();
        },
        Qt::QueuedConnection);
    return true;
}

// Puts the window back to its state without a file. Fields that belong to one build are reset
// together, so nothing of the former build stays beside the message.
void ScanViewModel::rejectFile(const QString& message)
{
    // Comes first, so that the fields below are not cleared while a scan is still filling them.
    cancelRunningScan();
    stopSecurityScopedAccess();
    setView(View::scan);
    setSelectedFile(std::nullopt);
    setScanResult(std::nullopt);
    reviewContext_->dropDigest();
    previousComparableResult_.reset();
    appInfo_.reset();
    appIconData_.reset();
    setScanning(false);
    setScanProgress(std::nullopt);
    clearScanLog();
    isUsingSyntheticSampleIPA_ = false;
    scanStartTime_.reset();
    scanEndTime_.reset();
    publish();
    emit dropZoneReset();
    // Set after the resets and the signals, so nothing in this sequence can overwrite the message.
    setErrorMessage(message);
}

void ScanViewModel::pickFile()
{
    FileDialogRequest request;
    request.title = qText(L::text("Select IPA or xcarchive file"));
    request.nameFilters << qText(L::text("iOS app archives")) + QStringLiteral(" (*.ipa *.zip *.xcarchive)")
                        << qText(L::text("All files")) + QStringLiteral(" (*)");
    request.canCreateFolders = false;
    // An .xcarchive is a folder: it is chosen like a file.
    request.openableFolderKinds << QStringLiteral("xcarchive");
    // The answer may come after the window is gone, hence the guarded pointer. An answer without a
    // path leaves the current file and result as they are.
    QPointer<ScanViewModel> self(this);
    fileDialogs_.openFile(request, [self](std::optional<QString> path) {
        if (self && path) {
            self->scanFile(*path, false);
        }
    });
}

void ScanViewModel::pickArchiveFolder()
{
    FileDialogRequest request;
    request.title = qText(L::text("Select xcarchive folder"));
    request.canCreateFolders = false;
    QPointer<ScanViewModel> self(this);
    fileDialogs_.chooseFolder(request, [self](std::optional<QString> path) {
        if (self && path) {
            self->scanFile(*path, false);
        }
    });
}

}  // namespace quorvane::app
