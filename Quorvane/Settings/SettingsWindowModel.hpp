#pragma once
// The settings window's own state: the selected tab, the search text and
// the search field's focus, and, while a search is entered, its results in
// place of the tabs. The tabs' models hang below it.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>

#include "Quorvane/Settings/AISettingsModel.hpp"
#include "Quorvane/Settings/AboutSettingsModel.hpp"
#include "Quorvane/Settings/GeneralSettingsModel.hpp"
#include "Quorvane/Settings/SettingsServices.hpp"

namespace quorvane::app {

class SettingsWindowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made in C++")
    Q_PROPERTY(int selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged FINAL)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged FINAL)
    Q_PROPERTY(bool searchFocused READ searchFocused WRITE setSearchFocused NOTIFY searchFocusedChanged FINAL)
    // The results replace the tabs (two characters or more, blanks trimmed).
    Q_PROPERTY(bool showsResults READ showsResults NOTIFY searchChanged FINAL)
    // Any text at all, blanks included.
    Q_PROPERTY(bool showsClearButton READ showsClearButton NOTIFY searchChanged FINAL)
    // One row per match: id, tab, sectionLabel, openInLabel.
    Q_PROPERTY(QVariantList searchResults READ searchResults NOTIFY resultsChanged FINAL)
    // The three tabs: tag, title, symbol.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY resultsChanged FINAL)
    // The "apikey" result's text: the masked key, or the placeholder.
    Q_PROPERTY(QString apiKeyResultText READ apiKeyResultText NOTIFY resultsChanged FINAL)
    Q_PROPERTY(QString versionText READ versionText NOTIFY resultsChanged FINAL)
    Q_PROPERTY(bool windowVisible READ windowVisible WRITE setWindowVisible NOTIFY windowVisibleChanged FINAL)
    Q_PROPERTY(quorvane::app::GeneralSettingsModel* general READ general CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::AISettingsModel* ai READ ai CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::AboutSettingsModel* about READ about CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::DirectUpdateController* updater READ updater CONSTANT FINAL)

public:
    explicit SettingsWindowModel(SettingsServices services, QObject* parent = nullptr);

    int selectedTab() const { return selectedTab_; }
    void setSelectedTab(int tab);
    QString searchText() const { return searchText_; }
    void setSearchText(const QString& text);
    bool searchFocused() const { return searchFocused_; }
    void setSearchFocused(bool focused);
    bool showsResults() const { return showsResults_; }
    bool showsClearButton() const { return !searchText_.isEmpty(); }
    QVariantList searchResults() const;
    QVariantList tabs() const;
    QString apiKeyResultText() const;
    QString versionText() const;
    bool windowVisible() const { return windowVisible_; }
    void setWindowVisible(bool visible);

    GeneralSettingsModel* general() const { return general_; }
    AISettingsModel* ai() const { return ai_; }
    AboutSettingsModel* about() const { return about_; }
    DirectUpdateController* updater() const;

    // Clear button: the text emptied and the focus given up.
    Q_INVOKABLE void clearSearch();
    // Escape: false (left to the platform) when the field is empty and
    // unfocused; otherwise the search is cleared and the key consumed.
    Q_INVOKABLE bool handleEscape();
    // The counterpart of the settingsFocusSearch notification.
    Q_INVOKABLE void focusSearch();
    // A result's "Open in" button.
    Q_INVOKABLE void openTab(int tab) { setSelectedTab(tab); }
    // A result's update button.
    Q_INVOKABLE void checkForUpdates() { about_->checkForUpdates(); }

signals:
    void selectedTabChanged();
    void searchChanged();
    void searchFocusedChanged();
    void resultsChanged();
    void windowVisibleChanged();
    // The search field should take the keyboard focus.
    void focusSearchRequested();

private:
    void updateTabsShown();

    SettingsServices services_;
    GeneralSettingsModel* general_;
    AISettingsModel* ai_;
    AboutSettingsModel* about_;
    int selectedTab_ = 0;
    QString searchText_;
    bool searchFocused_ = false;
    bool showsResults_ = false;
    bool windowVisible_ = true;
};

}  // namespace quorvane::app
