#pragma once
// A scan result together with what every output derives from it: the
// ordered issue list and the verdict to show. It is made once per result --
// by the scanner at the end of a scan, or from a saved result -- and then
// handed to the command line, every report and the submission assistance,
// so they all show the same issues and the same verdict.
//
// The verdict follows one rule everywhere: the verdict stored in the result
// when there is one (even if the issue rules have changed since), else the
// one evaluated from the issues; its headline and subline are those of the
// language it was made in (AppStoreVerdict::localized). The issues' texts
// are English and outputs translate them when they show them; only their
// action labels are in the language the value was made in. Their AI prompts are named, not written: the assistance
// layer renders them (AppStoreFixGenerator::renderPrompts). After a language switch
// a screen makes the value again from the result (it is cheap).

#include "QuorvaneCore/Model/AppIssue.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"
#include "QuorvaneCore/Model/AppStoreVerdict.hpp"

#include <vector>

namespace quorvane {

struct EvaluatedScan {
    ScanResult result;
    std::vector<AppIssue> issues;  // AppIssueCatalog::issues(result), in its order
    AppStoreVerdict verdict;

    // Takes the result over (pass it with std::move to avoid a copy). The
    // verdict's texts and the action labels are made in the language given.
    static EvaluatedScan evaluate(ScanResult result,
                                  const LocalizationBundle& in = LocalizedString::localizationBundle());
    // With issues already derived from this very result.
    static EvaluatedScan evaluate(ScanResult result, std::vector<AppIssue> issues,
                                  const LocalizationBundle& in = LocalizedString::localizationBundle());
};

}  // namespace quorvane
