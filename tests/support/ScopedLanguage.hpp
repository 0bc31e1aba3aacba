#pragma once
// Runs a test in one interface language: installs fresh in-memory
// preferences whose "appLanguage" is the given code, and puts the previous
// preferences back when it goes out of scope.

#include "QuorvaneCore/Model/Preferences.hpp"

#include <memory>
#include <string>

namespace quorvane::testing {

class ScopedLanguage {
public:
    explicit ScopedLanguage(const std::string& code);
    ~ScopedLanguage();
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

    // Switches the language while the scope lasts.
    void use(const std::string& code);

private:
    std::shared_ptr<Preferences> saved_;
    std::shared_ptr<InMemoryPreferences> preferences_;
};

}  // namespace quorvane::testing
