#include "QuorvaneCore/Assistance/AIExplainer.hpp"
#include "QuorvaneCore/Assistance/AIKeyStore.hpp"
#include "QuorvaneCore/Assistance/AIModel.hpp"
#include "QuorvaneCore/Assistance/AIProvider.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace quorvane {
namespace {

TEST(AIExplainerModel, StoredIDsMapToTheFourModels)
{
    const struct {
        std::string_view stored;
        AIModel model;
    } cases[] = {
        {"claude-haiku-4-5", AIModel::anthropicFast},
        {"claude-3-5-haiku-20241022", AIModel::anthropicFast},
        {"claude-sonnet-4-5", AIModel::anthropicExpert},
        {"claude-sonnet-4-20250514", AIModel::anthropicExpert},
        {"gpt-5-mini", AIModel::openAIFast},
        {"gpt-5", AIModel::openAIExpert},
        {"gpt-5.2", AIModel::openAIExpert},
        // Exact comparison: case, surrounding space and unknown ids fall back.
        {"GPT-5", AIModel::anthropicFast},
        {" gpt-5", AIModel::anthropicFast},
        {"", AIModel::anthropicFast},
        {"claude-opus", AIModel::anthropicFast},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(aiModelFromStoredID(c.stored), c.model) << c.stored;
        EXPECT_EQ(canonicalStoredID(c.stored), rawValue(c.model)) << c.stored;
    }
}

TEST(AIExplainerModel, RawValuesProvidersAndLabels)
{
    const struct {
        AIModel model;
        std::string_view raw;
        AIProvider provider;
        std::string_view overrideKey;
        std::string mode, tagline, tier;
    } cases[] = {
        {AIModel::anthropicFast, "claude-haiku-4-5", AIProvider::anthropic, "anthropicFast", "Fast",
         "Quick explanations", "low"},
        {AIModel::anthropicExpert, "claude-sonnet-4-5", AIProvider::anthropic, "anthropicExpert", "Expert",
         "Deep release plan", "higher"},
        {AIModel::openAIFast, "gpt-5-mini", AIProvider::openAI, "openAIFast", "Fast", "Quick explanations", "low"},
        {AIModel::openAIExpert, "gpt-5", AIProvider::openAI, "openAIExpert", "Expert", "Deep release plan",
         "higher"},
    };
    ASSERT_EQ(allAIModels.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(allAIModels[i], c.model);
        EXPECT_EQ(rawValue(c.model), c.raw);
        EXPECT_EQ(aiModelFromRawValue(c.raw), c.model);
        EXPECT_EQ(provider(c.model), c.provider);
        EXPECT_EQ(overrideKey(c.model), c.overrideKey);
        EXPECT_EQ(modeLabel(c.model), c.mode);
        EXPECT_EQ(tagline(c.model), c.tagline);
        EXPECT_EQ(usageTier(c.model), c.tier);
    }
    // Construction from a raw value knows only the current ids.
    EXPECT_FALSE(aiModelFromRawValue("gpt-5.2"));
    EXPECT_FALSE(aiModelFromRawValue("anthropicFast"));
}

// The menu labels and the key store's messages, in one language.
std::vector<std::string> labelsAndKeyMessages(const LocalizationBundle& in)
{
    std::vector<std::string> out;
    for (const auto model : allAIModels) {
        out.push_back(modeLabel(model, in));
        out.push_back(tagline(model, in));
        out.push_back(usageTier(model, in));
    }
    using Kind = AIKeyStoreError::Kind;
    for (const auto kind : {Kind::emptyKey, Kind::invalidCharacters, Kind::unavailable, Kind::failed, Kind::noAnswer}) {
        out.push_back(AIKeyStoreError{kind, "locked"}.description(in));
    }
    return out;
}

TEST(AIExplainerModel, LabelsAndKeyMessagesFollowTheLanguageHandedIn)
{
    const std::vector<std::string> codes{"en", "fr", "es"};
    std::map<std::string, std::vector<std::string>> reference;
    for (const auto& code : codes) {
        testing::ScopedLanguage preference(code);
        reference[code] = labelsAndKeyMessages(LocalizedString::localizationBundle());
    }
    for (const auto& code : codes) {
        for (const auto& other : codes) {
            testing::ScopedLanguage preference(other);
            EXPECT_EQ(labelsAndKeyMessages(LocalizedString::localizationBundle(code)), reference[code])
                << code << " with the interface in " << other;
        }
    }
    EXPECT_NE(reference["en"], reference["fr"]);
    EXPECT_NE(reference["en"], reference["es"]);
    EXPECT_NE(reference["fr"], reference["es"]);
}

TEST(AIExplainerModel, ProviderFormsAndJSON)
{
    EXPECT_EQ(rawValue(AIProvider::anthropic), "anthropic");
    EXPECT_EQ(rawValue(AIProvider::openAI), "openAI");
    EXPECT_EQ(aiProviderFromRawValue("openAI"), AIProvider::openAI);
    EXPECT_FALSE(aiProviderFromRawValue("openai"));
    EXPECT_FALSE(aiProviderFromRawValue("OpenAI"));
    EXPECT_EQ(displayName(AIProvider::anthropic), "Anthropic");
    EXPECT_EQ(displayName(AIProvider::openAI), "OpenAI");
    EXPECT_EQ(keyPlaceholder(AIProvider::anthropic), "sk-ant-\u2026");
    EXPECT_EQ(keyPlaceholder(AIProvider::openAI), "sk-proj-\u2026");
    EXPECT_EQ(keyringAccount(AIProvider::anthropic), "anthropic-api-key");
    EXPECT_EQ(keyringAccount(AIProvider::openAI), "openai-api-key");

    EXPECT_EQ(nlohmann::json(AIProvider::openAI).dump(), "\"openAI\"");
    EXPECT_EQ(nlohmann::json::parse("\"anthropic\"").get<AIProvider>(), AIProvider::anthropic);
    EXPECT_ANY_THROW((void)nlohmann::json::parse("\"Anthropic\"").get<AIProvider>());
    EXPECT_ANY_THROW((void)nlohmann::json::parse("1").get<AIProvider>());
}

TEST(AIExplainerModel, RemoteOverridesReplaceTheSentID)
{
    const struct {
        const char* label;
        std::optional<std::string> stored;  // the stored overrides, as written by the app configuration
        std::string expected;               // the id sent for anthropicFast
    } cases[] = {
        {"no overrides", std::nullopt, "claude-haiku-4-5"},
        {"trimmed", R"({"anthropicFast":"  claude-haiku-4-6 \n"})", "claude-haiku-4-6"},
        {"only spaces", R"({"anthropicFast":"   "})", "claude-haiku-4-5"},
        {"other model only", R"({"openAIFast":"gpt-6-mini"})", "claude-haiku-4-5"},
        {"a number spoils the map", R"({"anthropicFast":"claude-x","openAIFast":5})", "claude-haiku-4-5"},
        {"not an object", R"(["anthropicFast","claude-x"])", "claude-haiku-4-5"},
        {"not JSON", "anthropicFast=claude-x", "claude-haiku-4-5"},
        {"vendor-style id", R"({"anthropicFast":"us.anthropic/claude-haiku:4.5@v1_2"})",
         "us.anthropic/claude-haiku:4.5@v1_2"},
        {"quote in id", R"({"anthropicFast":"claude\"x"})", "claude-haiku-4-5"},
        {"inner space", R"({"anthropicFast":"claude x"})", "claude-haiku-4-5"},
        {"control character", R"({"anthropicFast":"claude\u0007x"})", "claude-haiku-4-5"},
        {"overlong", R"({"anthropicFast":")" + std::string(129, 'a') + "\"}", "claude-haiku-4-5"},
        {"longest allowed", R"({"anthropicFast":")" + std::string(128, 'a') + "\"}", std::string(128, 'a')},
    };
    for (const auto& c : cases) {
        InMemoryPreferences preferences;
        if (c.stored) {
            preferences.setValue(aiModelOverridesPreferenceKey, *c.stored);
        }
        EXPECT_EQ(effectiveModelID(AIModel::anthropicFast, preferences), c.expected) << c.label;
        EXPECT_EQ(effectiveModelID(AIModel::openAIExpert, preferences), "gpt-5") << c.label;
    }

    // Written and read back as the app configuration stores them; read anew
    // for every request.
    auto preferences = std::make_shared<InMemoryPreferences>();
    const AIExplainer explainer({}, preferences);
    preferences->setValue(aiModelOverridesPreferenceKey, encodeAIModelOverrides({{"openAIExpert", "gpt-5.1"}}));
    EXPECT_NE(explainer.makeRequest("p", "k", AIModel::openAIExpert)->body.find(R"("model":"gpt-5.1")"),
              std::string::npos);
    preferences->removeValue(aiModelOverridesPreferenceKey);
    EXPECT_NE(explainer.makeRequest("p", "k", AIModel::openAIExpert)->body.find(R"("model":"gpt-5")"),
              std::string::npos);
    EXPECT_FALSE(decodeAIModelOverrides(R"({"a":null})"));
    EXPECT_EQ(decodeAIModelOverrides("{}"), (std::map<std::string, std::string>{}));
}

TEST(AIExplainerModel, CredentialsReadTheModelAndItsKeyTogether)
{
    InMemoryPreferences preferences;
    InMemoryAIKeyStore keys;
    ASSERT_FALSE(keys.saveKey("sk-proj-openai-key-1234", AIProvider::openAI));

    // Only an OpenAI key, a Sonnet model chosen: not configured.
    preferences.setValue(aiExplainerEnabledPreferenceKey, true);
    preferences.setValue(aiModelPreferenceKey, std::string("claude-sonnet-4-5"));
    EXPECT_FALSE(AIExplainer::credentials(preferences, keys));
    EXPECT_FALSE(AIExplainer::isConfigured(preferences, keys));

    preferences.setValue(aiModelPreferenceKey, std::string("gpt-5.2"));
    const auto credentials = AIExplainer::credentials(preferences, keys);
    ASSERT_TRUE(credentials);
    EXPECT_EQ(credentials->model, AIModel::openAIExpert);
    EXPECT_EQ(credentials->apiKey, "sk-proj-openai-key-1234");
    EXPECT_TRUE(AIExplainer::isConfigured(preferences, keys));

    // Switched off: the credentials are there, the explainer is not on.
    preferences.setValue(aiExplainerEnabledPreferenceKey, false);
    EXPECT_FALSE(AIExplainer::isConfigured(preferences, keys));

    // An unknown stored id uses the Anthropic fast model and its key; a key
    // stored empty by another program counts as missing.
    preferences.setValue(aiExplainerEnabledPreferenceKey, true);
    preferences.setValue(aiModelPreferenceKey, std::string("mystery-model"));
    keys.setRawSecret(AIProvider::anthropic, "");
    EXPECT_FALSE(AIExplainer::isConfigured(preferences, keys));
    ASSERT_FALSE(keys.saveKey("sk-ant-anthropic-key", AIProvider::anthropic));
    EXPECT_EQ(AIExplainer::credentials(preferences, keys)->model, AIModel::anthropicFast);
    EXPECT_EQ(AIExplainer::credentials(preferences, keys)->apiKey, "sk-ant-anthropic-key");
}

TEST(AIExplainerModel, EndpointsAreTheProvidersOrLoopback)
{
    const struct {
        std::string url;
        bool allowed;
    } cases[] = {
        {"https://api.anthropic.com", true},
        {"http://127.0.0.1:8080", true},
        {"http://127.0.0.1:8080/", true},
        {"http://localhost:9/proxy/base", true},
        {"http://[::1]:443", true},
        {"http://127.0.0.1", true},
        {"http://api.anthropic.com", false},
        {"https://api.anthropic.com.example.net", false},
        {"https://example.com", false},
        {"http://127.0.0.1:80@example.com", false},
        {"http://127.0.0.1.example.com", false},
        {"http://127.0.0.1:8080/path?x=1", false},
        {"http://127.0.0.1:123456", false},
        {"", false},
    };
    for (const auto& c : cases) {
        AIExplainer::Options options;
        options.endpoints.anthropic = c.url;
        if (c.allowed) {
            EXPECT_NO_THROW(AIExplainer{options}) << c.url;
        } else {
            EXPECT_THROW(AIExplainer{options}, std::invalid_argument) << c.url;
        }
    }
    AIExplainer::Options crossed;
    crossed.endpoints.openAI = "https://api.anthropic.com";
    EXPECT_THROW(AIExplainer{crossed}, std::invalid_argument);
}

TEST(AIExplainerModel, ErrorDescriptions)
{
    using Kind = AIExplainerError::Kind;
    EXPECT_EQ((AIExplainerError{Kind::httpError, 401, {}}.description()), "AI provider error 401.");
    EXPECT_EQ((AIExplainerError{Kind::apiError, 0, "Overloaded"}.description()), "Overloaded");
    EXPECT_EQ((AIExplainerError{Kind::missingAPIKey, 0, {}}.description()), "No AI API key configured.");
    EXPECT_EQ((AIExplainerError{Kind::invalidResponse, 0, {}}.description()), "Unexpected response format.");
}

}  // namespace
}  // namespace quorvane
