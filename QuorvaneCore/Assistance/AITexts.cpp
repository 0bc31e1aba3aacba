#include "QuorvaneCore/Assistance/AITexts.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::ai_texts {

namespace L = LocalizedString;

std::string modeFast(const LocalizationBundle& in) { return L::aiModelModeFast(in); }
std::string modeExpert(const LocalizationBundle& in) { return L::aiModelModeExpert(in); }
std::string taglineFast(const LocalizationBundle& in) { return L::aiModelTaglineFast(in); }
std::string taglineExpert(const LocalizationBundle& in) { return L::aiModelTaglineExpert(in); }
std::string usageTierLow(const LocalizationBundle& in) { return L::aiUsageTierLow(in); }
std::string usageTierHigher(const LocalizationBundle& in) { return L::aiUsageTierHigher(in); }

// The explainer's error texts are plain English, like the providers'
// messages they stand beside.
std::string httpError(long status) { return "AI provider error " + std::to_string(status) + "."; }
std::string missingAPIKey() { return "No AI API key configured."; }
std::string invalidResponse() { return "Unexpected response format."; }
std::string invalidAPIKey() { return "The AI API key contains characters that are not allowed."; }
std::string providerFailed() { return "The AI provider could not finish the answer."; }
std::string tooLarge() { return "The AI provider's answer was larger than allowed and was stopped."; }
std::string cancelled() { return "The AI request was cancelled."; }

std::string keyEmpty(const LocalizationBundle& in) { return L::text(in, "Enter an API key first."); }
std::string keyInvalidCharacters(const LocalizationBundle& in)
{
    return L::text(in, "The API key contains characters that are not allowed.");
}
std::string keyringUnavailable(const LocalizationBundle& in)
{
    return L::text(in, "No keyring is available to store the API key.");
}
std::string keyringNoAnswer(const LocalizationBundle& in)
{
    return L::text(in, "The keyring did not answer. If it is locked, unlock it and try again.");
}
std::string keyringFailed(std::string_view detail, const LocalizationBundle& in)
{
    std::string out = L::text(in, "The keyring could not complete the request.");
    if (!detail.empty()) {
        out += " ";
        out += detail;
    }
    return out;
}

}  // namespace quorvane::ai_texts
