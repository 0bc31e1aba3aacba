#include "cli/ScanSupport.hpp"

#include "cli/Commands.hpp"
#include "cli/Interruption.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Model/ByteCountFormat.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Infrastructure/OutputText.hpp"
#include "QuorvaneCore/Infrastructure/Log.hpp"
#include "QuorvaneCore/Pipeline/ComplianceScanner.hpp"

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <stop_token>
#include <string_view>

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
        case IPAScannerError::diskFull: return L::format("cli.error.diskFull", {name});
        case IPAScannerError::extractionFailed: return L::format("cli.error.extractionFailed", {name});
        case IPAScannerError::resultTooLarge:
            return L::format("cli.error.resultTooLarge",
                             {name, text::byteCountText(static_cast<std::int64_t>(ComplianceScanner::maxResultBytes))});
        }
    }
    if (isScanCancelled(failure)) {
        return L::text("cli.error.cancelled");
    }
    const auto* code = failure.systemError();
    return L::format("cli.error.file", {name, code != nullptr ? code->message() : std::string()});
}

namespace {

// One line of progress on standard error, written whole. A standard error
// that leads nowhere any more (EPIPE: its reader is gone, and SIGPIPE did not
// end the process because it was ignored or caught) ends the scan as an
// interrupt does.
void writeProgressLine(std::string_view line)
{
    std::cerr.flush();  // anything written before it stays before it
    while (!line.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written < 0 && errno == EPIPE) {
                outputClosed();
            }
            return;
        }
        line.remove_prefix(static_cast<std::size_t>(written));
    }
}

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
            std::string line = std::string("[") + (percent < 10 ? "  " : percent < 100 ? " " : "") +
                               std::to_string(percent) + "%] " + report.step;
            if (report.phase == ScanPhase::extractingArchive && report.amount) {
                line += " (" + text::byteCountText(static_cast<std::int64_t>(report.amount->done)) + " / " +
                        text::byteCountText(static_cast<std::int64_t>(report.amount->total)) + ')';
            }
            line += '\n';
            writeProgressLine(line);
        };
    }
    if (std::getenv("QUORVANE_LOG") == nullptr) {
        log::silence();
    }
    return progress;
}

// Runs one scan entry under an interruption watch; on failure prints the
// one-line message and ends the command (128 + the signal number when an
// interrupt came, exitError otherwise). An interrupt that came too late to
// cancel the scan still ends the command once the scan has cleaned up.
template <typename Entry>
auto scanOrFailWith(const std::filesystem::path& path, bool showProgress, Entry entry)
{
    const auto progress = prepareScan(showProgress);
    const ComplianceScanner scanner;
    const InterruptionWatch interruption;
    auto result = entry(scanner, quorvane::fs::withoutTrailingSlashes(path), progress, interruption.token());
    if (const int signal = interruption.signal(); signal != 0) {
        fail(L::text("cli.error.cancelled"), 128 + signal);
    }
    if (!result) {
        fail(describeScanFailure(result.error(), path));
    }
    return std::move(*result);
}

}  // namespace

ComplianceScanner::Scan scanOrFail(const std::filesystem::path& path, bool showProgress, const ScanOptions& options)
{
    return scanOrFailWith(path, showProgress, [&options](const ComplianceScanner& scanner,
                                                         const std::filesystem::path& chosen,
                                                         const ScanProgressHandler& progress, std::stop_token stop) {
        return scanner.scan(chosen, options, progress, std::move(stop));
    });
}

ScanOptions withAppInfo()
{
    ScanOptions options;
    options.includeIcon = false;
    return options;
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
