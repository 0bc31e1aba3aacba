/*
 * Fills the function members of Services and SubChecks with lambdas that forward to the concrete
 * validators, then builds the checkers from them. readinessChecker joins the result of
 * readinessSubChecks with a reviewExtrasChecker, which is itself built over reviewExtrasServices.
 * The three review lambdas own what they need (a copy of a checker, or the table of allowed
 * reasons), while the readiness lambdas capture nothing. The overloads without parameters start
 * from default-built checkers.
 */
#include "QuorvaneCore/Checkers/CheckerWiring.hpp"

#include "QuorvaneCore/Checkers/IconValidator.hpp"
#include "QuorvaneCore/Checkers/PlistComplianceValidator.hpp"
#include "QuorvaneCore/Checkers/PrivacyManifestValidator.hpp"
#include "QuorvaneCore/Checkers/UsageDescriptionChecks.hpp"

#include <utility>

namespace quorvane::CheckerWiring {

AppStoreReviewExtrasChecker::Services reviewExtrasServices(const ManifestChecker& manifestChecker,
                                                           const RequiredReasonAPIValidator& requiredReasonValidator,
                                                           std::shared_ptr<const PolicyLoader::Snapshot> criteria)
{
    // Must come before the capture below, which dereferences criteria.
    if (criteria == nullptr) {
        criteria = PolicyLoader::snapshot();
    }
    AppStoreReviewExtrasChecker::Services services;
    // The allowed reasons are worked out once, while the services are built, and kept in the
    // closure. Criteria loaded later do not reach services that already exist.
    services.validatePrivacyManifest = [allowed = PrivacyManifestValidator::allowedReasons(*criteria)](
                                           const std::filesystem::path& appPath, const BundleModel* model) {
        return PrivacyManifestValidator::validate(appPath, allowed, model);
    };
    // Captured by value because the closure is called after this function has returned. A
    // reference would dangle for the temporaries that the overload without parameters passes in.
    services.requiredSDKMatches = [manifestChecker](const std::filesystem::path& appPath, const BundleModel* model) {
        std::vector<AppStoreReviewExtrasChecker::RequiredSDKMatch> matches;
        for (auto& match : manifestChecker.requiredSDKMatches(appPath, model)) {
            // The braces fill RequiredSDKMatch by position, so a change to the order of its fields
            // has to be followed here.
            matches.push_back({std::move(match.detectedName), std::move(match.canonicalName),
                               std::move(match.bundleURL)});
        }
        return matches;
    };
    services.missingRequiredReasonDeclarations = [requiredReasonValidator](const std::filesystem::path& manifest,
                                                                           const std::vector<std::string>& names,
                                                                           const std::string& bundleLabel,
                                                                           const BundleModel* model) {
        std::vector<AppStoreReviewExtrasChecker::RequiredReasonMessage> messages;
        for (auto& message : requiredReasonValidator.missingDeclarationMessages(manifest, names, bundleLabel, model)) {
            // Also filled by position: text first, then english.
            messages.push_back({std::move(message.text), std::move(message.english)});
        }
        return messages;
    };
    return services;
}

AppStoreReviewExtrasChecker::Services reviewExtrasServices()
{
    // criteria stays null here, so the allowed reasons come from the current snapshot. Both
    // temporaries end with this statement; the closures keep copies.
    return reviewExtrasServices(ManifestChecker(), RequiredReasonAPIValidator());
}

AppStoreReadinessChecker::SubChecks readinessSubChecks()
{
    // These lambdas take all their input from the call, so criteria handed to readinessChecker do
    // not pass through them.
    AppStoreReadinessChecker::SubChecks subChecks;
    subChecks.validateIcons = [](const std::filesystem::path& appPath, const BundleModel* model, bool supportsIPad) {
        IconValidator::Options options;
        // The icon validator takes the model through its options; the other options keep their
        // defaults.
        options.model = model;
        return IconValidator::validate(appPath, supportsIPad, options);
    };
    subChecks.infoPlistDeclaresIcon = [](const std::filesystem::path& appPath, const BundleModel* model) {
        return IconValidator::infoPlistDeclaresIcon(appPath, model);
    };
    subChecks.validatePolicy = [](const std::filesystem::path& appPath, const BundleModel* model,
                                  const std::vector<std::string>& frameworkNames,
                                  const std::vector<std::string>& entitlements, bool usesEncryption,
                                  const std::vector<std::string>& linkedLibraries) {
        // The model is second in the sub-check's parameters but last in this call. frameworkNames,
        // entitlements and linkedLibraries share one type, so swapping two of them would still
        // compile.
        return PlistComplianceValidator::validate(appPath, frameworkNames, entitlements, usesEncryption,
                                                  linkedLibraries, model);
    };
    subChecks.missingCapabilityDescriptions = [](const SearchedText& text,
                                                 const std::optional<AppStoreBundleInfo>& bundleInfo) {
        return UsageDescriptionChecks::missingCapabilityDescriptions(text, bundleInfo);
    };
    subChecks.weakUsageDescriptions = [](const std::optional<PropertyList>& infoPlist) {
        return UsageDescriptionChecks::weakUsageDescriptions(infoPlist);
    };
    return subChecks;
}

AppStoreReviewExtrasChecker reviewExtrasChecker(const ManifestChecker& manifestChecker,
                                                const RequiredReasonAPIValidator& requiredReasonValidator,
                                                std::shared_ptr<const PolicyLoader::Snapshot> criteria)
{
    // criteria is copied into both arguments. The order in which arguments are evaluated is not
    // specified, so moving it into one could leave the other with null.
    return AppStoreReviewExtrasChecker(reviewExtrasServices(manifestChecker, requiredReasonValidator, criteria),
                                       criteria);
}

AppStoreReviewExtrasChecker reviewExtrasChecker() { return AppStoreReviewExtrasChecker(reviewExtrasServices()); }

AppStoreReadinessChecker readinessChecker(const ManifestChecker& manifestChecker,
                                          const RequiredReasonAPIValidator& requiredReasonValidator,
                                          std::shared_ptr<const PolicyLoader::Snapshot> criteria)
{
    // Copied twice for the same reason as in reviewExtrasChecker: the extras and the readiness
    // checker both need the snapshot, and neither argument is sure to be evaluated first.
    return AppStoreReadinessChecker(readinessSubChecks(),
                                    reviewExtrasChecker(manifestChecker, requiredReasonValidator, criteria), criteria);
}

AppStoreReadinessChecker readinessChecker()
{
    // The extras come from the overload without parameters, so they rest on default-built checkers
    // instead of a caller's.
    return AppStoreReadinessChecker(readinessSubChecks(), reviewExtrasChecker());
}

}  // namespace quorvane::CheckerWiring
