// The real application in this process (its QML, preferences file, history
// file, scanner and services), driven as a person drives it: clicks and keys
// delivered to the window where the item shows, wheel turns to bring it
// into view; then what shows and what lasts is checked. Each test launches
// it over a private settings file, data folder and temporary directory.

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWheelEvent>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

#include "tests/Quorvane/LaunchedApp.hpp"
#include "Quorvane/Settings/AppInfoDictionary.hpp"
#include "QuorvaneCore/Criteria/IPAScanner.hpp"
#include "QuorvaneCore/Model/ScanHistoryManager.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"
#include "QuorvaneCore/Pipeline/UITestIPAFixtureBuilder.hpp"
#include "tests/support/LargeArchive.hpp"
#include "tests/support/SampleRecords.hpp"

using namespace quorvane::app;
using quorvane::app::testing::LaunchedApp;
using quorvane::app::testing::collect;
using quorvane::app::testing::pumpUntil;
namespace sfs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// "15s", "1m 05s" as a number of seconds.
std::optional<int> secondsOf(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int total = 0;
    for (const QString& part : parts) {
        bool ok = false;
        const int value = part.chopped(1).toInt(&ok);
        if (!ok) {
            return std::nullopt;
        }
        total += part.endsWith(QLatin1Char('m')) ? value * 60 : value;
    }
    return parts.isEmpty() ? std::nullopt : std::optional<int>(total);
}

quorvane::ScanHistoryEntry storedScan(const std::string& id, const std::string& name, const std::string& bundle,
                                      quorvane::ScanResult result)
{
    quorvane::AppInfo info;
    info.fileName = name;
    info.bundleName = name;
    info.bundleIdentifier = bundle;
    return quorvane::ScanHistoryEntry::make(id, std::nullopt, name, "/builds/" + name,
                                            quorvane::Date::fromUnixSeconds(1'700'000'000), info,
                                            std::string(quorvane::json::toText(result.riskLevel)), result.riskScore,
                                            result, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                            std::nullopt);
}

}  // namespace

// The stored history is read at launch: the sidebar lists it before any
// scan, and the sample's result compares with its earlier stored scan
// ("pts vs last scan"); opening another app's stored scan shows no
// comparison with the sample.
TEST(AppWindow, TheStoredHistoryIsThereFromTheLaunchAndGivesTheComparison)
{
    quorvane::ScanResult earlier = quorvane::testing::fullScanResult();
    earlier.submissionVerdict->decision = quorvane::AppStoreDecision::ready;
    earlier.submissionVerdict->score = 95;
    LaunchedApp::Options options;
    options.arguments = {QStringLiteral("-uitest-ipa-profile"), QStringLiteral("full-bad")};
    options.before = [&](LaunchedApp& app) {
        const quorvane::ScanHistoryManager history(app.data() / "Quorvane");
        history.saveEntry(storedScan("other", "Other.ipa", "com.example.other", quorvane::testing::fullScanResult()));
        history.saveEntry(storedScan("earlier", "Earlier.ipa", "com.quorvane.uitest.ScreenshotTestApp", earlier));
    };
    LaunchedApp app(options);
    ASSERT_NE(app.window(), nullptr);

    // Before the sample's scan has ended, the sidebar lists the stored scans.
    QQuickItem* first = app.waitShown(QStringLiteral("sidebarHistoryRow0"), 5s);
    ASSERT_NE(first, nullptr) << "no recent scans at launch";
    EXPECT_EQ(first->property("name").toString(), QStringLiteral("Earlier.ipa"));
    EXPECT_NE(app.shown(QStringLiteral("sidebarHistoryRow1")), nullptr);

    QQuickItem* delta = app.waitShown(QStringLiteral("verdictDeltaChip"), 60s);
    ASSERT_NE(delta, nullptr) << "no comparison with the stored scan of the same app";
    EXPECT_TRUE(app.text(QStringLiteral("verdictDeltaText"), delta).endsWith(QStringLiteral(" pts vs last scan")))
        << app.text(QStringLiteral("verdictDeltaText"), delta).toStdString();

    // The sample's scan is listed first now; opening the other app's
    // stored scan drops the comparison.
    ASSERT_TRUE(pumpUntil([&] {
        QQuickItem* row = app.shown(QStringLiteral("sidebarHistoryRow2"));
        return row && app.shown(QStringLiteral("sidebarHistoryRow0"))->property("name").toString() !=
                          QStringLiteral("Earlier.ipa");
    }));
    QQuickItem* other = nullptr;
    for (int i = 0; i < 3 && !other; ++i) {
        QQuickItem* row = app.shown(QStringLiteral("sidebarHistoryRow%1").arg(i));
        if (row && row->property("name").toString() == QStringLiteral("Other.ipa")) {
            other = row;
        }
    }
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(app.click(other));
    ASSERT_TRUE(pumpUntil([&] { return app.text(QStringLiteral("fileNameText")) == QStringLiteral("Other.ipa"); }));
    EXPECT_TRUE(pumpUntil([&] { return app.shown(QStringLiteral("verdictDeltaChip")) == nullptr; }, 5s))
        << "another app's scan is compared with the sample";
}

// While a large build unpacks, the card's percentage and ring move with the
// bytes (before the first step after the unpacking); the duration shown on
// the results is the whole wait, unpacking included.
TEST(AppWindow, UnpackingMovesTheCardAndCountsInTheDuration)
{
    LaunchedApp::Options options;
    options.before = [](LaunchedApp& app) {
        quorvane::testing::writeLargeIPA(app.builds() / "Large.ipa", 1536ULL * 1024 * 1024);
    };
    options.arguments = {};
    LaunchedApp app(options);
    const QString archive = QString::fromStdString((app.builds() / "Large.ipa").string());
    QElapsedTimer waited;
    waited.start();
    app.app().openFile(archive);

    QQuickItem* card = app.waitShown(QStringLiteral("scan-progress-card"), 10s);
    ASSERT_NE(card, nullptr);
    int seenWhileUnpacking = 0;
    double ringWhileUnpacking = 0;
    ASSERT_TRUE(pumpUntil([&] {
        QQuickItem* percent = app.shown(QStringLiteral("scanPercent"), card);
        QQuickItem* ring = app.shown(QStringLiteral("heroRing"), card);
        QQuickItem* engine = app.shown(QStringLiteral("telemetryEngine"), card);
        if (!percent || !ring || !engine || engine->property("value").toString() != QStringLiteral("Extracting archive")) {
            return !app.shown(QStringLiteral("scan-progress-card"));
        }
        seenWhileUnpacking = std::max(seenWhileUnpacking, percent->property("text").toString().chopped(1).toInt());
        ringWhileUnpacking = std::max(ringWhileUnpacking, ring->property("to").toDouble());
        return false;
    }, 120s));
    EXPECT_GE(seenWhileUnpacking, 5) << "the percentage sat still while the build unpacked";
    EXPECT_GT(ringWhileUnpacking, 0.04) << "the ring sat still while the build unpacked";

    QQuickItem* duration = app.waitShown(QStringLiteral("scanDurationText"), 120s);
    const double seconds = waited.elapsed() / 1000.0;
    ASSERT_NE(duration, nullptr);
    const auto shownSeconds = secondsOf(duration->property("text").toString());
    ASSERT_TRUE(shownSeconds.has_value()) << duration->property("text").toString().toStdString();
    EXPECT_GE(*shownSeconds, 1);
    EXPECT_LE(*shownSeconds, static_cast<int>(seconds) + 1);
    EXPECT_GE(*shownSeconds + 2, static_cast<int>(seconds * 0.8)) << "the unpacking is missing from the duration";
}

// An .xcarchive named with a trailing slash (the command line, a drop) is
// scanned as the folder it names; the drop zone's panel takes an
// .xcarchive folder like a file.
TEST(AppWindow, AnXcarchiveFolderIsScannedHoweverItIsGiven)
{
    LaunchedApp::Options options;
    sfs::path archive;
    options.before = [&](LaunchedApp& app) {
        const auto ipa = quorvane::UITestIPAFixtureBuilder::buildSampleArchive(false, app.builds());
        const auto unpacked = quorvane::IPAScanner::extractArchive(ipa);
        ASSERT_TRUE(unpacked.has_value());
        archive = app.builds() / "Moss.xcarchive";
        sfs::create_directories(archive / "Products");
        sfs::rename(*unpacked / "Payload", archive / "Products" / "Applications");
        sfs::remove_all(*unpacked);
    };
    LaunchedApp app(options);
    ASSERT_FALSE(archive.empty());

    // From the command line, with the slash a shell completes.
    app.app().openFile(QString::fromStdString(archive.string() + "/"));
    QQuickItem* name = app.waitShown(QStringLiteral("fileNameText"), 60s);
    ASSERT_NE(name, nullptr) << app.text(QStringLiteral("scan-error-card")).toStdString();
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("Moss.xcarchive"));
    EXPECT_EQ(app.shown(QStringLiteral("scan-error-card")), nullptr);
    EXPECT_EQ(app.shown(QStringLiteral("scan-inline-error-card")), nullptr);

    // A new scan; a click on the drop zone opens the panel, where the
    // folder's name is typed and Return opens it.
    app.key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(app.click(QStringLiteral("scan-drop-zone")));
    QFileDialog* panel = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                panel = dialog;
            }
        }
        return panel != nullptr;
    }, 10s));
    auto* field = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, QString::fromStdString(archive.string()));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(pumpUntil([&] { return !panel->isVisible(); }, 5s)) << "the panel entered the folder instead";
    ASSERT_TRUE(pumpUntil([&] { return app.text(QStringLiteral("fileNameText")) == QStringLiteral("Moss.xcarchive"); },
                          60s));
}

// The About panel and the settings' About tab show one version and build.
TEST(AppWindow, AboutAndTheSettingsShowTheSameVersionAndBuild)
{
    LaunchedApp::Options options;
    options.arguments = {QStringLiteral("-uitest-open-about")};
    LaunchedApp app(options);
    QQuickItem* version = app.waitShown(QStringLiteral("aboutVersion"), 10s);
    ASSERT_NE(version, nullptr);
    const QString aboutLine = version->property("text").toString();

    app.key(Qt::Key_Comma, Qt::ControlModifier);
    QQuickWindow* settings = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->objectName() == QStringLiteral("settingsWindow") && window->isVisible()) {
                settings = qobject_cast<QQuickWindow*>(window);
            }
        }
        return settings != nullptr;
    }, 10s));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    ASSERT_TRUE(app.click(app.waitShown(QStringLiteral("settingsTab2"), 5s, settings->contentItem())));
    QQuickItem* value = app.waitShown(QStringLiteral("versionValue"), 5s, settings->contentItem());
    ASSERT_NE(value, nullptr);
    const QString settingsLine = value->property("text").toString();

    const auto info = AppInfoDictionary::running(*quorvane::Preferences::standard());
    const QString build = QString::fromStdString(readBundleBuild(info));
    EXPECT_NE(build, QStringLiteral("\u2014"));
    EXPECT_TRUE(aboutLine.contains(QStringLiteral("(Build ") + build + QStringLiteral(")"))) << aboutLine.toStdString();
    EXPECT_EQ(aboutLine, QStringLiteral("Version ") + settingsLine);
}
