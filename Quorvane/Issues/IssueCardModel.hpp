#pragma once
// One issue card: the issue's displayed texts, badges, evidence and action
// chips, and the card's own state (expanded, the feedback line, the AI
// explanation). The issue list keeps one card per issue id, so a card keeps
// its state while its issue stays in the list.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "Quorvane/Foundation/GadgetListModel.hpp"
#include "Quorvane/Issues/AIExplanationController.hpp"
#include "Quorvane/Issues/FeedbackLine.hpp"
#include "Quorvane/Issues/IssueCardLogic.hpp"
#include "Quorvane/Issues/IssueServices.hpp"
#include "QuorvaneCore/Model/AppIssue.hpp"

namespace quorvane::issues {

// An action chip of a card, in the card's chip order (its row is the index
// activateAction takes). kind is "copyPayload", "copyCodeSnippet",
// "copyAssistantPrompt", "generateFile", "openDocumentation" or
// "appleDocs"; caption is empty without one.
struct IssueAction {
    Q_GADGET
    Q_PROPERTY(QString kind MEMBER kind FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString caption MEMBER caption FINAL)
public:
    QString kind;
    QString symbol;
    QString title;
    QString caption;
    bool operator==(const IssueAction&) const = default;
};

class IssueCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the issue list")
    Q_PROPERTY(QString issueId READ issueId CONSTANT FINAL)
    // "critical", "warning" or "info".
    Q_PROPERTY(QString severity READ severity CONSTANT FINAL)
    // The theme colour of the severity: "error", "amberForScheme" or "info".
    Q_PROPERTY(QString severityTone READ severityTone CONSTANT FINAL)
    Q_PROPERTY(QString categorySymbol READ categorySymbol CONSTANT FINAL)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString impact READ impact NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString why READ why NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString fix READ fix NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString severitySymbol READ severitySymbol NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString severityText READ severityText NOTIFY textsChanged FINAL)
    // "" for confirmed findings, else "likely" or "heuristic".
    Q_PROPERTY(QString confidence READ confidence CONSTANT FINAL)
    Q_PROPERTY(QString confidenceText READ confidenceText NOTIFY textsChanged FINAL)
    Q_PROPERTY(bool showsFixFirst READ showsFixFirst NOTIFY fixFirstChanged FINAL)
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged FINAL)
    Q_PROPERTY(QStringList evidenceLines READ evidenceLines NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString appleCodeLine READ appleCodeLine NOTIFY textsChanged FINAL)
    // The evidence box as a screen reader reads it: its lines, then the
    // Apple code line, one to a line.
    Q_PROPERTY(QString evidenceText READ evidenceText NOTIFY textsChanged FINAL)
    // Rows of IssueAction.
    Q_PROPERTY(quorvane::app::RecordListModel* actions READ actions CONSTANT FINAL)
    Q_PROPERTY(QString markdown READ markdown NOTIFY textsChanged FINAL)
    Q_PROPERTY(quorvane::issues::FeedbackLine* feedback READ feedback CONSTANT FINAL)
    Q_PROPERTY(quorvane::issues::AIExplanationController* ai READ ai CONSTANT FINAL)

public:
    IssueCardModel(AppIssue issue, bool expanded, IssueServices services, QObject* parent = nullptr);

    const AppIssue& issue() const { return issue_; }
    QString issueId() const { return QString::fromStdString(issue_.id); }
    QString severity() const;
    QString severityTone() const;
    QString categorySymbol() const;
    QString title() const { return texts_.title; }
    QString impact() const { return texts_.impact; }
    QString why() const { return texts_.why; }
    QString fix() const { return texts_.fix; }
    QString severitySymbol() const { return texts_.severitySymbol; }
    QString severityText() const { return texts_.severityText; }
    QString confidence() const;
    QString confidenceText() const { return texts_.confidenceText; }
    bool showsFixFirst() const { return showsFixFirst_; }
    void setShowsFixFirst(bool shows);
    bool expanded() const { return expanded_; }
    void setExpanded(bool expanded);
    QStringList evidenceLines() const { return texts_.evidenceLines; }
    QString appleCodeLine() const { return texts_.appleCodeLine; }
    QString evidenceText() const
    {
        QStringList lines = texts_.evidenceLines;
        if (!texts_.appleCodeLine.isEmpty()) {
            lines << texts_.appleCodeLine;
        }
        return lines.join(QLatin1Char('\n'));
    }
    GadgetListModel<IssueAction>* actions() const { return actions_; }
    QString markdown() const { return texts_.markdown; }
    FeedbackLine* feedback() const { return feedback_; }
    AIExplanationController* ai() const { return ai_; }

    Q_INVOKABLE void toggleExpanded() { setExpanded(!expanded_); }
    // An action chip (by its index in actions): copies, saves through a
    // save dialog or opens the documentation.
    Q_INVOKABLE void activateAction(int index);
    // "Copy as Markdown": no feedback line.
    Q_INVOKABLE void copyMarkdown();
    // The interface language changed: the texts are read again.
    void refreshTexts();

signals:
    // The texts in another language; the action chips change in place.
    void textsChanged();
    void fixFirstChanged();
    void expandedChanged();

private:
    void save(const ActionChip& chip);

    AppIssue issue_;
    IssueServices services_;
    bool expanded_;
    bool showsFixFirst_ = false;
    // What the card shows in the interface language.
    struct Texts {
        QString title, impact, why, fix, severitySymbol, severityText, confidenceText;
        QStringList evidenceLines;
        QString appleCodeLine, markdown;
        bool operator==(const Texts&) const = default;
    };
    Texts texts_;
    std::vector<ActionChip> chips_;
    GadgetListModel<IssueAction>* actions_;
    FeedbackLine* feedback_;
    AIExplanationController* ai_;
};

}  // namespace quorvane::issues
