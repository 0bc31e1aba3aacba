#pragma once
// How many processors this process may run on.

namespace quorvane {

// The processors the process's affinity allows (what `taskset` or a
// container's cpuset leaves it), not every processor the machine has: a
// pool sized by the machine on a two-core slice of it only makes its threads
// wait for one another. At least 1; read once.
unsigned usableCores();

}  // namespace quorvane
