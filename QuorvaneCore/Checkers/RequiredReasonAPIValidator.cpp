/*
 * Compares the API names detected in a binary with the categories and reasons its
 * PrivacyInfo.xcprivacy declares, and words each mismatch. validateMainApp and validateFramework
 * both go through missingDeclarations, which keeps the localized half of what
 * missingDeclarationMessages builds. validateFrameworks runs validateFramework for each .framework
 * folder on workers, then merges and sorts what they return. The main app's names arrive already
 * detected, while frameworks are searched through a detector passed in by the caller. The policy
 * and SDK names are set at construction and read by const methods, so the workers can share one
 * validator.
 */
#include "QuorvaneCore/Checkers/RequiredReasonAPIValidator.hpp"

#include "QuorvaneCore/Formats/BinaryInspector.hpp"
#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Infrastructure/MappedFile.hpp"
#include "QuorvaneCore/Formats/BundleModel.hpp"
#include "QuorvaneCore/Criteria/SensitiveAPIScanner.hpp"

#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Infrastructure/TextJoin.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Infrastructure/StringFormat.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"
#include "QuorvaneCore/Infrastructure/WorkerPool.hpp"

#include <algorithm>
#include <iterator>

namespace quorvane {

namespace {

namespace stdfs = std::filesystem;

// The English template of a key, from the English table.
std::string englishTemplate(std::string_view key)
{
    // A key with no English entry stands for itself, so there is still a template to format.
    return LocalizedString::localizationBundle("en").lookup(key).value_or(std::string(key));
}

using text::joined;

}  // namespace

RequiredReasonAPIValidator::Message RequiredReasonAPIValidator::message(
    std::string_view key, std::initializer_list<FormatArgument> arguments) const
{
    // With no code set, the bundle is looked up on each call, so a change of interface language
    // shows in the next message. A code set through inLanguage pins it.
    const auto language = languageCode_.empty() ? LocalizedString::localizationBundle()
                                                : LocalizedString::localizationBundle(languageCode_);
    // Both texts come from the same key and arguments, so they differ in wording but not in the
    // names they carry.
    return {LocalizedString::format(language, key, arguments), formatString(englishTemplate(key), arguments)};
}

// The temporary returned by snapshot() lasts until the delegated constructor returns, and both
// fields are filled from it within that time.
RequiredReasonAPIValidator::RequiredReasonAPIValidator() : RequiredReasonAPIValidator(*PolicyLoader::snapshot()) {}

RequiredReasonAPIValidator::RequiredReasonAPIValidator(const PolicyLoader::Snapshot& criteria)
    : policy_(PolicyLoader::requiredReasonView(criteria.sensitiveAPIs)),
      requiredSDKNames_(PolicyLoader::requiredSDKNameSet(criteria.requiredManifestSDKs))
{
}

RequiredReasonAPIValidator RequiredReasonAPIValidator::inLanguage(std::string code) const
{
    // Works on a copy, so the validator it is called on keeps its own language.
    RequiredReasonAPIValidator worded = *this;
    worded.languageCode_ = std::move(code);
    return worded;
}

RequiredReasonAPIValidator::RequiredReasonAPIValidator(PolicyLoader::SensitiveAPIMap policy,
                                                       std::set<std::string> requiredSDKNames)
    : policy_(PolicyLoader::requiredReasonView(policy))
{
    // validateFramework looks names up in lower case, so they are stored that way: "FooKit" is
    // kept as "fookit" and would not be found otherwise.
    for (const auto& name : requiredSDKNames) requiredSDKNames_.insert(text::lowercased(name));
}

std::vector<RequiredReasonAPIValidator::Message> RequiredReasonAPIValidator::missingDeclarationMessages(
    const stdfs::path& manifest, const std::vector<std::string>& detectedAPINames, const std::string& bundleLabel,
    const BundleModel* model) const
{
    std::vector<Message> messages;
    // With nothing detected there is nothing to declare, so even an absent or malformed manifest
    // goes unreported.
    if (detectedAPINames.empty()) return messages;
    const stdfs::path root = manifest.parent_path();
    // An absent manifest gives one message for the bundle instead of one for each detected API.
    if (!bundle::itemExists(root, manifest)) return {message("rra.missingManifest", {bundleLabel})};
    const auto bytes = bundle::readFile(model, root, manifest, bundle::kMaxPropertyListBytes);
    const auto parsed = bytes ? PropertyList::parse(*bytes) : std::nullopt;
    // A failed read, a failed parse and a root that is not a dictionary all end in this one
    // message.
    if (!parsed || !parsed->isDictionary()) return {message("rra.invalidManifestFormat", {bundleLabel})};

    // Declared categories and their reasons, in manifest order.
    std::map<std::string, std::vector<std::string>> declared;
    if (const PropertyList* types = parsed->get("NSPrivacyAccessedAPITypes"); types != nullptr && types->isArray()) {
        const auto& items = types->items();
        // The array is taken whole or not at all: a single item that is not a dictionary leaves
        // declared empty, and every detected API with a category is then reported as missing.
        if (std::all_of(items.begin(), items.end(), [](const PropertyList& item) { return item.isDictionary(); })) {
            for (const auto& item : items) {
                // Indexing creates the category even when it lists no reasons, so it counts as
                // declared with none. Repeated entries for one category add up their reasons. An
                // item without a type lands under the empty key, which is not looked up below
                // because empty API types are skipped.
                auto& reasons = declared[item.stringFor("NSPrivacyAccessedAPIType").value_or("")];
                if (auto list = item.stringArrayFor("NSPrivacyAccessedAPITypeReasons"))
                    reasons.insert(reasons.end(), list->begin(), list->end());
            }
        }
    }

    std::vector<std::string> names = detectedAPINames;
    // Sorted so that the order of messages does not depend on the order of detection. Repeated
    // names are kept and checked again.
    std::stable_sort(names.begin(), names.end(), text::canonicalLess);
    for (const auto& name : names) {
        // Names outside the required-reason policy, or without a category in it, ask for no
        // declaration.
        auto entry = policy_.find(name);
        if (entry == policy_.end()) continue;
        const auto& detail = entry->second;
        if (!detail.apiType || detail.apiType->empty()) continue;
        const std::string& category = *detail.apiType;
        auto reasons = declared.find(category);
        if (reasons == declared.end()) {
            messages.push_back(message("rra.apiMissing", {bundleLabel, name, category}));
            continue;
        }
        // When the policy lists no reasons, declaring the category is enough.
        if (detail.requiredReasons.empty()) continue;
        // One shared reason is enough: with A and B required, declaring B and C passes, while
        // declaring C alone or no reason at all gives a message.
        const bool accepted = std::any_of(reasons->second.begin(), reasons->second.end(), [&](const std::string& r) {
            return std::find(detail.requiredReasons.begin(), detail.requiredReasons.end(), r) !=
                   detail.requiredReasons.end();
        });
        if (!accepted)
            messages.push_back(
                message("rra.invalidReason", {bundleLabel, category, joined(detail.requiredReasons, ", ")}));
    }
    return messages;
}

std::vector<std::string> RequiredReasonAPIValidator::missingDeclarations(const stdfs::path& manifest,
                                                                         const std::vector<std::string>& detectedAPINames,
                                                                         const std::string& bundleLabel,
                                                                         const BundleModel* model) const
{
    std::vector<std::string> texts;
    for (auto& m : missingDeclarationMessages(manifest, detectedAPINames, bundleLabel, model))
        texts.push_back(std::move(m.text));
    return texts;
}

std::vector<std::string> RequiredReasonAPIValidator::validateMainApp(const stdfs::path& appPath,
                                                                     const std::vector<std::string>& detectedAPINames,
                                                                     const BundleModel* model) const
{
    return missingDeclarations(appPath / "PrivacyInfo.xcprivacy", detectedAPINames, "Main app", model);
}

std::vector<DetectedSensitiveAPI> RequiredReasonAPIValidator::detectAPIs(const stdfs::path& executable,
                                                                         const BinarySources& binarySources,
                                                                         const PolicyLoader::SensitiveAPIMap& policy,
                                                                         const BundleModel* model)
{
    // Stays unset when there is no extracted text or it is empty. Otherwise it views the string
    // inside binarySources, which must outlive this call.
    std::optional<std::string_view> text;
    if (const auto given = binarySources.find(executable); given != binarySources.end() && !given->second.empty())
        text = given->second;
    const auto mapped = bundle::openMapped(model, executable);
    if (!mapped) return {};
    const auto bytes = mapped->bytes();
    // The view points into the mapping, so mapped has to stay alive until the scan below is over.
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const auto imports = BinaryInspector::runtimeNameSet(view, SensitiveAPIScanner::fileSystemImportSymbols());
    const std::string label = text::buildPathText(executable.parent_path().filename());
    std::vector<DetectedSensitiveAPI> detections;
    for (auto& [name, detection] : SensitiveAPIScanner::fileSystemCategoryHits(policy, label, imports, text, *mapped))
        detections.push_back(std::move(detection));
    // Comes after the last read of the bytes; the scan above still needs them.
    mapped->releasePages();
    return detections;
}

std::string RequiredReasonAPIValidator::packageProductBaseName(const std::string& name)
{
    // Both marks are required: "FooKit_-1A2B_PackageProduct" is cut at index 6 to "FooKit", while
    // "FooKit_PackageProduct" has no "_-" and is returned whole.
    const auto cut = name.find("_-");
    if (cut != std::string::npos && name.ends_with("_PackageProduct")) return name.substr(0, cut);
    return name;
}

std::pair<std::vector<std::string>, std::vector<DetectedSensitiveAPI>> RequiredReasonAPIValidator::validateFramework(
    const stdfs::path& framework, const BinarySources& binarySources, const Detector& detector,
    std::stop_token stop, const BundleModel* model) const
{
    if (stop.stop_requested()) return {};
    // The binary is expected to carry the folder's name, as in Foo.framework/Foo.
    const stdfs::path executable = framework / framework.stem();
    const std::string name = text::buildPathText(framework.stem());
    std::vector<DetectedSensitiveAPI> detections;
    // Calling an empty std::function would throw, so a missing detector simply gives no
    // detections.
    if (detector) detections = detector(executable, binarySources, policy_);
    std::vector<std::string> names;
    for (const auto& detection : detections) {
        // Weaker detections do not ask for a declaration, but they are still returned to the
        // caller with the rest.
        if (detection.confidence == IssueConfidence::confirmed || detection.confidence == IssueConfidence::likely)
            names.push_back(detection.name);
    }
    const bool requiredSDK = requiredSDKNames_.contains(text::lowercased(packageProductBaseName(name)));
    const stdfs::path manifest = framework / "PrivacyInfo.xcprivacy";
    std::vector<std::string> messages;
    // A framework outside the required list is checked when it ships a manifest, and is not blamed
    // for lacking one. A required SDK is checked either way.
    if (requiredSDK || bundle::itemExists(framework, manifest))
        messages = missingDeclarations(manifest, names, "SDK " + name, model);
    return {std::move(messages), std::move(detections)};
}

RequiredReasonAPIValidator::FrameworksResult RequiredReasonAPIValidator::validateFrameworks(
    const stdfs::path& appPath, const BinarySources& binarySources, const Detector& detector,
    std::stop_token stop, const BundleModel* model) const
{
    FrameworksResult result;
    const auto listing = bundle::listFolder(model, appPath, appPath / "Frameworks");
    if (!listing) return result;
    std::vector<stdfs::path> frameworks;
    for (const auto& item : *listing) {
        if (item.path().extension() == ".framework") frameworks.push_back(item.path());
    }
    // A few workers, not a thread per framework: a build may hold thousands.
    std::vector<std::pair<std::vector<std::string>, std::vector<DetectedSensitiveAPI>>> validated(frameworks.size());
    // Each index writes its own slot of a vector sized beforehand, so the workers need no lock.
    // The detector is called from several of them at once and must allow it.
    forEachOnWorkers(frameworks.size(), workerCount(frameworks.size()), [&](std::size_t i) {
        validated[i] = validateFramework(frameworks[i], binarySources, detector, stop, model);
    });
    for (auto& [messages, detections] : validated) {
        result.messages.insert(result.messages.end(), std::make_move_iterator(messages.begin()),
                               std::make_move_iterator(messages.end()));
        result.detections.insert(result.detections.end(), std::make_move_iterator(detections.begin()),
                                 std::make_move_iterator(detections.end()));
    }
    // The slots were merged in folder order, not in order of completion, so a stable sort leaves
    // equal entries in the same order on each run.
    std::stable_sort(result.messages.begin(), result.messages.end(), text::canonicalLess);
    std::stable_sort(result.detections.begin(), result.detections.end(),
                     [](const DetectedSensitiveAPI& a, const DetectedSensitiveAPI& b) {
                         return text::canonicalLess(a.name, b.name);
                     });
    return result;
}

}  // namespace quorvane
