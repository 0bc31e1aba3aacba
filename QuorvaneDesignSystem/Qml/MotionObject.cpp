/*
 * Serves motion settings to QML through one MotionObject per engine, which owns three spring
 * presets and the Reduce Motion flag. Spring figures are worked out once at construction; the flag
 * is consulted on each read, so switching it needs no recalculation. A change of the flag travels
 * as reduceMotionChanged to the presets, which pass it on as changed.
 */
#include "QuorvaneDesignSystem/Qml/MotionObject.hpp"

#include <QQmlEngine>
#include <cmath>

namespace quorvane::design {

namespace {
constexpr const char* engineInstanceProperty = "_quorvaneMotionObject";
}

SpringPreset::SpringPreset(const Spring& spring, MotionObject* motion)
    : QObject(motion),
      spring_(spring),
      motion_(motion),
      naturalDuration_(static_cast<int>(std::lround(springSettlingTime(spring) * 1000))),
      overshoot_(outBackOvershootFor(springPeak(spring)))
{
    connect(motion, &MotionObject::reduceMotionChanged, this, &SpringPreset::changed);
}

int SpringPreset::duration() const { return motion_->reduceMotion() ? 0 : naturalDuration_; }

MotionObject::MotionObject(QObject* parent)
    : QObject(parent),
      standard_(new SpringPreset(AppAnimations::standard, this)),
      snappy_(new SpringPreset(AppAnimations::snappy, this)),
      gentle_(new SpringPreset(AppAnimations::gentle, this))
{
}

MotionObject* MotionObject::forEngine(QQmlEngine* engine)
{
    // An unset property converts to a null pointer, which means this engine has no instance yet.
    auto* existing = engine->property(engineInstanceProperty).value<MotionObject*>();
    if (existing) {
        return existing;
    }
    auto* motion = new MotionObject(engine);
    // The engine is the parent and deletes the object, so the JavaScript collector must not.
    QJSEngine::setObjectOwnership(motion, QJSEngine::CppOwnership);
    engine->setProperty(engineInstanceProperty, QVariant::fromValue(motion));
    return motion;
}

MotionObject* MotionObject::create(QQmlEngine* engine, QJSEngine*) { return forEngine(engine); }

Transition MotionObject::transition(TransitionKind kind)
{
    switch (kind) {
    case SubtleScale:
        return AppAnimations::subtleScale;
    case SlideFromBottom:
        return AppAnimations::slideFromBottom;
    case SlideFromTop:
        return AppAnimations::slideFromTop;
    case ScaleFade:
        return AppAnimations::scaleFade;
    case FadeMoveLeading:
        return AppAnimations::fadeMove(TransitionEdge::leading);
    case FadeMoveTrailing:
        return AppAnimations::fadeMove(TransitionEdge::trailing);
    }
    // Reached with a value outside the enum; yields the default transition.
    return Transition{};
}

TransitionFrameValue MotionObject::transitionFrame(int kind, double width, double height, double progress) const
{
    // An unknown kind: a plain fade.
    const Transition chosen = kind >= SubtleScale && kind <= FadeMoveTrailing
                                  ? transition(static_cast<TransitionKind>(kind))
                                  : Transition{};
    // The qualifier picks the free function, as the member of the same name hides it.
    const TransitionFrame frame = design::transitionFrame(chosen, width, height, progress, reduceMotion_);
    return TransitionFrameValue{frame.opacity, frame.scale, frame.x, frame.y};
}

void MotionObject::setReduceMotion(bool reduce)
{
    // Setting the same value again stays silent, so bindings are not re-evaluated for nothing.
    if (reduce == reduceMotion_) {
        return;
    }
    reduceMotion_ = reduce;
    emit reduceMotionChanged();
}

}  // namespace quorvane::design
