// The random walk: the real app, started as a person starts it, and from a
// seed a long run of actions a person can do on what its windows show:
// clicks at visible controls (found in the shown item tree, checked shown,
// inside their window and pop-up and not covered, as every journey clicks),
// right and double clicks, Tab, Shift+Tab, Space, Return and Escape, the
// menu bar's commands and their shortcuts, the mouse wheel, typing into the
// field with the focus, answering the file dialogs, opening builds (the
// sample builds and the real ones of ../shared/fixtures/real) as the
// desktop's "open with" does, resizing the main window between 700 and 1600
// wide and closing the other windows. Any sheet, dialog, tab, language,
// theme and appearance is reached by those clicks and keys; the header's
// menus, the menu bar and an open pop-up's items are favoured.
//
// It fails on a crash, a sanitizer report (the program is meant to run from
// the sanitizer build, see scripts/random-walk), a QML warning, a layout
// polish loop, a main window that goes, and a window that stops answering
// or drawing; each time with the seed and the last actions.
//
// QUORVANE_WALK_SEED (default: a random one), QUORVANE_WALK_SECONDS (how
// long, default 60), QUORVANE_WALK_ACTIONS (at most this many, default no
// limit), QUORVANE_WALK_HANG_SECONDS (a GUI thread silent this long is a
// hang, default 45) and QUORVANE_WALK_JOURNAL (the journal file, default
// walk-<seed>.log in the build's walk folder).

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "Journey.hpp"
#include "JourneySession.hpp"
#include "RandomWalk/WalkJournal.hpp"
#include "Quorvane/App/QuorvaneApplication.hpp"
#include "tests/support/TestPaths.hpp"

namespace quorvane::journeys {

namespace {

std::uint64_t envNumber(const char* name, std::uint64_t fallback)
{
    const QByteArray value = qgetenv(name).trimmed();
    bool ok = false;
    const qulonglong number = value.toULongLong(&ok);
    return ok ? number : fallback;
}

bool takesClicks(const QQuickItem* item)
{
    if (item->acceptedMouseButtons() & Qt::LeftButton) {
        return true;
    }
    for (const QObject* child : item->children()) {
        if (child->inherits("QQuickTapHandler")) {
            return true;
        }
    }
    return false;
}

bool inPopup(const QQuickItem* item)
{
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        if (at->inherits("QQuickPopupItem")) {
            return true;
        }
    }
    return false;
}

void collectClickables(QQuickItem* item, QList<QQuickItem*>& found)
{
    if (!item->isVisible() || item->opacity() < 0.05) {
        return;
    }
    if (item->isEnabled() && takesClicks(item) && !item->inherits("QQuickFlickable") && !item->inherits("QQuickOverlay")) {
        found << item;
    }
    for (QQuickItem* child : item->childItems()) {
        collectClickables(child, found);
    }
}

void collectFlickables(QQuickItem* item, QList<QQuickItem*>& found)
{
    if (!item->isVisible()) {
        return;
    }
    if (item->inherits("QQuickFlickable")) {
        found << item;
    }
    for (QQuickItem* child : item->childItems()) {
        collectFlickables(child, found);
    }
}

// What the journal says of an item: its type, name, text and nearest
// named ancestor.
QString describe(const QQuickItem* item)
{
    QString text = QString::fromLatin1(item->metaObject()->className());
    text.remove(QRegularExpression(QStringLiteral("_QMLTYPE_[0-9]+$")));
    if (!item->objectName().isEmpty()) {
        text += QStringLiteral(" \"%1\"").arg(item->objectName());
    }
    const QVariant shown = item->property("text");
    if (shown.isValid() && shown.canConvert<QString>() && !shown.toString().isEmpty()) {
        text += QStringLiteral(" '%1'").arg(shown.toString().simplified().left(40));
    }
    for (const QQuickItem* at = item->parentItem(); at; at = at->parentItem()) {
        if (!at->objectName().isEmpty()) {
            text += QStringLiteral(" in \"%1\"").arg(at->objectName());
            break;
        }
    }
    return text;
}

// Texts typed into a field: ordinary, long, right-to-left, markup, control
// and emoji texts.
const QStringList typedTexts = {
    QStringLiteral("hello"),
    QStringLiteral("NSCameraUsageDescription"),
    QStringLiteral("sk-ant-0123456789abcdef"),
    QStringLiteral("<b>bold</b> & <i>"),
    QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u202eevil"),
    QStringLiteral("\U0001F600 \u00e9t\u00e9 \u00e7a"),
    QStringLiteral("a very long line a very long line a very long line a very long line a very long line a very long line"),
    QStringLiteral("  "),
};

}  // namespace

class RandomWalk : public Journey {
protected:
    void SetUp() override
    {
        Journey::SetUp();
        seed_ = envNumber("QUORVANE_WALK_SEED", std::random_device{}() ^ (std::uint64_t(std::random_device{}()) << 32));
        rng_.seed(seed_);
        seconds_ = static_cast<int>(envNumber("QUORVANE_WALK_SECONDS", 60));
        maxActions_ = static_cast<int>(envNumber("QUORVANE_WALK_ACTIONS", 0));
        QString journal = qEnvironmentVariable("QUORVANE_WALK_JOURNAL");
        if (journal.isEmpty()) {
            QDir().mkpath(QStringLiteral(QUORVANE_WALK_OUTPUT));
            journal = QStringLiteral(QUORVANE_WALK_OUTPUT "/walk-%1.log").arg(seed_);
        }
        journal_ = std::make_unique<WalkJournal>(seed_, journal);
        std::fprintf(stderr, "random walk: seed %llu for %d s%s; journal %s\n", static_cast<unsigned long long>(seed_),
                     seconds_, maxActions_ > 0 ? qPrintable(QStringLiteral(" or %1 actions").arg(maxActions_)) : "",
                     qPrintable(journal));
    }

    void TearDown() override
    {
        if (HasFailure()) {
            std::fprintf(stderr, "%s", journal_->tail().c_str());
        }
        // Quitting is watched too: the app's windows and models are torn
        // down under the sanitizers.
        journal_->record(QStringLiteral("the walk ends: the app quits"));
        Journey::TearDown();
        journal_.reset();
        heartbeat_.reset();
    }

    int below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }
    bool chance(double probability) { return std::uniform_real_distribution<double>(0, 1)(rng_) < probability; }

    void walk();
    bool step();
    bool checkAfterStep();

    // The actions; each returns false when it found nothing to act on.
    bool answerFileDialog();
    bool clickControl(bool favourNamed);
    bool clickNamed(const QStringList& names);
    bool pressKey();
    bool pressShortcut();
    bool menuCommand();
    bool resizeWindow();
    bool openBuild();
    bool scrollSomething();
    bool typeText();
    bool closeOtherWindow();

    QList<QQuickWindow*> windows() const;
    // A control a person can click now, among those keep keeps, and where
    // (scene point); an open pop-up's controls are favoured when
    // favourPopups. Null when there is none.
    struct Target {
        QQuickItem* item = nullptr;
        QPointF point;
    };
    Target pickClickable(const std::function<bool(const QQuickItem*)>& keep, bool favourPopups);
    // Where a person clicks item (its visible part's centre), when it is
    // shown and nothing covers it there.
    static std::optional<QPointF> clickPoint(QQuickItem* item);
    void clickAt(QQuickItem* item, QPointF point, Qt::MouseButton button, bool twice);

    std::uint64_t seed_ = 0;
    std::mt19937_64 rng_;
    int seconds_ = 60;
    int maxActions_ = 0;
    std::unique_ptr<WalkJournal> journal_;
    // The GUI thread's heartbeat for the journal's watch, until the app has quit.
    std::unique_ptr<QTimer> heartbeat_;
    QStringList builds_;
    QStringList warningsSeen_;
};

QList<QQuickWindow*> RandomWalk::windows() const
{
    QList<QQuickWindow*> shown;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isVisible()) {
            shown << quick;
        }
    }
    return shown;
}

std::optional<QPointF> RandomWalk::clickPoint(QQuickItem* item)
{
    QRectF part;
    if (!shownPart(item, &part).isEmpty() || part.width() < 2 || part.height() < 2) {
        return std::nullopt;
    }
    const QPointF point = part.center();
    QQuickItem* taker = itemTakingClickAt(item->window(), point);
    const bool reaches = taker && (taker == item || item->isAncestorOf(taker) ||
                                   (taker->isAncestorOf(item) && !taker->inherits("QQuickFlickable")));
    return reaches ? std::optional<QPointF>(point) : std::nullopt;
}

RandomWalk::Target RandomWalk::pickClickable(const std::function<bool(const QQuickItem*)>& keep, bool favourPopups)
{
    QList<QQuickItem*> items;
    for (QQuickWindow* window : windows()) {
        collectClickables(window->contentItem(), items);
    }
    // Quitting ends the walk; everything else a person may do.
    items.removeIf([&](const QQuickItem* item) { return item->objectName() == QLatin1String("menuItem-quit") || !keep(item); });
    if (favourPopups) {
        QList<QQuickItem*> inPopups = items;
        inPopups.removeIf([](const QQuickItem* item) { return !inPopup(item); });
        if (!inPopups.isEmpty() && chance(0.7)) {
            items = inPopups;
        }
    }
    // Drawn at random until one is shown and not covered.
    while (!items.isEmpty()) {
        QQuickItem* item = items.takeAt(below(static_cast<int>(items.size())));
        if (const std::optional<QPointF> point = clickPoint(item)) {
            return {item, *point};
        }
    }
    return {};
}

void RandomWalk::clickAt(QQuickItem* item, QPointF point, Qt::MouseButton button, bool twice)
{
    QQuickWindow* window = item->window();
    QTest::mouseMove(window, point.toPoint());
    if (twice) {
        QTest::mouseDClick(window, button, Qt::NoModifier, point.toPoint());
    } else {
        QTest::mouseClick(window, button, Qt::NoModifier, point.toPoint());
    }
}

bool RandomWalk::answerFileDialog()
{
    QFileDialog* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* candidate = qobject_cast<QFileDialog*>(widget); candidate && candidate->isVisible()) {
            dialog = candidate;
        }
    }
    if (!dialog) {
        return false;
    }
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name || chance(0.35)) {
        journal_->record(QStringLiteral("cancel the file dialog \"%1\"").arg(dialog->windowTitle()));
        QTest::keyClick(dialog, Qt::Key_Escape);
        return true;
    }
    QString path;
    if (dialog->acceptMode() == QFileDialog::AcceptSave) {
        path = JourneySession::current()->home() + QStringLiteral("/exports/saved-%1").arg(journal_->actions());
        QDir().mkpath(JourneySession::current()->home() + QStringLiteral("/exports"));
        if (QFileInfo(dialog->selectedFiles().value(0)).suffix().size() > 0) {
            path += QLatin1Char('.') + QFileInfo(dialog->selectedFiles().value(0)).suffix();
        }
    } else if (dialog->fileMode() == QFileDialog::Directory) {
        path = JourneySession::current()->home();
    } else {
        path = builds_.value(below(static_cast<int>(builds_.size())));
    }
    journal_->record(QStringLiteral("answer the file dialog \"%1\" with %2").arg(dialog->windowTitle(), path));
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(name, Qt::Key_Delete);
    QTest::keyClicks(name, path);
    QTest::keyClick(name, Qt::Key_Return);
    return true;
}

bool RandomWalk::clickControl(bool favourNamed)
{
    // An open pop-up (a menu, a picker, a sheet) is where a person looks next.
    const Target target = pickClickable(
        [favourNamed](const QQuickItem* item) { return !favourNamed || !item->objectName().isEmpty(); }, true);
    if (!target.item) {
        return false;
    }
    const int kind = below(20);
    const Qt::MouseButton button = kind == 0 ? Qt::RightButton : Qt::LeftButton;
    const bool twice = kind == 1;
    journal_->record(QStringLiteral("%1 at (%2, %3) of \"%4\": %5")
                         .arg(button == Qt::RightButton ? QStringLiteral("right-click") : twice ? QStringLiteral("double-click")
                                                                                                 : QStringLiteral("click"))
                         .arg(qRound(target.point.x()))
                         .arg(qRound(target.point.y()))
                         .arg(target.item->window()->objectName(), describe(target.item)));
    clickAt(target.item, target.point, button, twice);
    return true;
}

bool RandomWalk::clickNamed(const QStringList& names)
{
    const Target target = pickClickable(
        [&names](const QQuickItem* item) {
            for (const QQuickItem* at = item; at; at = at->parentItem()) {
                if (names.contains(at->objectName())) {
                    return true;
                }
            }
            return false;
        },
        false);
    if (!target.item) {
        return false;
    }
    journal_->record(
        QStringLiteral("click at (%1, %2): %3").arg(qRound(target.point.x())).arg(qRound(target.point.y())).arg(describe(target.item)));
    clickAt(target.item, target.point, Qt::LeftButton, false);
    return true;
}

bool RandomWalk::pressKey()
{
    static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Tab, Qt::NoModifier},   {Qt::Key_Tab, Qt::NoModifier},    {Qt::Key_Backtab, Qt::ShiftModifier},
        {Qt::Key_Space, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Escape, Qt::NoModifier},
        {Qt::Key_Down, Qt::NoModifier},  {Qt::Key_Up, Qt::NoModifier},
    };
    const auto& [key, modifiers] = keys[below(static_cast<int>(std::size(keys)))];
    QQuickWindow* window = focusWindow();
    if (!window) {
        return false;
    }
    const QQuickItem* focused = window->activeFocusItem();
    journal_->record(QStringLiteral("key %1 to \"%2\" (focus: %3)")
                         .arg(QKeySequence(QKeyCombination(modifiers, key)).toString(), window->objectName(),
                              focused ? describe(focused) : QStringLiteral("none")));
    QTest::keyClick(window, key, modifiers);
    return true;
}

bool RandomWalk::pressShortcut()
{
    // The menus' shortcuts (Quit, Ctrl+Q, aside) and the search's.
    static const char* const shortcuts[] = {"Ctrl+N", "Ctrl+,", "Ctrl+O", "Ctrl+Shift+O", "Ctrl+R",
                                            "Ctrl+E", "Ctrl+Shift+E", "Ctrl+H", "Ctrl+0", "Ctrl+F"};
    const QKeySequence sequence(QString::fromLatin1(shortcuts[below(static_cast<int>(std::size(shortcuts)))]));
    QQuickWindow* window = focusWindow();
    if (!window) {
        return false;
    }
    journal_->record(QStringLiteral("shortcut %1 to \"%2\"").arg(sequence.toString(), window->objectName()));
    const QKeyCombination combination = sequence[0];
    QTest::keyClick(window, combination.key(), combination.keyboardModifiers());
    return true;
}

bool RandomWalk::menuCommand()
{
    static const QStringList titles = {QStringLiteral("menuBarItem-File"), QStringLiteral("menuBarItem-Scan"),
                                       QStringLiteral("menuBarItem-Window"), QStringLiteral("menuBarItem-Help")};
    if (!clickNamed({titles.at(below(static_cast<int>(titles.size())))})) {
        return false;
    }
    settle(150ms);
    const Target entry = pickClickable(
        [](const QQuickItem* item) { return item->objectName().startsWith(QLatin1String("menuItem-")); }, false);
    if (!entry.item) {
        journal_->note(QStringLiteral("the menu shows no item"));
        return true;
    }
    journal_->record(QStringLiteral("choose the menu item %1").arg(describe(entry.item)));
    clickAt(entry.item, entry.point, Qt::LeftButton, false);
    return true;
}

bool RandomWalk::resizeWindow()
{
    QQuickWindow* window = mainWindow();
    if (!window) {
        return false;
    }
    const QSize screen = JourneySession::current()->screen();
    const int width = 700 + below(901);
    const int height = std::max(900, std::min(screen.height(), 900 + below(301)));
    journal_->record(QStringLiteral("resize the main window from %1×%2 to %3×%4")
                         .arg(window->width())
                         .arg(window->height())
                         .arg(width)
                         .arg(height));
    window->resize(width, height);
    waitUntil([&] { return window->width() == width && window->height() == height; }, 2s);
    return true;
}

bool RandomWalk::openBuild()
{
    if (builds_.isEmpty()) {
        return false;
    }
    const QString build = builds_.at(below(static_cast<int>(builds_.size())));
    if (chance(0.5)) {
        journal_->record(QStringLiteral("open %1 from the file manager (\"open with\")").arg(build));
        application().openFile(build);
        return true;
    }
    journal_->record(QStringLiteral("open %1 with Ctrl+O and the file dialog").arg(build));
    press(Qt::Key_O, Qt::ControlModifier, mainWindow());
    QFileDialog* dialog = nullptr;
    waitUntil(
        [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* candidate = qobject_cast<QFileDialog*>(widget); candidate && candidate->isVisible()) {
                    dialog = candidate;
                }
            }
            return dialog != nullptr;
        },
        3s);
    auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!name) {
        journal_->note(QStringLiteral("no file dialog opened"));
        return true;
    }
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(name, Qt::Key_Delete);
    QTest::keyClicks(name, build);
    QTest::keyClick(name, Qt::Key_Return);
    return true;
}

bool RandomWalk::scrollSomething()
{
    QList<QQuickItem*> areas;
    for (QQuickWindow* window : windows()) {
        collectFlickables(window->contentItem(), areas);
    }
    areas.erase(std::remove_if(areas.begin(), areas.end(), [](QQuickItem* area) { return !whyNotShown(area).isEmpty(); }),
                areas.end());
    if (areas.isEmpty()) {
        return false;
    }
    QQuickItem* area = areas.at(below(static_cast<int>(areas.size())));
    const int notches = (1 + below(6)) * (chance(0.6) ? -1 : 1);
    journal_->record(QStringLiteral("turn the wheel %1 notches over %2").arg(notches).arg(describe(area)));
    wheel(area, notches * 120);
    return true;
}

bool RandomWalk::typeText()
{
    QQuickWindow* window = focusWindow();
    QQuickItem* focused = window ? window->activeFocusItem() : nullptr;
    if (!focused || !(focused->inherits("QQuickTextInput") || focused->inherits("QQuickTextEdit"))) {
        return false;
    }
    const QString text = typedTexts.at(below(static_cast<int>(typedTexts.size())));
    journal_->record(QStringLiteral("type \"%1\" into %2").arg(text, describe(focused)));
    type(text, window);
    return true;
}

bool RandomWalk::closeOtherWindow()
{
    for (QQuickWindow* window : windows()) {
        if (window != mainWindow()) {
            journal_->record(QStringLiteral("close the window \"%1\" (its title bar's close button)").arg(window->objectName()));
            window->close();
            return true;
        }
    }
    return false;
}

bool RandomWalk::step()
{
    if (answerFileDialog()) {
        return true;
    }
    // Weights out of 100.
    const int roll = below(100);
    if (roll < 34) {
        return clickControl(false);
    }
    if (roll < 46) {
        return clickControl(true);
    }
    if (roll < 52) {
        // The header's history, language, theme and appearance menus.
        return clickNamed({QStringLiteral("header-history-button"), QStringLiteral("header-language-menu"),
                           QStringLiteral("header-design-theme-menu"), QStringLiteral("header-appearance-menu"),
                           QStringLiteral("headerAIModePill")});
    }
    if (roll < 66) {
        return pressKey();
    }
    if (roll < 72) {
        return pressShortcut();
    }
    if (roll < 78) {
        return menuCommand();
    }
    if (roll < 83) {
        return resizeWindow();
    }
    if (roll < 87) {
        return openBuild();
    }
    if (roll < 93) {
        return scrollSomething();
    }
    if (roll < 97) {
        return typeText();
    }
    return closeOtherWindow();
}

bool RandomWalk::checkAfterStep()
{
    const QStringList seen = warnings();
    if (seen.size() > warningsSeen_.size()) {
        QStringList fresh = seen.mid(warningsSeen_.size());
        warningsSeen_ = seen;
        ADD_FAILURE() << "a QML warning or a polish loop after action #" << journal_->actions() << ":\n"
                      << fresh.join(QLatin1Char('\n')).toStdString();
        return false;
    }
    QQuickWindow* window = mainWindow();
    if (!window || !window->isVisible()) {
        ADD_FAILURE() << "the main window went after action #" << journal_->actions();
        return false;
    }
    if (journal_->actions() % 20 == 0) {
        // The window still draws: a frame comes after an update.
        bool drawn = false;
        const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&drawn] { drawn = true; });
        window->update();
        waitUntil([&drawn] { return drawn; }, 30s);
        QObject::disconnect(connection);
        if (!drawn) {
            ADD_FAILURE() << "the main window drew no frame for 30 s after action #" << journal_->actions();
            return false;
        }
    }
    return true;
}

void RandomWalk::walk()
{
    QElapsedTimer clock;
    clock.start();
    int idle = 0;
    while (clock.elapsed() < seconds_ * 1000LL && (maxActions_ == 0 || journal_->actions() < maxActions_)) {
        const int before = journal_->actions();
        const bool acted = step();
        if (!acted || journal_->actions() == before) {
            // Nothing to act on with that choice: another one.
            if (++idle > 50) {
                if (QQuickWindow* window = focusWindow()) {
                    journal_->record(QStringLiteral("nothing to act on for 50 choices: Escape"));
                    QTest::keyClick(window, Qt::Key_Escape);
                }
                idle = 0;
            }
            continue;
        }
        idle = 0;
        // A person acts now quickly, now after a look.
        settle(std::chrono::milliseconds(20 + below(4) * below(100)));
        journal_->actionDone();
        if (!checkAfterStep()) {
            return;
        }
    }
    std::fprintf(stderr, "random walk: seed %llu: %d actions in %lld s, no fault\n",
                 static_cast<unsigned long long>(seed_), journal_->actions(), clock.elapsed() / 1000);
}

TEST_F(RandomWalk, APersonsRandomActionsNeitherCrashNorFreezeNorWarn)
{
    // The builds a person opens: the two sample builds and the real ones.
    builds_ << sampleBuild("full-good") << sampleBuild("full-bad");
    if (const auto real = quorvane::testing::realFixtures(); real && QFileInfo::exists(QString::fromStdString((*real / "ipa").string()))) {
        const QDir folder(QString::fromStdString((*real / "ipa").string()));
        for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.ipa"), QStringLiteral("*.zip")}, QDir::Files, QDir::Name)) {
            builds_ << file.absoluteFilePath();
        }
    }

    // A first launch shows the welcome guide; most start past it, some with
    // the bad sample's results.
    Launch how;
    how.seenOnboarding = !chance(0.25);
    if (chance(0.3)) {
        how.arguments << QStringLiteral("-uitest-ipa-profile") << (chance(0.5) ? QStringLiteral("full-bad") : QStringLiteral("full-good"));
    }
    journal_->record(QStringLiteral("launch the app (%1)%2")
                         .arg(how.arguments.join(QLatin1Char(' ')), how.seenOnboarding ? QString() : QStringLiteral(", first run")));
    launch(how);
    ASSERT_FALSE(HasFatalFailure());
    journal_->actionDone();

    // The GUI thread's heartbeat for the watch.
    heartbeat_ = std::make_unique<QTimer>();
    QObject::connect(heartbeat_.get(), &QTimer::timeout, [this] { journal_->beat(); });
    heartbeat_->start(200);
    journal_->startWatch(std::chrono::seconds(envNumber("QUORVANE_WALK_HANG_SECONDS", 45)), std::chrono::seconds(180));
    walk();
}

}  // namespace quorvane::journeys
