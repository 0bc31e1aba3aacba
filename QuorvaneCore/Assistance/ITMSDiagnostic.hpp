#pragma once
// One ITMS code found in an upload log (Transporter, altool, Xcode's
// organizer), with the scanner rule that covers the same problem.

#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <optional>
#include <string>
#include <vector>

namespace quorvane {

struct ITMSDiagnostic {
    std::string code;                        // "ITMS-" and five digits
    std::string message;                     // the cleaned log line it was found in
    std::optional<std::string> quorvaneRule;  // scanner rule id or family ("icon.*"); absent for a gap
    std::string status;                      // "covered" or "gap"
    std::string fix;
    std::optional<std::string> docURL;

    // Keys "code", "message", "quorvaneRule", "status", "fix", "docURL";
    // the first, second, fourth and fifth are required, the optional ones are
    // left out when absent.
    static ITMSDiagnostic fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const ITMSDiagnostic&) const = default;
};

// The codes of the diagnostics, in order, joined by ", ".
std::string joinedDiagnosticCodes(const std::vector<ITMSDiagnostic>& diagnostics);

}  // namespace quorvane
