#include "Quorvane/Issues/PrivacyViewsModel.hpp"

#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Issues/PrivacySectionValues.hpp"
#include "Quorvane/Foundation/DisplayText.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <QUrl>

namespace quorvane::issues {

namespace {

QString text(std::string_view key) { return QString::fromStdString(LocalizedString::text(key)); }

QStringList bulletLines(const std::vector<std::string>& lines)
{
    QStringList out;
    for (std::size_t i = 0; i < lines.size() && i < highlightLinesShown; ++i) {
        out << QStringLiteral("\u2022 ") + QString::fromStdString(LocalizedString::readinessLine(lines[i]));
    }
    return out;
}

QStringList texts(const std::vector<std::string>& lines)
{
    QStringList out;
    for (const auto& line : lines) {
        out << QString::fromStdString(line);
    }
    return out;
}

// Sentences the scan wrote (in the language it ran in, English for an older
// or another-language scan), shown in the interface language where the
// table has them.
QStringList sentences(const std::vector<std::string>& lines)
{
    QStringList out;
    for (const auto& line : lines) {
        out << QString::fromStdString(LocalizedString::storedText(line));
    }
    return out;
}

}  // namespace

PrivacyViewsModel::PrivacyViewsModel(IssueServices services, QObject* parent)
    : QObject(parent), services_(std::move(services))
{
}

void PrivacyViewsModel::setResult(std::optional<ScanResult> result, std::optional<AppInfo> appInfo)
{
    result_ = std::move(result);
    appInfo_ = std::move(appInfo);
    // Each result opens folded.
    frameworksExpanded_ = false;
    inventoryExpanded_ = false;
    emit changed();
}

QVariantMap PrivacyViewsModel::highlights() const
{
    if (!result_ || !result_->appStoreReadiness) {
        return {{QStringLiteral("shown"), false}};
    }
    const auto required = requiredReasonHighlights(*result_->appStoreReadiness);
    const auto tracking = privacyManifestHighlights(*result_->appStoreReadiness);
    return {{QStringLiteral("shown"), !required.empty() || !tracking.empty()},
            {QStringLiteral("requiredReasonCount"), static_cast<int>(required.size())},
            {QStringLiteral("trackingCount"), static_cast<int>(tracking.size())},
            {QStringLiteral("requiredReasonText"),
             QString::fromStdString(LocalizedString::format("Required Reason issues: %lld", {required.size()}))},
            {QStringLiteral("trackingText"),
             QString::fromStdString(LocalizedString::format("Tracking consistency issues: %lld", {tracking.size()}))},
            {QStringLiteral("requiredReasonLines"), bulletLines(required)},
            {QStringLiteral("trackingLines"), bulletLines(tracking)}};
}

QVariantList PrivacyViewsModel::frameworks() const
{
    QVariantList out;
    if (!result_) {
        return out;
    }
    for (const auto& framework : result_->frameworks) {
        out << QVariantMap{{QStringLiteral("name"), app::nameLine(framework.name)},
                           {QStringLiteral("version"), app::nameLine(framework.version.value_or(""))},
                           {QStringLiteral("hasVersion"), framework.version.has_value()}};
    }
    return out;
}

void PrivacyViewsModel::setFrameworksExpanded(bool expanded)
{
    if (expanded != frameworksExpanded_) {
        frameworksExpanded_ = expanded;
        emit changed();
    }
}

bool PrivacyViewsModel::showsFrameworkChips() const
{
    return result_ && issues::showsFrameworkChips(result_->frameworks.size(), frameworksExpanded_);
}

QStringList PrivacyViewsModel::missingManifests() const { return result_ ? texts(result_->missingManifests) : QStringList(); }
QStringList PrivacyViewsModel::suggestions() const { return result_ ? sentences(result_->suggestions) : QStringList(); }

QVariantList PrivacyViewsModel::inventory() const
{
    QVariantList out;
    if (!result_) {
        return out;
    }
    for (const auto& sdk : sortedInventory(result_->thirdPartySDKInventory)) {
        out << QVariantMap{{QStringLiteral("id"), QString::fromStdString(sdk.id)},
                           {QStringLiteral("name"), app::nameLine(sdk.name)},
                           {QStringLiteral("version"), sdk.version ? app::nameLine(*sdk.version) : text("N/A")},
                           {QStringLiteral("type"), QString::fromStdString(localizedLabel(sdk.type))},
                           {QStringLiteral("hasManifest"), sdk.hasPrivacyManifest},
                           {QStringLiteral("manifestLabel"), text(sdk.hasPrivacyManifest ? "Present" : "Missing")},
                           {QStringLiteral("riskIcon"), qText(riskIcon(sdk.riskLevel))},
                           {QStringLiteral("riskStatus"), qText(riskStatus(sdk.riskLevel))},
                           {QStringLiteral("riskText"), QString::fromStdString(riskBadgeText(sdk.riskLevel))}};
    }
    return out;
}

void PrivacyViewsModel::setInventoryExpanded(bool expanded)
{
    if (expanded != inventoryExpanded_) {
        inventoryExpanded_ = expanded;
        emit changed();
    }
}

bool PrivacyViewsModel::showsInventoryTable() const
{
    return result_ && issues::showsInventoryTable(result_->thirdPartySDKInventory.size(), inventoryExpanded_);
}

bool PrivacyViewsModel::showsManifestBanner() const { return result_ && issues::showsManifestBanner(*result_); }

QVariantMap PrivacyViewsModel::accessibility() const
{
    if (!result_ || !result_->accessibilityNutritionLabels) {
        return {{QStringLiteral("present"), false}};
    }
    const auto& labels = *result_->accessibilityNutritionLabels;
    QVariantList features;
    for (const auto& row : accessibilityFeatureRows()) {
        features << QVariantMap{{QStringLiteral("name"), QString::fromStdString(row.name)},
                                {QStringLiteral("buildTimeCheckable"), row.buildTimeCheckable},
                                {QStringLiteral("chipText"), QString::fromStdString(row.chipText)},
                                {QStringLiteral("criteriaURL"), QString::fromStdString(row.criteriaURL)},
                                {QStringLiteral("linkLabel"), QString::fromStdString(row.linkLabel)}};
    }
    QVariantList resources;
    for (const auto& link : accessibilityResourceLinks()) {
        resources << QVariantMap{{QStringLiteral("title"), QString::fromStdString(link.title)},
                                 {QStringLiteral("url"), QString::fromStdString(link.url)}};
    }
    return {{QStringLiteral("present"), true},
            {QStringLiteral("good"), !labels.needsAttention()},
            {QStringLiteral("signals"), sentences(labels.detectedSignals)},
            {QStringLiteral("recommendations"), sentences(labels.recommendations)},
            {QStringLiteral("features"), features},
            {QStringLiteral("resources"), resources}};
}

QVariantList PrivacyViewsModel::inspectorSections() const
{
    QVariantList out;
    if (!result_) {
        return out;
    }
    for (const auto& section : buildInspectorSections(*result_, appInfo_)) {
        QVariantList rows;
        for (const auto& row : section.rows) {
            rows << QVariantMap{{QStringLiteral("label"), QString::fromStdString(row.label)},
                                {QStringLiteral("value"), QString::fromStdString(row.value)},
                                {QStringLiteral("monospaced"), row.monospaced},
                                {QStringLiteral("valueColor"), QString::fromStdString(row.valueColor)}};
        }
        out << QVariantMap{{QStringLiteral("title"), QString::fromStdString(section.title).toUpper()},
                           {QStringLiteral("rows"), rows}};
    }
    return out;
}

QString PrivacyViewsModel::inspectorBundleName() const
{
    return appInfo_ && appInfo_->bundleName ? app::nameLine(*appInfo_->bundleName) : QString();
}

void PrivacyViewsModel::copyFrameworkList()
{
    if (!result_ || !services_.clipboard) {
        return;
    }
    services_.clipboard->clear();
    services_.clipboard->setText(QString::fromStdString(frameworkListText(result_->frameworks)));
}

bool PrivacyViewsModel::openLink(const QString& address)
{
    return services_.urlOpener && services_.urlOpener->open(QUrl(address));
}

void PrivacyViewsModel::exportManifest()
{
    if (exportManifest_) {
        exportManifest_();
    }
}

}  // namespace quorvane::issues
