/*
 * Chains the save panel to the PDF writer through callbacks: the panel's answer starts the writer,
 * and the writer's answer reaches onError only when it carries an error.
 */
#include "Quorvane/History/HistoryServices.hpp"

#include "Quorvane/History/HistoryPDFWriter.hpp"
#include "Quorvane/History/HistoryReports.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app::history {

namespace L = quorvane::LocalizedString;

void exportReportPDF(const HistoryServices& services, std::string_view baseName, QObject* context,
                     std::function<std::string()> buildPage, std::function<void(const QString& error)> onError)
{
    if (!services.dialogs || !services.pdfWriter) {
        return;
    }
    // Read once, before the panel opens, so the proposed file name and the language given to the
    // writer agree even if the interface language changes meanwhile.
    const std::string language = L::currentLanguageCode();
    FileDialogRequest request;
    request.title = QString::fromStdString(L::text("Export PDF"));
    request.nameFilters = {QStringLiteral("PDF (*.pdf)")};
    request.proposedName = QString::fromStdString(reportFileName(baseName, language));
    // The context may be destroyed while the panel is open. The pointer is then null and the
    // callback returns before it calls buildPage.
    QPointer<QObject> guard(context);
    // The callback holds its own share of the writer, since the services reference need not
    // outlive this call.
    std::shared_ptr<HistoryPDFWriter> writer = services.pdfWriter;
    services.dialogs->saveFile(
        request, [guard, writer, language, buildPage = std::move(buildPage),
                  onError = std::move(onError)](std::optional<QString> path) {
            if (!guard || !path || path->isEmpty()) {
                return;
            }
            writer->write({buildPage(), *path, language}, guard, [onError](const std::optional<QString>& error) {
                if (error) {
                    onError(*error);
                }
            });
        });
}

}  // namespace quorvane::app::history
