/*
 * Keeps the AI tab in step with the preferences and the provider keys. The switch and model
 * setters only write a preference; the store's change signal then leads to a comparison with the
 * values last announced, and only a difference is emitted. Saving and removing a key end in
 * callbacks, with request_ telling whether one is still waiting. The field follows the stored key
 * only while draftIsStored_ is true, so a key read late does not replace what the user is typing.
 */
#include "Quorvane/Settings/AISettingsModel.hpp"

#include <utility>

#include "Quorvane/Foundation/PreferenceKeys.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Assistance/AIKeyStore.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app {

namespace L = LocalizedString;

AISettingsModel::AISettingsModel(SettingsServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)), models_(new PickerOptionList(this))
{
    refreshModels();
    // These baselines are taken before the connections below, so the first preference change is
    // compared with what the getters really returned and not with empty members.
    enabled_ = enabled();
    modelTexts_ = readModelTexts();
    seenModel_ = modelId();
    connect(services_.preferences.get(), &PreferenceStore::changed, this, &AISettingsModel::onPreferenceChanged);
    if (services_.keys) {
        connect(services_.keys, &AIKeys::changed, this, &AISettingsModel::keysChanged);
    }
}

bool AISettingsModel::enabled() const
{
    return services_.preferences->boolean(PreferenceKeys::aiExplainerEnabled, false);
}

void AISettingsModel::setEnabled(bool on) { services_.preferences->setValue(PreferenceKeys::aiExplainerEnabled, on); }

AIModel AISettingsModel::model() const
{
    // The stored text is mapped to a model on each read, so the getters already give a known model
    // before appear() rewrites a legacy id.
    return aiModelFromStoredID(services_.preferences->string(PreferenceKeys::aiModel, aiModelPreferenceDefault));
}

QString AISettingsModel::modelId() const { return qText(rawValue(model())); }

void AISettingsModel::setModelId(const QString& id)
{
    // The id is stored as given; model() does the mapping when it is read back. Signals come from
    // onPreferenceChanged(), not from here.
    services_.preferences->setValue(PreferenceKeys::aiModel, id.toStdString());
}

// The index counts through allAIModels, the same order in which refreshModels() builds its rows,
// so it selects the matching row. Both must keep walking that list in the same way.
int AISettingsModel::modelIndex() const
{
    const AIModel current = model();
    for (std::size_t i = 0; i < allAIModels.size(); ++i) {
        if (allAIModels[i] == current) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void AISettingsModel::refreshModels()
{
    // The rows hold finished, localized text, so the whole list is built again when the language
    // changes.
    QList<PickerOption> rows;
    for (AIModel m : allAIModels) {
        const QString mode = QString::fromStdString(modeLabel(m));
        const QString providerName = qText(displayName(quorvane::provider(m)));
        PickerOption row;
        row.value = qText(rawValue(m));
        row.title = mode;
        row.detail = providerName + QStringLiteral("  ") + QString::fromStdString(usageTier(m));
        row.faceText = mode + QStringLiteral("  \u00b7  ") + providerName;
        // "Fast — Anthropic, Usage: low": the row in full, read aloud.
        row.spokenName = mode + QStringLiteral(" \u2014 ") + providerName + QStringLiteral(", ") +
                         QString::fromStdString(L::labelBeforeUsageHintInAI() + " " + usageTier(m));
        rows.append(row);
    }
    models_->setOptions(std::move(rows));
}

AISettingsModel::ModelTexts AISettingsModel::readModelTexts() const
{
    return {modelId(), providerName(), keySectionHeader(), usageLine(), keyPlaceholder()};
}

void AISettingsModel::refreshStored()
{
    const bool on = enabled();
    if (on != enabled_) {
        enabled_ = on;
        emit enabledChanged();
    }
    // The comparison covers the localized texts as well as the id. A language change therefore
    // emits modelChanged() even though the model stays the same, and writing the same model again
    // emits nothing.
    ModelTexts texts = readModelTexts();
    if (!(texts == modelTexts_)) {
        modelTexts_ = std::move(texts);
        emit modelChanged();
    }
}

AIProvider AISettingsModel::provider() const { return quorvane::provider(model()); }

QString AISettingsModel::providerName() const { return qText(displayName(provider())); }

QString AISettingsModel::keySectionHeader() const
{
    return QString::fromStdString(L::settingsSectionHeaderForProviderAPI(displayName(provider())));
}

QString AISettingsModel::usageLine() const
{
    return QString::fromStdString(L::labelBeforeUsageHintInAI() + " " + usageTier(model()) + " \u00b7 " +
                                  L::footerNoteUnderModelPickerProvider(displayName(provider())));
}

QString AISettingsModel::keyPlaceholder() const { return qText(quorvane::keyPlaceholder(provider())); }

void AISettingsModel::setApiKeyDraft(const QString& draft)
{
    // Returning on equal text matters beyond saving a signal: a field that echoes the key just
    // loaded is not taken for an edit, and draftIsStored_ stays true.
    if (draft == draft_) {
        return;
    }
    draft_ = draft;
    draftIsStored_ = false;
    emit draftChanged();
    setKeyError({});
}

void AISettingsModel::setShowKey(bool show)
{
    if (show == showKey_) {
        return;
    }
    showKey_ = show;
    // showKey has no signal of its own; its property notifies through draftChanged().
    emit draftChanged();
}

bool AISettingsModel::hasStoredKey() const { return services_.keys && services_.keys->hasKey(provider()); }

QString AISettingsModel::maskedKey() const
{
    if (!services_.keys) {
        return {};
    }
    return QString::fromStdString(services_.keys->maskedKey(provider()).value_or(std::string()));
}

void AISettingsModel::loadDraft()
{
    const auto stored = services_.keys ? services_.keys->key(provider()) : std::nullopt;
    draft_ = QString::fromStdString(stored.value_or(std::string()));
    // Set even when no key was found: the field is then empty, and a key that arrives with a later
    // read still fills it through keysChanged().
    draftIsStored_ = true;
    emit draftChanged();
    setKeyError({});
    emit keyStateChanged();
}

void AISettingsModel::refreshKeyState()
{
    if (services_.keys) {
        services_.keys->refresh();
    }
    emit keyStateChanged();
}

void AISettingsModel::keysChanged()
{
    // A key read after the field was filled stands in it, unless the user
    // typed meanwhile.
    if (draftIsStored_ && !keyringWaiting()) {
        // The pointer needs no check here, since this slot is connected only to the signal of
        // services_.keys.
        const auto stored = services_.keys->key(provider());
        const QString now = QString::fromStdString(stored.value_or(std::string()));
        if (now != draft_) {
            draft_ = now;
            emit draftChanged();
        }
    }
    emit keyStateChanged();
}

void AISettingsModel::appear()
{
    shown_ = true;
    // A legacy or unknown stored id is rewritten to its model's id.
    const std::string stored = services_.preferences->string(PreferenceKeys::aiModel, aiModelPreferenceDefault);
    const std::string canonical(rawValue(aiModelFromStoredID(stored)));
    if (canonical != stored) {
        // This changes the stored text but not what modelId() returns, as both spellings map to
        // the same model. The change handler thus sees no new model, and the draft is loaded below
        // instead.
        services_.preferences->setValue(PreferenceKeys::aiModel, canonical);
    }
    seenModel_ = modelId();
    // Fills the field at once from the last read; if the refresh below finds another key,
    // keysChanged() brings it in.
    loadDraft();
    // What the keyring holds now (another program may have changed it).
    if (services_.keys) {
        services_.keys->refresh();
    }
}

void AISettingsModel::setShown(bool shown)
{
    // Only the step from hidden to shown runs appear(). Repeating true while the tab is visible
    // would otherwise reload the stored key over a half-typed one.
    if (shown && !shown_) {
        appear();
    }
    shown_ = shown;
}

void AISettingsModel::onPreferenceChanged(const QString& key)
{
    const std::string name = key.toStdString();
    if (name == LocalizedString::appLanguageKey || name == LocalizedString::appleLanguagesKey) {
        // Row titles and the model's texts are both localized, so the two are renewed together.
        refreshModels();
        refreshStored();
        return;
    }
    if (name != PreferenceKeys::aiModel && name != PreferenceKeys::aiExplainerEnabled) {
        return;
    }
    refreshStored();
    if (name == PreferenceKeys::aiModel) {
        // Compared by normalised id, so going from a legacy id to the current id of the same model
        // keeps the user's draft.
        const QString now = modelId();
        const bool changed = now != seenModel_;
        seenModel_ = now;
        // Every change of the model while the tab is shown puts the new
        // provider's stored key in the field and hides "Saved".
        if (shown_ && changed) {
            loadDraft();
            if (saved_) {
                saved_ = false;
                emit savedChanged();
            }
        } else {
            // With the tab hidden the draft is left for appear() to load, but hasStoredKey and
            // maskedKey depend on the provider and must be read again.
            emit keyStateChanged();
        }
    }
}

void AISettingsModel::setKeyError(QString error)
{
    // An unchanged error emits nothing, so callers that also changed other key state emit
    // keyStateChanged() themselves.
    if (error == keyError_) {
        return;
    }
    keyError_ = std::move(error);
    emit keyStateChanged();
}

void AISettingsModel::saveKey()
{
    // canSave() is false for an empty draft and while a request waits, so a save cannot replace a
    // pending request.
    if (!services_.keys || !canSave()) {
        return;
    }
    // The text is the user's until the save succeeds; after a failure keysChanged() must not
    // overwrite it with the old key.
    draftIsStored_ = false;
    keyError_.clear();
    request_ = services_.keys->save(provider(), draft_.toStdString(), this,
                                    [this](const std::optional<AIKeyStoreError>& failure) { keySaved(failure); });
    emit keyStateChanged();
    // canSave depends on the waiting request but notifies through draftChanged(), so that signal
    // is needed although the text is the same.
    emit draftChanged();
}

void AISettingsModel::keySaved(const std::optional<AIKeyStoreError>& failure)
{
    if (failure) {
        // An earlier "Saved" may still be showing and must go before the failure appears. The
        // draft is kept so that the user can correct it.
        if (saved_) {
            saved_ = false;
            emit savedChanged();
        }
        if (services_.feedback) {
            services_.feedback->perform(FeedbackKind::error);
        }
        setKeyError(QString::fromStdString(failure->description()));
        emit draftChanged();
        return;
    }
    // The field shows the key as stored (trimmed).
    draft_ = QString::fromStdString(services_.keys->key(provider()).value_or(std::string()));
    // From here the field follows the key store again, until the next edit.
    draftIsStored_ = true;
    emit draftChanged();
    setKeyError({});
    emit keyStateChanged();
    if (services_.feedback) {
        services_.feedback->perform(FeedbackKind::success);
    }
    saved_ = true;
    emit savedChanged();
    if (services_.scheduler) {
        // Each save starts its own reset; none cancels an earlier one.
        services_.scheduler->schedule(2000, this, [this] {
            // A failed save, a change of model or an earlier reset may already have cleared the
            // flag; the check avoids a second signal.
            if (saved_) {
                saved_ = false;
                emit savedChanged();
            }
        });
    }
}

void AISettingsModel::removeKey()
{
    // Unlike saving, removal does not look at the draft: an empty or edited field does not prevent
    // it. Only a waiting request does.
    if (!services_.keys || keyringWaiting()) {
        return;
    }
    keyError_.clear();
    request_ = services_.keys->remove(provider(), this,
                                      [this](const std::optional<AIKeyStoreError>& failure) { keyRemoved(failure); });
    emit keyStateChanged();
    emit draftChanged();
}

void AISettingsModel::keyRemoved(const std::optional<AIKeyStoreError>& failure)
{
    if (failure) {
        setKeyError(QString::fromStdString(failure->description()));
        emit keyStateChanged();
        emit draftChanged();
        return;
    }
    draft_.clear();
    // The empty field now stands for "no key stored", so a key read later will appear in it.
    draftIsStored_ = true;
    emit draftChanged();
    setKeyError({});
    emit keyStateChanged();
}

void AISettingsModel::stopWaitingForKeyring()
{
    if (!keyringWaiting()) {
        return;
    }
    // Giving up a save leaves draftIsStored_ false, so the typed key stays in the field when the
    // keys are next read.
    request_.cancel();
    setKeyError(QString::fromStdString(AIKeyStoreError{AIKeyStoreError::Kind::noAnswer, {}}.description()));
    emit keyStateChanged();
    emit draftChanged();
}

}  // namespace quorvane::app
