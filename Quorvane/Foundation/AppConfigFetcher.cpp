/*
 * Sends one GET for the configuration and turns its result, a refused address or time-out
 * included, into an AppConfigResponse. Each path ends in finish, which applies the response to the
 * preferences first and then calls done if the context still lives, so the preferences are updated
 * even when the asker is gone. If the fetcher itself is destroyed first, neither happens.
 */
#include "Quorvane/Foundation/AppConfigFetcher.hpp"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "QuorvaneCore/Infrastructure/HTTPClient.hpp"

namespace quorvane::app {

AppConfigFetcher::AppConfigFetcher(QNetworkAccessManager* network, std::shared_ptr<Preferences> preferences,
                                   AppConfigFetchOptions options, QObject* parent)
    : QObject(parent), network_(network), preferences_(std::move(preferences)), options_(options)
{
}

void AppConfigFetcher::finish(const AppConfigResponse& response, const QPointer<QObject>& context, const Done& done)
{
    auto announcement = applyAppConfigResponse(*preferences_, response);
    if (context) {
        done(std::move(announcement));
    }
}

void AppConfigFetcher::fetch(const QUrl& url, QObject* context, Done done)
{
    QPointer<QObject> guard(context);
    const QByteArray text = url.toString(QUrl::FullyEncoded).toUtf8();
    // The same address rule as every other request of the system.
    if (!network_ || !url.isValid() ||
        quorvane::HTTPClient::checkURL(std::string_view(text.constData(), static_cast<std::size_t>(text.size())))) {
        // Answer later, as a real fetch would.
        QTimer::singleShot(0, this, [this, guard, done = std::move(done)] { finish({}, guard, done); });
        return;
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // A redirect then arrives as its 3xx status, which applyAppConfigResponse treats as a failed
    // fetch.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // This limit only catches a stall, as it starts again whenever bytes move; a slow trickle is
    // stopped by the timer below.
    request.setTransferTimeout(options_.timeoutMs);
    QNetworkReply* reply = network_->get(request);

    auto tooLarge = std::make_shared<bool>(false);
    const qint64 cap = options_.maxBodyBytes;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge, cap](qint64 received, qint64 total) {
        // total is the announced length, or -1 when unknown. An announced oversize ends the
        // transfer early; otherwise the count of received bytes does.
        if (received > cap || total > cap) {
            *tooLarge = true;
            reply->abort();
        }
    });
    // The whole request, connection included, within the time limit.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    timer->start(options_.timeoutMs);

    connect(reply, &QNetworkReply::finished, this, [this, reply, tooLarge, guard, done = std::move(done)] {
        // Deleted later because the reply is still emitting this signal.
        reply->deleteLater();
        AppConfigResponse response;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // An HTTP status such as 404 gives an error from ContentAccessDenied upwards, although a
        // response did arrive. Lower codes, such as the cancellation that abort causes, mean it
        // did not.
        const bool transportFailed =
            reply->error() != QNetworkReply::NoError && reply->error() < QNetworkReply::ContentAccessDenied;
        if (!*tooLarge && !transportFailed && status.isValid()) {
            const QByteArray body = reply->readAll();
            response.received = body.size() <= options_.maxBodyBytes;
            response.status = status.toInt();
            response.body = body.toStdString();
        }
        finish(response, guard, done);
    });
}

}  // namespace quorvane::app
