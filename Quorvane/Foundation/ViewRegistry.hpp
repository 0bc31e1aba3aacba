#pragma once
// The views the screenshot harness and the view tests can show, by name.
// Each feature registers its views (the shell lists them in App/Views.cpp)
// with their QML module and type and a factory that builds the view model
// from a fixture.

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "Quorvane/Foundation/Fixture.hpp"

namespace quorvane::app {

class PreferenceStore;

struct ViewContext {
    const Fixture& fixture;
    std::shared_ptr<PreferenceStore> preferences;
    // Parent of the view model, alive as long as the view.
    QObject* parent;
};

// Makes a view's model for one load (owned by context.parent).
using ViewFactory = std::function<QObject*(const ViewContext& context)>;

struct ViewEntry {
    // The name given to --snapshot.
    QString name;
    // One line for --list-views.
    QString summary;
    // The QML module and type of the view's root item; the item gets the
    // view model as its "model" property.
    QString qmlModule;
    QString qmlType;
    // The view model (owned by context.parent), or null for a view without.
    ViewFactory makeModel;
    // The size the harness renders it at unless told otherwise.
    QSize size{1024, 768};
};

class ViewRegistry {
public:
    void add(ViewEntry entry);
    const ViewEntry* find(const QString& name) const;
    QStringList names() const;

    // Every view of the app (the list lives with the shell, which knows
    // every feature).
    static const ViewRegistry& app();

private:
    std::vector<ViewEntry> entries_;
};

}  // namespace quorvane::app
