#pragma once
// The records the review room and its lab show, as QML value types, and
// RecordListModel, the list model their lists are shown through: one role per
// property of the row's type, so delegates take them as required
// properties by name.
//
// Colours are Theme.colors token names (see ReviewRoomPresenter.hpp).

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <utility>
#include <vector>

#include "Quorvane/Foundation/RecordListModel.hpp"

namespace quorvane::app::reviewroom {

// A decision's or a gate's colour, symbol and word ("BLOCK", "PASS", …).
struct RoomLook {
    Q_GADGET
    QML_VALUE_TYPE(roomLook)
    Q_PROPERTY(QString tint MEMBER tint FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(QString word MEMBER word FINAL)
public:
    QString tint = QStringLiteral("info");
    QString symbol;
    QString word;
    bool operator==(const RoomLook&) const = default;
};

// The header's context chip: what context the room was given.
struct RoomChip {
    Q_GADGET
    QML_VALUE_TYPE(roomChip)
    Q_PROPERTY(bool imported MEMBER imported FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(QString tint MEMBER tint FINAL)
public:
    bool imported = false;
    QString symbol;
    QString text;
    QString tint = QStringLiteral("info");
    bool operator==(const RoomChip&) const = default;
};

// A card with a title, a line below it, a symbol and a colour: the
// recommended action, a step of the lab's timeline, a counter (title the
// label, detail the value).
struct RoomStep {
    Q_GADGET
    QML_VALUE_TYPE(roomStep)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString detail MEMBER detail FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(QString tint MEMBER tint FINAL)
public:
    QString title;
    QString detail;
    QString symbol;
    QString tint = QStringLiteral("info");
    bool operator==(const RoomStep&) const = default;
};

// One of the workspace tabs (name "review", "fixes" or "dossier").
struct RoomTab {
    Q_GADGET
    QML_VALUE_TYPE(roomTab)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(QString tint MEMBER tint FINAL)
    Q_PROPERTY(int badge MEMBER badge FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
public:
    QString name;
    QString title;
    QString symbol;
    QString tint;
    int badge = 0;  // 0: no badge
    bool selected = false;
    bool operator==(const RoomTab&) const = default;
};

// A gate's card in the grid (summary cut for the screen).
struct GateCard {
    Q_GADGET
    QML_VALUE_TYPE(gateCard)
    Q_PROPERTY(QString kind MEMBER kind FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString summary MEMBER summary FINAL)
    Q_PROPERTY(QString tint MEMBER tint FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(QString word MEMBER word FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
public:
    QString kind;
    QString title;
    QString summary;
    QString tint;
    QString symbol;
    QString word;
    bool selected = false;
    bool operator==(const GateCard&) const = default;
};

// The selected gate's detail; its evidence rows are a list of their own.
struct GateDetail {
    Q_GADGET
    QML_VALUE_TYPE(gateDetail)
    Q_PROPERTY(QString kind MEMBER kind FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString summary MEMBER summary FINAL)
    // The summary was cut for the screen ("Copy full text" copies it whole).
    Q_PROPERTY(bool summaryCut MEMBER summaryCut FINAL)
    Q_PROPERTY(QString tint MEMBER tint FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(QString word MEMBER word FINAL)
    Q_PROPERTY(QString actionTitle MEMBER actionTitle FINAL)
    Q_PROPERTY(QString actionDetail MEMBER actionDetail FINAL)
    Q_PROPERTY(QString actionCode MEMBER actionCode FINAL)
    Q_PROPERTY(QString criticalCount MEMBER criticalCount FINAL)
    Q_PROPERTY(QString warningCount MEMBER warningCount FINAL)
    Q_PROPERTY(QString confidence MEMBER confidence FINAL)
    Q_PROPERTY(QString change MEMBER change FINAL)
    Q_PROPERTY(QStringList issueIDs MEMBER issueIDs FINAL)
public:
    QString kind;
    QString title;
    QString summary;
    bool summaryCut = false;
    QString tint = QStringLiteral("info");
    QString symbol;
    QString word;
    QString actionTitle;
    QString actionDetail;
    QString actionCode;
    QString criticalCount = QStringLiteral("0");
    QString warningCount = QStringLiteral("0");
    QString confidence;
    QString change;
    QStringList issueIDs;
    bool operator==(const GateDetail&) const = default;
};

// An evidence row of the selected gate, cut for the screen.
struct GateEvidenceRow {
    Q_GADGET
    QML_VALUE_TYPE(gateEvidenceRow)
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString source MEMBER source FINAL)
    Q_PROPERTY(QString detail MEMBER detail FINAL)
    Q_PROPERTY(QString appleCode MEMBER appleCode FINAL)
public:
    QString id;
    QString label;
    QString source;
    QString detail;
    QString appleCode;
    bool operator==(const GateEvidenceRow&) const = default;
};

// A sample scenario's card in the lab, with its impact when it loaded.
struct ScenarioCard {
    Q_GADGET
    QML_VALUE_TYPE(scenarioCard)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString description MEMBER description FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(QString tint MEMBER tint FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
    Q_PROPERTY(bool hasImpact MEMBER hasImpact FINAL)
    Q_PROPERTY(QString verdictWord MEMBER verdictWord FINAL)
    Q_PROPERTY(QString verdictTint MEMBER verdictTint FINAL)
    Q_PROPERTY(QString diagnosticsText MEMBER diagnosticsText FINAL)
    Q_PROPERTY(QString diagnosticsTint MEMBER diagnosticsTint FINAL)
public:
    QString name;
    QString title;
    QString description;
    QString symbol;
    QString tint;
    bool selected = false;
    bool hasImpact = false;
    QString verdictWord;
    QString verdictTint = QStringLiteral("info");
    QString diagnosticsText;
    QString diagnosticsTint = QStringLiteral("info");
    bool operator==(const ScenarioCard&) const = default;
};

// A row of parsed evidence in the preview: an upload-log diagnostic (code,
// message, fix) or a metadata finding (title, emphasized, fix).
struct ParsedEntry {
    Q_GADGET
    QML_VALUE_TYPE(parsedEntry)
    Q_PROPERTY(QString code MEMBER code FINAL)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(bool emphasized MEMBER emphasized FINAL)
    Q_PROPERTY(QString fix MEMBER fix FINAL)
public:
    QString code;
    QString text;
    bool emphasized = false;
    QString fix;
    bool operator==(const ParsedEntry&) const = default;
};

// A side of the preview's before and after.
struct ScenarioSide {
    Q_GADGET
    QML_VALUE_TYPE(scenarioSide)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString score MEMBER score FINAL)
    Q_PROPERTY(QString tint MEMBER tint FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(QString word MEMBER word FINAL)
public:
    QString label;
    QString score;  // "72/100"
    QString tint = QStringLiteral("info");
    QString symbol;
    QString word;
    bool operator==(const ScenarioSide&) const = default;
};

// The selected scenario's preview. The values past available hold only
// when it is; its lists (timeline, counters, diagnostics, findings) are
// lists of their own.
struct ScenarioPreviewValues {
    Q_GADGET
    QML_VALUE_TYPE(scenarioPreview)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString tint MEMBER tint FINAL)
    Q_PROPERTY(bool available MEMBER available FINAL)
    Q_PROPERTY(quorvane::app::reviewroom::ScenarioSide before MEMBER before FINAL)
    Q_PROPERTY(quorvane::app::reviewroom::ScenarioSide after MEMBER after FINAL)
    // The score note (its text in title).
    Q_PROPERTY(quorvane::app::reviewroom::RoomStep note MEMBER note FINAL)
    Q_PROPERTY(QStringList explanation MEMBER explanation FINAL)
    Q_PROPERTY(QString rawTransporter MEMBER rawTransporter FINAL)
    Q_PROPERTY(QString rawMetadata MEMBER rawMetadata FINAL)
    // The gate that will show most: shown when the scenario has one.
    Q_PROPERTY(bool hasVisibleChange MEMBER hasVisibleChange FINAL)
    Q_PROPERTY(quorvane::app::reviewroom::RoomStep visibleChange MEMBER visibleChange FINAL)
public:
    QString title;
    QString tint = QStringLiteral("info");
    bool available = false;
    ScenarioSide before;
    ScenarioSide after;
    RoomStep note;
    QStringList explanation;
    QString rawTransporter;
    QString rawMetadata;
    bool hasVisibleChange = false;
    RoomStep visibleChange;  // the gate's title, its top action's title in detail
    bool operator==(const ScenarioPreviewValues&) const = default;
};

}  // namespace quorvane::app::reviewroom
