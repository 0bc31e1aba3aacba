#pragma once
// The one place where the checkers that borrow each other's work are wired
// together: the readiness checker gets the icon validation, the Info.plist
// policy validation and the usage-description checks; its review-risk extras
// get the privacy-manifest validation, the required-SDK matching and the
// required-reason declarations. The scanner builds its readiness checker
// here, and so does anything else that runs these checkers for real.
//
// The checkers refuse to be built with a service missing, so a sub-check can
// never be skipped silently: tests that stand in for one service start from
// these and replace only that one.

#include "QuorvaneCore/Checkers/AppStoreReadinessChecker.hpp"
#include "QuorvaneCore/Checkers/AppStoreReviewExtrasChecker.hpp"
#include "QuorvaneCore/Checkers/ManifestChecker.hpp"
#include "QuorvaneCore/Checkers/RequiredReasonAPIValidator.hpp"

namespace quorvane::CheckerWiring {

// The review-extras services over the given checkers (copied: the services
// keep the criteria those checkers were built with).
AppStoreReviewExtrasChecker::Services reviewExtrasServices(const ManifestChecker& manifestChecker,
                                                           const RequiredReasonAPIValidator& requiredReasonValidator,
                                                           std::shared_ptr<const PolicyLoader::Snapshot> criteria = nullptr);
// The same over checkers built now from the criteria (under the policy lock).
AppStoreReviewExtrasChecker::Services reviewExtrasServices();

// The readiness checker's sub-checks: icons, Info.plist policy, usage descriptions.
AppStoreReadinessChecker::SubChecks readinessSubChecks();

// criteria: the snapshot the other two checkers were built from (the
// current criteria when null).
AppStoreReviewExtrasChecker reviewExtrasChecker(const ManifestChecker& manifestChecker,
                                                const RequiredReasonAPIValidator& requiredReasonValidator,
                                                std::shared_ptr<const PolicyLoader::Snapshot> criteria = nullptr);
AppStoreReviewExtrasChecker reviewExtrasChecker();

// The readiness checker the scan runs, with every sub-check wired.
AppStoreReadinessChecker readinessChecker(const ManifestChecker& manifestChecker,
                                          const RequiredReasonAPIValidator& requiredReasonValidator,
                                          std::shared_ptr<const PolicyLoader::Snapshot> criteria = nullptr);
AppStoreReadinessChecker readinessChecker();

}  // namespace quorvane::CheckerWiring
