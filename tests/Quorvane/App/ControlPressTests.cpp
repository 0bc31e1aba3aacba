// A screen reader's press does what a click does, on every control of every
// registered view: each element the accessibility tree exposes with a
// control's role is a design-system control (a button of Qt Quick's
// templates, whose one handler is onClicked), it offers the press action,
// and that action emits its clicked signal once, as a click does; and no
// group is read twice (named for texts it also exposes).

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QPointer>
#include <QSet>
#include <QQuickItem>
#include <QSignalSpy>

#include "Quorvane/App/QmlModules.hpp"
#include "Quorvane/Foundation/Fixture.hpp"
#include "Quorvane/Foundation/ViewHost.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "tests/Quorvane/App/ControlPress.hpp"

QUORVANE_IMPORT_QML_MODULES()

using namespace quorvane::app;

namespace {

// The roles a person presses: buttons, menu items, check boxes, radio
// buttons, tabs, links (a list item only when it offers the press).
bool isControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::MenuItem:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

bool offersPress(QAccessibleInterface* element)
{
    return element->actionInterface() &&
           element->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction());
}

// The shown, enabled elements of the window's accessibility tree with a
// control's role (a list item with the press action counts too).
void collectControls(QAccessibleInterface* element, std::vector<QPointer<QQuickItem>>& found, int depth = 0)
{
    if (!element || !element->isValid() || depth > 200) {
        return;
    }
    const QAccessible::State state = element->state();
    if (state.invisible) {
        return;
    }
    auto* item = qobject_cast<QQuickItem*>(element->object());
    const QAccessible::Role role = element->role();
    if (item && !state.disabled && (isControlRole(role) || (role == QAccessible::ListItem && offersPress(element)))) {
        found.emplace_back(item);
    }
    for (int index = 0; index < element->childCount(); ++index) {
        collectControls(element->child(index), found, depth + 1);
    }
}

bool isTextRole(QAccessible::Role role)
{
    return role == QAccessible::StaticText || role == QAccessible::Heading;
}

// The texts under element (at any depth) a screen reader reads as well.
void collectTexts(QAccessibleInterface* element, QList<QAccessibleInterface*>& texts, int depth = 0)
{
    for (int index = 0; depth < 200 && index < element->childCount(); ++index) {
        QAccessibleInterface* child = element->child(index);
        if (!child || !child->isValid() || child->state().invisible) {
            continue;
        }
        if (isTextRole(child->role()) && !child->text(QAccessible::Name).trimmed().isEmpty()) {
            texts << child;
        }
        collectTexts(child, texts, depth + 1);
    }
}

// The elements whose words a screen reader reads twice: an element with a
// name (or a description) of its own over texts it also exposes that say
// that name again, or a part of that description.
void collectReadTwice(QAccessibleInterface* element, QStringList& faults, int depth = 0)
{
    if (!element || !element->isValid() || depth > 200 || element->state().invisible) {
        return;
    }
    const QString name = element->text(QAccessible::Name).trimmed();
    const QString description = element->text(QAccessible::Description).trimmed();
    if (!name.isEmpty() && element->role() != QAccessible::Window) {
        QList<QAccessibleInterface*> texts;
        collectTexts(element, texts);
        for (QAccessibleInterface* text : texts) {
            const QString words = text->text(QAccessible::Name).trimmed();
            // (A few words may well recur in a long description.)
            if (words == name || words == description || (words.size() >= 16 && description.contains(words))) {
                auto* item = qobject_cast<QQuickItem*>(element->object());
                // (The class a QML file makes, without its running number.)
                const QString kind = QString::fromLatin1(element->object()->metaObject()->className())
                                         .section(QLatin1String("_QMLTYPE_"), 0, 0);
                faults << QStringLiteral("%1 \"%2\" (%3) and its text \"%4\"")
                              .arg(item ? item->objectName() : QString(), name.left(60), kind, words.left(60));
            }
        }
    }
    for (int index = 0; index < element->childCount(); ++index) {
        collectReadTwice(element->child(index), faults, depth + 1);
    }
}

QString describe(QQuickItem* item)
{
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(item);
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(item->objectName(), element ? element->text(QAccessible::Name) : QString(),
             QString::fromLatin1(item->metaObject()->className()));
}

}  // namespace

namespace quorvane::app {

int pressEveryControl(const ViewEntry& view, const Fixture& fixture, QSize size)
{
    QAccessible::setActive(true);
    ViewHost host;
    ViewHostOptions options;
    options.size = size;
    options.fontFamily = QStringLiteral("DejaVu Sans");
    const bool loaded = host.load(view, fixture, options);
    EXPECT_TRUE(loaded) << host.error().toStdString();
    if (!loaded) {
        return 0;
    }
    host.grab();
    // Nothing is read twice, as the view first shows and after each press
    // (an issue card opened shows its body): a group named for what it
    // holds keeps its texts out of the tree, or its texts speak and it has
    // no name.
    QSet<QString> readTwice;
    const auto checkReadTwice = [&] {
        QStringList faults;
        collectReadTwice(QAccessible::queryAccessibleInterface(host.window()), faults);
        for (const QString& fault : faults) {
            if (!readTwice.contains(fault)) {
                readTwice.insert(fault);
                ADD_FAILURE() << "read twice: " << fault.toStdString();
            }
        }
    };
    checkReadTwice();
    // A press may open a menu or a page, or swap a part of the view for
    // another: the tree is read again after each press, and each control
    // (by name and kind) is pressed once.
    QSet<QString> pressed;
    for (int step = 0; step < 400; ++step) {
        std::vector<QPointer<QQuickItem>> controls;
        collectControls(QAccessible::queryAccessibleInterface(host.window()), controls);
        QPointer<QQuickItem> item;
        QString control;
        for (const QPointer<QQuickItem>& each : controls) {
            if (each && each->isVisible() && each->isEnabled() && !pressed.contains(describe(each))) {
                item = each;
                control = describe(each);
                break;
            }
        }
        if (!item) {
            break;
        }
        pressed.insert(control);
        if (!item->inherits("QQuickAbstractButton")) {
            ADD_FAILURE() << control.toStdString() << " is exposed as a control but is not one of the design system's";
            continue;
        }
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(item);
        if (!element || !offersPress(element)) {
            ADD_FAILURE() << control.toStdString() << " offers no press action";
            continue;
        }
        QSignalSpy clicked(item.data(), SIGNAL(clicked()));
        element->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(clicked.count(), 1) << control.toStdString() << ": the press did not do what a click does";
        host.grab();
        // What the press replaced goes now, not at some later turn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        checkReadTwice();
    }
    EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
    return static_cast<int>(pressed.size());
}

}  // namespace quorvane::app

// Every registered view as it first shows, without data.
TEST(Views, EveryControlAnswersAScreenReadersPressAsItsClick)
{
    const ViewRegistry& registry = ViewRegistry::app();
    int pressedInAll = 0;
    for (const QString& name : registry.names()) {
        SCOPED_TRACE(name.toStdString());
        pressedInAll += quorvane::app::pressEveryControl(*registry.find(name), Fixture{}, QSize(1100, 900));
    }
    // The walk did reach the views' controls.
    EXPECT_GT(pressedInAll, 60);
}
