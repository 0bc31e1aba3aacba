// The target that builds the precompiled header the core's test programs
// share; it has no code of its own.
