#include "cli/ScanSupport.hpp"

#include "cli/Commands.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Log.hpp"
#include "QuorvaneCore/Pipeline/ComplianceScanner.hpp"
#include "QuorvaneCore/Pipeline/ScanResultEvaluation.hpp"

#include <cstdlib>
#include <iostream>
#include <mutex>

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

std::string printable(std::string text)
{
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = ' ';
        }
    }
    return text;
}

std::string printableLines(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            out += ' ';
            ++i;
        } else if ((c < 0x20 && c != '\n') || c == 0x7F) {
            out += ' ';
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void fail(const std::string& message)
{
    std::cerr << "quorvane: " << printable(message) << '\n';
    throw CLI::RuntimeError(exitError);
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
    auto lock = std::make_shared<std::mutex>();
    if (showProgress) {
        progress = [lock](int percent, const std::string& step) {
            std::lock_guard guard(*lock);
            std::cerr << '[' << (percent < 10 ? "  " : percent < 100 ? " " : "") << percent << "%] " << step
                      << std::endl;
        };
    }
    if (std::getenv("QUORVANE_LOG") == nullptr) {
        log::setSink([](log::Level, std::string_view, std::string_view) {});
    }
    return progress;
}

}  // namespace

ScanResult scanOrFail(const std::filesystem::path& path, bool showProgress)
{
    const auto progress = prepareScan(showProgress);
    const ComplianceScanner scanner;
    auto result = scanner.scanResultOnly(path, ScanOptions::defaults(), progress);
    if (!result) {
        fail(describeScanFailure(result.error(), path));
    }
    return *result;
}

ComplianceScanner::ScanWithInfo scanWithAppInfoOrFail(const std::filesystem::path& path, bool showProgress)
{
    const auto progress = prepareScan(showProgress);
    const ComplianceScanner scanner;
    auto result = scanner.scanWithAppInfo(path, ScanOptions::defaults(), progress);
    if (!result) {
        fail(describeScanFailure(result.error(), path));
    }
    return std::move(*result);
}

ComplianceScanner::FullScan fullScanOrFail(const std::filesystem::path& path, bool showProgress)
{
    const auto progress = prepareScan(showProgress);
    const ComplianceScanner scanner;
    auto result = scanner.scan(path, ScanOptions::defaults(), progress);
    if (!result) {
        fail(describeScanFailure(result.error(), path));
    }
    return std::move(*result);
}

std::string scanSummaryText(const ScanResult& result)
{
    std::string level;
    switch (result.riskLevel) {
    case RiskLevel::low: level = L::text("cli.risk.low"); break;
    case RiskLevel::medium: level = L::text("cli.risk.medium"); break;
    case RiskLevel::high: level = L::text("cli.risk.high"); break;
    }
    auto line = L::format("cli.scan.summary", {effectiveVerdictScore(result), level});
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
