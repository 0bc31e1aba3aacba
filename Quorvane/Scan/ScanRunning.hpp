#pragma once
// One scan started by a window's scan view model: its background task and
// what the outcome is applied with.

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

#include "Quorvane/Scan/ScanViewModel.hpp"
#include "Quorvane/Scan/ScanEngine.hpp"

namespace quorvane::app {

struct ScanViewModel::Running {
    QString path;
    QDateTime start;
    std::optional<quorvane::Bytes> bookmark;
    bool finished = false;
    // Last; destroyed first: dropping it cancels the scan without waiting.
    BackgroundTask job;
};

}  // namespace quorvane::app
