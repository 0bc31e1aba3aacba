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
                                                const PDFRenderOptions& options)
{
    const std::string html =
        htmlReport(scan, appInfo, appIconBase64, criteriaVersion, criteriaVerifiedAt, criteriaWarning);
    return writePDF(engine, html, path, options);
}

std::optional<PDFExportError> generatePDFReport(HTMLRenderEngine& engine, const ScanResult& result,
                                                const std::filesystem::path& path,
                                                const std::optional<AppInfo>& appInfo,
                                                const std::optional<std::string>& appIconBase64,
                                                const std::optional<std::string>& criteriaVersion,
                                                const std::optional<Date>& criteriaVerifiedAt,
                                                const std::optional<std::string>& criteriaWarning,
                                                const PDFRenderOptions& options)
{
    return generatePDFReport(engine, EvaluatedScan::evaluate(result), path, appInfo, appIconBase64, criteriaVersion,
                             criteriaVerifiedAt, criteriaWarning, options);
}

}  // namespace quorvane::ReportGenerator
