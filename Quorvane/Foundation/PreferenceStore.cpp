/*
 * Keeps preferences in one of two back ends, a QSettings file or an in-memory store, picked once
 * in the constructor. A value bound for the file becomes two entries, the value itself and its
 * kind under quorvane.types/, and value() uses the kind to turn text back into the type that went
 * in. setValue and removeValue change settings_ under mutex_, release it, queue a save on saves_
 * and then emit changed. read and write carry QVariants over the same path, with read falling back
 * to the default table. openUserSettings sets the file's modes before a store exists over it.
 */
#include "Quorvane/Foundation/PreferenceStore.hpp"

#include <QEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QStringList>

#include "Quorvane/Foundation/PreferenceKeys.hpp"

namespace quorvane::app {

namespace {
QString qKey(std::string_view key) { return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())); }

// QSettings' text files give every scalar back as text and a one-item list
// as its item: each key written is recorded with its kind in this group, so
// it reads back as it was written.
const QString typesGroup = QStringLiteral("quorvane.types/");

// The case numbers follow the order of PreferenceValue's alternatives, and the names end up in the
// settings file. Reordering the alternatives or renaming a kind would make entries already saved
// read back differently.
QString kindName(const PreferenceValue& value)
{
    switch (value.index()) {
    case 0: return QStringLiteral("bool");
    case 1: return QStringLiteral("integer");
    case 2: return QStringLiteral("number");
    case 3: return QStringLiteral("text");
    default: return QStringLiteral("list");
    }
}

// Gives nothing when the stored text does not fit its kind, for instance "abc" recorded as an
// integer. An unknown kind falls through to whatever type the QVariant has.
std::optional<PreferenceValue> typedAs(const QString& kind, const QVariant& stored)
{
    if (kind == QLatin1String("bool")) {
        const QString text = stored.toString();
        if (stored.typeId() == QMetaType::Bool || text == QLatin1String("true") || text == QLatin1String("false")) {
            return stored.toBool();
        }
        return std::nullopt;
    }
    if (kind == QLatin1String("integer")) {
        bool ok = false;
        const qlonglong number = stored.toLongLong(&ok);
        return ok ? std::optional<PreferenceValue>(static_cast<std::int64_t>(number)) : std::nullopt;
    }
    if (kind == QLatin1String("number")) {
        bool ok = false;
        const double number = stored.toDouble(&ok);
        return ok ? std::optional<PreferenceValue>(number) : std::nullopt;
    }
    if (kind == QLatin1String("text")) {
        if (stored.typeId() == QMetaType::QString) {
            return stored.toString().toStdString();
        }
        return std::nullopt;
    }
    if (kind == QLatin1String("list")) {
        // QSettings writes an empty string list as an invalid value, so under this kind an invalid
        // variant means a list with no items, not a missing key.
        if (!stored.isValid()) {
            return std::vector<std::string>{};
        }
        if (stored.typeId() == QMetaType::QString) {
            return std::vector<std::string>{stored.toString().toStdString()};
        }
        auto list = fromQVariant(stored);
        if (list && std::holds_alternative<std::vector<std::string>>(*list)) {
            return list;
        }
        return std::nullopt;
    }
    return fromQVariant(stored);
}

// QSettings' text files give every scalar back as text: a key with a
// default is read back as its default's type; others keep their text.
std::optional<PreferenceValue> typedLike(const PreferenceValue& model, const QVariant& stored)
{
    // Only the two exact words count as a Boolean. With reduceMotion=yes in the file this gives
    // nothing, and read() then returns the default, false.
    if (std::holds_alternative<bool>(model)) {
        const QString text = stored.toString();
        if (stored.typeId() == QMetaType::Bool || text == QLatin1String("true") || text == QLatin1String("false")) {
            return stored.toBool();
        }
        return std::nullopt;
    }
    if (std::holds_alternative<std::int64_t>(model)) {
        bool ok = false;
        const qlonglong number = stored.toLongLong(&ok);
        return ok ? std::optional<PreferenceValue>(static_cast<std::int64_t>(number)) : std::nullopt;
    }
    if (std::holds_alternative<double>(model)) {
        bool ok = false;
        const double number = stored.toDouble(&ok);
        return ok ? std::optional<PreferenceValue>(number) : std::nullopt;
    }
    return fromQVariant(stored);
}
}  // namespace

// The inverse of fromQVariant: each alternative maps to a type that function accepts, so a value
// survives the trip both ways.
QVariant toQVariant(const PreferenceValue& value)
{
    return std::visit(
        [](const auto& v) -> QVariant {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return QString::fromStdString(v);
            } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                QStringList list;
                for (const auto& item : v) {
                    list << QString::fromStdString(item);
                }
                return list;
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                // std::int64_t can be long, which has a meta type of its own that fromQVariant
                // does not list; as qlonglong it arrives there as LongLong.
                return QVariant::fromValue(static_cast<qlonglong>(v));
            } else {
                return QVariant::fromValue(v);
            }
        },
        value);
}

std::optional<PreferenceValue> fromQVariant(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return static_cast<std::int64_t>(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString().toStdString();
    case QMetaType::QStringList: {
        std::vector<std::string> list;
        for (const QString& item : value.toStringList()) {
            list.push_back(item.toStdString());
        }
        return list;
    }
    case QMetaType::QVariantList: {
        std::vector<std::string> list;
        for (const QVariant& item : value.toList()) {
            // One item that is not text rejects the whole list, so a caller gets all the items or
            // nothing, not a shortened list.
            if (item.typeId() != QMetaType::QString) {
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

namespace {
// Narrows the mode of what fd is open on to mode when it is the user's and
// open to others.
void narrowMode(int fd, mode_t mode, const char* what)
{
    // Owner and mode are read from the open descriptor and fchmod acts on the same one, so what
    // was checked is what changes, even if the path is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return;
    }
    if (st.st_uid != ::geteuid()) {
        qWarning("The settings %s belongs to another user; its mode is left as it is", what);
        return;
    }
    // Only modes with group or other bits are touched: 0644 & 077 is 044, so a file goes to 0600,
    // while 0400 & 077 is 0 and stays as it is.
    if ((st.st_mode & 07777) != mode && (st.st_mode & 077) != 0 && ::fchmod(fd, mode) != 0) {
        qWarning("The settings %s cannot be made private: %s", what, std::strerror(errno));
    }
}
}  // namespace

void PreferenceStore::makePrivate(const QString& settingsFile)
{
    const QFileInfo info(settingsFile);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    // The folders above it as the user's own settings make them; its own
    // folder private from the start.
    QDir().mkpath(QFileInfo(info.absolutePath()).absolutePath());
    // A folder that already exists is no failure here; it goes on to narrowMode below, which
    // corrects its mode if needed.
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) {
        qWarning("The settings folder cannot be created: %s", std::strerror(errno));
        return;
    }
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd < 0) {
        qWarning("The settings folder cannot be opened: %s", std::strerror(errno));
        return;
    }
    narrowMode(folderFd, 0700, "folder");
    const QByteArray name = QFile::encodeName(info.fileName());
    // Opened relative to folderFd, so the file is looked up in the very folder just checked.
    // O_CREAT with 0600 makes a missing file private before anything is written to it, and
    // O_NONBLOCK keeps the open from waiting if the name is a pipe without a reader.
    const int fileFd =
        ::openat(folderFd, name.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fileFd >= 0) {
        struct stat st {};
        if (::fstat(fileFd, &st) == 0 && S_ISREG(st.st_mode)) {
            narrowMode(fileFd, 0600, "file");
        }
        ::close(fileFd);
    } else {
        qWarning("The settings file cannot be opened: %s", std::strerror(errno));
    }
    ::close(folderFd);
}

std::shared_ptr<PreferenceStore> PreferenceStore::openUserSettings()
{
    // The QSettings comes first because its fileName() is what tells makePrivate which path to
    // prepare.
    auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quorvane"),
                                                QStringLiteral("Quorvane"));
    makePrivate(settings->fileName());
    return std::make_shared<PreferenceStore>(std::move(settings));
}

namespace {
// QSettings saves a changed object from the event loop of its own thread; the
// store's saves do that instead, so the GUI thread never writes the file.
class ScheduledSaveFilter : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows UpdateRequest, the event QSettings answers by syncing, and lets
    // other events through. Without it the file would also be written on the thread that owns
    // settings_.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::UpdateRequest || QObject::eventFilter(watched, event);
    }
};
}  // namespace

PreferenceStore::PreferenceStore(std::unique_ptr<QSettings> settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings))
{
    // From here on exactly one of settings_ and memory_ is set, and the accessors branch on
    // memory_ alone.
    if (!settings_) {
        memory_ = std::make_unique<quorvane::InMemoryPreferences>();
        return;
    }
    settings_->installEventFilter(new ScheduledSaveFilter(settings_.get()));
}

PreferenceStore::~PreferenceStore() { saves_.drain(); }

void PreferenceStore::requestSave()
{
    // The first write sets the flag and posts a save; further writes find it set and return. Three
    // writes before the save starts thus cost one sync.
    if (savePending_->exchange(true)) {
        return;
    }
    // A QSettings of the save's own over the same file shares the changes
    // made through settings_ (one in-process copy per file), so its sync
    // saves them; settings_ outlives every save (the destructor drains).
    saves_.post([pending = savePending_, file = settings_->fileName(), format = settings_->format()] {
        // Cleared before the sync, not after: a write that lands during the sync then posts
        // another save, where a flag still set would leave it unsaved until some later write.
        pending->store(false);
        QSettings(file, format).sync();
    });
}

void PreferenceStore::flush() { saves_.drain(); }

std::optional<PreferenceValue> PreferenceStore::value(std::string_view key) const
{
    if (memory_) {
        return memory_->value(key);
    }
    std::lock_guard lock(mutex_);
    const QString name = qKey(key);
    if (!settings_->contains(name)) {
        return std::nullopt;
    }
    const QVariant stored = settings_->value(name);
    // The kind is looked at before stored.isValid(), because an empty list comes back as an
    // invalid variant and must reach typedAs.
    if (const QVariant kind = settings_->value(typesGroup + name); kind.isValid()) {
        return typedAs(kind.toString(), stored);
    }
    // Written before kinds were recorded: a key with a default reads as its
    // default's type, others as QSettings gives them.
    if (!stored.isValid()) {
        return std::nullopt;
    }
    // For example, reduceMotion=true arrives as the text "true"; its default is a Boolean, so it
    // reads as true and not as a string.
    if (auto model = PreferenceKeys::defaultValue(key)) {
        return typedLike(*model, stored);
    }
    return fromQVariant(stored);
}

void PreferenceStore::setValue(std::string_view key, PreferenceValue value)
{
    if (memory_) {
        memory_->setValue(key, std::move(value));
    } else {
        // Value and kind change under one lock, so value() on another thread cannot pair a new
        // kind with an old value.
        std::unique_lock lock(mutex_);
        settings_->setValue(typesGroup + qKey(key), kindName(value));
        settings_->setValue(qKey(key), toQVariant(value));
        // Released before changed is emitted: a directly connected slot may call value(), which
        // takes mutex_ again, and the mutex is not recursive.
        lock.unlock();
        requestSave();
    }
    emit changed(qKey(key));
}

void PreferenceStore::removeValue(std::string_view key)
{
    if (memory_) {
        memory_->removeValue(key);
    } else {
        std::unique_lock lock(mutex_);
        settings_->remove(qKey(key));
        settings_->remove(typesGroup + qKey(key));
        lock.unlock();
        requestSave();
    }
    emit changed(qKey(key));
}

// The default also stands in for a stored value that cannot be read as its kind. A key with
// neither gives an invalid QVariant.
QVariant PreferenceStore::read(const QString& key) const
{
    const std::string name = key.toStdString();
    if (auto stored = value(name)) {
        return toQVariant(*stored);
    }
    if (auto fallback = PreferenceKeys::defaultValue(name)) {
        return toQVariant(*fallback);
    }
    return {};
}

// A type fromQVariant does not take is dropped: nothing is stored, no signal follows, and the
// earlier value stays.
void PreferenceStore::write(const QString& key, const QVariant& value)
{
    if (auto converted = fromQVariant(value)) {
        setValue(key.toStdString(), std::move(*converted));
    }
}

// Goes through setValue key by key, so changed is emitted for each key written, even where the
// value was already the default.
void PreferenceStore::resetToDefaults() { PreferenceKeys::resetPreferences(*this); }

}  // namespace quorvane::app
