#pragma once
// Build-time signals of the accessibility features behind Apple's
// Accessibility Nutrition Labels: Info.plist (spoken name, appearance), the
// accessibility-related interfaces the executables name, and asset catalogs,
// storyboards and XIBs with dark, high-contrast or accessibility data. The
// signal and recommendation texts are looked up in the interface language at
// scan time. Never fails.

#include "QuorvaneCore/Infrastructure/SearchedText.hpp"
#include "QuorvaneCore/Model/AccessibilityNutritionLabelsResult.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvane {

class BundleModel;

// One evaluated feature and its Apple criteria page.
struct AccessibilityFeatureCriteria {
    std::string_view name;
    std::string_view criteriaPath;
    bool buildTimeCheckable = false;

    std::string criteriaURL() const;
    bool operator==(const AccessibilityFeatureCriteria&) const = default;
};

namespace AccessibilityEvaluationCriteria {

inline constexpr std::string_view criteriaBaseURL =
    "https://developer.apple.com/help/app-store-connect/manage-app-accessibility/";
inline constexpr std::string_view overviewURL =
    "https://developer.apple.com/help/app-store-connect/manage-app-accessibility/"
    "overview-of-accessibility-nutrition-labels/";
inline constexpr std::string_view manageLabelsURL =
    "https://developer.apple.com/help/app-store-connect/manage-app-accessibility/manage-accessibility-nutrition-labels";
inline constexpr std::string_view higAccessibilityURL =
    "https://developer.apple.com/design/human-interface-guidelines/accessibility";
inline constexpr std::string_view wwdcSessionURL = "https://developer.apple.com/videos/play/wwdc2025/224/";

inline constexpr std::array<AccessibilityFeatureCriteria, 9> features{{
    {"VoiceOver", "voiceover-evaluation-criteria", false},
    {"Voice Control", "voice-control-evaluation-criteria", false},
    {"Larger Text", "larger-text-evaluation-criteria", false},
    {"Dark Interface", "dark-interface-evaluation-criteria", true},
    {"Differentiate Without Color Alone", "differentiate-without-color-alone-evaluation-criteria", false},
    {"Sufficient Contrast", "sufficient-contrast-evaluation-criteria", false},
    {"Reduced Motion", "reduced-motion-evaluation-criteria", false},
    {"Captions", "captions-evaluation-criteria", false},
    {"Audio Descriptions", "audio-descriptions-evaluation-criteria", false},
}};

}  // namespace AccessibilityEvaluationCriteria

// The raw text of a label key ("VoiceOver", ...), and the key of a raw text.
std::string_view rawValue(AccessibilityNutritionLabelKey key);
std::optional<AccessibilityNutritionLabelKey> accessibilityLabelKey(std::string_view raw);
inline constexpr std::array<AccessibilityNutritionLabelKey, 8> allAccessibilityLabelKeys{
    AccessibilityNutritionLabelKey::voiceOver,          AccessibilityNutritionLabelKey::voiceControl,
    AccessibilityNutritionLabelKey::largerText,         AccessibilityNutritionLabelKey::darkInterface,
    AccessibilityNutritionLabelKey::sufficientContrast, AccessibilityNutritionLabelKey::reducedMotion,
    AccessibilityNutritionLabelKey::captions,           AccessibilityNutritionLabelKey::audioDescriptions};

struct AccessibilityNutritionLabelsChecker {
    using SignalPair = std::pair<std::string, AccessibilityNutritionLabelKey>;
    // Executable path -> its already extracted binary text.
    using BinaryTexts = std::map<std::filesystem::path, std::string>;
    // Reads an executable's binary text (the binary inspector's text).
    using BinaryTextReader = std::function<std::string(const std::filesystem::path&)>;

    struct MarkerGroup {
        AccessibilityNutritionLabelKey key;
        std::string (*signalText)(const LocalizationBundle&);  // looked up in the language given
        std::vector<std::string_view> markers;
    };
    static const std::vector<MarkerGroup>& markerGroups();

    struct BundleFSScanResult {
        std::int64_t imageSetCount = 0;
        std::int64_t darkCount = 0;
        std::int64_t contrastCount = 0;
        std::int64_t storyboardCount = 0;
        std::int64_t xibCount = 0;
        bool operator==(const BundleFSScanResult&) const = default;
    };

    // readBinaryText reads executables not given in binaryTexts; without it
    // the binary inspector's text is read. The signals and recommendations
    // are worded in language.
    static AccessibilityNutritionLabelsResult check(const std::filesystem::path& bundlePath,
                                                    const BinaryTexts& binaryTexts,
                                                    const BinaryTextReader& readBinaryText = {},
                                                    const LocalizationBundle& language = LocalizedString::localizationBundle());
    // The same over the model of the app folder the scan reads: its
    // Info.plist, file tree and binaries.
    static AccessibilityNutritionLabelsResult check(const BundleModel& model, const BinaryTexts& binaryTexts,
                                                    const BinaryTextReader& readBinaryText = {},
                                                    const LocalizationBundle& language = LocalizedString::localizationBundle());

    static void recordSignal(const std::string& signal, AccessibilityNutritionLabelKey key,
                             std::vector<std::string>& detectedSignals,
                             std::map<std::string, std::vector<std::string>>& signalsByLabel);

    // The readers below go through model when one is given.
    static void collectBinarySignals(const std::filesystem::path& bundlePath,
                                     const std::optional<std::filesystem::path>& mainExecutablePath,
                                     const BinaryTexts& binaryTexts, const BinaryTextReader& readBinaryText,
                                     std::vector<std::string>& detectedSignals,
                                     std::map<std::string, std::vector<std::string>>& signalsByLabel,
                                     const BundleModel* model = nullptr, const LocalizationBundle& language = LocalizedString::localizationBundle());
    static std::vector<SignalPair> signalsForBinary(const std::filesystem::path& executable,
                                                    const BinaryTexts& binaryTexts,
                                                    const BinaryTextReader& readBinaryText,
                                                    const BundleModel* model = nullptr, const LocalizationBundle& language = LocalizedString::localizationBundle());
    static std::vector<SignalPair> binarySignals(const SearchedText& text, const LocalizationBundle& language = LocalizedString::localizationBundle());
    // Every marker of the groups, for one pass over a binary's text.
    static std::vector<std::string> textPatterns();
    static std::optional<std::filesystem::path> locateMainExecutable(const std::filesystem::path& bundlePath,
                                                                     const BundleModel* model = nullptr);
    static BundleFSScanResult scanBundleFileSystem(const std::filesystem::path& bundlePath);
    static BundleFSScanResult scanBundleFileSystem(const BundleModel& model);

private:
    static AccessibilityNutritionLabelsResult checkBundle(const std::filesystem::path& bundlePath,
                                                          const BundleModel* model, const BinaryTexts& binaryTexts,
                                                          const BinaryTextReader& readBinaryText,
                                                          const LocalizationBundle& language);
    static BundleFSScanResult scanBundleFiles(const std::filesystem::path& bundlePath, const BundleModel* model);
};

}  // namespace quorvane
