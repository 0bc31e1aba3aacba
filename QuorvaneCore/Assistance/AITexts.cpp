#include "QuorvaneCore/Assistance/AITexts.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::ai_texts {

namespace L = LocalizedString;

std::string modeFast() { return L::aiModelModeFast(); }
std::string modeExpert() { return L::aiModelModeExpert(); }
std::string taglineFast() { return L::aiModelTaglineFast(); }
std::string taglineExpert() { return L::aiModelTaglineExpert(); }
std::string usageTierLow() { return L::aiUsageTierLow(); }
std::string usageTierHigher() { return L::aiUsageTierHigher(); }

// The explainer's error texts are plain English, like the providers'
// messages they stand beside.
std::string httpError(long status) { return "AI provider error " + std::to_string(status) + "."; }
std::string missingAPIKey() { return "No AI API key configured."; }
std::string invalidResponse() { return "Unexpected response format."; }
std::string invalidAPIKey() { return "The AI API key contains characters that are not allowed."; }
std::string providerFailed() { return "The AI provider could not finish the answer."; }
std::string tooLarge() { return "The AI provider's answer was larger than allowed and was stopped."; }
std::string cancelled() { return "The AI request was cancelled."; }

std::string keyEmpty() { return L::text("Enter an API key first."); }
std::string keyInvalidCharacters() { return L::text("The API key contains characters that are not allowed."); }
std::string keyringUnavailable() { return L::text("No keyring is available to store the API key."); }
std::string keyringNoAnswer()
{
    return L::text("The keyring did not answer. If it is locked, unlock it and try again.");
}
std::string keyringFailed(std::string_view detail)
{
    std::string out = L::text("The keyring could not complete the request.");
    if (!detail.empty()) {
        out += " ";
        out += detail;
    }
    return out;
}

}  // namespace quorvane::ai_texts
