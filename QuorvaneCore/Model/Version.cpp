/*
 * Returns the version text held by the QUORVANE_BUILD_VERSION macro.
 */
#include "QuorvaneCore/Model/Version.hpp"

#include "QuorvaneCore/BuildInfo.hpp"

namespace quorvane::version {

std::string_view text() { return QUORVANE_BUILD_VERSION; }

}  // namespace quorvane::version
