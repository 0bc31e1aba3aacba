/*
 * Builds a QML view inside its own engine and window, with preferences, theme and model prepared
 * around it. load() and loadText() both run prepare(), create the root object and hand it to
 * place(), which puts it into the window; find() and grab() then work on the result. While a host
 * lives, its preferences stand in as the process-wide standard ones, so hosts that overlap affect
 * each other's language.
 */
#include "Quorvane/Foundation/ViewHost.hpp"

#include <QQmlComponent>
#include <QQmlContext>

#include "Quorvane/Foundation/AppearanceService.hpp"
#include "Quorvane/Foundation/PreferenceKeys.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"
#include "QuorvaneDesignSystem/DesignSystem.hpp"
#include "QuorvaneDesignSystem/Qml/MotionObject.hpp"
#include "QuorvaneDesignSystem/Qml/ThemeObject.hpp"

namespace quorvane::app {

ViewHost::ViewHost() : engine_(std::make_unique<QQmlEngine>())
{
    const auto handles = design::installDesignSystem(*engine_);
    theme_ = handles.theme;
    motion_ = handles.motion;
    // Connected here, ahead of load() and loadText(), so warnings raised while a view is being
    // created are collected too.
    connect(engine_.get(), &QQmlEngine::warnings, this, [this](const QList<QQmlError>& errors) {
        for (const QQmlError& error : errors) {
            warnings_ << error.toString();
        }
    });
}

// The model goes later than the items bound to it: modelOwner_ is destroyed with the members,
// after this body and before engine_, which is declared first.
ViewHost::~ViewHost()
{
    // Items go before the engine that made them.
    if (root_) {
        delete root_;
        root_ = nullptr;
    }
    window_.reset();
    if (savedStandard_) {
        Preferences::setStandard(*savedStandard_);
    }
}

// The order of writes sets the precedence: fixture settings come first, then the options overwrite
// them. A false reduceMotion writes nothing, so a value from the fixture or a given store stays in
// force.
bool ViewHost::prepare(const Fixture& fixture, const ViewHostOptions& options)
{
    preferences_ = options.preferences ? options.preferences : std::make_shared<PreferenceStore>();
    for (const auto& [key, value] : fixture.settings) {
        preferences_->setValue(key, value);
    }
    if (options.theme) {
        preferences_->setValue(PreferenceKeys::designTheme, std::string(design::rawValue(*options.theme)));
    }
    if (options.scheme) {
        preferences_->setValue(PreferenceKeys::colorSchemePreference,
                               std::string(*options.scheme == design::ColorScheme::dark ? "dark" : "light"));
    }
    if (options.reduceMotion) {
        preferences_->setValue(PreferenceKeys::reduceMotion, true);
    }
    // The text table reads the interface language from the standard
    // preferences, as in the application: every view shown here follows the
    // fixture's language.
    if (!savedStandard_) {
        // Saved on the first call only; a second load would otherwise save this host's own store
        // and the destructor could not put the earlier one back.
        savedStandard_ = Preferences::standard();
    }
    // A fixture without a language keeps the one in force.
    const std::string languageKey(LocalizedString::appLanguageKey);
    // With "fr" in the saved standard store and no language in the fixture, "fr" is copied over.
    // This must happen before setStandard(), after which lookups read the new store.
    if (!preferences_->value(languageKey) && *savedStandard_ && *savedStandard_ != preferences_) {
        if (auto language = (*savedStandard_)->value(languageKey)) {
            preferences_->setValue(languageKey, *language);
        }
    }
    Preferences::setStandard(preferences_);
    // Pictures do not ask the desktop nor the environment: they must not
    // depend on where they are taken.
    appearance_ = std::make_unique<AppearanceService>(
        preferences_, options.desktop, options.desktop ? std::nullopt : std::optional<QString>(QString()));
    appearance_->drive(theme_, motion_);
    if (options.fontFamily) {
        theme_->setFontFamily(*options.fontFamily);
    }
    window_ = std::make_unique<QQuickWindow>();
    window_->resize(options.size);
    window_->setColor(Qt::transparent);
    return true;
}

// Takes ownership of the created object: a non-item is deleted here, an item is kept in root_
// until the destructor.
bool ViewHost::place(QObject* created, const ViewHostOptions& options)
{
    root_ = qobject_cast<QQuickItem*>(created);
    if (!root_) {
        delete created;
        error_ = QStringLiteral("the view's root is not an item");
        return false;
    }
    // The visual parent is what makes the item render in the window; it does not own the item,
    // hence the explicit delete in the destructor.
    root_->setParentItem(window_->contentItem());
    root_->setSize(options.size);
    // The item is the connection's context, so resizes stop reaching the lambdas once it is
    // deleted.
    connect(window_.get(), &QWindow::widthChanged, root_, [this](int width) { root_->setWidth(width); });
    connect(window_.get(), &QWindow::heightChanged, root_, [this](int height) { root_->setHeight(height); });
    return true;
}

bool ViewHost::load(const ViewEntry& entry, const Fixture& fixture, const ViewHostOptions& options)
{
    prepare(fixture, options);
    modelOwner_ = std::make_unique<QObject>();
    if (entry.makeModel) {
        model_ = entry.makeModel(ViewContext{fixture, preferences_, modelOwner_.get()});
    }
    QQmlComponent component(engine_.get());
    // A module "A.B" with type "C" gives the two lines "import A.B" and "C {}". The address names
    // this text in error messages.
    component.setData(QStringLiteral("import %1\n%2 {}\n").arg(entry.qmlModule, entry.qmlType).toUtf8(),
                      QUrl(QStringLiteral("qrc:/quorvane-view-host/%1.qml").arg(entry.name)));
    if (component.isError()) {
        error_ = component.errorString();
        return false;
    }
    QVariantMap initial;
    if (model_) {
        initial.insert(QStringLiteral("model"), QVariant::fromValue(model_));
    }
    // Initial properties are set before creation completes, so bindings find the model at their
    // first evaluation and a required "model" property is satisfied.
    QObject* created = component.createWithInitialProperties(initial, engine_->rootContext());
    if (!created) {
        error_ = component.errorString();
        return false;
    }
    return place(created, options);
}

// The empty fixture adds no settings, and no model is passed to the text.
bool ViewHost::loadText(const QByteArray& qml, const ViewHostOptions& options)
{
    prepare(Fixture{}, options);
    QQmlComponent component(engine_.get());
    component.setData(qml, QUrl(QStringLiteral("qrc:/quorvane-view-host/inline.qml")));
    if (component.isError()) {
        error_ = component.errorString();
        return false;
    }
    QObject* created = component.create(engine_->rootContext());
    if (!created) {
        error_ = component.errorString();
        return false;
    }
    return place(created, options);
}

namespace {
// Visual children first (delegates and control parts live there), then
// object children.
QQuickItem* findItem(QQuickItem* item, const QString& objectName)
{
    // Depth first, parent before children: with duplicate names the first match in child order
    // wins.
    if (item->objectName() == objectName) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, objectName)) {
            return found;
        }
    }
    return nullptr;
}
}  // namespace

QQuickItem* ViewHost::find(const QString& objectName) const
{
    if (!root_) {
        return nullptr;
    }
    if (QQuickItem* found = findItem(root_, objectName)) {
        return found;
    }
    // Reaches items that are object children of the root but have no place in its visual tree.
    if (auto* found = root_->findChild<QQuickItem*>(objectName)) {
        return found;
    }
    // Open sheets, popups and alerts lie on the window's overlay.
    return window_ ? findItem(window_->contentItem(), objectName) : nullptr;
}

QImage ViewHost::grab()
{
    if (!window_) {
        return {};
    }
    // The window stays hidden until the first picture is asked for; before a load there is no
    // window and the image is null.
    if (!window_->isVisible()) {
        window_->show();
    }
    return window_->grabWindow();
}

}  // namespace quorvane::app
