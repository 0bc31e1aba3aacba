#pragma once
// The main window's views one by one for the screenshot harness and the
// view tests: "scanning-card", "drop-zone", "header", "ai-mode-bar",
// "ai-mode-popover", "about-panel", "readiness-overview", "error-card",
// "criteria-popover", "recovery-banner", "help-popover",
// "chrome-background" and "pdf-export". Each shows its view on the themed
// backdrop, filled from the fixture's "preview" object:
//   scanning-card:   "progress" ({ percent, step } or null), "log" ([{ step,
//                    percent, elapsed }]), "startedSecondsAgo", "logExpanded"
//   drop-zone:       "dragOver", "showsSample"
//   header, ai-mode-bar, ai-mode-popover: "keys" ({ "anthropic": …,
//                    "openAI": … }); the settings give the switch and model
//   about-panel:     "installedCriteria", "message", "messageSuccess", "build"
//   readiness-overview, criteria-popover: "installedCriteria", "criteria"
//                    ({ "state": "current" | "checking" | "update" |
//                    "installing" | "failed", "version", "changelog",
//                    "statusMessage", "statusIsSuccess" })
//   error-card:      "error"
//   recovery-banner: "fileName"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace quorvane::app {

class AIModeModel;
class AboutPanelModel;
class CriteriaCheck;
class ViewRegistry;

class MainViewPreviewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the harness")
    Q_PROPERTY(QString view READ view CONSTANT FINAL)
    Q_PROPERTY(QVariantMap data READ data CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::AIModeModel* aiMode READ aiMode CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::AboutPanelModel* about READ about CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::CriteriaCheck* criteria READ criteria CONSTANT FINAL)
    Q_PROPERTY(QString criteriaVersion READ criteriaVersion CONSTANT FINAL)
    // The fixture's preview fields, typed for the views.
    // scanning-card: the report (null without), the log lines as the
    // window gives them, the start (null without) and whether the log is open.
    Q_PROPERTY(QVariant progress READ progress CONSTANT FINAL)
    Q_PROPERTY(QVariantList scanLog READ scanLog CONSTANT FINAL)
    Q_PROPERTY(QVariant scanStartTime READ scanStartTime CONSTANT FINAL)
    Q_PROPERTY(bool logExpanded READ logExpanded CONSTANT FINAL)
    // drop-zone.
    Q_PROPERTY(bool dragOver READ dragOver CONSTANT FINAL)
    Q_PROPERTY(bool showsSample READ showsSample CONSTANT FINAL)
    // error-card and recovery-banner.
    Q_PROPERTY(QString error READ error CONSTANT FINAL)
    Q_PROPERTY(QString fileName READ fileName CONSTANT FINAL)

public:
    struct Parts;
    MainViewPreviewModel(QString view, QVariantMap data, std::unique_ptr<Parts> parts, QObject* parent);
    ~MainViewPreviewModel() override;

    QString view() const { return view_; }
    QVariantMap data() const { return data_; }
    AIModeModel* aiMode() const;
    AboutPanelModel* about() const;
    CriteriaCheck* criteria() const;
    // The installed pack's version, or "bundled".
    QString criteriaVersion() const;
    QVariant progress() const;
    QVariantList scanLog() const;
    QVariant scanStartTime() const { return scanStartTime_; }
    bool logExpanded() const;
    bool dragOver() const;
    bool showsSample() const;
    QString error() const;
    QString fileName() const;

private:
    QString view_;
    QVariantMap data_;
    std::unique_ptr<Parts> parts_;
    // Taken when the preview is made, as the card would be shown then.
    QVariant scanStartTime_;
};

void registerMainViewPreviews(ViewRegistry& registry);

}  // namespace quorvane::app
