/*
 * Swaps the standard Preferences object for an in-memory one; the old one is fetched before the
 * swap so the destructor can restore it.
 */
#include "tests/support/ScopedLanguage.hpp"

namespace quorvane::testing {

ScopedLanguage::ScopedLanguage(const std::string& code)
    : saved_(Preferences::standard()), preferences_(std::make_shared<InMemoryPreferences>())
{
    Preferences::setStandard(preferences_);
    use(code);
}

ScopedLanguage::~ScopedLanguage() { Preferences::setStandard(saved_); }

void ScopedLanguage::use(const std::string& code) { preferences_->setValue("appLanguage", code); }

}  // namespace quorvane::testing
