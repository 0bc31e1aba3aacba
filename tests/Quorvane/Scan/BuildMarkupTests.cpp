// A build's texts are never markup on screen: the crafted build of
// scripts/hostile-builds (HTML with an image on a loopback server in every
// text), scanned, shown in every registered view with every tooltip open,
// is shown as text, and the image is never fetched. Every tooltip of the
// app is the design system's plain one.

#include <gtest/gtest.h>

#include "Quorvane/Scan/CoreScanner.hpp"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QQmlNetworkAccessManagerFactory>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include <atomic>
#include <mutex>

#include "Quorvane/Foundation/Fixture.hpp"
#include "Quorvane/Foundation/ViewHost.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "QuorvaneCore/Model/ScanHistoryEntry.hpp"
#include "tests/support/HostileBuilds.hpp"
#include "tests/support/LoopbackServer.hpp"
#include "tests/support/PrivateTmpdir.hpp"

using namespace quorvane;
using namespace quorvane::app;

namespace {

// Every request the engine makes, of any kind, for any item.
class RecordingManager final : public QNetworkAccessManager {
public:
    RecordingManager(QObject* parent, QStringList* requests, std::mutex* mutex)
        : QNetworkAccessManager(parent), requests_(requests), mutex_(mutex)
    {
    }

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* data) override
    {
        {
            const std::lock_guard lock(*mutex_);
            *requests_ << request.url().toString();
        }
        return QNetworkAccessManager::createRequest(operation, request, data);
    }

private:
    QStringList* requests_;
    std::mutex* mutex_;
};

class RecordingFactory final : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager* create(QObject* parent) override { return new RecordingManager(parent, &requests, &mutex); }
    QStringList seen()
    {
        const std::lock_guard lock(mutex);
        return requests;
    }

private:
    QStringList requests;
    std::mutex mutex;
};

const QString markupMark = QStringLiteral("<b>bold</b>");

// Items below root (the root included), popups' items too.
void collectItems(QQuickItem* item, QList<QQuickItem*>& out)
{
    if (item == nullptr) {
        return;
    }
    out << item;
    for (QQuickItem* child : item->childItems()) {
        collectItems(child, out);
    }
}

struct Shown {
    int markupTexts = 0;       // text items showing the build's markup
    QStringList richTexts;     // ... of them, those not shown as plain text
    int tooltips = 0;
};

// Opens every tooltip at once, then looks at every text item of the window.
Shown inspect(ViewHost& host)
{
    Shown shown;
    // A tooltip belongs to the item it is declared in.
    QList<QQuickItem*> items;
    collectItems(host.window()->contentItem(), items);
    // Opening a tooltip can add or remove children: walk a guarded copy.
    QList<QPointer<QObject>> children;
    for (QQuickItem* item : items) {
        for (QObject* child : item->children()) {
            children << child;
        }
    }
    for (const QPointer<QObject>& child : children) {
        {
            if (child && child->objectName() == QStringLiteral("plainToolTip")) {
                child->setProperty("showAfter", 0);
                child->setProperty("shown", true);
                shown.tooltips += child->property("visible").toBool() ? 1 : 0;
            }
        }
    }
    host.grab();
    items.clear();
    collectItems(host.window()->contentItem(), items);
    for (QQuickItem* item : items) {
        const QVariant text = item->property("text");
        if (!text.isValid() || !text.toString().contains(markupMark)) {
            continue;
        }
        ++shown.markupTexts;
        const QVariant format = item->property("textFormat");
        // Text and TextEdit say how they read text; TextInput and the fields
        // built on it only ever show plain text.
        if (format.isValid() && format.toInt() != 0 /* Text.PlainText */) {
            shown.richTexts << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(item->metaObject()->className()),
                                                            item->objectName());
        }
    }
    return shown;
}

QJsonValue toQJson(const json::Json& value)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(value.dump()));
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

}  // namespace

TEST(BuildMarkup, IsShownAsTextInEveryViewAndNothingIsFetched)
{
    std::atomic<int> fetched = 0;
    quorvane::testing::LoopbackServer server(
        [&fetched](const quorvane::testing::LoopbackRequest&, quorvane::testing::LoopbackConnection& connection) {
            ++fetched;
            connection.sendResponse(404, "");
        });
    quorvane::testing::PrivateTmpdir tmp;
    const auto builds = quorvane::testing::writeHostileBuilds(tmp.path() / "in", 4096, server.url("/fetched.png"));
    ASSERT_TRUE(builds) << "scripts/hostile-builds did not run";
    auto scanned = ComplianceScanner().scan(builds->markup);
    ASSERT_TRUE(scanned);
    const ComplianceScanner::Scan& scan = *scanned;

    // The build's result everywhere a view takes one: results, issues,
    // review room, history, the window's sidebar and announcement, the
    // menu bar's recent scans.
    const std::string markupName = scan.appInfo.bundleName.value_or("?");
    ASSERT_NE(markupName.find("<b>bold</b>"), std::string::npos);
    const auto entry = ScanHistoryEntry::make("0D5B3E1A-0000-4000-8000-000000000001", std::nullopt,
                                              scan.appInfo.fileName, builds->markup.string(), Date{7.9e8},
                                              scan.appInfo, "HIGH", scan.result.riskScore, scan.result);
    const QJsonArray history{toQJson(entry.toJSON())};
    const QString markupText = QString::fromStdString(markupName);
    QJsonObject document{
        {QStringLiteral("scanResult"), toQJson(scan.result.toJSON())},
        {QStringLiteral("appInfo"), toQJson(scan.appInfo.toJSON())},
        {QStringLiteral("history"), history},
        {QStringLiteral("now"), 7.9e8 + 3600},
        {QStringLiteral("menuBarRecents"),
         QJsonArray{QJsonObject{{QStringLiteral("name"), markupText},
                                {QStringLiteral("score"), 40},
                                {QStringLiteral("verdict"), QStringLiteral("blocked")},
                                {QStringLiteral("date"), 1797400000}}}},
        {QStringLiteral("window"),
         QJsonObject{{QStringLiteral("history"), history},
                     {QStringLiteral("announcement"),
                      QJsonObject{{QStringLiteral("id"), QStringLiteral("m1")},
                                  {QStringLiteral("title"), markupText},
                                  {QStringLiteral("message"), markupText},
                                  {QStringLiteral("actionTitle"), markupText},
                                  {QStringLiteral("actionURL"), QStringLiteral("https://example.com/")},
                                  {QStringLiteral("tone"), QStringLiteral("warning")}}}}},
    };
    const auto loaded = parseFixture(QJsonDocument(document).toJson());
    ASSERT_TRUE(loaded.fixture) << loaded.error.toStdString();

    int markupShown = 0;
    int tooltipsShown = 0;
    for (const QString& name : ViewRegistry::app().names()) {
        SCOPED_TRACE(name.toStdString());
        RecordingFactory network;
        ViewHost host;
        host.engine().setNetworkAccessManagerFactory(&network);
        ViewHostOptions options;
        options.size = QSize(1200, 1000);
        options.fontFamily = QStringLiteral("DejaVu Sans");
        ASSERT_TRUE(host.load(*ViewRegistry::app().find(name), *loaded.fixture, options)) << host.error().toStdString();
        const Shown shown = inspect(host);
        EXPECT_TRUE(shown.richTexts.isEmpty()) << shown.richTexts.join(QStringLiteral(", ")).toStdString();
        markupShown += shown.markupTexts;
        tooltipsShown += shown.tooltips;
        QTest::qWait(20);
        const QStringList seen = network.seen();
        for (const QString& url : seen) {
            EXPECT_FALSE(url.startsWith(QStringLiteral("http"))) << url.toStdString();
        }
    }
    // The markup was on screen (as text) in many places, with tooltips open.
    EXPECT_GT(markupShown, 10);
    EXPECT_GT(tooltipsShown, 3);
    QTest::qWait(100);
    EXPECT_EQ(fetched.load(), 0);
}

// The design system's tooltip shows markup as the text it is, and nothing
// it names is fetched.
TEST(BuildMarkup, TheDesignSystemToolTipShowsPlainText)
{
    RecordingFactory network;
    ViewHost host;
    host.engine().setNetworkAccessManagerFactory(&network);
    ViewHostOptions options;
    options.size = QSize(400, 300);
    ASSERT_TRUE(host.loadText(R"(
import QtQuick
import QuorvaneDesignSystem
Rectangle {
    color: Theme.colors.windowBackground
    Rectangle {
        x: 20; y: 20; width: 60; height: 30
        PlainToolTip {
            objectName: "tip"
            shown: true
            showAfter: 0
            text: '<img src="http://127.0.0.1:9/x.png"><b>bold</b> and more text that wraps over several lines '
                  + 'within the readable width of a tooltip, '.repeat(20)
        }
    }
}
)",
                              options))
        << host.error().toStdString();
    host.grab();
    QObject* tip = host.rootItem()->findChild<QObject*>(QStringLiteral("tip"));
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->property("visible").toBool());
    auto* content = qobject_cast<QQuickItem*>(tip->property("contentItem").value<QObject*>());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->property("textFormat").toInt(), 0);
    EXPECT_TRUE(content->property("text").toString().startsWith(QStringLiteral("<img src=")));
    // It wraps within its width and ends after a few lines.
    EXPECT_LE(tip->property("width").toDouble(), 360.0);
    EXPECT_LE(content->height(), 8 * 20.0);
    EXPECT_TRUE(network.seen().isEmpty()) << network.seen().join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
}

// No QML file shows a tooltip of its own: the attached ToolTip of Qt Quick
// Controls reads its text as rich text.
TEST(BuildMarkup, EveryToolTipIsTheDesignSystemOne)
{
    const QString root = QStringLiteral(QUORVANE_TESTS_DIR "/..");
    const QRegularExpression ownToolTip(QStringLiteral(R"((?<![A-Za-z])(?:[A-Za-z]+\.)?ToolTip\s*(?:\.|\{))"));
    int files = 0;
    for (const QString& folder : {QStringLiteral("/Quorvane"), QStringLiteral("/QuorvaneDesignSystem")}) {
        QDirIterator it(root + folder, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QStringLiteral("/PlainToolTip.qml"))) {
                continue;
            }
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            ++files;
            const QString source = QString::fromUtf8(file.readAll());
            const auto match = ownToolTip.match(source);
            EXPECT_FALSE(match.hasMatch()) << path.toStdString() << ": " << match.captured().toStdString();
        }
    }
    EXPECT_GT(files, 50);
}
