/*
 * Picks the hosts for AI requests and builds the explainer around them. An address from the
 * environment or the preferences replaces both providers' endpoints only after passing a loopback
 * check; otherwise the defaults in the options stand. A separate helper loads fixture keys into an
 * in-memory store.
 */
#include "Quorvane/Issues/AIExplainerSetup.hpp"

#include <cstdlib>

#include "QuorvaneCore/Assistance/AIExplainer.hpp"
#include "QuorvaneCore/Assistance/AIKeyStore.hpp"
#include "QuorvaneCore/Infrastructure/Log.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"

namespace quorvane::issues {

namespace {
constexpr std::string_view logCategory = "ai";
}  // namespace

std::optional<std::string> aiEndpointOverride(const quorvane::Preferences& preferences)
{
    std::optional<std::string> chosen;
    // An empty variable counts as unset and lets the preference speak. A non-empty one wins
    // outright: if it then fails the loopback check, the preference is not tried.
    if (const char* variable = std::getenv(aiEndpointEnvironmentVariable); variable != nullptr && *variable != '\0') {
        chosen = variable;
    } else if (auto stored = preferences.string(aiEndpointPreferenceKey); stored && !stored->empty()) {
        chosen = std::move(stored);
    }
    if (!chosen) {
        return std::nullopt;
    }
    if (!quorvane::isLoopbackAIEndpoint(*chosen)) {
        quorvane::log::warning(logCategory,
                               "The AI endpoint setting is not a loopback http address; the providers' hosts are used");
        return std::nullopt;
    }
    return chosen;
}

std::shared_ptr<const quorvane::AIExplainer> makeAIExplainer(std::shared_ptr<const quorvane::Preferences> preferences)
{
    quorvane::AIExplainer::Options options;
    if (preferences) {
        if (auto address = aiEndpointOverride(*preferences)) {
            options.endpoints.anthropic = *address;
            options.endpoints.openAI = *address;
        }
    }
    return std::make_shared<const quorvane::AIExplainer>(options, std::move(preferences));
}

void addFixtureKeys(quorvane::InMemoryAIKeyStore& keys, const QJsonObject& fixture)
{
    const QJsonObject given = fixture.value(QStringLiteral("aiKeys")).toObject();
    // A missing or non-object "aiKeys" gives an empty object, so nothing is set; names that match
    // no provider are skipped.
    for (auto it = given.begin(); it != given.end(); ++it) {
        if (const auto provider = quorvane::aiProviderFromRawValue(it.key().toStdString())) {
            keys.setRawSecret(*provider, it.value().toString().toStdString());
        }
    }
}

}  // namespace quorvane::issues
