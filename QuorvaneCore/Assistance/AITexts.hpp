#pragma once
// Every user-facing text of the AI explainer and the key store, in one place.
// The translated ones are in the language given, by default the interface
// language.

#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <string>
#include <string_view>

namespace quorvane::ai_texts {

// Model menu labels.
std::string modeFast(const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string modeExpert(const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string taglineFast(const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string taglineExpert(const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string usageTierLow(const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string usageTierHigher(const LocalizationBundle& in = LocalizedString::localizationBundle());

// Explainer errors.
std::string httpError(long status);
std::string missingAPIKey();
std::string invalidResponse();
std::string invalidAPIKey();
std::string providerFailed();
std::string tooLarge();
std::string cancelled();

// Key store errors.
std::string keyEmpty(const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string keyInvalidCharacters(const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string keyringUnavailable(const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string keyringFailed(std::string_view detail,
                          const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string keyringNoAnswer(const LocalizationBundle& in = LocalizedString::localizationBundle());

}  // namespace quorvane::ai_texts
