#include "Journey.hpp"
#include "RealPointer.hpp"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMutex>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "JourneySession.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"
#include "Quorvane/Foundation/LaunchArguments.hpp"
#include "Quorvane/Foundation/MenuCommands.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/App/QuorvaneApplication.hpp"
#include "Quorvane/Foundation/BackgroundWork.hpp"
#include "Quorvane/App/SingleInstance.hpp"
#include "tests/support/TestPaths.hpp"
#include "tests/support/qt/PressTaker.hpp"

namespace quorvane::journeys {

namespace {

QMutex warningsLock;
QStringList loggedWarnings;
QtMessageHandler previousHandler = nullptr;

// The same watch the app's smoke run keeps, plus the polish loops of Qt
// Quick and its layouts.
void watchWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QLatin1String category(context.category ? context.category : "");
    const bool qml = category.startsWith(QLatin1String("qt.qml")) || category == QLatin1String("qml") ||
                     category == QLatin1String("js") || message.contains(QLatin1String("qrc:/")) ||
                     message.startsWith(QLatin1String("QQmlComponent")) || message.startsWith(QLatin1String("QML"));
    const bool loop = message.contains(QLatin1String("olish loop")) || message.contains(QLatin1String("polish() loop"));
    if (type != QtDebugMsg && type != QtInfoMsg && (qml || loop)) {
        QMutexLocker lock(&warningsLock);
        loggedWarnings << message;
    }
    if (previousHandler) {
        previousHandler(type, context, message);
    }
}

QString describe(const QQuickItem* item)
{
    if (!item) {
        return QStringLiteral("nothing");
    }
    QString text = QString::fromLatin1(item->metaObject()->className());
    if (!item->objectName().isEmpty()) {
        text += QStringLiteral(" \"%1\"").arg(item->objectName());
    }
    for (const QQuickItem* at = item->parentItem(); at; at = at->parentItem()) {
        if (!at->objectName().isEmpty()) {
            text += QStringLiteral(" in \"%1\"").arg(at->objectName());
            break;
        }
    }
    return text;
}

QString rectText(const QRectF& rect)
{
    return QStringLiteral("%1×%2 at (%3, %4)")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y());
}

using testing::isPopupItem;

QQuickItem* clickTaker(QQuickItem* item, QPointF scenePoint) { return testing::pressTaker(item, scenePoint); }

void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& found)
{
    if (item->objectName() == name) {
        found << item;
    }
    for (QQuickItem* child : item->childItems()) {
        collect(child, name, found);
    }
}

void collectTexts(QQuickItem* item, QStringList& texts)
{
    if (!item->isVisible()) {
        return;
    }
    const QVariant text = item->property("text");
    if (text.isValid() && text.canConvert<QString>() && Journey::whyNotShown(item).isEmpty()) {
        const QString value = text.toString();
        if (!value.isEmpty()) {
            texts << value;
        }
    }
    for (QQuickItem* child : item->childItems()) {
        collectTexts(child, texts);
    }
}

QList<QQuickWindow*> shownWindows()
{
    QList<QQuickWindow*> windows;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isVisible()) {
            windows << quick;
        }
    }
    return windows;
}

double effectiveOpacity(const QQuickItem* item)
{
    double opacity = 1;
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        opacity *= at->opacity();
    }
    return opacity;
}

// A notch of the mouse wheel at point (negative dy scrolls down), stamped
// as a real wheel's events are (scroll areas measure the time between them).
void turnWheel(QQuickWindow* window, QPointF point, int dy)
{
    static QElapsedTimer clock;
    static qint64 last = 0;
    if (!clock.isValid()) {
        clock.start();
    }
    last = std::max(last + 1, clock.elapsed());
    QWheelEvent event(point, window->mapToGlobal(point), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    event.setTimestamp(static_cast<ulong>(last));
    QGuiApplication::sendEvent(window, &event);
}

// How far inside its scroll area's view an item brought into view must
// lie: clear of the view's edges, where the scroll bars, a sheet's edge or
// the window's edge lie.
constexpr double viewMargin = 32;

QRectF clearBand(const QRectF& view)
{
    const double margin = std::min(viewMargin, view.height() / 6);
    return view.adjusted(0, margin, 0, -margin);
}

// -1 when rect should come down into view (it lies above the band), 1 when
// it should come up, 0 when it is in view: wholly inside the band, or, when
// taller than the band, across its middle.
int offBand(const QRectF& rect, const QRectF& view)
{
    const QRectF band = clearBand(view);
    if (rect.height() <= band.height()) {
        return rect.top() < band.top() ? -1 : rect.bottom() > band.bottom() ? 1 : 0;
    }
    const double middle = band.center().y();
    return rect.bottom() < middle ? -1 : rect.top() > middle ? 1 : 0;
}

// The panels of the pop-ups open in window (in its overlay): its tooltips,
// or every other pop-up.
QList<QQuickItem*> openPopups(QQuickWindow* window, bool toolTips = false)
{
    QList<QQuickItem*> open;
    for (QQuickItem* layer : window->contentItem()->childItems()) {
        if (!layer->inherits("QQuickOverlay")) {
            continue;
        }
        for (QQuickItem* item : layer->childItems()) {
            const bool toolTip = item->parent() && item->parent()->inherits("QQuickToolTip");
            if (item->inherits("QQuickPopupItem") && item->isVisible() && toolTip == toolTips) {
                open << item;
            }
        }
    }
    return open;
}

// What a pop-up is, for a message: its own name or that of the first named
// item it shows.
QString popupName(QQuickItem* panel)
{
    if (panel->parent() && !panel->parent()->objectName().isEmpty()) {
        return panel->parent()->objectName();
    }
    for (QQuickItem* item : panel->findChildren<QQuickItem*>()) {
        if (!item->objectName().isEmpty() && item->isVisible()) {
            return QString::fromLatin1(panel->parent() ? panel->parent()->metaObject()->className() : "pop-up") +
                   QStringLiteral(" showing \"%1\"").arg(item->objectName());
        }
    }
    return QString::fromLatin1(panel->parent() ? panel->parent()->metaObject()->className() : "pop-up");
}

QString currentJourneyName()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? QString::fromLatin1(info->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(info->name())
                : QStringLiteral("journey");
}

}  // namespace

void installWarningWatch() { previousHandler = qInstallMessageHandler(watchWarnings); }

// --- set-up

Journey::Journey() = default;
Journey::~Journey() = default;

void Journey::SetUp()
{
    ASSERT_NE(JourneySession::current(), nullptr);
    JourneySession::current()->reset();
    QMutexLocker lock(&warningsLock);
    loggedWarnings.clear();
}

void Journey::TearDown()
{
    if (app_ && !HasFailure() && !IsSkipped()) {
        guardTheEnd();
    }
    if (app_ && HasFailure()) {
        for (QQuickWindow* window : shownWindows()) {
            screenshot(QStringLiteral("failure-") + (window->objectName().isEmpty() ? QStringLiteral("window") : window->objectName()),
                       window);
        }
    }
    const QStringList seen = warnings();
    EXPECT_TRUE(seen.isEmpty()) << "QML warnings:\n" << seen.join(QLatin1Char('\n')).toStdString();
    quit();
}

// --- the guard every journey ends with

void Journey::guardTheEnd()
{
    SCOPED_TRACE("the guard at the journey's end");
    if (!mainWindow()) {
        ADD_FAILURE() << "the app has no main window left";
        return;
    }
    closeWhatIsOpen();
    if (HasFailure()) {
        return;
    }
    resizeThroughSizes();
    openEveryMenu();
    expectAlive();
}

void Journey::closeWhatIsOpen()
{
    // A file dialog the journey left open: cancelled with Escape.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            EXPECT_TRUE(waitUntil([&] { return !dialog->isVisible(); })) << "a file dialog stays open after Escape";
        }
    }
    // The settings window: closed by its window's close button.
    if (QQuickWindow* settings = settingsWindow()) {
        settings->close();
        EXPECT_TRUE(waitUntil([this] { return settingsWindow() == nullptr; })) << "the settings window stays open";
    }
    // A popup window of its own (the tray item's): Escape, as in any popup.
    for (QQuickWindow* other : shownWindows()) {
        if (other != mainWindow() && other->type() == Qt::Popup) {
            const QPointer<QQuickWindow> popup(other);
            other->requestActivate();
            waitUntil([&] { return !popup || popup->isActive(); });
            if (popup) {
                press(Qt::Key_Escape, Qt::NoModifier, popup);
            }
            EXPECT_TRUE(waitUntil([&] { return !popup || !popup->isVisible(); }))
                << "the popup window " << (popup ? popup->objectName().toStdString() : std::string()) << " stays open after Escape";
        }
    }
    QQuickWindow* window = mainWindow();
    if (window->visibility() == QWindow::Minimized) {
        window->showNormal();
    }
    if (!window->isActive()) {
        window->requestActivate();
        EXPECT_TRUE(waitUntil([window] { return window->isActive(); })) << "the main window does not become active";
    }
    // Each sheet, dialog, menu or popover: Escape, once each.
    for (int presses = 0; presses < 4; ++presses) {
        const QList<QQuickItem*> open = openPopups(window);
        if (open.isEmpty()) {
            return;
        }
        const QPointer<QQuickItem> top(open.last());
        const QString name = popupName(top);
        press(Qt::Key_Escape, Qt::NoModifier, window);
        if (!waitUntil([&] { return !top || !top->isVisible(); })) {
            ADD_FAILURE() << name.toStdString() << " stays open after Escape";
            return;
        }
    }
    if (!openPopups(window).isEmpty()) {
        ADD_FAILURE() << popupName(openPopups(window).last()).toStdString() << " stays open after four presses of Escape";
    }
}

void Journey::resizeThroughSizes()
{
    QQuickWindow* window = mainWindow();
    const QSize start = window->size();
    const QSize least = window->minimumSize();
    const QSize screen = window->screen() ? window->screen()->availableGeometry().size() : QSize(1600, 1200);
    const auto within = [&](int width, int height) {
        return QSize(std::min(std::max(width, least.width()), screen.width()),
                     std::min(std::max(height, least.height()), screen.height()));
    };
    const QList<QSize> sizes{within(least.width(), least.height()), within(1600, least.height() + 200),
                             within(1100, least.height()), within(least.width(), least.height() + 200), start};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(QStringLiteral("%1×%2").arg(size.width()).arg(size.height()).toStdString());
        window->resize(size);
        EXPECT_TRUE(waitUntil([&] { return window->size() == size; })) << "the window stays at " << window->width() << "×"
                                                                       << window->height();
        EXPECT_TRUE(waitForFrame(window, 15s)) << "the window drew nothing at its new size";
    }
}

void Journey::openEveryMenu()
{
    QQuickWindow* window = mainWindow();
    for (const QString& menu : app::menuKeys()) {
        SCOPED_TRACE((QStringLiteral("the menu ") + menu).toStdString());
        struct Expected {
            QString name;
            QString text;
        };
        QList<Expected> expected;
        for (const app::MenuItemSpec& item : app::menuItems()) {
            if (item.menuKey == menu) {
                expected.append({QStringLiteral("menuItem-") + item.id,
                                 QString::fromStdString(quorvane::LocalizedString::text(item.textKey.toStdString()))});
            }
        }
        click(QStringLiteral("menuBarItem-") + menu);
        if (HasFailure()) {
            return;
        }
        // Every item shown (inside the menu, not covered by anything else),
        // with its text.
        const auto holdsItsItems = [&] {
            return std::all_of(expected.cbegin(), expected.cend(), [&](const Expected& each) {
                QQuickItem* item = shownItem(each.name);
                return item && item->property("text").toString() == each.text;
            });
        };
        if (!waitUntil(holdsItsItems, 3s)) {
            QStringList wrong;
            for (const Expected& each : expected) {
                QQuickItem* item = shownItem(each.name);
                if (!item) {
                    wrong << QStringLiteral("\"%1\" is not shown").arg(each.text);
                } else if (item->property("text").toString() != each.text) {
                    wrong << QStringLiteral("\"%1\" reads \"%2\"").arg(each.text, item->property("text").toString());
                }
            }
            ADD_FAILURE() << "the menu does not hold its items: " << wrong.join(QStringLiteral("; ")).toStdString();
            screenshot(QStringLiteral("guard-menu-") + menu);
        } else if (waitForSteady(shownItem(expected.first().name))) {
            for (const Expected& each : expected) {
                QQuickItem* item = shownItem(each.name);
                QQuickItem* taker = item ? itemTakingClickAt(window, clickPoint(item)) : nullptr;
                EXPECT_TRUE(item && taker && (taker == item || item->isAncestorOf(taker)))
                    << "\"" << each.text.toStdString() << "\" is covered by " << describe(taker).toStdString();
            }
        }
        press(Qt::Key_Escape, Qt::NoModifier, window);
        const bool closed = waitUntil([&] {
            return std::none_of(expected.cbegin(), expected.cend(), [&](const Expected& each) {
                const QList<QQuickItem*> items = itemsNamed(each.name);
                return std::any_of(items.cbegin(), items.cend(), [](QQuickItem* item) { return item->isVisible(); });
            });
        });
        if (!closed) {
            ADD_FAILURE() << "the menu stays open after Escape";
            return;
        }
    }
}

void Journey::expectAlive()
{
    QQuickWindow* window = mainWindow();
    ASSERT_NE(window, nullptr) << "the main window went away";
    EXPECT_TRUE(window->isVisible() && window->isExposed()) << "the main window is not on screen";
    EXPECT_TRUE(waitForFrame(window, 15s)) << "the main window stopped drawing";
}

void Journey::writePreferences(const QVariantMap& preferences)
{
    QSettings settings(JourneySession::current()->settingsFile(), QSettings::IniFormat);
    for (auto it = preferences.cbegin(); it != preferences.cend(); ++it) {
        settings.setValue(it.key(), it.value());
    }
    settings.sync();
}

void Journey::launch(const Launch& how)
{
    ASSERT_FALSE(app_) << "the app runs already";
    QVariantMap preferences = how.preferences;
    if (how.seenOnboarding && !preferences.contains(QStringLiteral("hasSeenOnboarding_v1"))) {
        preferences.insert(QStringLiteral("hasSeenOnboarding_v1"), true);
    }
    writePreferences(preferences);

    QStringList arguments{QStringLiteral("quorvane-app"), QStringLiteral("-uitesting")};
    arguments += how.arguments;
    arguments += how.files;
    app_ = std::make_unique<app::QuorvaneApplication>(app::LaunchArguments(arguments));
    if (how.singleInstance) {
        // As the installed app answers a second launch ("open with").
        instance_ = std::make_unique<app::SingleInstance>();
        ASSERT_EQ(instance_->claim(), app::SingleInstance::Role::primary);
        QObject::connect(instance_.get(), &app::SingleInstance::raiseRequested, app_.get(),
                         &app::QuorvaneApplication::showMainWindow);
        QObject::connect(instance_.get(), &app::SingleInstance::openRequested, app_.get(),
                         &app::QuorvaneApplication::openFile);
    }
    QQuickWindow* window = app_->openMainWindow();
    ASSERT_NE(window, nullptr) << app_->warnings().join(QLatin1Char('\n')).toStdString();
    for (const QString& file : app::LaunchArguments(arguments).files()) {
        app_->openFile(file);
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 10000)) << "the main window did not come on screen";
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 5000)) << "the main window did not become active";
    // The first frame, and the launch tasks it starts.
    bool drawn = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&drawn] { drawn = true; });
    window->update();
    waitUntil([&drawn] { return drawn; }, 10s);
    QObject::disconnect(connection);
    // The launch tasks the first frame started, taken in.
    waitForFrame(window);
}

void Journey::launchWithSampleResults(Launch how)
{
    how.arguments << QStringLiteral("-uitest-ipa-profile") << QStringLiteral("full-bad");
    launch(how);
    if (HasFatalFailure()) {
        return;
    }
    QQuickItem* results = waitForShown(QStringLiteral("scan-results-panel"), 60s);
    ASSERT_NE(results, nullptr) << "the sample's results never showed";
    // The results' entrance has played.
    waitForSteady(results);
}

void Journey::quit()
{
    // The dialogs first, then each one still there: a dialog takes its own
    // top-level windows (its name field's completion list) with it.
    QList<QPointer<QFileDialog>> dialogs;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget)) {
            dialogs << dialog;
        }
    }
    for (const QPointer<QFileDialog>& dialog : dialogs) {
        delete dialog.data();
    }
    instance_.reset();
    if (app_) {
        app_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    app::SerialWork::history()->drain();
}

// --- windows

QQuickWindow* Journey::mainWindow() const
{
    if (!app_) {
        return nullptr;
    }
    const QList<QQuickWindow*> windows = app_->mainWindows();
    return windows.isEmpty() ? nullptr : windows.first();
}

QQuickWindow* Journey::settingsWindow() const
{
    for (QQuickWindow* window : shownWindows()) {
        if (window->objectName() == QLatin1String("settingsWindow")) {
            return window;
        }
    }
    return nullptr;
}

QQuickWindow* Journey::focusWindow() const
{
    if (auto* window = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow())) {
        return window;
    }
    return mainWindow();
}

// --- looking

QList<QQuickItem*> Journey::itemsNamed(const QString& name) const
{
    QList<QQuickItem*> found;
    for (QQuickWindow* window : shownWindows()) {
        collect(window->contentItem(), name, found);
    }
    return found;
}

QQuickItem* Journey::shownItem(const QString& name) const
{
    for (QQuickItem* item : itemsNamed(name)) {
        if (whyNotShown(item).isEmpty()) {
            return item;
        }
    }
    return nullptr;
}

QQuickItem* Journey::waitForShown(const QString& name, std::chrono::milliseconds timeout)
{
    QQuickItem* item = nullptr;
    waitUntil([&] { return (item = shownItem(name)) != nullptr; }, timeout);
    if (!item) {
        QStringList reasons;
        for (QQuickItem* candidate : itemsNamed(name)) {
            reasons << whyNotShown(candidate);
        }
        ADD_FAILURE() << "\"" << name.toStdString() << "\" is not shown: "
                      << (reasons.isEmpty() ? std::string("no such item") : reasons.join(QStringLiteral("; ")).toStdString());
    }
    return item;
}

QQuickItem* Journey::waitForItem(const QString& name, std::chrono::milliseconds timeout)
{
    QQuickItem* item = nullptr;
    waitUntil(
        [&] {
            for (QQuickItem* candidate : itemsNamed(name)) {
                if (candidate->isVisible() && effectiveOpacity(candidate) >= 0.05 && candidate->width() >= 1 &&
                    candidate->height() >= 1) {
                    item = candidate;
                    return true;
                }
            }
            return false;
        },
        timeout);
    if (!item) {
        ADD_FAILURE() << "\"" << name.toStdString() << "\" is not visible: "
                      << (itemsNamed(name).isEmpty() ? std::string("no such item") : whyNotShown(itemsNamed(name).first()).toStdString());
    }
    return item;
}

bool Journey::scrollIntoView(QQuickItem* target)
{
    // The item can go while the app runs (a delegate made anew): held by a
    // guarded pointer, looked at only while it lives.
    const QPointer<QQuickItem> item(target);
    if (!item) {
        return false;
    }
    for (int step = 0; step < 60 && item; ++step) {
        // The innermost scroll area (one that scrolls up and down) whose
        // view the item is not well inside, and which way it must go.
        QQuickItem* area = nullptr;
        int direction = 0;
        if (!item->window()) {
            break;
        }
        const QRectF rect = sceneRect(item);
        const QRectF window(0, 0, item->window()->width(), item->window()->height());
        for (QQuickItem* at = item->parentItem(); at && !area; at = at->parentItem()) {
            if (!at->inherits("QQuickFlickable") || at->property("contentHeight").toDouble() <= at->height() + 0.5) {
                continue;
            }
            direction = offBand(rect, sceneRect(at) & window);
            if (direction != 0) {
                area = at;
            }
        }
        if (!area) {
            break;
        }
        // At its end already, the area scrolls no further.
        if ((direction > 0 && area->property("atYEnd").toBool()) || (direction < 0 && area->property("atYBeginning").toBool())) {
            break;
        }
        // One notch of a mouse wheel, over the middle of the area's view,
        // then the view comes to rest.
        const QPointer<QQuickItem> scrolled(area);
        const QPointF point = (sceneRect(area) & window).center();
        QTest::mouseMove(item->window(), point.toPoint());
        turnWheel(item->window(), point, direction > 0 ? -120 : 120);
        waitUntil([&] { return !scrolled || !scrolled->property("moving").toBool(); }, 3s);
        if (item) {
            waitForSteady(item);
        }
    }
    return item && waitForSteady(item) && item && whyNotShown(item).isEmpty();
}

bool Journey::waitForGone(const QString& name, std::chrono::milliseconds timeout)
{
    return waitUntil([&] { return shownItem(name) == nullptr; }, timeout);
}

bool Journey::waitForToolTip(std::chrono::milliseconds timeout)
{
    return waitUntil(
        [] {
            for (QQuickWindow* window : shownWindows()) {
                const QList<QQuickItem*> tips = openPopups(window, true);
                if (std::any_of(tips.cbegin(), tips.cend(), [](QQuickItem* tip) { return effectiveOpacity(tip) > 0.5; })) {
                    return true;
                }
            }
            return false;
        },
        timeout);
}

bool Journey::waitForClosed(const QString& name, std::chrono::milliseconds timeout)
{
    return waitUntil(
        [&] {
            const QList<QQuickItem*> items = itemsNamed(name);
            return std::none_of(items.cbegin(), items.cend(), [](QQuickItem* item) { return item->isVisible(); });
        },
        timeout);
}

bool Journey::waitForPopupsClosed(QQuickWindow* window, std::chrono::milliseconds timeout)
{
    const QPointer<QQuickWindow> target(window ? window : mainWindow());
    return waitUntil([&] { return !target || openPopups(target).isEmpty(); }, timeout);
}

QString Journey::whyNotShown(QQuickItem* item)
{
    QRectF part;
    return shownPart(item, &part);
}

QString Journey::shownPart(QQuickItem* item, QRectF* part)
{
    if (!item) {
        return QStringLiteral("no item");
    }
    QQuickWindow* window = item->window();
    if (!window || !window->isVisible()) {
        return QStringLiteral("not in a shown window");
    }
    if (!item->isVisible()) {
        return QStringLiteral("hidden");
    }
    if (effectiveOpacity(item) < 0.05) {
        return QStringLiteral("transparent");
    }
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    if (item->width() < 1 || item->height() < 1) {
        return QStringLiteral("of no size (%1)").arg(rectText(rect));
    }
    // The part a person sees: inside the window, every clipping item and
    // the pop-up it belongs to.
    QRectF seen = rect & QRectF(0, 0, window->width(), window->height());
    if (seen.width() < 1 || seen.height() < 1) {
        return QStringLiteral("outside its window (%1 in a %2×%3 window)")
            .arg(rectText(rect))
            .arg(window->width())
            .arg(window->height());
    }
    for (QQuickItem* at = item->parentItem(); at; at = at->parentItem()) {
        if (!at->clip() && !isPopupItem(at)) {
            continue;
        }
        const QRectF bounds = at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
        seen &= bounds;
        if (seen.width() < 1 || seen.height() < 1) {
            return isPopupItem(at) ? QStringLiteral("outside its pop-up (%1; the pop-up is %2)").arg(rectText(rect), rectText(bounds))
                                   : QStringLiteral("clipped away by %1 (%2)").arg(describe(at), rectText(rect));
        }
    }
    *part = seen;
    return {};
}

bool Journey::waitForText(const QString& text, std::chrono::milliseconds timeout)
{
    const bool found = waitUntil(
        [&] {
            const QStringList texts = shownTexts();
            return std::any_of(texts.cbegin(), texts.cend(), [&](const QString& shown) { return shown.contains(text); });
        },
        timeout);
    if (!found) {
        ADD_FAILURE() << "no shown text holds \"" << text.toStdString() << "\"";
    }
    return found;
}

QStringList Journey::shownTexts(QQuickWindow* window) const
{
    QStringList texts;
    const QList<QQuickWindow*> windows = window ? QList<QQuickWindow*>{window} : shownWindows();
    for (QQuickWindow* each : windows) {
        collectTexts(each->contentItem(), texts);
    }
    return texts;
}

QQuickItem* Journey::itemTakingClickAt(QQuickWindow* window, QPointF scenePoint)
{
    return clickTaker(window->contentItem(), scenePoint);
}

// --- acting

bool Journey::waitForSteady(QQuickItem* target)
{
    const QPointer<QQuickItem> item(target);
    QRectF last;
    double lastOpacity = -1;
    int still = 0;
    QElapsedTimer timer;
    timer.start();
    // Ten seconds at most: a transition takes longer than its length on a
    // loaded machine, and the wait ends as soon as the item rests.
    while (item && timer.elapsed() < 10000) {
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const double opacity = effectiveOpacity(item);
        if (rect == last && opacity == lastOpacity) {
            if (++still >= 3) {
                return true;
            }
        } else {
            still = 0;
        }
        last = rect;
        lastOpacity = opacity;
        QTest::qWait(25);
    }
    return false;
}

QPointF Journey::clickPoint(QQuickItem* item) const
{
    // The centre of the part a person sees (of the whole item when it is
    // all in sight).
    QRectF part;
    if (shownPart(item, &part).isEmpty()) {
        return part.center();
    }
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

void Journey::click(const QString& name)
{
    QQuickItem* item = shownItem(name);
    if (!item) {
        item = waitForItem(name);
    }
    if (!item) {
        return;
    }
    click(item);
}

void Journey::click(QQuickItem* target)
{
    const QPointer<QQuickItem> item(target);
    if (!item) {
        ADD_FAILURE() << "nothing to click";
        return;
    }
    waitForSteady(item);
    if (item) {
        scrollIntoView(item);
    }
    if (!item) {
        ADD_FAILURE() << "the item to click went away before it could be clicked";
        return;
    }
    const QString why = whyNotShown(item);
    if (!why.isEmpty()) {
        ADD_FAILURE() << describe(item).toStdString() << " cannot be clicked: " << why.toStdString();
        return;
    }
    QQuickWindow* window = item->window();
    const QPointF point = clickPoint(item);
    QQuickItem* taker = itemTakingClickAt(window, point);
    const bool reaches = taker && (taker == item || item->isAncestorOf(taker) ||
                                   (taker->isAncestorOf(item) && !taker->inherits("QQuickFlickable")));
    if (!reaches) {
        ADD_FAILURE() << describe(item).toStdString() << " is covered at its centre by " << describe(taker).toStdString();
        return;
    }
    QTest::mouseMove(window, point.toPoint());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, point.toPoint());
    waitForFrame(window);
}

void Journey::hover(QQuickItem* item)
{
    if (!item || !item->window()) {
        ADD_FAILURE() << "nothing to hover";
        return;
    }
    // A person rests the pointer on the item where it comes to rest (an
    // item that is still coming in moves away from under the pointer).
    const QPointer<QQuickItem> target(item);
    waitForSteady(item);
    if (!target) {
        ADD_FAILURE() << "the item to hover went away";
        return;
    }
    QTest::mouseMove(item->window(), clickPoint(item).toPoint());
    waitForFrame(item->window());
}

void Journey::wheel(QQuickItem* item, int dy)
{
    if (!item || !item->window()) {
        ADD_FAILURE() << "nothing to scroll";
        return;
    }
    const QPointF point = clickPoint(item);
    QTest::mouseMove(item->window(), point.toPoint());
    // Each notch lets the app answer, and what it does may take the area off
    // the window (a screen or a language changing): the wheel then stops, as
    // a person's would over what has gone.
    const QPointer<QQuickItem> area(item);
    for (int notches = std::abs(dy) / 120; notches > 0 && area && area->window(); --notches) {
        turnWheel(area->window(), point, dy < 0 ? -120 : 120);
        if (area && area->window()) {
            waitForFrame(area->window());
        }
    }
}

void Journey::press(Qt::Key key, Qt::KeyboardModifiers modifiers, QQuickWindow* window)
{
    QQuickWindow* target = window ? window : focusWindow();
    if (!target) {
        ADD_FAILURE() << "no window takes keys";
        return;
    }
    QTest::keyClick(target, key, modifiers);
    waitForFrame(target);
}

void Journey::type(const QString& text, QQuickWindow* window)
{
    QQuickWindow* target = window ? window : focusWindow();
    if (!target) {
        ADD_FAILURE() << "no window takes keys";
        return;
    }
    for (const QChar character : text) {
        const QChar upper = character.toUpper();
        const Qt::Key key = upper.unicode() < 0x7f ? static_cast<Qt::Key>(upper.unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, target, key, QString(character), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, target, key, QString(character), Qt::NoModifier);
    }
    waitForFrame(target);
}

QQuickItem* Journey::focusedItem(QQuickWindow* window) const
{
    QQuickWindow* target = window ? window : focusWindow();
    return target ? target->activeFocusItem() : nullptr;
}

QQuickItem* Journey::tabTo(const QString& name, int limit)
{
    for (int presses = 0; presses <= limit; ++presses) {
        QQuickItem* focused = focusedItem();
        for (QQuickItem* at = focused; at; at = at->parentItem()) {
            if (at->objectName() == name) {
                const QString why = whyNotShown(at);
                if (!why.isEmpty()) {
                    ADD_FAILURE() << "\"" << name.toStdString() << "\" took the focus but is not shown: " << why.toStdString();
                }
                return at;
            }
        }
        press(Qt::Key_Tab);
    }
    ADD_FAILURE() << "\"" << name.toStdString() << "\" never took the focus in " << limit << " presses of Tab (last: "
                  << describe(focusedItem()).toStdString() << ")";
    return nullptr;
}

// --- as a screen reader

QAccessibleInterface* Journey::accessible(QQuickItem* item) const
{
    // A screen reader at work turns the application's accessibility on
    // (controls wire their actions up only then).
    if (!QAccessible::isActive()) {
        QAccessible::setActive(true);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
}

QString Journey::accessibleName(QQuickItem* item) const
{
    QAccessibleInterface* interface = accessible(item);
    return interface ? interface->text(QAccessible::Name) : QString();
}

QStringList Journey::accessibleActions(QQuickItem* item) const
{
    QAccessibleInterface* interface = accessible(item);
    return interface && interface->actionInterface() ? interface->actionInterface()->actionNames() : QStringList();
}

void Journey::accessiblePress(QQuickItem* item)
{
    QAccessibleInterface* interface = accessible(item);
    if (!interface || !interface->actionInterface() ||
        !interface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction())) {
        ADD_FAILURE() << describe(item).toStdString() << " offers no press action";
        return;
    }
    interface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    waitForFrame(item->window());
}

// --- file dialogs

QFileDialog* Journey::waitForFileDialog(std::chrono::milliseconds timeout)
{
    QFileDialog* dialog = nullptr;
    waitUntil(
        [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* candidate = qobject_cast<QFileDialog*>(widget); candidate && candidate->isVisible()) {
                    dialog = candidate;
                    return true;
                }
            }
            return false;
        },
        timeout);
    if (!dialog) {
        ADD_FAILURE() << "no file dialog opened";
    }
    return dialog;
}

void Journey::answerFileDialog(const QString& path)
{
    QFileDialog* dialog = waitForFileDialog();
    if (!dialog) {
        return;
    }
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name) {
        ADD_FAILURE() << "the file dialog has no file name field";
        return;
    }
    // A person types once the dialog has the keys, into its name field: a
    // name field without the focus is written over by the dialog when the
    // folder's listing arrives and selects the file (with its name alone).
    if (!waitUntil([&] { return dialog->isActiveWindow(); })) {
        ADD_FAILURE() << "the file dialog never takes the keys";
        return;
    }
    if (!name->hasFocus()) {
        QTest::mouseClick(name, Qt::LeftButton);
    }
    if (!waitUntil([&] { return name->hasFocus(); })) {
        ADD_FAILURE() << "the file dialog's name field never takes the focus";
        return;
    }
    // Pasted, as a person pastes a path: typed key by key, each "/" sends
    // the dialog into that folder, and on a loaded machine the dialog can
    // arrive there (and clear the field) after the rest was typed.
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString before = clipboard->text();
    clipboard->setText(path);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(name, Qt::Key_Delete);
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return name->text() == path; })) << "the pasted path reads \"" << name->text().toStdString() << "\"";
    clipboard->setText(before);
    const QPointer<QFileDialog> shown(dialog);
    QTest::keyClick(name, Qt::Key_Return);
    waitUntil([&] { return !shown || !shown->isVisible(); });
    if (shown && shown->isVisible()) {
        // What the dialog holds and what else is open, for the report.
        QStringList open;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible()) {
                open << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget->metaObject()->className()), widget->windowTitle());
            }
        }
        ADD_FAILURE() << "the file dialog stays open; its name field holds \"" << name->text().toStdString()
                      << "\", it selects " << shown->selectedFiles().join(QStringLiteral(", ")).toStdString()
                      << "; open: " << open.join(QStringLiteral(", ")).toStdString();
    }
}

void Journey::cancelFileDialog()
{
    QFileDialog* dialog = waitForFileDialog();
    if (!dialog) {
        return;
    }
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !dialog->isVisible(); })) << "the file dialog stays open after Escape";
}

// --- what lasts

QVariant Journey::storedPreference(const QString& key) const
{
    // A copy, so Qt's in-process cache of the file does not answer instead of the disk.
    QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("copy.ini"));
    if (!QFile::copy(JourneySession::current()->settingsFile(), copy)) {
        return {};
    }
    return QSettings(copy, QSettings::IniFormat).value(key);
}

bool Journey::waitForStoredPreference(const QString& key, const QVariant& value, std::chrono::milliseconds timeout)
{
    const bool stored = waitUntil([&] { return storedPreference(key).toString() == value.toString(); }, timeout);
    if (!stored) {
        ADD_FAILURE() << "the settings file holds " << key.toStdString() << "=\""
                      << storedPreference(key).toString().toStdString() << "\", not \"" << value.toString().toStdString()
                      << "\"";
    }
    return stored;
}

QString Journey::historyFile() const
{
    return JourneySession::current()->appDataFolder() + QStringLiteral("/scan_history.json");
}

int Journey::storedHistoryCount() const
{
    QFile file(historyFile());
    if (!file.exists()) {
        return 0;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    return document.isArray() ? static_cast<int>(document.array().size()) : -1;
}

// --- builds

QString Journey::sampleBuild(const char* profile)
{
    const QString folder = JourneySession::current()->home() + QStringLiteral("/builds-") + QLatin1String(profile);
    QDir().mkpath(folder);
    QProcess cli;
    cli.start(QString::fromStdString(quorvane::testing::cliBinary().string()),
              {QStringLiteral("sample"), QLatin1String(profile), QStringLiteral("--out"), folder});
    cli.waitForFinished(60000);
    const QString path = QString::fromUtf8(cli.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(QFile::exists(path)) << "no sample build: " << cli.readAllStandardError().toStdString();
    return path;
}

// --- pictures

QString Journey::screenshot(const QString& name, QQuickWindow* window)
{
    QQuickWindow* target = window ? window : mainWindow();
    if (!target) {
        return {};
    }
    const QByteArray folder = qgetenv("QUORVANE_JOURNEY_SCREENSHOTS");
    const QString directory = folder.isEmpty() ? QStringLiteral(QUORVANE_JOURNEY_PICTURES) : QString::fromLocal8Bit(folder);
    QDir().mkpath(directory);
    // A parameterised journey's name holds slashes ("Schemes/…/dark").
    QString file = currentJourneyName() + QLatin1Char('-') + name + QStringLiteral(".png");
    file.replace(QLatin1Char('/'), QLatin1Char('.'));
    const QString path = directory + QLatin1Char('/') + file;
    EXPECT_TRUE(target->grabWindow().save(path)) << "the picture was not written: " << path.toStdString();
    return path;
}

// --- waiting

bool Journey::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeout.count()) {
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}

bool Journey::waitForFrame(QQuickWindow* window, std::chrono::milliseconds timeout)
{
    // The window can close (and go) with what was done to it.
    const QPointer<QQuickWindow> target(window ? window : focusWindow());
    QCoreApplication::sendPostedEvents();
    if (!target || !target->isExposed()) {
        QCoreApplication::processEvents();
        return true;
    }
    // Counted on the GUI thread, wherever the window renders; a call still
    // queued when the wait ends finds the flag alive.
    const auto drawn = std::make_shared<bool>(false);
    const QMetaObject::Connection connection = QObject::connect(
        target, &QQuickWindow::frameSwapped, target, [drawn] { *drawn = true; }, Qt::QueuedConnection);
    target->update();
    const bool done = waitUntil([&] { return *drawn || !target || !target->isExposed(); }, timeout);
    QObject::disconnect(connection);
    return done;
}

void Journey::waitForWrites()
{
    app::SerialWork::history()->drain();
    if (auto store = std::dynamic_pointer_cast<app::PreferenceStore>(quorvane::Preferences::standard())) {
        store->flush();
    }
    QCoreApplication::processEvents();
}

void Journey::settle(std::chrono::milliseconds time)
{
    QTest::qWait(static_cast<int>(time.count()));
}

QStringList Journey::warnings() const
{
    QStringList seen;
    {
        QMutexLocker lock(&warningsLock);
        seen = loggedWarnings;
    }
    if (app_) {
        for (const QString& warning : app_->warnings()) {
            if (!seen.contains(warning)) {
                seen << warning;
            }
        }
    }
    return seen;
}

bool Journey::dragWithRealPointer(RealPointer& pointer, QPoint from, QPoint target,
                                  const std::function<bool(const char*, std::chrono::milliseconds)>& reported,
                                  const std::function<bool()>& arrived)
{
    // The server handles the pointer's requests in the order they are sent
    // and delivers their events in that order: the press lands where the
    // pointer was moved.
    pointer.moveTo(from);
    pointer.pressLeft();
    if (!reported("pressed", 5s)) {
        return false;
    }
    // Past the drag distance, a few points at a time, each let in until the
    // source says its drag began.
    for (int step = 1; step <= 4 && !reported("dragging", 0ms); ++step) {
        pointer.moveTo(from + QPoint(6 * step, 0));
        reported("dragging", 500ms);
    }
    if (!reported("dragging", 2s)) {
        return false;
    }
    // Across the screen in steps. The step is a fixed one on purpose: once
    // the drag runs, the source sends the target one position at a time and
    // waits for its answer before the next, dropping the motions that came
    // meanwhile, and neither side says when a position has been answered;
    // the step lets each position through, as a hand's motion does, so the
    // target sees the drag enter and cross it. The target's own answer is
    // waited for at the end, as a state.
    const QPoint start = from + QPoint(24, 0);
    constexpr int steps = 24;
    for (int step = 1; step <= steps; ++step) {
        pointer.moveTo(start + (target - start) * step / steps);
        settle(30ms);
    }
    // Still over the target, as a person holds before letting go, until the
    // target shows the drag over it.
    pointer.moveTo(target + QPoint(1, 1));
    pointer.moveTo(target);
    return waitUntil(arrived, 5s);
}

}  // namespace quorvane::journeys
