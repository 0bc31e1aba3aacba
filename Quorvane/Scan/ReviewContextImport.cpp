/*
 * Turns pasted text, a loaded sample or a file into a value for the review context, or into a
 * localized message. The text imports check the size before they parse, so an oversized text never
 * reaches a parser. fileText applies a limit the caller passes and returns plain text, which still
 * has to go through one of the text imports to be parsed. Callers tell success from refusal by
 * which alternative the variant holds.
 */
#include "Quorvane/Scan/ReviewContextImport.hpp"

#include <QFile>
#include <QFileInfo>

#include "Quorvane/Foundation/QtText.hpp"
#include "QuorvaneCore/Assistance/AppStoreConnectMetadataInput.hpp"
#include "QuorvaneCore/Assistance/SubmissionPackWriter.hpp"
#include "QuorvaneCore/Assistance/TransporterLogParser.hpp"
#include "QuorvaneCore/Model/ByteCountFormat.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app::reviewcontext {

namespace L = quorvane::LocalizedString;

QString tooLargeMessage(qint64 limit)
{
    return qText(L::format("The imported text is larger than %@.",
                           {quorvane::text::byteCountText(static_cast<std::int64_t>(limit), L::localizationBundle())}));
}

qint64 maxTransporterLogBytes() { return static_cast<qint64>(quorvane::TransporterLogParser::maxFileBytes); }

qint64 maxMetadataJSONBytes() { return static_cast<qint64>(quorvane::AppStoreConnectMetadataAuditor::maxFileBytes); }

namespace {

// A UTF-16 unit is at least one byte of UTF-8: a cheap bound before the
// text is converted.
bool isLargerThan(const QString& text, qint64 limit)
{
    // Six "é" against a limit of 10 pass the first test with 6 units, but fail the second with 12
    // bytes. A text with more units than the limit is refused without being converted.
    return text.size() > limit || text.toUtf8().size() > limit;
}

}  // namespace

Imported<std::vector<quorvane::ITMSDiagnostic>> transporterDiagnostics(const QString& text)
{
    if (isLargerThan(text, maxTransporterLogBytes())) {
        return tooLargeMessage(maxTransporterLogBytes());
    }
    const std::string utf8 = text.toStdString();
    auto diagnostics = quorvane::TransporterLogParser::parse(utf8);
    // An empty result counts as a refusal, so a successful import holds at least one diagnostic.
    if (diagnostics.empty()) {
        return qText(L::text("No ITMS diagnostics found in imported text."));
    }
    return diagnostics;
}

Imported<quorvane::AppStoreConnectMetadataAuditResult> metadataAudit(const QString& text)
{
    if (isLargerThan(text, maxMetadataJSONBytes())) {
        return tooLargeMessage(maxMetadataJSONBytes());
    }
    const std::string utf8 = text.toStdString();
    const auto input = quorvane::json::decodeText<quorvane::AppStoreConnectMetadataInput>(utf8);
    if (!input) {
        return qText(L::text("Metadata JSON could not be decoded as AppStoreConnectMetadataInput."));
    }
    return quorvane::AppStoreConnectMetadataAuditor::audit(*input);
}

Imported<quorvane::ReviewRoomContext> sampleContext(
    const std::optional<quorvane::SampleReviewContext::LoadedSample>& sample)
{
    // A sample that loaded but has no metadata audit gets the same message as one that didn't
    // load.
    if (!sample || !sample->context.metadataAudit) {
        return qText(L::text("Bundled Apple Review context samples are missing."));
    }
    return sample->context;
}

Imported<std::string> fileText(const QString& path, qint64 limit)
{
    const QFileInfo info(path);
    // QFileInfo follows links, so a dangling link is reported as not found and a link to a folder
    // fails the next test.
    if (!info.exists()) {
        return qText(L::format("File not found at path: %@", {path.toStdString()}));
    }
    if (!info.isFile()) {
        return qText(L::format("The file “%@” is not a regular file.", {info.fileName().toStdString()}));
    }
    // Refuses by the reported size before the file is opened or read.
    if (info.size() > limit) {
        return tooLargeMessage(limit);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return qText(L::format("The file “%1$@” couldn’t be read: %2$@",
                               {info.fileName().toStdString(), file.errorString().toStdString()}));
    }
    // The file may have grown since its size was taken. Asking for one byte beyond the limit shows
    // this without reading the rest: with a limit of 100, a file now at 500 gives 101 bytes and is
    // refused.
    const QByteArray bytes = file.read(limit + 1);
    if (bytes.size() > limit) {
        return tooLargeMessage(limit);
    }
    std::string text = bytes.toStdString();
    // Checked on the raw bytes, since a later conversion to QString would silently replace invalid
    // sequences.
    if (!quorvane::SubmissionPackWriter::isValidUTF8(text)) {
        return qText(L::format("The file “%@” is not UTF-8 text.", {info.fileName().toStdString()}));
    }
    return text;
}

}  // namespace quorvane::app::reviewcontext
