#pragma once
// The values the privacy, SDK, build and accessibility cards of one scan
// result show, ready for QML, with their few actions: copying the framework
// list, opening Apple's pages (http and https only) and asking for the
// prepared privacy manifest. The two fold states of the long lists live
// here so their rules are tested without a display.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "Quorvane/Issues/IssueServices.hpp"
#include "QuorvaneCore/Model/AppInfo.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"

namespace quorvane::issues {

class PrivacyViewsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with a scan result")
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed FINAL)
    // shown, requiredReasonCount, trackingCount, requiredReasonLines, trackingLines.
    Q_PROPERTY(QVariantMap highlights READ highlights NOTIFY changed FINAL)
    // Each: name, version (empty without one), hasVersion.
    Q_PROPERTY(QVariantList frameworks READ frameworks NOTIFY changed FINAL)
    Q_PROPERTY(bool frameworksExpanded READ frameworksExpanded WRITE setFrameworksExpanded NOTIFY changed FINAL)
    Q_PROPERTY(bool showsFrameworkChips READ showsFrameworkChips NOTIFY changed FINAL)
    Q_PROPERTY(QStringList missingManifests READ missingManifests NOTIFY changed FINAL)
    Q_PROPERTY(QStringList suggestions READ suggestions NOTIFY changed FINAL)
    // Each: id, name, version, type, hasManifest, riskIcon, riskStatus, riskText.
    Q_PROPERTY(QVariantList inventory READ inventory NOTIFY changed FINAL)
    Q_PROPERTY(bool inventoryExpanded READ inventoryExpanded WRITE setInventoryExpanded NOTIFY changed FINAL)
    Q_PROPERTY(bool showsInventoryTable READ showsInventoryTable NOTIFY changed FINAL)
    Q_PROPERTY(bool showsManifestBanner READ showsManifestBanner NOTIFY changed FINAL)
    // present, good, signals, recommendations, features, resources.
    Q_PROPERTY(QVariantMap accessibility READ accessibility NOTIFY changed FINAL)
    // Each: title, rows (label, value, monospaced, valueColor).
    Q_PROPERTY(QVariantList inspectorSections READ inspectorSections NOTIFY changed FINAL)
    Q_PROPERTY(QString inspectorBundleName READ inspectorBundleName NOTIFY changed FINAL)

public:
    explicit PrivacyViewsModel(IssueServices services, QObject* parent = nullptr);

    void setResult(std::optional<ScanResult> result, std::optional<AppInfo> appInfo = std::nullopt);
    // What "Export PrivacyInfo.xcprivacy" runs.
    void setExportManifest(std::function<void()> action) { exportManifest_ = std::move(action); }

    bool hasResult() const { return result_.has_value(); }
    QVariantMap highlights() const;
    QVariantList frameworks() const;
    bool frameworksExpanded() const { return frameworksExpanded_; }
    void setFrameworksExpanded(bool expanded);
    bool showsFrameworkChips() const;
    QStringList missingManifests() const;
    QStringList suggestions() const;
    QVariantList inventory() const;
    bool inventoryExpanded() const { return inventoryExpanded_; }
    void setInventoryExpanded(bool expanded);
    bool showsInventoryTable() const;
    bool showsManifestBanner() const;
    QVariantMap accessibility() const;
    QVariantList inspectorSections() const;
    QString inspectorBundleName() const;

    // "Copy list": the frameworks as tab-separated lines.
    Q_INVOKABLE void copyFrameworkList();
    // False, and nothing opened, for anything but http and https.
    Q_INVOKABLE bool openLink(const QString& address);
    Q_INVOKABLE void exportManifest();
    // The interface language changed.
    Q_INVOKABLE void refreshTexts() { emit changed(); }

signals:
    void changed();

private:
    IssueServices services_;
    std::optional<ScanResult> result_;
    std::optional<AppInfo> appInfo_;
    bool frameworksExpanded_ = false;
    bool inventoryExpanded_ = false;
    std::function<void()> exportManifest_;
};

}  // namespace quorvane::issues
