/*
 * Maps the views' symbol names to candidate icon names through a constant table and a binary
 * search. Each row pairs a symbol with a span over one of the small arrays below, and findSymbol()
 * returns a pointer to the matching row. The caller then tries the row's names from first to last.
 * The rows have to stay sorted by symbol, because the search relies on that order. Everything is
 * constexpr with static storage, so the spans, views and row pointers stay valid for the whole run
 * and need no locking.
 */
#include "QuorvaneDesignSystem/Symbols/SymbolTable.hpp"

#include <algorithm>
#include <array>

namespace quorvane::design {

namespace {
using namespace std::string_view_literals;

// The number in each array's name is the position of its row in the table, counted from 0. The
// rows refer to the arrays by name, so the search depends on the order of the rows and not on
// these numbers. The array size is written out and has to grow when a name is added.
constexpr std::array<std::string_view, 1> icons0{"view-refresh"sv};
// Holds the same icon as the array above but stays separate, so one symbol's icon can change
// without touching the other's.
constexpr std::array<std::string_view, 1> icons1{"view-refresh"sv};
constexpr std::array<std::string_view, 1> icons2{"edit-undo"sv};
constexpr std::array<std::string_view, 1> icons3{"document-import"sv};
constexpr std::array<std::string_view, 1> icons4{"document-import"sv};
// The second name is used only when the first has no file in any root, size or category.
constexpr std::array<std::string_view, 2> icons5{"document-swap"sv, "view-split-left-right"sv};
constexpr std::array<std::string_view, 2> icons6{"view-refresh"sv, "state-sync"sv};
constexpr std::array<std::string_view, 1> icons7{"document-export"sv};
constexpr std::array<std::string_view, 2> icons8{"view-calendar"sv, "view-calendar-day"sv};
// Also the second choice of the next array, so both chart symbols show the same picture when
// office-chart-line is not found.
constexpr std::array<std::string_view, 1> icons9{"view-statistics"sv};
constexpr std::array<std::string_view, 2> icons10{"office-chart-line"sv, "view-statistics"sv};
// The same list as the next array: checklist and checklist.checked look alike, so a view cannot
// show the difference through the icon alone.
constexpr std::array<std::string_view, 2> icons11{"view-task"sv, "checkbox"sv};
constexpr std::array<std::string_view, 2> icons12{"view-task"sv, "checkbox"sv};
constexpr std::array<std::string_view, 1> icons13{"security-high"sv};
constexpr std::array<std::string_view, 1> icons14{"security-high"sv};
// The four chevrons each pair a go- name with an arrow- name of the same direction, so falling
// back never turns the arrow.
constexpr std::array<std::string_view, 2> icons15{"go-down"sv, "arrow-down"sv};
constexpr std::array<std::string_view, 2> icons16{"go-previous"sv, "arrow-left"sv};
constexpr std::array<std::string_view, 2> icons17{"go-next"sv, "arrow-right"sv};
constexpr std::array<std::string_view, 2> icons18{"go-up"sv, "arrow-up"sv};
constexpr std::array<std::string_view, 2> icons19{"view-grid"sv, "games-config-board"sv};
constexpr std::array<std::string_view, 2> icons20{"contrast"sv, "color-mode-invert-text"sv};
constexpr std::array<std::string_view, 1> icons21{"clock"sv};
constexpr std::array<std::string_view, 2> icons22{"view-history"sv, "document-open-recent"sv};
constexpr std::array<std::string_view, 1> icons23{"clock"sv};
constexpr std::array<std::string_view, 2> icons24{"code-context"sv, "format-text-code"sv};
constexpr std::array<std::string_view, 1> icons25{"document-properties"sv};
constexpr std::array<std::string_view, 1> icons26{"document-properties"sv};
constexpr std::array<std::string_view, 1> icons27{"document-new"sv};
constexpr std::array<std::string_view, 1> icons28{"edit-paste"sv};
constexpr std::array<std::string_view, 1> icons29{"edit-paste"sv};
constexpr std::array<std::string_view, 1> icons30{"edit-copy"sv};
constexpr std::array<std::string_view, 1> icons31{"edit-copy"sv};
constexpr std::array<std::string_view, 2> icons32{"document-preview"sv, "edit-find"sv};
// With a single name there is no second try: if this icon is not found, iconFile() returns an
// empty path.
constexpr std::array<std::string_view, 1> icons33{"network-wireless"sv};
// Shares no name with the checkmark shields, which use security-high, so the two kinds of shield
// stay distinct even on the second choice.
constexpr std::array<std::string_view, 2> icons34{"security-medium"sv, "security-low"sv};
constexpr std::array<std::string_view, 2> icons35{"view-visible"sv, "visibility"sv};
constexpr std::array<std::string_view, 1> icons36{"view-hidden"sv};
constexpr std::array<std::string_view, 1> icons37{"view-hidden"sv};
// Both slashed eyes use view-hidden, which keeps them apart from the plain eye.
constexpr std::array<std::string_view, 1> icons38{"view-visible"sv};
// Names carry no folder, since iconFile() looks for each one in every category.
constexpr std::array<std::string_view, 2> icons39{"folder"sv, "folder-open"sv};
constexpr std::array<std::string_view, 1> icons40{"speedometer"sv};
constexpr std::array<std::string_view, 2> icons41{"globe"sv, "languages"sv};
constexpr std::array<std::string_view, 2> icons42{"hand"sv, "im-user-busy"sv};
constexpr std::array<std::string_view, 1> icons43{"go-home"sv};
constexpr std::array<std::string_view, 1> icons44{"drive-harddisk"sv};
constexpr std::array<std::string_view, 2> icons45{"tablet"sv, "input-tablet"sv};
constexpr std::array<std::string_view, 2> icons46{"games-hint"sv, "help-hint"sv};
constexpr std::array<std::string_view, 2> icons47{"view-task"sv, "edit-paste"sv};
constexpr std::array<std::string_view, 1> icons48{"view-list-details"sv};
constexpr std::array<std::string_view, 1> icons49{"view-list-text"sv};
constexpr std::array<std::string_view, 2> icons50{"object-locked"sv, "lock"sv};
constexpr std::array<std::string_view, 2> icons51{"object-locked"sv, "lock"sv};
// Tries the shield first and the padlock second, so it looks like the other lock symbols only when
// security-high is not found.
constexpr std::array<std::string_view, 2> icons52{"security-high"sv, "object-locked"sv};
constexpr std::array<std::string_view, 2> icons53{"edit-find"sv, "search"sv};
constexpr std::array<std::string_view, 2> icons54{"network-wired"sv, "network-connect"sv};
constexpr std::array<std::string_view, 1> icons55{"media-playback-start"sv};
constexpr std::array<std::string_view, 2> icons56{"draw-bezier-curves"sv, "draw-freehand"sv};
constexpr std::array<std::string_view, 1> icons57{"view-fullscreen"sv};
// The second choice is the icon of doc.on.doc, so the two symbols may look the same.
constexpr std::array<std::string_view, 2> icons58{"window-duplicate"sv, "edit-copy"sv};
constexpr std::array<std::string_view, 2> icons59{"crosshairs"sv, "find-location"sv};
constexpr std::array<std::string_view, 1> icons60{"security-high"sv};
constexpr std::array<std::string_view, 2> icons61{"package"sv, "package-x-generic"sv};
constexpr std::array<std::string_view, 1> icons62{"package"sv};
constexpr std::array<std::string_view, 2> icons63{"package"sv, "package-x-generic"sv};
constexpr std::array<std::string_view, 2> icons64{"sidebar-expand-left"sv, "view-split-left-right"sv};
constexpr std::array<std::string_view, 2> icons65{"kstars_stars"sv, "tools-wizard"sv};
constexpr std::array<std::string_view, 2> icons66{"kstars_stars"sv, "tools-wizard"sv};
constexpr std::array<std::string_view, 1> icons67{"speedometer"sv};
// Falls back to the icon that arrow.down.doc uses, which keeps the downward meaning.
constexpr std::array<std::string_view, 2> icons68{"document-save"sv, "document-import"sv};
constexpr std::array<std::string_view, 2> icons69{"document-export"sv, "document-share"sv};
constexpr std::array<std::string_view, 2> icons70{"dialog-layers"sv, "layer-visible-on"sv};
constexpr std::array<std::string_view, 2> icons71{"brightness-high"sv, "high-brightness"sv};
// This and the next array overlap on dialog-scripts: the two terminal symbols differ while
// utilities-terminal is found, and otherwise both try dialog-scripts first.
constexpr std::array<std::string_view, 2> icons72{"utilities-terminal"sv, "dialog-scripts"sv};
constexpr std::array<std::string_view, 2> icons73{"dialog-scripts"sv, "format-text-code"sv};
constexpr std::array<std::string_view, 1> icons74{"view-task"sv};
// Differs from view-task just above, so the checkmark and xmark variants of text.badge can be told
// apart.
constexpr std::array<std::string_view, 1> icons75{"dialog-cancel"sv};
constexpr std::array<std::string_view, 2> icons76{"edit-comment"sv, "dialog-messages"sv};
constexpr std::array<std::string_view, 1> icons77{"edit-delete"sv};
constexpr std::array<std::string_view, 1> icons78{"document-import"sv};
constexpr std::array<std::string_view, 1> icons79{"tools-wizard"sv};
constexpr std::array<std::string_view, 1> icons80{"office-chart-line"sv};
constexpr std::array<std::string_view, 2> icons81{"network-wireless-disconnected"sv, "network-offline"sv};
constexpr std::array<std::string_view, 2> icons82{"tools"sv, "configure"sv};

// Sorted by symbol name. Only icons of the same meaning: a symbol the set
// has none for is drawn (DrawnSymbols).
constexpr auto entries = std::to_array<SymbolEntry>({
    {"arrow.clockwise"sv, icons0},
    {"arrow.clockwise.circle.fill"sv, icons1},
    {"arrow.counterclockwise"sv, icons2},
    {"arrow.down.doc"sv, icons3},
    {"arrow.down.doc.fill"sv, icons4},
    {"arrow.left.arrow.right"sv, icons5},
    {"arrow.triangle.2.circlepath"sv, icons6},
    {"arrow.up.doc"sv, icons7},
    {"calendar"sv, icons8},
    {"chart.bar.doc.horizontal.fill"sv, icons9},
    {"chart.line.uptrend.xyaxis"sv, icons10},
    {"checklist"sv, icons11},
    {"checklist.checked"sv, icons12},
    {"checkmark.shield"sv, icons13},
    {"checkmark.shield.fill"sv, icons14},
    {"chevron.down"sv, icons15},
    {"chevron.left"sv, icons16},
    {"chevron.right"sv, icons17},
    {"chevron.up"sv, icons18},
    {"circle.grid.cross"sv, icons19},
    {"circle.lefthalf.filled"sv, icons20},
    {"clock"sv, icons21},
    {"clock.arrow.circlepath"sv, icons22},
    {"clock.fill"sv, icons23},
    {"curlybraces"sv, icons24},
    {"doc.badge.ellipsis"sv, icons25},
    {"doc.badge.gearshape.fill"sv, icons26},
    {"doc.badge.plus"sv, icons27},
    {"doc.on.clipboard"sv, icons28},
    {"doc.on.clipboard.fill"sv, icons29},
    {"doc.on.doc"sv, icons30},
    {"doc.on.doc.fill"sv, icons31},
    {"doc.text.magnifyingglass"sv, icons32},
    {"dot.radiowaves.left.and.right"sv, icons33},
    {"exclamationmark.shield.fill"sv, icons34},
    {"eye"sv, icons35},
    {"eye.slash"sv, icons36},
    {"eye.slash.fill"sv, icons37},
    {"eye.trianglebadge.exclamationmark"sv, icons38},
    {"folder.fill"sv, icons39},
    {"gauge.with.dots.needle.bottom.50percent"sv, icons40},
    {"globe"sv, icons41},
    {"hand.raised.fill"sv, icons42},
    {"house"sv, icons43},
    {"internaldrive"sv, icons44},
    {"ipad"sv, icons45},
    {"lightbulb.fill"sv, icons46},
    {"list.bullet.clipboard"sv, icons47},
    {"list.bullet.rectangle"sv, icons48},
    {"list.bullet.rectangle.portrait.fill"sv, icons49},
    {"lock.laptopcomputer"sv, icons50},
    {"lock.rectangle.fill"sv, icons51},
    {"lock.shield.fill"sv, icons52},
    {"magnifyingglass"sv, icons53},
    {"network"sv, icons54},
    {"play.fill"sv, icons55},
    {"point.topleft.down.curvedto.point.bottomright.up"sv, icons56},
    {"rectangle.and.arrow.up.right.and.arrow.down.left"sv, icons57},
    {"rectangle.on.rectangle"sv, icons58},
    {"scope"sv, icons59},
    {"shield.lefthalf.filled.badge.checkmark"sv, icons60},
    {"shippingbox"sv, icons61},
    {"shippingbox.and.arrow.backward"sv, icons62},
    {"shippingbox.fill"sv, icons63},
    {"sidebar.squares.leading"sv, icons64},
    {"sparkles"sv, icons65},
    {"sparkles.rectangle.stack.fill"sv, icons66},
    {"speedometer"sv, icons67},
    {"square.and.arrow.down"sv, icons68},
    {"square.and.arrow.up"sv, icons69},
    {"square.stack.3d.up.fill"sv, icons70},
    {"sun.max.fill"sv, icons71},
    {"terminal"sv, icons72},
    {"terminal.fill"sv, icons73},
    {"text.badge.checkmark"sv, icons74},
    {"text.badge.xmark"sv, icons75},
    {"text.bubble.fill"sv, icons76},
    {"trash"sv, icons77},
    {"tray.and.arrow.down.fill"sv, icons78},
    {"wand.and.stars"sv, icons79},
    {"waveform.path.ecg"sv, icons80},
    {"wifi.exclamationmark"sv, icons81},
    {"wrench.and.screwdriver.fill"sv, icons82},
});
}  // namespace

// The span covers the rows in sorted order and does not own them.
std::span<const SymbolEntry> symbolTable() { return entries; }

// Compares whole names byte by byte, so case matters and clock does not stand in for clock.fill.
// An unknown or empty name gives null. The row belongs to the table, so the caller must not free
// it.
const SymbolEntry* findSymbol(std::string_view symbol)
{
    // Halves the 83 rows at each step, so at most seven comparisons find the place. A dot sorts
    // before letters and a prefix before longer names, which puts clock, clock.arrow.circlepath
    // and clock.fill in that order. A row added out of order could make existing names impossible
    // to find.
    auto it = std::lower_bound(entries.begin(), entries.end(), symbol,
                               [](const SymbolEntry& entry, std::string_view name) { return entry.symbol < name; });
    // The search gives the first row not less than the name, which need not be a match:
    // clock.badge lands on clock.fill and is rejected here. A name past the last row, such as
    // zebra, gives end(), so that test has to come before the row is read.
    if (it == entries.end() || it->symbol != symbol) {
        return nullptr;
    }
    // Turns the iterator into a plain pointer to the row.
    return &*it;
}

}  // namespace quorvane::design
