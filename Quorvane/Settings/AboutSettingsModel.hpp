#pragma once
// The About tab: version, build and distribution, the support-bundle
// export, the product's web pages, the update feed, the update diagnostics
// on the clipboard and the update check.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QUrl>

#include "Quorvane/Settings/DirectUpdateController.hpp"
#include "Quorvane/Settings/SettingsServices.hpp"

namespace quorvane::app {

class AboutSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made in C++")
    Q_PROPERTY(QString versionText READ versionText NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString distribution READ distribution NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString updateFeed READ updateFeed NOTIFY textsChanged FINAL)
    Q_PROPERTY(bool isExportingSupportBundle READ isExportingSupportBundle NOTIFY exportChanged FINAL)
    // Empty until an export ends.
    Q_PROPERTY(QString supportBundleStatus READ supportBundleStatus NOTIFY exportChanged FINAL)
    Q_PROPERTY(bool supportBundleSucceeded READ supportBundleSucceeded NOTIFY exportChanged FINAL)
    Q_PROPERTY(bool copiedDiagnostics READ copiedDiagnostics NOTIFY copiedChanged FINAL)
    Q_PROPERTY(quorvane::app::DirectUpdateController* updater READ updater CONSTANT FINAL)

public:
    explicit AboutSettingsModel(SettingsServices services, QObject* parent = nullptr);

    QString versionText() const;
    QString distribution() const;
    QString updateFeed() const;
    bool isExportingSupportBundle() const { return exporting_; }
    QString supportBundleStatus() const;
    bool supportBundleSucceeded() const { return succeeded_; }
    bool copiedDiagnostics() const { return copied_; }
    DirectUpdateController* updater() const;

    // Save panel, then the bundle written atomically to the chosen file.
    Q_INVOKABLE void exportSupportBundle();
    Q_INVOKABLE void copyUpdateDiagnostics();
    Q_INVOKABLE void checkForUpdates();
    Q_INVOKABLE bool openWebsite();
    Q_INVOKABLE bool openSupport();
    Q_INVOKABLE bool openPrivacyPolicy();

    // The three web pages of the product.
    QUrl websiteAddress() const;
    QUrl supportAddress() const;
    QUrl privacyPolicyAddress() const;

signals:
    // Each group notifies only when one of its values really changed.
    void textsChanged();
    void exportChanged();
    void copiedChanged();

private:
    void finishExport(const std::optional<QString>& path);
    // Announces the texts and the export's state when they changed.
    void announceTexts();
    void announceExport();
    struct Texts {
        QString versionText;
        QString distribution;
        QString updateFeed;
        bool operator==(const Texts&) const = default;
    };
    struct ExportShown {
        bool exporting = false;
        QString status;
        bool succeeded = true;
        bool operator==(const ExportShown&) const = default;
    };
    Texts texts_;
    ExportShown exportShown_;
    AppInfoDictionary info() const;
    bool open(const QUrl& address);

    SettingsServices services_;
    bool exporting_ = false;
    bool succeeded_ = true;
    // How the last export ended: nothing, written, or the failure's reason.
    enum class ExportStatus { none, exported, failed };
    ExportStatus status_ = ExportStatus::none;
    std::string failure_;
    bool copied_ = false;
};

}  // namespace quorvane::app
