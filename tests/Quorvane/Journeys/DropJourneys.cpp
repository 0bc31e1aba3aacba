// A build dragged from another program's window (a file manager's) and
// dropped on the app's window, with the real pointer: the X server's
// drag and drop protocol carries the file's address from one process to
// the other, as when a person drags a file. Needs the private X server
// and XTEST; skips off screen.

#include <QAccessibleInterface>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>

#include "Journey.hpp"
#include "JourneySession.hpp"
#include "RealPointer.hpp"

namespace quorvane::journeys {
namespace {

class DropJourney : public Journey {
protected:
    void SetUp() override
    {
        Journey::SetUp();
        if (JourneySession::current()->platform() != QLatin1String("xcb")) {
            GTEST_SKIP() << "a drag between two programs needs an X server; the journeys run off screen";
        }
        pointer_ = std::make_unique<RealPointer>();
        if (!pointer_->unavailable().isEmpty()) {
            GTEST_SKIP() << pointer_->unavailable().toStdString();
        }
    }

    void TearDown() override
    {
        pointer_.reset();
        if (source_.state() != QProcess::NotRunning) {
            source_.kill();
            source_.waitForFinished(2000);
        }
        Journey::TearDown();
    }

    // The window of the program the file is dragged from, beside the app's
    // main window (never over it); its centre on the screen.
    QPoint openDragSource(const QString& file)
    {
        const QRect app = mainWindow()->frameGeometry();
        const QRect screen = mainWindow()->screen()->geometry();
        QPoint at(app.right() + 40, app.top() + 40);
        if (at.x() + 80 > screen.right()) {
            at.setX(std::max(0, app.left() - 120));
        }
        source_.setProgram(QStringLiteral(QUORVANE_JOURNEY_DRAG_SOURCE));
        source_.setArguments({file, QString::number(at.x()), QString::number(at.y())});
        source_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        source_.start();
        EXPECT_TRUE(waitForReport("ready", 10s)) << "the drag source's window did not come on screen";
        return at + QPoint(40, 40);
    }

    // Waits for the drag source to report line; keeps what it wrote.
    bool waitForReport(const char* line, std::chrono::milliseconds timeout = 5s)
    {
        return waitUntil(
            [&] {
                reports_ += QString::fromUtf8(source_.readAllStandardOutput());
                return reports_.split(QLatin1Char('\n')).filter(QLatin1String(line)).size() > 0;
            },
            timeout);
    }

    // A person's drag from the source's window to target, held there until
    // the window shows where the drop will go.
    void dragTo(QPoint from, QPoint target)
    {
        const auto reported = [this](const char* line, std::chrono::milliseconds timeout) {
            return waitForReport(line, timeout);
        };
        // The window's highlight, or the drop zone's own state where the
        // drag is over the zone.
        const auto over = [this] {
            if (shownItem(QStringLiteral("windowDropHighlight"))) {
                return true;
            }
            QQuickItem* zone = shownItem(QStringLiteral("scan-drop-zone"));
            return zone && zone->property("dragOver").toBool();
        };
        ASSERT_TRUE(dragWithRealPointer(*pointer_, from, target, reported, over))
            << "the drag never started in the source, or the window never showed it over itself (" << reports_.toStdString()
            << ")";
    }

    // The pointer, still pressed in a drag, moved on to target in steps
    // (each step let both programs answer, as dragWithRealPointer does).
    void moveDragTo(QPoint from, QPoint target)
    {
        constexpr int steps = 16;
        for (int step = 1; step <= steps; ++step) {
            pointer_->moveTo(from + (target - from) * step / steps);
            settle(30ms);
        }
    }

    // The zone's child named name (null when it has none).
    static QQuickItem* zoneChild(QQuickItem* zone, const char* name)
    {
        return zone->findChild<QQuickItem*>(QString::fromLatin1(name));
    }

    // What a person sees on the drop zone while a build hovers over it, and
    // what a screen reader reads there: the texts, the badge, the chips and
    // the sample button faded out, the halo, the sweep; the window's own
    // highlight stays away.
    void expectHoverStates(QQuickItem* zone)
    {
        QQuickItem* title = zoneChild(zone, "dropZoneTitle");
        QQuickItem* subtitle = zoneChild(zone, "dropZoneSubtitle");
        ASSERT_TRUE(title && subtitle);
        EXPECT_TRUE(waitUntil([&] { return zone->property("dragOver").toBool(); }, 3s))
            << "the drop zone never saw the drag over it";
        EXPECT_TRUE(waitForText(QStringLiteral("Release to scan"), 3s));
        EXPECT_TRUE(waitForText(QStringLiteral("Quorvane is ready to inspect this archive"), 3s));
        QAccessibleInterface* titleText = accessible(title);
        QAccessibleInterface* subtitleText = accessible(subtitle);
        ASSERT_TRUE(titleText && subtitleText) << "the zone's texts are not readable by a screen reader";
        EXPECT_EQ(titleText->text(QAccessible::Name), QStringLiteral("Release to scan"));
        EXPECT_EQ(subtitleText->text(QAccessible::Name), QStringLiteral("Quorvane is ready to inspect this archive"));
        QQuickItem* zoneControl = zoneChild(zone, "dropZoneArea");
        ASSERT_NE(zoneControl, nullptr);
        EXPECT_EQ(accessibleName(zoneControl), QStringLiteral("Drop zone for IPA or xcarchive files"));
        EXPECT_EQ(zoneChild(zone, "dropZoneBadgeSymbol")->property("symbolName").toString(),
                  QStringLiteral("tray.and.arrow.down.fill"));
        QQuickItem* badge = zoneChild(zone, "dropZoneBadge");
        EXPECT_TRUE(waitUntil([&] { return qFuzzyCompare(badge->scale(), 1.1); }, 3s))
            << "the badge rests at " << badge->scale() << ", not 1.1";
        EXPECT_TRUE(waitForGone(QStringLiteral("dropZoneChips"), 3s)) << "the file-type chips stay";
        EXPECT_TRUE(waitForGone(QStringLiteral("trySampleButton"), 3s)) << "the sample button stays";
        EXPECT_NE(shownItem(QStringLiteral("dropZoneDragFill")), nullptr);
        // The halo expands once, to 1.6, fading out; the sweep turns once.
        QQuickItem* halo = zoneChild(zone, "haloRing");
        ASSERT_NE(halo, nullptr);
        EXPECT_TRUE(waitUntil([&] { return qFuzzyCompare(halo->scale(), 1.6) && halo->opacity() == 0; }, 5s))
            << "the halo did not expand (scale " << halo->scale() << ")";
        QQuickItem* sweep = zoneChild(zone, "dropZoneSweep");
        ASSERT_NE(sweep, nullptr);
        EXPECT_TRUE(sweep->isVisible());
        EXPECT_TRUE(waitUntil([&] { return sweep->property("travel").toDouble() == 1.0; }, 5s))
            << "the sweep did not run round the card";
        EXPECT_EQ(shownItem(QStringLiteral("windowDropHighlight")), nullptr)
            << "the window's highlight covers the drop zone";
    }

    // Whether the history file names the file at path.
    bool historyNames(const QString& path) const
    {
        QFile file(historyFile());
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(QFileInfo(path).fileName().toUtf8());
    }

    std::unique_ptr<RealPointer> pointer_;
    QProcess source_;
    QString reports_;
};

TEST_F(DropJourney, ABuildDroppedOnTheDropZoneIsScannedAndKeptInTheHistory)
{
    const QString build = sampleBuild("full-good");
    ASSERT_FALSE(build.isEmpty());
    launch();
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* zone = waitForShown(QStringLiteral("scan-drop-zone"));
    ASSERT_NE(zone, nullptr);
    waitForSteady(zone);
    const QPoint from = openDragSource(build);
    ASSERT_FALSE(HasFatalFailure());
    const QPoint target = mainWindow()->mapToGlobal(sceneRect(zone).center().toPoint());

    dragTo(from, target);
    ASSERT_FALSE(HasFatalFailure());
    // Over the drop zone, the zone shows what will happen.
    expectHoverStates(zone);
    screenshot(QStringLiteral("dragging-over"));

    pointer_->releaseLeft();
    bool scanning = false;
    QQuickItem* results = nullptr;
    waitUntil(
        [&] {
            scanning = scanning || shownItem(QStringLiteral("scan-progress-card")) != nullptr;
            return (results = shownItem(QStringLiteral("scan-results-panel"))) != nullptr;
        },
        60s);
    EXPECT_TRUE(waitForReport("dropped")) << "the drag source never heard that its drop ended";
    EXPECT_FALSE(reports_.contains(QLatin1String("dropped 0"))) << "the app refused the drop: " << reports_.toStdString();
    ASSERT_NE(results, nullptr) << "no results after the drop (the scan " << (scanning ? "started" : "never started") << ")";
    EXPECT_EQ(shownItem(QStringLiteral("windowDropHighlight")), nullptr) << "the drop highlight stays after the drop";
    // The results are the dropped file's.
    EXPECT_TRUE(waitForText(QFileInfo(build).fileName()));
    screenshot(QStringLiteral("results"));
    EXPECT_TRUE(waitUntil([&] { return storedHistoryCount() == 1 && historyNames(build); }, 10s))
        << "the history file does not hold the dropped build (" << storedHistoryCount() << " entries)";
}

// Elsewhere on the start screen the window shows where a build goes; on
// the drop zone the zone takes over, and it comes back to rest when the
// drag leaves it. Dropped there, the build is scanned.
TEST_F(DropJourney, TheDropZoneTakesOverFromTheWindowWhileABuildHoversOverIt)
{
    const QString build = sampleBuild("full-good");
    ASSERT_FALSE(build.isEmpty());
    launch();
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* zone = waitForShown(QStringLiteral("scan-drop-zone"));
    QQuickItem* header = waitForShown(QStringLiteral("header"));
    ASSERT_TRUE(zone && header);
    waitForSteady(zone);
    const QPoint from = openDragSource(build);
    ASSERT_FALSE(HasFatalFailure());
    const QPoint overHeader = mainWindow()->mapToGlobal(sceneRect(header).center().toPoint());
    const QPoint overZone = mainWindow()->mapToGlobal(sceneRect(zone).center().toPoint());

    dragTo(from, overHeader);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(waitForShown(QStringLiteral("windowDropHighlight"), 3s), nullptr) << "the window shows no drop highlight";
    EXPECT_FALSE(zone->property("dragOver").toBool());
    EXPECT_TRUE(waitForText(QStringLiteral("Drag & Drop IPA or xcarchive file"), 1s));
    screenshot(QStringLiteral("over-the-header"));

    moveDragTo(overHeader, overZone);
    EXPECT_TRUE(waitForGone(QStringLiteral("windowDropHighlight"), 3s)) << "the window's highlight stays over the drop zone";
    expectHoverStates(zone);
    ASSERT_FALSE(HasFatalFailure());
    screenshot(QStringLiteral("over-the-zone"));

    // Off the zone again: the zone rests, the window shows its highlight.
    moveDragTo(overZone, overHeader);
    EXPECT_NE(waitForShown(QStringLiteral("windowDropHighlight"), 3s), nullptr);
    EXPECT_TRUE(waitUntil([&] { return !zone->property("dragOver").toBool(); }, 3s));
    EXPECT_TRUE(waitForText(QStringLiteral("Drag & Drop IPA or xcarchive file"), 3s));
    EXPECT_NE(waitForShown(QStringLiteral("trySampleButton"), 3s), nullptr) << "the sample button does not come back";
    EXPECT_NE(waitForShown(QStringLiteral("dropZoneChips"), 3s), nullptr) << "the file-type chips do not come back";
    EXPECT_EQ(zoneChild(zone, "dropZoneBadgeSymbol")->property("symbolName").toString(), QStringLiteral("doc.badge.plus"));

    moveDragTo(overHeader, overZone);
    EXPECT_TRUE(waitUntil([&] { return zone->property("dragOver").toBool(); }, 3s));
    EXPECT_TRUE(waitForText(QStringLiteral("Release to scan"), 3s));
    pointer_->releaseLeft();
    EXPECT_TRUE(waitForReport("dropped")) << "the drag source never heard that its drop ended";
    EXPECT_FALSE(reports_.contains(QLatin1String("dropped 0"))) << "the app refused the drop: " << reports_.toStdString();
    EXPECT_NE(waitForShown(QStringLiteral("scan-results-panel"), 60s), nullptr) << "no results after the drop";
    EXPECT_TRUE(waitForText(QFileInfo(build).fileName()));
    EXPECT_TRUE(waitUntil([&] { return storedHistoryCount() == 1 && historyNames(build); }, 10s));
}

// Dropped on the history screen, a build is scanned on the scan screen.
TEST_F(DropJourney, ABuildDroppedOnTheHistoryScreenIsScanned)
{
    const QString build = sampleBuild("full-good");
    ASSERT_FALSE(build.isEmpty());
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] { return storedHistoryCount() == 1; }, 10s));
    click(QStringLiteral("header-history-button"));
    QQuickItem* history = waitForShown(QStringLiteral("history-view"));
    ASSERT_NE(history, nullptr);
    const QPoint from = openDragSource(build);
    ASSERT_FALSE(HasFatalFailure());
    dragTo(from, mainWindow()->mapToGlobal(sceneRect(history).center().toPoint()));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(waitForShown(QStringLiteral("windowDropHighlight"), 3s), nullptr) << "the window shows no drop highlight";
    pointer_->releaseLeft();
    EXPECT_TRUE(waitForGone(QStringLiteral("history-view"), 10s)) << "the history screen stays after the drop";
    EXPECT_TRUE(waitUntil([&] { return storedHistoryCount() == 2 && historyNames(build); }, 60s))
        << "the dropped build never reached the history file (" << storedHistoryCount() << " entries)";
    EXPECT_NE(waitForShown(QStringLiteral("scan-results-panel"), 10s), nullptr);
    EXPECT_TRUE(waitForText(QFileInfo(build).fileName()));
    screenshot(QStringLiteral("results"));
}

}  // namespace
}  // namespace quorvane::journeys
