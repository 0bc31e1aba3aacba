#include "QuorvaneCore/Assistance/AITexts.hpp"

namespace quorvane::ai_texts {

std::string modeFast() { return "Fast"; }
std::string modeExpert() { return "Expert"; }
std::string taglineFast() { return "Quick explanations"; }
std::string taglineExpert() { return "Deep release plan"; }
std::string usageTierLow() { return "low"; }
std::string usageTierHigher() { return "higher"; }

std::string httpError(long status) { return "AI provider error " + std::to_string(status) + "."; }
std::string missingAPIKey() { return "No AI API key configured."; }
std::string invalidResponse() { return "Unexpected response format."; }
std::string invalidAPIKey() { return "The AI API key contains characters that are not allowed."; }
std::string providerFailed() { return "The AI provider could not finish the answer."; }
std::string cancelled() { return "The AI request was cancelled."; }

std::string keyEmpty() { return "Enter an API key first."; }
std::string keyInvalidCharacters() { return "The API key contains characters that are not allowed."; }
std::string keyringUnavailable() { return "No keyring is available to store the API key."; }
std::string keyringFailed(std::string_view detail)
{
    std::string out = "The keyring could not complete the request.";
    if (!detail.empty()) {
        out += " ";
        out += detail;
    }
    return out;
}

}  // namespace quorvane::ai_texts
