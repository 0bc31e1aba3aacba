/*
 * Implements the typed reads of Preferences, the process-wide store and the in-memory store. Typed
 * reads go through the virtual value(), so they work the same over any implementation. One mutex
 * guards the pointer to the process-wide store, while each InMemoryPreferences guards its own
 * values.
 */
#include "QuorvaneCore/Model/Preferences.hpp"

namespace quorvane {

namespace {
template <typename T>
std::optional<T> typed(const Preferences& prefs, std::string_view key)
{
    auto v = prefs.value(key);
    if (!v) {
        return std::nullopt;
    }
    // The held type must match exactly, with no conversion: a stored string "true" reads as absent
    // through boolean(), which then gives the fallback in the two-argument form.
    if (auto* p = std::get_if<T>(&*v)) {
        return *p;
    }
    return std::nullopt;
}
}  // namespace

std::optional<std::string> Preferences::string(std::string_view key) const { return typed<std::string>(*this, key); }
std::optional<bool> Preferences::boolean(std::string_view key) const { return typed<bool>(*this, key); }
std::optional<std::int64_t> Preferences::integer(std::string_view key) const { return typed<std::int64_t>(*this, key); }
std::optional<std::vector<std::string>> Preferences::stringList(std::string_view key) const
{
    return typed<std::vector<std::string>>(*this, key);
}

std::string Preferences::string(std::string_view key, std::string_view fallback) const
{
    auto v = string(key);
    return v ? *v : std::string(fallback);
}

bool Preferences::boolean(std::string_view key, bool fallback) const
{
    auto v = boolean(key);
    return v ? *v : fallback;
}

namespace {
std::mutex standardMutex;
std::shared_ptr<Preferences>& standardStore()
{
    // Built on the first call, so code that runs during static initialisation also finds a store.
    static std::shared_ptr<Preferences> store = std::make_shared<InMemoryPreferences>();
    return store;
}
}  // namespace

std::shared_ptr<Preferences> Preferences::standard()
{
    std::lock_guard lock(standardMutex);
    // The caller gets its own shared_ptr, which keeps this store alive even if setStandard
    // replaces it meanwhile.
    return standardStore();
}

void Preferences::setStandard(std::shared_ptr<Preferences> store)
{
    if (!store) {
        store = std::make_shared<InMemoryPreferences>();
    }
    std::lock_guard lock(standardMutex);
    standardStore() = std::move(store);
}

std::optional<PreferenceValue> InMemoryPreferences::value(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void InMemoryPreferences::setValue(std::string_view key, PreferenceValue value)
{
    std::lock_guard lock(mutex_);
    // The new value may change the type: after true is overwritten with the integer 3, boolean()
    // finds nothing and integer() gives 3.
    values_.insert_or_assign(std::string(key), std::move(value));
}

void InMemoryPreferences::removeValue(std::string_view key)
{
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
    }
}

}  // namespace quorvane
