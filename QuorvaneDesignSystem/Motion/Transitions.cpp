/*
 * Blends a transition's outside look linearly into the rest look as progress goes from 0 to 1.
 */
#include "QuorvaneDesignSystem/Motion/Transitions.hpp"

#include <algorithm>
#include <cmath>

namespace quorvane::design {

TransitionFrame transitionFrame(const Transition& transition, double width, double height, double progress,
                                bool reduceMotion)
{
    // A default frame is the look at rest, so a NaN or infinite progress never reaches the
    // geometry.
    if (reduceMotion || !std::isfinite(progress)) {
        return {};
    }
    // Negative when a spring overshoots: at progress 1.05, a view 200 high coming from the bottom
    // sits at y = -10, just past its place.
    const double away = 1 - progress;
    TransitionFrame frame;
    frame.opacity = std::clamp(transition.opacity + (1 - transition.opacity) * progress, 0.0, 1.0);
    frame.scale = std::max(0.0, transition.scale + (1 - transition.scale) * progress);
    const double w = std::max(0.0, width);
    const double h = std::max(0.0, height);
    switch (transition.edge) {
    case TransitionEdge::none:
        break;
    case TransitionEdge::top:
        frame.y = -h * away;
        break;
    case TransitionEdge::bottom:
        frame.y = h * away;
        break;
    case TransitionEdge::leading:
        frame.x = -w * away;
        break;
    case TransitionEdge::trailing:
        frame.x = w * away;
        break;
    }
    return frame;
}

}  // namespace quorvane::design
