/*
 * Supplies the About tab's texts, reading the app info afresh each time and comparing the result
 * with the last announced copy before emitting. An export runs in two steps joined by the save
 * dialog's callback: the first marks it as running, the second writes the bundle and clears that
 * mark on every path. Preferences must be set, while the dialogs, clipboard, scheduler, criteria,
 * URL opener and updater are each checked for null before use.
 */
#include "Quorvane/Settings/AboutSettingsModel.hpp"

#include <QPointer>
#include <QUrl>

#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "Quorvane/Settings/DirectUpdateController.hpp"
#include "Quorvane/Settings/SupportBundle.hpp"
#include "Quorvane/Settings/UpdateFeed.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app {

namespace L = LocalizedString;

namespace {
// Appends a page to the site's own path, dropping trailing slashes first so that none is doubled:
// a site path of "/app/" with "/support" gives "/app/support", and an empty path with "/" gives
// "/".
QUrl pageBelow(const QUrl& site, const char* path)
{
    QUrl page = site;
    QString base = page.path();
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    page.setPath(base + QLatin1String(path));
    return page;
}

// The file-name pattern's formatter is made once per run.
QString proposedBundleName(const QDateTime& now) { return supportBundleFileName(now); }
}  // namespace

AboutSettingsModel::AboutSettingsModel(SettingsServices services, QObject* parent)
    : QObject(parent), services_(std::move(services))
{
    // The baseline must exist before the first change arrives, or announceTexts() would compare
    // with empty texts and report a change that did not happen.
    texts_ = {versionText(), distribution(), updateFeed()};
    connect(services_.preferences.get(), &PreferenceStore::changed, this, [this](const QString& key) {
        const std::string name = key.toStdString();
        if (name == L::appLanguageKey || name == L::appleLanguagesKey) {
            // The distribution name and the export status are localized, so both groups are
            // compared again; the updater holds its own texts and is told separately.
            announceTexts();
            announceExport();
            if (services_.updater) {
                services_.updater->retranslate();
            }
        } else if (name == UpdatePreferenceKeys::feedURL || name == UpdatePreferenceKeys::publicKey) {
            announceTexts();
        }
    });
}

void AboutSettingsModel::announceTexts()
{
    Texts now{versionText(), distribution(), updateFeed()};
    if (now == texts_) {
        return;
    }
    texts_ = std::move(now);
    emit textsChanged();
}

void AboutSettingsModel::announceExport()
{
    // The status is compared as worded text, so a language change after an export is announced
    // too. Before any export these values equal the defaults of ExportShown, and nothing is
    // emitted.
    ExportShown now{exporting_, supportBundleStatus(), succeeded_};
    if (now == exportShown_) {
        return;
    }
    exportShown_ = std::move(now);
    emit exportChanged();
}

AppInfoDictionary AboutSettingsModel::info() const
{
    return services_.appInfo ? services_.appInfo() : AppInfoDictionary::running(*services_.preferences);
}

QString AboutSettingsModel::versionText() const { return QString::fromStdString(versionWithBuildText(info())); }

QString AboutSettingsModel::distribution() const
{
    return QString::fromStdString(L::settingsAboutDirectDistributionChannel());
}

QString AboutSettingsModel::updateFeed() const { return QString::fromStdString(updateFeedURL(info())); }

QString AboutSettingsModel::supportBundleStatus() const
{
    // Only the outcome is stored and the sentence is made on each read, which lets it follow the
    // language. The reason in failure_ is appended as it was recorded.
    switch (status_) {
    case ExportStatus::none: return {};
    case ExportStatus::exported: return QString::fromStdString(L::settingsAboutSupportBundleExported());
    case ExportStatus::failed:
        return QString::fromStdString(L::settingsAboutSupportBundleExportFailed() + " " + failure_);
    }
    return {};
}

DirectUpdateController* AboutSettingsModel::updater() const { return services_.updater; }

void AboutSettingsModel::exportSupportBundle()
{
    // A second request while the dialog is open or the bundle is being written is ignored.
    // finishExport() has to clear the flag on each path, or no further export could start.
    if (exporting_ || services_.fileDialogs == nullptr) {
        return;
    }
    exporting_ = true;
    status_ = ExportStatus::none;
    // Announced before the dialog opens, so the previous export's result is gone while the user
    // chooses a file.
    announceExport();
    const QDateTime now = services_.scheduler ? services_.scheduler->now() : QDateTime::currentDateTime();
    FileDialogRequest request;
    request.title = QString::fromStdString(L::settingsAboutExportSupportDiagnostics());
    request.proposedName = proposedBundleName(now);
    request.nameFilters = {QStringLiteral("JSON (*.json)")};
    request.canCreateFolders = true;
    // The dialog may answer after this model is destroyed; the guarded pointer is then null and
    // the answer is dropped.
    QPointer<AboutSettingsModel> self(this);
    services_.fileDialogs->saveFile(request, [self](std::optional<QString> path) {
        if (self) {
            self->finishExport(path);
        }
    });
}

void AboutSettingsModel::finishExport(const std::optional<QString>& path)
{
    // A cancelled dialog is not a failure: the status stays none, so no message is shown.
    if (!path || path->isEmpty()) {
        exporting_ = false;
        announceExport();
        return;
    }
    // The time is taken again because the dialog may have been open for long. The time in the
    // bundle can thus be later than the one in the proposed file name.
    const QDateTime now = services_.scheduler ? services_.scheduler->now() : QDateTime::currentDateTime();
    // Without a criteria service the bundle is still written, with no installed version passed to
    // it.
    const auto installed = services_.criteria ? services_.criteria->installedVersion() : std::nullopt;
    const std::string content =
        supportBundleJSON(SupportBundleFacts::collect(now, info(), *services_.preferences, installed));
    const std::error_code error = writeSupportBundle(path->toStdString(), content);
    if (error) {
        succeeded_ = false;
        status_ = ExportStatus::failed;
        // The reason is kept apart from the status so that supportBundleStatus() can put the
        // localized sentence before it.
        failure_ = error.message();
    } else {
        succeeded_ = true;
        status_ = ExportStatus::exported;
        failure_.clear();
    }
    exporting_ = false;
    announceExport();
}

void AboutSettingsModel::copyUpdateDiagnostics()
{
    if (services_.clipboard) {
        services_.clipboard->clear();
        services_.clipboard->setText(QString::fromStdString(updateDiagnostics(info())));
    }
    // Copying again while the mark is showing emits nothing, but still schedules another reset
    // below.
    if (!copied_) {
        copied_ = true;
        emit copiedChanged();
    }
    if (services_.scheduler) {
        services_.scheduler->schedule(2000, this, [this] {
            // Resets of several copies can overlap; the first to run clears the mark, and later
            // ones find it cleared and stay silent.
            if (copied_) {
                copied_ = false;
                emit copiedChanged();
            }
        });
    }
}

void AboutSettingsModel::checkForUpdates()
{
    if (services_.updater) {
        services_.updater->checkForUpdates();
    }
}

QUrl AboutSettingsModel::websiteAddress() const { return pageBelow(services_.website, "/"); }
QUrl AboutSettingsModel::supportAddress() const { return pageBelow(services_.website, "/support"); }
QUrl AboutSettingsModel::privacyPolicyAddress() const { return pageBelow(services_.website, "/legal/privacy"); }

bool AboutSettingsModel::open(const QUrl& address)
{
    // False means either that there is no opener or that the opener returned false; callers cannot
    // tell the two apart.
    return services_.urlOpener != nullptr && services_.urlOpener->open(address);
}

bool AboutSettingsModel::openWebsite() { return open(websiteAddress()); }
bool AboutSettingsModel::openSupport() { return open(supportAddress()); }
bool AboutSettingsModel::openPrivacyPolicy() { return open(privacyPolicyAddress()); }

}  // namespace quorvane::app
