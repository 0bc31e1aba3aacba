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
    auto* existing = engine->property(engineInstanceProperty).value<MotionObject*>();
    if (existing) {
        return existing;
    }
    auto* motion = new MotionObject(engine);
    QJSEngine::setObjectOwnership(motion, QJSEngine::CppOwnership);
    engine->setProperty(engineInstanceProperty, QVariant::fromValue(motion));
    return motion;
}

MotionObject* MotionObject::create(QQmlEngine* engine, QJSEngine*) { return forEngine(engine); }

void MotionObject::setReduceMotion(bool reduce)
{
    if (reduce == reduceMotion_) {
        return;
    }
    reduceMotion_ = reduce;
    emit reduceMotionChanged();
}

}  // namespace quorvane::design
