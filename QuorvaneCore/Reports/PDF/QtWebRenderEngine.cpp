#include "QuorvaneCore/Reports/PDF/QtWebRenderEngine.hpp"

#include "QuorvaneCore/Infrastructure/Log.hpp"
#include "QuorvaneCore/Reports/PDFPageAssembly.hpp"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <cmath>
#include <functional>

#include <sys/resource.h>

namespace quorvane::pdf {

namespace {

constexpr std::string_view logCategory = "report";

// Largest document setHtml takes; larger ones are loaded from a file.
constexpr qsizetype setHtmlLimit = 1'500'000;

// The engine's PDF has 0.75 points per CSS pixel.
constexpr double pointsPerPixel = 0.75;
// Pixels the print's page has below the document, so that rounding never
// pushes the document's last pixels onto a second page.
constexpr int printHeightMargin = 8;

std::string milliseconds(std::chrono::steady_clock::duration d)
{
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(d).count()) + " ms";
}

// What every wait of a page watches besides its own result: the page's
// renderer process ending (it crashed, or could not start, as under a tight
// address-space limit). After that nothing more will answer.
struct RendererWatch {
    bool gone = false;
    QPointer<QEventLoop> waiting;  // the wait in progress, woken when the renderer ends
};

// Runs the event loop until done() holds, the renderer has gone or the time
// limit has passed. Callbacks that make done() true quit loop().
class Waiter {
public:
    explicit Waiter(RendererWatch* watch = nullptr) : watch_(watch)
    {
        if (watch_ != nullptr) {
            watch_->waiting = &loop_;
        }
    }
    ~Waiter()
    {
        if (watch_ != nullptr) {
            watch_->waiting = nullptr;
        }
    }
    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;

    bool wait(std::chrono::milliseconds timeout, const std::function<bool()>& done)
    {
        if (done() || gone()) {
            return done();
        }
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop_, &QEventLoop::quit);
        timer.start(static_cast<int>(std::min<std::chrono::milliseconds::rep>(timeout.count(), INT32_MAX)));
        while (!done() && !gone() && timer.isActive()) {
            loop_.exec(QEventLoop::ExcludeUserInputEvents);
        }
        return done();
    }

    QEventLoop* loop() { return &loop_; }

private:
    bool gone() const { return watch_ != nullptr && watch_->gone; }

    RendererWatch* watch_ = nullptr;
    QEventLoop loop_;
};

// Why a renderer may have ended, for the log: an address-space limit
// (ulimit -v) is the usual cause on a server.
std::string rendererEndedMessage(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode)
{
    std::string message = "The web engine's renderer process ended (status " +
                          std::to_string(static_cast<int>(status)) + ", exit code " + std::to_string(exitCode) + ")";
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        message += "; the address-space limit (ulimit -v) of " + std::to_string(limit.rlim_cur / (1024 * 1024)) +
                   " MB is likely below what the engine reserves";
    }
    return message;
}

// Lets through what the document itself is made of (inline data and the
// document's own file) and nothing else: no network, no other local files.
class LocalOnlyInterceptor final : public QWebEngineUrlRequestInterceptor {
public:
    explicit LocalOnlyInterceptor(QObject* parent) : QWebEngineUrlRequestInterceptor(parent) {}

    void setDocument(const QUrl& document) { document_ = document; }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        const QString scheme = url.scheme();
        const bool allowed = scheme == QLatin1String("data") || scheme == QLatin1String("about") ||
                             (document_.isValid() && url.adjusted(QUrl::RemoveFragment) == document_);
        if (!allowed) {
            info.block(true);
        }
    }

private:
    QUrl document_;
};

// Accepts the one navigation that loads the document and refuses every other
// (links, refresh headers, frames).
class ReportWebPage final : public QWebEnginePage {
public:
    ReportWebPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

    void expectNavigation() { navigationsAllowed_ = 1; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        if (isMainFrame && navigationsAllowed_ > 0) {
            --navigationsAllowed_;
            return true;
        }
        log::debug(logCategory, "Refused a navigation from the report page to " + url.scheme().toStdString());
        return false;
    }

private:
    int navigationsAllowed_ = 0;
};

std::optional<nlohmann::json> toJSON(const QVariant& value, int depth = 0)
{
    if (!value.isValid() || depth > 32) {
        return std::nullopt;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        return nlohmann::json(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
        return nlohmann::json(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return nlohmann::json(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return nlohmann::json(value.toDouble());
    case QMetaType::QString:
        return nlohmann::json(value.toString().toStdString());
    case QMetaType::Nullptr:
        return nlohmann::json(nullptr);
    case QMetaType::QVariantList: {
        auto array = nlohmann::json::array();
        for (const auto& item : value.toList()) {
            auto converted = toJSON(item, depth + 1);
            if (!converted) {
                return std::nullopt;
            }
            array.push_back(std::move(*converted));
        }
        return array;
    }
    case QMetaType::QVariantMap: {
        auto object = nlohmann::json::object();
        const auto map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) {
            auto converted = toJSON(it.value(), depth + 1);
            if (!converted) {
                return std::nullopt;
            }
            object[it.key().toStdString()] = std::move(*converted);
        }
        return object;
    }
    default:
        return std::nullopt;
    }
}

// Prepares the laid-out document for printing it as one tall page that
// matches the screen layout the page breaks were measured on: style rules
// that hold on screen now hold always, the others (print rules among them) go,
// page rules and forced breaks go. No bold is synthesised: the engine draws
// nothing for a colour emoji (the emoji font has no bold face) in synthesised
// bold. Returns the print's page height in pixels.
//
// The engine prints at exactly 0.75 points per pixel only when the page is a
// whole number of points at least as wide as the layout (otherwise it shrinks
// the print to fit, and positions drift from the measured ones): the page is
// a multiple of 4 pixels (3 points) wide and tall, wider than the view and a
// little taller than the document.
constexpr const char* printAsOneTallPageScript = R"JS((function (pageWidth) {
  function printHeight(height) {
    return Math.ceil((height + %2) / 4) * 4;
  }
  function holdsNow(media) {
    var text = media.mediaText;
    return text === '' || window.matchMedia(text).matches;
  }
  function freeze(rules, owner) {
    for (var i = rules.length - 1; i >= 0; i--) {
      var rule = rules[i];
      if (rule.type === CSSRule.MEDIA_RULE) {
        if (holdsNow(rule.media)) {
          freeze(rule.cssRules, rule);
          rule.media.mediaText = 'all';
        } else {
          owner.deleteRule(i);
        }
      } else if (rule.type === CSSRule.PAGE_RULE) {
        owner.deleteRule(i);
      } else if (rule.cssRules && rule.type !== CSSRule.IMPORT_RULE) {
        freeze(rule.cssRules, rule);
      }
    }
  }
  var sheets = document.styleSheets;
  for (var i = 0; i < sheets.length; i++) {
    var sheet = sheets[i];
    try {
      if (sheet.media && sheet.media.mediaText !== '') {
        if (holdsNow(sheet.media)) {
          sheet.media.mediaText = 'all';
        } else {
          sheet.disabled = true;
          continue;
        }
      }
      freeze(sheet.cssRules, sheet);
    } catch (e) {
    }
  }
  var root = document.documentElement;
  var body = document.body;
  var height = Math.max(root.scrollHeight || 0, body ? body.scrollHeight || 0 : 0,
                        root.offsetHeight || 0, body ? body.offsetHeight || 0 : 0);
  var style = document.createElement('style');
  style.textContent =
    '@page { size: ' + pageWidth + 'px ' + printHeight(height) + 'px; margin: 0; }\n' +
    '*, *::before, *::after { break-before: auto !important; break-after: auto !important; ' +
    'break-inside: auto !important; page-break-before: auto !important; ' +
    'page-break-after: auto !important; page-break-inside: auto !important; }\n' +
    'html, body { -webkit-print-color-adjust: exact !important; print-color-adjust: exact !important; }\n' +
    '* { font-synthesis: none !important; }';
  (document.head || root).appendChild(style);
  return printHeight(height);
})(%1))JS";

class QtWebRenderPage final : public HTMLRenderPage {
public:
    QtWebRenderPage(QWebEngineProfile* profile, int width, int height) : width_(width)
    {
        view_ = new QWebEngineView();
        page_ = new ReportWebPage(profile, view_);
        interceptor_ = new LocalOnlyInterceptor(page_);
        page_->setUrlRequestInterceptor(interceptor_);

        auto* settings = page_->settings();
        settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        settings->setAttribute(QWebEngineSettings::WebGLEnabled, false);
        settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        settings->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
        settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
        settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
        settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
        settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
        settings->setAttribute(QWebEngineSettings::PrintElementBackgrounds, true);

        QObject::connect(page_, &QWebEnginePage::renderProcessTerminated, page_,
                         [watch = &watch_](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                             if (!watch->gone) {
                                 log::error(logCategory, rendererEndedMessage(status, exitCode));
                             }
                             watch->gone = true;
                             if (watch->waiting) {
                                 watch->waiting->quit();
                             }
                         });

        view_->setPage(page_);
        view_->setAttribute(Qt::WA_DontShowOnScreen);
        view_->resize(width, height);
        view_->show();
    }

    ~QtWebRenderPage() override
    {
        // The view owns the page, which owns the interceptor.
        delete view_;
    }

    QtWebRenderPage(const QtWebRenderPage&) = delete;
    QtWebRenderPage& operator=(const QtWebRenderPage&) = delete;

    LoadOutcome load(std::string_view html, const std::filesystem::path& baseFolder,
                     std::chrono::milliseconds timeout) override
    {
        printed_.reset();
        printFailed_ = false;
        const QByteArray bytes(html.data(), static_cast<qsizetype>(html.size()));
        const QUrl base = QUrl::fromLocalFile(QString::fromStdString((baseFolder / "").string()));

        auto state = std::make_shared<std::optional<bool>>();
        Waiter waiter(&watch_);
        const QPointer<QEventLoop> loop = waiter.loop();
        const auto connection = QObject::connect(page_, &QWebEnginePage::loadFinished, page_, [state, loop](bool ok) {
            if (!*state) {
                *state = ok;
            }
            if (loop) {
                loop->quit();
            }
        });

        page_->expectNavigation();
        if (bytes.size() <= setHtmlLimit) {
            interceptor_->setDocument(QUrl());
            page_->setHtml(QString::fromUtf8(bytes), base);
        } else {
            // Too large for setHtml: the document goes into the page's own
            // working folder and loads from there.
            const auto file = baseFolder / "document.html";
            QFile out(QString::fromStdString(file.string()));
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
                QObject::disconnect(connection);
                log::warning(logCategory, "The report page could not be staged for loading");
                return LoadOutcome::failed;
            }
            out.close();
            const QUrl url = QUrl::fromLocalFile(out.fileName());
            interceptor_->setDocument(url);
            page_->load(url);
        }

        waiter.wait(timeout, [&] { return state->has_value(); });
        QObject::disconnect(connection);
        if (watch_.gone) {
            return LoadOutcome::failed;
        }
        if (!*state) {
            return LoadOutcome::timedOut;
        }
        return **state ? LoadOutcome::finished : LoadOutcome::failed;
    }

    void settle(std::chrono::milliseconds duration) override
    {
        Waiter waiter(&watch_);
        waiter.wait(duration, [] { return false; });
    }

    std::optional<nlohmann::json> evaluate(std::string_view script, std::chrono::milliseconds timeout) override
    {
        if (watch_.gone) {
            return std::nullopt;
        }
        auto result = std::make_shared<std::optional<QVariant>>();
        Waiter waiter(&watch_);
        const QPointer<QEventLoop> loop = waiter.loop();
        page_->runJavaScript(QString::fromUtf8(script.data(), static_cast<qsizetype>(script.size())),
                             QWebEngineScript::ApplicationWorld, [result, loop](const QVariant& value) {
                                 *result = value;
                                 if (loop) {
                                     loop->quit();
                                 }
                             });
        if (!waiter.wait(timeout, [&] { return result->has_value(); })) {
            if (!watch_.gone) {
                log::warning(logCategory, "A script in the report page did not answer in time");
            }
            return std::nullopt;
        }
        return toJSON(**result);
    }

    std::optional<std::string> capturePDF(const DocumentRect& rect, std::chrono::milliseconds timeout) override
    {
        if (!printed_ && !printFailed_) {
            const auto start = std::chrono::steady_clock::now();
            const auto print = printWholeDocument(timeout);
            const auto printed = std::chrono::steady_clock::now();
            printed_ = ReportGenerator::PrintedDocument::open(print, pointsPerPixel);
            printFailed_ = !printed_;
            log::debug(logCategory, "Document printed in " + milliseconds(printed - start) + ", read in " +
                                        milliseconds(std::chrono::steady_clock::now() - printed));
        }
        if (!printed_) {
            return std::nullopt;
        }
        return printed_->crop(rect);
    }

    double viewHeight() const override { return view_->height(); }

private:
    // The engine can only print whole documents: print this one as one page
    // as tall as the document, once per load; captures cut rectangles out of
    // it. An empty result marks a failed print.
    std::string printWholeDocument(std::chrono::milliseconds timeout)
    {
        const int pageWidth = (width_ / 4 + 1) * 4;
        const auto measured = evaluate(
            QString::fromLatin1(printAsOneTallPageScript).arg(pageWidth).arg(printHeightMargin).toStdString(),
            timeout);
        if (!measured || !measured->is_number() || !(measured->get<double>() > 0)) {
            if (!watch_.gone) {
                log::warning(logCategory, "The report page could not be prepared for printing");
            }
            return {};
        }
        // The style sheet's page rule sets the same size.
        const QPageLayout layout(QPageSize(QSizeF(pageWidth * pointsPerPixel, measured->get<double>() * pointsPerPixel),
                                           QPageSize::Point, QString(), QPageSize::ExactMatch),
                                 QPageLayout::Portrait, QMarginsF());

        auto result = std::make_shared<std::optional<QByteArray>>();
        Waiter waiter(&watch_);
        const QPointer<QEventLoop> loop = waiter.loop();
        page_->printToPdf(
            [result, loop](const QByteArray& data) {
                *result = data;
                if (loop) {
                    loop->quit();
                }
            },
            layout);
        if (!waiter.wait(timeout, [&] { return result->has_value(); })) {
            if (!watch_.gone) {
                log::warning(logCategory, "Printing the report page did not finish in time");
            }
            return {};
        }
        return (*result)->toStdString();
    }

    QWebEngineView* view_ = nullptr;
    ReportWebPage* page_ = nullptr;
    LocalOnlyInterceptor* interceptor_ = nullptr;
    int width_ = 0;
    std::unique_ptr<ReportGenerator::PrintedDocument> printed_;
    bool printFailed_ = false;
    RendererWatch watch_;
};

}  // namespace

QtWebRenderEngine::QtWebRenderEngine()
{
    // No storage name: off the record, nothing written to disk.
    profile_ = new QWebEngineProfile();
    profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile_->setSpellCheckEnabled(false);
}

QtWebRenderEngine::~QtWebRenderEngine()
{
    delete profile_;
}

std::unique_ptr<HTMLRenderPage> QtWebRenderEngine::createPage(double width, double height)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr ||
        QThread::currentThread() != QCoreApplication::instance()->thread()) {
        log::error(logCategory, "The PDF renderer needs a QApplication and its thread");
        return nullptr;
    }
    // Views have whole pixels; the fraction of the A4 width is left out so
    // that nothing lays out wider than the view.
    const int w = std::max(1, static_cast<int>(std::floor(width)));
    const int h = std::max(1, static_cast<int>(std::floor(height)));
    return std::make_unique<QtWebRenderPage>(profile_, w, h);
}

}  // namespace quorvane::pdf
