/*
 * Registers parts of the main window as named previews and builds each from a JSON fixture. For
 * any name the factory fills a Parts with in-memory services and real models, drives the models to
 * the state the fixture asks for, and hands it to a MainViewPreviewModel, whose getters serve the
 * models and the remaining fixture values. The criteria feed answers only when this code calls a
 * queued callback, so a running check can be held still. Order matters in the factory: keys are
 * stored before they are read, and the criteria status is driven before the About panel asks the
 * same feed.
 */
#include "Quorvane/MainViews/MainViewPreviews.hpp"

#include <QDateTime>
#include <QJsonObject>
#include <QUuid>
#include <deque>

#include "Quorvane/Foundation/CriteriaCheck.hpp"
#include "Quorvane/Foundation/CriteriaFeed.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "Quorvane/MainViews/AIModeModel.hpp"
#include "Quorvane/MainViews/AboutPanelModel.hpp"
#include "Quorvane/MainViews/ScanningCard.hpp"
#include "Quorvane/Scan/ScanLog.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Assistance/AIKeyStore.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Version.hpp"

namespace quorvane::app {

namespace {

// A feed whose answers the preview gives by hand.
class PreviewCriteriaFeed final : public CriteriaFeed {
public:
    // Keeps the callback unanswered, so the caller goes on waiting until someone takes it from the
    // queue and calls it.
    void check(CheckDone done) override { checks.push_back(std::move(done)); }
    // Nothing here takes from installs, so a started install never ends and the picture keeps
    // showing it.
    void install(const quorvane::CriteriaUpdateInfo&, InstallDone done) override { installs.push_back(std::move(done)); }
    std::optional<std::string> installedVersion() const override { return installed; }

    std::deque<CheckDone> checks;
    std::deque<InstallDone> installs;
    std::optional<std::string> installed;
};

// Tells a missing or null member from an empty text: null gives nullopt, "" gives an empty string.
// Numbers are turned into text, so a build of 45 becomes "45".
std::optional<std::string> textMember(const QVariantMap& map, const char* key)
{
    const QVariant value = map.value(QLatin1String(key));
    if (!value.isValid() || value.isNull()) {
        return std::nullopt;
    }
    return value.toString().toStdString();
}

// Brings the criteria status into the state the fixture names.
void driveCriteria(CriteriaCheck& check, PreviewCriteriaFeed& feed, const QVariantMap& criteria)
{
    const QString state = criteria.value(QStringLiteral("state"), QStringLiteral("current")).toString();
    quorvane::CriteriaUpdateInfo info;
    info.version = textMember(criteria, "version").value_or("2026.03.1");
    info.downloadURL = "https://quorvane.app/criteria/pack.zip";
    info.changelog = textMember(criteria, "changelog");

    // Answers the oldest open check. front() needs one in the queue, so each use follows a check()
    // call. The callback is taken out before it runs, so a check started from within it cannot be
    // popped by mistake.
    auto answerCheck = [&feed](CriteriaFeed::CheckResult result) {
        auto done = std::move(feed.checks.front());
        feed.checks.pop_front();
        done(std::move(result));
    };
    if (state == QLatin1String("current")) {
        if (!feed.installed) {
            return;  // never checked: the bundled rules count as current
        }
        check.check(criteria.value(QStringLiteral("reported")).toBool());
        // Offers the installed version back, so the answer holds nothing newer.
        auto current = info;
        current.version = feed.installed.value_or("1.0.0");
        answerCheck(current);
    } else if (state == QLatin1String("checking")) {
        // Left unanswered, which keeps the check open.
        check.check(true);
    } else if (state == QLatin1String("failed")) {
        check.check(true);
        answerCheck(std::string("The request timed out."));
    } else {
        // All other state names come here and start from an answered check that offers info's
        // version. "installing" then begins an install that gets no answer, and
        // "checkingWithUpdate" leaves a second check open.
        check.check(false);
        answerCheck(info);
        if (state == QLatin1String("installing")) {
            check.startAction();
        } else if (state == QLatin1String("checkingWithUpdate")) {
            check.check(true);
        }
    }
}

}  // namespace

// The services the models borrow, and the models themselves. AboutPanelModel, for one, keeps a
// reference to feed, so a Parts must stay at the address where it was built; moving its unique_ptr
// does not move it.
struct MainViewPreviewModel::Parts {
    std::shared_ptr<PreferenceStore> preferences;
    ManualScheduler scheduler;
    FeedbackSink feedback;
    std::shared_ptr<quorvane::InMemoryAIKeyStore> keyStore = std::make_shared<quorvane::InMemoryAIKeyStore>();
    std::unique_ptr<AIKeys> keys;
    PreviewCriteriaFeed feed;
    AIModeModel* aiMode = nullptr;
    AboutPanelModel* about = nullptr;
    CriteriaCheck* criteria = nullptr;
};

MainViewPreviewModel::MainViewPreviewModel(QString view, QVariantMap data, std::unique_ptr<Parts> parts,
                                           QObject* parent)
    : QObject(parent), view_(std::move(view)), data_(std::move(data)), parts_(std::move(parts)),
      scanStartTime_(QVariant::fromValue(nullptr))
{
    // Worked out once, so each read of the log counts from the same start: 12.5 seconds ago
    // becomes now minus 12500 ms. Without the member the start stays null.
    const QVariant secondsAgo = data_.value(QStringLiteral("startedSecondsAgo"));
    if (secondsAgo.isValid() && !secondsAgo.isNull()) {
        scanStartTime_ = QDateTime::currentDateTime().addMSecs(-static_cast<qint64>(secondsAgo.toDouble() * 1000));
    }
}

// The models were made without a parent, so they are deleted here by hand. This body runs before
// parts_ is destroyed, while the feed and the keys still exist.
MainViewPreviewModel::~MainViewPreviewModel()
{
    // The models go before the services they hold on to.
    delete parts_->aiMode;
    delete parts_->about;
    delete parts_->criteria;
}

AIModeModel* MainViewPreviewModel::aiMode() const { return parts_->aiMode; }
AboutPanelModel* MainViewPreviewModel::about() const { return parts_->about; }
CriteriaCheck* MainViewPreviewModel::criteria() const { return parts_->criteria; }

QVariant MainViewPreviewModel::progress() const
{
    const QVariant progress = data_.value(QStringLiteral("progress"));
    // A missing member becomes null rather than an invalid QVariant, which QML would read as
    // undefined.
    return progress.isValid() ? progress : QVariant::fromValue(nullptr);
}

QVariantList MainViewPreviewModel::scanLog() const
{
    // The lines as the window keeps and hands them over.
    QVariantList log;
    const QVariantList lines = data_.value(QStringLiteral("log")).toList();
    const QDateTime start = scanStartTime_.toDateTime();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QVariantMap line = lines[i].toMap();
        ScanLogEntry entry;
        // The same line keeps its id from one read to the next.
        entry.id = QUuid::createUuidV5(QUuid(), QStringLiteral("line%1").arg(i));
        entry.elapsedSeconds = line.value(QStringLiteral("elapsed")).toDouble();
        // With a start, a line at 3.5 seconds is stamped 3500 ms after it. A null start converts
        // to an invalid date, and the line takes the current time.
        entry.timestamp = start.isValid() ? start.addMSecs(static_cast<qint64>(entry.elapsedSeconds * 1000))
                                          : QDateTime::currentDateTime();
        entry.step = line.value(QStringLiteral("step")).toString();
        entry.percent = line.value(QStringLiteral("percent")).toInt();
        log << entry.toVariant();
    }
    return log;
}

bool MainViewPreviewModel::logExpanded() const
{
    const QVariant expanded = data_.value(QStringLiteral("logExpanded"));
    // Only a JSON true counts: toBool() alone would also accept 1 or the text "true".
    return expanded.typeId() == QMetaType::Bool && expanded.toBool();
}

bool MainViewPreviewModel::dragOver() const
{
    const QVariant over = data_.value(QStringLiteral("dragOver"));
    return over.typeId() == QMetaType::Bool && over.toBool();
}

bool MainViewPreviewModel::showsSample() const
{
    const QVariant shows = data_.value(QStringLiteral("showsSample"));
    // The other way round from the two flags above: only a JSON false gives false; a missing
    // member, null or 0 gives true.
    return !(shows.typeId() == QMetaType::Bool && !shows.toBool());
}

QString MainViewPreviewModel::error() const { return data_.value(QStringLiteral("error")).toString(); }

QString MainViewPreviewModel::fileName() const { return data_.value(QStringLiteral("fileName")).toString(); }

QString MainViewPreviewModel::criteriaVersion() const
{
    return QString::fromStdString(quorvane::LocalizedString::criteriaVersionLabel(parts_->feed.installed));
}

void registerMainViewPreviews(ViewRegistry& registry)
{
    struct Entry {
        const char* name;
        const char* summary;
    };
    static constexpr Entry entries[] = {
        {"scanning-card", "the scanning card: progress ring, phases, telemetry and activity log"},
        {"drop-zone", "the drop zone, idle or with a file hovering"},
        {"header", "the window header: brand, history button, AI-mode pill and privacy note"},
        {"ai-mode-bar", "the AI-mode bar and its first-time tip"},
        {"ai-mode-popover", "the AI-mode popover: models and key entry"},
        {"about-panel", "the About panel"},
        {"readiness-overview", "the submission-readiness overview"},
        {"error-card", "the scan error card"},
        {"criteria-popover", "the criteria status popover"},
        {"recovery-banner", "the interrupted-scan banner"},
        {"help-popover", "the help popover"},
        {"chrome-background", "the themed window background"},
        {"pdf-export", "the PDF-export card"},
    };
    for (const Entry& entry : entries) {
        // All names share one QML component and one factory. The factory can run after this loop
        // has ended, so it captures name by value.
        const QString name = QString::fromLatin1(entry.name);
        registry.add({name, QString::fromLatin1(entry.summary), QStringLiteral("Quorvane.MainViews"),
                      QStringLiteral("MainViewPreview"), [name](const ViewContext& context) -> QObject* {
                          // A fixture without "preview" gives an empty map, and the defaults below
                          // apply.
                          const QVariantMap data =
                              context.fixture.document.value(QStringLiteral("preview")).toObject().toVariantMap();
                          auto parts = std::make_unique<MainViewPreviewModel::Parts>();
                          parts->preferences = context.preferences;
                          parts->feed.installed = textMember(data, "installedCriteria");
                          const QVariantMap keys = data.value(QStringLiteral("keys")).toMap();
                          for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
                              if (const auto provider = quorvane::aiProviderFromRawValue(it.key().toStdString())) {
                                  parts->keyStore->setRawSecret(*provider, it.value().toString().toStdString());
                              }
                          }
                          // The keys in memory answer at once: the first picture shows them.
                          parts->keys = std::make_unique<AIKeys>(parts->keyStore);
                          parts->keys->readAtOnce();
                          parts->aiMode = new AIModeModel(parts->preferences, parts->keys.get());
                          // Comes after the keys are read, since computeActive() is given the
                          // known ones.
                          parts->aiMode->setAIActive(
                              AIModeModel::computeActive(*parts->preferences, &parts->keys->known()));
                          parts->about = new AboutPanelModel(
                              parts->feed, "https://quorvane.app/criteria/manifest.json",
                              std::string(quorvane::version::current), textMember(data, "build"), &parts->feedback);
                          parts->criteria = new CriteriaCheck(parts->feed, parts->scheduler);
                          // Must come before the panel's check below: both use one feed, and
                          // answerCheck() takes the front of its queue, which could otherwise be
                          // the panel's callback.
                          driveCriteria(*parts->criteria, parts->feed, data.value(QStringLiteral("criteria")).toMap());
                          if (data.contains(QStringLiteral("message"))) {
                              // A finished check: the feed answers the panel at once.
                              parts->about->checkCriteria();
                              const QString message = data.value(QStringLiteral("message")).toString();
                              // On success the panel words the message itself; the fixture's text
                              // is used only for a failure.
                              if (data.value(QStringLiteral("messageSuccess"), true).toBool()) {
                                  auto current = quorvane::CriteriaUpdateInfo{};
                                  current.version = parts->feed.installed.value_or("1.0.0");
                                  current.downloadURL = "https://quorvane.app/criteria/pack.zip";
                                  // The panel asked last, so back() is its callback even when the
                                  // state "checking" left an older one open: of two in the queue,
                                  // the second is the panel's.
                                  parts->feed.checks.back()(current);
                              } else {
                                  parts->feed.checks.back()(message.toStdString());
                              }
                          }
                          return new MainViewPreviewModel(name, data, std::move(parts), context.parent);
                      }});
    }
}

}  // namespace quorvane::app
