/*
 * Bundles a scan result with its issues and a verdict, the shorter overload deriving the issues
 * and leaving the rest to the longer one.
 */
#include "QuorvaneCore/Pipeline/EvaluatedScan.hpp"

#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"

#include <utility>

namespace quorvane {

EvaluatedScan EvaluatedScan::evaluate(ScanResult result, const LocalizationBundle& in)
{
    auto issues = AppIssueCatalog::issues(result, in);
    return evaluate(std::move(result), std::move(issues), in);
}

EvaluatedScan EvaluatedScan::evaluate(ScanResult result, std::vector<AppIssue> issues, const LocalizationBundle& in)
{
    EvaluatedScan scan;
    // Has to come before the moves below, since it still reads result and issues.
    scan.verdict =
        result.submissionVerdict ? result.submissionVerdict->localized(in) : AppStoreVerdict::evaluate(issues, in);
    scan.result = std::move(result);
    scan.issues = std::move(issues);
    return scan;
}

}  // namespace quorvane
