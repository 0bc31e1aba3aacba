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
      about_(new AboutSettingsModel(services, this))
{
    connect(services_.preferences.get(), &PreferenceStore::changed, this, [this] { emit resultsChanged(); });
    connect(ai_, &AISettingsModel::keyStateChanged, this, &SettingsWindowModel::resultsChanged);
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
    emit resultsChanged();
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

QVariantList SettingsWindowModel::searchResults() const
{
    QVariantList out;
    if (!showsResults_) {
        return out;
    }
    for (const SettingsSearchItem& item : matchingSettingsItems(searchText_.toStdString())) {
        out.append(QVariantMap{
            {QStringLiteral("id"), QString::fromStdString(item.id)},
            {QStringLiteral("tab"), item.tab},
            {QStringLiteral("sectionLabel"), QString::fromStdString(item.sectionLabel)},
            {QStringLiteral("openInLabel"), QString::fromStdString(openInLabel(item.tab))},
        });
    }
    return out;
}

QVariantList SettingsWindowModel::tabs() const
{
    return {
        QVariantMap{{QStringLiteral("tag"), int(generalTab)},
                    {QStringLiteral("title"), QString::fromStdString(settingsTabTitle(generalTab))},
                    {QStringLiteral("symbol"), QStringLiteral("gearshape")}},
        QVariantMap{{QStringLiteral("tag"), int(aiTab)},
                    {QStringLiteral("title"), QString::fromStdString(settingsTabTitle(aiTab))},
                    {QStringLiteral("symbol"), QStringLiteral("sparkles")}},
        QVariantMap{{QStringLiteral("tag"), int(aboutTab)},
                    {QStringLiteral("title"), QString::fromStdString(settingsTabTitle(aboutTab))},
                    {QStringLiteral("symbol"), QStringLiteral("info.circle")}},
    };
}

QString SettingsWindowModel::apiKeyResultText() const
{
    const QString masked = ai_->maskedKey();
    return masked.isEmpty() ? ai_->keyPlaceholder() : masked;
}

QString SettingsWindowModel::versionText() const { return about_->versionText(); }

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
