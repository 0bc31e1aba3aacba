#pragma once
// What the verdict hero shows, as one QML value type: the verdict's hero
// values (VerdictHeroValues.hpp) with the decision, the counts and their
// labels. Colours are the tone names of Tones.tone.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvane::app::results {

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
    // The glow's stops from the centre outwards: [{tone, dark, light}].
    Q_PROPERTY(QVariantList glow MEMBER glow FINAL)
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
    QVariantList glow;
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

}  // namespace quorvane::app::results
