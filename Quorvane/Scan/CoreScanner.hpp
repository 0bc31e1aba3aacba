#pragma once
// The core's scanner for code that also uses Qt: the core names parameters
// "signals", which Qt defines as a keyword macro, so its header is read with
// that macro set aside.

#ifdef signals
#pragma push_macro("signals")
#undef signals
#include "QuorvaneCore/Pipeline/ComplianceScanner.hpp"
#pragma pop_macro("signals")
#else
#include "QuorvaneCore/Pipeline/ComplianceScanner.hpp"
#endif
