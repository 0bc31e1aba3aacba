#include "QuorvaneCore/Infrastructure/Log.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace qlog = quorvane::log;
using qlog::Level;

namespace {

// Puts QUORVANE_LOG and the default sink back after each test.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* value = std::getenv("QUORVANE_LOG");
        saved_ = value ? std::optional<std::string>(value) : std::nullopt;
    }
    void TearDown() override
    {
        if (saved_) {
            ::setenv("QUORVANE_LOG", saved_->c_str(), 1);
        } else {
            ::unsetenv("QUORVANE_LOG");
        }
        qlog::setSink(nullptr);
    }

private:
    std::optional<std::string> saved_;
};

// Whether a level is worth building a message for follows where the
// message would go: the default sink's QUORVANE_LOG rule, any sink of the
// caller's, nothing while silenced.
TEST_F(LogTest, EnabledFollowsWhereMessagesGo)
{
    struct Case {
        const char* environment;  // QUORVANE_LOG, null when unset
        bool sink;
        bool silenced;
        std::vector<bool> enabled;  // debug, info, warning, error
    };
    const std::vector<Case> cases = {
        {nullptr, false, false, {false, false, true, true}},
        {"debug", false, false, {true, true, true, true}},
        {"quiet", false, false, {false, false, false, false}},
        {"quiet", true, false, {true, true, true, true}},
        {nullptr, true, true, {false, false, false, false}},
        {"debug", false, true, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        if (c.environment) {
            ::setenv("QUORVANE_LOG", c.environment, 1);
        } else {
            ::unsetenv("QUORVANE_LOG");
        }
        qlog::setSink(c.sink ? qlog::Sink([](Level, std::string_view, std::string_view) {}) : nullptr);
        if (c.silenced) {
            qlog::silence();
        }
        const std::vector<bool> enabled = {qlog::enabled(Level::debug), qlog::enabled(Level::info),
                                           qlog::enabled(Level::warning), qlog::enabled(Level::error)};
        EXPECT_EQ(enabled, c.enabled) << (c.environment ? c.environment : "unset") << " sink " << c.sink
                                      << " silenced " << c.silenced;
    }
}

// Silencing drops what a sink set before would have received; the next sink
// set receives messages again.
TEST_F(LogTest, SilenceLastsUntilTheNextSink)
{
    std::vector<std::string> received;
    const auto sink = [&](Level, std::string_view, std::string_view message) { received.emplace_back(message); };
    qlog::setSink(sink);
    qlog::error("test", "one");
    qlog::silence();
    qlog::error("test", "two");
    qlog::setSink(sink);
    qlog::info("test", "three");
    EXPECT_EQ(received, (std::vector<std::string>{"one", "three"}));
}

}  // namespace
