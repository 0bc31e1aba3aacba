#pragma once
// One progress report of a running scan.

#include <algorithm>
#include <string>

namespace quorvane {

struct ScanProgress {
    // percent is clamped into 0 to 100; step is kept as given.
    ScanProgress(int percent, std::string step) : percent(std::clamp(percent, 0, 100)), step(std::move(step)) {}

    int percent;
    std::string step;  // label of the step now running, as the pipeline words it
};

}  // namespace quorvane
