/*
 * Supplies the header's language, design theme and appearance menus with their rows, face symbol,
 * text and colours. A choice enters through choose() and goes to the derived model's apply(),
 * which calls an owner or writes a preference; the menu itself changes only when the new value
 * comes back through setCurrentLanguage() or the store's change signal. Either way ends in
 * refresh(), which rebuilds the rows and announces what differs from the last snapshot.
 * HeaderMenus ties the three models to one preference store.
 */
#include "Quorvane/HeaderMenus/HeaderMenuModels.hpp"

#include <utility>

#include "Quorvane/Foundation/PreferenceKeys.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app {

namespace L = LocalizedString;

namespace {
using design::ColorScheme;

QColor white(double alpha) { return QColor::fromRgbF(1, 1, 1, static_cast<float>(alpha)); }
QColor black(double alpha) { return QColor::fromRgbF(0, 0, 0, static_cast<float>(alpha)); }
QColor rgb(double r, double g, double b, double alpha = 1)
{
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
                            static_cast<float>(alpha));
}
// The dark colour comes first in the arguments; swapping the two still compiles and inverts the
// face.
QColor byScheme(ColorScheme scheme, QColor dark, QColor light) { return scheme == ColorScheme::dark ? dark : light; }

// Leaves the foreground empty, which MenuFaceLook passes on as hasForeground false, and sets only
// fill and outline.
MenuFaceColors neutral(ColorScheme scheme)
{
    return {std::nullopt, byScheme(scheme, white(0.045), black(0.028)), byScheme(scheme, white(0.1), black(0.075))};
}

// The English wording is itself the lookup key, so a changed literal in the tables below needs a
// matching entry in the text table.
QString localized(const char* english) { return QString::fromStdString(L::text(english)); }

// The name is shown as written, without a lookup, so each language appears under its own name
// whatever the interface language is.
struct LanguageRow {
    const char* code;
    const char* name;
};
// The code doubles as the value handed to choose() and, in capitals, as the face text. Table order
// is row order.
constexpr LanguageRow languageRows[] = {{"en", "English"}, {"fr", "Français"}, {"es", "Español"}};

// Title and subtitle are English keys, looked up each time they are read, so the constant table
// can serve all interface languages.
struct ThemeRow {
    design::DesignTheme theme;
    const char* symbol;
    const char* title;
    const char* subtitle;
};
// The first row is also what rowOf() falls back to, so reordering changes the fallback as well as
// the menu.
constexpr ThemeRow themeRows[] = {
    {design::DesignTheme::classic, "app", "Classic", "Original Quorvane"},
    {design::DesignTheme::obsidian, "moon.stars.fill", "Obsidian", "Deep black interface"},
    {design::DesignTheme::worn, "leaf.fill", "Worn", "Amber, ink, restraint"},
    {design::DesignTheme::zen, "circle.grid.cross", "Zen Garden", "Japanese garden calm"},
};

// The value is the exact text written to the preferences when the row is chosen.
struct AppearanceRow {
    const char* value;
    const char* title;
    const char* symbol;
};
// "auto" must stay first: appearanceRowOf() returns the first row for a stored text it does not
// know.
constexpr AppearanceRow appearanceRows[] = {
    {"auto", "System", "circle.lefthalf.filled"}, {"light", "Light", "sun.max.fill"}, {"dark", "Dark", "moon.fill"}};

const ThemeRow& rowOf(design::DesignTheme theme)
{
    for (const ThemeRow& row : themeRows) {
        if (row.theme == theme) {
            return row;
        }
    }
    return themeRows[0];
}

// An unknown text such as "blue" gets the System face, while rows() compares the raw text and
// marks no row, so currentRow() is then -1.
const AppearanceRow& appearanceRowOf(const QString& stored)
{
    for (const AppearanceRow& row : appearanceRows) {
        if (stored == QLatin1String(row.value)) {
            return row;
        }
    }
    return appearanceRows[0];
}
}  // namespace

MenuFaceColors languageFaceColors(ColorScheme scheme) { return neutral(scheme); }

// Colours are listed as foreground, fill, outline. The stored text is resolved to a theme first,
// so the switch handles only enumerators.
MenuFaceColors designThemeFaceColors(std::string_view storedTheme, ColorScheme scheme)
{
    switch (design::designThemeFromStored(storedTheme)) {
    case design::DesignTheme::classic: return neutral(scheme);
    case design::DesignTheme::obsidian:
        return {byScheme(scheme, white(0.88), black(0.72)), byScheme(scheme, white(0.06), black(0.035)),
                byScheme(scheme, white(0.14), black(0.08))};
    // The tinted faces darken their text on a light backdrop (and the green
    // one lightens it on a dark one) so it stays readable at caption size.
    case design::DesignTheme::worn:
        // Only the text colour and the fill's opacity follow the scheme: 0.18 on dark, 0.16 on
        // light. The outline keeps 0.34 on both.
        return {byScheme(scheme, rgb(0.82, 0.61, 0.30), rgb(0.46, 0.31, 0.10)), rgb(0.76, 0.58, 0.30, scheme == ColorScheme::dark ? 0.18 : 0.16),
                rgb(0.76, 0.58, 0.30, 0.34)};
    case design::DesignTheme::zen:
        return {byScheme(scheme, rgb(0.36, 0.68, 0.46), rgb(0.16, 0.40, 0.22)), rgb(0.27, 0.56, 0.36, scheme == ColorScheme::dark ? 0.18 : 0.14),
                rgb(0.27, 0.56, 0.36, 0.30)};
    }
    return neutral(scheme);
}

// The stored choice and the scheme being drawn are independent: "light" drawn on a dark scheme
// takes the brighter amber text and a 0.12 fill. Any text but "light" and "dark", "auto" included,
// gives the neutral face.
MenuFaceColors appearanceFaceColors(std::string_view storedAppearance, ColorScheme scheme)
{
    if (storedAppearance == "light") {
        return {byScheme(scheme, rgb(0.78, 0.52, 0.11), rgb(0.50, 0.33, 0.04)), rgb(1.0, 0.78, 0.22, scheme == ColorScheme::dark ? 0.12 : 0.16),
                rgb(0.95, 0.62, 0.12, 0.28)};
    }
    if (storedAppearance == "dark") {
        return {byScheme(scheme, white(0.88), black(0.70)), byScheme(scheme, white(0.06), black(0.04)),
                byScheme(scheme, white(0.14), black(0.10))};
    }
    return neutral(scheme);
}

// ------------------------------------------------------------------ shared

MenuFaceLook MenuFaceLook::of(const MenuFaceColors& colors)
{
    MenuFaceLook look;
    look.fill = colors.fill;
    look.outline = colors.outline;
    // The flag tells a missing foreground from a real one; without a foreground the colour field
    // holds an invalid QColor.
    look.hasForeground = colors.foreground.has_value();
    look.foreground = colors.foreground.value_or(QColor());
    return look;
}

// refresh() is left to the derived constructors, because it needs their rows() and face methods,
// which cannot be reached while the base is being built. The row model is a child of this object
// and goes with it.
HeaderMenuModel::HeaderMenuModel(FeedbackSink* feedback, QObject* parent)
    : QObject(parent), feedback_(feedback), rowModel_(new GadgetListModel<HeaderMenuRow>(this))
{
}

// Reads the row model, not rows(), so the answer is as old as the last refresh(). With no chosen
// row it is -1.
int HeaderMenuModel::currentRow() const
{
    const QList<HeaderMenuRow>& rows = rowModel_->rows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).chosen) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void HeaderMenuModel::refresh()
{
    // The rows must be set before the snapshot is taken, since currentRow() reads them from the
    // row model.
    rowModel_->setRows(rows());
    // The new snapshot is stored before any signal goes out, so a handler that reads shown_ sees
    // the new state, while the comparisons below use the old one.
    const Shown before = std::exchange(
        shown_, Shown{current(), faceSymbol(), faceText(), lightLook(), darkLook(), currentRow()});
    if (shown_.current != before.current) {
        emit currentChanged();
    }
    // Symbol and text share one signal; a language switch can alter the text alone and still has
    // to announce the face.
    if (shown_.faceSymbol != before.faceSymbol || shown_.faceText != before.faceText) {
        emit faceChanged();
    }
    if (shown_.lightLook != before.lightLook || shown_.darkLook != before.darkLook) {
        emit lookChanged();
    }
    if (shown_.currentRow != before.currentRow) {
        emit currentRowChanged();
    }
}

QObject* HeaderMenuModel::feedbackObject() const { return feedback_.data(); }

// An object that is not a FeedbackSink casts to null and so clears the sink, just as passing null
// does.
void HeaderMenuModel::setFeedbackObject(QObject* feedback)
{
    auto* sink = qobject_cast<FeedbackSink*>(feedback);
    if (sink != feedback_) {
        feedback_ = sink;
        emit feedbackChanged();
    }
}

namespace {
// The application's preferences (the standard store); a store of its own
// when the standard one has no change signal.
std::shared_ptr<PreferenceStore> applicationPreferences()
{
    // The cast also gives null when there is no standard store, so the caller gets a usable store
    // in either case.
    if (auto store = std::dynamic_pointer_cast<PreferenceStore>(Preferences::standard())) {
        return store;
    }
    return std::make_shared<PreferenceStore>();
}
}  // namespace

// Feedback comes first and is given even when the chosen value is already current. The value is
// passed on unchecked.
void HeaderMenuModel::choose(const QString& value)
{
    if (feedback_) {
        feedback_->perform(FeedbackKind::selection);
    }
    apply(value);
}

// ---------------------------------------------------------------- language

LanguageSelectorModel::LanguageSelectorModel(QObject* parent) : HeaderMenuModel(nullptr, parent) { refresh(); }

LanguageSelectorModel::LanguageSelectorModel(std::function<void(const QString&)> onLanguageChange,
                                             FeedbackSink* feedback, QObject* parent)
    : HeaderMenuModel(feedback, parent), onLanguageChange_(std::move(onLanguageChange))
{
    // Fills the rows and the first snapshot; the callback is not called for this initial state.
    refresh();
}

// The way a language gets into this model. An equal code returns early, so an owner may repeat the
// call without causing a rebuild.
void LanguageSelectorModel::setCurrentLanguage(const QString& code)
{
    if (code == currentLanguage_) {
        return;
    }
    currentLanguage_ = code;
    refresh();
}

QString LanguageSelectorModel::faceSymbol() const { return QStringLiteral("globe"); }

// "fr" gives "FR". A code outside the table, such as "de", gives "EN" although rows() then marks
// no row as chosen.
QString LanguageSelectorModel::faceText() const
{
    for (const LanguageRow& row : languageRows) {
        if (currentLanguage_ == QLatin1String(row.code)) {
            return QString::fromUtf8(row.code).toUpper();
        }
    }
    return QStringLiteral("EN");
}

QList<HeaderMenuRow> LanguageSelectorModel::rows() const
{
    QList<HeaderMenuRow> out;
    for (const LanguageRow& row : languageRows) {
        out.append({QString::fromUtf8(row.code), QString::fromUtf8(row.name), QString(), QStringLiteral("globe"),
                    currentLanguage_ == QLatin1String(row.code)});
    }
    return out;
}

MenuFaceColors LanguageSelectorModel::faceColors(ColorScheme scheme) const { return languageFaceColors(scheme); }

// currentLanguage_ is left alone: the mark moves only once the owner answers with
// setCurrentLanguage(), so a refused choice leaves the menu as it was.
void LanguageSelectorModel::apply(const QString& value)
{
    if (onLanguageChange_) {
        onLanguageChange_(value);
    }
    emit languageChosen(value);
}

// ------------------------------------------------------------ stored menus

StoredMenuModel::StoredMenuModel(std::shared_ptr<PreferenceStore> preferences, std::string key,
                                 FeedbackSink* feedback, QObject* parent)
    : HeaderMenuModel(feedback, parent), owned_(std::move(preferences)), key_(std::move(key))
{
    // Starts listening only; the first refresh() belongs to the derived constructor. owned_ keeps
    // the given store alive for as long as the model exists.
    follow(owned_.get());
}

QObject* StoredMenuModel::preferencesObject() const { return preferences_.data(); }

// Null or an object of another type returns the menu to the store given at construction.
void StoredMenuModel::setPreferencesObject(QObject* preferences)
{
    auto* store = qobject_cast<PreferenceStore*>(preferences);
    if (store == nullptr) {
        store = owned_.get();
    }
    if (store != preferences_) {
        // The switch comes before the signals, so handlers and refresh() already read from the new
        // store.
        follow(store);
        emit preferencesChanged();
        refresh();
    }
}

void StoredMenuModel::follow(PreferenceStore* preferences)
{
    // Without this the former store would go on triggering refreshes after a switch.
    disconnect(changed_);
    preferences_ = preferences;
    if (preferences_) {
        changed_ = connect(preferences_.data(), &PreferenceStore::changed, this, [this](const QString& key) {
            const std::string name = key.toStdString();
            // The language keys count too, because titles and subtitles are looked up in the
            // interface language and would otherwise stay in the old one.
            if (name == key_ || name == L::appLanguageKey || name == L::appleLanguagesKey) {
                refresh();
            }
        });
    }
}

// The fallback serves both a missing value and a missing store, so the menu can still show a face
// when no store is followed.
std::string StoredMenuModel::stored(const char* fallback) const
{
    return preferences_ ? preferences_->string(key_, fallback) : std::string(fallback);
}

// No refresh here: the menu follows through the change signal connected in follow(), the same path
// as a change made elsewhere.
void StoredMenuModel::store(const QString& value)
{
    if (preferences_) {
        preferences_->setValue(key_, value.toStdString());
    }
}

// ------------------------------------------------------------ design theme

DesignThemeSelectorModel::DesignThemeSelectorModel(QObject* parent)
    : DesignThemeSelectorModel(applicationPreferences(), nullptr, parent)
{
}

DesignThemeSelectorModel::DesignThemeSelectorModel(std::shared_ptr<PreferenceStore> preferences,
                                                   FeedbackSink* feedback, QObject* parent)
    : StoredMenuModel(std::move(preferences), std::string(PreferenceKeys::designTheme), feedback, parent)
{
    refresh();
}

// The raw stored text, which may name no known theme; resolved() is the form used for the face and
// the rows.
QString DesignThemeSelectorModel::current() const { return QString::fromStdString(stored("classic")); }

design::DesignTheme DesignThemeSelectorModel::resolved() const
{
    // The empty fallback leaves the default theme to designThemeFromStored() rather than naming
    // one here.
    return design::designThemeFromStored(stored(""));
}

QString DesignThemeSelectorModel::faceSymbol() const { return QString::fromUtf8(rowOf(resolved()).symbol); }
QString DesignThemeSelectorModel::faceText() const { return localized(rowOf(resolved()).title); }

QList<HeaderMenuRow> DesignThemeSelectorModel::rows() const
{
    const design::DesignTheme currentTheme = resolved();
    QList<HeaderMenuRow> out;
    for (const ThemeRow& row : themeRows) {
        // The row value is the theme's raw text, which apply() stores unchanged. The mark compares
        // resolved themes, so an unknown stored text still marks the theme it resolves to.
        out.append({qText(design::rawValue(row.theme)), localized(row.title), localized(row.subtitle),
                    QString::fromUtf8(row.symbol), row.theme == currentTheme});
    }
    return out;
}

MenuFaceColors DesignThemeSelectorModel::faceColors(ColorScheme scheme) const
{
    return designThemeFaceColors(current().toStdString(), scheme);
}

void DesignThemeSelectorModel::apply(const QString& value) { store(value); }

// -------------------------------------------------------------- appearance

AppearanceSelectorModel::AppearanceSelectorModel(QObject* parent)
    : AppearanceSelectorModel(applicationPreferences(), nullptr, parent)
{
}

AppearanceSelectorModel::AppearanceSelectorModel(std::shared_ptr<PreferenceStore> preferences,
                                                 FeedbackSink* feedback, QObject* parent)
    : StoredMenuModel(std::move(preferences), std::string(PreferenceKeys::colorSchemePreference), feedback, parent)
{
    refresh();
}

QString AppearanceSelectorModel::current() const { return QString::fromStdString(stored("auto")); }

QString AppearanceSelectorModel::faceSymbol() const { return QString::fromUtf8(appearanceRowOf(current()).symbol); }
QString AppearanceSelectorModel::faceText() const { return localized(appearanceRowOf(current()).title); }

// Unlike the theme menu, the mark compares the stored text itself, so it must match a table value
// exactly, case included.
QList<HeaderMenuRow> AppearanceSelectorModel::rows() const
{
    const QString stored = current();
    QList<HeaderMenuRow> out;
    for (const AppearanceRow& row : appearanceRows) {
        out.append({QString::fromUtf8(row.value), localized(row.title), QString(), QString::fromUtf8(row.symbol),
                    stored == QLatin1String(row.value)});
    }
    return out;
}

MenuFaceColors AppearanceSelectorModel::faceColors(ColorScheme scheme) const
{
    return appearanceFaceColors(current().toStdString(), scheme);
}

void AppearanceSelectorModel::apply(const QString& value) { store(value); }

// ------------------------------------------------------------------ header

HeaderMenus::HeaderMenus(std::shared_ptr<PreferenceStore> preferences, FeedbackSink* feedback,
                         std::function<void(const QString&)> onLanguageChange, QObject* parent)
    : QObject(parent),
      designTheme_(new DesignThemeSelectorModel(preferences, feedback, this)),
      appearance_(new AppearanceSelectorModel(preferences, feedback, this))
{
    // With a callback given, the language belongs to the owner; without one, this constructor
    // closes the loop itself through the preferences.
    if (!onLanguageChange) {
        // Until an owner takes the choice over: store it as the interface
        // language, which every text lookup follows at once.
        onLanguageChange = [preferences](const QString& code) {
            const std::string value = code.toStdString();
            // An unsupported code is dropped before either key is written, so the two keys cannot
            // disagree because of it.
            if (!L::isSupportedLanguageCode(value)) {
                return;
            }
            // The list is written before the app language key, whose change makes follow() run, so
            // both hold the new code by the time the language menu updates.
            preferences->setValue(L::appleLanguagesKey, std::vector<std::string>{value});
            preferences->setValue(L::appLanguageKey, value);
        };
        language_ = new LanguageSelectorModel(std::move(onLanguageChange), feedback, this);
        // Choosing "fr" runs choose(), apply(), the lambda above, the store's change signal and
        // then this one, which sets "fr" and refreshes. With no stored code the language in force
        // is used.
        const auto follow = [this, preferences] {
            language_->setCurrentLanguage(
                QString::fromStdString(preferences->string(L::appLanguageKey, L::currentLanguageCode())));
        };
        // The first value is fetched by hand, since the signal reports later changes only.
        follow();
        // The language model is the context, so the connection, and the store reference held by
        // its lambda, end with that model.
        connect(preferences.get(), &PreferenceStore::changed, language_, [follow](const QString& key) {
            if (key.toStdString() == L::appLanguageKey) {
                follow();
            }
        });
    } else {
        // The language preference is not followed here; the owner must call setCurrentLanguage(),
        // at the start and after each choice, for the menu to mark a row.
        language_ = new LanguageSelectorModel(std::move(onLanguageChange), feedback, this);
    }
}

}  // namespace quorvane::app
