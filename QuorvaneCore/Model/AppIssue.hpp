#pragma once
// The issue model: one AppIssue per finding shown to the user, with its
// severity, category, actions and kind of fix. Issues have no JSON form of
// their own (exporters write them field by field); the enumerations are
// written as their raw texts wherever a coded record holds one.

#include "QuorvaneCore/Model/IssueConfidence.hpp"
#include "QuorvaneCore/Model/IssueText.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorvane {

// Declaration order is the sort order of issue lists.
enum class AppIssueSeverity { critical, warning, info };

template <>
struct json::EnumTable<AppIssueSeverity> {
    static constexpr std::array<std::pair<AppIssueSeverity, std::string_view>, 3> cases{{
        {AppIssueSeverity::critical, "critical"},
        {AppIssueSeverity::warning, "warning"},
        {AppIssueSeverity::info, "info"},
    }};
};

// 0 critical, 1 warning, 2 info: lower comes first.
constexpr int sortOrder(AppIssueSeverity severity) { return static_cast<int>(severity); }

enum class AppIssueCategory {
    privacyManifest,
    sensitiveAPI,
    riskySDK,
    tracking,
    ats,
    signInWithApple,
    exportCompliance,
    entitlements,
    backgroundModes,
    icon,
    localization,
    minimumOS,
    scenes,
    ipad,
    usageDescription,
    accessibility,
    binarySize,
    deprecatedAPI,
    other,
};

template <>
struct json::EnumTable<AppIssueCategory> {
    static constexpr std::array<std::pair<AppIssueCategory, std::string_view>, 19> cases{{
        {AppIssueCategory::privacyManifest, "privacyManifest"},
        {AppIssueCategory::sensitiveAPI, "sensitiveAPI"},
        {AppIssueCategory::riskySDK, "riskySDK"},
        {AppIssueCategory::tracking, "tracking"},
        {AppIssueCategory::ats, "ats"},
        {AppIssueCategory::signInWithApple, "signInWithApple"},
        {AppIssueCategory::exportCompliance, "exportCompliance"},
        {AppIssueCategory::entitlements, "entitlements"},
        {AppIssueCategory::backgroundModes, "backgroundModes"},
        {AppIssueCategory::icon, "icon"},
        {AppIssueCategory::localization, "localization"},
        {AppIssueCategory::minimumOS, "minimumOS"},
        {AppIssueCategory::scenes, "scenes"},
        {AppIssueCategory::ipad, "ipad"},
        {AppIssueCategory::usageDescription, "usageDescription"},
        {AppIssueCategory::accessibility, "accessibility"},
        {AppIssueCategory::binarySize, "binarySize"},
        {AppIssueCategory::deprecatedAPI, "deprecatedAPI"},
        {AppIssueCategory::other, "other"},
    }};
};

// Name of the symbol image shown with the category.
std::string_view systemImage(AppIssueCategory category);

// The kind of ready-made fix an issue offers.
enum class AppIssueFixKind {
    privacyManifestTemplate,
    privacyManifestTrackingAdd,
    infoPlistATTUsageDescription,
    infoPlistEncryptionExport,
    infoPlistUsageDescription,
    infoPlistATSReset,
    attRequestSwiftSnippet,
    signInWithAppleEntitlement,
    sceneManifestPatch,
    localizationsExpand,
    minimumOSBump,
    iconMarketingFix,
    riskySDKAuditPrompt,
    sensitiveAPIDeclaration,
    uiwebviewDeprecation,
    mobileprovisionMismatch,
    trackingDomainUndeclared,
    privacyPolicyUrlMissing,
    privacyManifestDeepValidation,
    binaryPrivateAPI,
    binaryDebugSymbols,
    fingerprintingRisk,
    modernAPISuggestion,
    generic,
};

template <>
struct json::EnumTable<AppIssueFixKind> {
    static constexpr std::array<std::pair<AppIssueFixKind, std::string_view>, 24> cases{{
        {AppIssueFixKind::privacyManifestTemplate, "privacyManifestTemplate"},
        {AppIssueFixKind::privacyManifestTrackingAdd, "privacyManifestTrackingAdd"},
        {AppIssueFixKind::infoPlistATTUsageDescription, "infoPlistATTUsageDescription"},
        {AppIssueFixKind::infoPlistEncryptionExport, "infoPlistEncryptionExport"},
        {AppIssueFixKind::infoPlistUsageDescription, "infoPlistUsageDescription"},
        {AppIssueFixKind::infoPlistATSReset, "infoPlistATSReset"},
        {AppIssueFixKind::attRequestSwiftSnippet, "attRequestSwiftSnippet"},
        {AppIssueFixKind::signInWithAppleEntitlement, "signInWithAppleEntitlement"},
        {AppIssueFixKind::sceneManifestPatch, "sceneManifestPatch"},
        {AppIssueFixKind::localizationsExpand, "localizationsExpand"},
        {AppIssueFixKind::minimumOSBump, "minimumOSBump"},
        {AppIssueFixKind::iconMarketingFix, "iconMarketingFix"},
        {AppIssueFixKind::riskySDKAuditPrompt, "riskySDKAuditPrompt"},
        {AppIssueFixKind::sensitiveAPIDeclaration, "sensitiveAPIDeclaration"},
        {AppIssueFixKind::uiwebviewDeprecation, "uiwebviewDeprecation"},
        {AppIssueFixKind::mobileprovisionMismatch, "mobileprovisionMismatch"},
        {AppIssueFixKind::trackingDomainUndeclared, "trackingDomainUndeclared"},
        {AppIssueFixKind::privacyPolicyUrlMissing, "privacyPolicyUrlMissing"},
        {AppIssueFixKind::privacyManifestDeepValidation, "privacyManifestDeepValidation"},
        {AppIssueFixKind::binaryPrivateAPI, "binaryPrivateAPI"},
        {AppIssueFixKind::binaryDebugSymbols, "binaryDebugSymbols"},
        {AppIssueFixKind::fingerprintingRisk, "fingerprintingRisk"},
        {AppIssueFixKind::modernAPISuggestion, "modernAPISuggestion"},
        {AppIssueFixKind::generic, "generic"},
    }};
};

// One ready-made action of an issue. The display name is the button caption,
// already in the user's language.
class AppIssueAction {
public:
    // Copies the content (for example an Info.plist patch).
    struct CopyPayload {
        std::string displayName;
        std::string content;
        bool operator==(const CopyPayload&) const = default;
    };
    // Saves the content to a file the user picks, proposing suggestedFilename.
    struct GenerateFile {
        std::string displayName;
        std::string suggestedFilename;
        std::string content;
        bool operator==(const GenerateFile&) const = default;
    };
    // Opens the page at url.
    struct OpenDocumentation {
        std::string displayName;
        std::string url;
        bool operator==(const OpenDocumentation&) const = default;
    };
    // Copies a code or configuration snippet.
    struct CopyCodeSnippet {
        std::string displayName;
        std::string content;
        bool operator==(const CopyCodeSnippet&) const = default;
    };
    // Copies a prompt for an AI coding assistant. The issue catalog names
    // the prompt (promptID, and the subject it is about, already formatted)
    // and leaves content empty; the assistance layer renders content from
    // them (AppStoreFixGenerator::renderPrompts). An action made with its
    // text has content and no promptID.
    struct CopyAssistantPrompt {
        std::string displayName;
        std::string content;
        std::string promptID;
        std::optional<std::string> subject;
        bool operator==(const CopyAssistantPrompt&) const = default;
    };

    using Value = std::variant<CopyPayload, GenerateFile, OpenDocumentation, CopyCodeSnippet, CopyAssistantPrompt>;

    AppIssueAction(CopyPayload v) : value_(std::move(v)) {}
    AppIssueAction(GenerateFile v) : value_(std::move(v)) {}
    AppIssueAction(OpenDocumentation v) : value_(std::move(v)) {}
    AppIssueAction(CopyCodeSnippet v) : value_(std::move(v)) {}
    AppIssueAction(CopyAssistantPrompt v) : value_(std::move(v)) {}

    static AppIssueAction copyPayload(std::string displayName, std::string content)
    {
        return CopyPayload{std::move(displayName), std::move(content)};
    }
    static AppIssueAction generateFile(std::string displayName, std::string suggestedFilename, std::string content)
    {
        return GenerateFile{std::move(displayName), std::move(suggestedFilename), std::move(content)};
    }
    static AppIssueAction openDocumentation(std::string displayName, std::string url)
    {
        return OpenDocumentation{std::move(displayName), std::move(url)};
    }
    static AppIssueAction copyCodeSnippet(std::string displayName, std::string content)
    {
        return CopyCodeSnippet{std::move(displayName), std::move(content)};
    }
    static AppIssueAction copyAssistantPrompt(std::string displayName, std::string content)
    {
        return CopyAssistantPrompt{std::move(displayName), std::move(content), {}, std::nullopt};
    }
    // A prompt named by id and subject, to be rendered by the assistance layer.
    static AppIssueAction namedAssistantPrompt(std::string displayName, std::string promptID,
                                               std::optional<std::string> subject)
    {
        return CopyAssistantPrompt{std::move(displayName), {}, std::move(promptID), std::move(subject)};
    }

    const Value& value() const { return value_; }
    template <class T>
    const T* as() const
    {
        return std::get_if<T>(&value_);
    }
    template <class T>
    T* as()
    {
        return std::get_if<T>(&value_);
    }

    const std::string& displayName() const;
    // The text the action copies or saves; the URL for openDocumentation.
    const std::string& content() const;

    bool operator==(const AppIssueAction&) const = default;

private:
    Value value_;
};

// One finding shown to the user. The English texts are what exports and
// stored records hold; AppIssueLocalizedDisplay shows them in the interface
// language from their keys.
struct AppIssue {
    std::string id;  // stable dotted identifier, e.g. "privacy.mainManifestMissing"
    AppIssueSeverity severity = AppIssueSeverity::info;
    AppIssueCategory category = AppIssueCategory::other;
    std::string title;
    std::string impact;
    std::optional<std::string> why;
    std::string fix;
    std::optional<std::string> docURL;
    std::vector<AppIssueAction> actions;
    std::optional<AppIssueFixKind> fixKind;
    IssueConfidence confidence = IssueConfidence::confirmed;
    std::vector<std::string> evidence;
    std::optional<std::string> appleRejectionCode;  // e.g. "ITMS-91053" or a guideline number
    // title, impact, why and fix as keys of the text table with their
    // arguments, put into words in the interface language when shown; none
    // where the English text has no key (a checker message read from an
    // older file), which is then shown as it is.
    std::optional<IssueText> titleText;
    std::optional<IssueText> impactText;
    std::optional<IssueText> whyText;
    std::optional<IssueText> fixText;

    bool operator==(const AppIssue&) const = default;
};

}  // namespace quorvane
