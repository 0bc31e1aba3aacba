/*
 * Turns one finished scan into the report files a command line asked for, and settles which stream
 * carries everything else. addReportOutputFlags binds the flags to a ReportOutputOptions; after
 * parsing, claimStandardOutput has to run before messageStream and writeReportOutputs, which rely
 * on the flag it sets and the paths it rewrites. writeReportOutputs loads the policy files, builds
 * the reports in memory and passes them to writeFile, except the PDF, which a separate renderer
 * produces. Failures are printed and folded into one result, while an interrupt during the PDF
 * export ends the command.
 */
#include "cli/ReportOutputs.hpp"

#include "cli/Interruption.hpp"
#include "cli/ScanSupport.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Version.hpp"
#include "QuorvaneCore/Reports/ComplianceArtifacts.hpp"
#include "QuorvaneCore/Reports/HTMLReport.hpp"
#include "QuorvaneCore/Reports/SARIFReportGenerator.hpp"
#include "QuorvaneCore/Reports/ScanJSONExport.hpp"
#include "QuorvaneCore/Reports/TextReports.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <stop_token>
#include <system_error>
#include <utility>
#include <vector>

namespace quorvane::cli {

namespace L = quorvane::LocalizedString;

namespace {

// 8,388,608 bytes, applied to the waiver file and the baseline file separately.
constexpr std::size_t maxPolicyFileBytes = 8 * 1024 * 1024;

// An empty path counts as success and leaves into empty, so the caller can tell "not asked for"
// from "could not be used".
template <class T>
bool readPolicyFile(const std::string& path, std::optional<T>& into, std::ostream& err)
{
    if (path.empty()) {
        return true;
    }
    const auto text = fs::readFile(path, maxPolicyFileBytes);
    if (!text) {
        err << "quorvane: cannot read " << path << '\n';
        return false;
    }
    std::string error;
    into = json::decodeText<T>(*text, &error);
    if (!into) {
        err << "quorvane: " << path << " is not valid: " << error << '\n';
        return false;
    }
    return true;
}

// Replaces the file at path, or writes into the pipe or device it names
// (never replacing a link). The folder must exist: a mistyped output path is
// reported rather than created, as for the PDF.
bool writeFile(const std::string& path, std::string_view bytes, std::ostream& err)
{
    const auto parent = std::filesystem::path(path).parent_path();
    std::error_code statError;
    // A bare name such as "report.md" has an empty parent and means the current folder, so it
    // skips the check. The error_code overload keeps a failed lookup from throwing; it counts as a
    // missing folder.
    if (!parent.empty() && !std::filesystem::is_directory(parent, statError)) {
        err << "quorvane: cannot write " << path << ": "
            << std::make_error_code(std::errc::no_such_file_or_directory).message() << '\n';
        return false;
    }
    // A file written beside its place and renamed is not cut in half by an
    // interrupt (which would leave the temporary file); a pipe or a device
    // is written as it is, and an interrupt ends a write that hangs.
    std::optional<DeferredInterrupts> deferred;
    // Once set, the guard lasts until this function returns, so it covers the whole write below.
    if (!fs::writesStraight(path)) {
        deferred.emplace();
    }
    if (const auto ec = fs::writeOutputFile(path, bytes)) {
        err << "quorvane: cannot write " << path << ": " << ec.message() << '\n';
        return false;
    }
    return true;
}

// Runs a builder that may refuse to encode; prints its error.
template <class Build>
std::optional<std::string> encoded(std::string_view what, Build build, std::ostream& err)
{
    // Only JSONEncodingError becomes an empty result; other exceptions pass through to the caller.
    try {
        return build();
    } catch (const artifacts::JSONEncodingError& e) {
        err << "quorvane: cannot encode the " << what << ": " << e.what() << '\n';
    }
    return std::nullopt;
}

}  // namespace

// Compares device and inode rather than names, so links and redirections are recognised: with
// "--sarif out.json > out.json" both sides are the same file and this returns true. A path that
// does not exist yet fails stat and returns false.
bool namesStandardOutput(const std::string& path)
{
    if (path == "-") {
        return true;
    }
    struct stat target {};
    struct stat standardOutput {};
    return !path.empty() && ::stat(path.c_str(), &target) == 0 && ::fstat(STDOUT_FILENO, &standardOutput) == 0 &&
           target.st_dev == standardOutput.st_dev && target.st_ino == standardOutput.st_ino;
}

bool claimStandardOutput(ReportOutputOptions& options, std::ostream& err)
{
    std::vector<std::string> claimed;
    // The pairs hold pointers because the loop rewrites paths in place. A new report path has to
    // be listed here too, or "-" would be taken as a file name.
    for (auto [flag, path] : {std::pair{"--pdf", &options.pdf}, std::pair{"--sarif", &options.sarif},
                              std::pair{"--markdown", &options.markdown}, std::pair{"--ci-report", &options.ciReport},
                              std::pair{"--sbom", &options.sbom}, std::pair{"--scan-json", &options.scanJSON}}) {
        if (namesStandardOutput(*path)) {
            claimed.emplace_back(flag);
            // Only "-" needs replacing; other names of standard output already work as paths for
            // writeFile and the PDF export.
            if (*path == "-") {
                *path = "/dev/stdout";
            }
        }
    }
    // With "--sbom - --sarif -" the message names --sarif and --sbom, in the order of the list
    // above, not of the command line. reportOnStandardOutput is left unset on this path.
    if (claimed.size() > 1) {
        err << "quorvane: only one report can go to standard output (" << claimed.front() << " and "
            << claimed[1] << " both name it)\n";
        return false;
    }
    options.reportOnStandardOutput = !claimed.empty();
    return true;
}

std::ostream& messageStream(const ReportOutputOptions& options)
{
    return options.reportOnStandardOutput ? std::cerr : std::cout;
}

// CLI11 keeps references to these fields and fills them while parsing, so options must outlive the
// parse.
void addReportOutputFlags(CLI::App& command, ReportOutputOptions& options)
{
    command.add_option("--pdf", options.pdf, "Write the A4 PDF report to this file");
    command.add_option("--sarif", options.sarif, "Write the SARIF 2.1.0 log to this file");
    command.add_option("--markdown", options.markdown, "Write the Markdown report to this file");
    command.add_flag("--text", options.text, "Print the plain-text report");
    // The leading "!" makes this a negative flag: giving --no-emoji stores false in emoji, which
    // otherwise stays true.
    command.add_flag("!--no-emoji", options.emoji, "Plain-text report without emoji");
    command.add_option("--ci-report", options.ciReport, "Write the versioned CI report (JSON) to this file");
    command.add_option("--sbom", options.sbom, "Write the SBOM (JSON) to this file");
    command.add_option("--scan-json", options.scanJSON, "Write the scan result as self-describing JSON to this file");
    // get_option throws for an unknown name, so --ci-report has to be added before this lookup.
    auto* ciReport = command.get_option("--ci-report");
    command.add_option("--waivers", options.waivers, "Waiver file applied to the CI report's findings")
        ->needs(ciReport);
    command.add_option("--baseline", options.baseline, "Baseline file applied to the CI report's findings")
        ->needs(ciReport);
    command.add_option("--scan-id", options.scanIdentifier, "Scan identifier for the CI report and the SBOM");
}

bool writeReportOutputs(const EvaluatedScan& scan, const std::optional<AppInfo>& appInfo,
                        const ReportOutputOptions& options, std::ostream& out, std::ostream& err)
{
    const ScanResult& result = scan.result;
    std::optional<WaiverFile> waivers;
    std::optional<BaselineFile> baseline;
    // A waiver file that fails stops the check before the baseline is read, so one error is
    // printed at a time.
    if (!readPolicyFile(options.waivers, waivers, err) || !readPolicyFile(options.baseline, baseline, err)) {
        return false;
    }
    // Chosen once, so the CI report, the SBOM and the scan JSON of one run carry the same
    // identifier, even a generated one.
    const std::string scanIdentifier =
        options.scanIdentifier.empty() ? ComplianceArtifacts::newScanIdentifier() : options.scanIdentifier;
    const std::optional<std::string> artifact =
        options.artifactPath.empty() ? std::nullopt : std::optional<std::string>(options.artifactPath);
    bool ok = true;

    if (options.text) {
        (options.reportOnStandardOutput ? err : out) << printableLines(ReportGenerator::textReport(scan, options.emoji));
    }
    // The files below are written by path, not through these streams; text still buffered here
    // could otherwise appear after them.
    out.flush();
    err.flush();
    if (!options.markdown.empty()) {
        // The write stands left of "&& ok" so that it runs even after an earlier failure, while
        // ok, once false, stays false.
        ok = writeFile(options.markdown, ReportGenerator::markdownReport(scan, appInfo), err) && ok;
    }
    if (!options.sarif.empty()) {
        const auto text = encoded(
            "SARIF log", [&] { return SARIFReportGenerator::generate(result, artifact, version::text()); }, err);
        // An empty text means encoded has already printed the reason; the write is skipped and ok
        // becomes false.
        ok = text && writeFile(options.sarif, *text, err) && ok;
    }
    if (!options.ciReport.empty()) {
        const auto text = encoded(
            "CI report",
            [&] {
                // Waivers and baseline change this report alone; the other outputs are built from
                // the unfiltered scan. Serialising inside the lambda lets encoded catch its errors
                // as well.
                const auto report = ComplianceArtifacts::filteredReport(
                    ComplianceArtifacts::versionedReport(scan, version::text(), scanIdentifier), waivers, baseline);
                return artifacts::sortedJSONText(report.toJSON());
            },
            err);
        ok = text && writeFile(options.ciReport, *text, err) && ok;
    }
    if (!options.sbom.empty()) {
        const auto text = encoded(
            "SBOM", [&] { return ComplianceArtifacts::sbomJSON(result, artifact, scanIdentifier); }, err);
        ok = text && writeFile(options.sbom, *text, err) && ok;
    }
    if (!options.scanJSON.empty()) {
        const auto text = encoded(
            "scan JSON", [&] { return ReportGenerator::scanJSON(result, scanIdentifier); }, err);
        ok = text && writeFile(options.scanJSON, *text, err) && ok;
    }
    if (!options.pdf.empty()) {
        // The PDF comes last because an interrupt during its export throws out of this function;
        // by then the other reports have had their turn.
        if (const auto renderer = pdfRenderer(err)) {
            const std::string html = ReportGenerator::htmlReport(scan, appInfo, options.appIconBase64, std::nullopt,
                                                                 std::nullopt, std::nullopt);
            // Rendered by this program's own renderer in a process of its own.
            if (const auto error = exportPDFOrStop(*renderer, html, options.pdf)) {
                err << "quorvane: cannot write " << options.pdf << ": " << error->localizedDescription() << '\n';
                ok = false;
            }
        } else {
            err << "quorvane: " << options.pdf << " was not written\n";
            ok = false;
        }
    }
    return ok;
}

// A missing renderer is printed but does not end the command; the caller decides what the empty
// result means.
std::optional<PDFRendererCommand> pdfRenderer(std::ostream& err)
{
    auto renderer = PDFExportJob::commandLineRenderer();
    if (!renderer) {
        err << "quorvane: this build has no PDF renderer (" << pdfRendererProgramName
            << " is missing beside the quorvane program)\n";
    }
    return renderer;
}

std::optional<PDFExportError> exportPDFOrStop(const PDFRendererCommand& renderer, const std::string& html,
                                              const std::filesystem::path& path)
{
    // The watch comes first: the job's thread is started under it.
    const InterruptionWatch interruption;
    PDFExportJob job(renderer, html, path);
    // Declared after job so that it is destroyed first: its destructor waits for a callback
    // running on another thread, so cancel never touches a destroyed job. If the stop was already
    // requested, the callback runs right here.
    const std::stop_callback cancel(interruption.token(), [&job] { job.cancel(); });
    auto outcome = job.wait();
    // Checked before outcome, so an interrupt wins even over an export that finished. SIGINT (2)
    // gives exit code 130. fail throws, so the return below is reached only without a signal.
    if (const int signal = interruption.signal(); signal != 0) {
        fail(L::text("cli.error.cancelled"), 128 + signal);
    }
    return outcome;
}

}  // namespace quorvane::cli
