/*
 * Holds one process-wide ReportSettings behind a mutex. Readers get a copy, so a report that took
 * one keeps matching values while setCurrent replaces the stored settings.
 */
#include "QuorvaneCore/Reports/ReportSettings.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <mutex>

namespace quorvane {

namespace {
std::mutex settingsMutex;
// The reference is not guarded by itself: callers must hold settingsMutex while they use it.
ReportSettings& storedSettings()
{
    static ReportSettings settings;
    return settings;
}
}  // namespace

std::string ReportSettings::appleURL(std::string_view path) const
{
    std::string out = "https://" + appleDeveloperHost;
    out += path;
    return out;
}

std::string ReportSettings::copyright(const LocalizationBundle& in) const
{
    return copyrightLine ? *copyrightLine : LocalizedString::copyrightNotice(in);
}

ReportSettings ReportSettings::current()
{
    std::lock_guard lock(settingsMutex);
    return storedSettings();
}

void ReportSettings::setCurrent(ReportSettings settings)
{
    std::lock_guard lock(settingsMutex);
    storedSettings() = std::move(settings);
}

}  // namespace quorvane
