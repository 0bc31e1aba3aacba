#include "Quorvane/Foundation/Services.hpp"

#include <memory>
#include <string>

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QWindow>

#include "Quorvane/Foundation/QtText.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app {

// --- clipboard

void SystemClipboard::setText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
QString SystemClipboard::text() const { return QGuiApplication::clipboard()->text(); }
void SystemClipboard::clear() { QGuiApplication::clipboard()->clear(); }

// --- file dialogs

namespace {

// A file panel in which folders of some kinds (.xcarchive) are opened like
// files. Qt's own panel: the desktop's cannot take a file and a folder.
class BuildFileDialog final : public QFileDialog {
public:
    BuildFileDialog(const QString& title, const QString& folder, QStringList folderKinds)
        : QFileDialog(nullptr, title, folder), folderKinds_(std::move(folderKinds))
    {
        if (!folderKinds_.isEmpty()) {
            setOption(QFileDialog::DontUseNativeDialog, true);
        }
    }

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        if (chosen.size() == 1 && acceptMode() == QFileDialog::AcceptOpen) {
            const QFileInfo info(chosen.first());
            if (info.isDir() && folderKinds_.contains(info.suffix().toLower())) {
                const QString path = info.absoluteFilePath();
                emit filesSelected({path});
                emit fileSelected(path);
                QDialog::accept();
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    QStringList folderKinds_;
};

// Qt's own texts of its panels (buttons, columns, tool tips) in the
// interface language, from Qt's translations when they are installed; the
// translator follows the language each time a panel opens.
void useQtTextsInInterfaceLanguage()
{
    static QTranslator* installed = nullptr;
    static std::string loadedLanguage;
    const std::string language = quorvane::LocalizedString::currentLanguageCode();
    if (language == loadedLanguage || QCoreApplication::instance() == nullptr) {
        return;
    }
    loadedLanguage = language;
    if (installed != nullptr) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    if (language == "en") {
        return;
    }
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral("qtbase_") + QString::fromStdString(language),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installed = translator.release();
        QCoreApplication::installTranslator(installed);
    }
}

// The window that asks for a panel: the one with the keyboard focus (a
// panel is asked for from a click, a key or a menu of it), or the window a
// pop-up of its own (the tray item's) belongs to. Null when no window of
// the app has the focus.
QWindow* askingWindow()
{
    QWindow* window = QGuiApplication::focusWindow();
    while (window != nullptr && (window->type() == Qt::Popup || window->type() == Qt::ToolTip)) {
        window = window->transientParent();
    }
    return window;
}

// Ties the panel to the window that asked: transient for it (the window
// manager keeps it above that window, on its screen, and Qt places it over
// it) and modal to it alone, so the window takes no input while it shows.
// When it closes, accepted or cancelled, the keys go back to that window.
void tieToAskingWindow(QFileDialog* dialog)
{
    QWindow* owner = askingWindow();
    if (owner == nullptr) {
        return;
    }
    dialog->setWindowModality(Qt::WindowModal);
    // The native window is made now so that it is transient from its first
    // mapping on.
    (void)dialog->winId();
    if (QWindow* handle = dialog->windowHandle()) {
        handle->setTransientParent(owner);
    }
    const QPointer<QWindow> asked(owner);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [asked](int) {
        if (asked && asked->isVisible()) {
            asked->requestActivate();
        }
    });
}

void showDialog(QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode, const FileDialogRequest& request,
                FileDialogs::Answer answer)
{
    useQtTextsInInterfaceLanguage();
    auto* dialog = new BuildFileDialog(request.title, request.startFolder, request.openableFolderKinds);
    tieToAskingWindow(dialog);
    // The panel's own words, from the text table, whether or not Qt's
    // translations are installed.
    dialog->setLabelText(QFileDialog::LookIn, localizedText("Look in:"));
    dialog->setLabelText(QFileDialog::FileName, localizedText("File name:"));
    dialog->setLabelText(QFileDialog::FileType, localizedText("Files of type:"));
    dialog->setLabelText(QFileDialog::Accept, localizedText(mode == QFileDialog::AcceptSave ? "Save" : "Open"));
    dialog->setLabelText(QFileDialog::Reject, localizedText("Cancel"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(fileMode);
    if (!request.nameFilters.isEmpty()) {
        dialog->setNameFilters(request.nameFilters);
    }
    if (!request.proposedName.isEmpty()) {
        dialog->selectFile(request.proposedName);
    }
    dialog->setOption(QFileDialog::ReadOnly, !request.canCreateFolders && mode == QFileDialog::AcceptOpen);
    auto shared = std::make_shared<FileDialogs::Answer>(std::move(answer));
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [shared, answered](const QString& path) {
        *answered = true;
        (*shared)(path);
    });
    QObject::connect(dialog, &QFileDialog::finished, dialog, [shared, answered](int) {
        if (!*answered) {
            *answered = true;
            (*shared)(std::nullopt);
        }
    });
    dialog->open();
}
}  // namespace

void SystemFileDialogs::openFile(const FileDialogRequest& request, Answer answer)
{
    showDialog(QFileDialog::AcceptOpen, QFileDialog::ExistingFile, request, std::move(answer));
}
void SystemFileDialogs::saveFile(const FileDialogRequest& request, Answer answer)
{
    showDialog(QFileDialog::AcceptSave, QFileDialog::AnyFile, request, std::move(answer));
}
void SystemFileDialogs::chooseFolder(const FileDialogRequest& request, Answer answer)
{
    showDialog(QFileDialog::AcceptOpen, QFileDialog::Directory, request, std::move(answer));
}

void ScriptedFileDialogs::openFile(const FileDialogRequest& request, Answer answer)
{
    shown_.push_back({Kind::open, request, std::move(answer)});
}
void ScriptedFileDialogs::saveFile(const FileDialogRequest& request, Answer answer)
{
    shown_.push_back({Kind::save, request, std::move(answer)});
}
void ScriptedFileDialogs::chooseFolder(const FileDialogRequest& request, Answer answer)
{
    shown_.push_back({Kind::folder, request, std::move(answer)});
}
bool ScriptedFileDialogs::answer(std::optional<QString> path)
{
    if (answered_ >= shown_.size()) {
        return false;
    }
    Answer reply = shown_[answered_++].answer;
    reply(std::move(path));
    return true;
}

// --- links

bool isOpenableUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || scheme == QLatin1String("http");
}

QString shownAddress(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        return QStringLiteral("(invalid address)");
    }
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

bool UrlOpener::open(const QUrl& url) { return isOpenableUrl(url) && openChecked(url); }

bool DesktopUrlOpener::openChecked(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool RecordingUrlOpener::openChecked(const QUrl& url)
{
    opened_.push_back(url);
    return true;
}

// --- the command line that comes with the app

QString bundledCommandLine()
{
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {here + QStringLiteral("/quorvane"), here + QStringLiteral("/../cli/quorvane")}) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable()) {
            return info.canonicalFilePath();
        }
    }
    return {};
}

// --- feedback

void FeedbackSink::perform(FeedbackKind kind) { ++counts_[kind]; }

void FeedbackSink::perform(const QString& kind)
{
    static const std::pair<const char*, FeedbackKind> names[] = {
        {"success", FeedbackKind::success},     {"warning", FeedbackKind::warning},
        {"error", FeedbackKind::error},         {"selection", FeedbackKind::selection},
        {"impact", FeedbackKind::impact},       {"levelChange", FeedbackKind::levelChange},
    };
    for (const auto& [name, value] : names) {
        if (kind == QLatin1String(name)) {
            perform(value);
            return;
        }
    }
}

int FeedbackSink::count(FeedbackKind kind) const
{
    auto it = counts_.find(kind);
    return it == counts_.end() ? 0 : it->second;
}

int FeedbackSink::total() const
{
    int sum = 0;
    for (const auto& [kind, count] : counts_) {
        sum += count;
    }
    return sum;
}

// --- alerts

void AlertPresenter::present(Alert alert, Response response)
{
    if (alert.buttons.isEmpty()) {
        alert.buttons << tr("OK");
    }
    queue_.emplace_back(std::move(alert), std::move(response));
    if (queue_.size() == 1) {
        emit currentChanged();
    }
}

QString AlertPresenter::title() const { return queue_.empty() ? QString() : queue_.front().first.title; }
QString AlertPresenter::message() const { return queue_.empty() ? QString() : queue_.front().first.message; }
QStringList AlertPresenter::buttons() const { return queue_.empty() ? QStringList() : queue_.front().first.buttons; }

void AlertPresenter::respond(int buttonIndex)
{
    if (queue_.empty()) {
        return;
    }
    auto [alert, response] = std::move(queue_.front());
    queue_.erase(queue_.begin());
    if (buttonIndex >= alert.buttons.size()) {
        buttonIndex = -1;
    }
    emit currentChanged();
    if (response) {
        response(buttonIndex);
    }
}

}  // namespace quorvane::app
