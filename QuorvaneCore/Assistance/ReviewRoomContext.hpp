#pragma once
// What the user imported for the current scan: the offline audit of App
// Store Connect metadata and the diagnostics of an upload log. Held by the
// view model beside the result; not kept in the scan history and without a
// file form of its own.

#include "QuorvaneCore/Assistance/AppStoreConnectMetadataAuditResult.hpp"
#include "QuorvaneCore/Assistance/ITMSDiagnostic.hpp"

#include <optional>
#include <vector>

namespace quorvane {

struct ReviewRoomContext {
    std::optional<AppStoreConnectMetadataAuditResult> metadataAudit;  // absent when no metadata was imported
    std::vector<ITMSDiagnostic> transporterDiagnostics;

    // No audit and no diagnostics.
    static const ReviewRoomContext& empty();

    // An audit is present (even one without findings) or at least one diagnostic.
    bool hasImportedContext() const { return metadataAudit.has_value() || !transporterDiagnostics.empty(); }

    bool operator==(const ReviewRoomContext&) const = default;
};

}  // namespace quorvane
