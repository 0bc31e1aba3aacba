// The history actions of a window: open, choose, rescan and clear, and the
// way back to a stored scan's file.

#include <QFileInfo>
#include <QPointer>

#include "Quorvane/Scan/ScanViewModel.hpp"
#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Scan/ScanRunning.hpp"
#include "Quorvane/Scan/SecurityScope.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

namespace {

// A stored result is shown again only when it agrees with its entry.
bool isTrusted(const quorvane::ScanHistoryEntry& entry)
{
    // An entry without a stored result can still lead back to its file: selectHistoryEntry then
    // goes on to the rescan path.
    if (!entry.scanResult) {
        return false;
    }
    const quorvane::ScanResult& result = *entry.scanResult;
    // The score must lie in 0 to 1000, and the level and score inside the result must equal the
    // copies on the entry. An entry listing 40 over a result that scores 45 is refused, and the
    // file is scanned again if it still exists.
    return result.riskScore >= 0 && result.riskScore <= 1000 &&
           entry.riskLevel == quorvane::json::toText(result.riskLevel) && entry.riskScore == result.riskScore;
}

QString missingFileMessage(const std::string& path)
{
    return qText(L::format("File no longer exists at: %@", {path}));
}
}  // namespace

void ScanViewModel::loadHistory()
{
    // The callback may run after this object is gone. The QPointer turns null in that case, so a
    // late load is dropped instead of written to a dead model.
    QPointer<ScanViewModel> self(this);
    history_.load(this, [self](LoadedHistory loaded) {
        if (self) {
            self->takeLoadedHistory(std::move(loaded));
        }
    });
}

void ScanViewModel::takeLoadedHistory(LoadedHistory loaded)
{
    // A load that brings no recovery leaves an earlier one in place; clearHistory is what resets
    // it here.
    if (loaded.recovery) {
        setHistoryRecovery(std::move(loaded.recovery));
    }
    setScanHistory(std::move(loaded.entries));
}

void ScanViewModel::openHistory()
{
    // The switch to the history view does not depend on the load's callback, which fills in the
    // entries whenever it runs.
    loadHistory();
    setView(View::history);
}

void ScanViewModel::selectHistoryEntry(const quorvane::ScanHistoryEntry& entry)
{
    isUsingSyntheticSampleIPA_ = false;
    const QString path = QString::fromStdString(entry.filePath);
    // This branch does not look at the disk, so an agreeing result is shown even when its file has
    // been moved or deleted.
    if (isTrusted(entry)) {
        cancelRunningScan();
        setRestoring(true);
        setScanResult(std::nullopt);
        // The comparison belonged to the result shown before, perhaps of
        // another app.
        previousComparableScore_.reset();
        previousComparableResult_.reset();
        reviewContext_->reset();
        appInfo_.reset();
        appIconData_.reset();
        setErrorMessage(std::nullopt);
        setScanning(false);
        // Choosing an entry of the file already selected keeps the selection during the restoring
        // state; a different one is dropped until the queued step sets it.
        if (selectedFile_ && *selectedFile_ != path) {
            setSelectedFile(std::nullopt);
        }
        publish();
        // Back on screen after one turn of the event loop, so the window can
        // show its restoring state in between.
        QPointer<ScanViewModel> self(this);
        // The entry is captured by copy, because the caller's reference may no longer be valid
        // when the queued call runs, for example once the history list has been replaced.
        QMetaObject::invokeMethod(
            this,
            [self, entry] {
                if (!self) {
                    return;
                }
                self->setSelectedFile(QString::fromStdString(entry.filePath));
                // This comes after the plain path is set and has the last word on the selection,
                // since a bookmark may resolve to another place.
                self->restoreHistoryAccess(entry);
                self->appInfo_ = entry.appInfo;
                self->appIconData_ = entry.appIconData;
                self->criteriaVersionForResult_ = entry.criteriaVersion;
                self->criteriaCheckedAt_ = entry.criteriaCheckedAt;
                self->changelog_ = entry.criteriaChangelogSnapshot
                                       ? std::optional<QString>(qText(*entry.criteriaChangelogSnapshot))
                                       : std::nullopt;
                self->isViewingHistoricalResult_ = true;
                self->setRestoring(false);
                // The app info, criteria fields and changelog are filled in before the result is
                // set, so anything that reacts to the result finds them matching it. The digest is
                // rebuilt after it.
                self->setScanResult(entry.scanResult);
                self->reviewContext_->rebuildDigest();
                self->publish();
            },
            Qt::QueuedConnection);
        return;
    }
    // Without an agreeing result the entry serves only as a pointer to its file, which is
    // selected, given access and scanned afresh.
    if (!entry.filePath.empty() && QFileInfo::exists(path)) {
        setSelectedFile(path);
        restoreHistoryAccess(entry);
        rescan();
        return;
    }
    setErrorMessage(missingFileMessage(entry.filePath));
    publish();
}

void ScanViewModel::rescanHistoryEntry(const quorvane::ScanHistoryEntry& entry)
{
    isUsingSyntheticSampleIPA_ = false;
    if (entry.filePath.empty()) {
        setErrorMessage(qText(L::text("Invalid history entry: missing file path")));
        publish();
        return;
    }
    const QString path = QString::fromStdString(entry.filePath);
    if (!QFileInfo::exists(path)) {
        setErrorMessage(missingFileMessage(entry.filePath));
        publish();
        return;
    }
    // The reset comes first, so that the selection and access set up below belong to the new scan.
    resetScanState();
    isUsingSyntheticSampleIPA_ = false;
    setSelectedFile(path);
    restoreHistoryAccess(entry);
    // Read after the reset, so it identifies the state prepared here. If the token has changed by
    // the time the queued call runs, this rescan is dropped and cannot start over newer state.
    const auto token = admissionToken_;
    QPointer<ScanViewModel> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, token] {
            if (self && self->admissionToken_ == token) {
                self->rescan();
            }
        },
        Qt::QueuedConnection);
}

void ScanViewModel::setHistoryRecovery(std::optional<quorvane::HistoryRecovery> recovery)
{
    // The signal goes out only on a real change; clearing an absent recovery stays silent.
    if (historyRecovery_ != recovery) {
        historyRecovery_ = std::move(recovery);
        emit historyRecoveryChanged();
    }
}

void ScanViewModel::clearHistory()
{
    history_.clear();
    setHistoryRecovery(std::nullopt);
    setScanHistory({});
    resetScanState();
    setView(View::scan);
}

void ScanViewModel::restoreHistoryAccess(const quorvane::ScanHistoryEntry& entry)
{
    // Earlier access is ended before another begins, because activeSecurityScopedURL_ has room for
    // a single path.
    stopSecurityScopedAccess();
    const QString path = QString::fromStdString(entry.filePath);
    // The bookmark is tried before the stored path. If the entry says /a/App.ipa and the bookmark
    // resolves to /b/App.ipa, access and selection both go to /b/App.ipa. A bookmark that does not
    // resolve, or whose access is refused, falls through to the stored path.
    if (entry.securityScopedBookmarkData) {
        if (const auto resolved = securityScope().resolveBookmark(*entry.securityScopedBookmarkData)) {
            if (securityScope().startAccessing(resolved->path)) {
                activeSecurityScopedURL_ = resolved->path;
                // A stale bookmark is renewed only while access to the resolved path is held. The
                // history is still addressed by the entry's own filePath, not by the resolved one.
                if (resolved->stale) {
                    renewHistoryBookmark(entry.filePath, resolved->path);
                }
                setSelectedFile(resolved->path);
                return;
            }
        }
    }
    // The path becomes the selection even when access is refused; only granted access is recorded
    // as active.
    if (securityScope().startAccessing(path)) {
        activeSecurityScopedURL_ = path;
    }
    setSelectedFile(path);
}

void ScanViewModel::renewHistoryBookmark(const std::string& filePath, const QString& path)
{
    // When no new bookmark can be made, the stored one is left as it was.
    if (auto bookmark = securityScope().makeBookmark(path)) {
        history_.renewBookmark(filePath, std::move(*bookmark));
    }
}

}  // namespace quorvane::app
