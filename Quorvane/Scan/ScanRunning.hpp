#pragma once
// One scan started by a window's scan view model: its job on the worker
// thread and what the outcome is applied with.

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
    // Set by a cancel or a newer scan; the outcome is then dropped.
    bool cancelled = false;
    bool finished = false;
    // Last; destroyed first: its destructor cancels and joins the worker.
    std::unique_ptr<ScanJob> job;
};

}  // namespace quorvane::app
