#pragma once
// The small services that stand in for the desktop platform: clipboard,
// file dialogs, opening links, feedback (the haptics' counterpart) and
// alerts. Each is an interface with the real implementation and one for
// tests beside it.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace quorvane::app {

// --- clipboard

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;
    virtual void clear() = 0;
};

class SystemClipboard final : public Clipboard {
public:
    void setText(const QString& text) override;
    QString text() const override;
    void clear() override;
};

class InMemoryClipboard final : public Clipboard {
public:
    void setText(const QString& text) override { text_ = text; }
    QString text() const override { return text_; }
    void clear() override { text_.clear(); }

private:
    QString text_;
};

// --- file dialogs: answers come back through the callback, never from a
// nested event loop; nothing (std::nullopt) means the user cancelled.

struct FileDialogRequest {
    QString title;
    // Name filters as Qt writes them ("iOS builds (*.ipa *.zip)").
    QStringList nameFilters;
    // For saving: the proposed file or folder name.
    QString proposedName;
    QString startFolder;
    bool canCreateFolders = true;
    // For opening: folders with these extensions (lower case, "xcarchive")
    // are chosen like files, not entered, when they are opened.
    QStringList openableFolderKinds;
};

class FileDialogs {
public:
    using Answer = std::function<void(std::optional<QString> path)>;
    virtual ~FileDialogs() = default;
    virtual void openFile(const FileDialogRequest& request, Answer answer) = 0;
    virtual void saveFile(const FileDialogRequest& request, Answer answer) = 0;
    virtual void chooseFolder(const FileDialogRequest& request, Answer answer) = 0;
};

// QFileDialog, shown with open() (needs a QApplication), transient for and
// modal to the window that asked (the focus window), which has the keys
// again once the dialog closes.
class SystemFileDialogs final : public FileDialogs {
public:
    void openFile(const FileDialogRequest& request, Answer answer) override;
    void saveFile(const FileDialogRequest& request, Answer answer) override;
    void chooseFolder(const FileDialogRequest& request, Answer answer) override;
};

// Records each request and answers it when the test says so.
class ScriptedFileDialogs final : public FileDialogs {
public:
    enum class Kind { open, save, folder };
    struct Shown {
        Kind kind;
        FileDialogRequest request;
        Answer answer;
    };
    void openFile(const FileDialogRequest& request, Answer answer) override;
    void saveFile(const FileDialogRequest& request, Answer answer) override;
    void chooseFolder(const FileDialogRequest& request, Answer answer) override;

    const std::vector<Shown>& shown() const { return shown_; }
    // Answers the oldest unanswered dialog; false when none is open.
    bool answer(std::optional<QString> path);

private:
    std::vector<Shown> shown_;
    std::size_t answered_ = 0;
};

// --- links: only http and https leave the app.

bool isOpenableUrl(const QUrl& url);

// An address as it may be shown or exported (About tab, diagnostics,
// support bundle): scheme, host, port and path only. Credentials, query and
// fragment are left out, since they may carry tokens. Text that does not
// parse as an address with a scheme and a host is not shown at all:
// "(invalid address)".
QString shownAddress(const QString& address);

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False (and nothing opened) for any other scheme or a broken address.
    bool open(const QUrl& url);

protected:
    virtual bool openChecked(const QUrl& url) = 0;
};

class DesktopUrlOpener final : public UrlOpener {
protected:
    bool openChecked(const QUrl& url) override;
};

class RecordingUrlOpener final : public UrlOpener {
public:
    const std::vector<QUrl>& opened() const { return opened_; }

protected:
    bool openChecked(const QUrl& url) override;

private:
    std::vector<QUrl> opened_;
};

// --- the command line that comes with the app

// The quorvane program beside this one (installed) or in the build tree's
// cli folder, as a canonical path; never one found on the PATH, which
// anyone who can change the PATH could put there. Empty when neither.
QString bundledCommandLine();

// --- feedback: the haptics of the original platform. The desktop has
// none, so the sink does nothing but count, which tests read.

enum class FeedbackKind { success, warning, error, selection, impact, levelChange };

class FeedbackSink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void perform(FeedbackKind kind);
    // For QML: "success", "warning", "error", "selection", "impact",
    // "levelChange"; other names are ignored.
    Q_INVOKABLE void perform(const QString& kind);
    int count(FeedbackKind kind) const;
    int total() const;

private:
    std::map<FeedbackKind, int> counts_;
};

// --- alerts: one at a time, shown by the window's alert dialog, which
// binds to these properties and calls respond().

struct Alert {
    QString title;
    QString message;
    // Button titles, the default first.
    QStringList buttons;
};

class AlertPresenter : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool presenting READ presenting NOTIFY currentChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY currentChanged FINAL)
    Q_PROPERTY(QString message READ message NOTIFY currentChanged FINAL)
    Q_PROPERTY(QStringList buttons READ buttons NOTIFY currentChanged FINAL)

public:
    using Response = std::function<void(int buttonIndex)>;
    using QObject::QObject;

    // Queues the alert; response gets the index of the button chosen, or
    // -1 when the alert was dismissed.
    void present(Alert alert, Response response = {});

    bool presenting() const { return !queue_.empty(); }
    QString title() const;
    QString message() const;
    QStringList buttons() const;
    std::size_t queued() const { return queue_.size(); }

    Q_INVOKABLE void respond(int buttonIndex);
    Q_INVOKABLE void dismiss() { respond(-1); }

signals:
    void currentChanged();

private:
    std::vector<std::pair<Alert, Response>> queue_;
};

}  // namespace quorvane::app
