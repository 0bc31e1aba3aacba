/*
 * Holds one scan result with the app's facts and offers them to the views as list models and
 * properties. Both setResult and refreshTexts go through update(), which refills the lists, takes
 * a snapshot of the shown values and emits a change signal for each value that differs from the
 * last snapshot. The two folds are kept apart from that snapshot and have their own signals.
 * Copying, opening links and exporting go to a service or callback and do nothing when it is not
 * set.
 */
#include "Quorvane/Issues/PrivacyViewsModel.hpp"

#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Issues/PrivacySectionValues.hpp"
#include "Quorvane/Foundation/DisplayText.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <QUrl>
#include <utility>

namespace quorvane::issues {

namespace {

QString text(std::string_view key) { return QString::fromStdString(LocalizedString::text(key)); }

// Cuts the list to highlightLinesShown, which is 3: of five lines the first three are shown, while
// the count in highlights() still says 5.
QStringList bulletLines(const std::vector<std::string>& lines)
{
    QStringList out;
    for (std::size_t i = 0; i < lines.size() && i < highlightLinesShown; ++i) {
        out << QStringLiteral("\u2022 ") + QString::fromStdString(LocalizedString::readinessLine(lines[i]));
    }
    return out;
}

// For texts to be shown exactly as stored, without the lookup that sentences() makes.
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

// The list models are children of this object and are deleted with it. The update() at the end
// fills the first snapshot from an empty state, and nothing can be connected to the signals yet.
PrivacyViewsModel::PrivacyViewsModel(IssueServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)), frameworks_(new GadgetListModel<FrameworkRow>(this)),
      inventory_(new GadgetListModel<InventoryRow>(this)),
      accessibilityFeatures_(new GadgetListModel<AccessibilityFeatureItem>(this)),
      accessibilityResources_(new GadgetListModel<AccessibilityResourceItem>(this)),
      inspectorSections_(new GadgetListModel<InspectorSectionItem>(this))
{
    update();
}

// The result and the folds stay as they are; only the texts are looked up again, for example after
// the interface language has changed.
void PrivacyViewsModel::refreshTexts() { update(); }

void PrivacyViewsModel::update()
{
    // The lists first: the counts read them.
    fillLists();
    // The new snapshot is in shown_ before the first signal goes out, so a slot that reads a
    // property or calls update() again meets the new state. The values are given by position and
    // have to follow the order of the fields in Shown.
    const Shown before = std::exchange(shown_, Shown{hasResult(), highlights(), frameworkCount(), missingManifests(),
                                                     suggestions(), inventoryCount(), showsManifestBanner(),
                                                     accessibility(), inspectorBundleName()});
    if (shown_.hasResult != before.hasResult) {
        emit hasResultChanged();
    }
    if (shown_.highlights != before.highlights) {
        emit highlightsChanged();
    }
    if (shown_.frameworkCount != before.frameworkCount) {
        emit frameworkCountChanged();
    }
    if (shown_.missingManifests != before.missingManifests) {
        emit missingManifestsChanged();
    }
    if (shown_.suggestions != before.suggestions) {
        emit suggestionsChanged();
    }
    if (shown_.inventoryCount != before.inventoryCount) {
        emit inventoryCountChanged();
    }
    if (shown_.showsManifestBanner != before.showsManifestBanner) {
        emit showsManifestBannerChanged();
    }
    if (shown_.accessibility != before.accessibility) {
        emit accessibilityChanged();
    }
    if (shown_.inspectorBundleName != before.inspectorBundleName) {
        emit inspectorBundleNameChanged();
    }
}

// Without a result the lists are set to no rows, which clears what an earlier result left in them.
void PrivacyViewsModel::fillLists()
{
    QList<FrameworkRow> frameworks;
    QList<InventoryRow> inventory;
    if (result_) {
        for (const auto& framework : result_->frameworks) {
            // A missing version gives an empty text, and the flag beside it tells this apart from
            // a version that is present but empty. The inventory below puts "N/A" into the text
            // instead.
            frameworks.append({app::nameLine(framework.name), app::nameLine(framework.version.value_or("")),
                               framework.version.has_value()});
        }
        for (const auto& sdk : sortedInventory(result_->thirdPartySDKInventory)) {
            inventory.append({QString::fromStdString(sdk.id), app::nameLine(sdk.name),
                              sdk.version ? app::nameLine(*sdk.version) : text("N/A"),
                              QString::fromStdString(localizedLabel(sdk.type)), sdk.hasPrivacyManifest,
                              text(sdk.hasPrivacyManifest ? "Present" : "Missing"), qText(riskIcon(sdk.riskLevel)),
                              qText(riskStatus(sdk.riskLevel)), QString::fromStdString(riskBadgeText(sdk.riskLevel))});
        }
    }
    frameworks_->setRows(std::move(frameworks));
    inventory_->setRows(std::move(inventory));
    QList<AccessibilityFeatureItem> features;
    QList<AccessibilityResourceItem> resources;
    // The rows themselves are the same for each scan; this condition only decides whether the card
    // has any.
    if (result_ && result_->accessibilityNutritionLabels) {
        for (const auto& row : accessibilityFeatureRows()) {
            features.append({QString::fromStdString(row.name), row.buildTimeCheckable,
                             QString::fromStdString(row.chipText), QString::fromStdString(row.criteriaURL),
                             QString::fromStdString(row.linkLabel)});
        }
        for (const auto& link : accessibilityResourceLinks()) {
            resources.append({QString::fromStdString(link.title), QString::fromStdString(link.url)});
        }
    }
    accessibilityFeatures_->setRows(std::move(features));
    accessibilityResources_->setRows(std::move(resources));

    QList<InspectorSectionItem> sections;
    if (result_) {
        for (const auto& section : buildInspectorSections(*result_, appInfo_)) {
            QList<InspectorRowItem> rows;
            for (const auto& row : section.rows) {
                // The usual colour is the primary text's.
                rows.append({QString::fromStdString(row.label), QString::fromStdString(row.value), row.monospaced,
                             row.valueColor.empty() ? QStringLiteral("primaryText")
                                                    : QString::fromStdString(row.valueColor)});
            }
            // The row models are reused by position, and sections grows by one per pass, so index
            // can equal the size of inspectorRows_ but not exceed it. After a result with three
            // sections, one with a single section refills model 0; models 1 and 2 stay alive but
            // no section refers to them until they are filled again.
            const auto index = static_cast<std::size_t>(sections.size());
            if (index == inspectorRows_.size()) {
                inspectorRows_.push_back(new GadgetListModel<InspectorRowItem>(this));
            }
            inspectorRows_[index]->setRows(std::move(rows));
            sections.append({QString::fromStdString(section.title).toUpper(), inspectorRows_[index]});
        }
    }
    inspectorSections_->setRows(std::move(sections));
}

void PrivacyViewsModel::setResult(std::optional<ScanResult> result, std::optional<AppInfo> appInfo)
{
    // A fold signal covers both the flag and what follows from it, so both are remembered. Going
    // from 30 frameworks to 10 while folded leaves the flag at false but turns the chips from
    // hidden to shown, and that alone has to be signalled.
    const std::pair frameworksBefore{frameworksExpanded_, showsFrameworkChips()};
    const std::pair inventoryBefore{inventoryExpanded_, showsInventoryTable()};
    result_ = std::move(result);
    appInfo_ = std::move(appInfo);
    // Each result opens folded.
    frameworksExpanded_ = false;
    // The flags are written directly and not through their setters, so that each fold signal goes
    // out at most once and only after update() has filled the lists for the new result.
    inventoryExpanded_ = false;
    update();
    if (std::pair{frameworksExpanded_, showsFrameworkChips()} != frameworksBefore) {
        emit frameworksFoldChanged();
    }
    if (std::pair{inventoryExpanded_, showsInventoryTable()} != inventoryBefore) {
        emit inventoryFoldChanged();
    }
}

// Without readiness data all values are defaults, which hides the highlights. The counts are those
// of the full lists, taken before bulletLines shortens them.
PrivacyHighlights PrivacyViewsModel::highlights() const
{
    if (!result_ || !result_->appStoreReadiness) {
        return {};
    }
    const auto required = requiredReasonHighlights(*result_->appStoreReadiness);
    const auto tracking = privacyManifestHighlights(*result_->appStoreReadiness);
    return {!required.empty() || !tracking.empty(),
            static_cast<int>(required.size()),
            static_cast<int>(tracking.size()),
            QString::fromStdString(LocalizedString::format("Required Reason issues: %lld", {required.size()})),
            QString::fromStdString(LocalizedString::format("Tracking consistency issues: %lld", {tracking.size()})),
            bulletLines(required),
            bulletLines(tracking)};
}

// Setting the same value again is silent. A real change is signalled even if the list is short
// enough for the chips to show either way.
void PrivacyViewsModel::setFrameworksExpanded(bool expanded)
{
    if (expanded != frameworksExpanded_) {
        frameworksExpanded_ = expanded;
        emit frameworksFoldChanged();
    }
}

bool PrivacyViewsModel::showsFrameworkChips() const
{
    // The result is tested first because a count of 0 is within the limit and would show chips
    // with no scan at all. The namespace is needed, as the member of the same name hides the free
    // function.
    return result_ && issues::showsFrameworkChips(result_->frameworks.size(), frameworksExpanded_);
}

// These entries are passed on as stored, whereas the suggestions below are sentences that go
// through the text lookup.
QStringList PrivacyViewsModel::missingManifests() const { return result_ ? texts(result_->missingManifests) : QStringList(); }
QStringList PrivacyViewsModel::suggestions() const { return result_ ? sentences(result_->suggestions) : QStringList(); }

void PrivacyViewsModel::setInventoryExpanded(bool expanded)
{
    if (expanded != inventoryExpanded_) {
        inventoryExpanded_ = expanded;
        emit inventoryFoldChanged();
    }
}

// With a result, an empty inventory also answers true, since 0 is within the limit; a view that
// wants to hide an empty table has to look at the count.
bool PrivacyViewsModel::showsInventoryTable() const
{
    return result_ && issues::showsInventoryTable(result_->thirdPartySDKInventory.size(), inventoryExpanded_);
}

bool PrivacyViewsModel::showsManifestBanner() const { return result_ && issues::showsManifestBanner(*result_); }

AccessibilityLabels PrivacyViewsModel::accessibility() const
{
    if (!result_ || !result_->accessibilityNutritionLabels) {
        return {};
    }
    const auto& labels = *result_->accessibilityNutritionLabels;
    // The second value is the reverse of needsAttention(), so true means that nothing needs
    // attention.
    return {true, !labels.needsAttention(), sentences(labels.detectedSignals), sentences(labels.recommendations)};
}

QString PrivacyViewsModel::inspectorBundleName() const
{
    return appInfo_ && appInfo_->bundleName ? app::nameLine(*appInfo_->bundleName) : QString();
}

// Copies all frameworks in the order of the scan, also while the chips are folded away.
void PrivacyViewsModel::copyFrameworkList()
{
    if (!result_ || !services_.clipboard) {
        return;
    }
    services_.clipboard->clear();
    services_.clipboard->setText(QString::fromStdString(frameworkListText(result_->frameworks)));
}

// False means either that there is no opener or that the opener itself returned false.
bool PrivacyViewsModel::openLink(const QString& address)
{
    return services_.urlOpener && services_.urlOpener->open(QUrl(address));
}

// Does nothing as long as no callback has been set.
void PrivacyViewsModel::exportManifest()
{
    if (exportManifest_) {
        exportManifest_();
    }
}

}  // namespace quorvane::issues
