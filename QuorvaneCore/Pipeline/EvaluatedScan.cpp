#include "QuorvaneCore/Pipeline/EvaluatedScan.hpp"

#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"

#include <utility>

namespace quorvane {

EvaluatedScan EvaluatedScan::evaluate(ScanResult result)
{
    auto issues = AppIssueCatalog::issues(result);
    return evaluate(std::move(result), std::move(issues));
}

EvaluatedScan EvaluatedScan::evaluate(ScanResult result, std::vector<AppIssue> issues)
{
    EvaluatedScan scan;
    scan.verdict = result.submissionVerdict ? result.submissionVerdict->localized() : AppStoreVerdict::evaluate(issues);
    scan.result = std::move(result);
    scan.issues = std::move(issues);
    return scan;
}

}  // namespace quorvane
