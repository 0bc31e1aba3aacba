/*
 * Keeps one issue together with the display texts and chips derived from it, and carries out what
 * the user does on the card. refreshTexts() fills the cached texts and the chip list, once at
 * construction and again whenever it is called; the property getters mostly read that cache.
 * activateAction() looks a row up in the same chip list and copies, opens or hands over to save(),
 * which finishes in the dialog's callback. Outcomes of copying and saving chips are reported
 * through the feedback line.
 */
#include "Quorvane/Issues/IssueCardModel.hpp"

#include "Quorvane/Foundation/DisplayText.hpp"
#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/AppIssueLocalizedDisplay.hpp"

#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

namespace quorvane::issues {

namespace {

// These names are what the view sees as an action's kind, so renaming one also means changing
// whatever compares against it.
QString kindName(ActionChip::Kind kind)
{
    switch (kind) {
    case ActionChip::Kind::copyPayload: return QStringLiteral("copyPayload");
    case ActionChip::Kind::copyCodeSnippet: return QStringLiteral("copyCodeSnippet");
    case ActionChip::Kind::copyAssistantPrompt: return QStringLiteral("copyAssistantPrompt");
    case ActionChip::Kind::generateFile: return QStringLiteral("generateFile");
    case ActionChip::Kind::openDocumentation: return QStringLiteral("openDocumentation");
    case ActionChip::Kind::appleDocs: return QStringLiteral("appleDocs");
    }
    return {};
}

}  // namespace

// Members are initialised in declaration order, so issue_ already holds the moved issue when
// assistantPrompt(issue_) reads it; ai_ must stay declared after issue_. The prompt is taken once
// here and is not renewed by refreshTexts(), which runs last because it needs actions_. The three
// helper objects are children of the card and are deleted with it.
IssueCardModel::IssueCardModel(AppIssue issue, bool expanded, IssueServices services, QObject* parent)
    : QObject(parent),
      issue_(std::move(issue)),
      services_(services),
      expanded_(expanded),
      actions_(new GadgetListModel<IssueAction>(this)),
      feedback_(new FeedbackLine(services.scheduler, this)),
      ai_(new AIExplanationController(assistantPrompt(issue_), services, this))
{
    refreshTexts();
}

void IssueCardModel::refreshTexts()
{
    namespace display = AppIssueLocalizedDisplay;
    Texts texts;
    texts.title = app::nameLine(display::localizedTitle(issue_));
    texts.impact = qText(display::localizedImpact(issue_));
    texts.why = qText(display::localizedWhy(issue_).value_or(std::string()));
    texts.fix = qText(display::localizedFix(issue_));
    const auto badge = severityBadge(issue_.severity);
    texts.severitySymbol = qText(badge.symbol);
    texts.severityText = qText(badge.text);
    texts.confidenceText = qText(confidenceChip(issue_.confidence).value_or(std::string()));
    // Without evidence both the lines and the Apple code stay empty, since texts starts out blank.
    if (const auto box = evidenceBox(issue_)) {
        for (const auto& line : box->lines) {
            texts.evidenceLines << qText(line);
        }
        texts.appleCodeLine = box->appleCodeLine ? qText(*box->appleCodeLine) : QString();
    }
    texts.markdown = qText(issueMarkdown(issue_));

    // chips_ and the rows of actions_ are built from the same list in the same order.
    // activateAction() relies on this: row n in the view must be chips_[n].
    chips_ = actionChips(issue_);
    QList<IssueAction> actions;
    for (const auto& chip : chips_) {
        actions.append({kindName(chip.kind), qText(chip.symbol), qText(chip.title),
                        qText(chip.caption.value_or(std::string()))});
    }
    actions_->setRows(std::move(actions));

    // All texts share one signal, sent once if any of them differs. The action rows were set above
    // and do not depend on this comparison.
    if (texts != texts_) {
        texts_ = std::move(texts);
        emit textsChanged();
    }
}

QString IssueCardModel::severity() const { return qText(std::string(json::toText(issue_.severity))); }
QString IssueCardModel::severityTone() const { return qText(issues::severityTone(issue_.severity)); }
QString IssueCardModel::categorySymbol() const { return qText(std::string(systemImage(issue_.category))); }

QString IssueCardModel::confidence() const
{
    // This is the stored name, the same in every language; confidenceText holds the localized
    // wording.
    return issue_.confidence == IssueConfidence::confirmed ? QString()
                                                           : qText(std::string(json::toText(issue_.confidence)));
}

void IssueCardModel::setShowsFixFirst(bool shows)
{
    if (shows != showsFixFirst_) {
        showsFixFirst_ = shows;
        emit fixFirstChanged();
    }
}

void IssueCardModel::setExpanded(bool expanded)
{
    // Setting the current value again sends no signal, which also stops two-way bindings from
    // echoing.
    if (expanded != expanded_) {
        expanded_ = expanded;
        emit expandedChanged();
    }
}

void IssueCardModel::copyMarkdown()
{
    if (services_.clipboard) {
        services_.clipboard->clear();
        services_.clipboard->setText(markdown());
    }
}

void IssueCardModel::activateAction(int index)
{
    // The row comes from the view, so it is checked first: with two chips, -1 and 2 are both
    // ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= chips_.size()) {
        return;
    }
    // A copy, so the chip stays intact even if refreshTexts() replaces chips_ while one of the
    // calls below is running.
    const ActionChip chip = chips_[static_cast<std::size_t>(index)];
    switch (chip.kind) {
    case ActionChip::Kind::copyPayload:
    case ActionChip::Kind::copyCodeSnippet:
    case ActionChip::Kind::copyAssistantPrompt:
        if (services_.clipboard) {
            services_.clipboard->clear();
            services_.clipboard->setText(qText(chip.content));
        }
        feedback_->show(qText(copyFeedback(chip)));
        break;
    case ActionChip::Kind::generateFile: save(chip); break;
    case ActionChip::Kind::openDocumentation:
    case ActionChip::Kind::appleDocs:
        if (services_.urlOpener) {
            services_.urlOpener->open(QUrl(qText(chip.content)));
        }
        break;
    }
}

void IssueCardModel::save(const ActionChip& chip)
{
    if (!services_.fileDialogs) {
        return;
    }
    // Worded before the dialog opens, so the confirmation keeps the title and language of that
    // moment.
    const QString wrote = qText(LocalizedString::format("Wrote %@", {chip.title}));
    app::FileDialogRequest request;
    request.title = qText(LocalizedString::text("Save fix payload"));
    // Only a name is proposed; the folder is the user's choice.
    request.proposedName = QFileInfo(qText(chip.suggestedFilename)).fileName();
    request.canCreateFolders = true;
    // The callback can run after the card has been deleted; the QPointer is null by then. The
    // content is captured by value for the same reason.
    QPointer<IssueCardModel> self(this);
    const QByteArray content = QByteArray::fromStdString(chip.content);
    services_.fileDialogs->saveFile(request, [self, wrote, content](std::optional<QString> path) {
        if (!self || !path || path->isEmpty()) {
            return;
        }
        // QSaveFile writes to a temporary file and replaces the target only in commit(), so a
        // failed write leaves an existing file as it was.
        QSaveFile file(*path);
        QString failure;
        if (!file.open(QIODevice::WriteOnly)) {
            failure = file.errorString();
        } else if (file.write(content) != content.size()) {
            // Read before cancelWriting(), which sets an error text of its own and would hide the
            // cause.
            failure = file.errorString();
            file.cancelWriting();
        } else if (!file.commit()) {
            failure = file.errorString();
        }
        if (failure.isEmpty()) {
            self->feedback_->show(wrote);
        } else {
            self->feedback_->show(qText(LocalizedString::format("Save failed: %@", {failure.toStdString()})));
        }
    });
}

}  // namespace quorvane::issues
