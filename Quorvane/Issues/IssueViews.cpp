/*
 * Builds the issue and privacy models for one named view from a harness fixture, and registers a
 * factory for each view name. A factory creates the preview, stores the fixture's keys, hands over
 * the scan result and only then applies search text, expansion and folds, since a new result
 * closes the folds again. The preview either owns in-memory services or works with those of its
 * caller. Both models are handed the same set of service pointers, so what stands behind these
 * pointers has to outlive the models.
 */
#include "Quorvane/Issues/IssueViews.hpp"

#include <QJsonDocument>
#include <QJsonObject>

#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "Quorvane/Issues/AIExplainerSetup.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Assistance/AIExplainer.hpp"
#include "QuorvaneCore/Assistance/AIKeyStore.hpp"
#include "QuorvaneCore/Assistance/AppStoreFixGenerator.hpp"

namespace quorvane::issues {

// Backs the raw pointers in services_ when the preview makes its own services. With services given
// by the caller, owned_ stays null and nothing of this exists.
struct IssueViewsPreview::Services {
    app::QtScheduler scheduler;
    app::InMemoryClipboard clipboard;
    app::ScriptedFileDialogs fileDialogs;
    app::RecordingUrlOpener urlOpener;
    InMemoryAIKeyStore keyStore;
    std::shared_ptr<const Preferences> preferences;
};

IssueViewsPreview::IssueViewsPreview(QString view, std::shared_ptr<const Preferences> preferences, QObject* parent)
    : IssueViewsPreview(std::move(view), IssueServices{}, parent)
{
    owned_ = std::make_unique<Services>();
    owned_->preferences = std::move(preferences);
    services_.clipboard = &owned_->clipboard;
    services_.scheduler = &owned_->scheduler;
    services_.fileDialogs = &owned_->fileDialogs;
    services_.urlOpener = &owned_->urlOpener;
    services_.preferences = owned_->preferences;
    services_.keyStore = &owned_->keyStore;
    services_.explainer = makeAIExplainer(owned_->preferences);
    // The delegated constructor has already made both models with empty services.
    // PrivacyViewsModel keeps its own copy, so filling services_ now would not reach it, and both
    // are made anew. Deleting a child also takes it off its parent's list, so it is not deleted
    // twice.
    delete list_;
    delete privacy_;
    list_ = new IssueListModel(services_, {[] {}, [] {}}, this);
    privacy_ = new PrivacyViewsModel(services_, this);
}

IssueViewsPreview::IssueViewsPreview(QString view, IssueServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)), view_(std::move(view))
{
    list_ = new IssueListModel(services_, {[] {}, [] {}}, this);
    privacy_ = new PrivacyViewsModel(services_, this);
}

void IssueViewsPreview::addKeys(const QJsonObject& fixture)
{
    // With services given by the caller there is no owned key store, and the fixture's keys are
    // dropped.
    if (owned_) {
        addFixtureKeys(owned_->keyStore, fixture);
    }
}

// Left to the QObject base, these children would be deleted only after the members, owned_ among
// them, had been destroyed.
IssueViewsPreview::~IssueViewsPreview()
{
    // The models go before the services they hold on to.
    delete list_;
    delete privacy_;
}

namespace {

struct ViewName {
    const char* name;
    const char* summary;
};

// The name is both the registered name and what view() returns. Both texts are read as Latin-1, so
// other characters would come out garbled.
const ViewName views[] = {
    {"issue-list", "the issue list with its search, chips, severity sections and issue cards"},
    {"privacy-highlights", "the required-reason and tracking highlights of the readiness checks"},
    {"sdk-inventory", "the third-party SDK inventory table"},
    {"frameworks", "the embedded frameworks with their versions"},
    {"missing-manifests", "the frameworks and bundles without a privacy manifest"},
    {"manifest-banner", "the offer to export a prepared privacy manifest"},
    {"suggestions", "the numbered suggested fixes"},
    {"accessibility-labels", "the accessibility nutrition labels card"},
    {"build-inspector", "the build inspector sheet's content"},
};

// Passes the facts from Qt's JSON to the core's parser as compact text. A missing or non-object
// "appInfo" gives nothing, and so does one that makes the parser throw, so the view still opens
// without these facts.
std::optional<AppInfo> appInfoFrom(const QJsonObject& document)
{
    const QJsonValue value = document.value(QStringLiteral("appInfo"));
    if (!value.isObject()) {
        return std::nullopt;
    }
    const QByteArray text = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    try {
        return AppInfo::fromJSON(json::Json::parse(text.toStdString()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

void registerIssueViews(app::ViewRegistry& registry)
{
    for (const auto& entry : views) {
        const QString name = QString::fromLatin1(entry.name);
        // The factory takes name by value because it may run after this loop pass, and with it the
        // local string, has ended.
        registry.add({name, QString::fromLatin1(entry.summary), QStringLiteral("Quorvane.Issues"),
                      QStringLiteral("IssueViewsPreview"), [name](const app::ViewContext& context) -> QObject* {
                          auto* preview = new IssueViewsPreview(name, context.preferences, context.parent);
                          const auto& fixture = context.fixture;
                          preview->addKeys(fixture.document);
                          // Without "issueViews" this is an empty object, and the options below
                          // read as an empty text or false.
                          const QJsonObject options =
                              fixture.document.value(QStringLiteral("issueViews")).toObject();
                          if (fixture.scanResult) {
                              preview->issueList()->setIssues(AppStoreFixGenerator::catalogIssues(*fixture.scanResult));
                          }
                          // Called without a scan result too. It has to come before the two fold
                          // setters below, because setResult sets both folds to closed.
                          preview->privacy()->setResult(fixture.scanResult, appInfoFrom(fixture.document));
                          preview->issueList()->setSearchText(options.value(QStringLiteral("searchText")).toString());
                          // The ids are read after the search text is set, so the cards opened are
                          // those displayed at that point.
                          if (options.value(QStringLiteral("expandAll")).toBool()) {
                              for (const auto& id : preview->issueList()->displayedIDs()) {
                                  preview->issueList()->card(id)->setExpanded(true);
                              }
                          }
                          preview->privacy()->setFrameworksExpanded(
                              options.value(QStringLiteral("frameworksExpanded")).toBool());
                          preview->privacy()->setInventoryExpanded(
                              options.value(QStringLiteral("inventoryExpanded")).toBool());
                          preview->setOpenDisclosures(options.value(QStringLiteral("openDisclosures")).toBool());
                          return preview;
                      }});
    }
}

}  // namespace quorvane::issues
