/*
 * Builds proposed names for two kinds of export. A PDF name only loses known extensions and gains
 * a language suffix, while a submission pack's folder name is assembled from parts, with the app
 * name, version and language each reduced to a narrow character set before joining. Fixed
 * fallbacks stand in where a name comes to nothing.
 */
#include "Quorvane/Scan/ExportNames.hpp"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include "Quorvane/Foundation/QtText.hpp"
#include "QuorvaneCore/Assistance/SubmissionPackGenerator.hpp"

namespace quorvane::app {

namespace {

// Decides by Unicode category, not by an ASCII range, so names in other scripts survive. Symbols,
// punctuation, spaces and control characters fall to the default and are refused.
bool keptScalar(char32_t scalar)
{
    if (scalar == U'-' || scalar == U'_') {
        return true;
    }
    switch (QChar::category(scalar)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

// The last path component without its last extension ("My App.ipa" gives
// "My App"; a name that is all extension, ".ipa", stays as it is).
QString withoutExtension(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}
}  // namespace

QString pdfReportBaseName(const std::optional<quorvane::AppInfo>& appInfo)
{
    if (!appInfo) {
        return QStringLiteral("report");
    }
    QString base = qText(appInfo->fileName);
    base.remove(QStringLiteral(".ipa"));
    base.remove(QStringLiteral(".xcarchive"));
    return base.isEmpty() ? QStringLiteral("report") : base;
}

QString pdfReportFileName(const QString& base, const QString& languageCode)
{
    return base + QStringLiteral("_report_") + languageCode.toUpper() + QStringLiteral(".pdf");
}

QString sanitizedNameComponent(const QString& text)
{
    QString kept;
    // Walks whole code points: a letter outside the basic plane is two QChars, and judged by
    // halves it would be lost as surrogates.
    for (const char32_t scalar : text.toUcs4()) {
        if (keptScalar(scalar)) {
            kept += QString::fromUcs4(&scalar, 1);
        } else {
            kept += QLatin1Char('_');
        }
    }
    // Collapses underscores that were in the text as well as those just put in: "My App (2).ipa"
    // becomes "My_App__2__ipa" and then "My_App_2_ipa".
    static const QRegularExpression underscores(QStringLiteral("_+"));
    kept.replace(underscores, QStringLiteral("_"));
    auto trimmed = [](QChar c) {
        return c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char(' ');
    };
    // The two ends close in on each other and stop when they meet, so text made only of trimmed
    // characters, such as "---", ends empty and gives "App".
    qsizetype start = 0;
    qsizetype end = kept.size();
    while (start < end && trimmed(kept[start])) {
        ++start;
    }
    while (end > start && trimmed(kept[end - 1])) {
        --end;
    }
    kept = kept.mid(start, end - start);
    return kept.isEmpty() ? QStringLiteral("App") : kept;
}

QString submissionPackFolderName(const QDateTime& date, const std::optional<QString>& selectedFile,
                                 const std::optional<quorvane::AppInfo>& appInfo, const QString& languageCode)
{
    QString name;
    // The selected file wins even when app facts are present; the bundle name and the recorded
    // file name are used only without one.
    if (selectedFile) {
        name = withoutExtension(*selectedFile);
    } else if (appInfo && appInfo->bundleName) {
        name = qText(*appInfo->bundleName);
    } else if (appInfo) {
        name = qText(appInfo->fileName);
    } else {
        name = QStringLiteral("App");
    }

    QStringList versions;
    if (appInfo) {
        // Either part may be missing or empty. "1.2" and "34" join to "1.2_34", which sanitizing
        // below turns into "1_2_34".
        for (const auto& part : {appInfo->bundleShortVersion, appInfo->bundleVersion}) {
            if (part && !part->empty()) {
                versions << qText(*part);
            }
        }
    }
    const QString version = versions.join(QLatin1Char('_'));

    QStringList parts{qText(std::string(quorvane::SubmissionPackGenerator::defaultFolderName)),
                      sanitizedNameComponent(name)};
    if (!version.isEmpty()) {
        parts << sanitizedNameComponent(version);
    }
    // The time has minute precision, so two packs proposed within the same minute from the same
    // input get the same name.
    parts << date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm"));
    parts << sanitizedNameComponent(languageCode.toUpper());
    // An invalid date formats to an empty string; dropping it keeps the join from leaving a
    // doubled "_".
    parts.removeAll(QString());
    return parts.join(QLatin1Char('_'));
}

}  // namespace quorvane::app
