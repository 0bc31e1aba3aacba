/*
 * Checks that a scan context pins policy settings and a language to one thread without touching
 * the shared settings. The test reads both values through one helper, first unpinned, then inside
 * a scope, in threads started with and without the carried context, in a nested scope, and after
 * the scopes end.
 */
#include "QuorvaneCore/Criteria/ScanContext.hpp"

#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace quorvane {
namespace {

std::shared_ptr<const PolicyLoader::Snapshot> snapshotWithRisky(std::string name)
{
    // Starts from a copy of the current snapshot, so only the risky frameworks differ from the
    // shared settings.
    auto snapshot = std::make_shared<PolicyLoader::Snapshot>(*PolicyLoader::snapshot());
    snapshot->riskyFrameworks = {std::move(name)};
    return snapshot;
}

struct Seen {
    std::string language;
    std::vector<std::string> risky;
};

Seen seenHere()
{
    return Seen{LocalizedString::currentLanguageCode(),
                PolicyLoader::withPolicyLock([] { return PolicyLoader::loadRiskyFrameworks(); })};
}

// A pinned context holds on its thread whatever the shared settings say, is
// carried into the threads started through carryScanContext, and goes away
// with its scope.
TEST(ScanContext, PinsAreCarriedIntoThreadsAndUndoneByTheirScope)
{
    testing::ScopedLanguage language("en");
    const auto shared = seenHere();
    ASSERT_EQ(shared.language, "en");
    const auto pinned = snapshotWithRisky("PinnedKit");

    {
        const ScanContext::Scope scope(ScanContext{pinned, "fr"});
        // Changing the shared language after pinning gives each source its own value: "en" before,
        // "fr" pinned, "es" shared from here on.
        language.use("es");
        EXPECT_EQ(seenHere().language, "fr");
        EXPECT_EQ(seenHere().risky, std::vector<std::string>{"PinnedKit"});
        EXPECT_EQ(PolicyLoader::lockedRiskyFrameworks(), std::vector<std::string>{"PinnedKit"});
        EXPECT_EQ(PolicyLoader::snapshot(), pinned);

        // The wrapper is built on this thread while the scope is alive. std::launch::async forces
        // a real new thread; a deferred call would run here and see the pin anyway.
        const auto carried = std::async(std::launch::async, carryScanContext([] { return seenHere(); })).get();
        EXPECT_EQ(carried.language, "fr");
        EXPECT_EQ(carried.risky, std::vector<std::string>{"PinnedKit"});

        // A thread started without it sees the shared settings.
        const auto bare = std::async(std::launch::async, [] { return seenHere(); }).get();
        EXPECT_EQ(bare.language, "es");
        EXPECT_EQ(bare.risky, shared.risky);

        // Scopes nest.
        {
            const ScanContext::Scope inner(ScanContext{snapshotWithRisky("InnerKit"), "en"});
            EXPECT_EQ(seenHere().language, "en");
            EXPECT_EQ(seenHere().risky, std::vector<std::string>{"InnerKit"});
        }
        EXPECT_EQ(seenHere().language, "fr");
        EXPECT_EQ(seenHere().risky, std::vector<std::string>{"PinnedKit"});
    }
    EXPECT_EQ(seenHere().language, "es");
    EXPECT_EQ(seenHere().risky, shared.risky);
    EXPECT_EQ(ScanContext::pinnedOnThisThread().criteria, nullptr);
    EXPECT_EQ(ScanContext::pinnedOnThisThread().languageCode, "");

    // An empty context pins nothing.
    const ScanContext::Scope none(ScanContext{});
    EXPECT_EQ(seenHere().language, "es");
}

}  // namespace
}  // namespace quorvane
