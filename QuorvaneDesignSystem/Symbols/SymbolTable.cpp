#include "QuorvaneDesignSystem/Symbols/SymbolTable.hpp"

#include <algorithm>
#include <array>

namespace quorvane::design {

namespace {
using namespace std::string_view_literals;

constexpr std::array<std::string_view, 2> icons0{"im-user"sv, "user"sv};
constexpr std::array<std::string_view, 1> icons1{"window"sv};
constexpr std::array<std::string_view, 1> icons2{"window"sv};
constexpr std::array<std::string_view, 1> icons3{"dialog-ok-apply"sv};
constexpr std::array<std::string_view, 1> icons4{"window"sv};
constexpr std::array<std::string_view, 1> icons5{"window"sv};
constexpr std::array<std::string_view, 1> icons6{"view-refresh"sv};
constexpr std::array<std::string_view, 1> icons7{"view-refresh"sv};
constexpr std::array<std::string_view, 1> icons8{"edit-undo"sv};
constexpr std::array<std::string_view, 1> icons9{"arrow-down"sv};
constexpr std::array<std::string_view, 1> icons10{"document-import"sv};
constexpr std::array<std::string_view, 1> icons11{"document-import"sv};
constexpr std::array<std::string_view, 1> icons12{"arrow-down"sv};
constexpr std::array<std::string_view, 2> icons13{"document-swap"sv, "view-split-left-right"sv};
constexpr std::array<std::string_view, 2> icons14{"arrow-right"sv, "go-next"sv};
constexpr std::array<std::string_view, 2> icons15{"view-refresh"sv, "state-sync"sv};
constexpr std::array<std::string_view, 1> icons16{"arrow-up"sv};
constexpr std::array<std::string_view, 1> icons17{"document-export"sv};
constexpr std::array<std::string_view, 2> icons18{"document-open-remote"sv, "internet-services"sv};
constexpr std::array<std::string_view, 2> icons19{"document-open-remote"sv, "internet-services"sv};
constexpr std::array<std::string_view, 1> icons20{"arrow-up"sv};
constexpr std::array<std::string_view, 2> icons21{"document-open-remote"sv, "internet-services"sv};
constexpr std::array<std::string_view, 2> icons22{"code-context"sv, "code-class"sv};
constexpr std::array<std::string_view, 1> icons23{"flash"sv};
constexpr std::array<std::string_view, 2> icons24{"view-calendar"sv, "view-calendar-day"sv};
constexpr std::array<std::string_view, 1> icons25{"view-statistics"sv};
constexpr std::array<std::string_view, 2> icons26{"office-chart-line"sv, "view-statistics"sv};
constexpr std::array<std::string_view, 2> icons27{"view-task"sv, "checkbox"sv};
constexpr std::array<std::string_view, 2> icons28{"view-task"sv, "checkbox"sv};
constexpr std::array<std::string_view, 2> icons29{"approved"sv, "emblem-checked"sv};
constexpr std::array<std::string_view, 2> icons30{"approved"sv, "emblem-checked"sv};
constexpr std::array<std::string_view, 1> icons31{"security-high"sv};
constexpr std::array<std::string_view, 1> icons32{"security-high"sv};
constexpr std::array<std::string_view, 2> icons33{"go-down"sv, "arrow-down"sv};
constexpr std::array<std::string_view, 2> icons34{"go-previous"sv, "arrow-left"sv};
constexpr std::array<std::string_view, 2> icons35{"go-next"sv, "arrow-right"sv};
constexpr std::array<std::string_view, 2> icons36{"go-up"sv, "arrow-up"sv};
constexpr std::array<std::string_view, 2> icons37{"view-grid"sv, "games-config-board"sv};
constexpr std::array<std::string_view, 2> icons38{"contrast"sv, "color-mode-invert-text"sv};
constexpr std::array<std::string_view, 1> icons39{"clock"sv};
constexpr std::array<std::string_view, 2> icons40{"view-history"sv, "document-open-recent"sv};
constexpr std::array<std::string_view, 2> icons41{"view-history"sv, "clock"sv};
constexpr std::array<std::string_view, 1> icons42{"clock"sv};
constexpr std::array<std::string_view, 1> icons43{"view-process-system"sv};
constexpr std::array<std::string_view, 1> icons44{"document-properties"sv};
constexpr std::array<std::string_view, 1> icons45{"document-properties"sv};
constexpr std::array<std::string_view, 1> icons46{"document-new"sv};
constexpr std::array<std::string_view, 2> icons47{"document-single"sv, "documentinfo"sv};
constexpr std::array<std::string_view, 1> icons48{"edit-paste"sv};
constexpr std::array<std::string_view, 1> icons49{"edit-paste"sv};
constexpr std::array<std::string_view, 1> icons50{"edit-copy"sv};
constexpr std::array<std::string_view, 1> icons51{"edit-copy"sv};
constexpr std::array<std::string_view, 2> icons52{"document-single"sv, "documentinfo"sv};
constexpr std::array<std::string_view, 1> icons53{"viewpdf"sv};
constexpr std::array<std::string_view, 1> icons54{"viewpdf"sv};
constexpr std::array<std::string_view, 2> icons55{"document-single"sv, "documentinfo"sv};
constexpr std::array<std::string_view, 2> icons56{"document-preview"sv, "edit-find"sv};
constexpr std::array<std::string_view, 2> icons57{"project_archive"sv, "archive-insert"sv};
constexpr std::array<std::string_view, 1> icons58{"network-wireless"sv};
constexpr std::array<std::string_view, 1> icons59{"security-low"sv};
constexpr std::array<std::string_view, 2> icons60{"view-visible"sv, "visibility"sv};
constexpr std::array<std::string_view, 1> icons61{"view-hidden"sv};
constexpr std::array<std::string_view, 1> icons62{"view-hidden"sv};
constexpr std::array<std::string_view, 1> icons63{"view-visible"sv};
constexpr std::array<std::string_view, 2> icons64{"folder"sv, "folder-open"sv};
constexpr std::array<std::string_view, 1> icons65{"speedometer"sv};
constexpr std::array<std::string_view, 2> icons66{"configure"sv, "settings-configure"sv};
constexpr std::array<std::string_view, 2> icons67{"configure"sv, "settings-configure"sv};
constexpr std::array<std::string_view, 2> icons68{"run-build"sv, "tools"sv};
constexpr std::array<std::string_view, 2> icons69{"hand"sv, "im-user-busy"sv};
constexpr std::array<std::string_view, 1> icons70{"go-home"sv};
constexpr std::array<std::string_view, 1> icons71{"drive-harddisk"sv};
constexpr std::array<std::string_view, 2> icons72{"password-copy"sv, "dialog-password"sv};
constexpr std::array<std::string_view, 2> icons73{"password-copy"sv, "dialog-password"sv};
constexpr std::array<std::string_view, 1> icons74{"code-context"sv};
constexpr std::array<std::string_view, 1> icons75{"code-class"sv};
constexpr std::array<std::string_view, 1> icons76{"code-function"sv};
constexpr std::array<std::string_view, 2> icons77{"games-config-theme"sv, "draw-brush"sv};
constexpr std::array<std::string_view, 2> icons78{"hint"sv, "games-hint"sv};
constexpr std::array<std::string_view, 2> icons79{"view-task"sv, "edit-paste"sv};
constexpr std::array<std::string_view, 1> icons80{"view-list-details"sv};
constexpr std::array<std::string_view, 1> icons81{"view-list-text"sv};
constexpr std::array<std::string_view, 2> icons82{"object-locked"sv, "lock"sv};
constexpr std::array<std::string_view, 2> icons83{"object-locked"sv, "lock"sv};
constexpr std::array<std::string_view, 2> icons84{"security-high"sv, "object-locked"sv};
constexpr std::array<std::string_view, 2> icons85{"edit-find"sv, "search"sv};
constexpr std::array<std::string_view, 2> icons86{"notifications"sv, "mail-send"sv};
constexpr std::array<std::string_view, 1> icons87{"kstars_stars"sv};
constexpr std::array<std::string_view, 2> icons88{"kstars_stars"sv, "games-config-theme"sv};
constexpr std::array<std::string_view, 1> icons89{"kstars_stars"sv};
constexpr std::array<std::string_view, 2> icons90{"password-copy"sv, "dialog-password"sv};
constexpr std::array<std::string_view, 1> icons91{"media-playback-start"sv};
constexpr std::array<std::string_view, 2> icons92{"draw-bezier-curves"sv, "draw-freehand"sv};
constexpr std::array<std::string_view, 2> icons93{"plugins"sv, "preferences-plugin"sv};
constexpr std::array<std::string_view, 1> icons94{"view-fullscreen"sv};
constexpr std::array<std::string_view, 2> icons95{"window-duplicate"sv, "edit-copy"sv};
constexpr std::array<std::string_view, 1> icons96{"media-playback-start"sv};
constexpr std::array<std::string_view, 1> icons97{"security-medium"sv};
constexpr std::array<std::string_view, 1> icons98{"security-high"sv};
constexpr std::array<std::string_view, 1> icons99{"package"sv};
constexpr std::array<std::string_view, 2> icons100{"package"sv, "package-x-generic"sv};
constexpr std::array<std::string_view, 2> icons101{"sidebar-expand-left"sv, "view-split-left-right"sv};
constexpr std::array<std::string_view, 2> icons102{"tools-wizard"sv, "games-hint"sv};
constexpr std::array<std::string_view, 1> icons103{"tools-wizard"sv};
constexpr std::array<std::string_view, 1> icons104{"speedometer"sv};
constexpr std::array<std::string_view, 2> icons105{"document-save"sv, "document-import"sv};
constexpr std::array<std::string_view, 2> icons106{"document-export"sv, "document-share"sv};
constexpr std::array<std::string_view, 1> icons107{"view-list-details"sv};
constexpr std::array<std::string_view, 1> icons108{"media-playback-stop"sv};
constexpr std::array<std::string_view, 2> icons109{"internet-services"sv, "globe"sv};
constexpr std::array<std::string_view, 2> iconsGlobe{"globe"sv, "languages"sv};
constexpr std::array<std::string_view, 2> icons110{"brightness-high"sv, "high-brightness"sv};
constexpr std::array<std::string_view, 2> icons111{"dialog-scripts"sv, "format-text-code"sv};
constexpr std::array<std::string_view, 1> icons112{"view-task"sv};
constexpr std::array<std::string_view, 1> icons113{"dialog-cancel"sv};
constexpr std::array<std::string_view, 2> icons114{"edit-comment"sv, "dialog-messages"sv};
constexpr std::array<std::string_view, 1> icons115{"edit-delete"sv};
constexpr std::array<std::string_view, 1> icons116{"document-import"sv};
constexpr std::array<std::string_view, 1> icons117{"tools-wizard"sv};
constexpr std::array<std::string_view, 1> icons118{"office-chart-line"sv};
constexpr std::array<std::string_view, 2> icons119{"network-wireless-disconnected"sv, "network-offline"sv};
constexpr std::array<std::string_view, 2> icons120{"tools"sv, "configure"sv};
constexpr std::array<std::string_view, 2> iconsNetwork{"network-wired"sv, "network-connect"sv};
constexpr std::array<std::string_view, 2> iconsScope{"crosshairs"sv, "find-location"sv};
constexpr std::array<std::string_view, 2> iconsTerminal{"utilities-terminal"sv, "dialog-scripts"sv};
constexpr std::array<std::string_view, 2> iconsCurlyBraces{"format-text-code"sv, "code-block"sv};
constexpr std::array<std::string_view, 2> iconsTablet{"tablet"sv, "input-tablet"sv};

// Sorted by symbol name.
constexpr auto entries = std::to_array<SymbolEntry>({
    {"accessibility"sv, icons0},
    {"app"sv, icons1},
    {"app.badge"sv, icons2},
    {"app.badge.checkmark"sv, icons3},
    {"app.dashed"sv, icons4},
    {"app.fill"sv, icons5},
    {"arrow.clockwise"sv, icons6},
    {"arrow.clockwise.circle.fill"sv, icons7},
    {"arrow.counterclockwise"sv, icons8},
    {"arrow.down"sv, icons9},
    {"arrow.down.doc"sv, icons10},
    {"arrow.down.doc.fill"sv, icons11},
    {"arrow.down.right"sv, icons12},
    {"arrow.left.arrow.right"sv, icons13},
    {"arrow.right"sv, icons14},
    {"arrow.triangle.2.circlepath"sv, icons15},
    {"arrow.up"sv, icons16},
    {"arrow.up.doc"sv, icons17},
    {"arrow.up.forward"sv, icons18},
    {"arrow.up.forward.circle.fill"sv, icons19},
    {"arrow.up.right"sv, icons20},
    {"arrow.up.right.square"sv, icons21},
    {"binary"sv, icons22},
    {"bolt.fill"sv, icons23},
    {"calendar"sv, icons24},
    {"chart.bar.doc.horizontal.fill"sv, icons25},
    {"chart.line.uptrend.xyaxis"sv, icons26},
    {"checklist"sv, icons27},
    {"checklist.checked"sv, icons28},
    {"checkmark.seal"sv, icons29},
    {"checkmark.seal.fill"sv, icons30},
    {"checkmark.shield"sv, icons31},
    {"checkmark.shield.fill"sv, icons32},
    {"chevron.down"sv, icons33},
    {"chevron.left"sv, icons34},
    {"chevron.right"sv, icons35},
    {"chevron.up"sv, icons36},
    {"circle.grid.cross"sv, icons37},
    {"circle.lefthalf.filled"sv, icons38},
    {"clock"sv, icons39},
    {"clock.arrow.circlepath"sv, icons40},
    {"clock.badge.questionmark"sv, icons41},
    {"clock.fill"sv, icons42},
    {"cpu"sv, icons43},
    {"curlybraces"sv, iconsCurlyBraces},
    {"doc.badge.ellipsis"sv, icons44},
    {"doc.badge.gearshape.fill"sv, icons45},
    {"doc.badge.plus"sv, icons46},
    {"doc.fill"sv, icons47},
    {"doc.on.clipboard"sv, icons48},
    {"doc.on.clipboard.fill"sv, icons49},
    {"doc.on.doc"sv, icons50},
    {"doc.on.doc.fill"sv, icons51},
    {"doc.plaintext.fill"sv, icons52},
    {"doc.richtext"sv, icons53},
    {"doc.richtext.fill"sv, icons54},
    {"doc.text.fill"sv, icons55},
    {"doc.text.magnifyingglass"sv, icons56},
    {"doc.zipper"sv, icons57},
    {"dot.radiowaves.left.and.right"sv, icons58},
    {"exclamationmark.shield.fill"sv, icons59},
    {"eye"sv, icons60},
    {"eye.slash"sv, icons61},
    {"eye.slash.fill"sv, icons62},
    {"eye.trianglebadge.exclamationmark"sv, icons63},
    {"folder.fill"sv, icons64},
    {"gauge.with.dots.needle.bottom.50percent"sv, icons65},
    {"gearshape"sv, icons66},
    {"gearshape.fill"sv, icons67},
    {"globe"sv, iconsGlobe},
    {"hammer.fill"sv, icons68},
    {"hand.raised.fill"sv, icons69},
    {"house"sv, icons70},
    {"internaldrive"sv, icons71},
    {"ipad"sv, iconsTablet},
    {"key.fill"sv, icons72},
    {"key.viewfinder"sv, icons73},
    {"language.metrics.list.separator"sv, icons74},
    {"language.metrics.name.objc"sv, icons75},
    {"language.metrics.name.swift"sv, icons76},
    {"leaf.fill"sv, icons77},
    {"lightbulb.fill"sv, icons78},
    {"list.bullet.clipboard"sv, icons79},
    {"list.bullet.rectangle"sv, icons80},
    {"list.bullet.rectangle.portrait.fill"sv, icons81},
    {"lock.laptopcomputer"sv, icons82},
    {"lock.rectangle.fill"sv, icons83},
    {"lock.shield.fill"sv, icons84},
    {"magnifyingglass"sv, icons85},
    {"megaphone.fill"sv, icons86},
    {"moon.fill"sv, icons87},
    {"moon.stars.fill"sv, icons88},
    {"moon.zzz.fill"sv, icons89},
    {"network"sv, iconsNetwork},
    {"person.badge.key.fill"sv, icons90},
    {"play.fill"sv, icons91},
    {"point.topleft.down.curvedto.point.bottomright.up"sv, icons92},
    {"puzzlepiece.extension"sv, icons93},
    {"rectangle.and.arrow.up.right.and.arrow.down.left"sv, icons94},
    {"rectangle.on.rectangle"sv, icons95},
    {"rectangle.stack.badge.play.fill"sv, icons96},
    {"scope"sv, iconsScope},
    {"shield.lefthalf.filled"sv, icons97},
    {"shield.lefthalf.filled.badge.checkmark"sv, icons98},
    {"shippingbox"sv, icons100},
    {"shippingbox.and.arrow.backward"sv, icons99},
    {"shippingbox.fill"sv, icons100},
    {"sidebar.squares.leading"sv, icons101},
    {"sparkles"sv, icons102},
    {"sparkles.rectangle.stack.fill"sv, icons103},
    {"speedometer"sv, icons104},
    {"square.and.arrow.down"sv, icons105},
    {"square.and.arrow.up"sv, icons106},
    {"square.stack.3d.up.fill"sv, icons107},
    {"storefront.fill"sv, icons109},
    {"sun.max.fill"sv, icons110},
    {"terminal"sv, iconsTerminal},
    {"terminal.fill"sv, icons111},
    {"text.badge.checkmark"sv, icons112},
    {"text.badge.xmark"sv, icons113},
    {"text.bubble.fill"sv, icons114},
    {"trash"sv, icons115},
    {"tray.and.arrow.down.fill"sv, icons116},
    {"wand.and.stars"sv, icons117},
    {"waveform.path.ecg"sv, icons118},
    {"wifi.exclamationmark"sv, icons119},
    {"wrench.and.screwdriver.fill"sv, icons120},
});
}  // namespace

std::span<const SymbolEntry> symbolTable() { return entries; }

const SymbolEntry* findSymbol(std::string_view symbol)
{
    auto it = std::lower_bound(entries.begin(), entries.end(), symbol,
                               [](const SymbolEntry& entry, std::string_view name) { return entry.symbol < name; });
    if (it == entries.end() || it->symbol != symbol) {
        return nullptr;
    }
    return &*it;
}

}  // namespace quorvane::design
