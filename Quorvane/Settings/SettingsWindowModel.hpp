#pragma once
// The settings window's own state: the selected tab, the search text and
// the search field's focus, and, while a search is entered, its results in
// place of the tabs. The tabs' models hang below it.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QString>

#include "Quorvane/Foundation/GadgetListModel.hpp"
#include "Quorvane/Settings/AISettingsModel.hpp"
#include "Quorvane/Settings/AboutSettingsModel.hpp"
#include "Quorvane/Settings/GeneralSettingsModel.hpp"
#include "Quorvane/Settings/SettingsServices.hpp"

namespace quorvane::app {

// One setting found by the search, shown with its own control.
struct SettingsSearchResult {
    Q_GADGET
    QML_VALUE_TYPE(settingsSearchResult)
    // Which setting: "language", "theme", "nutrition", "notifications",
    // "autoupdate", "ai", "apikey", "version" or "directupdate".
    Q_PROPERTY(QString settingId MEMBER settingId FINAL)
    // The tab that holds it.
    Q_PROPERTY(int tab MEMBER tab FINAL)
    Q_PROPERTY(QString sectionLabel MEMBER sectionLabel FINAL)
    // "Open in General" and so on.
    Q_PROPERTY(QString openInLabel MEMBER openInLabel FINAL)
public:
    QString settingId;
    int tab = 0;
    QString sectionLabel;
    QString openInLabel;
    bool operator==(const SettingsSearchResult&) const = default;
};

// One tab of the settings window's tab bar.
struct SettingsTabEntry {
    Q_GADGET
    QML_VALUE_TYPE(settingsTabEntry)
    Q_PROPERTY(int tag MEMBER tag FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
public:
    int tag = 0;
    QString title;
    QString symbol;
    bool operator==(const SettingsTabEntry&) const = default;
};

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
    // One SettingsSearchResult per match (none while the tabs show).
    Q_PROPERTY(quorvane::app::RecordListModel* searchResults READ searchResultModel CONSTANT FINAL)
    // The three tabs, as SettingsTabEntry records.
    Q_PROPERTY(quorvane::app::RecordListModel* tabs READ tabModel CONSTANT FINAL)
    // The "apikey" result's text: the masked key, or the placeholder.
    Q_PROPERTY(QString apiKeyResultText READ apiKeyResultText NOTIFY apiKeyResultTextChanged FINAL)
    Q_PROPERTY(QString versionText READ versionText NOTIFY versionTextChanged FINAL)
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
    const QList<SettingsSearchResult>& searchResults() const { return searchResults_->rows(); }
    const QList<SettingsTabEntry>& tabs() const { return tabs_->rows(); }
    RecordListModel* searchResultModel() const { return searchResults_; }
    RecordListModel* tabModel() const { return tabs_; }
    QString apiKeyResultText() const { return apiKeyResultText_; }
    QString versionText() const { return versionText_; }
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
    void apiKeyResultTextChanged();
    void versionTextChanged();
    void windowVisibleChanged();
    // The search field should take the keyboard focus.
    void focusSearchRequested();

private:
    void updateTabsShown();
    // The texts and lists that follow the search, the language and the
    // stored key, each notifying only when it changed.
    void refresh();

    SettingsServices services_;
    GeneralSettingsModel* general_;
    AISettingsModel* ai_;
    AboutSettingsModel* about_;
    GadgetListModel<SettingsSearchResult>* searchResults_;
    GadgetListModel<SettingsTabEntry>* tabs_;
    QString apiKeyResultText_;
    QString versionText_;
    int selectedTab_ = 0;
    QString searchText_;
    bool searchFocused_ = false;
    bool showsResults_ = false;
    bool windowVisible_ = true;
};

}  // namespace quorvane::app
