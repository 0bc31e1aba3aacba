#pragma once
// Presses every control of a view as a screen reader does (the press action
// of the accessibility interface), reading the view's accessibility tree
// again after each press; fails the running test on an element exposed
// with a control's role that is not a design-system control, one without
// the press action, and a press that does not emit the control's clicked
// signal once, as a click does, and on a group whose texts a screen reader
// reads twice (its own name or description, then its texts saying them
// again). Returns how many controls it pressed.

#include <QSize>

#include "Quorvane/Foundation/Fixture.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"

namespace quorvane::app {

int pressEveryControl(const ViewEntry& view, const Fixture& fixture, QSize size);

}  // namespace quorvane::app
