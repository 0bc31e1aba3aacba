#pragma once
// Which files and folders a window takes for a scan, and the messages for
// those it refuses.
//
// The kind of a location is its extension in lower case ("ipa", "zip",
// "xcarchive"). Files of those kinds and .xcarchive folders are builds;
// any other folder is refused as an unsupported folder, any other file as
// the wrong type, and an .xcarchive that holds a macOS app as not an iOS
// app. Dropped folders also count by the exact end of their path (".ipa",
// ".xcarchive"), so a folder named "Build.ipa" is an unsupported folder.

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace quorvane::app {

enum class AdmissionRoad { chosen, dropped };

struct AdmissionDecision {
    enum class Verdict { admit, notFound, unsupportedFolder, invalidType, macOSArchive };
    Verdict verdict = Verdict::admit;
    // The message for a refusal (in the interface language); empty to admit.
    QString message;
};

// The lower-cased extension of the last path component ("" for none).
QString locationKind(const QString& path);

// The decision for path as it is now on disk.
AdmissionDecision decideAdmission(const QString& path, AdmissionRoad road);

// True when path is an .xcarchive whose Products/Applications holds an
// .app (exact extension) with a "Contents" entry, in name order.
bool isMacOSArchive(const QString& path);

// The location of a drop's first URL, or the message when it is no local
// file. A symbolic link there is followed one level; a relative target is
// read against the link's own folder.
struct DropLocation {
    std::optional<QString> path;
    QString message;
};
DropLocation locateDrop(const QUrl& first);

// "Build.xcarchive/" is the folder "Build.xcarchive": trailing slashes go
// (a drop, a panel or the command line may give them), "/" stays.
QString withoutTrailingSlashes(const QString& path);

// Follows a symbolic link at path one level (relative targets against the
// link's folder); path itself when it is no link.
QString resolveLinkOnce(const QString& path);

}  // namespace quorvane::app
