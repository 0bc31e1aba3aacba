#include "Quorvane/Settings/SettingsWindowModel.hpp"

#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Settings/DirectUpdateController.hpp"
#include "Quorvane/Settings/SettingsSearch.hpp"
#include "QuorvaneCore/Assistance/AIKeyStore.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app {

SettingsWindowModel::SettingsWindowModel(SettingsServices services, QObject* parent)
    : QObject(parent),
      services_(services),
      general_(new GeneralSettingsModel(services, this)),
      ai_(new AISettingsModel(services, this)),
      about_(new AboutSettingsModel(services, this)),
      searchResults_(new GadgetListModel<SettingsSearchResult>(this)),
      tabs_(new GadgetListModel<SettingsTabEntry>(this))
{
    connect(services_.preferences.get(), &PreferenceStore::changed, this, [this] { refresh(); });
    connect(ai_, &AISettingsModel::keyStateChanged, this, &SettingsWindowModel::refresh);
    refresh();
    updateTabsShown();
}

void SettingsWindowModel::setSelectedTab(int tab)
{
    if (tab == selectedTab_) {
        return;
    }
    selectedTab_ = tab;
    emit selectedTabChanged();
    updateTabsShown();
}

void SettingsWindowModel::setSearchText(const QString& text)
{
    if (text == searchText_) {
        return;
    }
    searchText_ = text;
    showsResults_ = isSearchActive(text.toStdString());
    emit searchChanged();
    refresh();
    updateTabsShown();
}

void SettingsWindowModel::setSearchFocused(bool focused)
{
    if (focused == searchFocused_) {
        return;
    }
    searchFocused_ = focused;
    emit searchFocusedChanged();
}

void SettingsWindowModel::setWindowVisible(bool visible)
{
    if (visible == windowVisible_) {
        return;
    }
    windowVisible_ = visible;
    emit windowVisibleChanged();
    updateTabsShown();
}

void SettingsWindowModel::updateTabsShown()
{
    const bool tabsOnScreen = windowVisible_ && !showsResults_;
    general_->setShown(tabsOnScreen && selectedTab_ == generalTab);
    ai_->setShown(tabsOnScreen && selectedTab_ == aiTab);
}

void SettingsWindowModel::refresh()
{
    QList<SettingsSearchResult> results;
    if (showsResults_) {
        for (const SettingsSearchItem& item : matchingSettingsItems(searchText_.toStdString())) {
            results.append({QString::fromStdString(item.id), item.tab, QString::fromStdString(item.sectionLabel),
                            QString::fromStdString(openInLabel(item.tab))});
        }
    }
    searchResults_->setRows(std::move(results));

    const auto tab = [](int tag, const char* symbol) {
        return SettingsTabEntry{tag, QString::fromStdString(settingsTabTitle(tag)), QString::fromUtf8(symbol)};
    };
    tabs_->setRows({tab(generalTab, "gearshape"), tab(aiTab, "sparkles"), tab(aboutTab, "info.circle")});

    const QString masked = ai_->maskedKey();
    const QString apiKeyText = masked.isEmpty() ? ai_->keyPlaceholder() : masked;
    if (apiKeyText != apiKeyResultText_) {
        apiKeyResultText_ = apiKeyText;
        emit apiKeyResultTextChanged();
    }
    const QString version = about_->versionText();
    if (version != versionText_) {
        versionText_ = version;
        emit versionTextChanged();
    }
}

DirectUpdateController* SettingsWindowModel::updater() const { return services_.updater; }

void SettingsWindowModel::clearSearch()
{
    setSearchText(QString());
    setSearchFocused(false);
}

bool SettingsWindowModel::handleEscape()
{
    if (searchText_.isEmpty() && !searchFocused_) {
        return false;
    }
    clearSearch();
    return true;
}

void SettingsWindowModel::focusSearch()
{
    setSearchFocused(true);
    emit focusSearchRequested();
}

}  // namespace quorvane::app
