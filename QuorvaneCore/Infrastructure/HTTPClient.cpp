/*
 * Sends HTTP requests through a libcurl that is loaded at run time. HTTPClient::perform copies the
 * request and calls performOnce for each hop, dropping credentials and checking the new address
 * before it follows a redirect. performOnce drives one transfer in a poll loop while libcurl's
 * callbacks fill a Transfer on its stack; they note why they stopped it, and errorFor turns those
 * notes or the curl code into an HTTPError. Calls through curl() need a loaded library, which
 * checkURL establishes before anything else.
 */
#include "QuorvaneCore/Infrastructure/HTTPClient.hpp"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <optional>

namespace quorvane {

namespace {

using Clock = std::chrono::steady_clock;

// libcurl, loaded by its shared-library name when the first request is
// made, not when the program starts: most runs (a scan, a report) make none,
// and libcurl with the libraries it pulls in costs a good part of a start-up.
struct CurlAPI {
    // decltype takes the signatures from the curl header without a link-time need for the
    // functions. Each field is named after its function without the curl_ prefix.
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_free) free = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_cleanup) url_cleanup = nullptr;
    decltype(&::curl_url_get) url_get = nullptr;
    decltype(&::curl_url_set) url_set = nullptr;
};

// Looks up one exported function. The address is copied as bytes because C++ does not guarantee a
// cast from an object pointer to a function pointer.
template <class Function>
bool symbol(void* library, const char* name, Function& into)
{
    void* address = ::dlsym(library, name);
    std::memcpy(&into, &address, sizeof into);
    return address != nullptr;
}

// The loaded and initialised library; nothing when it cannot be loaded.
const CurlAPI* curl()
{
    // A local static is initialised once even when several threads arrive together. A failure is
    // kept too, so loading is not tried again in this process. The library is never closed,
    // because the pointers stay in use.
    static const std::optional<CurlAPI> loadedAPI = []() -> std::optional<CurlAPI> {
        // RTLD_NOW makes unresolved functions fail here and not in the middle of a request;
        // RTLD_LOCAL keeps the library's symbols from serving later loaded ones.
        void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return std::nullopt;
        }
        CurlAPI api;
        decltype(&::curl_global_init) globalInit = nullptr;
        // One missing name refuses the whole library, so whoever gets a CurlAPI can call each
        // field without a null check.
        bool loaded = symbol(library, "curl_global_init", globalInit);
        loaded = loaded && symbol(library, "curl_easy_cleanup", api.easy_cleanup);
        loaded = loaded && symbol(library, "curl_easy_getinfo", api.easy_getinfo);
        loaded = loaded && symbol(library, "curl_easy_init", api.easy_init);
        loaded = loaded && symbol(library, "curl_easy_setopt", api.easy_setopt);
        loaded = loaded && symbol(library, "curl_easy_strerror", api.easy_strerror);
        loaded = loaded && symbol(library, "curl_free", api.free);
        loaded = loaded && symbol(library, "curl_multi_add_handle", api.multi_add_handle);
        loaded = loaded && symbol(library, "curl_multi_cleanup", api.multi_cleanup);
        loaded = loaded && symbol(library, "curl_multi_info_read", api.multi_info_read);
        loaded = loaded && symbol(library, "curl_multi_init", api.multi_init);
        loaded = loaded && symbol(library, "curl_multi_perform", api.multi_perform);
        loaded = loaded && symbol(library, "curl_multi_poll", api.multi_poll);
        loaded = loaded && symbol(library, "curl_multi_remove_handle", api.multi_remove_handle);
        loaded = loaded && symbol(library, "curl_multi_wakeup", api.multi_wakeup);
        loaded = loaded && symbol(library, "curl_slist_append", api.slist_append);
        loaded = loaded && symbol(library, "curl_slist_free_all", api.slist_free_all);
        loaded = loaded && symbol(library, "curl_url", api.url);
        loaded = loaded && symbol(library, "curl_url_cleanup", api.url_cleanup);
        loaded = loaded && symbol(library, "curl_url_get", api.url_get);
        loaded = loaded && symbol(library, "curl_url_set", api.url_set);
        // Global initialisation must come before the other libcurl calls. Being inside the
        // static's initialiser, it runs at most once.
        if (!loaded || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            return std::nullopt;
        }
        return api;
    }();
    return loadedAPI ? &*loadedAPI : nullptr;
}

HTTPError curlMissing() { return {HTTPErrorKind::other, "The HTTP library (libcurl.so.4) cannot be loaded."}; }

// Folds only ASCII letters, so the result does not depend on the locale.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// The result points into the caller's text and must not outlive it. Line ends are cut only at the
// back, where a header line carries its CR LF.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
        s.remove_suffix(1);
    }
    return s;
}

// Finds, among others, CR and LF, which inside a header value would start a header of their own.
// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative and count as
// below 0x20.
bool hasControlCharacters(std::string_view s)
{
    return std::any_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// State shared with libcurl's callbacks during one transfer.
struct Transfer {
    CURL* easy = nullptr;
    const HTTPRequest* request = nullptr;
    // Null when the caller gave no receiver; the body is then collected in response.
    const HTTPChunkReceiver* onChunk = nullptr;
    std::stop_token stop;
    HTTPResponse response;
    std::uint64_t received = 0;
    // Renewed by each header line and body piece. It starts with the object, so time spent
    // connecting counts as idle as well.
    Clock::time_point lastActivity = Clock::now();
    // These four flags keep the real reason for a stop, since libcurl itself reports just a failed
    // write or an aborted callback.
    bool tooLarge = false;
    bool receiverStopped = false;
    bool idleExpired = false;
    bool cancelled = false;
};

// libcurl calls this once per header line. Returning anything but the full length would abort the
// transfer.
size_t onHeader(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t length = size * count;
    t->lastActivity = Clock::now();
    const std::string_view line(data, length);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line (after a 100 Continue, for example) starts a new header set.
        t->response.headers.clear();
        return length;
    }
    const auto colon = line.find(':');
    // The blank line that ends the headers has no colon and is skipped here.
    if (colon != std::string_view::npos && colon > 0) {
        t->response.headers.emplace_back(std::string(trimmed(line.substr(0, colon))),
                                         std::string(trimmed(line.substr(colon + 1))));
    }
    return length;
}

size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t length = size * count;
    t->lastActivity = Clock::now();
    t->received += length;
    const auto cap = t->request->maxResponseBytes;
    // The count is checked before the piece is kept or passed on, so no more than cap bytes get
    // through. With a cap of 100, pieces of 80 and 30 make 110: the second is dropped, and
    // returning 0 ends the transfer. A cap of 0 means no limit.
    if (cap != 0 && t->received > cap) {
        t->tooLarge = true;
        return 0;
    }
    long status = 0;
    curl()->easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    const auto& streamed = t->request->streamedStatuses;
    // Without a list of statuses, only 2xx bodies go to the receiver. The text of a 404 or of a
    // redirect is collected in response.body, so the receiver does not mistake it for the content.
    const bool streamable = streamed.empty() ? (status >= 200 && status <= 299)
                                             : std::find(streamed.begin(), streamed.end(), status) != streamed.end();
    const bool stream = t->onChunk != nullptr && *t->onChunk && streamable;
    if (stream) {
        if (!(*t->onChunk)(std::string_view(data, length))) {
            t->receiverStopped = true;
            return 0;
        }
    } else {
        t->response.body.append(data, length);
    }
    return length;
}

// libcurl calls this while it works, and a non-zero result aborts the transfer. The poll loop in
// performOnce makes the same two checks between calls.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transfer*>(user);
    if (t->stop.stop_requested()) {
        t->cancelled = true;
        return 1;
    }
    const auto idle = t->request->idleTimeout;
    if (idle.count() > 0 && Clock::now() - t->lastActivity > idle) {
        t->idleExpired = true;
        return 1;
    }
    return 0;
}

// Our own reasons come before the curl code, which for them says no more than that a callback gave
// up. Cancellation is first, so a stop that coincides with another failure is reported as
// cancelled.
HTTPError errorFor(const Transfer& t, CURLcode code, const char* detail)
{
    if (t.cancelled || t.stop.stop_requested()) {
        return {HTTPErrorKind::cancelled, "The request was cancelled."};
    }
    if (t.receiverStopped) {
        return {HTTPErrorKind::cancelled, "The receiver stopped the transfer."};
    }
    if (t.tooLarge) {
        return {HTTPErrorKind::tooLarge, "The response is larger than allowed."};
    }
    if (t.idleExpired) {
        return {HTTPErrorKind::timeout, "No data arrived in time."};
    }
    std::string message = curl()->easy_strerror(code);
    // The detail is libcurl's error buffer, which stays empty when it has nothing to add.
    if (detail != nullptr && detail[0] != '\0') {
        message += ": ";
        message += detail;
    }
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return {HTTPErrorKind::timeout, std::move(message)};
    case CURLE_URL_MALFORMAT:
        return {HTTPErrorKind::invalidURL, std::move(message)};
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:  // the scheme was checked before; here the peer spoke something else
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return {HTTPErrorKind::connection, std::move(message)};
    default:
        return {HTTPErrorKind::other, std::move(message)};
    }
}

// unique_ptr calls its deleter only for a non-null handle, and such a handle came from curl(), so
// curl() cannot be null in these deleters.
struct EasyDeleter {
    void operator()(CURL* c) const { curl()->easy_cleanup(c); }
};
struct MultiDeleter {
    void operator()(CURLM* m) const { curl()->multi_cleanup(m); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl()->slist_free_all(l); }
};
struct URLDeleter {
    void operator()(CURLU* u) const { curl()->url_cleanup(u); }
};

}  // namespace

// Returns a copy of the first match; later headers of the same name are reached only through
// headers.
std::optional<std::string> HTTPResponse::header(std::string_view name) const
{
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

namespace {
// Holds for the whole process and is atomic because requests on several threads may read it while
// it is set.
std::atomic<bool> loopbackHTTPAllowed = false;
}  // namespace

void HTTPClient::allowLoopbackHTTP(bool allowed) { loopbackHTTPAllowed.store(allowed); }

std::optional<HTTPError> HTTPClient::checkURL(std::string_view url) { return checkURL(url, false); }

// Returns nothing when the URL may be used, otherwise the reason for refusing it.
std::optional<HTTPError> HTTPClient::checkURL(std::string_view url, bool allowLoopback)
{
    // This must stay first: the rest of this function and performOnce after it use curl() without
    // a null check.
    if (curl() == nullptr) {
        return curlMissing();
    }
    // Control characters are refused before the parser sees the text, because c_str() would end at
    // an embedded NUL and a shorter URL would be checked.
    if (url.empty() || hasControlCharacters(url)) {
        return HTTPError{HTTPErrorKind::invalidURL, "The URL is not valid."};
    }
    std::unique_ptr<CURLU, URLDeleter> handle(curl()->url());
    if (!handle) {
        return HTTPError{HTTPErrorKind::other, "Out of memory."};
    }
    const std::string text(url);
    // With no flags set, a URL without a scheme is an error and none is guessed. Using libcurl's
    // own parser avoids a second reading of where the host begins and ends.
    if (curl()->url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        return HTTPError{HTTPErrorKind::invalidURL, "The URL is not valid."};
    }
    char* scheme = nullptr;
    char* host = nullptr;
    const bool parts = curl()->url_get(handle.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                       curl()->url_get(handle.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK;
    // Both parts are copied and freed at once, so the returns below have nothing to clean up.
    const std::string schemeText = scheme != nullptr ? scheme : "";
    const std::string hostText = host != nullptr ? host : "";
    curl()->free(scheme);
    curl()->free(host);
    if (!parts || hostText.empty()) {
        return HTTPError{HTTPErrorKind::invalidURL, "The URL is not valid."};
    }
    if (equalsIgnoringCase(schemeText, "https")) {
        return std::nullopt;
    }
    // Plain http needs either permission and one of three exact loopback hosts. libcurl gives an
    // IPv6 host in its brackets, hence "[::1]". A longer name that merely begins with localhost
    // does not match.
    if ((allowLoopback || loopbackHTTPAllowed.load()) && equalsIgnoringCase(schemeText, "http") &&
        (hostText == "127.0.0.1" || hostText == "[::1]" || equalsIgnoringCase(hostText, "localhost"))) {
        return std::nullopt;
    }
    return HTTPError{HTTPErrorKind::insecureScheme, "Only secure (https) addresses are allowed."};
}

namespace {

struct SingleResult {
    HTTPResult result;
    std::optional<std::string> redirectURL;  // absolute, for a 3xx with a Location
};

// One request, no redirect followed.
SingleResult performOnce(const HTTPRequest& request, std::stop_token stop, const HTTPChunkReceiver& onChunk)
{
    if (auto refused = HTTPClient::checkURL(request.url, request.allowLoopbackHTTP)) {
        return {*refused, std::nullopt};
    }
    // The method goes into the request line as it stands, where a space or line break would change
    // that line's meaning.
    if (request.method.empty() || hasControlCharacters(request.method) ||
        request.method.find(' ') != std::string::npos) {
        return SingleResult{HTTPError{HTTPErrorKind::other, "The request method is not valid."}, std::nullopt};
    }
    if (stop.stop_requested()) {
        return SingleResult{HTTPError{HTTPErrorKind::cancelled, "The request was cancelled."}, std::nullopt};
    }

    // A multi handle drives this single transfer because its poll can be woken from another
    // thread.
    std::unique_ptr<CURL, EasyDeleter> easy(curl()->easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl()->multi_init());
    if (!easy || !multi) {
        return SingleResult{HTTPError{HTTPErrorKind::other, "Out of memory."}, std::nullopt};
    }

    // libcurl holds the address of t from here on, so it must stay in place until the handle is
    // removed from the multi handle.
    Transfer t;
    t.easy = easy.get();
    t.request = &request;
    t.onChunk = onChunk ? &onChunk : nullptr;
    t.stop = stop;

    std::unique_ptr<curl_slist, ListDeleter> headerList;
    auto appendHeader = [&headerList](const std::string& line) {
        // Appending usually returns the same list head. The old pointer is therefore released
        // first; a plain reset would free the list that next points to.
        curl_slist* next = curl()->slist_append(headerList.get(), line.c_str());
        if (next != nullptr) {
            (void)headerList.release();
            headerList.reset(next);
        }
    };
    for (const auto& [name, value] : request.headers) {
        // A colon in a name would move the border between name and value: "A:b" with value "c"
        // would be sent as header A.
        if (name.empty() || hasControlCharacters(name) || hasControlCharacters(value) ||
            name.find(':') != std::string::npos) {
            return SingleResult{HTTPError{HTTPErrorKind::other, "A request header is not valid."}, std::nullopt};
        }
        // libcurl drops a header written "Name:" with nothing after it; the
        // "Name;" form sends it with an empty value.
        appendHeader(value.empty() ? name + ";" : name + ": " + value);
    }
    // No "Expect: 100-continue" round trip for bodies.
    appendHeader("Expect:");

    CURL* e = easy.get();
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl()->easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer);
    curl()->easy_setopt(e, CURLOPT_URL, request.url.c_str());
    // Limits the transfer to these schemes whatever else the installed libcurl supports.
    curl()->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects come back to perform, which has to check each target and remove credentials before
    // going on.
    curl()->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // The first option checks the certificate chain, the second that the certificate is for this
    // host. Either alone would accept a wrong server.
    curl()->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl()->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl()->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Loopback addresses are reached directly even when the environment names a proxy.
    curl()->easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl()->easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl()->easy_setopt(e, CURLOPT_HTTPHEADER, headerList.get());
    curl()->easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl()->easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl()->easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl()->easy_setopt(e, CURLOPT_WRITEDATA, &t);
    // Progress is off by default, and onProgress would never be called without this.
    curl()->easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl()->easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl()->easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    // Zero or less leaves libcurl's default, which is no limit on the whole transfer.
    if (request.timeout.count() > 0) {
        curl()->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    }
    if (request.connectTimeout.count() > 0) {
        curl()->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    }
    // Lets libcurl refuse a response whose announced length is too large before its body arrives.
    // onBody still has to count, because a response need not announce a length.
    if (request.maxResponseBytes != 0) {
        curl()->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));
    }

    // POST and PUT count as having a body even when it is empty, so that a length of 0 is sent.
    const bool sendsBody = !request.body.empty() || request.method == "POST" || request.method == "PUT";
    if (request.method == "GET" && !sendsBody) {
        curl()->easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        // Setting HEAD merely as a custom method would leave libcurl waiting for a body that never
        // comes.
        curl()->easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
        // CURLOPT_POST selects the way of sending and the custom name replaces only the method
        // word, so a PUT with a body goes out as PUT. A DELETE without one sets just the name.
        if (request.method != "POST") {
            curl()->easy_setopt(e, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        if (sendsBody) {
            curl()->easy_setopt(e, CURLOPT_POST, 1L);
            // The explicit size lets the body contain NUL bytes. libcurl does not copy the data,
            // so request.body must stay unchanged until the transfer ends.
            curl()->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl()->easy_setopt(e, CURLOPT_POSTFIELDS, request.body.data());
        }
    }

    if (curl()->multi_add_handle(multi.get(), e) != CURLM_OK) {
        return SingleResult{HTTPError{HTTPErrorKind::other, "The request could not be started."}, std::nullopt};
    }
    CURLcode result = CURLE_OK;
    {
        // Wakes the poll below at once when a stop is requested.
        CURLM* m = multi.get();
        // multi_wakeup may be called from any thread. The callback's destructor waits for a
        // running call to finish, so leaving this block guarantees that no wake-up touches the
        // multi handle once it is freed.
        std::stop_callback wake(stop, [m] { curl()->multi_wakeup(m); });
        // The longest sleep per round. It bounds how late an idle timeout is noticed when the
        // connection is silent.
        constexpr int pollMs = 25;
        for (;;) {
            int running = 0;
            if (curl()->multi_perform(multi.get(), &running) != CURLM_OK) {
                result = CURLE_FAILED_INIT;
                break;
            }
            if (running == 0) {
                int queued = 0;
                // Stays in force if no completion message is queued, so a transfer without an
                // outcome is not taken for a success.
                result = CURLE_GOT_NOTHING;
                while (CURLMsg* msg = curl()->multi_info_read(multi.get(), &queued)) {
                    if (msg->msg == CURLMSG_DONE) {
                        result = msg->data.result;
                    }
                }
                break;
            }
            // Repeated here because libcurl need not call onProgress in each round.
            if (stop.stop_requested()) {
                t.cancelled = true;
                result = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
            const auto idle = request.idleTimeout;
            if (idle.count() > 0 && Clock::now() - t.lastActivity > idle) {
                t.idleExpired = true;
                result = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
            // Returns early on socket activity or a wake-up, so data does not wait out the full
            // interval.
            curl()->multi_poll(multi.get(), nullptr, 0, pollMs, nullptr);
        }
    }
    // The easy handle must leave the multi handle before either is cleaned up. The result was
    // copied out earlier because queued messages do not outlive this call.
    curl()->multi_remove_handle(multi.get(), e);

    if (result != CURLE_OK || t.cancelled || t.receiverStopped || t.tooLarge || t.idleExpired) {
        // An announced length over the limit shows up only as this code, so the flag is set for
        // errorFor to report tooLarge.
        if (result == CURLE_FILESIZE_EXCEEDED) {
            t.tooLarge = true;
        }
        return SingleResult{errorFor(t, result, errorBuffer), std::nullopt};
    }
    curl()->easy_getinfo(e, CURLINFO_RESPONSE_CODE, &t.response.status);
    std::optional<std::string> redirectURL;
    char* location = nullptr;
    // With following switched off, libcurl still works out the absolute target from Location. The
    // string belongs to the easy handle and is copied before that is freed.
    if (curl()->easy_getinfo(e, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location != nullptr) {
        redirectURL = std::string(location);
    }
    return SingleResult{std::move(t.response), std::move(redirectURL)};
}

// Other 3xx statuses, such as 304, are ordinary results and are returned to the caller.
bool isRedirect(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool isCredentialHeader(std::string_view name)
{
    for (const std::string_view credential : {"Authorization", "Proxy-Authorization", "Cookie", "x-api-key"}) {
        if (equalsIgnoringCase(name, credential)) {
            return true;
        }
    }
    return false;
}

}  // namespace

HTTPResult HTTPClient::perform(const HTTPRequest& request, std::stop_token stop, HTTPChunkReceiver onChunk) const
{
    // A copy, because later hops change its URL, method, body and headers while the caller's
    // request stays as it was.
    HTTPRequest current = request;
    for (int redirects = 0;; ++redirects) {
        auto [result, redirectURL] = performOnce(current, stop, onChunk);
        // With maxRedirects at 0 or below, the redirect response itself is the result. So is a
        // redirect status that names no target.
        if (!result.ok() || request.maxRedirects <= 0 || !isRedirect(result.response().status) || !redirectURL) {
            // The explicit move is needed: a structured binding is not moved on return by itself.
            return std::move(result);
        }
        // With maxRedirects at 2, the responses seen at 0 and 1 are followed and a third redirect
        // ends here, after three requests.
        if (redirects == request.maxRedirects) {
            return HTTPError{HTTPErrorKind::tooManyRedirects,
                             "More than " + std::to_string(request.maxRedirects) + " redirects."};
        }
        // The target must pass the same rules as the first address, so a redirect from https to
        // plain http fails unless loopback is allowed and matches.
        if (auto refused = checkURL(*redirectURL, request.allowLoopbackHTTP)) {
            refused->message = "A redirect led to an address that is not allowed: " + refused->message;
            return *refused;
        }
        // A redirect never carries the credentials on; 303 (and 301 or 302
        // after a POST) continue as GET without a body.
        const long status = result.response().status;
        // The headers go even when the target is on the same host, and stay gone for later hops
        // since current is reused.
        std::erase_if(current.headers, [](const auto& header) { return isCredentialHeader(header.first); });
        // 307 and 308 keep both method and body, so a POST is sent again in full.
        if (status == 303 || ((status == 301 || status == 302) && current.method == "POST")) {
            current.method = "GET";
            current.body.clear();
        }
        current.url = std::move(*redirectURL);
    }
}

}  // namespace quorvane
