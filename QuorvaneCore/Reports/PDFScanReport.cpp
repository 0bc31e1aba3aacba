/*
 * Turns a finished scan into a PDF file by building the complete HTML report in memory and passing
 * it to the PDF writer. The overload for a bare result evaluates it and then calls the one for an
 * evaluated scan, so both share a single path.
 */
#include "QuorvaneCore/Reports/PDFScanReport.hpp"

#include "QuorvaneCore/Reports/HTMLReport.hpp"

namespace quorvane::ReportGenerator {

std::optional<PDFExportError> generatePDFReport(HTMLRenderEngine& engine, const EvaluatedScan& scan,
                                                const std::filesystem::path& path,
                                                const std::optional<AppInfo>& appInfo,
                                                const std::optional<std::string>& appIconBase64,
                                                const std::optional<std::string>& criteriaVersion,
                                                const std::optional<Date>& criteriaVerifiedAt,
                                                const std::optional<std::string>& criteriaWarning,
                                                const PDFRenderOptions& options, const LocalizationBundle& in)
{
    // writePDF takes a view of this text, and the fallback capture loads it a second time, so the
    // string has to live until writePDF returns.
    const std::string html =
        htmlReport(scan, appInfo, appIconBase64, criteriaVersion, criteriaVerifiedAt, criteriaWarning, in);
    // The bundle also supplies the footer date's language, unless options.languageCode is set;
    // that changes the footer date alone, not the HTML already built.
    return writePDF(engine, html, path, options, in);
}

std::optional<PDFExportError> generatePDFReport(HTMLRenderEngine& engine, const ScanResult& result,
                                                const std::filesystem::path& path,
                                                const std::optional<AppInfo>& appInfo,
                                                const std::optional<std::string>& appIconBase64,
                                                const std::optional<std::string>& criteriaVersion,
                                                const std::optional<Date>& criteriaVerifiedAt,
                                                const std::optional<std::string>& criteriaWarning,
                                                const PDFRenderOptions& options, const LocalizationBundle& in)
{
    // The evaluation uses the same bundle as the report, so both follow one language choice.
    return generatePDFReport(engine, EvaluatedScan::evaluate(result, in), path, appInfo, appIconBase64,
                             criteriaVersion, criteriaVerifiedAt, criteriaWarning, options, in);
}

}  // namespace quorvane::ReportGenerator
