/*
 * Runs the criteria check behind the About panel and holds what the panel shows of it.
 * checkCriteria() validates the manifest address, asks the feed and, on a newer version, goes
 * straight on to the install. While the model lives, each outcome ends in finish(), which sets the
 * message, clears the busy flag and re-reads the installed version. The setters compare before
 * they emit, so a repeated value sends no signal.
 */
#include "Quorvane/MainViews/AboutPanelModel.hpp"

#include <QUrl>

#include "Quorvane/Foundation/CriteriaFeed.hpp"
#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

namespace {
const std::string emDash = "\u2014";
}  // namespace

AboutPanelModel::AboutPanelModel(CriteriaFeed& feed, std::string manifestURL, std::optional<std::string> version,
                                 std::optional<std::string> build, FeedbackSink* feedback, QObject* parent)
    : QObject(parent),
      feed_(feed),
      manifestURL_(std::move(manifestURL)),
      version_(std::move(version)),
      build_(std::move(build)),
      feedback_(feedback)
{
    // Remembers the text last announced. criteriaVersion() reads the feed afresh, so this copy
    // serves only for the comparison in refreshCriteriaVersion().
    criteriaVersion_ = criteriaVersion();
    whenLanguageChanges(this, [this] {
        // The version line is built on each read, so the signal is enough for its text to follow
        // the new language.
        emit versionLineChanged();
        refreshCriteriaVersion();
    });
}

QString AboutPanelModel::versionLine() const
{
    return qText(L::format("Version %@", {version_.value_or(emDash)}) + " (" + L::text("Build") + " " +
                 build_.value_or(emDash) + ")");
}

QString AboutPanelModel::criteriaVersion() const
{
    return installedCriteriaVersionText(feed_.installedVersion());
}

void AboutPanelModel::setChecking(bool checking)
{
    if (isChecking_ != checking) {
        isChecking_ = checking;
        emit isCheckingChanged();
    }
}

void AboutPanelModel::setMessage(std::optional<QString> message, bool success)
{
    if (message != message_ || success != messageSuccess_) {
        message_ = std::move(message);
        messageSuccess_ = success;
        emit messageChanged();
    }
}

void AboutPanelModel::refreshCriteriaVersion()
{
    const QString installed = criteriaVersion();
    if (installed != criteriaVersion_) {
        criteriaVersion_ = installed;
        emit criteriaVersionChanged();
    }
}

void AboutPanelModel::reset()
{
    setMessage(std::nullopt, true);
    // A pack may have been installed since the panel last showed.
    refreshCriteriaVersion();
}

void AboutPanelModel::finish(QString message, bool success)
{
    // The result is in place before the busy flag drops, so a handler of isCheckingChanged already
    // reads the new message.
    setMessage(std::move(message), success);
    setChecking(false);
    // An install changes the installed version.
    refreshCriteriaVersion();
}

void AboutPanelModel::checkCriteria()
{
    if (isChecking_) {
        return;
    }
    if (feedback_) {
        feedback_->perform(FeedbackKind::selection);
    }
    // Keeps the old tone, so clearing emits only when there was a message to clear.
    setMessage(std::nullopt, messageSuccess_);
    setChecking(true);

    const QUrl url(QString::fromStdString(manifestURL_), QUrl::StrictMode);
    // The address is only validated here, not passed to check(). A bare "manifest.json" has no
    // scheme, counts as relative and fails before the feed is asked.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) {
        finish(qText(L::text("Invalid manifest URL")), false);
        return;
    }
    // The callbacks may run after the model is gone; the QPointer is then null and they return
    // without touching it.
    QPointer<AboutPanelModel> self(this);
    feed_.check([self](CriteriaFeed::CheckResult result) {
        if (!self) {
            return;
        }
        if (auto* failure = std::get_if<std::string>(&result)) {
            self->finish(qText(*failure), false);
            return;
        }
        const auto info = std::get<quorvane::CriteriaUpdateInfo>(result);
        if (!quorvane::CriteriaUpdater::isNewerVersion(info.version, self->feed_.installedVersion())) {
            self->finish(qText(L::text("Criteria are up to date.")), true);
            return;
        }
        // A newer pack is installed without asking.
        self->feed_.install(info, [self, info](std::optional<std::string> failure) {
            if (!self) {
                return;
            }
            if (failure) {
                self->finish(qText(*failure), false);
                return;
            }
            self->finish(qText(L::format("Criteria updated to %@", {info.version})), true);
            emit self->criteriaInstalled();
        });
    });
}

void AboutPanelModel::closing()
{
    if (feedback_) {
        feedback_->perform(FeedbackKind::selection);
    }
}

}  // namespace quorvane::app
