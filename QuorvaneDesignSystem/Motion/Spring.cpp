/*
 * Evaluates a damped spring's step response in closed form and fits Qt's out-back curve to its
 * peak. termsOf turns the response and damping fraction into the frequencies that the progress,
 * velocity, settling and peak functions work from. The settling time is found by sampling the
 * progress, and the overshoot by bisecting on the easing curve's peak. The functions keep no
 * state, so they can be called in any order.
 */
#include "QuorvaneDesignSystem/Motion/Spring.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorvane::design {

namespace {
struct SpringTerms {
    double omega;    // undamped angular frequency
    double zeta;     // damping ratio
    double decay;    // zeta * omega
    double omegaD;   // damped frequency (0 when not underdamped)
};

SpringTerms termsOf(const Spring& spring)
{
    // The floor keeps a response of zero or less from dividing by zero or giving a negative
    // frequency.
    const double response = std::max(spring.response, 1e-3);
    const double omega = 2 * std::numbers::pi / response;
    const double zeta = std::clamp(spring.dampingFraction, 0.0, 10.0);
    const double omegaD = zeta < 1 ? omega * std::sqrt(1 - zeta * zeta) : 0.0;
    return {omega, zeta, zeta * omega, omegaD};
}
}  // namespace

double springProgress(const Spring& spring, double t)
{
    if (t <= 0) {
        return 0;
    }
    const SpringTerms s = termsOf(spring);
    if (s.zeta < 1) {
        return 1 - std::exp(-s.decay * t) * (std::cos(s.omegaD * t) + s.decay / s.omegaD * std::sin(s.omegaD * t));
    }
    if (s.zeta == 1) {
        return 1 - std::exp(-s.omega * t) * (1 + s.omega * t);
    }
    // Overdamped motion is a sum of two decaying exponentials; r1 is the slower one and governs
    // the tail.
    const double root = s.omega * std::sqrt(s.zeta * s.zeta - 1);
    const double r1 = -s.decay + root;
    const double r2 = -s.decay - root;
    return 1 - (r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r2 - r1);
}

double springVelocity(const Spring& spring, double t)
{
    if (t < 0) {
        return 0;
    }
    const SpringTerms s = termsOf(spring);
    if (s.zeta < 1) {
        return std::exp(-s.decay * t) * (s.omega * s.omega / s.omegaD) * std::sin(s.omegaD * t);
    }
    if (s.zeta == 1) {
        return s.omega * s.omega * t * std::exp(-s.omega * t);
    }
    const double root = s.omega * std::sqrt(s.zeta * s.zeta - 1);
    const double r1 = -s.decay + root;
    const double r2 = -s.decay - root;
    return -(r2 * r1 * std::exp(r1 * t) - r1 * r2 * std::exp(r2 * t)) / (r2 - r1);
}

double springSettlingTime(const Spring& spring, double tolerance)
{
    // Step until the remaining motion stays within the tolerance for a
    // whole oscillation period.
    const SpringTerms s = termsOf(spring);
    const double step = 1.0 / 240;
    const double period = 2 * std::numbers::pi / s.omega;
    // An underdamped spring crosses its end while still moving, so one sample within tolerance
    // proves nothing. -1 means no quiet stretch is open.
    double settledSince = -1;
    for (double t = 0; t < 10; t += step) {
        if (std::abs(1 - springProgress(spring, t)) <= tolerance) {
            if (settledSince < 0) {
                settledSince = t;
            } else if (t - settledSince >= period) {
                return settledSince;
            }
        } else {
            settledSince = -1;
        }
    }
    // Also the answer for a spring that has not stayed quiet for a full period within 10 seconds.
    return 10;
}

double springPeak(const Spring& spring)
{
    const SpringTerms s = termsOf(spring);
    if (s.zeta >= 1) {
        return 1;
    }
    // The first peak falls at t = pi / omegaD, where the sine term is zero. A damping fraction of
    // 0.7 gives about 1.046.
    return 1 + std::exp(-s.zeta * std::numbers::pi / std::sqrt(1 - s.zeta * s.zeta));
}

double outBackEasing(double s, double t)
{
    const double u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}

double outBackOvershootFor(double peak)
{
    if (peak <= 1) {
        return 0;
    }
    auto peakOf = [](double s) {
        double best = 0;
        for (int i = 0; i <= 400; ++i) {
            best = std::max(best, outBackEasing(s, i / 400.0));
        }
        return best;
    };
    // The peak rises with s, which is what lets bisection work. A peak higher than s = 10 can
    // reach ends at about 10.
    double low = 0;
    double high = 10;
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        (peakOf(mid) < peak ? low : high) = mid;
    }
    return (low + high) / 2;
}

}  // namespace quorvane::design
