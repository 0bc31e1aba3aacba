/*
 * Turns a window's criteria status into the texts, symbol, tint and action of the popover.
 * criteriaPopoverState() is a plain mapping from input to state; the model's refresh() gathers
 * that input from the CriteriaCheck, replaces the stored state and emits a signal for each field
 * that differs. setCriteria() ties refresh() to the status signals, so the getters serve a stored
 * snapshot rather than asking the check. install() goes by the same snapshot and hands the work to
 * the check.
 */
#include "Quorvane/MainViews/CriteriaStatusPopover.hpp"

#include <utility>

#include <QLocale>

#include "Quorvane/Foundation/CriteriaCheck.hpp"
#include "Quorvane/Foundation/QtText.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

CriteriaPopoverState criteriaPopoverState(const CriteriaPopoverInput& input)
{
    CriteriaPopoverState state;
    // A known update outranks a failure: with updateVersion set and checkFailed true, the symbol
    // is the arrow and the title, with no check running, says "Update available".
    const bool update = input.updateVersion.has_value();
    // The symbol tells the last known state, also while a check runs. A
    // failed check or install is that state: the popover never says "up to
    // date" above the error that says it could not tell.
    const bool failed = input.checkFailed && !update;
    state.symbol = update   ? QStringLiteral("arrow.clockwise.circle.fill")
                   : failed ? QStringLiteral("wifi.exclamationmark")
                            : QStringLiteral("checkmark.circle.fill");
    state.tint = update || failed ? QStringLiteral("amber") : QStringLiteral("successText");
    // Unlike the symbol, the title puts a running check first: with an update known it reads
    // "Checking…" beside the amber arrow.
    state.title = qText(L::text(input.isChecking ? "Checking…"
                                : update         ? "Update available"
                                : failed         ? "Verification unavailable"
                                                 : "Criteria are up to date."));
    // Without an installed pack there is no version to name: an em dash.
    const bool installed = input.installedVersion && !input.installedVersion->empty() &&
                           *input.installedVersion != "bundled";
    // The value "bundled" counts as no pack, as do an absent and an empty one; "2026.03.1" is
    // shown as it is.
    state.currentVersion = installed ? qText(*input.installedVersion) : QStringLiteral("\u2014");
    if (input.lastCheckedAt.isValid()) {
        state.lastChecked = mediumDateTime(input.lastCheckedAt, input.language);
    }
    if (update) {
        state.availableVersion = qText(*input.updateVersion);
    }
    // Trimmed before the test for empty, so a changelog of blank lines counts as none.
    const std::string changelog =
        update && input.changelog ? quorvane::text::trimmedWhitespaceAndNewlines(*input.changelog) : std::string();
    state.changelog = changelog.empty()
                          ? qText(L::text("No newer criteria pack is available. This report uses the current installed "
                                          "rules."))
                          : qText(changelog);
    state.statusMessage = input.statusMessage;
    state.statusIsSuccess = input.statusIsSuccess;
    // A check outranks an update, so install() does nothing while one runs. isInstalling counts
    // only with a known update; without one the action keeps its default, none.
    if (input.isChecking) {
        state.action = CriteriaPopoverAction::checking;
    } else if (update) {
        state.action = input.isInstalling ? CriteriaPopoverAction::installing : CriteriaPopoverAction::install;
    }
    return state;
}

QString mediumDateTime(const QDateTime& dateTime, const std::string& language)
{
    // One pattern per language, whatever the system's locale data says.
    if (language == "fr") {
        // The quotes keep the à out of the pattern's letters. HH pads the hour, so 9:05 shows as
        // 09:05, where the Spanish H gives 9:05.
        return QLocale(QLocale::French, QLocale::France).toString(dateTime, QStringLiteral("d MMM yyyy 'à' HH:mm"));
    }
    if (language == "es") {
        return QLocale(QLocale::Spanish, QLocale::Spain).toString(dateTime, QStringLiteral("d MMM yyyy, H:mm"));
    }
    // Languages other than fr and es land here. AP turns h into the 12-hour clock: 15:07 becomes
    // 3:07 PM.
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(dateTime, QStringLiteral("MMM d, yyyy 'at' h:mm AP"));
}

// Fills the state at once, so a view without a CriteriaCheck reads the checkmark, the dash and the
// action none instead of blanks.
CriteriaStatusPopoverModel::CriteriaStatusPopoverModel(QObject* parent) : QObject(parent) { refresh(); }

void CriteriaStatusPopoverModel::setCriteria(CriteriaCheck* criteria)
{
    if (criteria_ == criteria) {
        return;
    }
    // Drops the links to the former object by their handles; otherwise its later signals would
    // still trigger refresh(), and a return to it would connect twice.
    for (const QMetaObject::Connection& connection : connections_) {
        disconnect(connection);
    }
    connections_.clear();
    criteria_ = criteria;
    if (criteria_) {
        // What the popover reads of the status; the installed pack can only
        // have changed when a check or an install started or ended.
        for (const auto signal : {&CriteriaCheck::checkingChanged, &CriteriaCheck::installingChanged,
                                  &CriteriaCheck::updateAvailableChanged, &CriteriaCheck::updateVersionChanged,
                                  &CriteriaCheck::updateChangelogChanged, &CriteriaCheck::hasStatusMessageChanged,
                                  &CriteriaCheck::statusMessageChanged, &CriteriaCheck::statusIsSuccessChanged,
                                  &CriteriaCheck::checkFailedChanged, &CriteriaCheck::lastCheckedAtChanged}) {
            connections_.push_back(connect(criteria_, signal, this, &CriteriaStatusPopoverModel::refresh));
        }
    }
    // Comes before criteriaChanged, so its handlers already read the new state. With a null
    // criteria the defaults of CriteriaPopoverInput apply.
    refresh();
    emit criteriaChanged();
}

void CriteriaStatusPopoverModel::refresh()
{
    CriteriaPopoverInput input;
    input.language = L::currentLocale();
    if (criteria_) {
        if (const auto& info = criteria_->updateInfo()) {
            input.updateVersion = info->version;
            input.changelog = info->changelog;
        }
        input.statusMessage = criteria_->status();
        input.statusIsSuccess = criteria_->statusIsSuccess();
        input.isChecking = criteria_->checking();
        input.isInstalling = criteria_->installing();
        input.checkFailed = criteria_->checkFailed();
        input.lastCheckedAt = criteria_->lastCheckedAt();
        input.installedVersion = criteria_->installedVersion();
    }
    // The new state is stored whole before the first signal, so a handler that reads another
    // property finds no mix of old and new.
    const CriteriaPopoverState before = std::exchange(state_, criteriaPopoverState(input));
    if (state_.symbol != before.symbol) {
        emit symbolChanged();
    }
    if (state_.tint != before.tint) {
        emit tintChanged();
    }
    if (state_.title != before.title) {
        emit titleChanged();
    }
    if (state_.currentVersion != before.currentVersion) {
        emit currentVersionChanged();
    }
    if (state_.lastChecked != before.lastChecked) {
        emit lastCheckedChanged();
    }
    if (state_.availableVersion != before.availableVersion) {
        emit availableVersionChanged();
    }
    if (state_.changelog != before.changelog) {
        emit changelogChanged();
    }
    if (state_.statusMessage != before.statusMessage) {
        emit statusMessageChanged();
    }
    if (state_.statusIsSuccess != before.statusIsSuccess) {
        emit statusIsSuccessChanged();
    }
    if (state_.action != before.action) {
        emit actionChanged();
    }
}

QString CriteriaStatusPopoverModel::action() const
{
    switch (state_.action) {
    case CriteriaPopoverAction::checking: return QStringLiteral("checking");
    case CriteriaPopoverAction::install: return QStringLiteral("install");
    case CriteriaPopoverAction::installing: return QStringLiteral("installing");
    case CriteriaPopoverAction::none: break;
    }
    return QStringLiteral("none");
}

void CriteriaStatusPopoverModel::install()
{
    // criteria_ turns null when its object is destroyed, while the stored action may still say
    // install, so both are tested.
    if (criteria_ && state_.action == CriteriaPopoverAction::install) {
        criteria_->startAction();
    }
}

}  // namespace quorvane::app
