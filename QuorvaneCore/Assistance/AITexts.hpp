#pragma once
// Every user-facing text of the AI explainer and the key store, in one place.

#include <string>
#include <string_view>

namespace quorvane::ai_texts {

// Model menu labels.
std::string modeFast();
std::string modeExpert();
std::string taglineFast();
std::string taglineExpert();
std::string usageTierLow();
std::string usageTierHigher();

// Explainer errors.
std::string httpError(long status);
std::string missingAPIKey();
std::string invalidResponse();
std::string invalidAPIKey();
std::string providerFailed();
std::string tooLarge();
std::string cancelled();

// Key store errors.
std::string keyEmpty();
std::string keyInvalidCharacters();
std::string keyringUnavailable();
std::string keyringFailed(std::string_view detail);
std::string keyringNoAnswer();

}  // namespace quorvane::ai_texts
