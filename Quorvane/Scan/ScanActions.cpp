/*
 * Forwards both accessors to the view model from scan(), which must not be null.
 */
#include "Quorvane/Scan/ScanActions.hpp"

#include "Quorvane/Scan/ScanViewModel.hpp"

namespace quorvane::app {

ScanReviewContext* ScanActions::reviewContext() const { return scan()->reviewContext(); }

ScanExports* ScanActions::exports() const { return scan()->exports(); }

}  // namespace quorvane::app
