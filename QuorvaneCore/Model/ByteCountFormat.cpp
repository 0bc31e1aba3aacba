/*
 * Writes byte counts and numbers as text, either in a fixed English form built by hand or in an
 * interface language through ICU. Both byteCountText overloads choose the unit and round with
 * integer arithmetic, so they agree on the value and differ only in digits and unit names.
 * kilobyteCountText follows its own rules, working in floating point and never showing single
 * bytes.
 */
#include "QuorvaneCore/Model/ByteCountFormat.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include <algorithm>
#include <cmath>

namespace quorvane::text {
namespace {

const char* localeOf(std::string_view language)
{
    if (language == "fr") {
        return "fr";
    }
    return language == "es" ? "es" : "en";
}

// The remainder of the length divided by 3 is the size of the first group. For 4295 it is 1, so a
// comma goes before index 1, giving "4,295"; for 123456 it is 0, and the test on i keeps a comma
// from leading the text.
std::string grouped(std::uint64_t value)
{
    std::string digits = std::to_string(value);
    std::string out;
    const std::size_t lead = digits.size() % 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (i % 3) == lead) {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

}  // namespace

std::string byteCountText(std::int64_t bytes)
{
    const bool negative = bytes < 0;
    // Magnitude without overflow for the most negative value.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(bytes + 1)) + 1u : static_cast<std::uint64_t>(bytes);
    std::string out = negative ? "-" : "";
    if (magnitude < 1000u) {
        out += std::to_string(magnitude);
        out += magnitude == 1u ? " byte" : " bytes";
        return out;
    }
    const std::uint64_t kilobytes = (magnitude + 500u) / 1000u;  // halves up
    // The unit is chosen after rounding, so "1,000 KB" is never written: 999,499 bytes give "999
    // KB", while 999,500 round to 1000 and go on to become "1 MB".
    if (kilobytes < 1000u) {
        out += grouped(kilobytes) + " KB";
        return out;
    }
    // Megabytes are counted in tenths, halves up. 209,715,200 bytes give 2097 tenths, hence "209.7
    // MB"; 4,294,967,296 give 42950, whose last digit is 0, hence "4,295 MB".
    const std::uint64_t tenthsOfMB = magnitude / 100000u + ((magnitude % 100000u) >= 50000u ? 1u : 0u);
    out += grouped(tenthsOfMB / 10u);
    if (tenthsOfMB % 10u != 0u) {
        out += '.';
        out += static_cast<char>('0' + tenthsOfMB % 10u);
    }
    out += " MB";
    return out;
}

}  // namespace quorvane::text

namespace quorvane::text {

namespace {
// ICU calls do nothing once status holds a failure, so one check after the chain covers both
// steps. The fallback is the nearest whole number, without grouping or decimals.
std::string formatted(double value, icu::number::Precision precision, std::string_view language)
{
    UErrorCode status = U_ZERO_ERROR;
    const auto formatter =
        icu::number::NumberFormatter::withLocale(icu::Locale(localeOf(language))).precision(precision);
    const auto text = formatter.formatDouble(value, status).toString(status);
    if (U_FAILURE(status)) {
        return std::to_string(static_cast<long long>(std::llround(value)));
    }
    std::string out;
    text.toUTF8String(out);
    return out;
}
}  // namespace

// The limit is a maximum, so trailing zeros are dropped: 12.0 with one decimal is written "12",
// where localizedDecimal keeps the zero.
std::string localizedNumber(double value, int maxFractionDigits, std::string_view language)
{
    return formatted(value, icu::number::Precision::maxFraction(maxFractionDigits), language);
}

std::string localizedDecimal(double value, int fractionDigits, std::string_view language)
{
    return formatted(value, icu::number::Precision::fixedFraction(fractionDigits), language);
}

std::string byteCountText(std::int64_t bytes, const LocalizationBundle& bundle)
{
    const std::string& language = bundle.languageCode();
    const bool french = language == "fr";
    const bool negative = bytes < 0;
    // Negating the most negative 64-bit value directly would overflow. Adding 1 first makes the
    // negation fit, and the 1 is given back in unsigned arithmetic.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(bytes + 1)) + 1u : static_cast<std::uint64_t>(bytes);
    std::string out = negative ? "-" : "";
    if (magnitude < 1000u) {
        out += localizedNumber(static_cast<double>(magnitude), 0, language);
        if (french) {
            // French uses the singular for 0 as well as 1, so zero is "0 octet" but "0 bytes" in
            // the other languages.
            out += magnitude <= 1u ? " octet" : " octets";
        } else {
            out += magnitude == 1u ? " byte" : " bytes";
        }
        return out;
    }
    // The same rounding as the English text: halves up, on whole numbers.
    const std::uint64_t kilobytes = (magnitude + 500u) / 1000u;
    if (kilobytes < 1000u) {
        return out + localizedNumber(static_cast<double>(kilobytes), 0, language) + (french ? " ko" : " KB");
    }
    const std::uint64_t tenthsOfMB = magnitude / 100000u + ((magnitude % 100000u) >= 50000u ? 1u : 0u);
    // The value is already a whole number of tenths, so the formatter has nothing left to round
    // and its own treatment of halves cannot change the result.
    return out + localizedNumber(static_cast<double>(tenthsOfMB) / 10.0, 1, language) + (french ? " Mo" : " MB");
}

std::string kilobyteCountText(std::int64_t bytes, std::string_view language)
{
    const bool french = language == "fr";
    const char* kilo = french ? "ko" : "KB";
    const char* mega = french ? "Mo" : "MB";

    const double count = bytes > 0 ? static_cast<double>(bytes) : 0.0;
    if (count == 0) {
        // Only the exact code "en" gets the worded form; an unknown code gets "0 KB", although its
        // digits are otherwise written as English.
        return language == "en" ? std::string("Zero KB") : "0 " + std::string(kilo);
    }
    // One byte rounds to 0 and is lifted to 1 KB, so a file with content never looks empty.
    // 999,500 bytes round to 1000 and move on to megabytes.
    const double kilobytes = std::max(1.0, std::round(count / 1000.0));
    if (kilobytes < 1000) {
        return localizedNumber(kilobytes, 0, language) + " " + kilo;
    }
    // This divides the original count, not the rounded kilobytes, so the value is not rounded
    // twice; the formatter does the rounding to a tenth.
    return localizedNumber(count / 1e6, 1, language) + " " + mega;
}

}  // namespace quorvane::text
