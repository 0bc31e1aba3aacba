#pragma once
// Which icon of the installed icon set stands for each symbol name the
// views use. Names are the views' own (dotted, like "checkmark.circle.fill");
// the status symbols (circle and triangle badges) are drawn in code
// instead (DrawnSymbols); a name known to neither, or whose icons are not
// installed, is drawn by the fallback glyph.

#include <span>
#include <string_view>

namespace quorvane::design {

struct SymbolEntry {
    std::string_view symbol;
    // Icon names to try in order.
    std::span<const std::string_view> icons;
};

std::span<const SymbolEntry> symbolTable();
// The entry for a symbol name, or null.
const SymbolEntry* findSymbol(std::string_view symbol);

}  // namespace quorvane::design
