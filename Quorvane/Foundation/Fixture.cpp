/*
 * Reads a fixture file into settings and an optional scan result. loadFixture() deals with the
 * file and hands its bytes to parseFixture(), which checks the JSON, converts each setting through
 * settingValue() and lets the core decode the scan result. The first problem ends the load with an
 * error text and no fixture, so a caller does not get a half-filled one.
 */
#include "Quorvane/Foundation/Fixture.hpp"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include "QuorvaneCore/Model/JSONCoding.hpp"

namespace quorvane::app {

namespace {
std::optional<PreferenceValue> settingValue(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // JSON has one number type, so the value decides: 3.0 becomes the integer 3, while 0.5
        // stays a double.
        if (number == static_cast<double>(static_cast<std::int64_t>(number))) {
            return static_cast<std::int64_t>(number);
        }
        return number;
    }
    case QJsonValue::String:
        return value.toString().toStdString();
    case QJsonValue::Array: {
        std::vector<std::string> list;
        for (const QJsonValue& item : value.toArray()) {
            if (!item.isString()) {
                // One item that is not a string refuses the whole list; an empty array gives an
                // empty list.
                return std::nullopt;
            }
            list.push_back(item.toString().toStdString());
        }
        return list;
    }
    default:
        return std::nullopt;
    }
}
}  // namespace

FixtureLoad parseFixture(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        return {std::nullopt, QStringLiteral("the fixture is not valid JSON: %1").arg(error.errorString())};
    }
    if (!document.isObject()) {
        return {std::nullopt, QStringLiteral("the fixture must be a JSON object")};
    }
    Fixture fixture;
    fixture.document = document.object();
    const QJsonValue settings = fixture.document.value(QStringLiteral("settings"));
    if (!settings.isUndefined()) {
        if (!settings.isObject()) {
            return {std::nullopt, QStringLiteral("\"settings\" must be an object")};
        }
        // A named copy, because begin() and end() must come from the same object and toObject()
        // returns a new one on each call.
        const QJsonObject object = settings.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            auto value = settingValue(it.value());
            if (!value) {
                return {std::nullopt, QStringLiteral("setting \"%1\" has a value of no known type").arg(it.key())};
            }
            fixture.settings.emplace(it.key().toStdString(), std::move(*value));
        }
    }
    const QJsonValue scan = fixture.document.value(QStringLiteral("scanResult"));
    // An explicit null counts as absent, unlike "settings", where null is an error.
    if (!scan.isUndefined() && !scan.isNull()) {
        try {
            // Goes through compact text because the core parses its own JSON type, not Qt's. Parse
            // and decoding failures arrive as exceptions and become the error text below.
            const auto text = QJsonDocument(scan.toObject()).toJson(QJsonDocument::Compact).toStdString();
            fixture.scanResult = quorvane::ScanResult::fromJSON(json::Json::parse(text));
        } catch (const std::exception& failure) {
            return {std::nullopt, QStringLiteral("\"scanResult\" cannot be read: %1").arg(QString::fromUtf8(failure.what()))};
        }
    }
    return {std::move(fixture), {}};
}

FixtureLoad loadFixture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {std::nullopt, QStringLiteral("cannot read the fixture %1: %2").arg(path, file.errorString())};
    }
    // Fixtures are small; refuse anything that is plainly not one.
    if (file.size() > 64 * 1024 * 1024) {
        // Checked before readAll() so an oversized file is not loaded into memory; exactly 64 MiB
        // still passes.
        return {std::nullopt, QStringLiteral("the fixture %1 is too large").arg(path)};
    }
    return parseFixture(file.readAll());
}

}  // namespace quorvane::app
