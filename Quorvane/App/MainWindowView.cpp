#include "Quorvane/App/MainWindowView.hpp"

#include "Quorvane/Foundation/AIKeys.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "Quorvane/Foundation/AppState.hpp"
#include "Quorvane/Foundation/CommandBus.hpp"
#include "Quorvane/Foundation/CriteriaFeed.hpp"
#include "Quorvane/App/MainWindowModel.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "Quorvane/Issues/AIExplainerSetup.hpp"
#include "Quorvane/Foundation/PreferenceKeys.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "Quorvane/Results/ResultsViews.hpp"
#include "QuorvaneCore/Assistance/AIKeyStore.hpp"
#include "QuorvaneCore/Model/Date.hpp"
#include "QuorvaneCore/Model/ScanHistoryManager.hpp"

#include <filesystem>
#include <memory>

namespace quorvane::app {

namespace {

// A feed that is never asked in a still picture.
class QuietCriteriaFeed final : public CriteriaFeed {
public:
    void check(CheckDone) override {}
    void install(const quorvane::CriteriaUpdateInfo&, InstallDone) override {}
    std::optional<std::string> installedVersion() const override { return std::nullopt; }
};

// The window's clock: standing at the fixture's "now" (seconds since
// 2001-01-01) when it gives one, so what is measured from the present (the
// history's 30-day window) shows as in the fixture; else the real time.
std::unique_ptr<Scheduler> clockOf(const QJsonObject& document)
{
    const QJsonValue now = document.value(QStringLiteral("now"));
    if (!now.isDouble()) {
        return std::make_unique<QtScheduler>();
    }
    const double unixSeconds = quorvane::Date{now.toDouble()}.unixSeconds();
    return std::make_unique<ManualScheduler>(
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(unixSeconds * 1000.0), Qt::UTC));
}

// Everything the shown model uses, alive as long as the view.
class ShownWindow : public QObject {
public:
    ShownWindow(const QJsonObject& document, QObject* parent)
        : QObject(parent), scheduler(clockOf(document)), state(bus, nullptr, LaunchArguments())
    {
    }
    // The model goes before the services it holds on to.
    ~ShownWindow() override { qDeleteAll(findChildren<QObject*>(Qt::FindDirectChildrenOnly)); }
    std::unique_ptr<Scheduler> scheduler;
    // The window's history store, of its own: what a picture's window
    // saves or clears never reaches the user's history file.
    QTemporaryDir historyFolder;
    InMemoryClipboard clipboard;
    ScriptedFileDialogs fileDialogs;
    RecordingUrlOpener urlOpener;
    FeedbackSink feedback;
    std::shared_ptr<quorvane::InMemoryAIKeyStore> keyStore = std::make_shared<quorvane::InMemoryAIKeyStore>();
    std::unique_ptr<AIKeys> keys;
    CommandBus bus;
    AppState state;
};

template <class T>
std::optional<T> decodeMember(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    const QByteArray text = document.toJson(QJsonDocument::Compact);
    return quorvane::json::decodeText<T>(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

}  // namespace

QObject* makeMainWindowModel(const ViewContext& context)
{
    auto* shown = new ShownWindow(context.fixture.document, context.parent);
    if (!context.fixture.settings.contains(std::string(PreferenceKeys::hasSeenOnboarding))) {
        context.preferences->setValue(PreferenceKeys::hasSeenOnboarding, true);
    }
    // The text table reads the interface language from the standard store,
    // as in the application, so a fixture's language reaches every text.
    Preferences::setStandard(context.preferences);
    ShellServices services;
    services.preferences = context.preferences;
    services.scheduler = shown->scheduler.get();
    services.fileDialogs = &shown->fileDialogs;
    services.clipboard = &shown->clipboard;
    services.urlOpener = &shown->urlOpener;
    services.feedback = &shown->feedback;
    issues::addFixtureKeys(*shown->keyStore, context.fixture.document);
    // The keys in memory answer at once: the first picture shows them.
    shown->keys = std::make_unique<AIKeys>(shown->keyStore);
    shown->keys->readAtOnce();
    services.keys = shown->keys.get();
    services.explainer = issues::makeAIExplainer(context.preferences);
    services.makeCriteriaFeed = [] { return std::make_unique<QuietCriteriaFeed>(); };
    services.endpoints = ShellEndpoints::fromBuild();
    const std::filesystem::path historyFolder =
        shown->historyFolder.isValid() ? std::filesystem::path(shown->historyFolder.path().toStdString())
                                       : std::filesystem::temp_directory_path() / "quorvane-preview-history";
    services.history = HistoryUseCase(quorvane::ScanHistoryManager(historyFolder));
    auto* model = new MainWindowModel(std::move(services), shown->state, shown);

    ScanViewModel& scan = *model->scan();
    const QJsonObject window = context.fixture.document.value(QStringLiteral("window")).toObject();
    if (window.contains(QStringLiteral("history"))) {
        scan.setScanHistory(
            decodeMember<std::vector<quorvane::ScanHistoryEntry>>(window, "history").value_or(
                std::vector<quorvane::ScanHistoryEntry>{}));
    }
    if (window.contains(QStringLiteral("selectedFile"))) {
        scan.setSelectedFile(window.value(QStringLiteral("selectedFile")).toString());
    }
    if (context.fixture.scanResult) {
        scan.setScanResult(context.fixture.scanResult);
    }
    applyResultsFixture(scan, context.fixture.document.value(QStringLiteral("results")).toObject());
    if (window.value(QStringLiteral("isScanning")).toBool()) {
        scan.setScanning(true);
    }
    if (window.contains(QStringLiteral("pendingRecoveryFile"))) {
        scan.setPendingRecoveryFile(window.value(QStringLiteral("pendingRecoveryFile")).toString());
    }
    if (window.contains(QStringLiteral("errorMessage"))) {
        scan.setErrorMessage(window.value(QStringLiteral("errorMessage")).toString());
    }
    model->setProductAnnouncement(decodeMember<ProductAnnouncement>(window, "announcement"));
    if (window.value(QStringLiteral("currentView")).toString() == QStringLiteral("history")) {
        scan.setView(ScanViewModel::View::history);
    }
    return model;
}

void registerMainWindowView(ViewRegistry& registry)
{
    registry.add({QStringLiteral("main-window"), QStringLiteral("the main window: sidebar, toolbar and detail column"),
                  QStringLiteral("Quorvane"), QStringLiteral("MainWindowContent"), makeMainWindowModel});
}

}  // namespace quorvane::app
