/*
 * Turns the stored preferences, the key store's last known keys and the popover's entry state into
 * the values QML shows. Nearly every value is computed on demand by a getter; changes run through
 * publish(), which compares a fresh snapshot with the last one and signals only the differences.
 * Preference writes come back through onPreferenceChanged(), and the outcome of a save or removal
 * through keySaved() or keyRemoved(). Whether AI is active is held in aiActive_, set at
 * construction and afterwards only by setAIActive().
 */
#include "Quorvane/MainViews/AIModeModel.hpp"

#include <utility>

#include "Quorvane/Foundation/PreferenceKeys.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Foundation/QtText.hpp"
#include "QuorvaneCore/Assistance/AIKeyStore.hpp"
#include "QuorvaneCore/Assistance/AIProvider.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

// The preference store must not be null, as it is dereferenced at once and by the getters later;
// keys may be null, and then no key counts as stored and saving or removing does nothing. The list
// model is a child of this object and is freed with it.
AIModeModel::AIModeModel(std::shared_ptr<PreferenceStore> preferences, AIKeys* keys, QObject* parent)
    : QObject(parent), preferences_(std::move(preferences)), keys_(keys), models_(new GadgetListModel<AIModelRow>(this))
{
    aiActive_ = computeActive(*preferences_, keys_ ? &keys_->known() : nullptr);
    connect(preferences_.get(), &PreferenceStore::changed, this, &AIModeModel::onPreferenceChanged);
    if (keys_) {
        connect(keys_, &AIKeys::changed, this, [this] {
            // A key read for the first time: the open popover offers the
            // entry only when none is stored.
            if (presented_ && !keyringWaiting() && keyInput_.isEmpty() && !keySaved_ && keyError_.isEmpty()) {
                // Reached only with the popover open, no request waiting and nothing typed, saved
                // or refused, so a late read cannot hide a field that holds text or wipe out the
                // outcome of a save.
                showKeyField_ = !hasStoredKey();
            }
            publish();
        });
    }
    fillModels();
    // The first snapshot is taken without signals. It is the baseline for publish(); left
    // default-constructed, the first publish() would announce values that had not changed.
    shown_ = shown();
}

// The snapshot is filled by position, so the calls must stay in the order of the fields of Shown.
// Two swapped strings would still compile and would trigger the wrong signals.
AIModeModel::Shown AIModeModel::shown() const
{
    return {aiActive(), aiEnabled(), selectedModelRaw(), providerName(), modeLabel(), barText(), pillSymbol(), pillText(), pillTint(), pillBorderOpacity(), pillHelp(), noteText(), noteSymbol(), noteTint(), tipVisible(), presented(), keySectionTitle(), keyPlaceholder(), hasStoredKey(), maskedKey(), showKeyField(), keySaved(), keyInput(), canSave(), keyError(), keyringWaiting(), showsEnableRow()};
}

// Every method that changes state shown in QML has to end here or reach it through a preference
// change. The list is refilled before the early return, because its rows are not part of the
// snapshot and would otherwise miss a change of tagline or usage tier.
void AIModeModel::publish()
{
    // The list follows the selection and the interface language.
    fillModels();
    const Shown now = shown();
    if (now == shown_) {
        return;
    }
    // The new snapshot is stored before the first signal, so a slot that leads back into publish()
    // compares with the current state and does not announce the same changes again.
    const Shown before = std::exchange(shown_, now);
    if (now.aiActive != before.aiActive) {
        emit aiActiveChanged();
    }
    if (now.aiEnabled != before.aiEnabled) {
        emit aiEnabledChanged();
    }
    if (now.selectedModelRaw != before.selectedModelRaw) {
        emit selectedModelRawChanged();
    }
    if (now.providerName != before.providerName) {
        emit providerNameChanged();
    }
    if (now.modeLabel != before.modeLabel) {
        emit modeLabelChanged();
    }
    if (now.barText != before.barText) {
        emit barTextChanged();
    }
    if (now.pillSymbol != before.pillSymbol) {
        emit pillSymbolChanged();
    }
    if (now.pillText != before.pillText) {
        emit pillTextChanged();
    }
    if (now.pillTint != before.pillTint) {
        emit pillTintChanged();
    }
    if (now.pillBorderOpacity != before.pillBorderOpacity) {
        emit pillBorderOpacityChanged();
    }
    if (now.pillHelp != before.pillHelp) {
        emit pillHelpChanged();
    }
    if (now.noteText != before.noteText) {
        emit noteTextChanged();
    }
    if (now.noteSymbol != before.noteSymbol) {
        emit noteSymbolChanged();
    }
    if (now.noteTint != before.noteTint) {
        emit noteTintChanged();
    }
    if (now.tipVisible != before.tipVisible) {
        emit tipVisibleChanged();
    }
    if (now.presented != before.presented) {
        emit presentedChanged();
    }
    if (now.keySectionTitle != before.keySectionTitle) {
        emit keySectionTitleChanged();
    }
    if (now.keyPlaceholder != before.keyPlaceholder) {
        emit keyPlaceholderChanged();
    }
    if (now.hasStoredKey != before.hasStoredKey) {
        emit hasStoredKeyChanged();
    }
    if (now.maskedKey != before.maskedKey) {
        emit maskedKeyChanged();
    }
    if (now.showKeyField != before.showKeyField) {
        emit showKeyFieldChanged();
    }
    if (now.keySaved != before.keySaved) {
        emit keySavedChanged();
    }
    if (now.keyInput != before.keyInput) {
        emit keyInputChanged();
    }
    if (now.canSave != before.canSave) {
        emit canSaveChanged();
    }
    if (now.keyError != before.keyError) {
        emit keyErrorChanged();
    }
    if (now.keyringWaiting != before.keyringWaiting) {
        emit keyringWaitingChanged();
    }
    if (now.showsEnableRow != before.showsEnableRow) {
        emit showsEnableRowChanged();
    }
}

// Needs no instance, so the window can use the same rule before calling setAIActive(). The key
// looked for is that of the selected model's provider: with the switch on and a key stored only
// for another provider, the result is false.
bool AIModeModel::computeActive(const quorvane::Preferences& preferences, const quorvane::AIKeyStore* keyStore)
{
    if (!preferences.boolean(PreferenceKeys::aiExplainerEnabled, false) || !keyStore) {
        return false;
    }
    const auto model =
        quorvane::aiModelFromStoredID(preferences.string(PreferenceKeys::aiModel, quorvane::aiModelPreferenceDefault));
    // Not trimmed: a key of spaces counts as present.
    return keyStore->hasKey(quorvane::provider(model));
}

void AIModeModel::setAIActive(bool active)
{
    if (aiActive_ != active) {
        aiActive_ = active;
        publish();
    }
}

bool AIModeModel::aiEnabled() const { return preferences_->boolean(PreferenceKeys::aiExplainerEnabled, false); }

// The id exactly as stored, which may be a legacy or unknown one until present() rewrites it. Code
// that needs a real model goes through selectedModel(), which maps such ids.
QString AIModeModel::selectedModelRaw() const
{
    return QString::fromStdString(preferences_->string(PreferenceKeys::aiModel, quorvane::aiModelPreferenceDefault));
}

quorvane::AIModel AIModeModel::selectedModel() const
{
    return quorvane::aiModelFromStoredID(selectedModelRaw().toStdString());
}

QString AIModeModel::providerName() const { return qText(quorvane::displayName(quorvane::provider(selectedModel()))); }

QString AIModeModel::modeLabel() const { return QString::fromStdString(quorvane::modeLabel(selectedModel())); }

QString AIModeModel::barText() const
{
    return QString::fromStdString(
        L::format("AI Enhanced · %@ · Issue metadata sent to selected provider", {modeLabel().toStdString()}));
}

// --- header pill and note

QString AIModeModel::pillSymbol() const
{
    return aiActive_ ? QStringLiteral("sparkles") : QStringLiteral("lock.shield.fill");
}

// Follows aiActive_, not the switch: with the switch on but no key, computeActive() gives false
// and the pill stays offline. The text is looked up at each call, so a new interface language
// shows at the next publish().
QString AIModeModel::pillText() const
{
    return QString::fromStdString(L::text(aiActive_ ? "AI Enhanced" : "100% Offline"));
}

QString AIModeModel::pillTint() const { return aiActive_ ? QStringLiteral("indigo") : QStringLiteral("success"); }

double AIModeModel::pillBorderOpacity() const { return aiActive_ ? 0.35 : 0.28; }

QString AIModeModel::pillHelp() const
{
    return QString::fromStdString(
        L::text(aiActive_ ? "Privacy: AI mode active. Tap for details." : "Your builds never leave your machine"));
}

QString AIModeModel::noteText() const
{
    if (!aiActive_) {
        return QString::fromStdString(L::text("Your builds never leave your machine"));
    }
    // Names the provider the selected model sends to.
    return QString::fromStdString(
        L::format("Issue metadata sent to %@. Your IPA stays local.", {providerName().toStdString()}));
}

QString AIModeModel::noteSymbol() const
{
    return aiActive_ ? QStringLiteral("sparkles") : QStringLiteral("info.circle.fill");
}

QString AIModeModel::noteTint() const { return aiActive_ ? QStringLiteral("indigo") : QStringLiteral("info"); }

// --- tip

bool AIModeModel::tipVisible() const
{
    // A missing count reads as 0 and hides the tip. The first barAppeared() makes it 1 and the tip
    // shows, then stays through later appearances until closeTip() sets the flag.
    return preferences_->integer(AIModeTipKeys::donations).value_or(0) >= 1 &&
           !preferences_->boolean(AIModeTipKeys::closed, false);
}

void AIModeModel::barAppeared()
{
    const std::int64_t donations = preferences_->integer(AIModeTipKeys::donations).value_or(0);
    preferences_->setValue(AIModeTipKeys::donations, donations + 1);
    publish();
}

void AIModeModel::closeTip()
{
    preferences_->setValue(AIModeTipKeys::closed, true);
    publish();
}

// --- popover

void AIModeModel::fillModels()
{
    // Compared as a model rather than as a stored id, so a legacy id still marks the row of the
    // model it maps to.
    const quorvane::AIModel selected = selectedModel();
    QList<AIModelRow> list;
    for (quorvane::AIModel model : quorvane::allAIModels) {
        list.append({qText(quorvane::rawValue(model)), qText(quorvane::modeLabel(model)),
                     qText(quorvane::displayName(quorvane::provider(model))), qText(quorvane::tagline(model)),
                     qText(quorvane::usageTier(model)), model == selected});
    }
    models_->setRows(std::move(list));
}

QString AIModeModel::keySectionTitle() const
{
    return QString::fromStdString(L::format("%@ API Key", {providerName().toStdString()}));
}

QString AIModeModel::keyPlaceholder() const { return qText(quorvane::keyPlaceholder(quorvane::provider(selectedModel()))); }

bool AIModeModel::hasStoredKey() const { return keys_ && keys_->hasKey(quorvane::provider(selectedModel())); }

QString AIModeModel::maskedKey() const
{
    const auto masked = keys_ ? keys_->maskedKey(quorvane::provider(selectedModel())) : std::nullopt;
    // An em dash stands in when there is no key store or no key to mask, so the label is never
    // blank for want of a key.
    return masked ? QString::fromStdString(*masked) : QStringLiteral("\u2014");
}

void AIModeModel::setKeyInput(const QString& text)
{
    if (keyInput_ != text) {
        keyInput_ = text;
        // A refusal belongs to the text that was refused, so the first edit removes it.
        keyError_.clear();
        publish();
    }
}

bool AIModeModel::canSave() const
{
    if (keyringWaiting()) {
        return false;
    }
    const auto checked = quorvane::checkAPIKey(keyInput_.toStdString());
    // Only an empty key disables saving. With any other problem the button stays usable, so that
    // the refusal can reach keySaved() and its reason can be shown.
    return checked.problem != quorvane::AIKeyStoreError::Kind::emptyKey;
}

// keySaved_ lets the row appear right after a save, even if hasStoredKey() does not report the key
// yet.
bool AIModeModel::showsEnableRow() const { return !aiActive_ && (hasStoredKey() || keySaved_); }

void AIModeModel::present()
{
    // Set before the calls below, since the handlers for key and preference changes update the
    // entry only while the popover is presented.
    presented_ = true;
    // What another program stored meanwhile shows once read.
    if (keys_) {
        keys_->refresh();
    }
    keyInput_.clear();
    keySaved_ = false;
    keyError_.clear();
    // Legacy ids become current ones, unknown ids the default model.
    const QString raw = selectedModelRaw();
    const QString canonical = qText(quorvane::rawValue(quorvane::aiModelFromStoredID(raw.toStdString())));
    if (canonical != raw) {
        preferences_->setValue(PreferenceKeys::aiModel, canonical.toStdString());
    }
    // Based on the keys known so far. If the refresh brings a key later, the handler connected in
    // the constructor corrects this.
    showKeyField_ = !hasStoredKey();
    publish();
}

void AIModeModel::dismiss()
{
    presented_ = false;
    // A save or removal still waiting goes on; nobody hears of it here.
    request_ = {};
    keyInput_.clear();
    showKeyField_ = false;
    keySaved_ = false;
    keyError_.clear();
    publish();
}

// Only writes the preference; resetting the entry and publishing follow in onPreferenceChanged(),
// so a model changed elsewhere takes the same path.
void AIModeModel::selectModel(const QString& id)
{
    if (id != selectedModelRaw()) {
        preferences_->setValue(PreferenceKeys::aiModel, id.toStdString());
    }
}

// Drops an entry meant for the previous model, whose provider may differ. It does not publish; the
// caller does so once afterwards.
void AIModeModel::selectedModelChanged()
{
    keyInput_.clear();
    keySaved_ = false;
    keyError_.clear();
    showKeyField_ = !hasStoredKey();
}

void AIModeModel::onPreferenceChanged(const QString& key)
{
    const std::string name = key.toStdString();
    if (name == PreferenceKeys::aiModel) {
        if (presented_) {
            selectedModelChanged();
        }
        publish();
    } else if (name == PreferenceKeys::aiExplainerEnabled || name == AIModeTipKeys::donations ||
               name == AIModeTipKeys::closed || name == PreferenceKeys::appLanguage) {
        // The language counts here because many of the values are translated texts. Turning the
        // switch updates aiEnabled, while aiActive waits for setAIActive().
        publish();
    }
}

bool AIModeModel::saveEnteredKey()
{
    // canSave() is also false while a request waits, so a second save cannot replace the one in
    // request_.
    if (!keys_ || !canSave()) {
        return false;
    }
    keyError_.clear();
    // The provider is read now, so choosing another model while the keyring is busy does not
    // redirect the key. keyInput_ is kept until the outcome is known, which leaves the text in
    // place for another try after a refusal.
    request_ = keys_->save(quorvane::provider(selectedModel()), keyInput_.toStdString(), this,
                           [this](const std::optional<quorvane::AIKeyStoreError>& refused) { keySaved(refused); });
    publish();
    return true;
}

void AIModeModel::keySaved(const std::optional<quorvane::AIKeyStoreError>& refused)
{
    if (refused) {
        // Nothing was stored: the entry stays, with the reason under it.
        keyError_ = QString::fromStdString(refused->description());
        keySaved_ = false;
        publish();
        return;
    }
    keyError_.clear();
    keySaved_ = true;
    keyInput_.clear();
    showKeyField_ = false;
    publish();
    // Sent after publish(), so that listeners find the properties already up to date. A refused
    // save returns earlier and never gets here.
    emit keysChanged();
}

// Only opens an empty field; the stored key is not touched until a new one is saved.
void AIModeModel::beginKeyChange()
{
    keyInput_.clear();
    keySaved_ = false;
    keyError_.clear();
    showKeyField_ = true;
    publish();
}

void AIModeModel::removeKey()
{
    if (!keys_ || keyringWaiting()) {
        return;
    }
    keyError_.clear();
    request_ = keys_->remove(quorvane::provider(selectedModel()), this,
                             [this](const std::optional<quorvane::AIKeyStoreError>& refused) { keyRemoved(refused); });
    publish();
}

void AIModeModel::stopWaitingForKeyring()
{
    if (!keyringWaiting()) {
        return;
    }
    request_.cancel();
    // The entry and the field are left as they were, so after an abandoned save the same text can
    // be sent again.
    keyError_ = QString::fromStdString(quorvane::AIKeyStoreError{quorvane::AIKeyStoreError::Kind::noAnswer, {}}.description());
    publish();
}

void AIModeModel::keyRemoved(const std::optional<quorvane::AIKeyStoreError>& refused)
{
    if (refused) {
        keyError_ = QString::fromStdString(refused->description());
        publish();
        return;
    }
    keyInput_.clear();
    keySaved_ = false;
    keyError_.clear();
    // AI explanations need the key that has just gone, so the switch is turned off too. aiActive_
    // itself is left for the window to update after keysChanged().
    if (aiActive_) {
        preferences_->setValue(PreferenceKeys::aiExplainerEnabled, false);
    }
    showKeyField_ = true;
    publish();
    emit keysChanged();
}

void AIModeModel::setAIEnabled(bool enabled)
{
    preferences_->setValue(PreferenceKeys::aiExplainerEnabled, enabled);
    // Only a request: presented_ and the entry state stay until dismiss() is called.
    emit dismissRequested();
}

}  // namespace quorvane::app
