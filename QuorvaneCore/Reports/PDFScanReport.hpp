#pragma once
// The PDF scan report: the HTML scan report of a finished scan rendered into
// A4 pages with footers, written atomically to a path.

#include "QuorvaneCore/Model/AppInfo.hpp"
#include "QuorvaneCore/Model/Date.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"
#include "QuorvaneCore/Pipeline/EvaluatedScan.hpp"
#include "QuorvaneCore/Reports/PDFReportWriter.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace quorvane::ReportGenerator {

// writePDF(engine, htmlReport(..., in), path, options, in): the report and
// its footer dates in the language given. Nothing on success; otherwise
// pdfConversionFailed or the file system's error.
std::optional<PDFExportError> generatePDFReport(HTMLRenderEngine& engine, const EvaluatedScan& scan,
                                                const std::filesystem::path& path,
                                                const std::optional<AppInfo>& appInfo = std::nullopt,
                                                const std::optional<std::string>& appIconBase64 = std::nullopt,
                                                const std::optional<std::string>& criteriaVersion = std::nullopt,
                                                const std::optional<Date>& criteriaVerifiedAt = std::nullopt,
                                                const std::optional<std::string>& criteriaWarning = std::nullopt,
                                                const PDFRenderOptions& options = {},
                                                const LocalizationBundle& in = LocalizedString::localizationBundle());
// The same for a bare result, evaluated once.
std::optional<PDFExportError> generatePDFReport(HTMLRenderEngine& engine, const ScanResult& result,
                                                const std::filesystem::path& path,
                                                const std::optional<AppInfo>& appInfo = std::nullopt,
                                                const std::optional<std::string>& appIconBase64 = std::nullopt,
                                                const std::optional<std::string>& criteriaVersion = std::nullopt,
                                                const std::optional<Date>& criteriaVerifiedAt = std::nullopt,
                                                const std::optional<std::string>& criteriaWarning = std::nullopt,
                                                const PDFRenderOptions& options = {},
                                                const LocalizationBundle& in = LocalizedString::localizationBundle());

}  // namespace quorvane::ReportGenerator
