#pragma once
// How a view comes on screen and leaves it: a fade, combined with a scale
// about its centre or a move from one of its edges. A transition is the
// look a view has outside (progress 0); at rest (progress 1) it is fully
// opaque, at its size and in its place. In between, the look follows the
// progress, which a spring may carry a little past 1.

namespace quorvane::design {

enum class TransitionEdge { none, top, bottom, leading, trailing };

struct Transition {
    // Opacity outside.
    double opacity = 0;
    // Scale outside, about the centre (1: no scale).
    double scale = 1;
    // The edge it moves in from, by its own size (none: no move).
    TransitionEdge edge = TransitionEdge::none;
    friend constexpr bool operator==(const Transition&, const Transition&) = default;
};

// A view's look at a moment of its transition: opacity, scale about its
// centre and displacement from its place (x to the right, y down).
struct TransitionFrame {
    double opacity = 1;
    double scale = 1;
    double x = 0;
    double y = 0;
    friend constexpr bool operator==(const TransitionFrame&, const TransitionFrame&) = default;
};

namespace AppAnimations {
// Opacity combined with a move from edge.
constexpr Transition fadeMove(TransitionEdge edge) { return Transition{0, 1, edge}; }
// Scaled to 0.95 about the centre, combined with opacity.
inline constexpr Transition subtleScale{0, 0.95, TransitionEdge::none};
inline constexpr Transition slideFromBottom = fadeMove(TransitionEdge::bottom);
inline constexpr Transition slideFromTop = fadeMove(TransitionEdge::top);
// Opacity combined with a scale from nothing.
inline constexpr Transition scaleFade{0, 0, TransitionEdge::none};
}  // namespace AppAnimations

// The look of a view of width x height at progress (0 outside, 1 at rest;
// a spring's overshoot goes past 1). Opacity stays within 0 to 1, scale
// never goes below 0. Under Reduce Motion a view is at rest at once.
TransitionFrame transitionFrame(const Transition& transition, double width, double height, double progress,
                                bool reduceMotion = false);

}  // namespace quorvane::design
