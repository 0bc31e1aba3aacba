#pragma once
// The QML singleton Motion: the three spring presets as durations and
// easing curves, and Reduce Motion. Under Reduce Motion every animation
// of the design system is disabled or takes no time, so changes happen at
// once.

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "QuorvaneDesignSystem/Motion/Spring.hpp"

class QQmlEngine;
class QJSEngine;

namespace quorvane::design {

class MotionObject;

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

signals:
    void reduceMotionChanged();

private:
    bool reduceMotion_ = false;
    SpringPreset* standard_;
    SpringPreset* snappy_;
    SpringPreset* gentle_;
};

}  // namespace quorvane::design
