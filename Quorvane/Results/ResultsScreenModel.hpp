#pragma once
// The results screen's model: what every block of the screen shows,
// derived from the window's scan view model each time one of its inputs
// changes, the screen's view states (ResultsScreenState), and the actions
// its controls take. The screen makes one for itself and gives it its
// window; it lives as long as the screen.

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

#include "Quorvane/Issues/PrivacyViewsModel.hpp"
#include "Quorvane/ReviewRoom/ReviewRoomModel.hpp"
#include "Quorvane/Scan/ScanLog.hpp"
#include "Quorvane/Foundation/ResultsScreenState.hpp"
#include "Quorvane/Results/HeroValues.hpp"
#include "Quorvane/Results/ResultsValues.hpp"

namespace quorvane::app {

class ScanActions;

class ResultsScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // The main window the screen belongs to (a ScanActions).
    Q_PROPERTY(QObject* window READ windowObject WRITE setWindowObject NOTIFY windowChanged FINAL)
    Q_PROPERTY(quorvane::app::ResultsScreenState* state READ state CONSTANT FINAL)

    Q_PROPERTY(bool hasResult READ hasResult NOTIFY hasResultChanged FINAL)
    // Whether the blocks below the verdict (the review room, the Details
    // block, the sheets) are made: in a window on screen, once a frame with
    // the verdict has been drawn after the screen appeared; at once anywhere
    // else. It never turns back.
    Q_PROPERTY(bool restReady READ restReady NOTIFY restReadyChanged FINAL)
    // The file name section.
    Q_PROPERTY(bool hasFileName READ hasFileName NOTIFY fileNameChanged FINAL)
    Q_PROPERTY(QString fileName READ fileName NOTIFY fileNameChanged FINAL)
    Q_PROPERTY(QString fullPath READ fullPath NOTIFY fileNameChanged FINAL)
    Q_PROPERTY(bool hasScanDuration READ hasScanDuration NOTIFY scanDurationChanged FINAL)
    Q_PROPERTY(QString scanDurationText READ scanDurationText NOTIFY scanDurationChanged FINAL)
    Q_PROPERTY(QString scanDurationAccessibleLabel READ scanDurationAccessibleLabel NOTIFY scanDurationChanged FINAL)
    Q_PROPERTY(quorvane::app::results::CriteriaBadgeValues criteriaBadge READ criteriaBadge NOTIFY criteriaBadgeChanged FINAL)
    Q_PROPERTY(quorvane::app::results::ScanDiffValues scanDiff READ scanDiff NOTIFY scanDiffChanged FINAL)
    // The issues fixed and added since the previous scan (rows of DiffIssueRow).
    Q_PROPERTY(quorvane::app::RecordListModel* scanDiffFixed READ scanDiffFixed CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::RecordListModel* scanDiffAdded READ scanDiffAdded CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::results::HeroValues hero READ hero NOTIFY heroChanged FINAL)
    Q_PROPERTY(bool isSyntheticSampleResult READ isSyntheticSampleResult NOTIFY isSyntheticSampleResultChanged FINAL)
    Q_PROPERTY(bool isExportingPDF READ isExportingPDF NOTIFY isExportingPDFChanged FINAL)
    // Which cards and items the Details block holds.
    Q_PROPERTY(quorvane::app::results::SectionPlan sections READ sections NOTIFY sectionsChanged FINAL)
    Q_PROPERTY(quorvane::app::results::ReadinessValues readiness READ readiness NOTIFY readinessChanged FINAL)
    // The readiness checklist's lines to fix and passed (rows of NumberedLine).
    Q_PROPERTY(quorvane::app::RecordListModel* readinessToFix READ readinessToFix CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::RecordListModel* readinessPassed READ readinessPassed CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::results::SizeAndPlatformValues sizeAndPlatform READ sizeAndPlatform NOTIFY sizeAndPlatformChanged FINAL)
    // The size and platform facts (rows of LabelledLine).
    Q_PROPERTY(quorvane::app::RecordListModel* sizeAndPlatformFacts READ sizeAndPlatformFacts CONSTANT FINAL)
    // The scan's phases with their times (rows of PhaseTimingRow), and the
    // longest time, which the bars are measured against.
    Q_PROPERTY(quorvane::app::RecordListModel* performanceRows READ performanceRows CONSTANT FINAL)
    Q_PROPERTY(double performanceMaxDuration READ performanceMaxDuration NOTIFY performanceMaxDurationChanged FINAL)
    // The review room and its lab, following the window and sharing the
    // screen's states.
    Q_PROPERTY(quorvane::app::ReviewRoomModel* reviewRoom READ reviewRoom NOTIFY windowChanged FINAL)
    // The privacy, SDK, build and accessibility cards and the build inspector.
    Q_PROPERTY(quorvane::issues::PrivacyViewsModel* privacyViews READ privacyViews NOTIFY windowChanged FINAL)
    // The result's issues: its status colour, counts and checklist change together.
    Q_PROPERTY(QString statusTint READ statusTint NOTIFY issuesChanged FINAL)
    Q_PROPERTY(int criticalIssueCount READ criticalIssueCount NOTIFY issuesChanged FINAL)
    Q_PROPERTY(int warningIssueCount READ warningIssueCount NOTIFY issuesChanged FINAL)
    Q_PROPERTY(QString submissionChecklistMarkdown READ submissionChecklistMarkdown NOTIFY issuesChanged FINAL)
    Q_PROPERTY(QString defaultReviewGateKind READ defaultReviewGateKind NOTIFY defaultReviewGateKindChanged FINAL)

public:
    explicit ResultsScreenModel(QObject* parent = nullptr);
    ~ResultsScreenModel() override;

    QObject* windowObject() const;
    void setWindowObject(QObject* window);
    void setWindow(ScanActions* window);
    ScanActions* window() const { return window_; }
    ResultsScreenState* state() const { return state_; }

    bool hasResult() const { return inputs_.has_value(); }
    bool restReady() const { return restReady_; }
    bool hasFileName() const { return !fileName_.isEmpty(); }
    QString fileName() const { return fileName_; }
    QString fullPath() const { return fullPath_; }
    bool hasScanDuration() const;
    QString scanDurationText() const;
    QString scanDurationAccessibleLabel() const;
    results::CriteriaBadgeValues criteriaBadge() const { return criteriaBadge_; }
    results::ScanDiffValues scanDiff() const { return scanDiff_; }
    RecordListModel* scanDiffFixed() const { return scanDiffFixed_; }
    RecordListModel* scanDiffAdded() const { return scanDiffAdded_; }
    const std::vector<results::DiffIssueRow>& scanDiffFixedRows() const { return scanDiffFixed_->rows(); }
    const std::vector<results::DiffIssueRow>& scanDiffAddedRows() const { return scanDiffAdded_->rows(); }
    results::HeroValues hero() const { return hero_; }
    bool isSyntheticSampleResult() const { return isSyntheticSample_; }
    bool isExportingPDF() const { return isExportingPDF_; }
    results::SectionPlan sections() const { return sections_; }
    results::ReadinessValues readiness() const { return readiness_; }
    RecordListModel* readinessToFix() const { return readinessToFix_; }
    RecordListModel* readinessPassed() const { return readinessPassed_; }
    const std::vector<results::NumberedLine>& readinessToFixRows() const { return readinessToFix_->rows(); }
    const std::vector<results::NumberedLine>& readinessPassedRows() const { return readinessPassed_->rows(); }
    results::SizeAndPlatformValues sizeAndPlatform() const { return sizeAndPlatform_; }
    RecordListModel* sizeAndPlatformFacts() const { return sizeAndPlatformFacts_; }
    const std::vector<results::LabelledLine>& sizeAndPlatformFactRows() const { return sizeAndPlatformFacts_->rows(); }
    RecordListModel* performanceRows() const { return performanceRows_; }
    const std::vector<results::PhaseTimingRow>& performanceRowList() const { return performanceRows_->rows(); }
    double performanceMaxDuration() const { return performanceMaxDuration_; }
    ReviewRoomModel* reviewRoom() const { return reviewRoom_; }
    issues::PrivacyViewsModel* privacyViews() const { return privacyViews_; }
    QString statusTint() const { return statusTint_; }
    int criticalIssueCount() const { return criticalCount_; }
    int warningIssueCount() const { return warningCount_; }
    QString submissionChecklistMarkdown() const { return checklistMarkdown_; }
    QString defaultReviewGateKind() const { return defaultGateKind_; }

    // The inputs as they stand, for the derived values' users.
    const std::optional<results::ResultsInputs>& inputs() const { return inputs_; }
    // The review digest of the inputs (the cached one when there is one).
    std::optional<quorvane::ReviewRoomDigest> reviewDigest() const;

    // The screen came on screen: its states reset, the reveal starts and the
    // rest of the screen is made when its turn comes (once; the screen is
    // made anew each time it comes on screen).
    Q_INVOKABLE void appear();
    // The deep checks for a severity filter: "" (all), "error", "warning" or "info".
    Q_INVOKABLE quorvane::app::results::DeepChecksValues deepChecks(const QString& filter) const;
    Q_INVOKABLE double durationBarWidth(double trackWidth, double duration, double maxDuration) const;
    Q_INVOKABLE QString middleTruncated(const QString& text, const QFont& font, double width, int maxLines) const;
    // A sheet's size on one axis: ideal within [minimum, maximum], then no
    // larger than the window's room (maximum < 0: no maximum).
    Q_INVOKABLE double sheetExtent(double minimum, double ideal, double maximum, double available) const;
    // "Copy path": the full path replaces what the clipboard held.
    Q_INVOKABLE void copyPath();
    // Opens an address only when it is http or https; false otherwise.
    Q_INVOKABLE bool openLink(const QString& address);
    Q_INVOKABLE void scanOwnArchive();
    Q_INVOKABLE void exportPrivacyManifest();

signals:
    void windowChanged();
    void hasResultChanged();
    void restReadyChanged();
    void fileNameChanged();
    void scanDurationChanged();
    void isSyntheticSampleResultChanged();
    void isExportingPDFChanged();
    void issuesChanged();
    void defaultReviewGateKindChanged();
    void criteriaBadgeChanged();
    void scanDiffChanged();
    void heroChanged();
    void readinessChanged();
    void performanceMaxDurationChanged();
    void sizeAndPlatformChanged();
    void sectionsChanged();

private:
    void refresh();
    void rebuild();
    void setRestReady();
    // What the views were last told, to tell them only what changed.
    struct Published {
        bool hasResult = false;
        QString fileName;
        QString fullPath;
        QString scanDurationText;
        QString scanDurationAccessibleLabel;
        bool hasScanDuration = false;
        bool isSyntheticSample = false;
        bool isExportingPDF = false;
        results::CriteriaBadgeValues criteriaBadge;
        results::ScanDiffValues scanDiff;
        results::HeroValues hero;
        results::SectionPlan sections;
        results::ReadinessValues readiness;
        results::SizeAndPlatformValues sizeAndPlatform;
        double performanceMaxDuration = 1;
        QString statusTint;
        int criticalCount = 0;
        int warningCount = 0;
        QString checklistMarkdown;
        QString defaultGateKind;
    };
    Published published() const;

    QPointer<ScanActions> window_;
    ResultsScreenState* state_;
    bool appeared_ = false;
    bool restReady_ = false;

    // The inputs last seen, to tell a new result.
    std::optional<results::ResultsInputs> inputs_;
    std::vector<ScanLogEntry> scanLog_;
    std::optional<std::int64_t> previousScore_;
    std::optional<QString> criteriaVersion_;
    std::optional<QDateTime> criteriaCheckedAt_;
    std::optional<QString> freshnessWarning_;
    QString language_;

    QString fileName_;
    QString fullPath_;
    bool isSyntheticSample_ = false;
    bool isExportingPDF_ = false;
    results::CriteriaBadgeValues criteriaBadge_;
    results::ScanDiffValues scanDiff_;
    Rows<results::DiffIssueRow>* scanDiffFixed_;
    Rows<results::DiffIssueRow>* scanDiffAdded_;
    results::HeroValues hero_;
    results::SectionPlan sections_;
    results::ReadinessValues readiness_;
    Rows<results::NumberedLine>* readinessToFix_;
    Rows<results::NumberedLine>* readinessPassed_;
    results::SizeAndPlatformValues sizeAndPlatform_;
    Rows<results::LabelledLine>* sizeAndPlatformFacts_;
    Rows<results::PhaseTimingRow>* performanceRows_;
    double performanceMaxDuration_ = 1;
    ReviewRoomModel* reviewRoom_ = nullptr;
    issues::PrivacyViewsModel* privacyViews_ = nullptr;
    QString statusTint_;
    int criticalCount_ = 0;
    int warningCount_ = 0;
    QString checklistMarkdown_;
    QString defaultGateKind_ = QStringLiteral("binaryUpload");
};

}  // namespace quorvane::app
