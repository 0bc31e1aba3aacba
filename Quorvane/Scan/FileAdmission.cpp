/*
 * Judges a path against the disk and words each refusal in the interface language. A drop goes
 * through locateDrop, which strips trailing slashes and follows one link; a path then gets its
 * verdict from decideAdmission. The checks there run from existence to folder kind, file kind and
 * last a look inside the archive, and the first that fails decides. No state is kept between
 * calls.
 */
#include "Quorvane/Scan/FileAdmission.hpp"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#include "Quorvane/Foundation/QtText.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

namespace {

QString localized(const char* key) { return qText(L::text(key)); }

QString localized(const char* key, const QString& value)
{
    return qText(L::format(key, {value.toStdString()}));
}

QString lastComponent(const QString& path)
{
    QString trimmed = path;
    // Stops at one character so that "/" survives. Untrimmed, "Build.xcarchive/" would have an
    // empty fileName.
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/'))) {
        trimmed.chop(1);
    }
    return QFileInfo(trimmed).fileName();
}

std::filesystem::path fsPath(const QString& path) { return std::filesystem::path(path.toStdString()); }

const char* const unsupportedFolderText =
    "Unsupported folder. Quorvane can only scan .xcarchive folders, .ipa files, or .zip archives. (Found: %@)";
}  // namespace

QString locationKind(const QString& path)
{
    const QString name = lastComponent(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot starts a hidden name, not an extension: ".ipa" has kind "", while "My.App.IPA"
    // has its last dot at 6 and gives "ipa".
    if (dot <= 0) {
        return {};
    }
    return name.mid(dot + 1).toLower();
}

AdmissionDecision decideAdmission(const QString& path, AdmissionRoad road)
{
    using Verdict = AdmissionDecision::Verdict;
    std::error_code error;
    const auto status = std::filesystem::status(fsPath(path), error);
    // status follows links, so a dangling link is notFound, as is a path whose status can't be
    // read. The error_code keeps such failures from throwing.
    if (error || !std::filesystem::exists(status)) {
        return {Verdict::notFound, localized("File not found at path: %@", path)};
    }
    const bool folder = std::filesystem::is_directory(status);
    QString kind = locationKind(path);
    // locationKind gives "" for a folder named just ".xcarchive"; on a drop the exact end of the
    // path still counts, so that folder passes the next test.
    if (road == AdmissionRoad::dropped && folder && kind.isEmpty()) {
        if (path.endsWith(QStringLiteral(".ipa"))) {
            kind = QStringLiteral("ipa");
        } else if (path.endsWith(QStringLiteral(".xcarchive"))) {
            kind = QStringLiteral("xcarchive");
        }
    }
    if (folder && kind != QLatin1String("xcarchive")) {
        const QString name = lastComponent(path);
        return {Verdict::unsupportedFolder,
                localized(unsupportedFolderText, name.isEmpty() ? localized("no extension") : name)};
    }
    // Folders of other kinds have been refused above, so only .xcarchive folders and non-folders
    // get here.
    if (kind != QLatin1String("ipa") && kind != QLatin1String("zip") && kind != QLatin1String("xcarchive")) {
        if (road == AdmissionRoad::chosen) {
            return {Verdict::invalidType, localized("Invalid file type. Please use an .ipa, .xcarchive, or .zip archive.")};
        }
        return {Verdict::invalidType,
                localized("Invalid file type. Please drop an .ipa, .xcarchive, or .zip archive. (Found: %@)",
                          kind.isEmpty() ? localized("no extension") : QStringLiteral(".") + kind)};
    }
    if (isMacOSArchive(path)) {
        return {Verdict::macOSArchive, localized("Quorvane currently supports iOS app compliance analysis only.")};
    }
    return {};
}

bool isMacOSArchive(const QString& path)
{
    if (locationKind(path) != QLatin1String("xcarchive")) {
        return false;
    }
    const QDir applications(path + QStringLiteral("/Products/Applications"));
    if (!applications.exists()) {
        return false;
    }
    const QStringList entries =
        applications.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        const qsizetype dot = entry.lastIndexOf(QLatin1Char('.'));
        // Exact case, unlike the archive's own extension: "Tool.app" counts, "Tool.APP" and a bare
        // ".app" don't.
        if (dot <= 0 || entry.mid(dot + 1) != QLatin1String("app")) {
            continue;
        }
        std::error_code error;
        const auto contents = fsPath(applications.filePath(entry) + QStringLiteral("/Contents"));
        // macOS bundles keep their files under Contents, iOS bundles are flat. symlink_status
        // doesn't follow a final link, so a Contents that is a dangling link still counts; a
        // failed lookup counts as absent.
        if (std::filesystem::exists(std::filesystem::symlink_status(contents, error))) {
            return true;
        }
    }
    return false;
}

QString withoutTrailingSlashes(const QString& path)
{
    return QString::fromStdString(quorvane::fs::withoutTrailingSlashes(fsPath(path)).string());
}

QString resolveLinkOnce(const QString& path)
{
    std::error_code error;
    const auto link = fsPath(path);
    // symlink_status looks at the link itself; status would report its target and never a link.
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(link, error)) || error) {
        return path;
    }
    const auto target = std::filesystem::read_symlink(link, error);
    if (error || target.empty()) {
        return path;
    }
    if (target.is_absolute()) {
        return QString::fromStdString(target.lexically_normal().string());
    }
    // A link /a/b/App.ipa to ../c/App.ipa gives /a/b/../c/App.ipa, normalized to /a/c/App.ipa.
    // This works on the text alone, so the result may be missing or another link.
    return QString::fromStdString((link.parent_path() / target).lexically_normal().string());
}

DropLocation locateDrop(const QUrl& first)
{
    if (!first.isLocalFile() || first.toLocalFile().isEmpty()) {
        return {std::nullopt, localized("Unable to extract file URL from dropped item.")};
    }
    // Slashes go first: "link/" would be looked up as the link's target, and resolveLinkOnce would
    // find no link to follow.
    return {resolveLinkOnce(withoutTrailingSlashes(first.toLocalFile())), {}};
}

}  // namespace quorvane::app
