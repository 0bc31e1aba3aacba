// The main window's views off screen: what each shows for its inputs, that
// buttons reach the window once with one feedback event, that popovers
// open and close, and never a QML warning.

#include <gtest/gtest.h>

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

#include "tests/Quorvane/FakeShell.hpp"
#include "Quorvane/Foundation/HistoryUseCase.hpp"
#include "Quorvane/Foundation/ViewHost.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "Quorvane/MainViews/AIModeModel.hpp"
#include "Quorvane/Foundation/PreferenceKeys.hpp"
#include "tests/support/ScopedLanguage.hpp"

using namespace quorvane;
using namespace quorvane::app;
using quorvane::app::testing::FakeShell;

namespace {

// A scan view model whose operations the tests count.
class RecordingScan final : public ScanViewModel {
public:
    explicit RecordingScan(FakeShell& shell)
        : ScanViewModel(HistoryUseCase(), shell.fileDialogs, shell.clipboard, shell.preferences)
    {
    }
    QStringList calls;
    void resumeInterruptedScan() override { calls << QStringLiteral("resume"); }
    void cancelScan() override { calls << QStringLiteral("cancel"); }
    void pickFile() override { calls << QStringLiteral("pickFile"); }
    void scanSampleArchive() override { calls << QStringLiteral("sample"); }
    void openHistory() override { calls << QStringLiteral("history"); }
    void checkInterruptedScan() override {}
    void scanFile(const QString& path, bool sample) override
    {
        calls << QStringLiteral("scan %1 %2").arg(path).arg(sample);
    }
    // Takes a drop whose first item is a local file.
    bool handleDrop(const QList<QUrl>& urls) override
    {
        if (urls.isEmpty() || !urls.first().isLocalFile()) {
            return false;
        }
        calls << QStringLiteral("drop %1").arg(urls.first().toLocalFile());
        return true;
    }
};

bool shown(QQuickItem* item) { return item && item->isVisible() && item->width() > 0 && item->height() > 0; }

// Every object named name in the item tree below root (an item's own
// objects, such as its pop-ups, included).
QList<QObject*> objectsNamed(QQuickItem* root, const QString& name)
{
    QList<QObject*> found;
    if (!root) {
        return found;
    }
    if (root->objectName() == name) {
        found << root;
    }
    for (QObject* child : root->children()) {
        if (!qobject_cast<QQuickItem*>(child) && child->objectName() == name) {
            found << child;
        }
    }
    for (QQuickItem* child : root->childItems()) {
        found << objectsNamed(child, name);
    }
    return found;
}

void click(QQuickItem* button)
{
    ASSERT_TRUE(button);
    ASSERT_TRUE(QMetaObject::invokeMethod(button, "clicked"));
}

// A main window over the fake shell, its scan view model recording.
struct ShownWindow {
    FakeShell shell;
    RecordingScan* scan = nullptr;
    MainWindowModel* model = nullptr;
    ViewHost host;

    void show(const std::function<void(ScanViewModel&)>& prepare = {}, QSize size = {900, 1000})
    {
        shell.preferences->setValue(PreferenceKeys::hasSeenOnboarding, true);
        ViewEntry entry{QStringLiteral("test-window"), QString(), QStringLiteral("Quorvane"),
                        QStringLiteral("MainWindowContent"), [this, prepare](const ViewContext& context) {
                            auto services = shell.services();
                            services.preferences = context.preferences;
                            model = new MainWindowModel(services, shell.appState(), context.parent);
                            scan = new RecordingScan(shell);
                            model->setScanViewModel(scan);
                            if (prepare) {
                                prepare(*scan);
                            }
                            return model;
                        }};
        ViewHostOptions options;
        options.size = size;
        options.preferences = shell.preferences;
        ASSERT_TRUE(host.load(entry, Fixture{}, options)) << host.error().toStdString();
        host.grab();
    }
    QStringList warnings() const { return host.warnings(); }
};

// One preview view of the harness, filled from a fixture text.
struct Preview {
    ViewHost host;
    explicit Preview(const char* view, const QByteArray& fixture = "{}", QSize size = {900, 1000})
    {
        const auto loaded = parseFixture(fixture);
        EXPECT_TRUE(loaded.fixture) << loaded.error.toStdString();
        ViewHostOptions options;
        options.size = size;
        const ViewEntry* entry = ViewRegistry::app().find(QString::fromLatin1(view));
        EXPECT_TRUE(entry) << view;
        EXPECT_TRUE(host.load(*entry, *loaded.fixture, options)) << host.error().toStdString();
        host.grab();
    }
    QQuickItem* find(const char* name) const { return host.find(QString::fromLatin1(name)); }
    QString text(const char* name) const
    {
        QQuickItem* item = find(name);
        return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
    }
};

TEST(MainViewsInWindow, ButtonsReachTheViewModelOnceWithOneFeedbackEvent)
{
    ShownWindow window;
    window.show([](ScanViewModel& scan) { scan.setPendingRecoveryFile(QStringLiteral("/builds/Left Over.ipa")); });
    EXPECT_TRUE(window.warnings().isEmpty()) << window.warnings().join('\n').toStdString();
    ASSERT_TRUE(shown(window.host.find(QStringLiteral("recoveryBanner"))));
    EXPECT_EQ(window.host.find(QStringLiteral("recoveryFileName"))->property("text").toString(),
              QStringLiteral("Left Over.ipa"));

    click(window.host.find(QStringLiteral("recoveryRescan")));
    EXPECT_EQ(window.scan->calls, QStringList{QStringLiteral("resume")});
    EXPECT_EQ(window.shell.feedback.total(), 1);
    EXPECT_EQ(window.shell.feedback.count(FeedbackKind::impact), 1);

    window.scan->calls.clear();
    click(window.host.find(QStringLiteral("trySampleButton")));
    EXPECT_EQ(window.scan->calls, QStringList{QStringLiteral("sample")});
    click(window.host.find(QStringLiteral("header-history-button")));
    EXPECT_EQ(window.scan->calls.last(), QStringLiteral("history"));
    EXPECT_TRUE(window.warnings().isEmpty()) << window.warnings().join('\n').toStdString();

    click(window.host.find(QStringLiteral("recoveryDismiss")));
    window.host.grab();
    EXPECT_FALSE(window.scan->hasPendingRecovery());
    EXPECT_FALSE(shown(window.host.find(QStringLiteral("recoveryBanner"))));
}

TEST(MainViewsInWindow, DropZoneClicksOpenThePanelAfterTheirPress)
{
    ShownWindow window;
    window.show();
    QQuickItem* zone = window.host.find(QStringLiteral("scan-drop-zone"));
    ASSERT_TRUE(shown(zone));
    const int before = window.shell.feedback.total();
    // Two quick clicks: each opens the panel a moment after its own press.
    ASSERT_TRUE(QMetaObject::invokeMethod(zone, "handleTap"));
    ASSERT_TRUE(QMetaObject::invokeMethod(zone, "handleTap"));
    EXPECT_TRUE(zone->property("isPressed").toBool());
    EXPECT_TRUE(window.scan->calls.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.scan->calls.size() == 2; }, 2000));
    EXPECT_EQ(window.scan->calls, (QStringList{QStringLiteral("pickFile"), QStringLiteral("pickFile")}));
    EXPECT_EQ(window.shell.feedback.total(), before + 2);
    EXPECT_FALSE(zone->property("isPressed").toBool());

    // From the keyboard: the zone is a stop of Tab, and Space or Return
    // opens the panel as a click does.
    QQuickItem* keys = window.host.find(QStringLiteral("dropZoneArea"));
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->activeFocusOnTab());
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        window.scan->calls.clear();
        keys->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window.host.window(), key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.scan->calls.size() == 1; }, 2000)) << key;
        EXPECT_EQ(window.scan->calls, QStringList{QStringLiteral("pickFile")}) << key;
    }
}

TEST(MainViewsInWindow, ADropIsTakenOnlyForAFileAndPlaysSuccessOnce)
{
    ShownWindow window;
    window.show();
    EXPECT_FALSE(window.model->scanDroppedFiles({QUrl(QStringLiteral("https://example.com/App.ipa"))}));
    EXPECT_FALSE(window.model->scanDroppedFiles({}));
    EXPECT_EQ(window.shell.feedback.count(FeedbackKind::success), 0);
    EXPECT_TRUE(window.scan->calls.isEmpty());

    EXPECT_TRUE(window.model->scanDroppedFiles({QUrl::fromLocalFile(QStringLiteral("/builds/My App.xcarchive"))}));
    EXPECT_EQ(window.shell.feedback.count(FeedbackKind::success), 1);
    EXPECT_EQ(window.scan->calls, QStringList{QStringLiteral("drop /builds/My App.xcarchive")});
}

TEST(MainViewsInWindow, ScanningCardTakesThePlaceOfTheDropZoneAndCancelsOnce)
{
    ShownWindow window;
    window.show([](ScanViewModel& scan) {
        scan.setSelectedFile(QStringLiteral("/builds/App.ipa"));
        scan.setScanning(true);
    });
    EXPECT_TRUE(window.warnings().isEmpty()) << window.warnings().join('\n').toStdString();
    ASSERT_TRUE(shown(window.host.find(QStringLiteral("scan-progress-card"))));
    EXPECT_FALSE(shown(window.host.find(QStringLiteral("scan-drop-zone"))));
    EXPECT_FALSE(shown(window.host.find(QStringLiteral("submission-readiness-overview"))));

    const int before = window.shell.feedback.total();
    click(window.host.find(QStringLiteral("scan-cancel-button")));
    EXPECT_EQ(window.scan->calls, QStringList{QStringLiteral("cancel")});
    EXPECT_EQ(window.shell.feedback.total(), before + 1);
    EXPECT_TRUE(window.warnings().isEmpty()) << window.warnings().join('\n').toStdString();
}

TEST(MainViewsPreviews, ScanningCardMidwayShowsThePhaseTelemetryClockAndLog)
{
    Preview preview("scanning-card", R"({"preview": {"progress": {"percent": 24, "step": "Binary scan 3/12"},
        "log": [{"step": "Extracting archive", "percent": 0, "elapsed": 0},
                {"step": "Binary scan 3/12", "percent": 24, "elapsed": 2.5}],
        "startedSecondsAgo": 65}})");
    EXPECT_TRUE(preview.host.warnings().isEmpty()) << preview.host.warnings().join('\n').toStdString();
    EXPECT_EQ(preview.text("scanPercent"), QStringLiteral("24%"));
    EXPECT_EQ(preview.text("scanPhaseTitle"), QStringLiteral("Reading binaries 3/12…"));
    // Started 65 s before the card was built (which takes a moment).
    EXPECT_TRUE(preview.text("scanElapsedText").contains(QRegularExpression(QStringLiteral("^1m 0[5-9]s$"))))
        << preview.text("scanElapsedText").toStdString();
    EXPECT_EQ(preview.find("telemetryEngine")->property("value").toString(), QStringLiteral("Binary scan 3/12"));
    EXPECT_EQ(preview.find("telemetryEvents")->property("value").toString(), QStringLiteral("2"));

    // The log starts closed and opens on its toggle.
    EXPECT_FALSE(preview.find("scanLogBox")->isVisible());
    click(preview.find("scanLogToggle"));
    preview.host.grab();
    EXPECT_TRUE(shown(preview.find("scanLogBox")));
}

// The phase tile's value stays on one line whatever the language and the
// width: a title too long for the tile is cut in its middle.
TEST(MainViewsPreviews, ThePhaseTileKeepsItsValueOnOneLineCutInTheMiddle)
{
    struct Case {
        const char* language;
        const char* step;
        int width;
    };
    const Case cases[] = {
        {"en", "readiness extras", 900},
        {"fr", "readiness extras", 900},
        {"es", "readiness extras", 900},
        {"fr", "plist and size", 420},
        {"es", "readiness extras", 420},
        {"en", "Binary scan 3/12", 420},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.step + " " + std::to_string(c.width));
        quorvane::testing::ScopedLanguage language(c.language);
        const QByteArray fixture = QByteArray(R"({"preview": {"progress": {"percent": 40, "step": ")") + c.step +
                                   R"("}, "log": [{"step": "Extracting archive", "percent": 0, "elapsed": 0}]}})";
        Preview preview("scanning-card", fixture, QSize(c.width, 1000));
        EXPECT_TRUE(preview.host.warnings().isEmpty()) << preview.host.warnings().join('\n').toStdString();
        QQuickItem* tile = preview.find("telemetryPhase");
        ASSERT_TRUE(shown(tile));
        auto* value = tile->findChild<QQuickItem*>(QStringLiteral("telemetryValue"));
        ASSERT_TRUE(shown(value));
        const QString title = value->property("text").toString();
        EXPECT_EQ(title, preview.text("scanPhaseTitle"));
        EXPECT_EQ(value->property("lineCount").toInt(), 1) << title.toStdString();
        EXPECT_EQ(value->property("elide").toInt(), int(Qt::ElideMiddle));
        EXPECT_LE(value->property("contentWidth").toDouble(), value->width() + 0.5) << title.toStdString();
        // One line high: as high as the Events tile's value.
        auto* events = preview.find("telemetryEvents")->findChild<QQuickItem*>(QStringLiteral("telemetryValue"));
        ASSERT_TRUE(events);
        EXPECT_DOUBLE_EQ(value->height(), events->height());
        // The title is the language's own.
        EXPECT_EQ(title.startsWith(QStringLiteral("Checking")), std::string(c.language) == "en" && c.step[0] != 'B')
            << title.toStdString();
    }
}

TEST(MainViewsInWindow, ErrorCardShowsItsClassAndTheLinePlain)
{
    ShownWindow window;
    window.show([](ScanViewModel& scan) {
        scan.setErrorMessage(QStringLiteral("File not found at path: /builds/<b>Release</b>.zip"));
    });
    EXPECT_TRUE(window.warnings().isEmpty()) << window.warnings().join('\n').toStdString();
    QQuickItem* card = window.host.find(QStringLiteral("scan-inline-error-card"));
    ASSERT_TRUE(shown(card));
    QQuickItem* title = card->findChild<QQuickItem*>(QStringLiteral("errorTitle"));
    QQuickItem* message = card->findChild<QQuickItem*>(QStringLiteral("errorMessage"));
    ASSERT_TRUE(title && message);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("File No Longer Found"));
    EXPECT_EQ(message->property("text").toString(), QStringLiteral("File not found at path: /builds/<b>Release</b>.zip"));
    EXPECT_EQ(message->property("textFormat").toInt(), 0);  // Text.PlainText
    click(card->findChild<QQuickItem*>(QStringLiteral("errorClose")));
    EXPECT_FALSE(window.scan->hasError());
}

namespace {
// Animation time that moves only when the test says so.
class SteppedAnimationDriver final : public QAnimationDriver {
public:
    qint64 elapsed() const override { return now_; }
    // Runs what is queued (a new animation starts from the event loop),
    // then moves time on frame by frame.
    void step(int milliseconds)
    {
        for (int passed = 0; passed < milliseconds; passed += 16) {
            QCoreApplication::processEvents();
            now_ += 16;
            advance();
        }
    }

private:
    qint64 now_ = 0;
};
}  // namespace

// Reports that come faster than the ring's motion (bytes while unpacking)
// retarget it: the ring keeps up with the percentage instead of starting
// over from rest at each report and falling far behind.
TEST(MainViewsInWindow, TheRingKeepsUpWithFrequentReports)
{
    SteppedAnimationDriver driver;
    driver.install();
    ViewHost host;
    ViewHostOptions options;
    options.size = QSize(120, 120);
    options.reduceMotion = false;
    ASSERT_TRUE(host.loadText("import Quorvane.MainViews\nScanProgressHero {}\n", options)) << host.error().toStdString();
    QQuickItem* hero = host.rootItem();
    QQuickItem* ring = host.find(QStringLiteral("heroRing"));
    ASSERT_TRUE(hero && ring);
    for (int percent = 2; percent <= 80; percent += 2) {
        hero->setProperty("percent", percent);
        driver.step(48);
    }
    const double behind = 0.80 - ring->property("to").toDouble();
    EXPECT_LT(behind, 0.10) << "the ring is " << behind * 100 << " points behind the percentage";
    driver.step(1000);
    EXPECT_NEAR(ring->property("to").toDouble(), 0.80, 0.005);
    driver.uninstall();
    EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
}

// The animations below an item that are running now.
QStringList runningAnimations(QObject* root)
{
    QStringList running;
    for (QObject* object : root->findChildren<QObject*>()) {
        if (object->inherits("QQuickAbstractAnimation") && object->property("running").toBool()) {
            running << QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(' ') + object->objectName();
        }
    }
    return running;
}

QList<QQuickItem*> ghostFiles(QQuickItem* zone)
{
    QList<QQuickItem*> ghosts;
    for (QQuickItem* item : zone->findChildren<QQuickItem*>()) {
        if (QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String("GhostFile_"))) {
            ghosts << item;
        }
    }
    return ghosts;
}

// A drop zone in a window with motion on; the window is shown.
struct MovingDropZone {
    ViewHost host;
    QQuickItem* zone = nullptr;
    QObject* pulse = nullptr;
    QObject* rest = nullptr;
    QQuickItem* ring = nullptr;
    MovingDropZone()
    {
        ViewHostOptions options;
        options.size = QSize(720, 300);
        options.reduceMotion = false;
        EXPECT_TRUE(host.loadText("import Quorvane.MainViews\nDropZoneView { width: 700 }\n", options))
            << host.error().toStdString();
        zone = host.rootItem();
        if (zone) {
            pulse = zone->findChild<QObject*>(QStringLiteral("idlePulse"));
            rest = zone->findChild<QObject*>(QStringLiteral("idlePulseRest"));
            ring = host.find(QStringLiteral("idlePulseRing"));
        }
        host.grab();
    }
    bool pulsing() const { return pulse->property("running").toBool(); }
    bool resting() const { return rest->property("running").toBool(); }
};

// Waits while busy() holds (at most limit ms), checking still() every few
// milliseconds meanwhile; how long it waited.
qint64 waitWhile(const std::function<bool()>& busy, const std::function<void()>& still = {}, int limit = 4000)
{
    QElapsedTimer clock;
    clock.start();
    while (busy() && clock.elapsed() < limit) {
        if (still) {
            still();
        }
        QTest::qWait(5);
    }
    return clock.elapsed();
}

// Between two pulses the ring rests on a timer: no animation runs, so the
// window draws no frame, until the next pulse begins 1.3 s later.
TEST(MainViewsInWindow, TheIdlePulseRestsWithoutAnimatingOrDrawing)
{
    MovingDropZone dropZone;
    ASSERT_TRUE(dropZone.zone && dropZone.pulse && dropZone.rest && dropZone.ring);
    // The ghosts keep their own cycle (looked at below); here the pulse alone.
    const QList<QQuickItem*> ghosts = ghostFiles(dropZone.zone);
    ASSERT_EQ(ghosts.size(), 2);
    for (QQuickItem* ghost : ghosts) {
        ghost->setProperty("paused", true);
    }
    int frames = 0;
    QObject::connect(dropZone.host.window(), &QQuickWindow::frameSwapped, [&] { ++frames; });

    // The first pulse begins a moment after the card shows and moves for
    // 2.2 s, drawing as it goes: it grows while it fades in, then fades out.
    EXPECT_LT(waitWhile([&] { return !dropZone.pulsing(); }), 1000);
    double largest = 0;
    double brightest = 0;
    waitWhile([&] { return dropZone.pulsing(); }, [&] {
        largest = std::max(largest, dropZone.ring->scale());
        brightest = std::max(brightest, dropZone.ring->opacity());
    });
    EXPECT_GT(frames, 0);
    EXPECT_GT(largest, 1.3);
    EXPECT_GT(brightest, 0.15);
    ASSERT_TRUE(dropZone.resting());
    EXPECT_DOUBLE_EQ(dropZone.ring->opacity(), 0);

    // The rest: nothing runs and nothing is drawn until the next pulse.
    QTest::qWait(20);
    frames = 0;
    const qint64 rest = waitWhile([&] { return dropZone.resting(); }, [&] {
        ASSERT_TRUE(runningAnimations(dropZone.zone).isEmpty()) << runningAnimations(dropZone.zone).join(", ").toStdString();
    });
    EXPECT_EQ(frames, 0);
    EXPECT_GE(rest, 1100);
    EXPECT_TRUE(dropZone.pulsing());
    EXPECT_TRUE(dropZone.host.warnings().isEmpty()) << dropZone.host.warnings().join('\n').toStdString();
}

// The ghosts fade in and out on animations, and hold and rest on timers.
TEST(MainViewsInWindow, TheGhostsHoldAndRestWithoutAnimating)
{
    MovingDropZone dropZone;
    ASSERT_TRUE(dropZone.zone);
    const QList<QQuickItem*> ghosts = ghostFiles(dropZone.zone);
    ASSERT_EQ(ghosts.size(), 2);
    QQuickItem* first = ghosts.first()->property("delay").toDouble() < 1 ? ghosts.first() : ghosts.last();
    ASSERT_TRUE(first->property("looping").toBool());
    const auto fading = [&] { return !runningAnimations(first).isEmpty(); };

    // Fades in, then holds at full opacity until 0.9 s after the fade began.
    EXPECT_LT(waitWhile([&] { return !fading(); }), 1000);
    waitWhile(fading);
    EXPECT_NEAR(first->property("loopOpacity").toDouble(), 0.65, 0.001);
    EXPECT_GE(waitWhile([&] { return !fading(); }), 300);
    // Fades out, then rests, invisible, until 2.4 s after the fade began.
    waitWhile(fading);
    EXPECT_DOUBLE_EQ(first->property("loopOpacity").toDouble(), 0);
    EXPECT_TRUE(first->property("looping").toBool());
    EXPECT_GE(waitWhile([&] { return !fading(); }), 1800);
    EXPECT_TRUE(fading());
    EXPECT_TRUE(dropZone.host.warnings().isEmpty()) << dropZone.host.warnings().join('\n').toStdString();
}

// Hidden (or minimised), the window shows no drop zone: its motion stops,
// the ring back at rest, and starts again when the window shows.
TEST(MainViewsInWindow, TheDropZoneMotionStopsWhileTheWindowIsHidden)
{
    MovingDropZone dropZone;
    ASSERT_TRUE(dropZone.zone && dropZone.pulse && dropZone.rest && dropZone.ring);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dropZone.pulsing(); }, 2000));
    const QList<QQuickItem*> ghosts = ghostFiles(dropZone.zone);
    ASSERT_EQ(ghosts.size(), 2);

    dropZone.host.window()->hide();
    QTest::qWait(20);
    EXPECT_FALSE(dropZone.zone->property("idlePulseActive").toBool());
    EXPECT_FALSE(dropZone.pulsing());
    EXPECT_FALSE(dropZone.resting());
    EXPECT_DOUBLE_EQ(dropZone.ring->opacity(), 0);
    EXPECT_DOUBLE_EQ(dropZone.ring->scale(), 0.88);
    for (QQuickItem* ghost : ghosts) {
        EXPECT_FALSE(ghost->property("looping").toBool());
    }
    EXPECT_TRUE(runningAnimations(dropZone.zone).isEmpty()) << runningAnimations(dropZone.zone).join(", ").toStdString();
    // Nothing comes back by itself while hidden.
    QTest::qWait(600);
    EXPECT_TRUE(runningAnimations(dropZone.zone).isEmpty()) << runningAnimations(dropZone.zone).join(", ").toStdString();

    dropZone.host.window()->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dropZone.pulsing(); }, 2000));
    for (QQuickItem* ghost : ghosts) {
        EXPECT_TRUE(ghost->property("looping").toBool());
    }

    // The same when the drop zone itself leaves the screen.
    dropZone.zone->setVisible(false);
    EXPECT_FALSE(dropZone.pulsing());
    EXPECT_FALSE(dropZone.zone->property("idlePulseActive").toBool());
    dropZone.zone->setVisible(true);
    EXPECT_TRUE(dropZone.zone->property("idlePulseActive").toBool());
    EXPECT_TRUE(dropZone.host.warnings().isEmpty()) << dropZone.host.warnings().join('\n').toStdString();
}

TEST(MainViewsPreviews, ScanningCardBeforeAnyReport)
{
    Preview preview("scanning-card", R"({"preview": {"progress": null, "log": []}})");
    EXPECT_TRUE(preview.host.warnings().isEmpty()) << preview.host.warnings().join('\n').toStdString();
    // The still picture runs under Reduce Motion: the simulation shows 50.
    EXPECT_EQ(preview.text("scanPercent"), QStringLiteral("50%"));
    EXPECT_FALSE(preview.find("scanPhaseLine")->isVisible());
    EXPECT_FALSE(preview.find("scanTelemetry")->isVisible());
    EXPECT_FALSE(preview.find("scanActivityLog")->isVisible());
    EXPECT_FALSE(preview.find("scanElapsed")->isVisible());
    // Under Reduce Motion the active phase has no spinner.
    const QList<QObject*> spinners = objectsNamed(preview.host.rootItem(), QStringLiteral("trackerSpinner"));
    EXPECT_FALSE(spinners.isEmpty());
    for (QObject* spinner : spinners) {
        EXPECT_FALSE(qobject_cast<QQuickItem*>(spinner)->isVisible());
    }
    EXPECT_TRUE(shown(preview.find("scanPhaseTracker")));
}

TEST(MainViewsPreviews, HeaderAndBarFollowTheAIMode)
{
    {
        Preview offline("header", R"({"settings": {"aiExplainerEnabled": true}, "preview": {}})");
        EXPECT_TRUE(offline.host.warnings().isEmpty()) << offline.host.warnings().join('\n').toStdString();
        EXPECT_EQ(offline.find("headerAIModePill")->property("title").toString(), QStringLiteral("100% Offline"));
        EXPECT_EQ(offline.text("headerPrivacyNoteText"), QStringLiteral("Your builds never leave your machine"));
    }
    {
        // The note names the provider of the selected model.
        Preview active("header", R"({"settings": {"aiExplainerEnabled": true, "aiModel": "gpt-5"},
                                     "preview": {"keys": {"openAI": "sk-proj-abcdefgh1234"}}})");
        EXPECT_TRUE(active.host.warnings().isEmpty()) << active.host.warnings().join('\n').toStdString();
        EXPECT_EQ(active.find("headerAIModePill")->property("title").toString(), QStringLiteral("AI Enhanced"));
        EXPECT_EQ(active.text("headerPrivacyNoteText"),
                  QStringLiteral("Issue metadata sent to OpenAI. Your IPA stays local."));

        // The pill opens the popover; an outside click closes it.
        QQuickItem* pill = active.find("headerAIModePill");
        click(pill);
        const QList<QObject*> popups = objectsNamed(active.host.rootItem(), QStringLiteral("aiModePopover"));
        ASSERT_EQ(popups.size(), 1);
        QObject* popup = popups.first();
        ASSERT_TRUE(popup);
        EXPECT_TRUE(QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 2000));
        // A press outside it and its pill closes it (a press on the pill is
        // the pill's own: it toggles the popover).
        EXPECT_TRUE(popup->property("closePolicy").toInt() & 0x2);  // Popup.CloseOnPressOutsideParent
        QTest::mouseClick(active.host.window(), Qt::LeftButton, {}, QPoint(5, 995));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->property("visible").toBool(); }, 2000));
        EXPECT_TRUE(active.host.warnings().isEmpty()) << active.host.warnings().join('\n').toStdString();
    }
    {
        Preview bar("ai-mode-bar", R"({"settings": {"aiExplainerEnabled": true, "aiModel": "gpt-5"},
                                       "preview": {"keys": {"openAI": "sk-proj-abcdefgh1234"}}})");
        EXPECT_EQ(bar.text("aiModeBarText"),
                  QStringLiteral("AI Enhanced · Expert · Issue metadata sent to selected provider"));
    }
}

TEST(MainViewsPreviews, CriteriaPopoverAndOverviewWithAnUpdate)
{
    Preview popover("criteria-popover", R"({"preview": {"installedCriteria": "2026.01.1",
        "criteria": {"state": "update", "version": "2026.03.1", "changelog": "  New upload gates.\n"}}})");
    EXPECT_TRUE(popover.host.warnings().isEmpty()) << popover.host.warnings().join('\n').toStdString();
    EXPECT_EQ(popover.text("criteriaStatusTitle"), QStringLiteral("Update available"));
    EXPECT_EQ(popover.text("criteriaChangelog"), QStringLiteral("New upload gates."));
    EXPECT_TRUE(shown(popover.find("criteriaInstall")));
    EXPECT_TRUE(shown(popover.find("criteriaAvailableVersion")));

    Preview overview("readiness-overview", R"({"preview": {"criteria": {"state": "update", "version": "2026.03.1"}}})");
    EXPECT_TRUE(overview.host.warnings().isEmpty()) << overview.host.warnings().join('\n').toStdString();
    EXPECT_EQ(overview.find("overviewCriteriaVersion")->property("text").toString(), QStringLiteral("bundled"));
    EXPECT_EQ(overview.find("overviewFreshness")->property("text").toString(),
              QStringLiteral("Update 2026.03.1 available"));
}

TEST(MainViewsPreviews, HelpPopoverOpensOnlyWebAddressesAndStaysOpen)
{
    FakeShell shell;
    auto window = shell.window();
    window->setShowHelpPopover(true);
    window->openHelp();
    ASSERT_EQ(shell.urlOpener.opened().size(), 1);
    EXPECT_EQ(shell.urlOpener.opened().front().scheme(), QStringLiteral("https"));
    EXPECT_EQ(shell.urlOpener.opened().front().path(), QStringLiteral("/help"));
    EXPECT_TRUE(window->showHelpPopover());

    Preview help("help-popover");
    EXPECT_TRUE(help.host.warnings().isEmpty()) << help.host.warnings().join('\n').toStdString();
    const auto tips = help.find("helpTips");
    ASSERT_TRUE(tips);
    EXPECT_EQ(help.find("helpDocumentationText")->property("text").toString().right(2), QStringLiteral(" →"));
}

}  // namespace
