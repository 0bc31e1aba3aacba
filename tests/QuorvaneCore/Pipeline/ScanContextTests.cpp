#include "QuorvaneCore/Criteria/ScanContext.hpp"
#include "QuorvaneCore/Pipeline/ComplianceScanner.hpp"

#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>

namespace quorvane {
namespace {

std::shared_ptr<const PolicyLoader::Snapshot> snapshotWithRisky(std::string name)
{
    auto snapshot = std::make_shared<PolicyLoader::Snapshot>(*PolicyLoader::snapshot());
    snapshot->riskyFrameworks = {std::move(name)};
    return snapshot;
}

// A scan's context is a value made when the scan starts: the scanner's
// criteria and the language of that moment. A language chosen afterwards,
// on any thread, leaves it as it was, and what it holds reaches another
// thread only by being handed over.
TEST(ScanContext, IsAValueFixedWhenTheScanStarts)
{
    testing::ScopedLanguage language("fr");
    const auto criteria = snapshotWithRisky("PinnedKit");
    const ComplianceScanner scanner(criteria);
    const ScanContext context = scanner.scanContext();
    EXPECT_EQ(context.criteria, criteria);
    EXPECT_EQ(context.languageCode, "fr");
    EXPECT_EQ(context.bundle, nullptr);

    language.use("es");
    EXPECT_EQ(context.languageCode, "fr");
    EXPECT_EQ(context.texts().languageCode(), "fr");
    EXPECT_EQ(scanner.scanContext().languageCode, "es");

    // Handed to another thread, it says there what it says here; the
    // thread itself carries nothing of it.
    const auto seen = std::async(std::launch::async, [context] {
                          return std::pair{context.texts().languageCode(), LocalizedString::currentLanguageCode()};
                      }).get();
    EXPECT_EQ(seen.first, "fr");
    EXPECT_EQ(seen.second, "es");
}

}  // namespace
}  // namespace quorvane
