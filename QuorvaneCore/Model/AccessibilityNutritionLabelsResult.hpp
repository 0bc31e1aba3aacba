#pragma once
// The accessibility nutrition-label evaluation of a build: status, signals
// (also grouped by label) and recommendations.

#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The labels under which signals are filed; the raw text is the map key.
// There is none for "Differentiate Without Color Alone".
enum class AccessibilityNutritionLabelKey {
    voiceOver,
    voiceControl,
    largerText,
    darkInterface,
    sufficientContrast,
    reducedMotion,
    captions,
    audioDescriptions,
};

template <>
struct json::EnumTable<AccessibilityNutritionLabelKey> {
    static constexpr std::array<std::pair<AccessibilityNutritionLabelKey, std::string_view>, 8> cases{{
        {AccessibilityNutritionLabelKey::voiceOver, "VoiceOver"},
        {AccessibilityNutritionLabelKey::voiceControl, "Voice Control"},
        {AccessibilityNutritionLabelKey::largerText, "Larger Text"},
        {AccessibilityNutritionLabelKey::darkInterface, "Dark Interface"},
        {AccessibilityNutritionLabelKey::sufficientContrast, "Sufficient Contrast"},
        {AccessibilityNutritionLabelKey::reducedMotion, "Reduced Motion"},
        {AccessibilityNutritionLabelKey::captions, "Captions"},
        {AccessibilityNutritionLabelKey::audioDescriptions, "Audio Descriptions"},
    }};
};

struct AccessibilityNutritionLabelsResult {
    enum class Status { good, needsAttention };

    Status status = Status::good;
    std::vector<std::string> detectedSignals;  // first-recorded order, no repeats
    // Label raw text -> its signals in recording order. Key order plays no part.
    std::map<std::string, std::vector<std::string>> signalsByLabel;
    std::vector<std::string> recommendations;

    bool needsAttention() const { return status == Status::needsAttention; }

    // "signalsByLabel" is read only if present; the other three are required.
    static AccessibilityNutritionLabelsResult fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const AccessibilityNutritionLabelsResult&) const = default;
};

template <>
struct json::EnumTable<AccessibilityNutritionLabelsResult::Status> {
    static constexpr std::array<std::pair<AccessibilityNutritionLabelsResult::Status, std::string_view>, 2> cases{{
        {AccessibilityNutritionLabelsResult::Status::good, "good"},
        {AccessibilityNutritionLabelsResult::Status::needsAttention, "needsAttention"},
    }};
};

}  // namespace quorvane
