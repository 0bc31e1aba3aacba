#pragma once
// The rules of the main window's detail column: its side padding, which
// column and work block it shows, and where an error text goes.

namespace quorvane::app {

namespace DetailMetrics {
inline constexpr double rowSpacing = 24;
inline constexpr double headerTopPadding = 48;
inline constexpr double idleSpacing = 16;
inline constexpr double workBottomPadding = 48;
inline constexpr double footerSpacing = 4;
inline constexpr double footerDividerPadding = 12;
inline constexpr double footerBottomPadding = 16;
inline constexpr double errorCardMaxWidth = 780;
inline constexpr double overlayErrorSidePadding = 24;
inline constexpr double overlayErrorTopWithAIBar = 56;
inline constexpr double overlayErrorTop = 16;
inline constexpr double aiBarZ = 10;
inline constexpr double overlayErrorZ = 30;
}  // namespace DetailMetrics

// 6 % of the column width, never below 20 and never above 88.
double sidePadding(double columnWidth);

enum class DetailColumn { scan, results };
enum class WorkBlock { idle, scanning, empty, none };

struct DetailState {
    bool hasResult = false;
    bool isScanning = false;
    bool isRestoring = false;
    bool showsHistory = false;
};

// The results column once a result exists and no scan runs.
DetailColumn detailColumn(const DetailState& state);
// What the scan column's work block holds (none in the results column).
WorkBlock workBlock(const DetailState& state);
// An error floats (overlay card at the top) while a result is shown, a scan
// runs or the history screen is up; otherwise it sits under the drop zone.
bool errorFloats(const DetailState& state);
double overlayErrorTopPadding(bool aiBarShown);

}  // namespace quorvane::app
