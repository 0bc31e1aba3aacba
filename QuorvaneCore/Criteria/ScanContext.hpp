#pragma once
// What one scan runs under, fixed when it starts: the criteria and the
// interface language. A criteria pack installed or a language chosen while
// a scan runs reaches the next scan, never the running one, so a result
// never mixes two versions of the criteria or two languages.
//
// The context is a value: the scanner makes it once when a scan starts and
// hands it on, with the bundle model it builds and the scan's stop token,
// to every detector and checker as arguments. Nothing of it lives on a
// thread: a child thread of the scan sees exactly what it was given.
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
#include <stop_token>
#include <string>

namespace quorvane {

struct ScanContext {
    // Never null in a context made by a scanner.
    std::shared_ptr<const PolicyLoader::Snapshot> criteria;
    // "en", "fr" or "es": the language of the texts the scan makes.
    std::string languageCode;
    // The bundle the scan reads, once the analysis has built it; null before.
    std::shared_ptr<const BundleModel> bundle;
    // Fires when the scan is cancelled.
    std::stop_token stop;

    // The text table of the scan's language (English behind it).
    LocalizationBundle texts() const { return LocalizedString::localizationBundle(languageCode); }
};

}  // namespace quorvane
