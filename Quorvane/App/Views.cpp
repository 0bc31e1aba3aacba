/*
 * Fills a view registry by calling the register function of each area of the app, and holds the
 * one shared registry that ViewRegistry::app() returns.
 */
#include "Quorvane/App/Views.hpp"

#include "Quorvane/History/HistoryViews.hpp"
#include "Quorvane/MainViews/MainViewPreviews.hpp"
#include "Quorvane/Issues/IssueViews.hpp"
#include "Quorvane/Settings/SettingsViews.hpp"
#include "Quorvane/App/GalleryModel.hpp"
#include "Quorvane/Results/ResultsViews.hpp"
#include "Quorvane/App/MainWindowView.hpp"
#include "Quorvane/Scan/ScanViews.hpp"
#include "Quorvane/ReviewRoom/ReviewRoomViews.hpp"
#include "Quorvane/Onboarding/OnboardingViews.hpp"
#include "Quorvane/HeaderMenus/HeaderMenuViews.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"

namespace quorvane::app {

void registerAppViews(ViewRegistry& registry)
{
    registerGalleryView(registry);
    registerMainWindowView(registry);
    // makeMainWindowModel is passed on as a function, not called here; no model is made while the
    // views are being registered.
    history::registerHistoryViews(registry, makeMainWindowModel);
    registerScanViews(registry);
    registerMainViewPreviews(registry);
    issues::registerIssueViews(registry);
    registerReviewRoomViews(registry, makeMainWindowModel);
    registerResultsViews(registry, makeMainWindowModel);
    registerSettingsViews(registry);
    registerOnboardingViews(registry);
    registerHeaderMenuViews(registry);
}

const ViewRegistry& ViewRegistry::app()
{
    // Built on the first call; C++ runs this once even when several threads call together. The
    // views are gathered in a local first, because the shared registry is const.
    static const ViewRegistry registry = [] {
        ViewRegistry views;
        registerAppViews(views);
        return views;
    }();
    return registry;
}

}  // namespace quorvane::app
