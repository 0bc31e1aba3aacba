#include "QuorvaneCore/Assistance/AIKeyStore.hpp"
#include "QuorvaneCore/Assistance/SecretServiceKeyStore.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

namespace quorvane {
namespace {

using ErrorKind = AIKeyStoreError::Kind;

TEST(AIKeyStoreChecks, KeysAreTrimmedAndControlCharactersRefused)
{
    const struct {
        const char* label;
        std::string_view raw;
        std::string key;
        std::optional<ErrorKind> problem;
    } cases[] = {
        {"plain", "sk-ant-abc123", "sk-ant-abc123", std::nullopt},
        {"spaces and line breaks", "  sk-ant-abc123 \r\n", "sk-ant-abc123", std::nullopt},
        {"tabs", "\tsk-abc\t", "sk-abc", std::nullopt},
        {"no-break, zero-width spaces and a byte-order mark", "\xC2\xA0\xEF\xBB\xBFsk-abc\xE2\x80\x8B\xE3\x80\x80",
         "sk-abc", std::nullopt},
        {"inner space kept", "sk abc", "sk abc", std::nullopt},
        {"non-ASCII kept", "cl\xC3\xA9-\xF0\x9F\x94\x91", "cl\xC3\xA9-\xF0\x9F\x94\x91", std::nullopt},
        {"empty", "", "", ErrorKind::emptyKey},
        {"only whitespace", " \n\t\xC2\xA0", "", ErrorKind::emptyKey},
        {"inner line break", "sk-ant-\nabc", "", ErrorKind::invalidCharacters},
        {"inner tab", "sk-ant-\tabc", "", ErrorKind::invalidCharacters},
        {"NUL", std::string_view("sk-\0abc", 7), "", ErrorKind::invalidCharacters},
        {"DEL", "sk-\x7F" "abc", "", ErrorKind::invalidCharacters},
        {"C1 control", "sk-\xC2\x85x-abc", "", ErrorKind::invalidCharacters},
        {"escape", "sk-\x1B[31m", "", ErrorKind::invalidCharacters},
        {"malformed UTF-8", "sk-\xC3", "", ErrorKind::invalidCharacters},
        {"encoded surrogate", "sk-\xED\xA0\x80", "", ErrorKind::invalidCharacters},
    };
    for (const auto& c : cases) {
        const auto checked = checkAPIKey(c.raw);
        EXPECT_EQ(checked.key, c.key) << c.label;
        EXPECT_EQ(checked.problem, c.problem) << c.label;
    }
}

TEST(AIKeyStoreChecks, MaskedForm)
{
    const struct {
        std::string_view key;
        AIProvider provider;
        std::optional<std::string> masked;
    } cases[] = {
        {"sk-ant-api03-abcdWXYZ", AIProvider::anthropic, "sk-ant-\u2026WXYZ"},
        {"sk-proj-abcd1234", AIProvider::openAI, "sk-\u2026" "1234"},
        {"12345678", AIProvider::anthropic, "sk-ant-\u2026" "5678"},  // prefix shown whatever the key starts with
        {"1234567", AIProvider::anthropic, std::nullopt},
        {"", AIProvider::openAI, std::nullopt},
        // User-perceived characters: a flag and an accented letter count once each.
        {"\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7" "abcde" "e\xCC\x81", AIProvider::openAI, std::nullopt},
        {"\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7" "abcdef" "e\xCC\x81", AIProvider::openAI, "sk-\u2026" "def" "e\xCC\x81"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(maskAPIKey(c.key, c.provider), c.masked) << c.key;
    }
}

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv()
    {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The same behaviour from every store: in memory always, and the Secret
// Service when one answers (CI runs these inside a private session bus with
// an unlocked keyring). The keyring tests use a service name of their own so
// they never touch the keys of the person running them.
enum class Backend { memory, secretService };

// A service name of the running test's own, so tests run side by side on
// one keyring never see each other's keys.
std::string serviceOfThisTest()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("com.quorvane.app.tests.") + info->test_suite_name() + "." + info->name();
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}

void PrintTo(Backend backend, std::ostream* out) { *out << (backend == Backend::memory ? "memory" : "Secret Service"); }

class AIKeyStoreBehaviour : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        if (GetParam() == Backend::memory) {
            store_ = std::make_unique<InMemoryAIKeyStore>();
            return;
        }
        const auto availability = SecretServiceKeyStore::probe(std::chrono::seconds(2));
        if (!availability.available) {
            if (std::getenv("QUORVANE_REQUIRE_SECRET_SERVICE") != nullptr) {
                FAIL() << "Secret Service required but unavailable: " << availability.reason;
            }
            GTEST_SKIP() << "No Secret Service: " << availability.reason;
        }
        store_ = std::make_unique<SecretServiceKeyStore>(serviceOfThisTest());
        clear();
    }
    void TearDown() override
    {
        if (store_) {
            clear();
        }
    }
    void clear()
    {
        for (AIProvider provider : allAIProviders) {
            ASSERT_FALSE(store_->deleteKey(provider));
        }
    }
    AIKeyStore& store() { return *store_; }

private:
    std::unique_ptr<AIKeyStore> store_;
};

TEST_P(AIKeyStoreBehaviour, SaveLoadReplaceDelete)
{
    EXPECT_FALSE(store().loadKey(AIProvider::anthropic));
    EXPECT_FALSE(store().hasKey(AIProvider::anthropic));
    EXPECT_FALSE(store().maskedKey(AIProvider::anthropic));

    ASSERT_EQ(store().saveKey("  sk-ant-first-key-1111\n", AIProvider::anthropic), std::nullopt);
    EXPECT_EQ(store().loadKey(AIProvider::anthropic), "sk-ant-first-key-1111");
    ASSERT_EQ(store().saveKey("sk-ant-second-key-2222", AIProvider::anthropic), std::nullopt);
    EXPECT_EQ(store().loadKey(AIProvider::anthropic), "sk-ant-second-key-2222");
    EXPECT_TRUE(store().hasKey(AIProvider::anthropic));
    EXPECT_EQ(store().maskedKey(AIProvider::anthropic), "sk-ant-\u2026" "2222");

    // Providers are independent.
    EXPECT_FALSE(store().hasKey(AIProvider::openAI));
    ASSERT_EQ(store().saveKey("sk-proj-openai-9999", AIProvider::openAI), std::nullopt);
    ASSERT_EQ(store().deleteKey(AIProvider::anthropic), std::nullopt);
    EXPECT_FALSE(store().loadKey(AIProvider::anthropic));
    EXPECT_EQ(store().loadKey(AIProvider::openAI), "sk-proj-openai-9999");
    EXPECT_EQ(store().maskedKey(AIProvider::openAI), "sk-\u2026" "9999");

    // Deleting what is not there succeeds.
    EXPECT_EQ(store().deleteKey(AIProvider::anthropic), std::nullopt);
}

TEST_P(AIKeyStoreBehaviour, RefusedKeysLeaveTheStoredOneAlone)
{
    ASSERT_EQ(store().saveKey("sk-ant-kept-key-0000", AIProvider::anthropic), std::nullopt);
    const auto empty = store().saveKey(" \n ", AIProvider::anthropic);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->kind, ErrorKind::emptyKey);
    const auto control = store().saveKey("sk-ant-\x07-bell", AIProvider::anthropic);
    ASSERT_TRUE(control);
    EXPECT_EQ(control->kind, ErrorKind::invalidCharacters);
    EXPECT_FALSE(control->description().empty());
    EXPECT_EQ(store().loadKey(AIProvider::anthropic), "sk-ant-kept-key-0000");
}

TEST_P(AIKeyStoreBehaviour, NonASCIIKeyRoundTrips)
{
    ASSERT_EQ(store().saveKey("cl\xC3\xA9-\xF0\x9F\x94\x91-secret", AIProvider::openAI), std::nullopt);
    EXPECT_EQ(store().loadKey(AIProvider::openAI), "cl\xC3\xA9-\xF0\x9F\x94\x91-secret");
}

INSTANTIATE_TEST_SUITE_P(, AIKeyStoreBehaviour, ::testing::Values(Backend::memory, Backend::secretService),
                         [](const ::testing::TestParamInfo<Backend>& param) {
                             return param.param == Backend::memory ? std::string("InMemory")
                                                                   : std::string("SecretService");
                         });

TEST(AIKeyStoreInMemory, KeysStoredByOthersReadAsTheyAre)
{
    InMemoryAIKeyStore store;
    store.setRawSecret(AIProvider::anthropic, "");
    EXPECT_EQ(store.loadKey(AIProvider::anthropic), "");
    EXPECT_FALSE(store.hasKey(AIProvider::anthropic));
    EXPECT_FALSE(store.maskedKey(AIProvider::anthropic));
    store.setRawSecret(AIProvider::anthropic, " sk-ant-spaced ");
    EXPECT_EQ(store.loadKey(AIProvider::anthropic), " sk-ant-spaced ");
}

class AIKeyStoreSecretService : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto availability = SecretServiceKeyStore::probe(std::chrono::seconds(2));
        if (!availability.available) {
            if (std::getenv("QUORVANE_REQUIRE_SECRET_SERVICE") != nullptr) {
                FAIL() << "Secret Service required but unavailable: " << availability.reason;
            }
            GTEST_SKIP() << "No Secret Service: " << availability.reason;
        }
    }
    void TearDown() override
    {
        for (AIProvider provider : allAIProviders) {
            (void)store.deleteKey(provider);
        }
    }
    SecretServiceKeyStore store{serviceOfThisTest()};
};

TEST_F(AIKeyStoreSecretService, ReplacingLeavesExactlyOneItem)
{
    for (const char* key : {"sk-ant-one-1111", "sk-ant-two-2222", "sk-ant-three-3333"}) {
        ASSERT_EQ(store.saveKey(key, AIProvider::anthropic), std::nullopt);
    }
    EXPECT_EQ(store.itemCount(AIProvider::anthropic), 1u);
    EXPECT_EQ(store.loadKey(AIProvider::anthropic), "sk-ant-three-3333");
    EXPECT_EQ(store.itemCount(AIProvider::openAI), 0u);

    // Another service name sees none of it.
    const SecretServiceKeyStore other(serviceOfThisTest() + ".other");
    EXPECT_FALSE(other.loadKey(AIProvider::anthropic));
}

// A request asked to give up (its caller stopped waiting, or the app ends)
// ends with noAnswer and changes nothing, also when the stop came first.
TEST_F(AIKeyStoreSecretService, AStoppedRequestEndsWithNoAnswerAndChangesNothing)
{
    ASSERT_EQ(store.saveKey("sk-ant-kept-1234", AIProvider::anthropic), std::nullopt);
    std::stop_source stopped;
    stopped.request_stop();
    const auto saved = store.saveKey("sk-ant-other-5678", AIProvider::anthropic, stopped.get_token());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->kind, ErrorKind::noAnswer);
    EXPECT_EQ(saved->description(), "The keyring did not answer. If it is locked, unlock it and try again.");
    const AIKeyRead read = store.readKey(AIProvider::anthropic, stopped.get_token());
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->kind, ErrorKind::noAnswer);
    const auto removed = store.deleteKey(AIProvider::anthropic, stopped.get_token());
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->kind, ErrorKind::noAnswer);
    EXPECT_EQ(store.readKey(AIProvider::anthropic), (AIKeyRead{"sk-ant-kept-1234", std::nullopt}));
}

TEST(AIKeyStoreNoKeyring, SavingWithoutASessionBusIsReportedNotShownAsSaved)
{
    // Runs anywhere: without a configured bus the store does not try one.
    const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", nullptr);
    const ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    EXPECT_FALSE(SecretServiceKeyStore::probe().available);
    SecretServiceKeyStore store("com.quorvane.app.tests");
    const auto error = store.saveKey("sk-ant-nowhere-1234", AIProvider::anthropic);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, ErrorKind::unavailable);
    EXPECT_EQ(error->description(), "No keyring is available to store the API key.");
    EXPECT_FALSE(store.loadKey(AIProvider::anthropic));
    EXPECT_FALSE(store.hasKey(AIProvider::anthropic));
    EXPECT_TRUE(store.deleteKey(AIProvider::anthropic));
}

}  // namespace
}  // namespace quorvane
