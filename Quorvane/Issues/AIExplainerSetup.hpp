#pragma once
// The explainer every window's issue cards talk to: the providers' own
// https hosts, unless QUORVANE_AI_ENDPOINT (or the preference
// "quorvane.ai.endpoint") names a loopback http address, where a stand-in
// provider of a test answers both providers' requests. Any other address in
// that setting is ignored: the keys only ever go to the providers or to this
// machine.

#include <QJsonObject>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {
class AIExplainer;
class InMemoryAIKeyStore;
class Preferences;
}  // namespace quorvane

namespace quorvane::issues {

inline constexpr std::string_view aiEndpointPreferenceKey = "quorvane.ai.endpoint";
inline constexpr const char* aiEndpointEnvironmentVariable = "QUORVANE_AI_ENDPOINT";

// The loopback address the requests go to instead of the providers' hosts:
// the environment variable first, then the preference; nothing when neither
// names a loopback http address.
std::optional<std::string> aiEndpointOverride(const quorvane::Preferences& preferences);

// The explainer with that address (or the providers' hosts); the remote
// model overrides are read from preferences.
std::shared_ptr<const quorvane::AIExplainer> makeAIExplainer(std::shared_ptr<const quorvane::Preferences> preferences);

// The keys of a view fixture's "aiKeys" object (provider raw value to key),
// for the previews of the harness.
void addFixtureKeys(quorvane::InMemoryAIKeyStore& keys, const QJsonObject& fixture);

}  // namespace quorvane::issues
