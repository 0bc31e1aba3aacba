/*
 * Passes one registry through the registration function of each view group in turn, so that a
 * single call fills it. A further group can be reached by this route only once its own call stands
 * in the list, next to the include that declares it.
 */
#include "Quorvane/Views/Views.hpp"

#include "Quorvane/History/HistoryViews.hpp"
#include "Quorvane/MainViews/MainViewPreviews.hpp"
#include "Quorvane/Issues/IssueViews.hpp"
#include "Quorvane/Settings/SettingsViews.hpp"
#include "Quorvane/Views/Gallery/GalleryModel.hpp"
#include "Quorvane/Results/ResultsViews.hpp"
#include "Quorvane/Views/MainWindow/MainWindowView.hpp"
#include "Quorvane/Views/Scan/ScanViews.hpp"
#include "Quorvane/ReviewRoom/ReviewRoomViews.hpp"

namespace quorvane::app {

void registerAppViews(ViewRegistry& registry)
{
    registerGalleryView(registry);
    registerMainWindowView(registry);
    history::registerHistoryViews(registry);
    registerScanViews(registry);
    registerMainViewPreviews(registry);
    issues::registerIssueViews(registry);
    registerReviewRoomViews(registry);
    registerResultsViews(registry);
    registerSettingsViews(registry);
}

}  // namespace quorvane::app
