#pragma once
// What a view is shown with in the screenshot harness and the view tests:
// a saved scan result and the settings in force, from a JSON file:
//   { "settings": { "designTheme": "zen", ... }, "scanResult": { ... } }
// Both members are optional; scanResult is the scan result's JSON form.

#include <QJsonObject>
#include <QString>
#include <map>
#include <optional>
#include <string>

#include "QuorvaneCore/Model/Preferences.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"

namespace quorvane::app {

struct Fixture {
    std::map<std::string, PreferenceValue> settings;
    std::optional<quorvane::ScanResult> scanResult;
    // The whole document, for views that read more.
    QJsonObject document;
};

struct FixtureLoad {
    std::optional<Fixture> fixture;
    QString error;
};

FixtureLoad loadFixture(const QString& path);
FixtureLoad parseFixture(const QByteArray& json);

}  // namespace quorvane::app
