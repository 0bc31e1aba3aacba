/*
 * Hands out one shared, immutable context without imports, built on first use.
 */
#include "QuorvaneCore/Assistance/ReviewRoomContext.hpp"

namespace quorvane {

const ReviewRoomContext& ReviewRoomContext::empty()
{
    static const ReviewRoomContext value{};
    return value;
}

}  // namespace quorvane
