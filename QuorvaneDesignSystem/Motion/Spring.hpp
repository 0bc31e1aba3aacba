#pragma once
// Spring animations described as the platform describes them (response
// and damping fraction) and turned into what Qt Quick animates with: the
// spring's settling time as the duration, and Qt's "out back" easing with
// the overshoot that gives the same peak as the spring.

namespace quorvane::design {

struct Spring {
    // Seconds for one undamped oscillation.
    double response = 0.5;
    // 1 is critically damped, below 1 overshoots.
    double dampingFraction = 0.85;
    // How long a retargeted spring blends into the new one, in seconds.
    double blendDuration = 0;
    friend constexpr bool operator==(const Spring&, const Spring&) = default;
};

namespace AppAnimations {
inline constexpr Spring standard{0.5, 0.85, 0.25};
inline constexpr Spring snappy{0.3, 0.7, 0.2};
inline constexpr Spring gentle{0.6, 0.9, 0.3};
}  // namespace AppAnimations

// Progress from 0 towards 1 after t seconds of a unit step.
double springProgress(const Spring& spring, double t);
// Its rate of change at t, per second.
double springVelocity(const Spring& spring, double t);
// Seconds until the motion stays within tolerance of its end.
double springSettlingTime(const Spring& spring, double tolerance = 0.002);

// The highest progress the spring reaches (1 when it does not overshoot).
double springPeak(const Spring& spring);

// Qt's Easing.OutBack curve with overshoot s, at progress t.
double outBackEasing(double s, double t);
// The overshoot parameter of Easing.OutBack whose curve peaks at peak
// (0 for a peak of 1: no overshoot).
double outBackOvershootFor(double peak);

}  // namespace quorvane::design
