#pragma once
// The criteria feed as a main window uses it: check the manifest, install a
// newer pack, and the installed version. The core's CriteriaUpdater does the
// work synchronously; CoreCriteriaFeed runs it as background work and
// answers on the GUI thread. Tests use a feed they answer themselves.

#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Quorvane/Foundation/BackgroundWork.hpp"
#include "QuorvaneCore/Criteria/CriteriaUpdater.hpp"

namespace quorvane::app {

class CriteriaFeed {
public:
    // The found manifest, or the failure's description.
    using CheckResult = std::variant<quorvane::CriteriaUpdateInfo, std::string>;
    using CheckDone = std::function<void(CheckResult)>;
    // Nothing on success, else the failure's description.
    using InstallDone = std::function<void(std::optional<std::string>)>;

    virtual ~CriteriaFeed() = default;
    // Each answers exactly once, later, on the GUI thread.
    virtual void check(CheckDone done) = 0;
    virtual void install(const quorvane::CriteriaUpdateInfo& info, InstallDone done) = 0;
    virtual std::optional<std::string> installedVersion() const = 0;
};

class CoreCriteriaFeed final : public QObject, public CriteriaFeed {
    Q_OBJECT

public:
    // manifestURL: the feed's manifest.json; updater settings from the
    // standard preferences.
    explicit CoreCriteriaFeed(std::string manifestURL, QObject* parent = nullptr);
    // Stops whatever still runs, without waiting for it; no answer comes
    // afterwards.
    ~CoreCriteriaFeed() override;

    void check(CheckDone done) override;
    void install(const quorvane::CriteriaUpdateInfo& info, InstallDone done) override;
    std::optional<std::string> installedVersion() const override;

private:
    void keep(BackgroundTask task);

    std::string manifestURL_;
    std::vector<BackgroundTask> tasks_;
};

}  // namespace quorvane::app
