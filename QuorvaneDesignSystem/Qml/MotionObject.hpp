#pragma once
// The QML singleton Motion: the three spring presets as durations and
// easing curves, the transitions views come in with, and Reduce Motion. Under Reduce Motion every animation
// of the design system is disabled or takes no time, so changes happen at
// once.

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "QuorvaneDesignSystem/Motion/Spring.hpp"
#include "QuorvaneDesignSystem/Motion/Transitions.hpp"

class QQmlEngine;
class QJSEngine;

namespace quorvane::design {

class MotionObject;

// A view's look at a moment of its transition (see TransitionFrame).
struct TransitionFrameValue {
    Q_GADGET
    QML_VALUE_TYPE(transitionFrame)
    Q_PROPERTY(double opacity MEMBER opacity FINAL)
    Q_PROPERTY(double scale MEMBER scale FINAL)
    Q_PROPERTY(double x MEMBER x FINAL)
    Q_PROPERTY(double y MEMBER y FINAL)

public:
    double opacity = 1;
    double scale = 1;
    double x = 0;
    double y = 0;
};

class SpringPreset : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // Milliseconds; 0 under Reduce Motion.
    Q_PROPERTY(int duration READ duration NOTIFY changed FINAL)
    // For Easing.OutBack (easing.overshoot).
    Q_PROPERTY(double overshoot READ overshoot CONSTANT FINAL)
    Q_PROPERTY(double response READ response CONSTANT FINAL)
    Q_PROPERTY(double dampingFraction READ dampingFraction CONSTANT FINAL)
    Q_PROPERTY(double blendDuration READ blendDuration CONSTANT FINAL)

public:
    SpringPreset(const Spring& spring, MotionObject* motion);
    int duration() const;
    int naturalDuration() const { return naturalDuration_; }
    double overshoot() const { return overshoot_; }
    double response() const { return spring_.response; }
    double dampingFraction() const { return spring_.dampingFraction; }
    double blendDuration() const { return spring_.blendDuration; }

signals:
    void changed();

private:
    Spring spring_;
    MotionObject* motion_;
    int naturalDuration_;
    double overshoot_;
};

class MotionObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Motion)
    QML_SINGLETON
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged FINAL)
    Q_PROPERTY(quorvane::design::SpringPreset* standard READ standard CONSTANT FINAL)
    Q_PROPERTY(quorvane::design::SpringPreset* snappy READ snappy CONSTANT FINAL)
    Q_PROPERTY(quorvane::design::SpringPreset* gentle READ gentle CONSTANT FINAL)

public:
    // The transitions a view comes in with (EnterTransition).
    enum TransitionKind {
        SubtleScale,
        SlideFromBottom,
        SlideFromTop,
        ScaleFade,
        FadeMoveLeading,
        FadeMoveTrailing,
    };
    Q_ENUM(TransitionKind)
    static Transition transition(TransitionKind kind);

    explicit MotionObject(QObject* parent);
    static MotionObject* forEngine(QQmlEngine* engine);
    static MotionObject* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduce);
    SpringPreset* standard() const { return standard_; }
    SpringPreset* snappy() const { return snappy_; }
    SpringPreset* gentle() const { return gentle_; }

    // milliseconds, or 0 under Reduce Motion: for eased animations.
    Q_INVOKABLE int duration(int milliseconds) const { return reduceMotion_ ? 0 : milliseconds; }
    // The look of a view of width x height at progress (0 outside, 1 at
    // rest) of the transition kind; at rest under Reduce Motion.
    Q_INVOKABLE quorvane::design::TransitionFrameValue transitionFrame(int kind, double width, double height,
                                                                       double progress) const;

signals:
    void reduceMotionChanged();

private:
    bool reduceMotion_ = false;
    SpringPreset* standard_;
    SpringPreset* snappy_;
    SpringPreset* gentle_;
};

}  // namespace quorvane::design
