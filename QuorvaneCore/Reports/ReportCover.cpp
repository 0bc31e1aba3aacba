// The dark cover page of the scan report, the brand logo and the branded
// page around the history reports.

#include "QuorvaneCore/Reports/HTMLReport.hpp"

#include "QuorvaneCore/Infrastructure/Base64.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "QuorvaneCore/Reports/ReportSettings.hpp"
#include "QuorvaneCore/Infrastructure/ResourceBundle.hpp"

#include <cstdio>
#include <filesystem>
#include <numbers>

namespace quorvane::ReportGenerator {

namespace L = LocalizedString;

namespace {

// Feeds just the fallback letter below; the titles and alt texts in the markup spell the name out
// themselves, so a new name has to be changed there as well.
constexpr std::string_view productName = "Quorvane";
// 4194304 bytes, handed to fs::readFile by logoFile; the icon embedded in the resource bundle does
// not pass through this limit.
constexpr std::size_t maxLogoBytes = 4 * 1024 * 1024;

// The views point at string literals, so a copy stays valid after look() returns; text built at
// run time would dangle here.
struct DecisionLook {
    std::string_view word;
    // Must be a six-digit hex colour: the badge appends 22 to it for its translucent fill, which
    // gives #FF3B3022 for blocked.
    std::string_view color;
    std::string_view background;
};

DecisionLook look(AppStoreDecision decision)
{
    switch (decision) {
    case AppStoreDecision::blocked:
        return {"BLOCKED", "#FF3B30", "linear-gradient(160deg, #2a0a0a 0%, #3b1010 50%, #4a1818 100%)"};
    case AppStoreDecision::risky:
        return {"RISKY", "#FF9F0A", "linear-gradient(160deg, #2a1e00 0%, #3b2c00 50%, #4a3800 100%)"};
    case AppStoreDecision::ready:
        // Leaves the switch so that the return below serves ready and also gives an out-of-range
        // value a result.
        break;
    }
    return {"READY", "#30D158", "linear-gradient(160deg, #0a2a1f 0%, #0d3b2d 50%, #0f4a38 100%)"};
}

// Compares the leading bytes and does not look at the rest of the image. The pages label the logo
// image/png, which is why both logo sources are checked. The size test is strict, so a file
// holding nothing but the eight signature bytes is refused.
bool isPNG(std::string_view bytes)
{
    static constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    return bytes.size() > signature.size() && bytes.substr(0, signature.size()) == signature;
}

std::optional<std::string> logoFile(const std::filesystem::path& path)
{
    std::error_code ec;
    // symlink_status does not follow links, so a symbolic link is refused just like a folder or a
    // missing file. Because the error code is passed, a failed lookup gives a non-regular status
    // instead of an exception.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) {
        return std::nullopt;
    }
    auto bytes = fs::readFile(path, maxLogoBytes);
    if (!bytes || !isPNG(*bytes)) {
        return std::nullopt;
    }
    return bytes;
}

std::string initialLetter()
{
    return std::string(productName.substr(0, 1));
}

}  // namespace

// Red up to 49, amber from 50 to 79, green from 80. The colour depends on the score alone while
// the badge follows the decision, so nothing here forces the two to match.
std::string_view scoreRingColor(std::int64_t score)
{
    if (score < 50) {
        return "#FF3B30";
    }
    if (score < 80) {
        return "#FF9F0A";
    }
    return "#30D158";
}

// Splits the ring's outline into a drawn and an open part that together make one full turn. A
// score of 75 gives 254.47 and 84.82 out of 339.29. The score is expected to lie between 0 and
// 100; it is not clamped here.
std::pair<std::string, std::string> scoreRingDashArray(std::int64_t score)
{
    // 54 is the r of the ring's circles in coverPageHTML; the two must change together or the arc
    // no longer matches the score.
    const double circumference = 2 * std::numbers::pi * 54;
    const double arc = static_cast<double>(score) * circumference / 100.0;
    char a[64];
    char b[64];
    std::snprintf(a, sizeof a, "%.2f", arc);
    std::snprintf(b, sizeof b, "%.2f", circumference - arc);
    return {a, b};
}

// Tries the embedded icon first, then the resource folder beside the executable, then the
// executable's own folder; the first one that passes isPNG wins. Nothing is cached, so each page
// built repeats the search. An empty result makes the pages draw the initial letter.
std::optional<std::string> brandLogoBase64()
{
    if (const auto embedded = ResourceBundle::file("QuorvaneIcon.png"); embedded && isPNG(*embedded)) {
        return base64Encode(*embedded);
    }
    std::error_code ec;
    // Linux's link to the running binary, so the search does not depend on the working directory.
    // If it cannot be read, the file candidates are skipped.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto folder = executable.parent_path();
        for (const auto& candidate : {folder / std::string(ResourceBundle::name) / "QuorvaneIcon.png",
                                      folder / "QuorvaneIcon.png"}) {
            if (auto bytes = logoFile(candidate)) {
                return base64Encode(*bytes);
            }
        }
    }
    return std::nullopt;
}

std::string coverPageHTML(const ScanResult& result, const std::optional<AppInfo>& appInfo,
                          std::string_view reportDate, const LocalizationBundle& in)
{
    return coverPageHTML(EvaluatedScan::evaluate(result, in), appInfo, reportDate, in);
}

// Builds a fragment, not a document: one div that carries its styles inline and therefore needs no
// style sheet, and that forces a page break after itself. Names, verdict texts and dates are
// escaped on the way in; the fixed markup and colours are not.
std::string coverPageHTML(const EvaluatedScan& scan, const std::optional<AppInfo>& appInfo,
                          std::string_view reportDate, const LocalizationBundle& in)
{
    const AppStoreVerdict& verdict = scan.verdict;
    const DecisionLook decision = look(verdict.decision);
    const std::string_view ring = scoreRingColor(verdict.score);
    const auto [arc, gap] = scoreRingDashArray(verdict.score);

    std::string appName = "Quorvane Report";
    std::optional<std::string> bundleLine;
    std::string versionLine;
    if (appInfo) {
        appName = appInfo->bundleName ? *appInfo->bundleName : appInfo->fileName;
        // An empty identifier counts as absent, so no blank line is drawn.
        if (appInfo->bundleIdentifier && !appInfo->bundleIdentifier->empty()) {
            bundleLine = *appInfo->bundleIdentifier;
        }
        if (appInfo->bundleShortVersion) {
            versionLine = *appInfo->bundleShortVersion;
        }
        if (appInfo->bundleVersion) {
            // The space is added only between two parts: 1.2 and 34 give "1.2 (34)", a build
            // number alone gives "(34)".
            if (!versionLine.empty()) {
                versionLine += ' ';
            }
            versionLine += "(" + *appInfo->bundleVersion + ")";
        }
    }

    std::string logo;
    if (const auto data = brandLogoBase64()) {
        logo = R"(<img src="data:image/png;base64,)" + *data +
               R"(" width="44" height="44" style="border-radius:10px;" alt="Quorvane">)";
    } else {
        logo = R"(<div style="width:44px;height:44px;border-radius:10px;background:rgba(255,255,255,0.12);display:flex;align-items:center;justify-content:center;font-size:24px;font-weight:700;color:#ffffff;">)" +
               initialLetter() + "</div>";
    }

    const std::string color(decision.color);
    std::string h;
    h += R"(<div class="cover-page" style="width:595.28px;min-height:821.89px;background:)" +
         std::string(decision.background) +
         R"(;display:flex;flex-direction:column;justify-content:space-between;padding:44px 48px;box-sizing:border-box;page-break-after:always;-webkit-print-color-adjust:exact;print-color-adjust:exact;font-family:-apple-system, BlinkMacSystemFont, 'SF Pro Display', 'Helvetica Neue', sans-serif;">)"
         "\n";
    // Top bar
    h += R"(  <div style="display:flex;align-items:center;gap:12px;">)" + logo +
         R"(<div><div style="font-size:20px;font-weight:700;color:#ffffff;letter-spacing:-0.3px;">Quorvane</div>)" +
         R"(<div style="font-size:11px;color:rgba(255,255,255,0.5);margin-top:1px;">)" +
         htmlEscaped(L::text(in, "Release Readiness Scanner")) + "</div></div></div>\n";
    // Centre: ring, badge, headline
    h += R"(  <div style="display:flex;flex-direction:column;align-items:center;gap:24px;margin:auto 0;">)"
         "\n";
    // A faint full circle lies under the coloured arc. SVG starts a circle's stroke at three
    // o'clock, so the drawing is turned by -90 degrees to start at the top; the number sits in a
    // div outside the svg and stays upright. The track needs the R"~( delimiter because its
    // rgba(...) is followed by a quote, which would end a plain raw string.
    h += R"(    <div style="position:relative;width:152px;height:152px;">)"
         R"(<svg width="152" height="152" viewBox="0 0 152 152" style="transform:rotate(-90deg);">)"
         R"~(<circle cx="76" cy="76" r="54" fill="none" stroke="rgba(255,255,255,0.1)" stroke-width="10"/>)~"
         R"(<circle cx="76" cy="76" r="54" fill="none" stroke=")" +
         std::string(ring) + R"(" stroke-width="10" stroke-linecap="round" stroke-dasharray=")" + arc + " " + gap +
         R"("/></svg>)"
         R"(<div style="position:absolute;top:0;left:0;width:152px;height:152px;display:flex;flex-direction:column;align-items:center;justify-content:center;">)"
         R"(<div style="font-size:38px;font-weight:800;color:#ffffff;letter-spacing:-2px;line-height:1;">)" +
         std::to_string(verdict.score) +
         R"(</div><div style="font-size:11px;color:rgba(255,255,255,0.5);margin-top:2px;">/ 100</div></div></div>)"
         "\n";
    // The 22 after the colour is a hex alpha, 34 of 255 or about 13 percent, so the page
    // background shows through the badge.
    h += R"(    <div style="background:)" + color + R"(22;border:1.5px solid )" + color +
         R"(;border-radius:100px;padding:6px 22px;font-size:13px;font-weight:700;color:)" + color +
         R"(;letter-spacing:1.5px;">)" + std::string(decision.word) + "</div>\n";
    h += R"(    <div style="text-align:center;max-width:380px;"><div style="font-size:16px;font-weight:600;color:#ffffff;margin-bottom:6px;">)" +
         htmlEscaped(verdict.headline) + R"(</div><div style="font-size:12px;color:rgba(255,255,255,0.55);">)" +
         htmlEscaped(verdict.subline) + "</div></div>\n";
    h += "  </div>\n";
    // Bottom: app facts and date
    h += R"(  <div style="border-top:1px solid rgba(255,255,255,0.12);padding-top:20px;">)";
    h += R"(<div style="font-size:20px;font-weight:700;color:#ffffff;margin-bottom:4px;">)" + htmlEscaped(appName) +
         "</div>";
    if (bundleLine) {
        h += R"(<div style="font-size:11px;color:rgba(255,255,255,0.45);font-family:'SF Mono', monospace;margin-bottom:2px;">)" +
             htmlEscaped(*bundleLine) + "</div>";
    }
    if (!versionLine.empty()) {
        h += R"(<div style="font-size:11px;color:rgba(255,255,255,0.45);">)" + htmlEscaped(versionLine) + "</div>";
    }
    h += R"(<div style="font-size:11px;color:rgba(255,255,255,0.3);margin-top:8px;">)" + htmlEscaped(reportDate) +
         " \u00B7 " + htmlEscaped(ReportSettings::current().copyright(in)) + "</div>";
    h += "</div>\n</div>";
    return h;
}

std::string brandedHTMLDocument(std::string_view title, const std::optional<std::string>& subtitle,
                                std::string_view body, const LocalizationBundle& in)
{
    return brandedHTMLDocument(title, subtitle, body, Date::now(), in);
}

// Wraps a finished body in a complete document with its own style sheet and header. Since the time
// comes in as a parameter, a caller can fix the date shown; the overload above passes the present
// moment.
std::string brandedHTMLDocument(std::string_view title, const std::optional<std::string>& subtitle,
                                std::string_view body, Date moment, const LocalizationBundle& in)
{
    std::string logo;
    if (const auto data = brandLogoBase64()) {
        logo = R"(<img class="brand-logo" src="data:image/png;base64,)" + *data + R"(" alt="Quorvane">)";
    } else {
        logo = R"(<div class="brand-logo-fallback">)" + initialLetter() + "</div>";
    }
    const std::string date = text::dateTimeText(moment, text::DateStyle::medium, in.languageCode());

    std::string h;
    h += "<!doctype html>\n<html lang=\"" + htmlEscaped(in.languageCode()) + "\">\n<head>\n";
    h += "<meta charset=\"utf-8\">\n";
    h += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    h += "<style>" + brandedStyleSheet() + "</style>\n</head>\n<body>\n<div class=\"container\">\n";
    h += "<div class=\"header\">\n";
    h += "  <div class=\"header-left\">\n    <div class=\"header-logo\">" + logo +
         "<div class=\"header-logo-text\">Quorvane</div></div>\n";
    h += "    <div class=\"header-subtitle\">" + htmlEscaped(L::text(in, "Release Readiness Scanner")) + "</div>\n  </div>\n";
    h += "  <div class=\"header-right\">\n    <div class=\"report-title\">" + htmlEscaped(title) + "</div>\n";
    h += "    <div class=\"date\">" + htmlEscaped(date) + "</div>\n";
    if (subtitle) {
        h += "    <div class=\"date\">" + htmlEscaped(*subtitle) + "</div>\n";
    }
    h += "    <div class=\"copyright\">" + htmlEscaped(ReportSettings::current().copyright(in)) + "</div>\n  </div>\n";
    h += "</div>\n";
    // Written as it is, unlike the title and subtitle: the caller must pass markup in which the
    // data is already escaped.
    h += body;
    h += "\n</div>\n</body>\n</html>\n";
    return h;
}

}  // namespace quorvane::ReportGenerator
