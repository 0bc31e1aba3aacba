#pragma once
// The values the privacy, SDK, build and accessibility cards of one scan
// result show, ready for QML, with their few actions: copying the framework
// list, opening Apple's pages (http and https only) and asking for the
// prepared privacy manifest. The two fold states of the long lists live
// here so their rules are tested without a display.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "Quorvane/Foundation/GadgetListModel.hpp"
#include "Quorvane/Issues/IssueServices.hpp"
#include "QuorvaneCore/Model/AppInfo.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"

namespace quorvane::issues {

// The required-reason and tracking findings: counters of all, the first
// lines of each as bullets; not shown when neither group has a line.
struct PrivacyHighlights {
    Q_GADGET
    QML_VALUE_TYPE(privacyHighlights)
    Q_PROPERTY(bool shown MEMBER shown FINAL)
    Q_PROPERTY(int requiredReasonCount MEMBER requiredReasonCount FINAL)
    Q_PROPERTY(int trackingCount MEMBER trackingCount FINAL)
    Q_PROPERTY(QString requiredReasonText MEMBER requiredReasonText FINAL)
    Q_PROPERTY(QString trackingText MEMBER trackingText FINAL)
    Q_PROPERTY(QStringList requiredReasonLines MEMBER requiredReasonLines FINAL)
    Q_PROPERTY(QStringList trackingLines MEMBER trackingLines FINAL)
public:
    bool shown = false;
    int requiredReasonCount = 0;
    int trackingCount = 0;
    QString requiredReasonText;
    QString trackingText;
    QStringList requiredReasonLines;
    QStringList trackingLines;
    bool operator==(const PrivacyHighlights&) const = default;
};

// An embedded framework; version is empty without one.
struct FrameworkRow {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString version MEMBER version FINAL)
    Q_PROPERTY(bool hasVersion MEMBER hasVersion FINAL)
public:
    QString name;
    QString version;
    bool hasVersion = false;
    bool operator==(const FrameworkRow&) const = default;
};

// A row of the SDK inventory table, as shown ("N/A" without a version).
struct InventoryRow {
    Q_GADGET
    Q_PROPERTY(QString sdkId MEMBER sdkId FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString version MEMBER version FINAL)
    Q_PROPERTY(QString type MEMBER type FINAL)
    Q_PROPERTY(bool hasManifest MEMBER hasManifest FINAL)
    Q_PROPERTY(QString manifestLabel MEMBER manifestLabel FINAL)
    Q_PROPERTY(QString riskIcon MEMBER riskIcon FINAL)
    Q_PROPERTY(QString riskStatus MEMBER riskStatus FINAL)
    Q_PROPERTY(QString riskText MEMBER riskText FINAL)
public:
    QString sdkId;
    QString name;
    QString version;
    QString type;
    bool hasManifest = false;
    QString manifestLabel;
    QString riskIcon;
    QString riskStatus;
    QString riskText;
    bool operator==(const InventoryRow&) const = default;
};

// What the build tells about the accessibility nutrition labels; present
// is false when the scan did not look.
struct AccessibilityLabels {
    Q_GADGET
    QML_VALUE_TYPE(accessibilityLabels)
    Q_PROPERTY(bool present MEMBER present FINAL)
    Q_PROPERTY(bool good MEMBER good FINAL)
    Q_PROPERTY(QStringList detectedSignals MEMBER detectedSignals FINAL)
    Q_PROPERTY(QStringList recommendations MEMBER recommendations FINAL)
public:
    bool present = false;
    bool good = false;
    QStringList detectedSignals;
    QStringList recommendations;
    bool operator==(const AccessibilityLabels&) const = default;
};

// One of the nine features with its evaluation criteria.
struct AccessibilityFeatureItem {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(bool buildTimeCheckable MEMBER buildTimeCheckable FINAL)
    Q_PROPERTY(QString chipText MEMBER chipText FINAL)
    Q_PROPERTY(QString criteriaURL MEMBER criteriaURL FINAL)
    Q_PROPERTY(QString linkLabel MEMBER linkLabel FINAL)
public:
    QString name;
    bool buildTimeCheckable = false;
    QString chipText;
    QString criteriaURL;
    QString linkLabel;
    bool operator==(const AccessibilityFeatureItem&) const = default;
};

struct AccessibilityResourceItem {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString url MEMBER url FINAL)
public:
    QString title;
    QString url;
    bool operator==(const AccessibilityResourceItem&) const = default;
};

// A row of the build inspector; valueColor names the theme colour of its
// value ("primaryText", "successText", "warningText" or "errorText").
struct InspectorRowItem {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(bool monospaced MEMBER monospaced FINAL)
    Q_PROPERTY(QString valueColor MEMBER valueColor FINAL)
public:
    QString label;
    QString value;
    bool monospaced = false;
    QString valueColor;
    bool operator==(const InspectorRowItem&) const = default;
};

// A section of the build inspector: its heading and its rows (a list model
// of InspectorRowItem).
struct InspectorSectionItem {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(quorvane::app::RecordListModel* rows MEMBER rows FINAL)
public:
    QString title;
    app::RecordListModel* rows = nullptr;
    bool operator==(const InspectorSectionItem&) const = default;
};

class PrivacyViewsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with a scan result")
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY hasResultChanged FINAL)
    Q_PROPERTY(quorvane::issues::PrivacyHighlights highlights READ highlights NOTIFY highlightsChanged FINAL)
    // Rows of FrameworkRow.
    Q_PROPERTY(QAbstractListModel* frameworks READ frameworks CONSTANT FINAL)
    Q_PROPERTY(int frameworkCount READ frameworkCount NOTIFY frameworkCountChanged FINAL)
    Q_PROPERTY(bool frameworksExpanded READ frameworksExpanded WRITE setFrameworksExpanded NOTIFY frameworksFoldChanged
                   FINAL)
    Q_PROPERTY(bool showsFrameworkChips READ showsFrameworkChips NOTIFY frameworksFoldChanged FINAL)
    Q_PROPERTY(QStringList missingManifests READ missingManifests NOTIFY missingManifestsChanged FINAL)
    Q_PROPERTY(QStringList suggestions READ suggestions NOTIFY suggestionsChanged FINAL)
    // Rows of InventoryRow, in the table's order.
    Q_PROPERTY(QAbstractListModel* inventory READ inventory CONSTANT FINAL)
    Q_PROPERTY(int inventoryCount READ inventoryCount NOTIFY inventoryCountChanged FINAL)
    Q_PROPERTY(bool inventoryExpanded READ inventoryExpanded WRITE setInventoryExpanded NOTIFY inventoryFoldChanged FINAL)
    Q_PROPERTY(bool showsInventoryTable READ showsInventoryTable NOTIFY inventoryFoldChanged FINAL)
    Q_PROPERTY(bool showsManifestBanner READ showsManifestBanner NOTIFY showsManifestBannerChanged FINAL)
    Q_PROPERTY(quorvane::issues::AccessibilityLabels accessibility READ accessibility NOTIFY accessibilityChanged FINAL)
    // Rows of AccessibilityFeatureItem and of AccessibilityResourceItem.
    Q_PROPERTY(QAbstractListModel* accessibilityFeatures READ accessibilityFeatures CONSTANT FINAL)
    Q_PROPERTY(QAbstractListModel* accessibilityResources READ accessibilityResources CONSTANT FINAL)
    // Rows of InspectorSectionItem.
    Q_PROPERTY(QAbstractListModel* inspectorSections READ inspectorSections CONSTANT FINAL)
    Q_PROPERTY(QString inspectorBundleName READ inspectorBundleName NOTIFY inspectorBundleNameChanged FINAL)

public:
    explicit PrivacyViewsModel(IssueServices services, QObject* parent = nullptr);

    void setResult(std::optional<ScanResult> result, std::optional<AppInfo> appInfo = std::nullopt);
    // What "Export PrivacyInfo.xcprivacy" runs.
    void setExportManifest(std::function<void()> action) { exportManifest_ = std::move(action); }

    bool hasResult() const { return result_.has_value(); }
    PrivacyHighlights highlights() const;
    GadgetListModel<FrameworkRow>* frameworks() const { return frameworks_; }
    int frameworkCount() const { return static_cast<int>(frameworks_->size()); }
    bool frameworksExpanded() const { return frameworksExpanded_; }
    void setFrameworksExpanded(bool expanded);
    bool showsFrameworkChips() const;
    QStringList missingManifests() const;
    QStringList suggestions() const;
    GadgetListModel<InventoryRow>* inventory() const { return inventory_; }
    int inventoryCount() const { return static_cast<int>(inventory_->size()); }
    bool inventoryExpanded() const { return inventoryExpanded_; }
    void setInventoryExpanded(bool expanded);
    bool showsInventoryTable() const;
    bool showsManifestBanner() const;
    AccessibilityLabels accessibility() const;
    GadgetListModel<AccessibilityFeatureItem>* accessibilityFeatures() const { return accessibilityFeatures_; }
    GadgetListModel<AccessibilityResourceItem>* accessibilityResources() const { return accessibilityResources_; }
    GadgetListModel<InspectorSectionItem>* inspectorSections() const { return inspectorSections_; }
    QString inspectorBundleName() const;

    // "Copy list": the frameworks as tab-separated lines.
    Q_INVOKABLE void copyFrameworkList();
    // False, and nothing opened, for anything but http and https.
    Q_INVOKABLE bool openLink(const QString& address);
    Q_INVOKABLE void exportManifest();
    // The interface language changed.
    Q_INVOKABLE void refreshTexts();

signals:
    // Each only when its property's value changed (a new result, another
    // interface language).
    void hasResultChanged();
    void highlightsChanged();
    void frameworkCountChanged();
    void missingManifestsChanged();
    void suggestionsChanged();
    void inventoryCountChanged();
    void showsManifestBannerChanged();
    void accessibilityChanged();
    void inspectorBundleNameChanged();
    void frameworksFoldChanged();
    void inventoryFoldChanged();

private:
    IssueServices services_;
    std::optional<ScanResult> result_;
    std::optional<AppInfo> appInfo_;
    bool frameworksExpanded_ = false;
    bool inventoryExpanded_ = false;
    std::function<void()> exportManifest_;
    GadgetListModel<FrameworkRow>* frameworks_;
    GadgetListModel<InventoryRow>* inventory_;
    GadgetListModel<AccessibilityFeatureItem>* accessibilityFeatures_;
    GadgetListModel<AccessibilityResourceItem>* accessibilityResources_;
    GadgetListModel<InspectorSectionItem>* inspectorSections_;
    // The rows of each section, kept from one result to the next.
    std::vector<GadgetListModel<InspectorRowItem>*> inspectorRows_;

    // The values of the properties as last announced.
    struct Shown {
        bool hasResult = false;
        PrivacyHighlights highlights;
        int frameworkCount = 0;
        QStringList missingManifests;
        QStringList suggestions;
        int inventoryCount = 0;
        bool showsManifestBanner = false;
        AccessibilityLabels accessibility;
        QString inspectorBundleName;
    };

    void fillLists();
    // Fills the lists and announces the properties whose values changed.
    void update();
    Shown shown_;
};

}  // namespace quorvane::issues
