/*
 * Turns core texts into Qt strings and ties their remaking to the preference store's changed
 * signal.
 */
#include "Quorvane/Foundation/QtText.hpp"

#include <QObject>
#include <memory>

#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane {

QString localizedText(std::string_view key) { return qText(LocalizedString::text(key)); }

QMetaObject::Connection whenLanguageChanges(QObject* context, std::function<void()> remake)
{
    // When the standard preferences are not a PreferenceStore, the caller gets an empty
    // connection, which tests false, and its texts stay as made.
    const auto store = std::dynamic_pointer_cast<app::PreferenceStore>(Preferences::standard());
    if (!store || context == nullptr || !remake) {
        return {};
    }
    return QObject::connect(store.get(), &app::PreferenceStore::changed, context,
                            [remake = std::move(remake)](const QString& key) {
                                const std::string name = key.toStdString();
                                // The store signals every write, even of an equal value, so remake
                                // can run when the language is the same.
                                if (name == LocalizedString::appLanguageKey ||
                                    name == LocalizedString::appleLanguagesKey) {
                                    remake();
                                }
                            });
}

QString installedCriteriaVersionText(const std::optional<std::string>& installed)
{
    // Missing, empty and "bundled" all show as N/A; "2.1" would be shown unchanged.
    if (!installed || installed->empty() || *installed == "bundled") {
        return localizedText("N/A");
    }
    return qText(*installed);
}

}  // namespace quorvane
