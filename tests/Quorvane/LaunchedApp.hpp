#pragma once
// The real application launched in a test's own process (its QML,
// preferences file, history file, scanner and services) over private
// settings, data, runtime and temporary folders, and the few things a
// person does to it: wait for an item to show, turn the mouse wheel until
// it is in view, click it, press keys.

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Quorvane/Foundation/LaunchArguments.hpp"
#include "Quorvane/App/QuorvaneApplication.hpp"

namespace quorvane::app::testing {

// Pumps events until done holds or limit passes.
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30))
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limit.count()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

inline void collect(QQuickItem* root, const QString& name, QList<QQuickItem*>& found)
{
    if (!root) {
        return;
    }
    if (root->objectName() == name) {
        found << root;
    }
    for (QQuickItem* child : root->childItems()) {
        collect(child, name, found);
    }
}

// The real app launched in this process.
class LaunchedApp {
public:
    struct Options {
        QStringList arguments;
        // Lines of the settings file's [General] group besides the
        // first-run guide's.
        QStringList settings;
        // Runs once the folders exist, before the launch.
        std::function<void(LaunchedApp&)> before;
        // The folders of an earlier run to launch over (its config, data,
        // runtime and tmp); empty for new ones, removed afterwards.
        std::filesystem::path root;
    };

    explicit LaunchedApp(Options options = {}) : root_(options.root)
    {
        if (root_.empty()) {
            scratch_ = std::make_unique<QTemporaryDir>();
            root_ = scratch_->path().toStdString();
        }
        for (const auto& folder : {config() / "Quorvane", data(), tmp(), runtime()}) {
            std::filesystem::create_directories(folder);
        }
        std::filesystem::permissions(runtime(), std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
        if (!std::filesystem::exists(config() / "Quorvane" / "Quorvane.ini")) {
            std::ofstream ini(config() / "Quorvane" / "Quorvane.ini");
            ini << "[General]\nhasSeenOnboarding_v1=true\n";
            for (const QString& line : options.settings) {
                ini << line.toStdString() << "\n";
            }
        }
        remember("TMPDIR", tmp());
        remember("XDG_DATA_HOME", data());
        remember("XDG_RUNTIME_DIR", runtime());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(config().string()));
        if (options.before) {
            options.before(*this);
        }
        QStringList arguments{QStringLiteral("quorvane-app"), QStringLiteral("-uitesting")};
        arguments << options.arguments;
        app_ = std::make_unique<QuorvaneApplication>(LaunchArguments(arguments));
        window_ = app_->openMainWindow();
        if (window_) {
            (void)QTest::qWaitForWindowExposed(window_);
        }
    }

    ~LaunchedApp()
    {
        app_.reset();
        for (const auto& [name, value] : previous_) {
            if (value) {
                qputenv(name.c_str(), QByteArray::fromStdString(*value));
            } else {
                qunsetenv(name.c_str());
            }
        }
    }

    QuorvaneApplication& app() { return *app_; }
    QQuickWindow* window() const { return window_; }
    std::filesystem::path root() const { return root_; }
    std::filesystem::path config() const { return root() / "config"; }
    std::filesystem::path data() const { return root() / "data"; }
    std::filesystem::path tmp() const { return root() / "tmp"; }
    std::filesystem::path runtime() const { return root() / "runtime"; }
    std::filesystem::path builds() const
    {
        std::filesystem::create_directories(root() / "builds");
        return root() / "builds";
    }

    // On screen: visible with its parents, not transparent, with a size.
    static bool isShown(QQuickItem* item)
    {
        if (!item || !item->isVisible() || item->width() <= 0 || item->height() <= 0) {
            return false;
        }
        for (QQuickItem* up = item; up; up = up->parentItem()) {
            if (up->opacity() <= 0.01) {
                return false;
            }
        }
        return true;
    }

    // The first item of that name that shows, in window (the main one by default).
    QQuickItem* shown(const QString& name, QQuickItem* within = nullptr) const
    {
        QList<QQuickItem*> found;
        collect(within ? within : window_->contentItem(), name, found);
        for (QQuickItem* item : found) {
            if (isShown(item)) {
                return item;
            }
        }
        return nullptr;
    }

    QQuickItem* waitShown(const QString& name, std::chrono::milliseconds limit = std::chrono::seconds(30), QQuickItem* within = nullptr)
    {
        QQuickItem* item = nullptr;
        pumpUntil([&] { return (item = shown(name, within)) != nullptr; }, limit);
        return item;
    }

    QString text(const QString& name, QQuickItem* within = nullptr) const
    {
        QQuickItem* item = shown(name, within);
        return item ? item->property("text").toString() : QString();
    }

    // Turns the mouse wheel over the scrolling area that holds item until
    // it is inside the window, then clicks its centre.
    bool click(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton)
    {
        if (!item) {
            return false;
        }
        QQuickWindow* window = item->window();
        settle(item);
        scrollIntoView(item);
        settle(item);
        // The pointer comes over the item first (which may lift it a little),
        // then presses and lets go.
        QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        if (!QRectF(0, 0, window->width(), window->height()).contains(centre)) {
            return false;
        }
        QTest::mouseMove(window, centre.toPoint());
        settle(item);
        centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mousePress(window, button, Qt::NoModifier, centre.toPoint());
        QTest::mouseRelease(window, button, Qt::NoModifier, centre.toPoint(), 60);
        QCoreApplication::processEvents();
        return true;
    }
    bool click(const QString& name) { return click(waitShown(name)); }

    // Waits until item stops moving and fading (a transition that brings it
    // on screen), as a person waits before clicking.
    static void settle(QQuickItem* item, std::chrono::milliseconds limit = std::chrono::seconds(3))
    {
        // Where it is, how opaque, and whether a scrolling area around it
        // still moves (one that moves takes a press to stop, not to click).
        const auto state = [item] {
            double opacity = 1;
            bool moving = false;
            for (QQuickItem* up = item; up; up = up->parentItem()) {
                opacity *= up->opacity();
                moving = moving || (up->inherits("QQuickFlickable") && up->property("moving").toBool());
            }
            const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            return std::make_tuple(place, moving ? 0.0 : opacity);
        };
        QElapsedTimer timer;
        timer.start();
        auto last = state();
        int still = 0;
        while (timer.elapsed() < limit.count() && still < 5) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(20);
            const auto now = state();
            still = now == last && std::get<1>(now) > 0.99 ? still + 1 : 0;
            last = now;
        }
    }

    // Each scrolling area around item, innermost first, is turned with the
    // wheel until item's centre is inside it and inside the window (an area
    // that the wheel does not move, at its end or taken by an item inside
    // it, is moved as far as the wheel would have).
    void scrollIntoView(QQuickItem* item)
    {
        QQuickWindow* window = item->window();
        const QRectF inWindow(0, 0, window->width(), window->height());
        for (QQuickItem* flickable = item->parentItem(); flickable; flickable = flickable->parentItem()) {
            if (!flickable->inherits("QQuickFlickable")) {
                continue;
            }
            for (int turn = 0; turn < 400; ++turn) {
                const QRectF area =
                    flickable->mapRectToScene(QRectF(0, 0, flickable->width(), flickable->height())).intersected(inWindow);
                const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
                if (centre.y() >= area.top() && centre.y() <= area.bottom()) {
                    break;
                }
                const double before = flickable->property("contentY").toDouble();
                const int direction = centre.y() > area.bottom() ? -1 : 1;
                const QPointF at = area.center();
                QWheelEvent wheel(at, window->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120 * direction),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(window, &wheel);
                QCoreApplication::processEvents();
                if (flickable->property("contentY").toDouble() == before) {
                    const double top = flickable->property("originY").toDouble();
                    const double bottom =
                        top + flickable->property("contentHeight").toDouble() - flickable->height();
                    const double next = std::clamp(before - direction * 120.0, top, std::max(top, bottom));
                    if (next == before) {
                        break;  // at its end: the next area out may move
                    }
                    flickable->setProperty("contentY", next);
                    QCoreApplication::processEvents();
                }
            }
        }
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWindow* to = nullptr)
    {
        QTest::keyClick(to ? to : window_, static_cast<Qt::Key>(key), modifiers);
        QCoreApplication::processEvents();
    }

private:
    void remember(const std::string& name, const std::filesystem::path& value)
    {
        const char* old = std::getenv(name.c_str());
        previous_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        qputenv(name.c_str(), QByteArray::fromStdString(value.string()));
    }

    std::unique_ptr<QTemporaryDir> scratch_;
    std::filesystem::path root_;
    std::vector<std::pair<std::string, std::optional<std::string>>> previous_;
    std::unique_ptr<QuorvaneApplication> app_;
    QQuickWindow* window_ = nullptr;
};


}  // namespace quorvane::app::testing
