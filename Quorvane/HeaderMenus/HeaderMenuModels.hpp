#pragma once
// The three menus of the main window's header: interface language, design
// theme and appearance (follow the system, light or dark). Each shows its
// current choice on its face and lists every choice with a check mark at
// the current one. The theme and appearance menus write the preferences;
// every open window follows through the preferences' change signal. The
// language menu hands the chosen code to its owner.

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "Quorvane/Foundation/GadgetListModel.hpp"
#include "QuorvaneDesignSystem/Tokens/Color.hpp"
#include "QuorvaneDesignSystem/Tokens/DesignTheme.hpp"

namespace quorvane::app {

class FeedbackSink;
class PreferenceStore;

// The colours of a menu face. No foreground means the theme's secondary
// text colour.
struct MenuFaceColors {
    std::optional<QColor> foreground;
    QColor fill;
    QColor outline;

    bool operator==(const MenuFaceColors&) const = default;
};

MenuFaceColors languageFaceColors(design::ColorScheme scheme);
// An unrecognised stored value reads as classic.
MenuFaceColors designThemeFaceColors(std::string_view storedTheme, design::ColorScheme scheme);
// Compares the stored text itself with "light" and "dark".
MenuFaceColors appearanceFaceColors(std::string_view storedAppearance, design::ColorScheme scheme);

// One row of a header menu. Its names differ from a menu item's own
// (text, subtitle, checked), so a delegate can take them as they are.
struct HeaderMenuRow {
    Q_GADGET
    QML_VALUE_TYPE(headerMenuRow)
    // What choosing the row hands to the menu.
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    // Under the title; empty for none.
    Q_PROPERTY(QString caption MEMBER caption FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    // The current choice: the row with the check mark.
    Q_PROPERTY(bool chosen MEMBER chosen FINAL)
public:
    QString value;
    QString title;
    QString caption;
    QString symbol;
    bool chosen = false;
    bool operator==(const HeaderMenuRow&) const = default;
};

// The colours of a menu face in one scheme, for QML.
struct MenuFaceLook {
    Q_GADGET
    QML_VALUE_TYPE(menuFaceLook)
    Q_PROPERTY(QColor fill MEMBER fill FINAL)
    Q_PROPERTY(QColor outline MEMBER outline FINAL)
    // Without one the face takes the theme's secondary text colour.
    Q_PROPERTY(bool hasForeground MEMBER hasForeground FINAL)
    Q_PROPERTY(QColor foreground MEMBER foreground FINAL)
public:
    QColor fill = Qt::transparent;
    QColor outline = Qt::transparent;
    bool hasForeground = false;
    QColor foreground;
    bool operator==(const MenuFaceLook&) const = default;

    static MenuFaceLook of(const MenuFaceColors& colors);
};

// Shared by the three menus: the face (symbol, text, colours in each
// scheme) and the rows. Each group of properties notifies when its values
// really change.
class HeaderMenuModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made in C++")
    Q_PROPERTY(QString current READ current NOTIFY currentChanged FINAL)
    Q_PROPERTY(QString faceSymbol READ faceSymbol NOTIFY faceChanged FINAL)
    Q_PROPERTY(QString faceText READ faceText NOTIFY faceChanged FINAL)
    Q_PROPERTY(quorvane::app::MenuFaceLook lightLook READ lightLook NOTIFY lookChanged FINAL)
    Q_PROPERTY(quorvane::app::MenuFaceLook darkLook READ darkLook NOTIFY lookChanged FINAL)
    // The rows, as HeaderMenuRow records; they change in place.
    Q_PROPERTY(quorvane::app::RecordListModel* rows READ rowModel CONSTANT FINAL)
    // The row of the current choice; -1 when none is.
    Q_PROPERTY(int currentRow READ currentRow NOTIFY currentRowChanged FINAL)
    // Where the selection feedback goes, a FeedbackSink (none: no feedback).
    Q_PROPERTY(QObject* feedback READ feedbackObject WRITE setFeedbackObject NOTIFY feedbackChanged FINAL)

public:
    explicit HeaderMenuModel(FeedbackSink* feedback, QObject* parent = nullptr);
    QObject* feedbackObject() const;
    void setFeedbackObject(QObject* feedback);

    // The value the face and check marks follow.
    virtual QString current() const = 0;
    virtual QString faceSymbol() const = 0;
    virtual QString faceText() const = 0;
    virtual QList<HeaderMenuRow> rows() const = 0;
    virtual MenuFaceColors faceColors(design::ColorScheme scheme) const = 0;

    MenuFaceLook lightLook() const { return MenuFaceLook::of(faceColors(design::ColorScheme::light)); }
    MenuFaceLook darkLook() const { return MenuFaceLook::of(faceColors(design::ColorScheme::dark)); }
    RecordListModel* rowModel() const { return rowModel_; }
    int currentRow() const;

    // A row was chosen: the selection feedback, then the menu's action.
    Q_INVOKABLE void choose(const QString& value);

signals:
    void currentChanged();
    void faceChanged();
    void lookChanged();
    void currentRowChanged();
    void feedbackChanged();

protected:
    virtual void apply(const QString& value) = 0;
    // What the menu shows may have changed: the rows are brought up to
    // date and each group that changed notifies.
    void refresh();

private:
    struct Shown {
        QString current;
        QString faceSymbol;
        QString faceText;
        MenuFaceLook lightLook;
        MenuFaceLook darkLook;
        int currentRow = -1;
    };

    QPointer<FeedbackSink> feedback_;
    GadgetListModel<HeaderMenuRow>* rowModel_;
    Shown shown_;
};

class LanguageSelectorModel : public quorvane::app::HeaderMenuModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString currentLanguage READ current WRITE setCurrentLanguage NOTIFY currentChanged FINAL)

public:
    // Made in QML: a choice is announced by languageChosen.
    explicit LanguageSelectorModel(QObject* parent = nullptr);
    // onLanguageChange receives the chosen code; the owner decides what
    // follows and sets currentLanguage.
    LanguageSelectorModel(std::function<void(const QString&)> onLanguageChange, FeedbackSink* feedback,
                          QObject* parent = nullptr);

    QString current() const override { return currentLanguage_; }
    void setCurrentLanguage(const QString& code);
    QString faceSymbol() const override;
    QString faceText() const override;
    QList<HeaderMenuRow> rows() const override;
    MenuFaceColors faceColors(design::ColorScheme scheme) const override;

signals:
    // A row was chosen (after onLanguageChange, when there is one).
    void languageChosen(const QString& code);

protected:
    void apply(const QString& value) override;

private:
    std::function<void(const QString&)> onLanguageChange_;
    QString currentLanguage_;
};

// A menu over a stored preference. Made in QML it follows the store given
// as its preferences (a PreferenceStore), or the application's when none is.
class StoredMenuModel : public quorvane::app::HeaderMenuModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a base of the theme and appearance menus")
    Q_PROPERTY(QObject* preferences READ preferencesObject WRITE setPreferencesObject NOTIFY preferencesChanged FINAL)

public:
    StoredMenuModel(std::shared_ptr<PreferenceStore> preferences, std::string key, FeedbackSink* feedback,
                    QObject* parent);
    QObject* preferencesObject() const;
    void setPreferencesObject(QObject* preferences);

signals:
    void preferencesChanged();

protected:
    // The stored value, or fallback when absent (or without a store).
    std::string stored(const char* fallback) const;
    void store(const QString& value);

private:
    void follow(PreferenceStore* preferences);

    std::shared_ptr<PreferenceStore> owned_;
    QPointer<PreferenceStore> preferences_;
    QMetaObject::Connection changed_;
    std::string key_;
};

class DesignThemeSelectorModel : public quorvane::app::StoredMenuModel {
    Q_OBJECT
    QML_ELEMENT
public:
    // Made in QML: over the application's preferences.
    explicit DesignThemeSelectorModel(QObject* parent = nullptr);
    DesignThemeSelectorModel(std::shared_ptr<PreferenceStore> preferences, FeedbackSink* feedback,
                             QObject* parent = nullptr);

    // The stored value as it stands ("classic" when absent).
    QString current() const override;
    QString faceSymbol() const override;
    QString faceText() const override;
    QList<HeaderMenuRow> rows() const override;
    MenuFaceColors faceColors(design::ColorScheme scheme) const override;

protected:
    void apply(const QString& value) override;

private:
    design::DesignTheme resolved() const;
};

class AppearanceSelectorModel : public quorvane::app::StoredMenuModel {
    Q_OBJECT
    QML_ELEMENT
public:
    // Made in QML: over the application's preferences.
    explicit AppearanceSelectorModel(QObject* parent = nullptr);
    AppearanceSelectorModel(std::shared_ptr<PreferenceStore> preferences, FeedbackSink* feedback,
                            QObject* parent = nullptr);

    QString current() const override;
    QString faceSymbol() const override;
    QString faceText() const override;
    QList<HeaderMenuRow> rows() const override;
    MenuFaceColors faceColors(design::ColorScheme scheme) const override;

protected:
    void apply(const QString& value) override;
};

// The three menus of one header, for the view.
class HeaderMenus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made in C++")
    Q_PROPERTY(quorvane::app::LanguageSelectorModel* language READ language CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::DesignThemeSelectorModel* designTheme READ designTheme CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::AppearanceSelectorModel* appearance READ appearance CONSTANT FINAL)

public:
    // Without onLanguageChange the choice is stored as the interface
    // language (and the system language list) and becomes current.
    HeaderMenus(std::shared_ptr<PreferenceStore> preferences, FeedbackSink* feedback,
                std::function<void(const QString&)> onLanguageChange = {}, QObject* parent = nullptr);

    LanguageSelectorModel* language() const { return language_; }
    DesignThemeSelectorModel* designTheme() const { return designTheme_; }
    AppearanceSelectorModel* appearance() const { return appearance_; }

private:
    LanguageSelectorModel* language_;
    DesignThemeSelectorModel* designTheme_;
    AppearanceSelectorModel* appearance_;
};

}  // namespace quorvane::app
