#include "Quorvane/ReviewRoom/ReviewRoomViews.hpp"

#include <QPointer>

#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "Quorvane/Issues/AIExplainerSetup.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "Quorvane/ReviewRoom/ReviewRoomModel.hpp"
#include "QuorvaneCore/Assistance/AIKeyStore.hpp"
#include "QuorvaneCore/Assistance/AppStoreConnectMetadataAuditor.hpp"
#include "QuorvaneCore/Assistance/AppStoreConnectMetadataInput.hpp"
#include "QuorvaneCore/Assistance/AppStoreFixGenerator.hpp"
#include "QuorvaneCore/Assistance/TransporterLogParser.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app {

namespace {

using reviewroom::ImportOutcome;

// The services of a shown review room, alive as long as the view.
class ShownReviewRoom : public QObject {
public:
    using QObject::QObject;
    InMemoryClipboard clipboard;
    FeedbackSink feedback;
    quorvane::InMemoryAIKeyStore keyStore;
};

QString tr(std::string_view key) { return QString::fromStdString(quorvane::LocalizedString::text(key)); }

}  // namespace

ReviewRoomModel* makeReviewRoomPreview(const std::optional<quorvane::ScanResult>& result, const QJsonObject& options,
                                       QObject* parent, std::shared_ptr<const quorvane::Preferences> preferences,
                                       const QJsonObject& fixture)
{
    auto* shown = new ShownReviewRoom(parent);
    auto* model = new ReviewRoomModel(shown);
    model->setServices(&shown->clipboard, &shown->feedback);
    issues::IssueServices issueServices;
    issueServices.clipboard = &shown->clipboard;
    if (preferences) {
        issues::addFixtureKeys(shown->keyStore, fixture);
        issueServices.keyStore = &shown->keyStore;
        issueServices.explainer = issues::makeAIExplainer(preferences);
        issueServices.preferences = std::move(preferences);
    }
    model->setIssueServices(issueServices, {[] {}, [] {}});

    ReviewRoomModel::Inputs inputs;
    if (result) {
        reviewroom::DigestInputs digest;
        digest.result = *result;
        digest.now = quorvane::Date::now();
        digest.languageCode = quorvane::LocalizedString::currentLanguageCode();
        inputs.issues = quorvane::AppStoreFixGenerator::catalogIssues(*result);
        inputs.scan = std::move(digest);
    }
    inputs.allowsSampleContext = options.value(QStringLiteral("allowsSampleContext")).toBool();
    if (const auto scenario = reviewroom::scenarioFromName(options.value(QStringLiteral("scenario")).toString())) {
        if (auto sample = SampleReviewContext::load(*scenario)) {
            inputs.context = sample->context;
        }
    }
    // An upload log imported as pasted.
    if (const QString log = options.value(QStringLiteral("transporterLog")).toString(); !log.isEmpty()) {
        inputs.context.transporterDiagnostics = quorvane::TransporterLogParser::parse(log.toStdString());
    }

    // Imports change the context as the window's would, then the inputs.
    QPointer<ReviewRoomModel> m = model;
    auto withContext = [m](auto change) {
        if (!m) {
            return ImportOutcome::cancelled();
        }
        ReviewRoomModel::Inputs next = m->inputs();
        if (auto failure = change(next.context)) {
            return ImportOutcome::failed(*failure);
        }
        m->setInputs(std::move(next));
        return ImportOutcome::imported();
    };
    ReviewRoomModel::Actions actions;
    actions.exportSubmissionPack = [] { return false; };
    actions.exportPDF = [] {};
    actions.pasteTransporterLog = [withContext](const QString& text) {
        return withContext([&text](ReviewRoomContext& context) -> std::optional<QString> {
            auto diagnostics = quorvane::TransporterLogParser::parse(text.toStdString());
            if (diagnostics.empty()) {
                return tr("No ITMS diagnostics found in imported text.");
            }
            context.transporterDiagnostics = std::move(diagnostics);
            return std::nullopt;
        });
    };
    actions.pasteMetadataJSON = [withContext](const QString& text) {
        return withContext([&text](ReviewRoomContext& context) -> std::optional<QString> {
            try {
                const auto input = quorvane::AppStoreConnectMetadataInput::fromJSON(
                    quorvane::json::Json::parse(text.toStdString()));
                context.metadataAudit = quorvane::AppStoreConnectMetadataAuditor::audit(input);
                return std::nullopt;
            } catch (const std::exception&) {
                return tr("Metadata JSON could not be decoded as AppStoreConnectMetadataInput.");
            }
        });
    };
    actions.importTransporterLogFile = [] { return ImportOutcome::cancelled(); };
    actions.importMetadataJSONFile = [] { return ImportOutcome::cancelled(); };
    actions.applySample = [withContext](ReviewContextSampleScenario scenario) {
        return withContext([scenario](ReviewRoomContext& context) -> std::optional<QString> {
            auto sample = SampleReviewContext::load(scenario);
            if (!sample) {
                return tr("Bundled Apple Review context samples are missing.");
            }
            context = std::move(sample->context);
            return std::nullopt;
        });
    };
    actions.clearContext = [m] {
        if (m) {
            ReviewRoomModel::Inputs next = m->inputs();
            next.context = ReviewRoomContext::empty();
            m->setInputs(std::move(next));
        }
    };
    model->setActions(std::move(actions));
    model->setInputs(std::move(inputs));

    if (options.contains(QStringLiteral("selectedScenario"))) {
        model->selectScenario(options.value(QStringLiteral("selectedScenario")).toString());
    }
    if (options.contains(QStringLiteral("tab"))) {
        model->selectTab(options.value(QStringLiteral("tab")).toString());
    }
    if (options.contains(QStringLiteral("gate"))) {
        model->selectGate(options.value(QStringLiteral("gate")).toString());
    }
    model->setShowEvidence(options.value(QStringLiteral("showEvidence")).toBool());
    return model;
}

void registerReviewRoomViews(ViewRegistry& registry)
{
    auto make = [](bool lab) {
        return [lab](const ViewContext& context) -> QObject* {
            ReviewRoomModel* model = makeReviewRoomPreview(
                context.fixture.scanResult, context.fixture.document.value(QStringLiteral("reviewRoom")).toObject(),
                context.parent, context.preferences, context.fixture.document);
            if (lab) {
                model->openLab();
            }
            return model;
        };
    };
    registry.add({QStringLiteral("review-room"), QStringLiteral("the review room panel of the fixture's scan result"),
                  QStringLiteral("Quorvane.ReviewRoom"), QStringLiteral("ReviewRoomPanelView"), make(false)});
    registry.add({QStringLiteral("review-context-lab"),
                  QStringLiteral("the review-context lab of the fixture's scan result"), QStringLiteral("Quorvane.ReviewRoom"),
                  QStringLiteral("ReviewContextLabView"), make(true)});
}

}  // namespace quorvane::app
