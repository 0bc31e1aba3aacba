#pragma once
// What the results screen's header blocks show, as QML value types: the
// verdict hero (the verdict's hero values of VerdictHeroValues.hpp with the
// decision, the counts and their labels), the criteria snapshot badge,
// the scan-diff chip, the readiness card, the size and platform card, the
// scan performance card and the deep checks, with the rows of their lists. Colours are the tone names of Tones.tone.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvane::app::results {

// One stop of the verdict hero's glow: a tone at its opacity in the dark and
// in the light scheme.
struct GlowStopValues {
    Q_GADGET
    QML_VALUE_TYPE(glowStopValues)
    Q_PROPERTY(QString tone MEMBER tone FINAL)
    Q_PROPERTY(double dark MEMBER dark FINAL)
    Q_PROPERTY(double light MEMBER light FINAL)
public:
    QString tone;
    double dark = 0;
    double light = 0;
    bool operator==(const GlowStopValues&) const = default;
};

struct HeroValues {
    Q_GADGET
    QML_VALUE_TYPE(heroValues)
    // "blocked", "risky" or "ready"; empty without a result.
    Q_PROPERTY(QString decision MEMBER decision FINAL)
    // Changes with the verdict: the entrance plays again.
    Q_PROPERTY(QString identity MEMBER identity FINAL)
    Q_PROPERTY(QString headline MEMBER headline FINAL)
    Q_PROPERTY(QString headlineSymbol MEMBER headlineSymbol FINAL)
    Q_PROPERTY(QString textTone MEMBER textTone FINAL)
    Q_PROPERTY(QString accentTone MEMBER accentTone FINAL)
    Q_PROPERTY(QString pillSymbol MEMBER pillSymbol FINAL)
    Q_PROPERTY(QString pillText MEMBER pillText FINAL)
    Q_PROPERTY(QString subline MEMBER subline FINAL)
    Q_PROPERTY(QString scoreExplanation MEMBER scoreExplanation FINAL)
    // The glow's stops from the centre outwards (glowCount of them, up to
    // three), then clear.
    Q_PROPERTY(int glowCount MEMBER glowCount FINAL)
    Q_PROPERTY(quorvane::app::results::GlowStopValues glowFirst MEMBER glowFirst FINAL)
    Q_PROPERTY(quorvane::app::results::GlowStopValues glowSecond MEMBER glowSecond FINAL)
    Q_PROPERTY(quorvane::app::results::GlowStopValues glowThird MEMBER glowThird FINAL)
    Q_PROPERTY(double ringFraction MEMBER ringFraction FINAL)
    Q_PROPERTY(double score MEMBER score FINAL)
    Q_PROPERTY(int criticalCount MEMBER criticalCount FINAL)
    Q_PROPERTY(int warningCount MEMBER warningCount FINAL)
    Q_PROPERTY(int infoCount MEMBER infoCount FINAL)
    Q_PROPERTY(QString criticalLabel MEMBER criticalLabel FINAL)
    Q_PROPERTY(QString warningLabel MEMBER warningLabel FINAL)
    Q_PROPERTY(QString infoLabel MEMBER infoLabel FINAL)
    // The change since the last comparable scan, when there is one.
    Q_PROPERTY(bool hasDelta MEMBER hasDelta FINAL)
    Q_PROPERTY(QString deltaSymbol MEMBER deltaSymbol FINAL)
    Q_PROPERTY(QString deltaText MEMBER deltaText FINAL)
    Q_PROPERTY(QString deltaTextTone MEMBER deltaTextTone FINAL)
    Q_PROPERTY(QString deltaFillTone MEMBER deltaFillTone FINAL)
    Q_PROPERTY(QString headerAccessibilityLabel MEMBER headerAccessibilityLabel FINAL)
    Q_PROPERTY(QString ringAccessibilityLabel MEMBER ringAccessibilityLabel FINAL)
public:
    QString decision;
    QString identity;
    QString headline;
    QString headlineSymbol;
    QString textTone;
    QString accentTone;
    QString pillSymbol;
    QString pillText;
    QString subline;
    QString scoreExplanation;
    int glowCount = 0;
    GlowStopValues glowFirst;
    GlowStopValues glowSecond;
    GlowStopValues glowThird;
    double ringFraction = 0;
    double score = 0;
    int criticalCount = 0;
    int warningCount = 0;
    int infoCount = 0;
    QString criticalLabel;
    QString warningLabel;
    QString infoLabel;
    bool hasDelta = false;
    QString deltaSymbol;
    QString deltaText;
    QString deltaTextTone;
    QString deltaFillTone;
    QString headerAccessibilityLabel;
    QString ringAccessibilityLabel;
    bool operator==(const HeroValues&) const = default;
};

// The criteria snapshot badge.
struct CriteriaBadgeValues {
    Q_GADGET
    QML_VALUE_TYPE(criteriaBadgeValues)
    Q_PROPERTY(bool shown MEMBER shown FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    // The freshness warning; empty without one.
    Q_PROPERTY(QString warning MEMBER warning FINAL)
public:
    bool shown = false;
    QString label;
    QString warning;
    bool operator==(const CriteriaBadgeValues&) const = default;
};

// The "Since last scan" chip; its fixed and added issues are lists of
// DiffIssueRow of their own.
struct ScanDiffValues {
    Q_GADGET
    QML_VALUE_TYPE(scanDiffValues)
    // There is a previous scan of the same app to compare with.
    Q_PROPERTY(bool shown MEMBER shown FINAL)
    Q_PROPERTY(bool hasChanges MEMBER hasChanges FINAL)
    Q_PROPERTY(int fixedCount MEMBER fixedCount FINAL)
    Q_PROPERTY(int newCount MEMBER newCount FINAL)
    Q_PROPERTY(QString fixedText MEMBER fixedText FINAL)
    Q_PROPERTY(QString newText MEMBER newText FINAL)
public:
    bool shown = false;
    bool hasChanges = false;
    int fixedCount = 0;
    int newCount = 0;
    QString fixedText;
    QString newText;
    bool operator==(const ScanDiffValues&) const = default;
};

// An issue fixed or added since the previous scan.
struct DiffIssueRow {
    Q_GADGET
    QML_VALUE_TYPE(diffIssueRow)
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString fix MEMBER fix FINAL)
    Q_PROPERTY(QString severity MEMBER severity FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
public:
    QString id;
    QString title;
    QString fix;
    QString severity;
    QString symbol;
    bool operator==(const DiffIssueRow&) const = default;
};

// The App Store readiness card; its lists to fix and passed are lists of
// NumberedLine of their own.
struct ReadinessValues {
    Q_GADGET
    QML_VALUE_TYPE(readinessValues)
    // How many checks the lists show.
    Q_PROPERTY(QString count MEMBER count FINAL)
    Q_PROPERTY(QStringList entitlements MEMBER entitlements FINAL)
    // The languages found in the binary; empty without.
    Q_PROPERTY(QString language MEMBER language FINAL)
public:
    QString count = QStringLiteral("0");
    QStringList entitlements;
    QString language;
    bool operator==(const ReadinessValues&) const = default;
};

// A numbered line of a checklist ("1." and its text).
struct NumberedLine {
    Q_GADGET
    QML_VALUE_TYPE(numberedLine)
    Q_PROPERTY(QString number MEMBER number FINAL)
    Q_PROPERTY(QString text MEMBER text FINAL)
public:
    QString number;
    QString text;
    bool operator==(const NumberedLine&) const = default;
};

// The size and platform card: its facts are a list of LabelledLine of
// their own.
struct SizeAndPlatformValues {
    Q_GADGET
    QML_VALUE_TYPE(sizeAndPlatformValues)
    // The usage description keys the app declares.
    Q_PROPERTY(QStringList permissions MEMBER permissions FINAL)
public:
    QStringList permissions;
    bool operator==(const SizeAndPlatformValues&) const = default;
};

// A fact with its label.
struct LabelledLine {
    Q_GADGET
    QML_VALUE_TYPE(labelledLine)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
public:
    QString label;
    QString value;
    bool operator==(const LabelledLine&) const = default;
};

// A phase of the scan with the time it took.
struct PhaseTimingRow {
    Q_GADGET
    QML_VALUE_TYPE(phaseTimingRow)
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString phase MEMBER phase FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(double duration MEMBER duration FINAL)
    Q_PROPERTY(QString durationText MEMBER durationText FINAL)
    Q_PROPERTY(QString percentText MEMBER percentText FINAL)
public:
    QString id;
    QString phase;
    QString symbol;
    double duration = 0;  // seconds
    QString durationText;
    QString percentText;
    bool operator==(const PhaseTimingRow&) const = default;
};

// A finding of a deep-check category.
struct DeepCheckFinding {
    Q_GADGET
    QML_VALUE_TYPE(deepCheckFinding)
    Q_PROPERTY(QString id MEMBER id FINAL)
    // "error", "warning" or "info".
    Q_PROPERTY(QString severity MEMBER severity FINAL)
    Q_PROPERTY(QString message MEMBER message FINAL)
    Q_PROPERTY(QString docURL MEMBER docURL FINAL)
    // The documentation address is one the row may open (http or https).
    Q_PROPERTY(bool hasLink MEMBER hasLink FINAL)
public:
    QString id;
    QString severity;
    QString message;
    QString docURL;
    bool hasLink = false;
    bool operator==(const DeepCheckFinding&) const = default;
};

// A deep-check category with its findings (DeepCheckFinding values).
struct DeepCheckGroup {
    Q_GADGET
    QML_VALUE_TYPE(deepCheckGroup)
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(QString pillText MEMBER pillText FINAL)
    Q_PROPERTY(QString pillSymbol MEMBER pillSymbol FINAL)
    Q_PROPERTY(QString statusTone MEMBER statusTone FINAL)
    Q_PROPERTY(QVariantList findings MEMBER findings FINAL)
public:
    QString id;
    QString title;
    QString symbol;
    QString pillText;
    QString pillSymbol;
    QString statusTone;
    QVariantList findings;
    bool operator==(const DeepCheckGroup&) const = default;
};

// The deep checks for a severity filter: the counts, the score and the
// categories (DeepCheckGroup values).
struct DeepChecksValues {
    Q_GADGET
    QML_VALUE_TYPE(deepChecksValues)
    Q_PROPERTY(int errorCount MEMBER errorCount FINAL)
    Q_PROPERTY(int warningCount MEMBER warningCount FINAL)
    Q_PROPERTY(int infoCount MEMBER infoCount FINAL)
    Q_PROPERTY(double score MEMBER score FINAL)
    Q_PROPERTY(QString scoreTone MEMBER scoreTone FINAL)
    Q_PROPERTY(QString scoreTitle MEMBER scoreTitle FINAL)
    Q_PROPERTY(QVariantList sections MEMBER sections FINAL)
public:
    int errorCount = 0;
    int warningCount = 0;
    int infoCount = 0;
    double score = 100;
    QString scoreTone;
    QString scoreTitle;
    QVariantList sections;
    bool operator==(const DeepChecksValues&) const = default;
};

}  // namespace quorvane::app::results
