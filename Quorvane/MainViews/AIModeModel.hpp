#pragma once
// A main window's AI mode as its header, its AI-mode bar and the AI-mode
// popover show it: whether AI explanations are active (the window decides
// and hands it in), the selected model and its provider, the bar's line
// and first-time tip, the header pill and note, and the popover's model
// list and key entry over the core's key store.
//
// The popover's own state (the key field, whether the entry shows, whether
// a key was saved) lives from presented() to dismissed(); every opening
// starts fresh. A key is checked by the core's rule (trimmed of surrounding
// whitespace, refused with control characters); a save or removal that the
// keyring refuses is shown as a failure, never as saved. The keyring is
// never asked on the GUI thread: the key shown is the one the keys last
// read, and while a save or removal waits for the keyring the popover says
// so and offers to stop waiting.

#include "Quorvane/Foundation/AIKeys.hpp"
#include "Quorvane/Foundation/GadgetListModel.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <string_view>

#include "QuorvaneCore/Assistance/AIModel.hpp"

namespace quorvane {
class AIKeyStore;
}

namespace quorvane::app {

class PreferenceStore;

// Preference keys of the AI-mode bar's first-time tip: how often the bar
// came on screen, and whether the tip was closed for good.
namespace AIModeTipKeys {
inline constexpr std::string_view donations = "quorvane.tips.aiModeBarFirstActivation.donations";
inline constexpr std::string_view closed = "quorvane.tips.aiModeBarTip.closed";
}  // namespace AIModeTipKeys

// A model of the popover's list: its stored id, its mode and provider, its
// tagline and usage tier, and whether it is the selected one.
struct AIModelRow {
    Q_GADGET
    Q_PROPERTY(QString modelId MEMBER modelId FINAL)
    Q_PROPERTY(QString modeLabel MEMBER modeLabel FINAL)
    Q_PROPERTY(QString providerName MEMBER providerName FINAL)
    Q_PROPERTY(QString tagline MEMBER tagline FINAL)
    Q_PROPERTY(QString usageTier MEMBER usageTier FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
public:
    QString modelId;
    QString modeLabel;
    QString providerName;
    QString tagline;
    QString usageTier;
    bool selected = false;
    bool operator==(const AIModelRow&) const = default;
};

class AIModeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("each main window has its own")
    // --- header and bar
    Q_PROPERTY(bool aiActive READ aiActive NOTIFY aiActiveChanged FINAL)
    Q_PROPERTY(bool aiEnabled READ aiEnabled NOTIFY aiEnabledChanged FINAL)
    Q_PROPERTY(QString selectedModelRaw READ selectedModelRaw NOTIFY selectedModelRawChanged FINAL)
    Q_PROPERTY(QString providerName READ providerName NOTIFY providerNameChanged FINAL)
    Q_PROPERTY(QString modeLabel READ modeLabel NOTIFY modeLabelChanged FINAL)
    Q_PROPERTY(QString barText READ barText NOTIFY barTextChanged FINAL)
    // The pill: symbol, text, tint ("success" or "indigo"), border opacity,
    // tooltip; the note under the name: text, symbol, tint ("info" or
    // "indigo").
    Q_PROPERTY(QString pillSymbol READ pillSymbol NOTIFY pillSymbolChanged FINAL)
    Q_PROPERTY(QString pillText READ pillText NOTIFY pillTextChanged FINAL)
    Q_PROPERTY(QString pillTint READ pillTint NOTIFY pillTintChanged FINAL)
    Q_PROPERTY(double pillBorderOpacity READ pillBorderOpacity NOTIFY pillBorderOpacityChanged FINAL)
    Q_PROPERTY(QString pillHelp READ pillHelp NOTIFY pillHelpChanged FINAL)
    Q_PROPERTY(QString noteText READ noteText NOTIFY noteTextChanged FINAL)
    Q_PROPERTY(QString noteSymbol READ noteSymbol NOTIFY noteSymbolChanged FINAL)
    Q_PROPERTY(QString noteTint READ noteTint NOTIFY noteTintChanged FINAL)
    Q_PROPERTY(bool tipVisible READ tipVisible NOTIFY tipVisibleChanged FINAL)
    // --- popover
    Q_PROPERTY(bool presented READ presented NOTIFY presentedChanged FINAL)
    // id, modeLabel, providerName, tagline, usageTier, selected.
    Q_PROPERTY(QAbstractListModel* models READ models CONSTANT FINAL)
    Q_PROPERTY(QString keySectionTitle READ keySectionTitle NOTIFY keySectionTitleChanged FINAL)
    Q_PROPERTY(QString keyPlaceholder READ keyPlaceholder NOTIFY keyPlaceholderChanged FINAL)
    Q_PROPERTY(bool hasStoredKey READ hasStoredKey NOTIFY hasStoredKeyChanged FINAL)
    Q_PROPERTY(QString maskedKey READ maskedKey NOTIFY maskedKeyChanged FINAL)
    Q_PROPERTY(bool showKeyField READ showKeyField NOTIFY showKeyFieldChanged FINAL)
    Q_PROPERTY(bool keySaved READ keySaved NOTIFY keySavedChanged FINAL)
    Q_PROPERTY(QString keyInput READ keyInput WRITE setKeyInput NOTIFY keyInputChanged FINAL)
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged FINAL)
    // The last refusal of the key store, shown under the key field.
    Q_PROPERTY(QString keyError READ keyError NOTIFY keyErrorChanged FINAL)
    // A save or a removal waits for the keyring.
    Q_PROPERTY(bool keyringWaiting READ keyringWaiting NOTIFY keyringWaitingChanged FINAL)
    Q_PROPERTY(bool showsEnableRow READ showsEnableRow NOTIFY showsEnableRowChanged FINAL)

public:
    AIModeModel(std::shared_ptr<PreferenceStore> preferences, AIKeys* keys, QObject* parent = nullptr);

    // What the header derives from the switch and the key store: the switch
    // is on and the selected model's provider has a non-empty key.
    static bool computeActive(const quorvane::Preferences& preferences, const quorvane::AIKeyStore* keyStore);

    bool aiActive() const { return aiActive_; }
    void setAIActive(bool active);
    bool aiEnabled() const;
    QString selectedModelRaw() const;
    quorvane::AIModel selectedModel() const;
    QString providerName() const;
    QString modeLabel() const;
    QString barText() const;

    QString pillSymbol() const;
    QString pillText() const;
    QString pillTint() const;
    double pillBorderOpacity() const;
    QString pillHelp() const;
    QString noteText() const;
    QString noteSymbol() const;
    QString noteTint() const;

    bool tipVisible() const;
    // The bar came on screen: one more donation of the tip's event.
    Q_INVOKABLE void barAppeared();
    // The tip was closed: it does not come back.
    Q_INVOKABLE void closeTip();

    bool presented() const { return presented_; }
    GadgetListModel<AIModelRow>* models() const { return models_; }
    QString keySectionTitle() const;
    QString keyPlaceholder() const;
    bool hasStoredKey() const;
    QString maskedKey() const;
    bool showKeyField() const { return showKeyField_; }
    bool keySaved() const { return keySaved_; }
    QString keyInput() const { return keyInput_; }
    void setKeyInput(const QString& text);
    bool canSave() const;
    QString keyError() const { return keyError_; }
    bool keyringWaiting() const { return request_.isWaiting(); }
    bool showsEnableRow() const;

    // The popover came on screen: a legacy or unknown model id becomes the
    // current one, and the entry shows when no key is stored.
    Q_INVOKABLE void present();
    // The popover closed: its state is dropped.
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void selectModel(const QString& id);
    // Hands the entered key to the keyring; true when it went (the outcome
    // follows when the keyring answers).
    Q_INVOKABLE bool saveEnteredKey();
    Q_INVOKABLE void beginKeyChange();
    Q_INVOKABLE void removeKey();
    // Stops waiting for the keyring: the save or removal is given up and
    // reported as unanswered.
    Q_INVOKABLE void stopWaitingForKeyring();
    // Writes the switch, then asks for the popover to close.
    Q_INVOKABLE void setAIEnabled(bool enabled);

signals:
    void aiActiveChanged();
    void aiEnabledChanged();
    void selectedModelRawChanged();
    void providerNameChanged();
    void modeLabelChanged();
    void barTextChanged();
    void pillSymbolChanged();
    void pillTextChanged();
    void pillTintChanged();
    void pillBorderOpacityChanged();
    void pillHelpChanged();
    void noteTextChanged();
    void noteSymbolChanged();
    void noteTintChanged();
    void tipVisibleChanged();
    void presentedChanged();
    void keySectionTitleChanged();
    void keyPlaceholderChanged();
    void hasStoredKeyChanged();
    void maskedKeyChanged();
    void showKeyFieldChanged();
    void keySavedChanged();
    void keyInputChanged();
    void canSaveChanged();
    void keyErrorChanged();
    void keyringWaitingChanged();
    void showsEnableRowChanged();
    // A key was saved or removed (the window re-reads its AI mode).
    void keysChanged();
    void dismissRequested();

private:
    // What the properties show, to notify each one only when it changes.
    struct Shown {
        bool aiActive = false;
        bool aiEnabled = false;
        QString selectedModelRaw;
        QString providerName;
        QString modeLabel;
        QString barText;
        QString pillSymbol;
        QString pillText;
        QString pillTint;
        double pillBorderOpacity = 0;
        QString pillHelp;
        QString noteText;
        QString noteSymbol;
        QString noteTint;
        bool tipVisible = false;
        bool presented = false;
        QString keySectionTitle;
        QString keyPlaceholder;
        bool hasStoredKey = false;
        QString maskedKey;
        bool showKeyField = false;
        bool keySaved = false;
        QString keyInput;
        bool canSave = false;
        QString keyError;
        bool keyringWaiting = false;
        bool showsEnableRow = false;
        bool operator==(const Shown&) const = default;
    };
    Shown shown() const;
    // Notifies the properties whose values changed since the last time.
    void publish();
    void onPreferenceChanged(const QString& key);
    void selectedModelChanged();
    void fillModels();
    void keySaved(const std::optional<quorvane::AIKeyStoreError>& refused);
    void keyRemoved(const std::optional<quorvane::AIKeyStoreError>& refused);

    std::shared_ptr<PreferenceStore> preferences_;
    AIKeys* keys_;
    AIKeys::Request request_;
    bool aiActive_ = false;
    bool presented_ = false;
    QString keyInput_;
    bool showKeyField_ = false;
    bool keySaved_ = false;
    QString keyError_;
    GadgetListModel<AIModelRow>* models_;
    Shown shown_;
};

}  // namespace quorvane::app
