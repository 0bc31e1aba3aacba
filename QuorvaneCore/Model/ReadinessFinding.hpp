#pragma once
// The finding row of the readiness family (Info.plist policy, review extras).

#include "QuorvaneCore/Model/IssueText.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <array>
#include <utility>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

enum class ReadinessSeverity { error, warning, info };

template <>
struct json::EnumTable<ReadinessSeverity> {
    static constexpr std::array<std::pair<ReadinessSeverity, std::string_view>, 3> cases{{
        {ReadinessSeverity::error, "error"},
        {ReadinessSeverity::warning, "warning"},
        {ReadinessSeverity::info, "info"},
    }};
};

struct ReadinessFinding {
    std::string category;  // area word, e.g. "ats", "privacy"
    ReadinessSeverity severity = ReadinessSeverity::info;
    std::string id;       // "area.rule" or "area.rule.subject"; the subject may hold dots
    std::string message;  // English, complete with the values that triggered it
    std::optional<std::string> docURL;
    // The message as a key of the text table with its arguments; absent in
    // files written before findings carried one, and for messages that have
    // no translation.
    std::optional<IssueText> messageText = std::nullopt;

    // The message in the current interface language: its text when it has
    // one, else a known readiness message translated, else as stored.
    std::string shownMessage() const;

    // A finding whose message is text put into English.
    static ReadinessFinding keyed(std::string category, ReadinessSeverity severity, std::string id, IssueText text,
                                  std::optional<std::string> docURL);

    static ReadinessFinding fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const ReadinessFinding&) const = default;
};

// The keys of the text table the checkers give their finding messages.
namespace FindingTextKey {
inline constexpr std::string_view atsException = "issue.tpl.ats.exception.why";              // domain
inline constexpr std::string_view signInWithAppleRequired = "issue.tpl.siwa.required.why";  // providers
inline constexpr std::string_view unknownCapabilities = "issue.tpl.capabilities.unknown.why";  // values
inline constexpr std::string_view unusedBackgroundMode = "issue.tpl.bgmodes.unused.why";     // mode
inline constexpr std::string_view missingLproj = "issue.tpl.i18n.missingLproj.why";          // locale
inline constexpr std::string_view undeclaredLproj = "issue.tpl.i18n.undeclared.why";         // folders
inline constexpr std::string_view networkDomains = "issue.network.detectedDomains.why";      // domains
inline constexpr std::string_view insecureHosts = "issue.network.insecureHttpHosts.why";     // hosts

inline constexpr std::string_view arbitraryLoads = "finding.ats.allowArbitraryLoads";
inline constexpr std::string_view exportDeclarationMissing = "finding.export.missingDeclaration";
inline constexpr std::string_view trackingTextWithoutFramework = "finding.att.descriptionWithoutFramework";
inline constexpr std::string_view trackingTextMissing = "finding.att.missingUsageDescription";
inline constexpr std::string_view sceneManifestMissing = "finding.scenes.missing";
inline constexpr std::string_view iPadOrientationsMissing = "finding.ipad.orientations";
inline constexpr std::string_view launchScreenMissing = "finding.launch.screenMissing";
inline constexpr std::string_view xcodeTooOld = "finding.toolchain.xcodeTooOld";  // Xcode major version (number)
inline constexpr std::string_view sdkTooOld = "finding.toolchain.sdkTooOld";      // SDK name
inline constexpr std::string_view minimumOSTooOld = "finding.minos.belowAppleMinimum";  // version

// Each key with the kinds of arguments its checker passes ("t" a text, "n"
// a whole number).
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 18> all{{
    {atsException, "t"},
    {signInWithAppleRequired, "t"},
    {unknownCapabilities, "t"},
    {unusedBackgroundMode, "t"},
    {missingLproj, "t"},
    {undeclaredLproj, "t"},
    {networkDomains, "t"},
    {insecureHosts, "t"},
    {arbitraryLoads, ""},
    {exportDeclarationMissing, ""},
    {trackingTextWithoutFramework, ""},
    {trackingTextMissing, ""},
    {sceneManifestMissing, ""},
    {iPadOrientationsMissing, ""},
    {launchScreenMissing, ""},
    {xcodeTooOld, "n"},
    {sdkTooOld, "t"},
    {minimumOSTooOld, "t"},
}};
}  // namespace FindingTextKey

}  // namespace quorvane
