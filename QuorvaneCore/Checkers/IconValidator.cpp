/*
 * Works out which app icons a bundle ships and turns the gaps into findings. Icon descriptions
 * come from two sources, the compiled Assets.car (listed by an external tool or by the built-in
 * catalog reader) and loose PNG files, and both end up as the same kind of entry in one list. The
 * catalog route goes through one JSON shape, so a single parser serves the tool and the reader
 * alike. The final check compares that list with the required pixel sizes and looks for the
 * 1024×1024 marketing icon, its alpha channel and a tintable variant. How much it reports depends
 * on whether the catalog could be listed and whether it was thinned for one device, because absent
 * sizes prove nothing in those cases.
 */
#include "QuorvaneCore/Checkers/IconValidator.hpp"

#include "QuorvaneCore/Formats/AssetCatalogReader.hpp"
#include "QuorvaneCore/Checkers/CheckerSupport.hpp"
#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Infrastructure/ChildProcess.hpp"
#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Formats/BundleModel.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <variant>

namespace quorvane {

namespace {

namespace stdfs = std::filesystem;
using JSONValue = nlohmann::json;

constexpr std::string_view appIconsDoc = "/design/human-interface-guidelines/app-icons";
// 32 MiB, that is 33,554,432 bytes, passed as the size limit when a loose PNG is read into memory.
constexpr std::size_t maxLooseIconBytes = 32u * 1024u * 1024u;

IconIssue issue(IconIssueSeverity severity, std::string id, std::string message, std::optional<std::string> doc)
{
    return IconIssue{severity, std::move(id), std::move(message), std::move(doc)};
}

// Returns a pointer into object, so the result must not outlive it. A missing key gives null,
// which the value converters below accept, so lookups can be chained without a check in between. A
// value that is not an object also gives null, since find then returns end().
const JSONValue* member(const JSONValue& object, std::string_view key)
{
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// Booleans become "1" or "0" and integers keep all their digits. Floating-point values go through
// a stream with its default six significant digits, so 2.0 reads "2" and 1234567.0 reads
// "1.23457e+06".
std::string numberText(const JSONValue& value)
{
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    if (value.is_number_integer()) return value.dump();
    std::ostringstream out;
    out << value.get<double>();
    return out.str();
}

// The caller must make sure that four bytes exist at offset, as nothing is checked here. The bytes
// 00 00 04 00 give 1024. The cast to an unsigned byte comes before the widening, because a
// negative char would otherwise spread its sign into the higher bits.
std::uint32_t readBE32(std::string_view bytes, std::size_t offset)
{
    return (std::uint32_t(std::uint8_t(bytes[offset])) << 24) | (std::uint32_t(std::uint8_t(bytes[offset + 1])) << 16) |
           (std::uint32_t(std::uint8_t(bytes[offset + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[offset + 3]));
}

}  // namespace

// Accepts strings, numbers and booleans, since the same key may hold any of them. Null, arrays and
// objects give no value.
std::optional<std::string> IconValidator::stringValue(const JSONValue* value)
{
    if (value == nullptr) return std::nullopt;
    if (value->is_string()) return text::buildText(value->get_ref<const std::string&>());
    if (value->is_number() || value->is_boolean()) return numberText(*value);
    return std::nullopt;
}

// Converts only what fits into 64 signed bits and gives no value otherwise, so a caller can tell
// "absent or unusable" from a real 0.
std::optional<std::int64_t> IconValidator::intValue(const JSONValue* value)
{
    if (value == nullptr) return std::nullopt;
    if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
    // Must come before the general integer test, which is true for unsigned values too. Here a
    // value above the signed maximum is refused instead of wrapping to a negative number.
    if (value->is_number_unsigned()) {
        auto v = value->get<std::uint64_t>();
        if (v > std::uint64_t(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return std::int64_t(v);
    }
    if (value->is_number_integer()) return value->get<std::int64_t>();
    if (value->is_number_float()) {
        // The fraction is cut off towards zero, so 2.9 becomes 2. The limit of 9.2e18 lies just
        // inside the 64-bit range (about 9.223e18), which keeps the cast below defined; NaN and
        // infinity are refused as well.
        double d = std::trunc(value->get<double>());
        if (!std::isfinite(d) || d < -9.2e18 || d > 9.2e18) return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    if (value->is_string()) {
        std::string_view text = value->get_ref<const std::string&>();
        // from_chars does not accept a leading plus sign, so it is removed first and "+60" parses
        // as 60.
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        if (text.empty()) return std::nullopt;
        std::int64_t parsed = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // The whole text must be consumed: "120" gives 120, while "120px" and an out-of-range
        // number give no value.
        if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
        return parsed;
    }
    return std::nullopt;
}

// Words outside the two lists give no value rather than false, which lets renditionEntry fall back
// to the "Alpha" key.
std::optional<bool> IconValidator::boolValue(const JSONValue* value)
{
    if (value == nullptr) return std::nullopt;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number()) return value->get<double>() != 0.0;
    if (value->is_string()) {
        const std::string lower = text::lowercased(value->get_ref<const std::string&>());
        if (lower == "true" || lower == "yes" || lower == "1") return true;
        if (lower == "false" || lower == "no" || lower == "0") return false;
    }
    return std::nullopt;
}

// Tries three sources in order and stops at the first that answers: a direct "Appearance", a
// template mode, then the "Appearances" list. The text matters to validate, which searches it for
// "tint"; "tintable" is returned for template images so that they match there.
std::optional<std::string> IconValidator::appearanceValue(const JSONValue& object)
{
    if (auto appearance = stringValue(member(object, "Appearance"))) return appearance;
    if (auto mode = stringValue(member(object, "Template Mode"));
        mode && text::lowercased(*mode).find("template") != std::string::npos)
        return "tintable";
    if (const JSONValue* list = member(object, "Appearances")) {
        if (!list->is_array()) return std::nullopt;
        // The list is checked as a whole before any of it is used: one element that is not an
        // object discards all of it, not just that element.
        for (const auto& element : *list) {
            if (!element.is_object()) return std::nullopt;
        }
        std::string joined;
        bool any = false;
        for (const auto& element : *list) {
            // Each element gives at most one text, from the first of the three keys that has a
            // value. Elements without one are skipped and add no separator, so "dark", nothing,
            // "tinted" joins to "dark, tinted".
            auto text = stringValue(member(element, "value"));
            if (!text) text = stringValue(member(element, "Value"));
            if (!text) text = stringValue(member(element, "appearance"));
            if (!text) continue;
            if (any) joined += ", ";
            joined += *text;
            any = true;
        }
        if (any) return joined;
        return std::nullopt;
    }
    return std::nullopt;
}

// Turns one element of the listing into an entry, or returns nothing when it is not an icon or has
// no usable size. Elements that merely describe the catalog drop out here too, because they lack
// the pixel dimensions.
std::optional<IconAssetEntry> IconValidator::renditionEntry(const JSONValue& object)
{
    if (!object.is_object()) return std::nullopt;
    auto name = stringValue(member(object, "Name"));
    if (!name) name = stringValue(member(object, "RenditionName"));
    const std::string type = stringValue(member(object, "AssetType")).value_or("");
    const std::string key = text::lowercased(name.value_or("") + " " + type);
    const auto width = intValue(member(object, "PixelWidth"));
    const auto height = intValue(member(object, "PixelHeight"));
    const bool iconLike = key.find("icon") != std::string::npos || key.find("ios-marketing") != std::string::npos;
    // A 1024×1024 image is kept even when its name and type do not mention an icon, so that a
    // marketing icon under another name is still found. An absent dimension compares unequal to
    // 1024.
    if (!iconLike && !(width == 1024 && height == 1024)) return std::nullopt;
    if (!width || !height || *width <= 0 || *height <= 0) return std::nullopt;

    IconAssetEntry entry;
    entry.pixelWidth = *width;
    entry.pixelHeight = *height;
    entry.scale = intValue(member(object, "Scale"));
    entry.idiom = stringValue(member(object, "Idiom"));
    entry.appearance = appearanceValue(object);
    // An explicit "Opaque" wins. Without it the image counts as opaque unless "Alpha" contains
    // "yes", so an element with neither key does not lead to an alpha finding.
    if (auto opaque = boolValue(member(object, "Opaque"))) {
        entry.opaque = *opaque;
    } else {
        auto alpha = stringValue(member(object, "Alpha"));
        entry.opaque = !(alpha && text::lowercased(*alpha).find("yes") != std::string::npos);
    }
    return entry;
}

// The document must be an array made up of objects; a single other element rejects the whole
// listing. The JSON null of a failed tool run is not an array and therefore gives an empty list.
std::vector<IconAssetEntry> IconValidator::parseAssetutilDocument(const JSONValue& document)
{
    std::vector<IconAssetEntry> entries;
    if (!document.is_array()) return entries;
    for (const auto& element : document) {
        if (!element.is_object()) return {};
    }
    for (const auto& element : document) {
        if (auto entry = renditionEntry(element)) entries.push_back(std::move(*entry));
    }
    return entries;
}

std::vector<IconAssetEntry> IconValidator::parseAssetutilOutput(std::string_view output)
{
    JSONValue document = nlohmann::json::parse(output.begin(), output.end(), nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return {};
    return parseAssetutilDocument(document);
}

// Only elements without "AssetType" are considered, so thinning parameters on an individual asset
// do not mark the catalog as thinned. An empty string does not count either.
bool IconValidator::listingIsThinned(const JSONValue& document)
{
    if (!document.is_array()) return false;
    for (const auto& element : document) {
        if (!element.is_object() || element.contains("AssetType")) continue;
        const JSONValue* thinning = member(element, "ThinningParameters");
        if (thinning != nullptr && thinning->is_string() && !thinning->get_ref<const std::string&>().empty())
            return true;
    }
    return false;
}

// Every failure ends as JSON null: a run that did not exit normally, a non-zero exit status, or
// output that is not JSON. The options bound the run's time and output size.
JSONValue IconValidator::runAssetutilDocument(const stdfs::path& catalog, const Options& options)
{
    const auto run =
        runChildProcess(options.assetToolPath, {"--info", catalog.string()}, options.toolTimeout, options.maxToolOutputBytes);
    if (run.outcome != ChildProcessRun::Outcome::exited || run.exitStatus != 0) return nullptr;
    JSONValue document =
        nlohmann::json::parse(run.standardOutput.begin(), run.standardOutput.end(), nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return nullptr;
    return document;
}

// An empty result can mean a failed run or a catalog without icons; the two cannot be told apart
// here.
std::vector<IconAssetEntry> IconValidator::runAssetutil(const stdfs::path& catalog, const Options& options)
{
    return parseAssetutilDocument(runAssetutilDocument(catalog, options));
}

// Chooses the source of the listing. The tool is used when its path is a regular file, and also
// when the options rule out the built-in reader.
IconValidator::CatalogIcons IconValidator::catalogIcons(const stdfs::path& catalog, const Options& options)
{
    std::error_code error;
    const auto toolStatus = stdfs::status(options.assetToolPath, error);
    const bool toolPresent = !error && stdfs::is_regular_file(toolStatus);
    if (toolPresent || !options.useCatalogReaderWithoutTool) {
        const JSONValue document = runAssetutilDocument(catalog, options);
        CatalogIcons icons;
        icons.entries = parseAssetutilDocument(document);
        // With the tool, a failed run and a catalog without icons both give an empty list, so
        // inspectable requires at least one entry. The reader branch below can tell them apart and
        // sets it after any successful read.
        icons.inspectable = !icons.entries.empty();
        icons.thinned = icons.inspectable && listingIsThinned(document);
        return icons;
    }
    // No tool on this system: our reader describes the catalog the way the
    // tool would, and a clean read counts as inspected even without icons.
    const auto read = AssetCatalogReader::read(catalog);
    const auto* parsed = std::get_if<AssetCatalog>(&read);
    if (parsed == nullptr) return {};
    return CatalogIcons{parseAssetutilDocument(assetInfoJSON(*parsed)), true, parsed->thinned()};
}

// Walks the chunks from the signature up to the first image data and takes the size and
// transparency on the way. CRCs are not checked and no pixels are decoded. A file cut off after
// its header still yields the header's values; one without a header yields nothing.
std::optional<IconValidator::PNGInfo> IconValidator::pngInfo(std::string_view bytes)
{
    static constexpr std::string_view signature{"\x89PNG\r\n\x1a\n", 8};
    if (bytes.size() < 8 || bytes.substr(0, 8) != signature) return std::nullopt;
    std::size_t offset = 8;
    std::optional<PNGInfo> info;
    while (offset + 8 <= bytes.size()) {
        const std::uint32_t length = readBE32(bytes, offset);
        const std::string_view type = bytes.substr(offset + 4, 4);
        const std::size_t dataStart = offset + 8;
        // dataStart is at most the file size because of the loop condition, so the subtraction
        // cannot wrap. Comparing this way also avoids adding a length taken from the file to an
        // offset.
        if (length > bytes.size() - dataStart) break;
        if (type == "IHDR") {
            if (length < 13) return std::nullopt;
            PNGInfo header;
            header.width = readBE32(bytes, dataStart);
            header.height = readBE32(bytes, dataStart + 4);
            // The header data holds width at 0, height at 4, bit depth at 8 and colour type at 9.
            // Types 4 (grey with alpha) and 6 (RGB with alpha) carry an alpha channel.
            const auto colourType = std::uint8_t(bytes[dataStart + 9]);
            header.hasAlpha = colourType == 4 || colourType == 6;
            info = header;
        } else if (type == "tRNS") {
            // This chunk gives transparency to images whose colour type has no alpha channel. It
            // precedes the image data in a PNG, which is why the walk can stop at IDAT.
            if (info) info->hasAlpha = true;
        } else if (type == "IDAT" || type == "IEND") {
            break;
        }
        // For the usual header at offset 8, the data starts at 16 and is 13 bytes long, so the
        // next chunk is at 16 + 13 + 4 = 33. The test below ends the loop if the sum ever wrapped,
        // since offset has to grow on each turn.
        const std::size_t next = dataStart + std::size_t(length) + 4;  // data and CRC
        if (next <= offset) break;
        offset = next;
    }
    return info;
}

// "icon-60@2x~ipad" gives 2, as the marker may stand anywhere. A name without "@" means scale 1,
// while an unknown marker such as "@4x" gives no value instead of a guess.
std::optional<std::int64_t> IconValidator::scaleFromName(std::string_view base)
{
    if (base.find("@3x") != std::string_view::npos) return 3;
    if (base.find("@2x") != std::string_view::npos) return 2;
    if (base.find("@1x") != std::string_view::npos) return 1;
    if (base.find('@') != std::string_view::npos) return std::nullopt;
    return 1;
}

// Takes PNG files whose name contains "appicon" or starts with "icon", ignoring case. Size and
// alpha come from the file itself; scale, idiom and appearance are derived from the name. A file
// that cannot be read or parsed is skipped, and the rest still count.
std::vector<IconAssetEntry> IconValidator::looseIconEntries(const stdfs::path& bundlePath, const BundleModel* model)
{
    std::vector<IconAssetEntry> entries;
    const auto listing = bundle::listFolder(model, bundlePath, bundlePath);
    if (!listing) return entries;
    for (const auto& item : *listing) {
        const stdfs::path& path = item.path();
        if (text::lowercased(path.extension().string()) != ".png") continue;
        const std::string base = text::lowercased(path.stem().string());
        if (base.find("appicon") == std::string::npos && !base.starts_with("icon")) continue;
        const auto bytes = bundle::readFile(model, bundlePath, path, maxLooseIconBytes);
        if (!bytes) continue;
        const auto info = pngInfo(*bytes);
        if (!info || info->width <= 0 || info->height <= 0) continue;
        IconAssetEntry entry;
        entry.pixelWidth = info->width;
        entry.pixelHeight = info->height;
        entry.opaque = !info->hasAlpha;
        if (base.find("tint") != std::string::npos) entry.appearance = "tint";
        entry.scale = scaleFromName(base);
        // The first match decides, so a name that contains both "ipad" and "marketing" is filed as
        // iPad.
        if (base.find("ipad") != std::string::npos) entry.idiom = "ipad";
        else if (base.find("iphone") != std::string::npos) entry.idiom = "iphone";
        else if (base.find("marketing") != std::string::npos) entry.idiom = "marketing";
        entries.push_back(std::move(entry));
    }
    return entries;
}

// A declaration is a non-empty icon name at the top level, or a primary icon entry with a name or
// a list of files; the iPad entry counts by name. validate uses the answer to choose the severity
// and wording when the catalog cannot settle the question.
bool IconValidator::infoPlistDeclaresIcon(const stdfs::path& bundlePath, const BundleModel* model)
{
    const auto info = bundle::readDictionary(model, bundlePath, bundlePath / "Info.plist");
    if (!info) return false;
    auto nonEmptyName = [](const PropertyList& dictionary) {
        const std::string* name = dictionary.get("CFBundleIconName") ? dictionary.get("CFBundleIconName")->stringValue()
                                                                     : nullptr;
        return name != nullptr && !name->empty();
    };
    if (nonEmptyName(*info)) return true;
    if (const PropertyList* primary = info->get("CFBundleIcons", "CFBundlePrimaryIcon");
        primary != nullptr && primary->isDictionary()) {
        if (nonEmptyName(*primary)) return true;
        if (auto files = primary->stringArrayFor("CFBundleIconFiles"); files && !files->empty()) return true;
    }
    if (const PropertyList* primary = info->get("CFBundleIcons~ipad", "CFBundlePrimaryIcon");
        primary != nullptr && primary->isDictionary())
        return nonEmptyName(*primary);
    return false;
}

std::vector<std::string> IconValidator::missingRequiredSizes(const std::vector<IconAssetEntry>& entries,
                                                             bool supportsIPad)
{
    std::vector<std::string> missing;
    // Without iPad support only the first three rows of the table apply, so the rows that are
    // needed in both cases must stay at its start.
    const std::size_t rows = supportsIPad ? std::size(requiredSizes) : 3;
    for (std::size_t i = 0; i < rows; ++i) {
        const auto& row = requiredSizes[i];
        const bool satisfied = std::any_of(entries.begin(), entries.end(), [&](const IconAssetEntry& entry) {
            // Only the pixel size counts, not idiom or scale: a 120×120 image satisfies a 120×120
            // row whichever device it is labelled for.
            return entry.pixelWidth == row.width && entry.pixelHeight == row.height;
        });
        if (!satisfied) missing.emplace_back(row.label);
    }
    return missing;
}

// Gathers the entries first, then sets the marketing and tint flags, and derives the findings
// last. The order matters because the flags already allow for a catalog that is unreadable or
// thinned.
IconCheckResult IconValidator::validate(const stdfs::path& bundlePath, bool supportsIPad, const Options& options)
{
    IconCheckResult result;
    const stdfs::path catalog = bundlePath / "Assets.car";
    result.assetCatalogPresent = bundle::itemExists(bundlePath, catalog);

    CatalogIcons catalogResult;
    if (result.assetCatalogPresent) catalogResult = catalogIcons(catalog, options);
    result.entries = catalogResult.entries;
    auto loose = looseIconEntries(bundlePath, options.model);
    result.entries.insert(result.entries.end(), loose.begin(), loose.end());

    const bool declaresIcon = infoPlistDeclaresIcon(bundlePath, options.model);
    // A bundle without a catalog is not "not inspectable": it goes on to the full checks on its
    // loose icons alone.
    const bool notInspectable = result.assetCatalogPresent && !catalogResult.inspectable;
    // A thinned catalog is read, but its missing sizes (and a missing
    // marketing icon) are an artefact of thinning, not of the build.
    const bool thinned = result.assetCatalogPresent && catalogResult.inspectable && catalogResult.thinned;

    // Catalog entries come before the loose ones in the list, so if both hold a 1024×1024 image,
    // the catalog's decides the alpha result.
    const auto marketing = std::find_if(result.entries.begin(), result.entries.end(), [](const IconAssetEntry& e) {
        return e.pixelWidth == 1024 && e.pixelHeight == 1024;
    });
    if (marketing != result.entries.end()) {
        result.marketingIconPresent = true;
        result.marketingIconHasAlpha = !marketing->opaque;
    } else {
        // When the catalog could not be listed or was thinned, a marketing icon that was not found
        // is assumed to be present, which keeps the "marketing.missing" error away.
        result.marketingIconPresent = notInspectable || thinned;
        result.marketingIconHasAlpha = false;
    }
    result.tintableVariantPresent = std::any_of(result.entries.begin(), result.entries.end(), [](const IconAssetEntry& e) {
        return text::lowercased(e.appearance.value_or("")).find("tint") != std::string::npos;
    });

    if (notInspectable) {
        result.issues.push_back(issue(
            declaresIcon ? IconIssueSeverity::info : IconIssueSeverity::warning, "catalog.notInspectable",
            declaresIcon ? "Icons ship in the compiled Assets.car and Info.plist declares CFBundleIconName — a "
                           "sandboxed static scan cannot enumerate them. App Store Connect validates the marketing "
                           "icon and required sizes at upload; treat as present unless that upload check fails."
                         : "Icons ship in the compiled Assets.car but Info.plist does not declare CFBundleIconName. "
                           "Verify the AppIcon set is wired up; a static scan cannot enumerate the catalog.",
            checkers::docURL(appIconsDoc)));
        // Leaves before the size and tint checks, since an unknown catalog would make each of them
        // report icons that may well be there. missingRequiredSizes is not filled in on this path.
        return result;
    }

    const auto missing = missingRequiredSizes(result.entries, supportsIPad);
    // For a thinned catalog the list stays local: it triggers the single notice below, but does
    // not reach the result and so produces no "size.missing" errors.
    if (!thinned) result.missingRequiredSizes = missing;
    if (result.marketingIconPresent && result.marketingIconHasAlpha) {
        result.issues.push_back(issue(IconIssueSeverity::error, "marketing.alpha",
                                      "Marketing icon (1024×1024) contains an alpha channel. App Store Connect will "
                                      "reject the build at upload.",
                                      checkers::docURL(appIconsDoc)));
    } else if (!result.marketingIconPresent) {
        result.issues.push_back(issue(IconIssueSeverity::error, "marketing.missing",
                                      "Marketing icon (1024×1024) not found. Required by App Store Connect since 2018.",
                                      checkers::docURL(appIconsDoc)));
    }
    // A thinned catalog that still covers the required sizes gets no notice. The identifier is the
    // one used for an unreadable catalog, as the sizes are equally undecided.
    if (thinned && !missing.empty()) {
        result.issues.push_back(issue(
            declaresIcon ? IconIssueSeverity::info : IconIssueSeverity::warning, "catalog.notInspectable",
            std::string("Assets.car is thinned for one device class (an App Store download or a device-specific "
                        "export): it holds only that device's icon sizes, usually without the 1024×1024 marketing "
                        "icon, so the required sizes cannot be checked in this build. ") +
                (declaresIcon ? "Info.plist declares CFBundleIconName; App Store Connect validates the marketing "
                                "icon and required sizes at upload. Scan the archive exported for upload to check them."
                              : "Info.plist does not declare CFBundleIconName: verify the AppIcon set is wired up, "
                                "and scan the archive exported for upload to check the sizes."),
            checkers::docURL(appIconsDoc)));
    }
    for (const auto& label : result.missingRequiredSizes) {
        std::string id = "size.missing." + label;
        // Spaces become underscores so that the identifier is one word; a label "60 pt" would give
        // "size.missing.60_pt".
        std::replace(id.begin(), id.end(), ' ', '_');
        result.issues.push_back(issue(IconIssueSeverity::error, id, "Required icon size missing: " + label + ".",
                                      checkers::docURL("/design/human-interface-guidelines/app-icons#Specifications")));
    }
    // One usable loose icon is enough to avoid this finding. When it does apply, it comes in
    // addition to the missing marketing icon and sizes reported above.
    if (!result.assetCatalogPresent && result.entries.empty()) {
        result.issues.push_back(issue(IconIssueSeverity::error, "catalog.missing",
                                      "No `Assets.car` and no loose icon PNGs found. App will appear with a generic "
                                      "placeholder icon.",
                                      std::nullopt));
    }
    // Suggested only when a marketing icon is present or assumed, so a build without one gets the
    // error above and not this advice as well.
    if (!result.tintableVariantPresent && result.marketingIconPresent) {
        result.issues.push_back(issue(IconIssueSeverity::info, "tintable.missing",
                                      "No tintable / single-color icon variant found. Recommended for current Liquid "
                                      "Glass icon appearances.",
                                      checkers::docURL(
                                          "/design/human-interface-guidelines/app-icons#iOS-iPadOS-tvOS-watchOS")));
    }
    return result;
}

}  // namespace quorvane
