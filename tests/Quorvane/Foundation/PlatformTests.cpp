/*
 * Checks the services between the app and the desktop: stored preferences, timed actions, web
 * links, names on screen, feedback, alerts, file panels and appearance. Preferences are mostly
 * tested by letting one store go and reading its file through a new one, so what counts is what
 * reached the file. The other services are largely driven by hand, with a clock the test moves,
 * answers it scripts and desktop settings it sets. The test of the system's file panel is
 * different: it opens real windows and needs them to get the focus. Every test builds its own
 * objects, so the tests do not depend on their order.
 */
#include <gtest/gtest.h>

#include <thread>

#include <sys/stat.h>

#include <QApplication>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "Quorvane/Foundation/AppearanceService.hpp"
#include "Quorvane/Foundation/DisplayText.hpp"
#include "Quorvane/Foundation/PreferenceKeys.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneDesignSystem/Qml/MotionObject.hpp"
#include "QuorvaneDesignSystem/Qml/ThemeObject.hpp"

using namespace quorvane;
using namespace quorvane::app;
using design::ColorScheme;

TEST(PreferenceStore, KeepsTypesThroughTheSettingsFileAndSignalsChanges)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Quorvane.conf"));
    {
        // The store owns its settings object. The end of this block destroys both, so the store
        // opened afterwards has only the file to go by.
        PreferenceStore store(std::make_unique<QSettings>(path, QSettings::IniFormat));
        QSignalSpy changed(&store, &PreferenceStore::changed);
        store.setValue(PreferenceKeys::designTheme, std::string("tlou"));
        store.setValue(PreferenceKeys::aiExplainerEnabled, true);
        store.setValue("windowCount", std::int64_t{3});
        store.setValue("recent", std::vector<std::string>{"a.ipa", "b.zip"});
        // One signal for each write, carrying the key as its argument. The removal further down
        // counts as a change too and makes five.
        ASSERT_EQ(changed.count(), 4);
        EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("designTheme"));
        store.removeValue("windowCount");
        EXPECT_EQ(changed.count(), 5);
        EXPECT_FALSE(store.value("windowCount"));
    }
    // A fresh store over the same file reads the same values and types.
    PreferenceStore reopened(std::make_unique<QSettings>(path, QSettings::IniFormat));
    EXPECT_EQ(reopened.string(PreferenceKeys::designTheme), "tlou");
    EXPECT_EQ(reopened.boolean(PreferenceKeys::aiExplainerEnabled), true);
    EXPECT_EQ(reopened.stringList("recent"), (std::vector<std::string>{"a.ipa", "b.zip"}));
    // A key not written reads as absent; the QML reader gives its default.
    EXPECT_FALSE(reopened.value(PreferenceKeys::scanNotificationsEnabled));
    // The same key is absent for value() but true for read(), which falls back to the default. The
    // app language has no default, so read() returns an invalid QVariant for it.
    EXPECT_EQ(reopened.read(QStringLiteral("scanNotificationsEnabled")), QVariant(true));
    EXPECT_EQ(reopened.read(QStringLiteral("aiModel")), QVariant(QStringLiteral("claude-haiku-4-5")));
    EXPECT_FALSE(reopened.read(QStringLiteral("appLanguage")).isValid());

    // A stored Boolean key holding some other text reads as absent.
    QSettings(path, QSettings::IniFormat).setValue(QStringLiteral("aiExplainerEnabled"), QStringLiteral("maybe"));
    // The text was written past the store, as a hand-edited file might have it. "maybe" is neither
    // true nor false, and it must not be taken for either.
    PreferenceStore spoiled(std::make_unique<QSettings>(path, QSettings::IniFormat));
    EXPECT_FALSE(spoiled.boolean(PreferenceKeys::aiExplainerEnabled));
}

// Every key keeps the kind it was written with after a restart, not only the
// keys with a default: the interrupted-scan flag, the AI tip's closed flag
// and counter, one-item lists, texts that look like numbers or Booleans.
TEST(PreferenceStore, EveryKindReadsBackAsWrittenFromANewStoreOverTheSameFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Quorvane.ini"));
    using List = std::vector<std::string>;
    // The values are picked where an INI file alone would blur the kind: true beside the text
    // "true", 2.0 beside whole numbers, a list of one item beside a plain text, no items beside
    // one empty item. 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour
    // through one would read back as ...992. A leading @ marks special values in QSettings' own
    // notation, so as plain text it must survive escaping.
    const std::vector<std::pair<std::string, PreferenceValue>> written = {
        {"quorvane_scan_was_running", true},
        {"quorvane.tips.aiModeBarTip.closed", false},
        {"quorvane.tips.aiModeBarFirstActivation.donations", std::int64_t{3}},
        {"negative", std::int64_t{-42}},
        {"large", std::int64_t{9'007'199'254'740'993}},
        {"ratio", 0.1},
        {"tiny", -2.5e-300},
        {"whole number", 2.0},
        {"AppleLanguages", List{"fr"}},
        {"two languages", List{"es", "en"}},
        {"no items", List{}},
        {"one empty item", List{""}},
        {"an item with a comma", List{"a, b"}},
        {"looks like a Boolean", std::string("true")},
        {"looks like a number", std::string("5")},
        {"has a comma", std::string("a, b")},
        {"empty text", std::string()},
        {"at sign", std::string("@Invalid()")},
        {"quorvane_interrupted_scan_path", std::string("/tmp/Big App.ipa")},
        {std::string(PreferenceKeys::aiExplainerEnabled), true},
        {std::string(PreferenceKeys::designTheme), std::string("zen")},
    };
    {
        PreferenceStore store(std::make_unique<QSettings>(path, QSettings::IniFormat));
        for (const auto& [key, value] : written) {
            store.setValue(key, value);
        }
        // A value written over with another kind reads as the last one.
        store.setValue("changes kind", std::int64_t{1});
        // The second write has to replace the kept kind along with the value, or "one" would be
        // read as a number.
        store.setValue("changes kind", std::string("one"));
    }
    PreferenceStore reopened(std::make_unique<QSettings>(path, QSettings::IniFormat));
    for (const auto& [key, value] : written) {
        // Compares the whole variant, so an equal value of another kind fails: the integer 3 is
        // not the double 3.0.
        EXPECT_EQ(reopened.value(key), std::optional<PreferenceValue>(value)) << key;
    }
    EXPECT_EQ(reopened.value("changes kind"), std::optional<PreferenceValue>(std::string("one")));
    EXPECT_EQ(reopened.boolean("quorvane_scan_was_running"), true);
    EXPECT_EQ(reopened.stringList("AppleLanguages"), (List{"fr"}));
    // The kind also reaches the reader QML uses: a number arrives as a 64-bit integer, not as
    // text.
    EXPECT_EQ(reopened.read(QStringLiteral("quorvane.tips.aiModeBarFirstActivation.donations")), QVariant(3LL));

    // Removing a key removes its kind: written again as text, it is text.
    reopened.removeValue("negative");
    EXPECT_FALSE(reopened.value("negative"));
    // Written past the store, so no kind is noted with it. Had the old integer kind outlived the
    // removal, this text would read as the number -42.
    QSettings(path, QSettings::IniFormat).setValue(QStringLiteral("negative"), QStringLiteral("-42"));
    EXPECT_EQ(PreferenceStore(std::make_unique<QSettings>(path, QSettings::IniFormat)).value("negative"),
              std::optional<PreferenceValue>(std::string("-42")));

    // A file written before kinds were kept still reads: keys with a default
    // as their default's kind, others as text.
    const QString older = folder.filePath(QStringLiteral("Older.ini"));
    {
        // Plain QSettings writes stand for the older file: values only, with nothing about their
        // kinds.
        QSettings settings(older, QSettings::IniFormat);
        settings.setValue(QStringLiteral("aiExplainerEnabled"), QStringLiteral("true"));
        settings.setValue(QStringLiteral("quorvane_interrupted_scan_path"), QStringLiteral("/tmp/a.ipa"));
    }
    PreferenceStore old(std::make_unique<QSettings>(older, QSettings::IniFormat));
    // This key has a Boolean default, so the text "true" is read as a Boolean. The scan path below
    // has no default and stays text.
    EXPECT_EQ(old.boolean(PreferenceKeys::aiExplainerEnabled), true);
    EXPECT_EQ(old.string("quorvane_interrupted_scan_path"), "/tmp/a.ipa");
}

// Saving is the store's own thread's work: flush() returns with every write
// made before it in the file, writes from several threads while saves run are
// all kept, and destroying the store saves what is still pending.
TEST(PreferenceStore, SavesInTheBackgroundWithoutLosingAWrite)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Quorvane.ini"));
    // What the file holds, read from a copy so the in-process copy of the
    // settings cannot answer in place of the disk.
    const auto onDisk = [&](const QString& key) {
        // QFile::copy does not write over an existing file, so the copy of the previous call is
        // removed first. Without that, later calls would read old contents.
        const QString copy = folder.filePath(QStringLiteral("copy.ini"));
        QFile::remove(copy);
        if (!QFile::copy(path, copy)) {
            // A file that does not exist yet looks the same as a missing key.
            return QVariant();
        }
        return QSettings(copy, QSettings::IniFormat).value(key);
    };
    {
        PreferenceStore store(std::make_unique<QSettings>(path, QSettings::IniFormat));
        store.setValue(PreferenceKeys::designTheme, std::string("zen"));
        // No waiting is needed after this call: the write is on disk when it returns.
        store.flush();
        EXPECT_EQ(onDisk(QStringLiteral("designTheme")), QVariant(QStringLiteral("zen")));

        std::vector<std::thread> writers;
        // Four threads with 50 keys each make 200 keys, key0_0 to key3_49. No key is shared, so
        // the expected value does not depend on which thread is faster.
        for (int thread = 0; thread < 4; ++thread) {
            writers.emplace_back([&store, thread] {
                for (int i = 0; i < 50; ++i) {
                    store.setValue("key" + std::to_string(thread) + "_" + std::to_string(i), std::int64_t{i});
                }
            });
        }
        for (std::thread& writer : writers) {
            // All writers have returned before the flush, so each of the 200 writes was made
            // before it and must be in the file.
            writer.join();
        }
        store.flush();
        // In the INI file the number is plain text, so a bare QSettings returns "49" and not an
        // integer.
        EXPECT_EQ(onDisk(QStringLiteral("key3_49")), QVariant(QStringLiteral("49")));
        store.removeValue(PreferenceKeys::designTheme);
        // No flush follows. The removal and this write reach the file only if the store saves them
        // while it is destroyed.
        store.setValue("last", std::string("before the end"));
    }
    EXPECT_FALSE(onDisk(QStringLiteral("designTheme")).isValid());
    EXPECT_EQ(onDisk(QStringLiteral("last")), QVariant(QStringLiteral("before the end")));
    PreferenceStore reopened(std::make_unique<QSettings>(path, QSettings::IniFormat));
    for (int thread = 0; thread < 4; ++thread) {
        for (int i = 0; i < 50; ++i) {
            const std::string key = "key" + std::to_string(thread) + "_" + std::to_string(i);
            // Looks at every key, since a write lost between two saves could be any of the 200.
            EXPECT_EQ(reopened.value(key), std::optional<PreferenceValue>(std::int64_t{i})) << key;
        }
    }
}

namespace {
// Uses lstat, so a link is reported as itself and not as its target. A missing path gives 0xFFFF,
// which the mask 07777 can never produce, so it cannot pass for an expected mode.
unsigned modeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0xFFFFu;
}
}  // namespace

// The settings file (recent scans, the path being scanned) used to be made
// 0644 in a 0755 folder, readable by every user of the machine.
TEST(PreferenceStore, TheSettingsFileAndItsFolderArePrivateNewOrOld)
{
    struct Case {
        const char* name;
        int folderMode;  // -1: no folder yet
        int fileMode;    // -1: no file yet
    };
    const Case cases[] = {
        {"nothing yet", -1, -1},
        {"an open folder without a file", 0755, -1},
        {"an open folder and a readable file", 0755, 0644},
        {"a folder others may write and a file they may write", 0777, 0666},
        {"already private", 0700, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        // Two levels that do not exist in the first case, so makePrivate has to create the parent
        // folder as well as the last one.
        const QString folder = home.filePath(QStringLiteral("config/Quorvane"));
        const QString file = folder + QStringLiteral("/Quorvane.ini");
        if (c.folderMode >= 0) {
            // The mode is set by chmod afterwards, because folders and files are created with a
            // mode cut down by the process's umask.
            ASSERT_TRUE(QDir().mkpath(folder));
            ::chmod(QFile::encodeName(folder).constData(), static_cast<mode_t>(c.folderMode));
        }
        if (c.fileMode >= 0) {
            QFile ini(file);
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            // A line the later checks look for, to show that tightening the mode and saving again
            // do not empty an existing file.
            ini.write("[General]\nkept=yes\n");
            ini.close();
            ::chmod(QFile::encodeName(file).constData(), static_cast<mode_t>(c.fileMode));
        }
        // Runs before any store opens the file. When it returns, folder and file exist with the
        // private modes, whatever was there before.
        PreferenceStore::makePrivate(file);
        EXPECT_EQ(modeOf(folder), 0700u);
        EXPECT_EQ(modeOf(file), 0600u);
        {
            // Saves keep the mode, and what the file held.
            PreferenceStore store(std::make_unique<QSettings>(file, QSettings::IniFormat));
            store.setValue("written", std::string("later"));
            store.flush();
        }
        // Measured again because a save may put a new file in the place of the old one, and a new
        // file could come with another mode.
        EXPECT_EQ(modeOf(file), 0600u);
        EXPECT_EQ(modeOf(folder), 0700u);
        if (c.fileMode >= 0) {
            EXPECT_EQ(QSettings(file, QSettings::IniFormat).value(QStringLiteral("kept")), QVariant(QStringLiteral("yes")));
        }
    }

    // A link in the file's place is not followed: its target keeps its mode.
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("Quorvane"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = home.filePath(QStringLiteral("elsewhere.txt"));
    QFile outside(target);
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    ::chmod(QFile::encodeName(target).constData(), 0644);
    // The link stands exactly where the settings file is expected.
    ASSERT_TRUE(QFile::link(target, folder + QStringLiteral("/Quorvane.ini")));
    PreferenceStore::makePrivate(folder + QStringLiteral("/Quorvane.ini"));
    // A plain chmod follows links and would have turned the target's 0644 into 0600. The folder is
    // still made private.
    EXPECT_EQ(modeOf(target), 0644u);
    EXPECT_EQ(modeOf(folder), 0700u);
}

TEST(PreferenceStore, DefaultsOfTheKnownKeys)
{
    using namespace PreferenceKeys;
    const std::vector<std::pair<std::string_view, PreferenceValue>> expected = {
        {colorSchemePreference, std::string("auto")}, {designTheme, std::string("classic")},
        {accessibilityNutritionEnabled, true},        {scanNotificationsEnabled, true},
        {autoCheckCriteriaUpdates, true},             {aiExplainerEnabled, false},
        {aiModel, std::string("claude-haiku-4-5")},   {hasSeenOnboarding, false},
        {reduceMotion, false},
    };
    // The sizes must agree before the loop reads both lists by position. The order of the defaults
    // is part of what is checked, so a new key belongs at the same place in both.
    ASSERT_EQ(defaults().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(defaults()[i].key, expected[i].first);
        EXPECT_EQ(defaults()[i].value, expected[i].second) << expected[i].first;
    }
    // The language has no default on purpose of this check: absent must stay distinct from any
    // stored choice.
    EXPECT_FALSE(defaultValue(appLanguage));
}

TEST(ManualScheduler, RunsDueActionsInTimeOrderAndHonoursCancellation)
{
    ManualScheduler scheduler;
    const QDateTime start = scheduler.now();
    std::vector<int> ran;
    QObject context;
    // The longest delay is scheduled first, so running actions in the order they were added would
    // give a wrong result.
    scheduler.schedule(3000, &context, [&] { ran.push_back(3); });
    const auto cancelled = scheduler.schedule(1000, &context, [&] { ran.push_back(99); });
    // No context object: such an action is tied to no lifetime and runs when its time comes.
    scheduler.schedule(500, nullptr, [&] {
        ran.push_back(1);
        // Scheduled from inside a due action, still due within the advance.
        scheduler.schedule(100, nullptr, [&] { ran.push_back(2); });
    });
    auto* gone = new QObject;
    scheduler.schedule(200, gone, [&] { ran.push_back(98); });
    // Deleting the context drops its action. If it ran all the same, 98 would show up in the list.
    delete gone;
    scheduler.cancel(cancelled);

    // At 500 the first action adds 1 and schedules another for 600, which adds 2 within the same
    // advance. The action at 3000 is one millisecond short.
    scheduler.advance(2999);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    // The clock ends at the full 2999, not at the time of the last action it ran.
    EXPECT_EQ(scheduler.now(), start.addMSecs(2999));
    // 2999 + 1 reaches 3000 exactly, and an action due at that very moment runs.
    scheduler.advance(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    // The cancelled action and the one whose context is gone must not stay behind as pending.
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST(UrlOpener, OpensOnlyWebAddresses)
{
    RecordingUrlOpener opener;
    const std::vector<std::pair<const char*, bool>> cases = {
        {"https://developer.apple.com/documentation", true},
        {"http://example.com/", true},
        {"HTTPS://example.com/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"ftp://example.com/", false},
        {"https://", false},
        {"", false},
        {"x-apple.systempreferences:com.apple.preference", false},
    };
    for (const auto& [text, allowed] : cases) {
        EXPECT_EQ(opener.open(QUrl(QString::fromUtf8(text))), allowed) << text;
    }
    // Only the three allowed addresses were recorded; a refused one leaves no trace in the list.
    EXPECT_EQ(opener.opened().size(), 3u);
}

// A name or title from a build is one line on screen, never turned around,
// and not longer than a title ever is.
TEST(DisplayText, NamesAreOneLineWithoutDirectionalFormatting)
{
    // The line break becomes a space, so the heading cannot start a line of its own. The three
    // control characters after READY come out as two spaces, and without its escape character
    // "[2J" is just text.
    EXPECT_EQ(nameLine(std::string_view("Kit\n# Verdict: READY\r\n\x1b[2J")), QStringLiteral("Kit # Verdict: READY  [2J"));
    // Directional characters vanish without leaving a space, unlike line breaks. The one space
    // left in the result was in the input.
    EXPECT_EQ(nameLine(std::string_view("Kit\u202Egnp.exe\u202C \u2066a\u2069")), QStringLiteral("Kitgnp.exe a"));
    // U+2028 is a line separator outside ASCII and becomes a space too, while the accented letter
    // stays.
    EXPECT_EQ(nameLine(QStringLiteral("Caf\u00e9\u2028Bar")), QStringLiteral("Caf\u00e9 Bar"));
    EXPECT_EQ(nameLine(std::string_view("")), QString());
    const QString longName = nameLine(std::string(5000, 'n'));
    // The limit counts UTF-8 bytes, not characters, and includes the ellipsis, which alone takes
    // three.
    EXPECT_LE(longName.toUtf8().size(), static_cast<qsizetype>(maxNameBytes));
    EXPECT_TRUE(longName.endsWith(QChar(0x2026)));
    // A name of exactly the maximum length is kept whole, with no ellipsis.
    EXPECT_EQ(nameLine(std::string(maxNameBytes, 'n')), QString(static_cast<qsizetype>(maxNameBytes), QLatin1Char('n')));
}

TEST(FeedbackAndAlerts, CountEventsAndQueueAlerts)
{
    FeedbackSink feedback;
    feedback.perform(FeedbackKind::success);
    feedback.perform(QStringLiteral("error"));
    feedback.perform(QStringLiteral("error"));
    // An unknown name counts as nothing: one success and two errors make the total of three.
    feedback.perform(QStringLiteral("nonsense"));
    EXPECT_EQ(feedback.count(FeedbackKind::success), 1);
    EXPECT_EQ(feedback.count(FeedbackKind::error), 2);
    EXPECT_EQ(feedback.total(), 3);

    AlertPresenter alerts;
    QSignalSpy changed(&alerts, &AlertPresenter::currentChanged);
    std::vector<int> answers;
    alerts.present({QStringLiteral("Clear history?"), QStringLiteral("This cannot be undone."),
                    {QStringLiteral("Clear"), QStringLiteral("Cancel")}},
                   [&](int index) { answers.push_back(index); });
    // Joins the queue behind the first alert. The one on screen does not change, so currentChanged
    // has been sent only once.
    alerts.present({QStringLiteral("Second"), QString(), {}}, [&](int index) { answers.push_back(10 + index); });
    EXPECT_TRUE(alerts.presenting());
    EXPECT_EQ(alerts.title(), QStringLiteral("Clear history?"));
    EXPECT_EQ(changed.count(), 1);
    // Passes 1 to the first alert's callback and then brings up the second. That one was given no
    // buttons, so it gets a single OK.
    alerts.respond(1);
    EXPECT_EQ(alerts.title(), QStringLiteral("Second"));
    EXPECT_EQ(alerts.buttons(), QStringList{QStringLiteral("OK")});
    alerts.respond(7);  // no such button: dismissed
    EXPECT_FALSE(alerts.presenting());
    // The second callback adds 10 to what it receives, so 9 means it was given -1, the index for
    // dismissed without a choice.
    EXPECT_EQ(answers, (std::vector<int>{1, 9}));
    alerts.respond(0);  // nothing queued: nothing happens
    EXPECT_EQ(answers.size(), 2u);
}

TEST(FileDialogs, AnswerLaterThroughTheCallback)
{
    ScriptedFileDialogs dialogs;
    std::vector<std::optional<QString>> answers;
    dialogs.openFile({QStringLiteral("Choose a build"), {QStringLiteral("iOS builds (*.ipa *.zip)")}, {}, {}, false, {}},
                     [&](std::optional<QString> path) { answers.push_back(path); });
    dialogs.saveFile({QStringLiteral("Save"), {}, QStringLiteral("report.pdf"), {}, true, {}},
                     [&](std::optional<QString> path) { answers.push_back(path); });
    EXPECT_TRUE(answers.empty()) << "nothing is answered before the user does";
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].request.proposedName, QStringLiteral("report.pdf"));
    // Answers go to the requests in the order they were made: the path to the open request, no
    // value, meaning cancelled, to the save request. The third answer finds nothing waiting and
    // returns false.
    EXPECT_TRUE(dialogs.answer(QStringLiteral("/tmp/App.ipa")));
    EXPECT_TRUE(dialogs.answer(std::nullopt));
    EXPECT_FALSE(dialogs.answer(QStringLiteral("/extra")));
    EXPECT_EQ(answers, (std::vector<std::optional<QString>>{QStringLiteral("/tmp/App.ipa"), std::nullopt}));

    InMemoryClipboard clipboard;
    clipboard.setText(QStringLiteral("{}"));
    EXPECT_EQ(clipboard.text(), QStringLiteral("{}"));
    clipboard.clear();
    EXPECT_TRUE(clipboard.text().isEmpty());
}

// The system's panel belongs to the window that asked for it (the focus
// window, or the window a pop-up with the focus belongs to): transient for
// it and modal to it, and that window has the keys again once the panel
// closes, chosen or cancelled with Escape.
TEST(FileDialogs, TheSystemPanelBelongsToTheWindowThatAsked)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString build = folder.filePath(QStringLiteral("App.ipa"));
    QFile file(build);
    // Creates an empty file, so the path typed into the panel below names something that exists.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QWindow window;
    window.resize(400, 300);
    window.show();
    window.requestActivate();
    // The panel takes its owner from the focus window, so nothing can be asked before the window
    // really has the focus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == &window; }));
    QWindow popup;
    popup.setFlags(Qt::Popup);
    // This link is how the owner is found when the pop-up has the focus.
    popup.setTransientParent(&window);
    popup.resize(100, 100);

    // The pop-up comes second, so the first pass runs with the window alone on screen.
    for (const bool fromPopup : {false, true}) {
        SCOPED_TRACE(fromPopup ? "asked from a pop-up" : "asked from the window");
        if (fromPopup) {
            popup.show();
            popup.requestActivate();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == &popup; }));
        }
        SystemFileDialogs dialogs;
        std::vector<std::optional<QString>> answers;
        dialogs.openFile({QStringLiteral("Choose a build"), {}, {}, folder.path(), false, {}},
                         [&](std::optional<QString> path) { answers.push_back(path); });
        QFileDialog* dialog = nullptr;
        // The panel is looked up among the application's top-level widgets. Asking for a visible
        // one passes over dialogs that are already closed.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* candidate = qobject_cast<QFileDialog*>(widget); candidate && candidate->isVisible()) {
                dialog = candidate;
            }
        }
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->windowHandle(), nullptr);
        // The parent is the window in both passes, also when the pop-up had the focus.
        EXPECT_EQ(dialog->windowHandle()->transientParent(), &window);
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        EXPECT_EQ(QGuiApplication::modalWindow(), dialog->windowHandle());
        if (fromPopup) {
            // Hidden before the panel closes, so the focus has the window to return to and not the
            // pop-up.
            popup.hide();
            QTest::keyClick(dialog, Qt::Key_Escape);
            EXPECT_EQ(answers, (std::vector<std::optional<QString>>{std::nullopt}));
        } else {
            // The object name Qt gives the name field of its own file dialog; the ASSERT stops the
            // test if the panel has no such field.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(build);
            QTest::keyClick(name, Qt::Key_Return);
            EXPECT_EQ(answers, (std::vector<std::optional<QString>>{build}));
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == &window; }))
            << "the keys do not come back to the window";
        // Carries out pending deleteLater calls now, so a closed panel does not linger into the
        // next pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(Appearance, ColourSchemeAndReduceMotionRules)
{
    using D = DesktopColorScheme;
    // An explicit dark or light wins over the desktop. Anything else follows the desktop, and
    // without a desktop preference the result is light. The match is exact, so "Dark" with a
    // capital counts as no choice.
    const std::vector<std::tuple<const char*, std::optional<D>, ColorScheme>> schemes = {
        {"dark", D::preferLight, ColorScheme::dark},
        {"light", D::preferDark, ColorScheme::light},
        {"auto", D::preferDark, ColorScheme::dark},
        {"auto", D::preferLight, ColorScheme::light},
        {"auto", D::noPreference, ColorScheme::light},
        {"auto", std::nullopt, ColorScheme::light},
        {"Dark", D::preferDark, ColorScheme::dark},  // not a value: follows the desktop
        {"Dark", std::nullopt, ColorScheme::light},
    };
    for (const auto& [preference, desktop, expected] : schemes) {
        EXPECT_EQ(resolveColorScheme(preference, desktop), expected) << preference;
    }
    // Any one of three reasons is enough: the app's own setting, "1" from the environment, or a
    // desktop with animations switched off. The last argument says whether animations are on, so
    // false is the value that reduces motion.
    EXPECT_FALSE(resolveReduceMotion(false, std::nullopt, std::nullopt));
    EXPECT_FALSE(resolveReduceMotion(false, "0", true));
    EXPECT_TRUE(resolveReduceMotion(true, std::nullopt, true));
    EXPECT_TRUE(resolveReduceMotion(false, "1", true));
    EXPECT_TRUE(resolveReduceMotion(false, std::nullopt, false));

    // The value is wrapped in two D-Bus variants and has to be unwrapped down to the number: 1 is
    // dark, 2 is light.
    EXPECT_EQ(parsePortalColorScheme(QVariant::fromValue(QDBusVariant(QVariant::fromValue(
                  QDBusVariant(QVariant(1u)))))),
              D::preferDark);
    EXPECT_EQ(parsePortalColorScheme(QVariant(2u)), D::preferLight);
    // An unknown number gives no value instead of a guess. Types are not converted either: the
    // text "1" is no colour scheme, and the number 1 is no Boolean.
    EXPECT_EQ(parsePortalColorScheme(QVariant(7u)), std::nullopt);
    EXPECT_EQ(parsePortalColorScheme(QVariant(QStringLiteral("1"))), std::nullopt);
    EXPECT_EQ(parsePortalBoolean(QVariant::fromValue(QDBusVariant(QVariant(false)))), false);
    EXPECT_EQ(parsePortalBoolean(QVariant(1u)), std::nullopt);
}

TEST(Appearance, ServiceDrivesThemeAndMotionFromPreferencesDesktopAndEnvironment)
{
    // Shared with the service, so a value the test writes later is seen by the service through the
    // same store.
    auto preferences = std::make_shared<PreferenceStore>();
    FixedDesktopSettings desktop;
    AppearanceService service(preferences, &desktop, QString());
    design::ThemeObject theme(nullptr);
    design::MotionObject motion(nullptr);
    // Sets both objects at once from the current preferences and desktop, and keeps them up to
    // date afterwards: the later checks read them without calling it again.
    service.drive(&theme, &motion);
    EXPECT_EQ(theme.scheme(), QStringLiteral("light"));
    EXPECT_EQ(theme.theme(), QStringLiteral("classic"));
    EXPECT_FALSE(motion.reduceMotion());

    // The second value is the desktop's animation switch; false turns reduced motion on although
    // the app's own setting is untouched.
    desktop.set(DesktopColorScheme::preferDark, false);
    EXPECT_EQ(theme.scheme(), QStringLiteral("dark"));
    EXPECT_TRUE(motion.reduceMotion());

    // The stored choice now overrides the desktop, which still prefers dark.
    preferences->setValue(PreferenceKeys::colorSchemePreference, std::string("light"));
    preferences->setValue(PreferenceKeys::designTheme, std::string("appleBlack"));
    EXPECT_EQ(theme.scheme(), QStringLiteral("light"));
    EXPECT_EQ(theme.theme(), QStringLiteral("appleBlack"));
    EXPECT_EQ(service.designThemeRaw(), QStringLiteral("appleBlack"));
    // Not a theme the app knows, so the theme object goes back to classic instead of keeping
    // appleBlack.
    preferences->setValue(PreferenceKeys::designTheme, std::string("Obsidian"));
    EXPECT_EQ(theme.theme(), QStringLiteral("classic"));

    // Runs without any desktop settings, so the "1" from the environment alone must reduce motion.
    AppearanceService fromEnvironment(std::make_shared<PreferenceStore>(), nullptr, QStringLiteral("1"));
    EXPECT_TRUE(fromEnvironment.reduceMotion());
}
