/*
 * Picks the language the app shows, loads that language's text table on demand, and turns keys or
 * already written English sentences into translated text. A LocalizationBundle pairs the chosen
 * table with the English one, so a text missing from the first is looked up in the second and
 * finally falls back to a default or the key itself. The tables sit in one static array filled
 * once per language, and bundles are built from pointers into it. Functions without a bundle
 * parameter work out the current language on each call. The readiness functions go from exact
 * titles to prefixes to sentence patterns, and leave text they don't recognise in English.
 */
#include "QuorvaneCore/Model/LocalizedString.hpp"

#include "QuorvaneCore/Infrastructure/Log.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"
#include "QuorvaneCore/Model/TextTableData.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace quorvane {

namespace {

using Table = LocalizationBundle::Table;

// A language's table as the build made it from its JSON table: its entries
// go into the map as they are (no JSON to parse). A table missing from the
// build stays absent; one whose JSON did not parse is logged as unreadable.
std::optional<Table> loadTable(std::string_view code)
{
    for (std::size_t i = 0; i < text_tables::tableCount; ++i) {
        const auto& built = text_tables::tables[i];
        if (built.code != code) {
            continue;
        }
        // tableFor runs this function under call_once, so an unreadable table is logged once per
        // language and not on every lookup.
        if (!built.readable) {
            log::error("LocalizedString", "Unreadable text table " + std::string(code) + ".lproj/Localizable.json");
            return std::nullopt;
        }
        Table table;
        table.reserve(built.count);
        for (std::size_t entry = 0; entry < built.count; ++entry) {
            table.emplace(std::string(built.entries[entry].key), std::string(built.entries[entry].value));
        }
        return table;
    }
    return std::nullopt;
}

// Each language's table is made from the built-in one the first time
// it is asked for, once, whichever thread asks first. A table that is missing
// or does not parse stays absent.
struct TableSlot {
    std::once_flag once;
    // Empty both before loading and after a failed load, so it says nothing until call_once on the
    // flag above has returned.
    std::optional<Table> table;
};

// Returns nullptr for an unsupported code as well as for a table that could not be loaded. A
// non-null result points into a static slot that is not written again after its load, so it can be
// read without a lock for as long as the program's statics live.
const Table* tableFor(std::string_view code)
{
    static std::array<TableSlot, LocalizedString::supportedLanguageCodes.size()> slots;
    for (std::size_t i = 0; i < LocalizedString::supportedLanguageCodes.size(); ++i) {
        if (LocalizedString::supportedLanguageCodes[i] == code) {
            auto& slot = slots[i];
            // call_once makes other threads wait until the load is finished and its result is
            // visible to them, which is why the read on the next line needs no lock. A failed load
            // counts as done and is not tried again.
            std::call_once(slot.once, [&] { slot.table = loadTable(code); });
            return slot.table ? &*slot.table : nullptr;
        }
    }
    return nullptr;
}

// Accepts a null table and treats it as an empty one, so the bundle methods need no check of their
// own. The returned pointer refers to the text inside the table.
const std::string* find(const Table* table, std::string_view key)
{
    if (table == nullptr) {
        return nullptr;
    }
    // Keys are short; building a string beats a heterogeneous-lookup hash here.
    auto it = table->find(std::string(key));
    return it == table->end() ? nullptr : &it->second;
}

// The first entry of the system's language order (LANGUAGE, a colon-separated
// list of POSIX locale names), written as a language tag ("fr_CA" -> "fr-CA"),
// the form a stored language order has.
std::optional<std::vector<std::string>> systemLanguageOrder()
{
    // Unset and empty are treated alike. For "fr_CA.UTF-8:en" the loop below gives "fr-CA" and
    // "en"; the whole list is returned, though currentLanguageCode looks only at its first entry.
    const char* value = std::getenv("LANGUAGE");
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::vector<std::string> order;
    std::string_view rest(value);
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        std::string name(rest.substr(0, colon));
        // Without a further colon the rest becomes empty, which ends the loop; adding 1 to npos
        // would wrap to 0 and read the same entry for ever.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // Cuts off the encoding and the modifier, as in "de_DE.UTF-8@euro". An entry with nothing
        // in front of them becomes empty and is dropped below, as are the gaps between doubled
        // colons.
        name = name.substr(0, name.find_first_of(".@"));
        for (char& c : name) {
            if (c == '_') {
                c = '-';
            }
        }
        if (!name.empty()) {
            order.push_back(std::move(name));
        }
    }
    if (order.empty()) {
        return std::nullopt;
    }
    return order;
}

// Language code of the system locale that governs messages: LC_ALL, then
// LC_MESSAGES, then LANG; "en" when none is set or it is C/POSIX.
std::string systemLocaleLanguageCode()
{
    // The first variable that is set and not empty decides alone: with LC_ALL=C and
    // LANG=fr_FR.UTF-8 the answer is "en", and LANG is not consulted.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        std::string_view locale(value);
        // Keeps only the language part, so "fr_CA.UTF-8" becomes "fr" and "C.UTF-8" becomes "C",
        // which the next test maps to English.
        locale = locale.substr(0, locale.find_first_of("_.@-"));
        if (locale.empty() || locale == "C" || locale == "POSIX") {
            return "en";
        }
        std::string code(locale);
        for (char& c : code) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return code;
    }
    return "en";
}

// Maps case by Unicode rules under the root locale, so the result does not depend on the user's
// language. Under Turkish rules "HIGH" would lower to a word with a dotless i and no longer equal
// "high" in localizedRiskLevel.
std::string caseMapped(std::string_view text, bool upper)
{
    auto unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    if (upper) {
        unicode.toUpper(icu::Locale::getRoot());
    }
    else {
        unicode.toLower(icu::Locale::getRoot());
    }
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

// Full English titles and their text keys. Titles are compared byte for byte, so a changed
// character in the English wording, even the multiplication sign, stops the match. Several of them
// also begin with a label from readinessPrefixes, which is why readinessCheckTitle tries this
// table first.
constexpr std::array<std::pair<std::string_view, std::string_view>, 21> readinessExactTitles{{
    {"Required Info.plist keys present", "readiness.exact.requiredPlistKeysPresent"},
    {"Usage descriptions consistent with capabilities", "readiness.exact.usageDescriptionsOK"},
    {"Binary and bundle size within limits", "readiness.exact.binarySizeOK"},
    {"Launch screen present", "readiness.exact.launchScreenPresent"},
    {"App icon assets found", "readiness.exact.appIconAssetsFound"},
    {"No obvious encryption symbols (export compliance)", "readiness.exact.noEncryptionSymbols"},
    {"No deprecated APIs detected", "readiness.exact.noDeprecatedAPIs"},
    {"Swift runtime present", "readiness.exact.swiftRuntimePresent"},
    {"App Transport Security: HTTPS enforced (no insecure exceptions)", "readiness.exact.atsHTTPSOK"},
    {"Export compliance: ITSAppUsesNonExemptEncryption declared in Info.plist",
     "readiness.exact.exportComplianceDeclared"},
    {"Sign in with Apple: present alongside third-party login providers", "readiness.exact.siwaWithThirdParty"},
    {"Background modes: every declared mode matches at least one API call in the binary",
     "readiness.exact.bgModesMatchAPI"},
    {"Localizations: declared languages all ship with matching .lproj folders",
     "readiness.exact.localizationsMatch"},
    {"Account deletion: account + deletion signals detected", "readiness.exact.accountDeletionSignals"},
    {"Privacy manifest tracking posture looks consistent (no tracking signals detected).",
     "readiness.exact.trackingPostureOK"},
    {"App Icon: 1024×1024 marketing icon present, opaque, all required sizes shipped",
     "readiness.exact.marketingIconOK"},
    {"Privacy manifest: risky/tracking SDK detected but NSPrivacyTracking is false.",
     "readiness.exact.privacyTrackingMismatchA"},
    {"Privacy manifest: NSPrivacyTracking is true but NSPrivacyTrackingDomains is empty.",
     "readiness.exact.privacyTrackingMismatchB"},
    {"Privacy manifest: NSUserTrackingUsageDescription present but NSPrivacyTracking is false.",
     "readiness.exact.privacyTrackingMismatchC"},
    {"Tracking: NSPrivacyTracking is true but NSUserTrackingUsageDescription is missing.",
     "readiness.exact.trackingATTMissing"},
    {"No tintable / single-color icon variant found. Recommended for current Liquid Glass icon appearances.",
     "readiness.exact.tintableIconMissing"},
}};

// Leading labels of readiness titles, tried in this order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> readinessPrefixes{{
    {"Required Reason API: ", "readiness.prefix.requiredReason"},
    {"Privacy manifest: ", "readiness.prefix.privacyManifest"},
    {"Tracking: ", "readiness.prefix.tracking"},
    {"Icon: ", "readiness.prefix.icon"},
    {"App Transport Security: ", "readiness.prefix.ats"},
    {"Export compliance: ", "readiness.prefix.export"},
    {"App Tracking Transparency: ", "readiness.prefix.att"},
    {"Sign in with Apple: ", "readiness.prefix.siwa"},
    {"Scene manifest: ", "readiness.prefix.scenes"},
    {"iPad support: ", "readiness.prefix.ipad"},
    {"Minimum OS: ", "readiness.prefix.minOS"},
    {"Entitlements: ", "readiness.prefix.entitlements"},
    {"Background modes: ", "readiness.prefix.bgModes"},
    {"Localizations: ", "readiness.prefix.localizations"},
    {"Account deletion: ", "readiness.prefix.accountDeletion"},
}};

}  // namespace

// Looks in the bundle's own table, then in English, then returns the default, or the key when the
// default is empty. It therefore gives no sign that a text was missing; lookup does.
std::string LocalizationBundle::localizedString(std::string_view key, std::string_view defaultValue) const
{
    if (const auto* found = find(table_, key)) {
        return *found;
    }
    // When the bundle itself is English both pointers are equal, and a second search would only
    // repeat the miss.
    if (english_ != table_) {
        if (const auto* found = find(english_, key)) {
            return *found;
        }
    }
    return std::string(defaultValue.empty() ? key : defaultValue);
}

// Asks the bundle's own table only: a key that exists just in English gives false here, while
// lookup would still find it.
bool LocalizationBundle::contains(std::string_view key) const { return find(table_, key) != nullptr; }

std::optional<std::string> LocalizationBundle::lookup(std::string_view key) const
{
    if (const auto* found = find(table_, key)) {
        return *found;
    }
    if (const auto* found = find(english_, key)) {
        return *found;
    }
    return std::nullopt;
}

namespace LocalizedString {

bool isSupportedLanguageCode(std::string_view code)
{
    for (auto supported : supportedLanguageCodes) {
        if (supported == code) {
            return true;
        }
    }
    return false;
}

// Tries the language chosen in the app, then the first entry of the stored or system language
// order, then the system locale, and ends with "en". Every candidate must be a supported code, so
// an outdated or mistyped preference is passed over.
std::string currentLanguageCode()
{
    const auto preferences = Preferences::standard();
    if (auto chosen = preferences->string(appLanguageKey); chosen && isSupportedLanguageCode(*chosen)) {
        return *chosen;
    }
    // A stored language order that is not a list of texts is ignored; an
    // absent one reads as the system's order.
    std::optional<std::vector<std::string>> order;
    // Tests for presence separately from reading the list, so that a stored value of the wrong
    // type does not bring in the LANGUAGE variable; the choice then goes on to the system locale.
    if (preferences->value(appleLanguagesKey)) {
        order = preferences->stringList(appleLanguagesKey);
    }
    else {
        order = systemLanguageOrder();
    }
    if (order && !order->empty()) {
        const auto& first = order->front();
        // Only the language part of the first entry counts: "fr-CA" gives "fr". If that is not
        // supported, later entries are not tried and the system locale decides.
        const std::string piece = first.substr(0, first.find('-'));
        if (isSupportedLanguageCode(piece)) {
            return piece;
        }
    }
    if (auto code = systemLocaleLanguageCode(); isSupportedLanguageCode(code)) {
        return code;
    }
    return "en";
}

LocalizationBundle localizationBundle() { return localizationBundle(currentLanguageCode()); }

// Falls back to the English table when the requested one is unsupported or could not be loaded,
// and then reports "en" so the code agrees with the texts. If English is absent too, the code is
// empty, both tables are null, and lookups end at the default or key.
LocalizationBundle localizationBundle(std::string_view code)
{
    const Table* english = tableFor("en");
    if (const Table* table = tableFor(code)) {
        return LocalizationBundle(std::string(code), table, english);
    }
    return LocalizationBundle(english ? "en" : "", english, english);
}

// An unsupported code changes nothing and returns false. Otherwise both preferences are set
// together, so the language order agrees with the explicit choice, which currentLanguageCode reads
// first.
bool setAppLanguage(std::string_view code)
{
    if (!isSupportedLanguageCode(code)) {
        return false;
    }
    const auto preferences = Preferences::standard();
    preferences->setValue(appLanguageKey, std::string(code));
    preferences->setValue(appleLanguagesKey, std::vector<std::string>{std::string(code)});
    return true;
}

std::string currentLocale() { return currentLanguageCode(); }

std::string text(std::string_view key) { return localizationBundle().localizedString(key); }

std::string format(std::string_view key, std::initializer_list<FormatArgument> arguments)
{
    return formatString(text(key), arguments);
}

std::string text(const LocalizationBundle& in, std::string_view key) { return in.localizedString(key); }

std::string format(const LocalizationBundle& in, std::string_view key, std::initializer_list<FormatArgument> arguments)
{
    return formatString(in.localizedString(key), arguments);
}

std::optional<std::string> aiReplyLanguageName(const LocalizationBundle& in)
{
    const auto& code = in.languageCode();
    if (code == "fr") {
        return "French";
    }
    if (code == "es") {
        return "Spanish";
    }
    return std::nullopt;
}

// Gives nothing for English or any other language that aiReplyLanguageName does not name, so
// callers must handle the case of no instruction.
std::optional<std::string> aiReplyLanguageInstruction(const LocalizationBundle& in)
{
    auto name = aiReplyLanguageName(in);
    if (!name) {
        return std::nullopt;
    }
    return "Please reply in " + *name + ". Keep code, file names, and Apple API names in English.";
}

// Matches the level without regard to case. An unknown level is not translated but shown in
// capitals, for example "critical" as "CRITICAL".
std::string localizedRiskLevel(std::string_view riskLevel)
{
    const auto lowered = caseMapped(riskLevel, false);
    if (lowered == "high") {
        return highRiskLevel();
    }
    if (lowered == "medium") {
        return mediumRiskLevel();
    }
    if (lowered == "low") {
        return lowRiskLevel();
    }
    return caseMapped(riskLevel, true);
}

std::string languageMetricsSummary(bool swiftDetected, bool objectiveCDetected)
{
    // One bundle serves all the texts, so the names and the separator come from the same language.
    // The separator is added only when a name already stands before it; with neither language
    // detected the summary is empty.
    const auto bundle = localizationBundle();
    std::string summary;
    if (swiftDetected) {
        summary = bundle.localizedString("language.metrics.name.swift");
    }
    if (objectiveCDetected) {
        if (!summary.empty()) {
            summary += bundle.localizedString("language.metrics.list.separator");
        }
        summary += bundle.localizedString("language.metrics.name.objc");
    }
    return summary;
}

std::string readinessDeltaSummary(std::int64_t points)
{
    if (points > 0) {
        return scanDiffReadinessImproved(points);
    }
    if (points < 0) {
        return scanDiffReadinessWorsened(points);
    }
    return scanDiffReadinessUnchanged();
}

std::string newRisksSummary(std::int64_t count)
{
    // Only exactly 1 takes the singular, so 0 uses the plural text.
    return count == 1 ? scanDiffSingularNewRisk() : scanDiffPluralNewRisks(count);
}

std::string risksFixedSummary(std::int64_t count)
{
    return count == 1 ? scanDiffSingularRiskFixed() : scanDiffPluralRisksFixed(count);
}

// Returns the translated title, not its key, or nothing when the title is not in the table. The
// English title is passed as the default, so it is shown if no table has the key.
std::optional<std::string> readinessExactKey(std::string_view englishTitle)
{
    for (const auto& [title, key] : readinessExactTitles) {
        if (title == englishTitle) {
            return localizationBundle().localizedString(key, title);
        }
    }
    return std::nullopt;
}

std::string readinessCheckTitle(std::string_view englishTitle)
{
    if (auto exact = readinessExactKey(englishTitle)) {
        return *exact;
    }
    for (const auto& [prefix, key] : readinessPrefixes) {
        if (englishTitle.starts_with(prefix)) {
            // Only the label is translated; what follows it is appended unchanged. The prefix
            // includes its colon and space and none are added here, so the translated label has to
            // bring its own separator.
            return localizationBundle().localizedString(key, prefix) + std::string(englishTitle.substr(prefix.size()));
        }
    }
    return std::string(englishTitle);
}

// Translates text that was stored in English, trying the whole text as a key, then a "label:
// value" pattern, then the fixed sentences below. Text that fits none of them is returned
// unchanged, which readinessLine uses to tell whether anything was translated.
std::string storedText(std::string_view english, const LocalizationBundle& in)
{
    const LocalizationBundle& bundle = in;
    if (auto shown = bundle.lookup(english)) {
        return *shown;
    }
    const auto colon = english.find(": ");
    if (colon != std::string_view::npos && colon > 0) {
        // Splits at the first ": " only, so "Missing key: A: B" looks up "Missing key: %@" and
        // fills in "A: B". Using lookup lets a missing pattern fall through to the sentences.
        const std::string key = std::string(english.substr(0, colon)) + ": %@";
        if (auto pattern = bundle.lookup(key)) {
            return formatString(*pattern, {english.substr(colon + 2)});
        }
    }
    // The sentences the readiness check writes around a usage-description
    // key (and the purpose text it found), their values kept as they stand.
    static constexpr std::array<std::string_view, 3> sentences{
        "App may use capability requiring %@.",
        "%@ is empty; provide a clear user-facing purpose.",
        "%@ looks too generic/placeholder (\u201C%@\u201D); App Review expects a specific reason."};
    for (const std::string_view sentence : sentences) {
        // The fixed parts around the placeholders, always one more than there are placeholders.
        // "App may use capability requiring %@." gives the part before the placeholder and "."; a
        // sentence that starts with a placeholder has an empty first part.
        std::vector<std::string_view> pieces;
        for (std::size_t from = 0;;) {
            const auto at = sentence.find("%@", from);
            pieces.push_back(sentence.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
            if (at == std::string_view::npos) {
                break;
            }
            from = at + 2;
        }
        // The length test keeps the first and last parts from claiming the same characters;
        // without it the subtraction below could wrap around.
        if (!english.starts_with(pieces.front()) || !english.ends_with(pieces.back()) ||
            english.size() < pieces.front().size() + pieces.back().size()) {
            continue;
        }
        std::string_view rest = english.substr(pieces.front().size(), english.size() - pieces.front().size() - pieces.back().size());
        std::vector<FormatArgument> values;
        bool matched = true;
        // Each middle part ends one value at its first occurrence, and what remains after the loop
        // is the last value. With a single placeholder there is no middle part, so the whole
        // remainder is that value.
        for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
            const auto at = rest.find(pieces[i]);
            if (at == std::string_view::npos) {
                matched = false;
                break;
            }
            values.emplace_back(rest.substr(0, at));
            rest = rest.substr(at + pieces[i].size());
        }
        if (!matched) {
            continue;
        }
        values.emplace_back(rest);
        return formatString(bundle.localizedString(sentence), values);
    }
    return std::string(english);
}

std::string readinessLine(std::string_view line,
                          const std::function<std::optional<std::string>(std::string_view)>& message)
{
    // A result equal to the input counts as not translated, so the next way is tried. Under
    // English, where a translation may be the same as its source, the line simply passes through
    // the later steps.
    if (std::string known = readinessCheckTitle(line); known != line) {
        return known;
    }
    if (std::string stored = storedText(line); stored != line) {
        return stored;
    }
    static constexpr std::string_view dash = " \u2014 ";
    const auto at = line.find(dash);
    if (at == std::string_view::npos) {
        return std::string(line);
    }
    const std::string_view rest = line.substr(at + dash.size());
    // The caller's function gets the first try at the words after the dash. If it is not set or
    // returns nothing, storedText handles them, as it does the part before the dash.
    std::optional<std::string> words = message ? message(rest) : std::nullopt;
    return storedText(line.substr(0, at)) + std::string(dash) + (words ? *words : storedText(rest));
}

std::string criteriaVersionLabel(const std::optional<std::string>& version, const LocalizationBundle& in)
{
    if (!version || version->empty() || *version == "bundled") {
        return text(in, "bundled");
    }
    return *version;
}

std::string copyrightNotice(std::int64_t year, const LocalizationBundle& in)
{
    return format(in, "copyright.notice", {year});
}

std::string copyrightNotice(const LocalizationBundle& in)
{
    // The clock counts in UTC, so around New Year the year can differ from the user's local one
    // for some hours.
    const auto today = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
    return copyrightNotice(static_cast<int>(today.year()), in);
}

}  // namespace LocalizedString
}  // namespace quorvane
