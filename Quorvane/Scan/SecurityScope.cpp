/*
 * Stores a bookmark as the UTF-8 bytes of an absolute path and turns it back into that path,
 * without touching the disk for either. Access is granted without any record, so starting and
 * stopping leave no state behind.
 */
#include "Quorvane/Scan/SecurityScope.hpp"

#include <QFileInfo>

namespace quorvane::app {

bool SecurityScope::startAccessing(const QString&) { return true; }

void SecurityScope::stopAccessing(const QString&) {}

std::optional<quorvane::Bytes> SecurityScope::makeBookmark(const QString& path)
{
    if (!QFileInfo(path).isAbsolute()) {
        return std::nullopt;
    }
    const QByteArray utf8 = path.toUtf8();
    return quorvane::Bytes(utf8.begin(), utf8.end());
}

std::optional<SecurityScope::Resolved> SecurityScope::resolveBookmark(const quorvane::Bytes& data)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
    const QString path = QString::fromUtf8(bytes);
    // Encoding the text again exposes malformed input: fromUtf8 replaces a lone byte FF with
    // U+FFFD, which encodes as EF BF BD and no longer matches.
    if (path.isEmpty() || path.toUtf8() != bytes || bytes.contains('\0') || !QFileInfo(path).isAbsolute()) {
        return std::nullopt;
    }
    return Resolved{path, false};
}

SecurityScope& SecurityScope::desktop()
{
    static SecurityScope scope;
    return scope;
}

}  // namespace quorvane::app
