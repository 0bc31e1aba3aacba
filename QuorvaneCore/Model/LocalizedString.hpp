#pragma once
// Every text the user sees comes from one table, looked up in the current
// interface language (English, French or Spanish).
//
// The tables are QuorvaneCore/Resources/<code>.lproj/Localizable.json, one
// JSON object per language mapping a key to its text. The key of most
// entries is its English wording, typographic characters included; a few
// families use dotted keys ("scan.diff.one.new.risk", "issue.…"). Every key
// exists in every language (a test holds them to it) with the same
// placeholders.
//
// Usage:
//   #include "QuorvaneCore/Model/LocalizedString.hpp"
//   namespace L = quorvane::LocalizedString;
//   label->setText(L::scanHistoryTitle());                   // plain entry
//   L::verdictHeadlineWhenBlockedWithN(3);                   // filled entry
//   L::text("Some English wording");                         // by key
//   L::localizationBundle().localizedString("issue.x.title", englishDefault);
//
// The language is resolved afresh on every lookup, so a change of the
// "appLanguage" preference reaches every later lookup on every thread. A
// lookup may also name its language: every named accessor takes a
// LocalizationBundle last, and text and format have forms that take one.
// Whatever makes many texts that must all be in one language -- a scan, a
// report, the review room, the submission pack -- is handed its language as
// a value and passes it to every lookup, so its texts stay in one language
// whatever thread makes them and whatever the preference says meanwhile.
// Each table is read once from the embedded resources, when its language is
// first asked for; lookups are thread-safe.

#include "QuorvaneCore/Infrastructure/StringFormat.hpp"

#include <array>
#include <concepts>
#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace quorvane {

// One language folder: its table, with English behind it. Cheap to copy;
// the tables it points to live for the whole process.
class LocalizationBundle {
public:
    using Table = std::unordered_map<std::string, std::string>;

    LocalizationBundle(std::string languageCode, const Table* table, const Table* english)
        : languageCode_(std::move(languageCode)), table_(table), english_(english)
    {
    }

    // "en", "fr" or "es": the folder actually in use (English when the
    // folder of the current language is missing); empty when no table loaded.
    const std::string& languageCode() const { return languageCode_; }

    // The text stored under key in this folder, else in the English folder,
    // else defaultValue; with an empty defaultValue, the key itself.
    std::string localizedString(std::string_view key, std::string_view defaultValue = {}) const;

    // Whether this folder itself (not English behind it) holds key.
    bool contains(std::string_view key) const;

    // The text stored under key in this folder, else in the English folder;
    // none when neither holds it.
    std::optional<std::string> lookup(std::string_view key) const;

private:
    std::string languageCode_;
    const Table* table_ = nullptr;
    const Table* english_ = nullptr;
};

namespace LocalizedString {

// Interface languages, in menu order; "en" is the fallback of every step.
inline constexpr std::array<std::string_view, 3> supportedLanguageCodes{"en", "fr", "es"};
// Preference keys that decide the language.
inline constexpr std::string_view appLanguageKey = "appLanguage";
inline constexpr std::string_view appleLanguagesKey = "AppleLanguages";

// True for exactly "en", "fr" or "es" (letter case counts).
bool isSupportedLanguageCode(std::string_view code);

// The interface language: the "appLanguage" preference when supported; else
// the first entry of "AppleLanguages" cut at its first "-" when supported
// (when that preference is absent, the system's language order in LANGUAGE
// stands in for it); else the language of the system locale (LC_ALL, then
// LC_MESSAGES, then LANG) when supported; else "en". Preferences come from
// Preferences::standard().
std::string currentLanguageCode();

// The folder of the current language, else the English one.
LocalizationBundle localizationBundle();
// The folder of the given language ("en", "fr" or "es"), else the English one.
LocalizationBundle localizationBundle(std::string_view code);

// Stores code under "appLanguage" and as the one-element "AppleLanguages".
// False, and nothing written, when code is not supported.
bool setAppLanguage(std::string_view code);

// Identifier of the locale of the current language ("en", "fr" or "es"),
// for date and number formatting.
std::string currentLocale();

// The shared lookup: the text of key in the current language, else English,
// else the key itself.
std::string text(std::string_view key);
// The same, filled with arguments (see StringFormat.hpp).
std::string format(std::string_view key, std::initializer_list<FormatArgument> arguments);
// The same two in a given language (a scan's texts are made in the language
// it started in, handed to it as a value).
std::string text(const LocalizationBundle& in, std::string_view key);
std::string format(const LocalizationBundle& in, std::string_view key,
                   std::initializer_list<FormatArgument> arguments);

// "French" or "Spanish" for those interface languages, none for English.
std::optional<std::string> aiReplyLanguageName(const LocalizationBundle& in = localizationBundle());
// The line put in front of AI prompts so the model answers in the interface
// language; always English, never looked up. None for English.
std::optional<std::string> aiReplyLanguageInstruction(const LocalizationBundle& in = localizationBundle());

// "high", "medium" and "low" (any letter case) as the translated "HIGH",
// "MEDIUM" and "LOW"; any other text uppercased, untranslated.
std::string localizedRiskLevel(std::string_view riskLevel);

// The names of the languages found in a binary, joined by the list
// separator; empty when neither was found.
std::string languageMetricsSummary(bool swiftDetected, bool objectiveCDetected);
template <typename Metrics>
    requires requires(const Metrics& m) {
        { m.swiftDetected } -> std::convertible_to<bool>;
        { m.objectiveCDetected } -> std::convertible_to<bool>;
    }
std::string languageMetricsSummary(const Metrics& metrics)
{
    return languageMetricsSummary(static_cast<bool>(metrics.swiftDetected),
                                  static_cast<bool>(metrics.objectiveCDetected));
}

// History comparison sentences.
std::string readinessDeltaSummary(std::int64_t points);  // sign included when negative
std::string newRisksSummary(std::int64_t count);
std::string risksFixedSummary(std::int64_t count);

// A readiness-check title in the current language: one of the exact titles
// translated whole; else a known leading label ("Icon: ", "Tracking: " …)
// translated and the rest kept; else the title unchanged.
std::string readinessCheckTitle(std::string_view englishTitle);
// A line of the readiness checklist in the current language: a known
// title (readinessCheckTitle) or a text of the table (storedText) whole;
// "Label — message" with its label translated and its message as message()
// words it (the finding that says it), else as the table does; else the
// line as stored.
std::string readinessLine(std::string_view line,
                          const std::function<std::optional<std::string>(std::string_view)>& message = {});
// The translation of englishTitle when it is exactly one of the exact
// readiness titles (letter case counts), else none.
std::optional<std::string> readinessExactKey(std::string_view englishTitle);

// Findings of the required-reason API check start with this title prefix.
// Fixed, never translated: "Required Reason API — " (em dash).
constexpr std::string_view requiredReasonAPITitlePrefix() { return "Required Reason API — "; }

// A text a record holds in English (the fix of an upload-log diagnostic, a
// metadata finding's title, an evidence line) in the current language: its
// entry when the table holds the text, or, for "Label: value", the entry
// "Label: %@" filled with the value; else the text as it stands.
std::string storedText(std::string_view english, const LocalizationBundle& in = localizationBundle());

// The criteria version as the user sees it: the installed pack's version,
// or the word for the built-in criteria ("bundled", translated) when none is
// installed (no version, an empty one, or the stored word "bundled"). Every
// place that names the criteria in use names them this one way.
std::string criteriaVersionLabel(const std::optional<std::string>& version,
                                 const LocalizationBundle& in = localizationBundle());

// The one-line copyright notice, for the given year or the current one.
std::string copyrightNotice(std::int64_t year, const LocalizationBundle& in = localizationBundle());
std::string copyrightNotice(const LocalizationBundle& in = localizationBundle());

}  // namespace LocalizedString
}  // namespace quorvane

#include "QuorvaneCore/Model/LocalizedStringEntries.hpp"
