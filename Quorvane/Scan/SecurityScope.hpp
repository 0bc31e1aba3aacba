#pragma once
// Access to a file chosen by the user, and the bookmark kept with a history
// entry to reach it again. The desktop grants every access and a bookmark
// is the file's path (UTF-8); the interface lets tests refuse access or
// report a bookmark as stale.

#include <QString>
#include <optional>

#include "QuorvaneCore/Model/JSONCoding.hpp"

namespace quorvane::app {

class SecurityScope {
public:
    virtual ~SecurityScope() = default;

    // True when access was granted (and must be stopped later).
    virtual bool startAccessing(const QString& path);
    virtual void stopAccessing(const QString& path);

    // Nothing when no bookmark can be made.
    virtual std::optional<quorvane::Bytes> makeBookmark(const QString& path);

    struct Resolved {
        QString path;
        // The bookmark should be made again from path.
        bool stale = false;
    };
    // Nothing when the data resolves to no location.
    virtual std::optional<Resolved> resolveBookmark(const quorvane::Bytes& data);

    // The process's one desktop scope.
    static SecurityScope& desktop();
};

}  // namespace quorvane::app
