/*
 * Connects Qt's translation calls to the app's own text table. A translator installed on the
 * application answers lookups by source text, and TextsObject gives QML the language code, a
 * formatter and a signal for language changes. When a language preference changes, the engine
 * first evaluates its translated bindings again, then languageChanged() is emitted.
 */
#include "Quorvane/Foundation/TextsObject.hpp"

#include <QCoreApplication>
#include <QQmlEngine>

#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"
#include "QuorvaneCore/Infrastructure/StringFormat.hpp"

#include <deque>
#include <string>
#include <vector>

namespace quorvane::app {

namespace L = LocalizedString;

QString TextTableTranslator::translate(const char*, const char* sourceText, const char*, int) const
{
    if (sourceText == nullptr || *sourceText == '\0') {
        return {};
    }
    const LocalizationBundle bundle = L::localizationBundle();
    // A null string tells Qt to go on to the next translator. A text the table does contain is
    // returned even when it equals its source.
    if (!bundle.contains(sourceText) && bundle.localizedString(sourceText) == sourceText) {
        return {};
    }
    return QString::fromStdString(bundle.localizedString(sourceText));
}

void installTextTableTranslator()
{
    static TextTableTranslator* installed = nullptr;
    // Runs at startup and again from each TextsObject; only the first call with an application
    // present installs anything.
    if (installed != nullptr || QCoreApplication::instance() == nullptr) {
        return;
    }
    installed = new TextTableTranslator(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
}

// Texts are looked up when a view is first made, before any Texts object
// exists: the table answers from the application's start.
Q_COREAPP_STARTUP_FUNCTION(installTextTableTranslator)

TextsObject::TextsObject(QQmlEngine* engine, QObject* parent) : QObject(parent), engine_(engine)
{
    installTextTableTranslator();
    // The store the text table follows; a plain in-memory store has no
    // change signal, and then texts change with the next window.
    if (auto store = std::dynamic_pointer_cast<PreferenceStore>(Preferences::standard())) {
        // With this as context, the connection ends when the object is destroyed.
        connect(store.get(), &PreferenceStore::changed, this, [this](const QString& key) {
            const std::string name = key.toStdString();
            if (name != L::appLanguageKey && name != L::appleLanguagesKey) {
                return;
            }
            if (engine_) {
                engine_->retranslate();
            }
            emit languageChanged();
        });
    }
}

TextsObject* TextsObject::create(QQmlEngine* engine, QJSEngine*) { return new TextsObject(engine); }

QString TextsObject::language() const { return QString::fromStdString(L::currentLanguageCode()); }

QString TextsObject::format(const QString& pattern, const QVariantList& arguments) const
{
    // The arguments' texts live until the call returns.
    std::deque<std::string> texts;
    // Text values are views into texts, a deque because its push_back leaves earlier strings where
    // they are; a vector could move them.
    std::vector<FormatArgument> values;
    for (const QVariant& argument : arguments) {
        const int type = argument.typeId();
        if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
            type == QMetaType::ULongLong) {
            // Whole doubles go in as integers, as QML numbers may arrive as doubles: 3.0 becomes
            // 3, while 2.5 rounds to 3, differs, and is passed as the text "2.5".
            values.emplace_back(argument.toLongLong());
        } else if (type == QMetaType::Double && argument.toDouble() == static_cast<double>(argument.toLongLong())) {
            values.emplace_back(argument.toLongLong());
        } else {
            texts.push_back(argument.toString().toStdString());
            values.emplace_back(std::string_view(texts.back()));
        }
    }
    return QString::fromStdString(formatString(pattern.toStdString(), values));
}

}  // namespace quorvane::app
