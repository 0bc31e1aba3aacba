#pragma once
// The AI tab: the AI explanations switch, the choice among the four models,
// and the API key of the provider that serves the chosen model, kept in the
// key store. A key is trimmed of surrounding whitespace and refused when it
// holds control characters (the key store's rules); a refused or failed
// save is shown as a failure, never as "Saved". The keyring is never asked on
// the GUI thread: the field and the masked line show what the keys last read
// (read again each time the tab comes on screen), and while a save or
// removal waits for the keyring the tab says so and offers to stop waiting.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <memory>

#include "Quorvane/Foundation/AIKeys.hpp"
#include "Quorvane/Foundation/PickerOptions.hpp"
#include "Quorvane/Settings/SettingsServices.hpp"
#include "QuorvaneCore/Assistance/AIModel.hpp"

namespace quorvane::app {

class AISettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made in C++")
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged FINAL)
    // The current model's id (the stored one, normalised).
    Q_PROPERTY(QString modelId READ modelId WRITE setModelId NOTIFY modelChanged FINAL)
    Q_PROPERTY(int modelIndex READ modelIndex NOTIFY modelChanged FINAL)
    // One row per model: its id, its mode, provider and tier as the
    // detail, and mode and provider on the face.
    Q_PROPERTY(quorvane::app::PickerOptionList* models READ models CONSTANT FINAL)
    Q_PROPERTY(QString providerName READ providerName NOTIFY modelChanged FINAL)
    Q_PROPERTY(QString keySectionHeader READ keySectionHeader NOTIFY modelChanged FINAL)
    Q_PROPERTY(QString usageLine READ usageLine NOTIFY modelChanged FINAL)
    Q_PROPERTY(QString keyPlaceholder READ keyPlaceholder NOTIFY modelChanged FINAL)
    Q_PROPERTY(QString apiKeyDraft READ apiKeyDraft WRITE setApiKeyDraft NOTIFY draftChanged FINAL)
    Q_PROPERTY(bool showKey READ showKey WRITE setShowKey NOTIFY draftChanged FINAL)
    Q_PROPERTY(bool canSave READ canSave NOTIFY draftChanged FINAL)
    Q_PROPERTY(bool saved READ saved NOTIFY savedChanged FINAL)
    // Why the last save or removal failed; empty when it did not.
    Q_PROPERTY(QString keyError READ keyError NOTIFY keyStateChanged FINAL)
    Q_PROPERTY(bool hasStoredKey READ hasStoredKey NOTIFY keyStateChanged FINAL)
    // The stored key's masked form, or empty.
    Q_PROPERTY(QString maskedKey READ maskedKey NOTIFY keyStateChanged FINAL)
    // A save or a removal waits for the keyring.
    Q_PROPERTY(bool keyringWaiting READ keyringWaiting NOTIFY keyStateChanged FINAL)

public:
    explicit AISettingsModel(SettingsServices services, QObject* parent = nullptr);

    bool enabled() const;
    void setEnabled(bool on);
    AIModel model() const;
    QString modelId() const;
    void setModelId(const QString& id);
    int modelIndex() const;
    PickerOptionList* models() const { return models_; }
    AIProvider provider() const;
    QString providerName() const;
    QString keySectionHeader() const;
    QString usageLine() const;
    QString keyPlaceholder() const;

    QString apiKeyDraft() const { return draft_; }
    void setApiKeyDraft(const QString& draft);
    bool showKey() const { return showKey_; }
    void setShowKey(bool show);
    bool canSave() const { return !draft_.isEmpty() && !keyringWaiting(); }
    bool saved() const { return saved_; }
    QString keyError() const { return keyError_; }
    bool hasStoredKey() const;
    QString maskedKey() const;
    bool keyringWaiting() const { return request_.isWaiting(); }

    // The tab came on screen: the stored model is normalised and the
    // provider's stored key stands in the field.
    Q_INVOKABLE void appear();
    void setShown(bool shown);
    bool shown() const { return shown_; }

    Q_INVOKABLE void toggleShowKey() { setShowKey(!showKey_); }
    Q_INVOKABLE void saveKey();
    Q_INVOKABLE void removeKey();
    // Stops waiting for the keyring: the save or removal is given up and
    // reported as unanswered.
    Q_INVOKABLE void stopWaitingForKeyring();
    // Reads the key store again (a key saved elsewhere shows).
    Q_INVOKABLE void refreshKeyState();

signals:
    void enabledChanged();
    // The model and what follows it (its provider's texts, which also
    // follow the language), when any of them really changed.
    void modelChanged();
    void draftChanged();
    void savedChanged();
    void keyStateChanged();

private:
    void onPreferenceChanged(const QString& key);
    void refreshModels();
    // The model's texts as last announced.
    struct ModelTexts {
        QString modelId;
        QString providerName;
        QString keySectionHeader;
        QString usageLine;
        QString keyPlaceholder;
        bool operator==(const ModelTexts&) const = default;
    };
    ModelTexts readModelTexts() const;
    // Announces the switch and the model when they changed.
    void refreshStored();
    void loadDraft();
    void setKeyError(QString error);
    void keySaved(const std::optional<quorvane::AIKeyStoreError>& failure);
    void keyRemoved(const std::optional<quorvane::AIKeyStoreError>& failure);
    void keysChanged();

    SettingsServices services_;
    PickerOptionList* models_;
    bool enabled_ = false;
    ModelTexts modelTexts_;
    QString draft_;
    bool showKey_ = false;
    bool saved_ = false;
    bool shown_ = false;
    QString keyError_;
    QString seenModel_;
    // The field shows the stored key (not yet edited): it follows what the
    // keys read.
    bool draftIsStored_ = false;
    AIKeys::Request request_;
};

}  // namespace quorvane::app
