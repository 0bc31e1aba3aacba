#pragma once
// Sets a QML engine up for the design system: its import path, the image
// providers of symbols and shadows, and the instances of the Theme and
// Motion singletons the app then drives. Text is drawn natively in every
// window of the process from then on.

class QQmlEngine;

namespace quorvane::design {

class ThemeObject;
class MotionObject;

struct DesignSystemHandles {
    ThemeObject* theme;
    MotionObject* motion;
};

DesignSystemHandles installDesignSystem(QQmlEngine& engine);

}  // namespace quorvane::design
