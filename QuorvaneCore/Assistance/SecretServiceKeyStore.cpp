/*
 * Stores, reads, removes and counts AI keys through the blocking calls of libsecret, which finds
 * an item by its service and account attributes. These operations first check that a session bus
 * is configured and give up at once if not. Storing, reading and removing tie the call to the
 * caller's stop token, while probe ties its calls to a timer thread. GLib errors are held by
 * ErrorGuard, and errorFrom turns them into the error kinds of the key store. probe walks from the
 * bus to the service to the default collection and reports the first step that fails.
 */
#include "QuorvaneCore/Assistance/SecretServiceKeyStore.hpp"

#include "QuorvaneCore/Infrastructure/Log.hpp"

#include <libsecret/secret.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stop_token>
#include <thread>

namespace quorvane {

namespace {

constexpr std::string_view logCategory = "ai";

// Store, lookup, clear and search must all use this one schema. With SECRET_SCHEMA_NONE libsecret
// matches the schema name as well as the attributes, so a changed name would hide the keys already
// saved.
const SecretSchema* schema()
{
    // Static, so the returned pointer stays valid for the whole run. The entry with the null name
    // ends the attribute list.
    static const SecretSchema value = {
        "com.quorvane.app",
        SECRET_SCHEMA_NONE,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &value;
}

std::string accountName(AIProvider provider) { return std::string(keyringAccount(provider)); }

// Whether a session bus is configured at all. Without one, GLib would try to
// start a bus of its own (X11 autolaunch), which can only fail or linger.
bool sessionBusConfigured()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0') {
        return true;
    }
    // Without an address the usual per-user socket is tried: XDG_RUNTIME_DIR=/run/user/1000 leads
    // to /run/user/1000/bus.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
        return false;
    }
    // With the error_code overload a missing path or a failed file query gives false instead of an
    // exception.
    std::error_code ec;
    return std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", ec);
}

// Owns the GError that a GLib call may set through &error.error and frees it on every way out of
// the scope. Use a fresh guard for each call, because GLib expects the pointer to be null on
// entry.
struct ErrorGuard {
    GError* error = nullptr;
    ~ErrorGuard()
    {
        if (error != nullptr) {
            g_error_free(error);
        }
    }
    std::string message() const { return error != nullptr && error->message != nullptr ? error->message : ""; }
};

// Picks out the errors that point to an absent bus or service, as opposed to one that was reached
// and then failed. Domain and code are compared together, because the same number means something
// else in another domain.
bool isUnavailable(const GError* error)
{
    if (error == nullptr) {
        return false;
    }
    return g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
           g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER) ||
           g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND) ||
           g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NO_SERVER) ||
           g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_FILE_NOT_FOUND) ||
           g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_FOUND) ||
           g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED);
}

// The order of the tests matters. A requested stop is looked at first, so it gives noAnswer even
// when the call ended with some other error. A guard without an error matches none of the tests
// and ends as failed with an empty message.
AIKeyStoreError errorFrom(const ErrorGuard& guard, const std::stop_token& stop)
{
    if (stop.stop_requested() || g_error_matches(guard.error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        return {AIKeyStoreError::Kind::noAnswer, {}};
    }
    if (isUnavailable(guard.error)) {
        return {AIKeyStoreError::Kind::unavailable, guard.message()};
    }
    return {AIKeyStoreError::Kind::failed, guard.message()};
}

// A cancellable that fires by itself once the time-out has passed.
class CancelAfter {
public:
    // Starts the countdown at once, on a thread of its own, so the time runs from construction and
    // not from the first call that uses the cancellable.
    explicit CancelAfter(std::chrono::milliseconds timeout)
        : cancellable_(g_cancellable_new()),
          timer_([this, timeout](std::stop_token stop) {
              std::mutex mutex;
              std::condition_variable_any wake;
              std::unique_lock lock(mutex);
              // The predicate is never true, so wait_for returns false both on the time-out and on
              // a stop, and a spurious wake-up just keeps waiting. The second test tells the two
              // apart: only a real time-out cancels. The mutex can be local because it guards no
              // shared data.
              if (!wake.wait_for(lock, stop, timeout, [] { return false; }) && !stop.stop_requested()) {
                  g_cancellable_cancel(cancellable_);
              }
          })
    {
    }
    ~CancelAfter()
    {
        // The thread uses cancellable_, so it has to end before the reference is dropped. The stop
        // request wakes the wait, which spares the destructor the rest of the time-out.
        timer_.request_stop();
        timer_.join();
        g_object_unref(cancellable_);
    }
    CancelAfter(const CancelAfter&) = delete;
    CancelAfter& operator=(const CancelAfter&) = delete;

    GCancellable* get() const { return cancellable_; }

private:
    // Declared before timer_: members are initialised in this order, and the thread must find the
    // pointer already set.
    GCancellable* cancellable_;
    std::jthread timer_;
};

// A cancellable that fires when a stop is requested.
class CancelOnStop {
public:
    // When the token is already stopped, the callback runs inside this constructor, so the
    // libsecret call that follows starts out cancelled.
    explicit CancelOnStop(const std::stop_token& stop)
        : cancellable_(g_cancellable_new()), callback_(stop, Cancel{cancellable_})
    {
    }
    ~CancelOnStop() { g_object_unref(cancellable_); }
    CancelOnStop(const CancelOnStop&) = delete;
    CancelOnStop& operator=(const CancelOnStop&) = delete;

    GCancellable* get() const { return cancellable_; }

private:
    struct Cancel {
        GCancellable* cancellable;
        void operator()() const { g_cancellable_cancel(cancellable); }
    };
    GCancellable* cancellable_;
    // Last: unregistered (and waited for, when it runs) before the
    // cancellable goes.
    std::stop_callback<Cancel> callback_;
};

// Drops one GObject reference at the end of the scope. It suits calls that hand over a reference
// of their own, as the three getters in probe do; a borrowed pointer must not be put in here.
template <typename T>
struct ObjectGuard {
    T* object = nullptr;
    ~ObjectGuard()
    {
        if (object != nullptr) {
            g_object_unref(object);
        }
    }
};

// Asks the bus itself about a name with one of two methods. NameHasOwner takes the name and
// answers with a boolean, whereas ListActivatableNames takes no argument and answers with a list
// to search. A failed call counts as not found, and its error is dropped.
bool busHasName(GDBusConnection* bus, const char* method, const char* name, int timeoutMs, GCancellable* cancellable)
{
    ErrorGuard error;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
        std::string_view(method) == "NameHasOwner" ? g_variant_new("(s)", name) : nullptr, nullptr,
        G_DBUS_CALL_FLAGS_NONE, timeoutMs, cancellable, &error.error);
    if (reply == nullptr) {
        return false;
    }
    bool found = false;
    if (g_variant_is_of_type(reply, G_VARIANT_TYPE("(b)"))) {
        // g_variant_get writes a gboolean, which is as wide as an int, so a bool must not stand
        // here.
        gboolean owned = FALSE;
        g_variant_get(reply, "(b)", &owned);
        found = owned != FALSE;
    } else if (g_variant_is_of_type(reply, G_VARIANT_TYPE("(as)"))) {
        GVariantIter* names = nullptr;
        g_variant_get(reply, "(as)", &names);
        const gchar* each = nullptr;
        // With "&s" each name points into reply, so nothing is freed per turn, and reply may only
        // be released after the loop.
        while (g_variant_iter_loop(names, "&s", &each)) {
            if (std::string_view(each) == name) {
                found = true;
            }
        }
        g_variant_iter_free(names);
    }
    g_variant_unref(reply);
    return found;
}

}  // namespace

SecretServiceKeyStore::SecretServiceKeyStore(std::string service) : service_(std::move(service)) {}

// One deadline covers all the steps after the bus check: the same cancellable goes into every
// blocking call, so time spent reaching the bus is missing later for the collection.
SecretServiceKeyStore::Availability SecretServiceKeyStore::probe(std::chrono::milliseconds timeout)
{
    if (!sessionBusConfigured()) {
        return {false, "no session bus is configured"};
    }
    CancelAfter deadline(timeout);
    const int timeoutMs = static_cast<int>(timeout.count());

    ObjectGuard<GDBusConnection> bus;
    {
        ErrorGuard error;
        bus.object = g_bus_get_sync(G_BUS_TYPE_SESSION, deadline.get(), &error.error);
        if (bus.object == nullptr) {
            return {false, "session bus unreachable: " + error.message()};
        }
    }
    constexpr const char* secrets = "org.freedesktop.secrets";
    // A service that is not running yet still counts if the bus can start it on demand. The second
    // question is only asked when the first finds no owner.
    if (!busHasName(bus.object, "NameHasOwner", secrets, timeoutMs, deadline.get()) &&
        !busHasName(bus.object, "ListActivatableNames", secrets, timeoutMs, deadline.get())) {
        return {false, "no Secret Service on the session bus"};
    }

    ObjectGuard<SecretService> service;
    {
        ErrorGuard error;
        // Opening a session as well shows that the service really answers, and not only that its
        // name is known to the bus.
        service.object = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, deadline.get(), &error.error);
        if (service.object == nullptr) {
            return {false, "Secret Service did not answer: " + error.message()};
        }
    }
    ObjectGuard<SecretCollection> collection;
    {
        ErrorGuard error;
        collection.object =
            secret_collection_for_alias_sync(service.object, "default", SECRET_COLLECTION_NONE, deadline.get(), &error.error);
        // Null without an error means that the alias "default" leads to no collection, which gets
        // a reason of its own.
        if (collection.object == nullptr) {
            return {false, error.error != nullptr ? "default collection unreadable: " + error.message()
                                                  : std::string("no default collection")};
        }
    }
    // Using a locked collection would need an unlock prompt, so it is reported as not available.
    // This is a snapshot: the collection can be locked or unlocked right afterwards.
    if (secret_collection_get_locked(collection.object)) {
        return {false, "the default collection is locked"};
    }
    return {true, {}};
}

// Blocks the calling thread until the keyring has answered or the call is cancelled. An empty
// result means the key was stored.
std::optional<AIKeyStoreError> SecretServiceKeyStore::storeSecret(AIProvider provider, const std::string& key,
                                                                   std::stop_token stop)
{
    if (!sessionBusConfigured()) {
        return AIKeyStoreError{AIKeyStoreError::Kind::unavailable, {}};
    }
    // The label is only for display in keyring tools. Lookups go by the attributes, so its wording
    // can change without losing a key.
    const std::string label = "Quorvane API key (" + std::string(displayName(provider)) + ")";
    const std::string& service = service_;
    const std::string account = accountName(provider);
    const CancelOnStop cancel(stop);
    ErrorGuard error;
    // Storing with the same attributes replaces the earlier item in one call.
    const gboolean stored = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), key.c_str(),
                                                       cancel.get(), &error.error, "service", service.c_str(),
                                                       "account", account.c_str(), nullptr);
    if (!stored || error.error != nullptr) {
        AIKeyStoreError failure = errorFrom(error, stop);
        // The log line names the provider and the GLib message, never the key itself.
        log::warning(logCategory, "Saving the " + std::string(displayName(provider)) +
                                      " key in the keyring failed: " + error.message());
        return failure;
    }
    return std::nullopt;
}

// Three outcomes have to be kept apart: a key, an error, and neither of them, which means that no
// key is saved.
AIKeyRead SecretServiceKeyStore::readSecret(AIProvider provider, std::stop_token stop) const
{
    if (!sessionBusConfigured()) {
        return {std::nullopt, AIKeyStoreError{AIKeyStoreError::Kind::unavailable, {}}};
    }
    const std::string& service = service_;
    // A named string, because the pointer from c_str() must stay valid until the lookup has
    // returned.
    const std::string account = accountName(provider);
    const CancelOnStop cancel(stop);
    ErrorGuard error;
    gchar* secret = secret_password_lookup_sync(schema(), cancel.get(), &error.error, "service", service.c_str(),
                                                "account", account.c_str(), nullptr);
    if (secret == nullptr) {
        if (error.error != nullptr) {
            log::warning(logCategory, "Reading the " + std::string(displayName(provider)) +
                                          " key from the keyring failed: " + error.message());
            return {std::nullopt, errorFrom(error, stop)};
        }
        // After a stop, an empty answer proves nothing about the keyring, so it must not pass for
        // "no key saved".
        if (stop.stop_requested()) {
            return {std::nullopt, AIKeyStoreError{AIKeyStoreError::Kind::noAnswer, {}}};
        }
        return {};
    }
    std::string out(secret);
    // libsecret's own function is required here: it clears the memory before releasing it, which
    // g_free does not do.
    secret_password_free(secret);
    return {std::move(out), std::nullopt};
}

std::optional<AIKeyStoreError> SecretServiceKeyStore::removeSecret(AIProvider provider, std::stop_token stop)
{
    if (!sessionBusConfigured()) {
        return AIKeyStoreError{AIKeyStoreError::Kind::unavailable, {}};
    }
    const std::string& service = service_;
    const std::string account = accountName(provider);
    const CancelOnStop cancel(stop);
    ErrorGuard error;
    // False without an error means there was nothing to remove.
    secret_password_clear_sync(schema(), cancel.get(), &error.error, "service", service.c_str(), "account",
                               account.c_str(), nullptr);
    // Success is judged by the error alone, so removing the same key twice in a row succeeds both
    // times.
    if (error.error != nullptr) {
        log::warning(logCategory, "Removing the " + std::string(displayName(provider)) +
                                      " key from the keyring failed: " + error.message());
        return errorFrom(error, stop);
    }
    return std::nullopt;
}

// Zero can mean no bus, a failed search or no item, since the error is not passed on. No
// cancellable is given, so a caller cannot cut the search short.
std::size_t SecretServiceKeyStore::itemCount(AIProvider provider) const
{
    if (!sessionBusConfigured()) {
        return 0;
    }
    const std::string& service = service_;
    const std::string account = accountName(provider);
    ErrorGuard error;
    // SECRET_SEARCH_ALL is what makes duplicates visible; without it the search returns the first
    // match only.
    GList* items = secret_password_search_sync(schema(), SECRET_SEARCH_ALL, nullptr, &error.error, "service",
                                               service.c_str(), "account", account.c_str(), nullptr);
    // A null list is a valid empty GList for both calls, so a failed search needs no branch.
    const std::size_t count = g_list_length(items);
    g_list_free_full(items, g_object_unref);
    return count;
}

}  // namespace quorvane
