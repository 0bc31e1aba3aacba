// The tray item without a tray: its recent scans as stored and shown, the
// popup's actions on the command bus, and a desktop without a tray.

#include <QCoreApplication>
#include <QJsonDocument>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QUrl>
#include <gtest/gtest.h>

#include "Quorvane/Foundation/AppState.hpp"
#include "Quorvane/Foundation/CommandBus.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Scan/MenuBarController.hpp"
#include "Quorvane/Scan/MenuBarPopoverModel.hpp"
#include "Quorvane/Scan/MenuBarRecents.hpp"

using namespace quorvane::app;

namespace {

// Keeps the model's row order, so one list comparison checks both which scans are present and how
// they are sorted.
QStringList names(const MenuBarPopoverModel& model)
{
    QStringList out;
    for (const MenuBarRecentRow& row : model.recentScans()) {
        out << row.name;
    }
    return out;
}

}  // namespace

TEST(MenuBarRecents, NewestFirstAndNoMoreThanThree)
{
    auto preferences = std::make_shared<PreferenceStore>();
    // No bus and empty callbacks are enough here, because the test only reloads and reads and
    // never triggers an action.
    MenuBarPopoverModel model(preferences, nullptr, {}, {});
    EXPECT_FALSE(model.hasRecentScans());

    // The last argument is the date, rising from 1 to 4. With room for three, the fourth call
    // pushes out the entry of date 1, so the One.ipa that remains is the one with score 20, not
    // 90.
    updateMenuBarRecents(*preferences, QStringLiteral("One.ipa"), 90, QStringLiteral("ready"), 1);
    updateMenuBarRecents(*preferences, QStringLiteral("Two.ipa"), 60, QStringLiteral("risky"), 2);
    updateMenuBarRecents(*preferences, QStringLiteral("One.ipa"), 20, QStringLiteral("blocked"), 3);
    updateMenuBarRecents(*preferences, QStringLiteral("Four.ipa"), 80, QStringLiteral("ready"), 4);

    // Read when the popup opens, not before.
    EXPECT_FALSE(model.hasRecentScans());
    // The spy starts after the updates, so it counts only what the reloads emit: one signal as the
    // list goes from empty to filled.
    QSignalSpy changed(&model, &MenuBarPopoverModel::hasRecentScansChanged);
    model.reload();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.recentScansModel()->count(), 3);
    // A scan of the same file again is a row of its own.
    EXPECT_EQ(names(model), (QStringList{QStringLiteral("Four.ipa"), QStringLiteral("One.ipa"), QStringLiteral("Two.ipa")}));
    const MenuBarRecentRow& newest = model.recentScans().first();
    EXPECT_EQ(newest.score, 80);
    EXPECT_EQ(newest.verdict, QStringLiteral("ready"));
    // Reading the same again changes nothing.
    model.reload();
    EXPECT_EQ(changed.count(), 1);

    // Reads the store itself, past the model: dates 4 to 2 show that the oldest entry was dropped
    // when saving and not merely left out of the popup.
    const auto stored = loadMenuBarRecents(*preferences);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].value(QStringLiteral("date")).toDouble(), 4);
    EXPECT_EQ(stored[2].value(QStringLiteral("date")).toDouble(), 2);
}

TEST(MenuBarRecents, StoredValuesThatAreNotRecentsReadAsNone)
{
    struct Case {
        const char* label;
        std::string stored;
        std::size_t rows;
    };
    // One bad element discards the whole list: the valid A.ipa beside the number 3 gives 0 rows,
    // not 1. The limit holds on reading too, so five stored entries give 3 rows, and an entry with
    // nothing but a name still counts.
    const std::vector<Case> cases = {
        {"not JSON", "{[", 0},
        {"an object", R"({"name": "A.ipa"})", 0},
        {"an array with a number", R"([{"name": "A.ipa"}, 3])", 0},
        {"an empty array", "[]", 0},
        {"more than three", R"([{"name":"a"},{"name":"b"},{"name":"c"},{"name":"d"},{"name":"e"}])", 3},
    };
    for (const Case& c : cases) {
        auto preferences = std::make_shared<PreferenceStore>();
        preferences->setValue(MenuBarRecentsKeys::recents, c.stored);
        // The value is stored before the model is built, and no reload follows: the constructor
        // does the first read.
        MenuBarPopoverModel model(preferences, nullptr, {}, {});
        EXPECT_EQ(static_cast<std::size_t>(model.recentScans().size()), c.rows) << c.label;
        EXPECT_EQ(model.hasRecentScans(), c.rows > 0) << c.label;
    }
    // A later scan starts the list afresh over a broken value.
    auto preferences = std::make_shared<PreferenceStore>();
    preferences->setValue(MenuBarRecentsKeys::recents, std::string("not json"));
    // Exactly one entry afterwards means the unreadable value counted as an empty list and did not
    // block the write.
    updateMenuBarRecents(*preferences, QStringLiteral("A.ipa"), 50, QStringLiteral("risky"), 1);
    EXPECT_EQ(loadMenuBarRecents(*preferences).size(), 1u);
}

TEST(MenuBarRecents, RowsTakeTheirSymbolFromTheVerdictAndTintFromTheScore)
{
    struct Case {
        QJsonObject stored;
        QString name;
        int score;
        QString verdict;
        QString symbol;
        QString tint;
    };
    // The scores sit on both sides of each tint boundary: 80 is success, 79 and 50 are warning, 49
    // is red. Symbol and tint are independent, so a blocked scan with score 50 has the cross in
    // the warning tint. RISKY comes back in lower case, and 12.5 becomes 0 rather than 12.
    const std::vector<Case> cases = {
        {{{"name", "A.ipa"}, {"score", 80}, {"verdict", "ready"}}, "A.ipa", 80, "ready", "checkmark.circle.fill", "success"},
        {{{"name", "B.ipa"}, {"score", 79}, {"verdict", "RISKY"}}, "B.ipa", 79, "risky",
         "exclamationmark.triangle.fill", "warning"},
        {{{"name", "C.ipa"}, {"score", 50}, {"verdict", "blocked"}}, "C.ipa", 50, "blocked", "xmark.circle.fill",
         "warning"},
        {{{"name", "D.ipa"}, {"score", 49}, {"verdict", "blocked"}}, "D.ipa", 49, "blocked", "xmark.circle.fill", "red"},
        // Wrong types fall back rather than show garbage.
        {{{"name", 7}, {"score", "high"}, {"verdict", 1}}, "Unknown", 0, "unknown", "checkmark.circle.fill", "red"},
        {{{"score", 12.5}}, "Unknown", 0, "unknown", "checkmark.circle.fill", "red"},
    };
    for (const Case& c : cases) {
        const MenuBarRecentRow row = menuBarRecentRow(c.stored);
        // The cases have no label of their own, so the stored JSON identifies the one that failed.
        const std::string label = QJsonDocument(c.stored).toJson(QJsonDocument::Compact).toStdString();
        EXPECT_EQ(row.name, c.name) << label;
        EXPECT_EQ(row.score, c.score) << label;
        EXPECT_EQ(row.verdict, c.verdict) << label;
        EXPECT_EQ(row.symbol, c.symbol) << label;
        EXPECT_EQ(row.tint, c.tint) << label;
    }
}

TEST(MenuBarPopover, EveryActionBringsTheAppForwardAndPostsItsCommand)
{
    auto preferences = std::make_shared<PreferenceStore>();
    CommandBus bus;
    CommandReceiver receiver;
    // The receiver is attached and active before the model posts anything, so the spies below see
    // every command from the first action on.
    bus.attach(&receiver);
    bus.activate(&receiver);
    int shown = 0;
    int closed = 0;
    // The lambdas count through references; both counters are declared before the model and so
    // outlive it.
    MenuBarPopoverModel model(preferences, &bus, [&] { ++shown; }, [&] { ++closed; });
    QSignalSpy received(&receiver, &CommandReceiver::received);
    // The general signal gives the order of the commands, this one the payload of the dropped
    // file.
    QSignalSpy dropped(&receiver, &CommandReceiver::scanFile);

    model.pickFile();
    model.openHistory();
    model.openApp();
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(closed, 3);

    // Only a local file is taken from a drop, and only the first.
    EXPECT_FALSE(model.dropFiles({}));
    EXPECT_FALSE(model.dropFiles({QUrl(QStringLiteral("https://example.com/App.ipa"))}));
    EXPECT_EQ(shown, 3);
    // The result is true as soon as the drop is accepted, although the callbacks have not run yet.
    EXPECT_TRUE(model.dropFiles({QUrl::fromLocalFile(QStringLiteral("/tmp/First.ipa")),
                                 QUrl::fromLocalFile(QStringLiteral("/tmp/Second.ipa"))}));
    // Not while the drop is handled: the popup's window stays until it returns.
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(closed, 3);
    // Runs the queued part of the drop, which takes both counters from 3 to 4.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(closed, 4);

    QStringList commands;
    for (const auto& call : received) {
        commands << call.at(0).toString();
    }
    // Four actions succeeded but three commands arrived: openApp only brings the app forward and
    // closes the popup, without posting.
    EXPECT_EQ(commands, (QStringList{commandName(Command::chooseFile), commandName(Command::openHistory),
                                     commandName(Command::scanFile)}));
    // Stops the test here if nothing arrived, since the next line reads the first recorded call.
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.first().at(0).toMap().value(QStringLiteral("url")).toUrl(),
              QUrl::fromLocalFile(QStringLiteral("/tmp/First.ipa")));
}

TEST(MenuBarController, WithoutATrayNothingIsShown)
{
    // With a tray present, setup could succeed and the expectations below would not apply.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        GTEST_SKIP() << "this desktop has a tray";
    }
    CommandBus bus;
    AppState app(bus, nullptr, LaunchArguments{});
    QQmlEngine engine;
    // Declared last, so the controller is destroyed before the engine, the app state and the bus
    // it was built on.
    MenuBarController controller(engine, app, std::make_shared<PreferenceStore>());
    EXPECT_FALSE(controller.setup());
    EXPECT_FALSE(controller.isShown());
    // Asking for the popup then is harmless.
    controller.togglePopover();
    EXPECT_FALSE(controller.isShown());
}
