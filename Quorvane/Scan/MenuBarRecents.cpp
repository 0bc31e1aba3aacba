/*
 * Keeps a short list of scan results as JSON text in the preferences and turns its entries into
 * display rows. updateMenuBarRecents reads the whole list through loadMenuBarRecents, changes it
 * and writes it back. Loading checks only the outer shape; menuBarRecentRow checks each field and
 * falls back to a default, so an odd entry still gives a row.
 */
#include "Quorvane/Scan/MenuBarRecents.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"

namespace quorvane::app {

std::vector<QJsonObject> loadMenuBarRecents(const quorvane::Preferences& preferences)
{
    const auto stored = preferences.string(MenuBarRecentsKeys::recents);
    if (!stored) {
        return {};
    }
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(*stored));
    // Text that doesn't parse gives a null document, which is no array either, so both cases end
    // here.
    if (!document.isArray()) {
        return {};
    }
    std::vector<QJsonObject> recents;
    for (const QJsonValue& value : document.array()) {
        if (!value.isObject()) {
            // One element of another type discards the whole list, not just itself. The next
            // update then stores a list holding only the new scan.
            return {};
        }
        recents.push_back(value.toObject());
    }
    return recents;
}

void updateMenuBarRecents(quorvane::Preferences& preferences, const QString& name, int score, const QString& verdict,
                          double date)
{
    std::vector<QJsonObject> recents = loadMenuBarRecents(preferences);
    recents.insert(recents.begin(), QJsonObject{{QStringLiteral("name"), name},
                                                {QStringLiteral("score"), score},
                                                {QStringLiteral("verdict"), verdict},
                                                {QStringLiteral("date"), date}});
    // With three stored, the insert makes four and the oldest, at the end, drops off. A shorter
    // list is left as it is.
    if (recents.size() > menuBarRecentsLimit) {
        recents.resize(menuBarRecentsLimit);
    }
    QJsonArray array;
    for (const QJsonObject& recent : recents) {
        array.append(recent);
    }
    preferences.setValue(MenuBarRecentsKeys::recents,
                         QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString());
}

MenuBarRecentRow menuBarRecentRow(const QJsonObject& stored)
{
    MenuBarRecentRow row;
    const QJsonValue name = stored.value(QStringLiteral("name"));
    row.name = name.isString() ? name.toString()
                               : QString::fromStdString(quorvane::LocalizedString::text("Unknown"));
    const QJsonValue score = stored.value(QStringLiteral("score"));
    // 87 passes; 87.5, the text "87" and a missing score leave 0. The bound of 1e9 keeps the cast
    // within int.
    if (score.isDouble() && std::isfinite(score.toDouble()) && score.toDouble() == std::trunc(score.toDouble()) &&
        std::abs(score.toDouble()) < 1e9) {
        row.score = static_cast<int>(score.toDouble());
    }
    const QJsonValue verdict = stored.value(QStringLiteral("verdict"));
    row.verdict = verdict.isString() ? verdict.toString().toLower() : QStringLiteral("unknown");
    // Works on the lower-cased verdict, so "Blocked" matches too.
    row.symbol = row.verdict == QLatin1String("blocked") ? QStringLiteral("xmark.circle.fill")
                 : row.verdict == QLatin1String("risky") ? QStringLiteral("exclamationmark.triangle.fill")
                                                         : QStringLiteral("checkmark.circle.fill");
    // Depends on the score alone, the symbol on the verdict alone: a blocked scan with 85 shows
    // the cross in the success tint.
    row.tint = row.score >= 80 ? QStringLiteral("success")
               : row.score >= 50 ? QStringLiteral("warning")
                                 : QStringLiteral("red");
    return row;
}

}  // namespace quorvane::app
