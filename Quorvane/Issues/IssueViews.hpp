#pragma once
// The issue and privacy views in the screenshot harness and the view
// tests: each view on its own, its models made from the fixture's scan
// result with services that keep everything in memory. Fixture members
// read besides the scan result:
//   "appInfo": the scanned file's facts (the build inspector's identity),
//   "issueViews": { "expandAll": true, "searchText": "…",
//                   "frameworksExpanded": true, "inventoryExpanded": true,
//                   "openDisclosures": true,
//                   "aiExplanation": { "issueId": "…", "text": "…", "busy": false } }

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "Quorvane/Issues/IssueListModel.hpp"
#include "Quorvane/Issues/PrivacyViewsModel.hpp"

namespace quorvane::app {
class ViewRegistry;
}

namespace quorvane::issues {

class IssueViewsPreview : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(IssueViewsPreviewModel)
    QML_UNCREATABLE("Made by the harness")
    // "issue-list", "privacy-highlights", "sdk-inventory", "frameworks",
    // "missing-manifests", "manifest-banner", "suggestions",
    // "accessibility-labels" or "build-inspector".
    Q_PROPERTY(QString view READ view CONSTANT FINAL)
    Q_PROPERTY(quorvane::issues::IssueListModel* issueList READ issueList CONSTANT FINAL)
    Q_PROPERTY(quorvane::issues::PrivacyViewsModel* privacy READ privacy CONSTANT FINAL)
    Q_PROPERTY(bool openDisclosures READ openDisclosures CONSTANT FINAL)

public:
    // Services kept in memory, and the app's AI explainer (the providers, or
    // the loopback address of QUORVANE_AI_ENDPOINT).
    IssueViewsPreview(QString view, std::shared_ptr<const Preferences> preferences, QObject* parent);
    // The given services (the view tests' fakes).
    IssueViewsPreview(QString view, IssueServices services, QObject* parent);
    ~IssueViewsPreview() override;

    QString view() const { return view_; }
    IssueListModel* issueList() const { return list_; }
    PrivacyViewsModel* privacy() const { return privacy_; }
    bool openDisclosures() const { return openDisclosures_; }
    void setOpenDisclosures(bool open) { openDisclosures_ = open; }
    IssueServices services() const { return services_; }
    // The fixture's "aiKeys" into the key store the preview owns.
    void addKeys(const QJsonObject& fixture);

private:
    struct Services;
    std::unique_ptr<Services> owned_;
    IssueServices services_;
    QString view_;
    IssueListModel* list_;
    PrivacyViewsModel* privacy_;
    bool openDisclosures_ = false;
};

void registerIssueViews(app::ViewRegistry& registry);

}  // namespace quorvane::issues
