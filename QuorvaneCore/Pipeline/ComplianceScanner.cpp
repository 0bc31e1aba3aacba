#include "QuorvaneCore/Pipeline/ComplianceScanner.hpp"

#include "QuorvaneCore/Checkers/AccessibilityNutritionLabelsChecker.hpp"
#include "QuorvaneCore/Checkers/AppStoreReadinessChecker.hpp"
#include "QuorvaneCore/Checkers/ManifestChecker.hpp"
#include "QuorvaneCore/Checkers/RequiredReasonAPIValidator.hpp"
#include "QuorvaneCore/Checkers/IconValidator.hpp"
#include "QuorvaneCore/Checkers/PlistComplianceValidator.hpp"
#include "QuorvaneCore/Checkers/UsageDescriptionChecks.hpp"
#include "QuorvaneCore/Criteria/AppIconExtractor.hpp"
#include "QuorvaneCore/Criteria/AppStoreBundleExtractor.hpp"
#include "QuorvaneCore/Criteria/BinaryInspector.hpp"
#include "QuorvaneCore/Criteria/TargetPlatformInferrer.hpp"
#include "QuorvaneCore/Model/AppInfoExtractor.hpp"
#include "QuorvaneCore/Model/Log.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "QuorvaneCore/Pipeline/RiskScorer.hpp"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <future>
#include <mutex>
#include <thread>
#include <utility>

namespace quorvane {

namespace {

constexpr std::string_view logCategory = "Scanner";

void report(const ScanProgressHandler& progress, int percent, const std::string& step)
{
    if (progress) {
        progress(percent, step);
    }
}

IntakeFailure cancelledFailure() { return IntakeFailure{scanCancelledError(), {}}; }

// The temporary folder of a scan: removed when the scan says so, and in any
// case when the scan is left another way (an exception from a progress
// handler or from a service), so no unpacked build outlives its scan.
class TemporaryFolder {
public:
    explicit TemporaryFolder(std::optional<std::filesystem::path> folder) : folder_(std::move(folder)) {}
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() { remove(); }

    void remove()
    {
        if (folder_) {
            IPAScanner::removeTemporaryDirectory(*folder_);
            folder_.reset();
        }
    }
    // Hands the folder on to a caller that becomes responsible for it.
    std::filesystem::path release()
    {
        auto folder = std::move(*folder_);
        folder_.reset();
        return folder;
    }

private:
    std::optional<std::filesystem::path> folder_;
};

// A child task of a scan: runs on its own thread with a stop token that fires
// when the scan's token or the child's own stop is requested. Its destructor
// requests stop and joins, so a scan that leaves early (at a cancellation
// point, or by an exception) never leaves a child running behind it.
template <typename T>
class ChildTask {
public:
    template <typename Body>
    ChildTask(std::stop_token parent, Body body)
    {
        std::packaged_task<T(std::stop_token)> task(std::move(body));
        future_ = task.get_future();
        thread_ = std::jthread([task = std::move(task), parent](std::stop_token own) mutable {
            std::stop_source combined;
            std::stop_callback fromParent(parent, [&combined] { combined.request_stop(); });
            std::stop_callback fromOwn(own, [&combined] { combined.request_stop(); });
            task(combined.get_token());
        });
    }
    ChildTask(const ChildTask&) = delete;
    ChildTask& operator=(const ChildTask&) = delete;
    ~ChildTask()
    {
        if (thread_.joinable()) {
            thread_.request_stop();
            thread_.join();
        }
    }

    T get()
    {
        T value = future_.get();
        thread_.join();
        return value;
    }

private:
    std::future<T> future_;
    std::jthread thread_;
};

}  // namespace

std::error_code scanCancelledError() { return std::make_error_code(std::errc::operation_canceled); }

bool isScanCancelled(const IntakeFailure& failure)
{
    const auto* code = failure.systemError();
    return code != nullptr && *code == std::errc::operation_canceled;
}

ComplianceScanner::ComplianceScanner()
    : sensitiveAPIScanner_(SensitiveAPIScanner::requiredReasonCategoryFilter(
          PolicyLoader::withPolicyLock([] { return PolicyLoader::loadSensitiveAPIs(); })))
{
    // The scan looks for required-reason categories; a policy without any keeps every entry.
    riskScoringConfig_ = PolicyLoader::withPolicyLock([] { return PolicyLoader::loadRiskScoringConfig(); });
    // sdkDetector_ read the risky-framework names (under the lock) as the scanner was built.
}

IntakeResult<ComplianceScanner::PreparedArtifact> ComplianceScanner::prepareArtifact(
    const std::filesystem::path& chosenPath, const ScanProgressHandler& progress, std::stop_token stop)
{
    if (stop.stop_requested()) {  // P1
        return cancelledFailure();
    }
    if (chosenPath.native().ends_with(".xcarchive")) {
        report(progress, 5, "Locating app");
        auto app = IPAScanner::locateAppInXcarchive(chosenPath);
        if (!app) {
            return app.error();
        }
        return PreparedArtifact{*app, std::nullopt};
    }

    report(progress, 0, "Extracting archive");
    // The unpacking is not cut short by a cancellation: the scan waits for it
    // and stops at the next point, removing the folder.
    auto extracted = IPAScanner::extractArchive(chosenPath);
    if (!extracted) {
        return extracted.error();
    }
    TemporaryFolder folder(*extracted);
    if (stop.stop_requested()) {  // P2
        folder.remove();
        return cancelledFailure();
    }
    report(progress, 5, "Locating app");
    auto app = IPAScanner::locateApp(*extracted);
    if (!app) {
        folder.remove();
        return app.error();
    }
    return PreparedArtifact{*app, folder.release()};
}

std::map<std::filesystem::path, std::string> ComplianceScanner::readBinaryTexts(const std::filesystem::path& appPath,
                                                                                const ScanProgressHandler& progress,
                                                                                std::stop_token stop)
{
    std::vector<std::filesystem::path> binaries;
    if (auto main = IPAScanner::mainExecutableURL(appPath)) {
        binaries.push_back(*main);
    }
    std::map<std::filesystem::path, std::string> texts;
    if (binaries.empty()) {
        return texts;
    }
    const auto total = binaries.size();
    const auto binaryScanStep = [total](std::size_t done) {
        return "Binary scan " + std::to_string(done) + "/" + std::to_string(total);
    };
    report(progress, 18, binaryScanStep(0));

    // One child per binary; the results are collected as they complete.
    struct Delivery {
        std::mutex mutex;
        std::condition_variable ready;
        std::vector<std::pair<std::filesystem::path, std::string>> results;
    } delivery;
    {
        std::vector<std::jthread> children;
        children.reserve(total);
        for (const auto& binary : binaries) {
            children.emplace_back([&delivery, binary, stop](std::stop_token own) {
                // A child that starts after the scan was cancelled reads nothing.
                std::string text;
                if (!stop.stop_requested() && !own.stop_requested()) {
                    text = BinaryInspector::binaryText(binary, stop);
                }
                std::lock_guard lock(delivery.mutex);
                delivery.results.emplace_back(binary, std::move(text));
                delivery.ready.notify_one();
            });
        }
        std::size_t collected = 0;
        while (collected < total) {
            std::unique_lock lock(delivery.mutex);
            delivery.ready.wait(lock, [&] { return delivery.results.size() > collected; });
            auto [path, text] = std::move(delivery.results[collected]);
            lock.unlock();
            texts.insert_or_assign(std::move(path), std::move(text));
            ++collected;
            const auto percent = 18 + static_cast<int>(std::min<std::size_t>(22 * collected / total, 22));
            report(progress, percent, binaryScanStep(collected));
        }
    }
    return texts;
}

std::vector<DetectedSensitiveAPI> ComplianceScanner::mergeDetections(
    const std::vector<DetectedSensitiveAPI>& mainDetections,
    const std::vector<DetectedSensitiveAPI>& frameworkDetections)
{
    // std::string compares bytes, which for UTF-8 is code point order.
    std::map<std::string, DetectedSensitiveAPI> merged;
    for (const auto& detection : mainDetections) {
        merged.emplace(detection.name, detection);  // at most one per name; a repeat keeps the first
    }
    const auto snapshot = merged;
    for (const auto& found : frameworkDetections) {
        auto entry = merged.find(found.name);
        if (entry == merged.end()) {
            merged.emplace(found.name, found);
            continue;
        }
        if (entry->second.confidence != IssueConfidence::heuristic || found.confidence == IssueConfidence::heuristic) {
            continue;
        }
        DetectedSensitiveAPI upgraded;
        upgraded.name = found.name;
        upgraded.apiType = found.apiType;
        upgraded.requiredReasons = found.requiredReasons;
        upgraded.confidence = found.confidence;
        const auto before = snapshot.find(found.name);
        if (before != snapshot.end()) {
            upgraded.mainBinaryConfidence = before->second.confidence;
            upgraded.evidence = before->second.evidence;
        }
        upgraded.evidence.insert(upgraded.evidence.end(), found.evidence.begin(), found.evidence.end());
        entry->second = std::move(upgraded);
    }
    std::vector<DetectedSensitiveAPI> sorted;
    sorted.reserve(merged.size());
    for (auto& [name, detection] : merged) {
        sorted.push_back(std::move(detection));
    }
    return sorted;
}

IntakeResult<ScanResult> ComplianceScanner::analyze(const std::filesystem::path& appPath, const ScanOptions& options,
                                                    const ScanProgressHandler& progress, std::stop_token stop) const
{
    // Stage 1: inventory.
    const auto start = std::chrono::steady_clock::now();
    if (stop.stop_requested()) {  // A1
        return cancelledFailure();
    }
    report(progress, 10, "Starting analysis");
    report(progress, 14, "Inventory");

    ChildTask<std::vector<FrameworkInfo>> frameworksTask(stop, [appPath](std::stop_token) {
        return FrameworkDetector::detect(appPath);
    });
    ChildTask<bool> mainManifestTask(stop, [appPath](std::stop_token) {
        return ManifestChecker::hasMainManifest(appPath);
    });
    const ManifestChecker manifestChecker = manifestChecker_;
    ChildTask<std::vector<std::string>> missingManifestsTask(stop, [manifestChecker, appPath](std::stop_token) {
        return manifestChecker.requiredSDKsMissingManifests(appPath);
    });
    ChildTask<std::optional<AppStoreBundleInfo>> bundleInfoTask(stop, [appPath](std::stop_token childStop) {
        return std::optional<AppStoreBundleInfo>(AppStoreBundleExtractor::extract(appPath, childStop));
    });
    auto binaryTexts = readBinaryTexts(appPath, progress, stop);

    // Stage 2: detections.
    std::map<std::filesystem::path, std::string> mainBinaryTexts;
    const auto mainExecutable = IPAScanner::mainExecutableURL(appPath);
    if (mainExecutable) {
        const auto text = binaryTexts.find(*mainExecutable);
        mainBinaryTexts.emplace(*mainExecutable, text == binaryTexts.end() ? std::string{} : text->second);
    }
    if (stop.stop_requested()) {  // A2: the inventory children are stopped and joined on the way out
        return cancelledFailure();
    }
    report(progress, 40, "Sensitive API scan");
    const SensitiveAPIScanner& sensitiveAPIScanner = sensitiveAPIScanner_;
    ChildTask<std::vector<DetectedSensitiveAPI>> sensitiveTask(
        stop, [&sensitiveAPIScanner, appPath, mainBinaryTexts](std::stop_token childStop) {
            return sensitiveAPIScanner.scan(appPath, mainBinaryTexts, childStop);
        });
    const bool includeLabels = options.includeAccessibilityNutritionLabels;
    ChildTask<std::optional<AccessibilityNutritionLabelsResult>> accessibilityTask(
        stop, [includeLabels, appPath, mainBinaryTexts](std::stop_token) {
        if (!includeLabels) {
            return std::optional<AccessibilityNutritionLabelsResult>{};
        }
        return std::optional<AccessibilityNutritionLabelsResult>(
            AccessibilityNutritionLabelsChecker::check(appPath, mainBinaryTexts));
    });
    auto frameworks = frameworksTask.get();
    const bool hasMainManifest = mainManifestTask.get();
    auto missingManifests = missingManifestsTask.get();
    auto bundleInfo = bundleInfoTask.get();
    const auto detections = sensitiveTask.get();
    auto accessibility = accessibilityTask.get();
    std::vector<std::string> detectionNames;
    for (const auto& detection : detections) {
        detectionNames.push_back(detection.name);
    }

    // Stage 3: SDKs.
    const ThirdPartySDKDetector sdkDetector = sdkDetector_;
    ChildTask<std::vector<ThirdPartySDK>> sdkTask(stop, [sdkDetector, appPath, frameworks](std::stop_token) {
        return sdkDetector.detect(appPath, frameworks);
    });
    if (stop.stop_requested()) {  // A3
        return cancelledFailure();
    }
    report(progress, 65, "Privacy manifest checks");
    auto riskyFrameworks = FrameworkDetector::riskyFrameworks(frameworks);
    auto inventory = sdkTask.get();

    // Stage 4: required-reason declarations.
    if (stop.stop_requested()) {  // A4
        return cancelledFailure();
    }
    report(progress, 68, "App Store readiness");
    std::vector<std::string> nonHeuristicNames;
    std::vector<std::string> heuristicNames;
    for (const auto& detection : detections) {
        (detection.confidence == IssueConfidence::heuristic ? heuristicNames : nonHeuristicNames).push_back(detection.name);
    }
    // The main-app check is not stopped by a cancellation of the scan: it gets no stop token.
    const RequiredReasonAPIValidator validator = requiredReasonAPIValidator_;
    ChildTask<std::vector<std::string>> mainAppCheckTask(
        std::stop_token{}, [validator, appPath, nonHeuristicNames](std::stop_token) {
            return validator.validateMainApp(appPath, nonHeuristicNames);
        });
    ChildTask<RequiredReasonAPIValidator::FrameworksResult> frameworkCheckTask(
        stop, [validator, appPath, binaryTexts](std::stop_token childStop) {
            const RequiredReasonAPIValidator::Detector detector = &RequiredReasonAPIValidator::detectAPIs;
            return validator.validateFrameworks(appPath, binaryTexts, detector, childStop);
        });
    auto requiredReasonMessages = mainAppCheckTask.get();
    auto frameworkCheck = frameworkCheckTask.get();
    auto& frameworkMessages = frameworkCheck.messages;
    auto& frameworkDetections = frameworkCheck.detections;
    requiredReasonMessages.insert(requiredReasonMessages.end(), frameworkMessages.begin(), frameworkMessages.end());

    // Stage 5: readiness.
    if (stop.stop_requested()) {  // A5
        return cancelledFailure();
    }
    report(progress, 69, "Readiness extras");
    auto mergedDetections = mergeDetections(detections, frameworkDetections);
    std::optional<std::string> mainBinaryText;
    if (mainExecutable) {
        if (const auto text = binaryTexts.find(*mainExecutable); text != binaryTexts.end()) {
            mainBinaryText = text->second;
        }
    }
    // The readiness checker reports its own steps (70 to 89) while the analysis waits.
    AppStoreReadinessChecker::SubChecks subChecks;
    subChecks.validateIcons = [](const std::filesystem::path& app, bool supportsIPad) {
        return IconValidator::validate(app, supportsIPad);
    };
    subChecks.infoPlistDeclaresIcon = [](const std::filesystem::path& app) {
        return IconValidator::infoPlistDeclaresIcon(app);
    };
    subChecks.validatePolicy = [](const std::filesystem::path& app, const std::vector<std::string>& frameworkNames,
                                  const std::vector<std::string>& entitlements, bool usesEncryption,
                                  const std::vector<std::string>& linkedLibraries) {
        return PlistComplianceValidator::validate(app, frameworkNames, entitlements, usesEncryption, linkedLibraries);
    };
    subChecks.missingCapabilityDescriptions = [](std::string_view text, const std::optional<AppStoreBundleInfo>& info) {
        return UsageDescriptionChecks::missingCapabilityDescriptions(text, info);
    };
    subChecks.weakUsageDescriptions = [](const std::optional<PropertyList>& infoPlist) {
        return UsageDescriptionChecks::weakUsageDescriptions(infoPlist);
    };
    const AppStoreReadinessChecker readinessChecker(std::move(subChecks), AppStoreReviewExtrasChecker{});
    std::optional<AppStoreReadinessResult> readiness =
        readinessChecker.check(appPath, bundleInfo, nonHeuristicNames, frameworks, requiredReasonMessages,
                               mainBinaryText, progress, stop);

    // Stage 6: scoring and result.
    if (stop.stop_requested()) {  // A6
        return cancelledFailure();
    }
    report(progress, 92, "Risk calculation");
    const bool accessibilityAttention =
        includeLabels && accessibility && accessibility->needsAttention();
    std::vector<std::string> riskyNames;
    for (const auto& framework : riskyFrameworks) {
        riskyNames.push_back(framework.name);
    }
    const RiskScorer scorer(riskScoringConfig_);
    auto score = scorer.score(static_cast<std::int64_t>(missingManifests.size()),
                              static_cast<std::int64_t>(riskyFrameworks.size()),
                              static_cast<std::int64_t>(detectionNames.size()),
                              static_cast<std::int64_t>(heuristicNames.size()), hasMainManifest, accessibilityAttention);
    auto suggestions = scorer.recommendations(missingManifests, riskyNames, detectionNames, heuristicNames,
                                              hasMainManifest, accessibilityAttention);
    auto justification = scorer.explanation(missingManifests, riskyNames, detectionNames, heuristicNames,
                                             hasMainManifest, accessibilityAttention);
    report(progress, 100, "Done");

    ScanResult result;
    result.targetPlatform = TargetPlatformInferrer::infer(appPath, bundleInfo, options.targetPlatformOverride);
    result.frameworks = std::move(frameworks);
    result.riskyFrameworks = std::move(riskyFrameworks);
    result.missingManifests = std::move(missingManifests);
    result.sensitiveAPIs = std::move(detectionNames);
    result.sensitiveAPIDetails = std::move(mergedDetections);
    result.hasMainManifest = hasMainManifest;
    result.riskLevel = score.level;
    result.riskScore = score.score;
    result.riskBreakdown = std::move(score.reasons);
    result.justification = std::move(justification);
    result.suggestions = std::move(suggestions);
    result.thirdPartySDKInventory = std::move(inventory);
    result.accessibilityNutritionLabels = includeLabels ? std::move(accessibility) : std::nullopt;
    result.appStoreBundleInfo = std::move(bundleInfo);
    result.appStoreReadiness = std::move(readiness);
    // The verdict is made from the result without verdict and duration.
    result.submissionVerdict = AppStoreVerdict::evaluate(AppIssueCatalog::issues(result));
    result.scanDuration = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

IntakeResult<ComplianceScanner::FullScan> ComplianceScanner::scan(const std::filesystem::path& chosenPath,
                                                                  const ScanOptions& options,
                                                                  const ScanProgressHandler& progress,
                                                                  std::stop_token stop) const
{
    auto prepared = prepareArtifact(chosenPath, progress, stop);
    if (!prepared) {
        return prepared.error();
    }
    TemporaryFolder folder(prepared->temporaryFolder);
    auto analysed = analyze(prepared->appPath, options, progress, stop);
    if (!analysed) {
        folder.remove();
        return analysed.error();
    }
    report(progress, 92, "App info");
    // No cancellation point follows the analysis: these two always deliver.
    const auto appPath = prepared->appPath;
    std::optional<FullScan> full;
    {
        ChildTask<AppInfo> infoTask(std::stop_token{}, [appPath, chosenPath](std::stop_token) {
            return AppInfoExtractor::extract(appPath, chosenPath);
        });
        ChildTask<std::optional<std::string>> iconTask(std::stop_token{}, [appPath](std::stop_token) {
            return AppIconExtractor::extractIcon(appPath);
        });
        auto info = infoTask.get();
        auto icon = iconTask.get();
        full = FullScan{*analysed, std::move(info), std::move(icon)};
    }
    report(progress, 98, "Finalizing");
    folder.remove();
    return std::move(*full);
}

IntakeResult<ComplianceScanner::ScanWithInfo> ComplianceScanner::scanWithAppInfo(
    const std::filesystem::path& chosenPath, const ScanOptions& options, const ScanProgressHandler& progress,
    std::stop_token stop) const
{
    auto prepared = prepareArtifact(chosenPath, progress, stop);
    if (!prepared) {
        return prepared.error();
    }
    TemporaryFolder folder(prepared->temporaryFolder);
    auto analysed = analyze(prepared->appPath, options, progress, stop);
    std::optional<AppInfo> info;
    if (analysed) {
        info = AppInfoExtractor::extract(prepared->appPath, chosenPath);
    }
    folder.remove();
    if (!analysed) {
        return analysed.error();
    }
    return ScanWithInfo{*analysed, std::move(*info)};
}

IntakeResult<ScanResult> ComplianceScanner::scanResultOnly(const std::filesystem::path& chosenPath,
                                                           const ScanOptions& options,
                                                           const ScanProgressHandler& progress,
                                                           std::stop_token stop) const
{
    const auto privatePath = log::privatePath(chosenPath.string());
    log::info(logCategory, "Scan started: " + privatePath);
    auto prepared = prepareArtifact(chosenPath, progress, stop);
    if (!prepared) {
        return prepared.error();
    }
    TemporaryFolder folder(prepared->temporaryFolder);
    auto analysed = analyze(prepared->appPath, options, progress, stop);
    folder.remove();
    log::info(logCategory, "Scan finished: " + privatePath);
    return analysed;
}

}  // namespace quorvane
