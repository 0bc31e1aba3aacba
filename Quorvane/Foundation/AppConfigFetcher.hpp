#pragma once
// Fetches the remote app configuration once over QtNetwork and hands the
// outcome to applyAppConfigResponse: GET with no body and no extra header,
// caches ignored, redirects not followed, a 2.5-second limit on the whole
// request and a cap on the body. Only https addresses are requested (plain
// http to the loopback host only in the tests, HTTPClient::allowLoopbackHTTP);
// any other address counts as a failed fetch. Every failure is silent.

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "Quorvane/Foundation/AppConfig.hpp"

namespace quorvane::app {

struct AppConfigFetchOptions {
    int timeoutMs = 2500;
    qint64 maxBodyBytes = 256 * 1024;
};

class AppConfigFetcher : public QObject {
    Q_OBJECT

public:
    // network: shared by every window of the process (not owned).
    AppConfigFetcher(QNetworkAccessManager* network, std::shared_ptr<Preferences> preferences,
                     AppConfigFetchOptions options = {}, QObject* parent = nullptr);

    using Done = std::function<void(std::optional<ProductAnnouncement>)>;
    // Answers on the GUI thread, once, unless context is gone by then.
    void fetch(const QUrl& url, QObject* context, Done done);

private:
    void finish(const AppConfigResponse& response, const QPointer<QObject>& context, const Done& done);

    QPointer<QNetworkAccessManager> network_;
    std::shared_ptr<Preferences> preferences_;
    AppConfigFetchOptions options_;
};

}  // namespace quorvane::app
