#pragma once
// What one scan runs under, fixed when it starts: the criteria and the
// interface language. A criteria pack installed or a language chosen while
// a scan runs reaches the next scan, never the running one, so a result
// never mixes two versions of the criteria or two languages.
//
// The context is carried by the threads of the scan: the scan installs it
// (Scope) on its own thread, and every thread it or a checker starts runs
// its work through carryScanContext, which installs the starting thread's
// context in the new one. Inside a scope the criteria loaders return the
// pinned criteria (PolicyLoader::SnapshotPin) and the text lookups use the
// pinned language (LocalizedString::LanguagePin).
//
// Which stored fields are language-neutral
// ----------------------------------------
// A stored scan result is read back in any language. Every field of it is
// language-neutral -- English text, codes, names and numbers taken from the
// build -- and is translated where it is shown (the issue list is derived
// from the result in English and translated on display), with these
// exceptions, which are made in the scan's language and stored as made:
//
//   - submissionVerdict.headline and submissionVerdict.subline;
//   - accessibilityNutritionLabels: detectedSignals, the texts of
//     signalsByLabel (not its keys) and recommendations;
//   - appStoreReadiness.checklistToFix lines that carry a required-reason
//     message ("Required Reason API — " followed by the message).
//
// One rule covers them: a stored text that can be made again from
// language-neutral fields is made again in the language it is shown in; the
// others are shown as stored, in the scan's language. Only the verdict's two
// texts can be made again (from its decision and counts:
// AppStoreVerdict::localized), so every output shows those in its own
// language and the rest of the list as the scan wrote it.

#include "QuorvaneCore/Formats/BundleModel.hpp"
#include "QuorvaneCore/Criteria/PolicyLoader.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace quorvane {

struct ScanContext {
    // Never null in a context made by current() or by a scanner.
    std::shared_ptr<const PolicyLoader::Snapshot> criteria;
    // "en", "fr" or "es"; empty pins no language.
    std::string languageCode;
    // The bundle the scan reads, once the analysis has built it; null before.
    std::shared_ptr<BundleModel> bundle = nullptr;

    // The criteria in force and the interface language of the calling thread
    // (its pinned ones when it has any).
    static ScanContext current();

    // Only what the calling thread has pinned, without reading anything: the
    // context to carry into a thread it starts.
    static ScanContext pinnedOnThisThread();

    // Installs the context on the calling thread for the scope's life.
    class Scope {
    public:
        explicit Scope(const ScanContext& context)
            : criteria_(context.criteria), language_(context.languageCode), bundle_(context.bundle)
        {
        }

    private:
        PolicyLoader::SnapshotPin criteria_;
        LocalizedString::LanguagePin language_;
        BundleModel::Scope bundle_;
    };
};

// work wrapped so that, wherever it is called, it runs under the context of
// the thread that wrapped it: for the threads of a scan.
template <typename Work>
auto carryScanContext(Work work)
{
    return [context = ScanContext::pinnedOnThisThread(), work = std::move(work)](auto&&... arguments) mutable
               -> decltype(auto) {
        const ScanContext::Scope scope(context);
        return work(std::forward<decltype(arguments)>(arguments)...);
    };
}

}  // namespace quorvane
