#include "Quorvane/ReviewRoom/ReviewRoomViews.hpp"

#include <QPointer>

#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "Quorvane/Issues/AIExplainerSetup.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "Quorvane/ReviewRoom/ReviewRoomModel.hpp"
#include "Quorvane/ReviewRoom/ReviewRoomPresenter.hpp"
#include "Quorvane/Scan/ReviewContextImport.hpp"
#include "QuorvaneCore/Assistance/AIKeyStore.hpp"
#include "QuorvaneCore/Assistance/AppStoreFixGenerator.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app {

namespace {


// The services of a shown review room, alive as long as the view.
class ShownReviewRoom : public QObject {
public:
    using QObject::QObject;
    InMemoryClipboard clipboard;
    FeedbackSink feedback;
    quorvane::InMemoryAIKeyStore keyStore;
};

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
        auto imported = reviewcontext::sampleContext(SampleReviewContext::load(*scenario));
        if (auto* context = std::get_if<ReviewRoomContext>(&imported)) {
            inputs.context = std::move(*context);
        }
    }
    // An upload log imported as pasted.
    if (const QString log = options.value(QStringLiteral("transporterLog")).toString(); !log.isEmpty()) {
        const QString text = reviewroom::withoutTerminalSequences(log);
        if (!reviewroom::pastedTextProblem(text)) {
            auto imported = reviewcontext::transporterDiagnostics(text);
            if (auto* diagnostics = std::get_if<std::vector<quorvane::ITMSDiagnostic>>(&imported)) {
                inputs.context.transporterDiagnostics = std::move(*diagnostics);
            }
        }
    }

    // Imports go through the window's import rules and change the shown
    // context as the window's would.
    QPointer<ReviewRoomModel> m = model;
    auto withContext = [m](auto imported, auto apply) {
        if (!m) {
            return ReviewContextImportOutcome::cancelled();
        }
        if (auto* message = std::get_if<QString>(&imported)) {
            return ReviewContextImportOutcome::failed(*message);
        }
        ReviewRoomModel::Inputs next = m->inputs();
        apply(next.context, std::move(std::get<0>(imported)));
        m->setInputs(std::move(next));
        return ReviewContextImportOutcome::imported();
    };
    ReviewRoomModel::Actions actions;
    actions.exportSubmissionPack = [] { return false; };
    actions.exportPDF = [] {};
    actions.pasteTransporterLog = [withContext](const QString& text) {
        return withContext(reviewcontext::transporterDiagnostics(text),
                           [](ReviewRoomContext& context, std::vector<quorvane::ITMSDiagnostic> diagnostics) {
                               context.transporterDiagnostics = std::move(diagnostics);
                           });
    };
    actions.pasteMetadataJSON = [withContext](const QString& text) {
        return withContext(reviewcontext::metadataAudit(text),
                           [](ReviewRoomContext& context, quorvane::AppStoreConnectMetadataAuditResult audit) {
                               context.metadataAudit = std::move(audit);
                           });
    };
    actions.importTransporterLogFile = [] { return ReviewContextImportOutcome::cancelled(); };
    actions.importMetadataJSONFile = [] { return ReviewContextImportOutcome::cancelled(); };
    actions.applySample = [withContext](ReviewContextSampleScenario scenario) {
        return withContext(reviewcontext::sampleContext(SampleReviewContext::load(scenario)),
                           [](ReviewRoomContext& context, ReviewRoomContext sample) { context = std::move(sample); });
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
