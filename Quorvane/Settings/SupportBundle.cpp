#include "Quorvane/Settings/SupportBundle.hpp"

#include <QLocale>
#include <QSysInfo>

#include <nlohmann/json.hpp>

#include "Quorvane/Foundation/PreferenceKeys.hpp"
#include "Quorvane/Settings/UpdateFeed.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"

namespace quorvane::app {

std::string buildArchitecture()
{
#if defined(__x86_64__)
    return "x86_64";
#elif defined(__aarch64__)
    return "arm64";
#elif defined(__i386__)
    return "i386";
#elif defined(__arm__)
    return "arm";
#elif defined(__riscv)
    return "riscv64";
#elif defined(__powerpc64__)
    return "ppc64le";
#else
    return "unknown";
#endif
}

SupportBundleFacts SupportBundleFacts::collect(const QDateTime& now, AppInfoDictionary info,
                                               const Preferences& preferences,
                                               std::optional<std::string> installedCriteriaVersion)
{
    SupportBundleFacts facts;
    facts.generatedAt = now;
    facts.info = std::move(info);
    facts.distribution = LocalizedString::settingsAboutDirectDistributionChannel();
    facts.operatingSystem = QSysInfo::prettyProductName().toStdString();
    facts.architecture = buildArchitecture();
    facts.locale = QLocale::system().name().toStdString();
    facts.appLanguage = preferences.string(PreferenceKeys::appLanguage);
    facts.appearance = preferences.string(PreferenceKeys::colorSchemePreference);
    facts.designTheme = preferences.string(PreferenceKeys::designTheme);
    facts.installedCriteriaVersion = std::move(installedCriteriaVersion);
    facts.autoCheckEnabled = preferences.boolean(PreferenceKeys::autoCheckCriteriaUpdates, true);
    return facts;
}

std::string supportBundleJSON(const SupportBundleFacts& facts)
{
    // nlohmann::json keeps object members in a std::map: sorted by key.
    nlohmann::json root = nlohmann::json::object();
    root["generatedAt"] =
        facts.generatedAt.toUTC().toString(Qt::ISODate).toStdString();
    root["privacy"] = {
        {"containsUserArchives", false},
        {"containsScanHistory", false},
        {"containsReports", false},
        {"containsAPIKeys", false},
    };
    root["app"] = {
        {"name", "Quorvane"},
        {"version", readBundleVersion(facts.info)},
        {"build", readBundleBuild(facts.info)},
        {"bundleIdentifier", facts.info.bundleIdentifier.value_or("unknown")},
        {"distribution", facts.distribution},
    };
    root["environment"] = {
        {"macOS", facts.operatingSystem},
        {"architecture", facts.architecture},
        {"locale", facts.locale},
        {"appLanguage", facts.appLanguage.value_or("system")},
        {"appearance", facts.appearance.value_or("auto")},
        {"designTheme", facts.designTheme.value_or("classic")},
    };
    root["criteria"] = {
        {"installedVersion", facts.installedCriteriaVersion.value_or("bundled")},
        {"autoCheckEnabled", facts.autoCheckEnabled},
    };
    root["directUpdate"] = {
        {"feedURL", updateFeedURL(facts.info)},
        {"diagnostics", updateDiagnostics(facts.info)},
    };
    return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

QString supportBundleFileName(const QDateTime& localTime)
{
    return QStringLiteral("Quorvane-Support-Bundle-") + localTime.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
           QStringLiteral(".json");
}

std::error_code writeSupportBundle(const std::filesystem::path& path, const std::string& content)
{
    return fs::writeAtomically(path, content);
}

}  // namespace quorvane::app
