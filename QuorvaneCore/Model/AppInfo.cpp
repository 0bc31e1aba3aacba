#include "QuorvaneCore/Model/AppInfo.hpp"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include <cmath>

namespace quorvane {

namespace {

std::string formatNumber(double value, int maxFractionDigits, const char* locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const auto formatter = icu::number::NumberFormatter::withLocale(icu::Locale(locale))
                               .precision(icu::number::Precision::maxFraction(maxFractionDigits));
    const auto text = formatter.formatDouble(value, status).toString(status);
    if (U_FAILURE(status)) {
        return std::to_string(static_cast<long long>(std::llround(value)));
    }
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

std::string AppInfo::formattedFileSize(std::string_view language) const
{
    const bool french = language == "fr";
    const char* locale = french ? "fr" : (language == "es" ? "es" : "en");
    const char* kilo = french ? "ko" : "KB";
    const char* mega = french ? "Mo" : "MB";

    const double bytes = fileSize > 0 ? static_cast<double>(fileSize) : 0.0;
    if (bytes == 0) {
        return language == "en" ? std::string("Zero KB") : "0 " + std::string(kilo);
    }
    const double kilobytes = std::max(1.0, std::round(bytes / 1000.0));
    if (kilobytes < 1000) {
        return formatNumber(kilobytes, 0, locale) + " " + kilo;
    }
    return formatNumber(bytes / 1e6, 1, locale) + " " + mega;
}

AppInfo AppInfo::fromJSON(const json::Json& value)
{
    using json::optional;
    const auto& o = json::expectObject(value);
    AppInfo a;
    a.bundleIdentifier = optional<std::string>(o, "bundleIdentifier");
    a.bundleName = optional<std::string>(o, "bundleName");
    a.bundleVersion = optional<std::string>(o, "bundleVersion");
    a.bundleShortVersion = optional<std::string>(o, "bundleShortVersion");
    a.minimumOSVersion = optional<std::string>(o, "minimumOSVersion");
    a.fileSize = json::required<std::int64_t>(o, "fileSize");
    a.fileModificationDate = optional<Date>(o, "fileModificationDate");
    a.fileName = json::required<std::string>(o, "fileName");
    return a;
}

json::Json AppInfo::toJSON() const
{
    using json::putIfPresent;
    json::Json o = json::Json::object();
    putIfPresent(o, "bundleIdentifier", bundleIdentifier);
    putIfPresent(o, "bundleName", bundleName);
    putIfPresent(o, "bundleVersion", bundleVersion);
    putIfPresent(o, "bundleShortVersion", bundleShortVersion);
    putIfPresent(o, "minimumOSVersion", minimumOSVersion);
    json::put(o, "fileSize", fileSize);
    putIfPresent(o, "fileModificationDate", fileModificationDate);
    json::put(o, "fileName", fileName);
    return o;
}

}  // namespace quorvane
