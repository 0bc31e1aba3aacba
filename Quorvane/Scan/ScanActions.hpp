#pragma once
// What the screens that show a window's scan (the results screen and its
// review room) ask of the window that owns it: the scan view model with
// its review context and exports (which the screens use directly), the
// services, the criteria warning, the command receiver, and the actions the
// window completes (the PDF export, scanning the window's own archive). The main window's model
// provides it; the screens never see the window itself.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "Quorvane/Foundation/CommandBus.hpp"
#include "Quorvane/Scan/ScanExports.hpp"
#include "Quorvane/Scan/ScanReviewContext.hpp"

namespace quorvane::app {

class ScanViewModel;
class ResultsScreenState;
struct ShellServices;

class ScanActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("provided by the main window")

    Q_PROPERTY(quorvane::app::CommandReceiver* commands READ commands CONSTANT FINAL)
    // The review context of the window's result and its exports (its scan's).
    Q_PROPERTY(quorvane::app::ScanReviewContext* reviewContext READ reviewContext CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::ScanExports* exports READ exports CONSTANT FINAL)

public:
    using QObject::QObject;

    virtual ScanViewModel* scan() const = 0;
    ScanReviewContext* reviewContext() const;
    ScanExports* exports() const;
    virtual const ShellServices& services() const = 0;
    virtual CommandReceiver* commands() const = 0;
    virtual std::optional<QString> criteriaFreshnessWarning() const = 0;
    // The results screen on show (null when it goes): its states decide
    // what the window's menus offer.
    virtual void attachResultsScreen(ResultsScreenState* state) = 0;
    // The padding on each side of a column of the given width.
    Q_INVOKABLE virtual double sidePadding(double columnWidth) const = 0;

    // Actions the window completes (it brings its criteria state up to date
    // before an export, or starts a new scan of its own).
    virtual void exportPDF() = 0;
    virtual void chooseFileForNewScan() = 0;

signals:
    // Anything the screens derive from changed.
    void changed();
};

}  // namespace quorvane::app
