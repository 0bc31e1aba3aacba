#include "QuorvaneDesignSystem/Symbols/SymbolTable.hpp"

#include <algorithm>
#include <array>

namespace quorvane::design {

namespace {
using namespace std::string_view_literals;

constexpr std::array<std::string_view, 1> icons0{"preferences-desktop-accessibility"sv};
constexpr std::array<std::string_view, 2> icons1{"application-x-executable"sv, "applications-other"sv};
constexpr std::array<std::string_view, 1> icons2{"application-x-executable"sv};
constexpr std::array<std::string_view, 1> icons3{"dialog-ok-apply"sv};
constexpr std::array<std::string_view, 1> icons4{"application-x-executable"sv};
constexpr std::array<std::string_view, 1> icons5{"application-x-executable"sv};
constexpr std::array<std::string_view, 1> icons6{"view-refresh"sv};
constexpr std::array<std::string_view, 1> icons7{"view-refresh"sv};
constexpr std::array<std::string_view, 1> icons8{"edit-undo"sv};
constexpr std::array<std::string_view, 1> icons9{"arrow-down"sv};
constexpr std::array<std::string_view, 2> icons10{"arrow-down"sv, "go-down"sv};
constexpr std::array<std::string_view, 1> icons11{"document-import"sv};
constexpr std::array<std::string_view, 1> icons12{"document-import"sv};
constexpr std::array<std::string_view, 1> icons13{"arrow-down"sv};
constexpr std::array<std::string_view, 1> icons14{"arrow-down"sv};
constexpr std::array<std::string_view, 2> icons15{"document-swap"sv, "view-split-left-right"sv};
constexpr std::array<std::string_view, 2> icons16{"arrow-right"sv, "go-next"sv};
constexpr std::array<std::string_view, 1> icons17{"go-next"sv};
constexpr std::array<std::string_view, 1> icons18{"go-next"sv};
constexpr std::array<std::string_view, 2> icons19{"view-refresh"sv, "state-sync"sv};
constexpr std::array<std::string_view, 1> icons20{"arrow-up"sv};
constexpr std::array<std::string_view, 2> icons21{"arrow-up"sv, "go-up"sv};
constexpr std::array<std::string_view, 1> icons22{"document-export"sv};
constexpr std::array<std::string_view, 2> icons23{"document-open-remote"sv, "internet-services"sv};
constexpr std::array<std::string_view, 2> icons24{"document-open-remote"sv, "internet-services"sv};
constexpr std::array<std::string_view, 1> icons25{"arrow-up"sv};
constexpr std::array<std::string_view, 1> icons26{"arrow-up"sv};
constexpr std::array<std::string_view, 2> icons27{"document-open-remote"sv, "internet-services"sv};
constexpr std::array<std::string_view, 2> icons28{"code-context"sv, "code-class"sv};
constexpr std::array<std::string_view, 1> icons29{"flash"sv};
constexpr std::array<std::string_view, 2> icons30{"view-calendar"sv, "view-calendar-day"sv};
constexpr std::array<std::string_view, 1> icons31{"view-statistics"sv};
constexpr std::array<std::string_view, 2> icons32{"office-chart-line"sv, "view-statistics"sv};
constexpr std::array<std::string_view, 2> icons33{"view-task"sv, "checkbox"sv};
constexpr std::array<std::string_view, 2> icons34{"view-task"sv, "checkbox"sv};
constexpr std::array<std::string_view, 2> icons35{"checkmark"sv, "dialog-ok"sv};
constexpr std::array<std::string_view, 2> icons36{"dialog-ok-apply"sv, "checkmark"sv};
constexpr std::array<std::string_view, 2> icons37{"emblem-success"sv, "dialog-ok-apply"sv};
constexpr std::array<std::string_view, 2> icons38{"approved"sv, "emblem-checked"sv};
constexpr std::array<std::string_view, 2> icons39{"approved"sv, "emblem-checked"sv};
constexpr std::array<std::string_view, 1> icons40{"security-high"sv};
constexpr std::array<std::string_view, 1> icons41{"security-high"sv};
constexpr std::array<std::string_view, 2> icons42{"go-down"sv, "arrow-down"sv};
constexpr std::array<std::string_view, 2> icons43{"go-previous"sv, "arrow-left"sv};
constexpr std::array<std::string_view, 2> icons44{"go-next"sv, "arrow-right"sv};
constexpr std::array<std::string_view, 2> icons45{"go-up"sv, "arrow-up"sv};
constexpr std::array<std::string_view, 2> icons46{"view-grid"sv, "games-config-board"sv};
constexpr std::array<std::string_view, 2> icons47{"contrast"sv, "color-mode-invert-text"sv};
constexpr std::array<std::string_view, 1> icons48{"clock"sv};
constexpr std::array<std::string_view, 2> icons49{"view-history"sv, "document-open-recent"sv};
constexpr std::array<std::string_view, 2> icons50{"view-history"sv, "clock"sv};
constexpr std::array<std::string_view, 1> icons51{"clock"sv};
constexpr std::array<std::string_view, 1> icons52{"preferences-devices-cpu"sv};
constexpr std::array<std::string_view, 1> icons53{"document-properties"sv};
constexpr std::array<std::string_view, 1> icons54{"document-properties"sv};
constexpr std::array<std::string_view, 1> icons55{"document-new"sv};
constexpr std::array<std::string_view, 2> icons56{"text-x-generic"sv, "document-new"sv};
constexpr std::array<std::string_view, 1> icons57{"edit-paste"sv};
constexpr std::array<std::string_view, 1> icons58{"edit-paste"sv};
constexpr std::array<std::string_view, 1> icons59{"edit-copy"sv};
constexpr std::array<std::string_view, 1> icons60{"edit-copy"sv};
constexpr std::array<std::string_view, 2> icons61{"text-plain"sv, "text-x-generic"sv};
constexpr std::array<std::string_view, 2> icons62{"application-pdf"sv, "text-x-generic"sv};
constexpr std::array<std::string_view, 2> icons63{"application-pdf"sv, "text-x-generic"sv};
constexpr std::array<std::string_view, 1> icons64{"text-x-generic"sv};
constexpr std::array<std::string_view, 2> icons65{"document-preview"sv, "edit-find"sv};
constexpr std::array<std::string_view, 2> icons66{"application-zip"sv, "application-x-archive"sv};
constexpr std::array<std::string_view, 1> icons67{"network-wireless"sv};
constexpr std::array<std::string_view, 1> icons68{"format-list-unordered"sv};
constexpr std::array<std::string_view, 2> icons69{"emblem-important"sv, "dialog-warning"sv};
constexpr std::array<std::string_view, 1> icons70{"emblem-error"sv};
constexpr std::array<std::string_view, 1> icons71{"security-low"sv};
constexpr std::array<std::string_view, 2> icons72{"dialog-warning"sv, "emblem-warning"sv};
constexpr std::array<std::string_view, 2> icons73{"emblem-warning"sv, "dialog-warning"sv};
constexpr std::array<std::string_view, 2> icons74{"view-visible"sv, "visibility"sv};
constexpr std::array<std::string_view, 1> icons75{"view-hidden"sv};
constexpr std::array<std::string_view, 1> icons76{"view-hidden"sv};
constexpr std::array<std::string_view, 1> icons77{"view-visible"sv};
constexpr std::array<std::string_view, 2> icons78{"folder"sv, "folder-open"sv};
constexpr std::array<std::string_view, 1> icons79{"speedometer"sv};
constexpr std::array<std::string_view, 2> icons80{"configure"sv, "settings-configure"sv};
constexpr std::array<std::string_view, 2> icons81{"configure"sv, "settings-configure"sv};
constexpr std::array<std::string_view, 2> icons82{"run-build"sv, "tools"sv};
constexpr std::array<std::string_view, 2> icons83{"hand"sv, "im-user-busy"sv};
constexpr std::array<std::string_view, 1> icons84{"go-home"sv};
constexpr std::array<std::string_view, 2> icons85{"help-about"sv, "dialog-information"sv};
constexpr std::array<std::string_view, 2> icons86{"emblem-information"sv, "help-about"sv};
constexpr std::array<std::string_view, 1> icons87{"drive-harddisk"sv};
constexpr std::array<std::string_view, 2> icons88{"password-copy"sv, "dialog-password"sv};
constexpr std::array<std::string_view, 2> icons89{"password-copy"sv, "dialog-password"sv};
constexpr std::array<std::string_view, 1> icons90{"code-context"sv};
constexpr std::array<std::string_view, 1> icons91{"code-class"sv};
constexpr std::array<std::string_view, 1> icons92{"code-function"sv};
constexpr std::array<std::string_view, 2> icons93{"games-config-theme"sv, "draw-brush"sv};
constexpr std::array<std::string_view, 2> icons94{"hint"sv, "games-hint"sv};
constexpr std::array<std::string_view, 2> icons95{"view-task"sv, "edit-paste"sv};
constexpr std::array<std::string_view, 1> icons96{"view-list-details"sv};
constexpr std::array<std::string_view, 1> icons97{"view-list-text"sv};
constexpr std::array<std::string_view, 2> icons98{"object-locked"sv, "lock"sv};
constexpr std::array<std::string_view, 2> icons99{"object-locked"sv, "lock"sv};
constexpr std::array<std::string_view, 2> icons100{"security-high"sv, "object-locked"sv};
constexpr std::array<std::string_view, 2> icons101{"edit-find"sv, "search"sv};
constexpr std::array<std::string_view, 2> icons102{"notifications"sv, "mail-send"sv};
constexpr std::array<std::string_view, 1> icons103{"list-remove"sv};
constexpr std::array<std::string_view, 1> icons104{"kstars_stars"sv};
constexpr std::array<std::string_view, 2> icons105{"kstars_stars"sv, "games-config-theme"sv};
constexpr std::array<std::string_view, 1> icons106{"kstars_stars"sv};
constexpr std::array<std::string_view, 2> icons107{"password-copy"sv, "dialog-password"sv};
constexpr std::array<std::string_view, 1> icons108{"media-playback-start"sv};
constexpr std::array<std::string_view, 1> icons109{"media-playback-start"sv};
constexpr std::array<std::string_view, 1> icons110{"list-add"sv};
constexpr std::array<std::string_view, 2> icons111{"draw-bezier-curves"sv, "draw-freehand"sv};
constexpr std::array<std::string_view, 2> icons112{"plugins"sv, "preferences-plugin"sv};
constexpr std::array<std::string_view, 2> icons113{"help-contextual"sv, "emblem-question"sv};
constexpr std::array<std::string_view, 2> icons114{"emblem-question"sv, "help-contextual"sv};
constexpr std::array<std::string_view, 1> icons115{"view-fullscreen"sv};
constexpr std::array<std::string_view, 2> icons116{"window-duplicate"sv, "edit-copy"sv};
constexpr std::array<std::string_view, 1> icons117{"media-playback-start"sv};
constexpr std::array<std::string_view, 1> icons118{"security-medium"sv};
constexpr std::array<std::string_view, 1> icons119{"security-high"sv};
constexpr std::array<std::string_view, 1> icons120{"package"sv};
constexpr std::array<std::string_view, 2> icons121{"package"sv, "package-x-generic"sv};
constexpr std::array<std::string_view, 2> icons122{"sidebar-expand-left"sv, "view-split-left-right"sv};
constexpr std::array<std::string_view, 2> icons123{"tools-wizard"sv, "games-hint"sv};
constexpr std::array<std::string_view, 1> icons124{"tools-wizard"sv};
constexpr std::array<std::string_view, 1> icons125{"speedometer"sv};
constexpr std::array<std::string_view, 2> icons126{"document-save"sv, "document-import"sv};
constexpr std::array<std::string_view, 2> icons127{"document-export"sv, "document-share"sv};
constexpr std::array<std::string_view, 1> icons128{"view-list-details"sv};
constexpr std::array<std::string_view, 1> icons129{"media-playback-stop"sv};
constexpr std::array<std::string_view, 2> icons130{"internet-services"sv, "globe"sv};
constexpr std::array<std::string_view, 2> icons131{"brightness-high"sv, "high-brightness"sv};
constexpr std::array<std::string_view, 1> icons132{"utilities-terminal"sv};
constexpr std::array<std::string_view, 1> icons133{"view-task"sv};
constexpr std::array<std::string_view, 1> icons134{"dialog-cancel"sv};
constexpr std::array<std::string_view, 2> icons135{"edit-comment"sv, "dialog-messages"sv};
constexpr std::array<std::string_view, 1> icons136{"edit-delete"sv};
constexpr std::array<std::string_view, 1> icons137{"document-import"sv};
constexpr std::array<std::string_view, 1> icons138{"tools-wizard"sv};
constexpr std::array<std::string_view, 1> icons139{"office-chart-line"sv};
constexpr std::array<std::string_view, 2> icons140{"network-wireless-disconnected"sv, "network-offline"sv};
constexpr std::array<std::string_view, 2> icons141{"tools"sv, "configure"sv};
constexpr std::array<std::string_view, 2> icons142{"dialog-close"sv, "window-close"sv};
constexpr std::array<std::string_view, 2> icons143{"emblem-error"sv, "dialog-cancel"sv};
constexpr std::array<std::string_view, 2> icons144{"emblem-error"sv, "dialog-error"sv};

// Sorted by symbol name.
constexpr std::array<SymbolEntry, 145> entries{{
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
    {"arrow.down.circle.fill"sv, icons10},
    {"arrow.down.doc"sv, icons11},
    {"arrow.down.doc.fill"sv, icons12},
    {"arrow.down.right"sv, icons13},
    {"arrow.down.right.circle.fill"sv, icons14},
    {"arrow.left.arrow.right"sv, icons15},
    {"arrow.right"sv, icons16},
    {"arrow.right.circle"sv, icons17},
    {"arrow.right.circle.fill"sv, icons18},
    {"arrow.triangle.2.circlepath"sv, icons19},
    {"arrow.up"sv, icons20},
    {"arrow.up.circle.fill"sv, icons21},
    {"arrow.up.doc"sv, icons22},
    {"arrow.up.forward"sv, icons23},
    {"arrow.up.forward.circle.fill"sv, icons24},
    {"arrow.up.right"sv, icons25},
    {"arrow.up.right.circle.fill"sv, icons26},
    {"arrow.up.right.square"sv, icons27},
    {"binary"sv, icons28},
    {"bolt.fill"sv, icons29},
    {"calendar"sv, icons30},
    {"chart.bar.doc.horizontal.fill"sv, icons31},
    {"chart.line.uptrend.xyaxis"sv, icons32},
    {"checklist"sv, icons33},
    {"checklist.checked"sv, icons34},
    {"checkmark"sv, icons35},
    {"checkmark.circle"sv, icons36},
    {"checkmark.circle.fill"sv, icons37},
    {"checkmark.seal"sv, icons38},
    {"checkmark.seal.fill"sv, icons39},
    {"checkmark.shield"sv, icons40},
    {"checkmark.shield.fill"sv, icons41},
    {"chevron.down"sv, icons42},
    {"chevron.left"sv, icons43},
    {"chevron.right"sv, icons44},
    {"chevron.up"sv, icons45},
    {"circle.grid.cross"sv, icons46},
    {"circle.lefthalf.filled"sv, icons47},
    {"clock"sv, icons48},
    {"clock.arrow.circlepath"sv, icons49},
    {"clock.badge.questionmark"sv, icons50},
    {"clock.fill"sv, icons51},
    {"cpu"sv, icons52},
    {"doc.badge.ellipsis"sv, icons53},
    {"doc.badge.gearshape.fill"sv, icons54},
    {"doc.badge.plus"sv, icons55},
    {"doc.fill"sv, icons56},
    {"doc.on.clipboard"sv, icons57},
    {"doc.on.clipboard.fill"sv, icons58},
    {"doc.on.doc"sv, icons59},
    {"doc.on.doc.fill"sv, icons60},
    {"doc.plaintext.fill"sv, icons61},
    {"doc.richtext"sv, icons62},
    {"doc.richtext.fill"sv, icons63},
    {"doc.text.fill"sv, icons64},
    {"doc.text.magnifyingglass"sv, icons65},
    {"doc.zipper"sv, icons66},
    {"dot.radiowaves.left.and.right"sv, icons67},
    {"equal.circle.fill"sv, icons68},
    {"exclamationmark.circle.fill"sv, icons69},
    {"exclamationmark.octagon.fill"sv, icons70},
    {"exclamationmark.shield.fill"sv, icons71},
    {"exclamationmark.triangle"sv, icons72},
    {"exclamationmark.triangle.fill"sv, icons73},
    {"eye"sv, icons74},
    {"eye.slash"sv, icons75},
    {"eye.slash.fill"sv, icons76},
    {"eye.trianglebadge.exclamationmark"sv, icons77},
    {"folder.fill"sv, icons78},
    {"gauge.with.dots.needle.bottom.50percent"sv, icons79},
    {"gearshape"sv, icons80},
    {"gearshape.fill"sv, icons81},
    {"hammer.fill"sv, icons82},
    {"hand.raised.fill"sv, icons83},
    {"house"sv, icons84},
    {"info.circle"sv, icons85},
    {"info.circle.fill"sv, icons86},
    {"internaldrive"sv, icons87},
    {"key.fill"sv, icons88},
    {"key.viewfinder"sv, icons89},
    {"language.metrics.list.separator"sv, icons90},
    {"language.metrics.name.objc"sv, icons91},
    {"language.metrics.name.swift"sv, icons92},
    {"leaf.fill"sv, icons93},
    {"lightbulb.fill"sv, icons94},
    {"list.bullet.clipboard"sv, icons95},
    {"list.bullet.rectangle"sv, icons96},
    {"list.bullet.rectangle.portrait.fill"sv, icons97},
    {"lock.laptopcomputer"sv, icons98},
    {"lock.rectangle.fill"sv, icons99},
    {"lock.shield.fill"sv, icons100},
    {"magnifyingglass"sv, icons101},
    {"megaphone.fill"sv, icons102},
    {"minus.circle.fill"sv, icons103},
    {"moon.fill"sv, icons104},
    {"moon.stars.fill"sv, icons105},
    {"moon.zzz.fill"sv, icons106},
    {"person.badge.key.fill"sv, icons107},
    {"play.circle.fill"sv, icons108},
    {"play.fill"sv, icons109},
    {"plus.circle.fill"sv, icons110},
    {"point.topleft.down.curvedto.point.bottomright.up"sv, icons111},
    {"puzzlepiece.extension"sv, icons112},
    {"questionmark.circle"sv, icons113},
    {"questionmark.circle.fill"sv, icons114},
    {"rectangle.and.arrow.up.right.and.arrow.down.left"sv, icons115},
    {"rectangle.on.rectangle"sv, icons116},
    {"rectangle.stack.badge.play.fill"sv, icons117},
    {"shield.lefthalf.filled"sv, icons118},
    {"shield.lefthalf.filled.badge.checkmark"sv, icons119},
    {"shippingbox.and.arrow.backward"sv, icons120},
    {"shippingbox.fill"sv, icons121},
    {"sidebar.squares.leading"sv, icons122},
    {"sparkles"sv, icons123},
    {"sparkles.rectangle.stack.fill"sv, icons124},
    {"speedometer"sv, icons125},
    {"square.and.arrow.down"sv, icons126},
    {"square.and.arrow.up"sv, icons127},
    {"square.stack.3d.up.fill"sv, icons128},
    {"stop.circle"sv, icons129},
    {"storefront.fill"sv, icons130},
    {"sun.max.fill"sv, icons131},
    {"terminal.fill"sv, icons132},
    {"text.badge.checkmark"sv, icons133},
    {"text.badge.xmark"sv, icons134},
    {"text.bubble.fill"sv, icons135},
    {"trash"sv, icons136},
    {"tray.and.arrow.down.fill"sv, icons137},
    {"wand.and.stars"sv, icons138},
    {"waveform.path.ecg"sv, icons139},
    {"wifi.exclamationmark"sv, icons140},
    {"wrench.and.screwdriver.fill"sv, icons141},
    {"xmark"sv, icons142},
    {"xmark.circle.fill"sv, icons143},
    {"xmark.octagon.fill"sv, icons144},
}};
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
