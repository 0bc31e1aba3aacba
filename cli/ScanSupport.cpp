#include "cli/ScanSupport.hpp"

#include "cli/Commands.hpp"

#include "QuorvaneCore/Model/ByteCountFormat.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/OutputText.hpp"
#include "QuorvaneCore/Model/Log.hpp"
#include "QuorvaneCore/Pipeline/ComplianceScanner.hpp"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <mutex>
#include <stop_token>
#include <thread>

#include <pthread.h>
#include <unistd.h>

namespace quorvane::cli {

namespace L = quorvane::LocalizedString;

void addLanguageOption(CLI::App& command, const std::shared_ptr<std::string>& language)
{
    command.add_option("--language", *language, "Language of the output: en, fr or es")
        ->check(CLI::IsMember({"en", "fr", "es"}));
}

void applyLanguage(const std::string& language)
{
    // The command line keeps its preferences in memory: this choice is not stored.
    if (!language.empty()) {
        L::setAppLanguage(language);
    }
}

std::string printable(std::string text) { return text::plainLine(text); }

std::string describeReadFailure(const fs::ReadFailure& failure)
{
    switch (failure.kind) {
    case fs::ReadFailure::Kind::notRegularFile: return L::text("cli.error.file.notRegular");
    case fs::ReadFailure::Kind::tooLarge:
        return L::format("cli.error.file.tooLarge",
                         {static_cast<long long>(failure.size), static_cast<long long>(failure.limit)});
    case fs::ReadFailure::Kind::cannotOpen:
    case fs::ReadFailure::Kind::readError: break;
    }
    return failure.error.message();
}

std::string printableLines(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (;;) {
        const auto end = text.find('\n', start);
        out += text::plainLine(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        out += '\n';
        start = end + 1;
    }
    return out;
}

namespace {

// While a scan runs, an interrupt (SIGINT, SIGTERM or SIGHUP) cancels it:
// the scan stops at its next cancellation point and removes its temporary
// folder, so a build unpacked from an archive is not left behind. The
// signals are blocked in every thread and taken by one watcher thread; a
// second one ends the process at once.
class InterruptionWatch {
public:
    InterruptionWatch()
    {
        sigemptyset(&signals_);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            sigaddset(&signals_, signal);
        }
        // Threads started from here on, the scan's included, inherit the mask.
        pthread_sigmask(SIG_BLOCK, &signals_, &previous_);
        watcher_ = std::jthread([this](std::stop_token own) {
            const timespec tick{0, 100'000'000};
            while (!own.stop_requested()) {
                const int signal = sigtimedwait(&signals_, nullptr, &tick);
                if (signal <= 0) {
                    continue;
                }
                if (received_.exchange(signal) != 0) {
                    _exit(128 + signal);
                }
                cancel_.request_stop();
            }
        });
    }
    // Once the scan is over its threads are gone: the watcher stops and the
    // signals take their usual effect again (a late one ends the process).
    ~InterruptionWatch()
    {
        watcher_.request_stop();
        watcher_.join();
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    InterruptionWatch(const InterruptionWatch&) = delete;
    InterruptionWatch& operator=(const InterruptionWatch&) = delete;

    std::stop_token token() const { return cancel_.get_token(); }
    // The signal that cancelled the scan, 0 when none came.
    int signal() const { return received_.load(); }

private:
    sigset_t signals_{};
    sigset_t previous_{};
    std::stop_source cancel_;
    std::atomic<int> received_ = 0;
    std::jthread watcher_;
};

}  // namespace

void fail(const std::string& message, int exitCode)
{
    std::cerr << "quorvane: " << printable(message) << '\n';
    throw CLI::RuntimeError(exitCode);
}

std::string describeScanFailure(const IntakeFailure& failure, const std::filesystem::path& path)
{
    const std::string name = path.string();
    if (const auto* error = failure.scannerError()) {
        switch (*error) {
        case IPAScannerError::appNotFound: return L::format("cli.error.appNotFound", {name});
        case IPAScannerError::invalidIPA: return L::format("cli.error.invalidIPA", {name});
        case IPAScannerError::extractionFailed: return L::format("cli.error.extractionFailed", {name});
        }
    }
    if (isScanCancelled(failure)) {
        return L::text("cli.error.cancelled");
    }
    const auto* code = failure.systemError();
    return L::format("cli.error.file", {name, code != nullptr ? code->message() : std::string()});
}

namespace {

// Writes every step to standard error when asked; quiets the engine's own log
// lines unless QUORVANE_LOG asks for them (a failed scan is reported in one
// line instead, the extractor's reasons for one).
ScanProgressHandler prepareScan(bool showProgress)
{
    ScanProgressHandler progress;
    if (showProgress) {
        // The scan hands its reports over one at a time.
        progress = [](const ScanProgress& report) {
            const int percent = report.percent;
            std::cerr << '[' << (percent < 10 ? "  " : percent < 100 ? " " : "") << percent << "%] " << report.step;
            if (report.phase == ScanPhase::extractingArchive && report.amount) {
                std::cerr << " (" << text::byteCountText(static_cast<std::int64_t>(report.amount->done)) << " / "
                          << text::byteCountText(static_cast<std::int64_t>(report.amount->total)) << ')';
            }
            std::cerr << std::endl;
        };
    }
    if (std::getenv("QUORVANE_LOG") == nullptr) {
        log::setSink([](log::Level, std::string_view, std::string_view) {});
    }
    return progress;
}

// "MyApp.xcarchive/", as a shell completes a folder name, is that folder:
// the scanner recognises an .xcarchive by the exact ending of the text.
std::filesystem::path withoutTrailingSlashes(const std::filesystem::path& path)
{
    std::string chosen = path.native();
    while (chosen.size() > 1 && chosen.back() == '/') {
        chosen.pop_back();
    }
    return chosen;
}

// Runs one scan entry under an interruption watch; on failure prints the
// one-line message and ends the command (128 + the signal number when an
// interrupt cancelled the scan, exitError otherwise).
template <typename Entry>
auto scanOrFailWith(const std::filesystem::path& path, bool showProgress, Entry entry)
{
    const auto progress = prepareScan(showProgress);
    const ComplianceScanner scanner;
    const InterruptionWatch interruption;
    auto result = entry(scanner, withoutTrailingSlashes(path), progress, interruption.token());
    if (!result) {
        const int signal = interruption.signal();
        fail(describeScanFailure(result.error(), path),
             signal != 0 && isScanCancelled(result.error()) ? 128 + signal : static_cast<int>(exitError));
    }
    return std::move(*result);
}

}  // namespace

EvaluatedScan scanOrFail(const std::filesystem::path& path, bool showProgress)
{
    return scanOrFailWith(path, showProgress, [](const ComplianceScanner& scanner, const std::filesystem::path& chosen,
                                                 const ScanProgressHandler& progress, std::stop_token stop) {
        return scanner.scanEvaluated(chosen, ScanOptions::defaults(), progress, std::move(stop));
    });
}

ComplianceScanner::ScanWithInfo scanWithAppInfoOrFail(const std::filesystem::path& path, bool showProgress)
{
    return scanOrFailWith(path, showProgress, [](const ComplianceScanner& scanner, const std::filesystem::path& chosen,
                                                 const ScanProgressHandler& progress, std::stop_token stop) {
        return scanner.scanWithAppInfo(chosen, ScanOptions::defaults(), progress, std::move(stop));
    });
}

ComplianceScanner::FullScan fullScanOrFail(const std::filesystem::path& path, bool showProgress)
{
    return scanOrFailWith(path, showProgress, [](const ComplianceScanner& scanner, const std::filesystem::path& chosen,
                                                 const ScanProgressHandler& progress, std::stop_token stop) {
        return scanner.scan(chosen, ScanOptions::defaults(), progress, std::move(stop));
    });
}

std::string scanSummaryText(const EvaluatedScan& scan)
{
    const ScanResult& result = scan.result;
    std::string level;
    switch (result.riskLevel) {
    case RiskLevel::low: level = L::text("cli.risk.low"); break;
    case RiskLevel::medium: level = L::text("cli.risk.medium"); break;
    case RiskLevel::high: level = L::text("cli.risk.high"); break;
    }
    auto line = L::format("cli.scan.summary", {scan.verdict.score, level});
    const auto issues = result.riskyFrameworks.size() + result.missingManifests.size() + result.sensitiveAPIs.size();
    if (issues > 0) {
        line += " · " + L::format("cli.scan.summary.issues", {issues});
    }
    return line;
}

int exitCodeFor(AppStoreDecision decision)
{
    switch (decision) {
    case AppStoreDecision::ready: return exitReady;
    case AppStoreDecision::risky: return exitRisky;
    case AppStoreDecision::blocked: return exitBlocked;
    }
    return exitError;
}

void exitWithVerdict(AppStoreDecision decision)
{
    const int code = exitCodeFor(decision);
    if (code != exitReady) {
        throw CLI::RuntimeError(code);
    }
}

}  // namespace quorvane::cli
