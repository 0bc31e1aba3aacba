// The plain-text report.

#include "QuorvaneCore/Reports/TextReports.hpp"

#include "QuorvaneCore/Checkers/AccessibilityNutritionLabelsChecker.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Infrastructure/OutputText.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "QuorvaneCore/Reports/HTMLReport.hpp"
#include "QuorvaneCore/Reports/ReportSettings.hpp"

#include <unicode/unistr.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string_view>
#include <vector>

namespace quorvane::ReportGenerator {

namespace L = LocalizedString;

namespace {

// n counts copies of s, not bytes: 40 copies of a three-byte box character give 120 bytes but 40
// columns. Zero or a negative n gives an empty text.
std::string repeat(std::string_view s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

// The separator goes before each item but the first, so one item stands alone and an empty list
// gives an empty text. Callers test for an empty list first, or a label would be printed with
// nothing after it.
std::string join(const std::vector<std::string>& list, std::string_view separator = ", ")
{
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            out += separator;
        }
        out += list[i];
    }
    return out;
}

// The text padded with blanks, or cut, to exactly width UTF-16 code units.
std::string cell(std::string_view value, int width)
{
    // Flattened before it is measured, so that the length counted below is that of the text that
    // gets printed.
    const std::string flat = text::plainLine(value);
    auto u = icu::UnicodeString::fromUTF8(icu::StringPiece(flat.data(), static_cast<int32_t>(flat.size())));
    // Works in UTF-16 units rather than bytes, so an accented letter does not shorten its column.
    // With width 20, a name of 8 units gets 12 blanks, and one of 23 units loses its last 3 with
    // no mark of the cut.
    if (u.length() > width) {
        u.truncate(width);
    }
    while (u.length() < width) {
        u.append(static_cast<char16_t>(u' '));
    }
    std::string out;
    u.toUTF8String(out);
    return out;
}

std::string frameworkLine(const FrameworkInfo& f, const LocalizationBundle& in)
{
    // Gives "  - Foo.framework v1.2" with a version and "  - Foo.framework (N/A)" without one, the
    // N/A being looked up in the bundle.
    return "  - " + f.name + ".framework" + (f.version ? " v" + *f.version : " (" + L::text(in, "N/A") + ")");
}

// Whether a line of a justification has one of the forms the risk scorer
// writes after its first: empty, a numbered reason ("  1. "), a block's
// arrow line ("  → "), one of its detail lines or closing sentences.
bool justificationLineStart(std::string_view piece)
{
    // Compared whole, indentation included, with the lines the scorer writes. A sentence reworded
    // there has to be reworded here too, or justificationLines will glue it to the line before.
    static constexpr std::string_view fixedLines[] = {
        "    Manifest is required because app code uses Required Reason APIs.",
        "    Apple requires a PrivacyInfo.xcprivacy in listed third-party SDK bundles.",
        "    These SDKs require NSPrivacyTracking declaration in App Store Connect.",
        "    Must declare 'required reason' in PrivacyInfo.xcprivacy per Apple guidelines.",
        "    Substring match in binary \u2014 symbols may originate from system frameworks. Do not declare unless "
        "your app actually calls them.",
        "This combination will likely result in App Store rejection.",
        "Review recommended before App Store submission.",
        "Build appears compliant with Apple requirements.",
    };
    // A blank line counts as a start so that it stays a line of its own and is not added to its
    // neighbour as a trailing blank.
    if (piece.empty() || piece.starts_with("  \u2192 ")) {
        return true;
    }
    if (std::find(std::begin(fixedLines), std::end(fixedLines), piece) != std::end(fixedLines)) {
        return true;
    }
    if (!piece.starts_with("  ")) {
        return false;
    }
    // Scanning begins behind the two leading blanks. For "  12. Foo" digits moves from 2 to 4 and
    // the rest begins with ". ", so it is a numbered reason. "  v1" leaves digits at 2, and "  1.5
    // x" goes on with ".5", so neither starts a line.
    std::size_t digits = 2;
    while (digits < piece.size() && piece[digits] >= '0' && piece[digits] <= '9') {
        ++digits;
    }
    return digits > 2 && piece.substr(digits).starts_with(". ");
}

// The lines of a justification as the scorer wrote them. A line break
// inside a name or reason (from a build, or written into a saved result)
// starts no line of its own: what follows it continues the line before,
// after a blank, so a text can never pass for a line of the report.
std::vector<std::string> justificationLines(std::string_view justification)
{
    // Splits at line breaks, then decides for each piece whether it opens a line or continues the
    // last one. "Risk\n  1. Uses Foo\nBar" has three pieces but gives two lines, "Risk" and "  1.
    // Uses Foo Bar".
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The bound includes size() so that the piece after a final line break, which is empty, is
    // still taken. An empty justification likewise gives one empty line.
    while (start <= justification.size()) {
        const auto end = justification.find('\n', start);
        const auto piece = justification.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // The first piece is taken whatever its form: the scorer's opening line has none of the
        // known forms, and back() below needs a line to add to.
        if (lines.empty() || justificationLineStart(piece)) {
            lines.emplace_back(piece);
        } else {
            lines.back() += ' ';
            lines.back() += piece;
        }
        // No further break means this was the last piece; going on would set start from npos.
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

// Writes the report line by line, one section per member, in report order.
// Every line is made one plain line as it is written: the report's own
// texts pass unchanged, while a name, value or message from the build that
// holds a line break or a control character can neither add a line nor
// reach the terminal raw.
struct TextReportWriter {
    // Stores references to the scan's parts and to the bundle, so both must outlive the writer.
    // Members are initialised in the order they are declared, not the order listed here: level and
    // legacy read the member result, which therefore has to stay declared above them.
    TextReportWriter(const EvaluatedScan& scan, bool useEmoji, const LocalizationBundle& in)
        : useEmoji(useEmoji),
          in(in),
          result(scan.result),
          verdict(scan.verdict),
          level(json::toText(result.riskLevel)),
          legacy(ScanResult::complianceScore(result.riskScore))
    {
    }

    std::string write();

    // The banner and the copyright line.
    void title();

    // The verdict: score, decision and its sentences.
    void readiness();

    // The internal risk level, the legacy score and the target platform.
    void riskAndPlatform();

    // The summary lines of the criteria the build does not meet.
    void criteriaNotMet();

    // Where the penalty points come from.
    void riskBreakdown();

    // Sizes, platforms, permissions, localizations and URL schemes of the bundle.
    void sizeAndPlatform();

    // Every framework found, then the risky ones.
    void frameworks();

    // Which privacy manifests are present or missing.
    void privacyManifests();

    // The third-party SDKs as a boxed table.
    void sdkInventory();

    // The sensitive APIs found, with how sure each finding is.
    void sensitiveAPIs();

    // The justification text, one line per paragraph line.
    void justification();

    // The suggested fixes, numbered.
    void suggestions();

    // The readiness checklist and the facts behind it.
    void appStoreReadiness();

    // The accessibility nutrition-label signals, recommendations and criteria.
    void accessibility();

    // What to verify by hand in App Store Connect.
    void connectChecklist();

    // The emoji, or nothing in a report without emoji.
    std::string E(std::string_view emoji) const { return useEmoji ? std::string(emoji) : std::string(); }
    // The one place that adds to the report. Sections hand over a single line without its break,
    // since a break inside the text would be flattened and not start a new line. An empty text
    // makes the blank line that closes a section.
    void line(std::string_view text)
    {
        o += text::plainLine(text);
        o += '\n';
    }

    const bool useEmoji;
    const LocalizationBundle& in;
    const ScanResult& result;
    const AppStoreVerdict& verdict;
    // Worked out once, like legacy below, so that the risk section and the breakdown's total show
    // the same values.
    const std::string level;
    const std::int64_t legacy;
    const std::string rule = repeat("\u2501", 40);
    // The report so far, shared by all sections and moved out at the end of write.
    std::string o;
};

// The order of the calls is the order of the report. The sections share no state but the text they
// append to, so one can be moved or added without touching the others. A section without data
// mostly leaves out its heading and closing blank line as well, so no gap is left behind.
std::string TextReportWriter::write()
{
    title();
    readiness();
    riskAndPlatform();
    criteriaNotMet();
    riskBreakdown();
    sizeAndPlatform();
    frameworks();
    privacyManifests();
    sdkInventory();
    sensitiveAPIs();
    justification();
    suggestions();
    appStoreReadiness();
    accessibility();
    connectChecklist();
    line(rule);
    // o is a member, so a plain return would copy the whole text. The move leaves the writer
    // spent: one writer serves one report.
    return std::move(o);
}

void TextReportWriter::title()
{
    line(rule);
    line(E("🔍 ") + "Quorvane Scan Report");
    line(rule);
    line(ReportSettings::current().copyright(in));
    line("");
}

void TextReportWriter::readiness()
{
    // This score belongs to the verdict. The legacy score in the next section is derived from the
    // penalty points instead, so the two numbers need not agree.
    line("SUBMISSION READINESS: " + std::to_string(verdict.score) + " / 100 — " +
         upperCased(json::toText(verdict.decision)));
    line(verdict.headline);
    line(verdict.subline);
    line(verdict.compactSummary());
    line("");
}

void TextReportWriter::riskAndPlatform()
{
    // Stays empty without emoji, so the line reads "INTERNAL RISK LEVEL: " and then the level
    // directly. The level is spelled out in both cases and the colour is no more than an addition.
    std::string levelEmoji;
    if (useEmoji) {
        // Whatever is neither high nor medium gets the green mark, and a level added to the enum
        // would too until it is given a case here.
        levelEmoji = result.riskLevel == RiskLevel::high     ? "🔴 "
                     : result.riskLevel == RiskLevel::medium ? "🟡 "
                                                             : "🟢 ";
    }
    line("INTERNAL RISK LEVEL: " + levelEmoji + level + " (penalty points: " + std::to_string(result.riskScore) + ")");
    line("LEGACY SCORE FROM PENALTIES: " + std::to_string(legacy) + " / 100");
    const auto& platform = result.targetPlatform;
    line("TARGET PLATFORM: " + platform.summary());
    if (!platform.rawSupportedPlatforms.empty()) {
        line("  CFBundleSupportedPlatforms: " + join(platform.rawSupportedPlatforms));
    }
    // An absent summary and an empty one are treated alike, so the label is not printed without a
    // value.
    if (platform.deviceFamilySummary && !platform.deviceFamilySummary->empty()) {
        line("  Device families: " + *platform.deviceFamilySummary);
    }
    for (const auto& reason : platform.reasons) {
        line("  • " + reason);
    }
    line("");
}

void TextReportWriter::criteriaNotMet()
{
    // The summary lines are made in the same language as the heading, from the same bundle. With
    // no unmet criterion the section disappears.
    if (const auto summary = issueSummaryLines(result, in); !summary.empty()) {
        line(E("⚠️ ") + L::text(in, "Apple criteria not met") + ":");
        for (const auto& s : summary) {
            line("  • " + s);
        }
        line("");
    }
}

void TextReportWriter::riskBreakdown()
{
    if (!result.riskBreakdown.empty()) {
        line(E("📊 ") + "Risk Breakdown:");
        for (const auto& entry : result.riskBreakdown) {
            line("  • " + entry);
        }
        // The total is the stored risk score, not a sum of the entries above, which are ready-made
        // texts. Both figures are therefore the ones shown under the internal risk level.
        line("  Total: " + std::to_string(result.riskScore) + " penalty points → legacy score " +
             std::to_string(legacy) + "/100 (" + level + ")");
        line("");
    }
}

void TextReportWriter::sizeAndPlatform()
{
    // The bundle facts are optional as a whole, and the sizes again one by one. A size is tested
    // for being present, not for being above zero, so a known size of 0 is still printed.
    if (const auto& b = result.appStoreBundleInfo) {
        line(E("📐 ") + L::text(in, "App size & platform") + ":");
        if (b->mainBinarySizeBytes) {
            line("  " + L::text(in, "Main binary") + ": " + byteCountText(*b->mainBinarySizeBytes, true));
        }
        if (b->appBundleSizeBytes) {
            line("  " + L::text(in, "App bundle") + ": " + byteCountText(*b->appBundleSizeBytes, true));
        }
        if (!b->supportedDeviceFamilies.empty()) {
            line("  " + L::text(in, "Supported platforms") + ": " + join(b->supportedDeviceFamilies));
        }
        // An app without usage descriptions is told so in words, whereas the other lists of this
        // section are dropped when empty.
        if (b->usageDescriptionKeys.empty()) {
            line("  " + L::text(in, "Permissions (usage descriptions)") + ": " + L::text(in, "(none declared)"));
        } else {
            line("  " + L::text(in, "Permissions (usage descriptions)") + ": ");
            for (const auto& key : b->usageDescriptionKeys) {
                line("    • " + key);
            }
        }
        if (!b->localizations.empty()) {
            line("  " + L::text(in, "Localizations") + ": " + join(b->localizations));
        }
        if (!b->urlSchemes.empty()) {
            line("  " + L::text(in, "URL schemes") + ": " + join(b->urlSchemes));
        }
        line("");
    }
}

void TextReportWriter::frameworks()
{
    // This heading is printed even with a count of 0, followed by "(none)", so the reader can tell
    // that no framework was found from a section left out.
    line(E("📦 ") + "Frameworks Found (" + std::to_string(result.frameworks.size()) + "):");
    if (result.frameworks.empty()) {
        line("  (none)");
    }
    for (const auto& f : result.frameworks) {
        line(frameworkLine(f, in));
    }
    line("");

    // The risky frameworks come from a list of their own in the result and are printed after the
    // full list, in the same line form.
    if (!result.riskyFrameworks.empty()) {
        // E is not used here because it would leave nothing without emoji; the word WARNING takes
        // the sign's place.
        line(std::string(useEmoji ? "⚠️  " : "WARNING: ") + "Risky Frameworks (" +
             std::to_string(result.riskyFrameworks.size()) + "):");
        for (const auto& f : result.riskyFrameworks) {
            line(frameworkLine(f, in));
        }
        line("");
    }
}

void TextReportWriter::privacyManifests()
{
    // The marks have a text form, as a status must remain readable where emoji are turned off.
    const std::string ok = useEmoji ? "✅" : "[OK]";
    line(E("📋 ") + "Privacy Manifest Status:");
    const char* mainStatus = result.hasMainManifest ? (useEmoji ? "✅ Present" : "[OK] Present")
                                                    : (useEmoji ? "❌ Missing" : "[FAIL] Missing");
    line(std::string("  Main App: ") + mainStatus);
    if (!result.missingManifests.empty()) {
        line("  Missing manifests:");
        for (const auto& name : result.missingManifests) {
            line("    - " + name + ".framework");
        }
    } else if (!result.frameworks.empty()) {
        // Said when no manifest is missing and there is at least one framework to say it of. An
        // app without frameworks gets neither this line nor the list of missing ones.
        line("  " + ok + " All frameworks have manifests");
    }
    line("");
}

void TextReportWriter::sdkInventory()
{
    if (!result.thirdPartySDKInventory.empty()) {
        line(E("📋 ") + L::text(in, "Third-Party SDK Inventory") + " (" +
             std::to_string(result.thirdPartySDKInventory.size()) + "):");
        const int widths[] = {20, 10, 9, 8, 10};
        // Takes exactly one row of the table: a sixth cell would not compile, while a cell left
        // off would be an empty text and come out as blanks.
        auto boxRow = [&](const std::string (&cells)[5]) {
            std::string r = "│ ";
            for (int i = 0; i < 5; ++i) {
                if (i > 0) {
                    r += " │ ";
                }
                r += cell(cells[i], widths[i]);
            }
            return r + " │";
        };
        line("┌" + repeat("─", 77) + "┐");
        line(boxRow({L::text(in, "SDK Name"), L::text(in, "Version"), L::text(in, "Type"), L::text(in, "Manifest"),
                     L::text(in, "Risk")}));
        line("├" + repeat("─", 77) + "┤");
        for (const auto& sdk : result.thirdPartySDKInventory) {
            line(boxRow({sdk.name, sdk.version ? *sdk.version : L::text(in, "N/A"), localizedLabel(sdk.type, in),
                         E(sdk.hasPrivacyManifest ? "✅ " : "❌ ") +
                             L::text(in, sdk.hasPrivacyManifest ? "Present" : "Missing"),
                         upperCased(json::toText(sdk.riskLevel))}));
        }
        line("└" + repeat("─", 77) + "┘");
        line("");
    }
}

void TextReportWriter::sensitiveAPIs()
{
    if (!result.sensitiveAPIs.empty()) {
        // Looks up the detail of an API by name. The pointers lead into the result's own list,
        // which is not changed while the map lives.
        std::map<std::string, const DetectedSensitiveAPI*> details;
        for (const auto& d : result.sensitiveAPIDetails) {
            // emplace does not replace an entry, so when a name occurs twice the first detail
            // decides the tag.
            details.emplace(d.name, &d);
        }
        line(E("🔐 ") + "Sensitive APIs Detected (" + std::to_string(result.sensitiveAPIs.size()) + "):");
        bool anyHeuristic = false;
        for (const auto& name : result.sensitiveAPIs) {
            // The tag stays empty for an API without a detail entry and for a confidence other
            // than likely or heuristic, so an untagged name can mean either.
            std::string tag;
            if (const auto it = details.find(name); it != details.end()) {
                const auto c = it->second->effectiveConfidence();
                if (c == IssueConfidence::likely) {
                    tag = " [likely]";
                } else if (c == IssueConfidence::heuristic) {
                    tag = " [heuristic]";
                    // Remembered so that the note below appears when at least one line carries the
                    // tag it explains.
                    anyHeuristic = true;
                }
            }
            line("  - " + name + tag);
        }
        if (anyHeuristic) {
            line("");
            line("  Note: [heuristic] = possible API usage. Verify before action.");
        }
        line("");
    }
}

void TextReportWriter::justification()
{
    if (!result.justification.empty()) {
        line(E("📋 ") + "Justification:");
        // Goes through justificationLines rather than splitting at each break, which keeps a line
        // break inside a name from posing as a new reason.
        for (const auto& piece : justificationLines(result.justification)) {
            // The scorer's blank lines are dropped and two blanks put before the others. They come
            // on top of the scorer's own indentation, so "  1. Foo" is printed with four.
            if (!piece.empty()) {
                line("  " + piece);
            }
        }
        line("");
    }
}

void TextReportWriter::suggestions()
{
    if (!result.suggestions.empty()) {
        line(E("💡 ") + "Suggested Fixes:");
        for (std::size_t i = 0; i < result.suggestions.size(); ++i) {
            // Numbered from 1 while the index runs from 0. A line break inside a suggestion is
            // flattened by line, so each number keeps to one line.
            line("  " + std::to_string(i + 1) + ". " + result.suggestions[i]);
        }
        line("");
    }
}

void TextReportWriter::appStoreReadiness()
{
    if (const auto& r = result.appStoreReadiness) {
        line(E("📋 ") + L::text(in, "App Store Readiness"));
        // The heading is looked up in the bundle, while the items are printed as they stand in the
        // result. An empty list would leave a bare heading, which is why each caller tests its
        // list first.
        auto bullets = [&](std::string_view heading, const std::vector<std::string>& list) {
            line("  " + L::text(in, heading) + ":");
            for (const auto& item : list) {
                line("    • " + item);
            }
        };
        if (!r->checklistToFix.empty()) {
            bullets("To fix before submission", r->checklistToFix);
        }
        if (!r->checklistOk.empty()) {
            bullets("Checks passed", r->checklistOk);
        }
        if (!r->missingRequiredPlistKeys.empty()) {
            line("  " + L::text(in, "Missing required Info.plist keys") + ": " + join(r->missingRequiredPlistKeys));
        }
        if (!r->usageDescriptionGaps.empty()) {
            bullets("Usage description gaps", r->usageDescriptionGaps);
        }
        // Size warnings have no heading, and neither do the icon warnings below; each is a bullet
        // directly under the section's title.
        for (const auto& w : r->sizeWarnings) {
            line("  • " + w);
        }
        if (!r->binaryArchitectures.empty()) {
            line("  " + L::text(in, "Architectures") + ": " + join(r->binaryArchitectures));
        }
        if (!r->entitlementsList.empty()) {
            line("  " + L::text(in, "Entitlements") + " (" + std::to_string(r->entitlementsList.size()) + "):");
            for (const auto& item : r->entitlementsList) {
                line("    • " + item);
            }
        }
        for (const auto& w : r->iconWarnings) {
            line("  • " + w);
        }
        // Needs both halves, as the line shows them together, such as "1.2 (45)". If one is absent
        // the other is not printed either.
        if (r->versionShort && r->versionBuild) {
            line("  " + L::text(in, "Version (short / build)") + ": " + *r->versionShort + " (" + *r->versionBuild + ")");
        }
        if (r->exportComplianceUsesEncryption) {
            line("  " + L::text(in, "App may use encryption; declare in App Store Connect (Export Compliance)"));
        }
        if (!r->deprecatedAPIsDetected.empty()) {
            line("  " + L::text(in, "Deprecated APIs detected") + ": " + join(r->deprecatedAPIsDetected));
        }
        if (r->swiftRuntimePresent) {
            line("  " + L::text(in, "Swift runtime present"));
        }
        // Metrics may be present without a single detected language, and in that case there is no
        // summary worth a line.
        if (r->languageMetrics && !r->languageMetrics->detectedLanguages().empty()) {
            line("  " + L::text(in, "Language (binary)") + ": " + r->languageMetrics->detectionSummary());
        }
        // Printed whichever way it turns out, so a missing launch screen is named and not passed
        // over like an empty list.
        line("  " + L::text(in, "Launch screen") + ": " + L::text(in, r->launchScreenPresent ? "Present" : "Missing"));
        line("");
    }
}

void TextReportWriter::accessibility()
{
    if (const auto& a = result.accessibilityNutritionLabels) {
        line(E("♿️ ") + L::text(in, "Accessibility Nutrition Labels"));
        // The adjacent literals are joined into one text before the lookup. The blank at the end
        // of each part belongs to it; losing one would change the text that is looked up.
        line("  " + L::text(in, "Accessibility Nutrition Labels help users learn if an app will be accessible to them "
                                "before they download. You declare supported features in App Store Connect."));
        line("  " + L::text(in, "Quorvane only detects build-time signals (e.g. Dark Interface from Info.plist). "
                                "VoiceOver, Voice Control, Larger Text, and other features require manual evaluation "
                                "and must be indicated in App Store Connect."));
        line("  Status: " + L::text(in, a->needsAttention() ? "Recommendations below" : "No issues detected"));
        if (!a->detectedSignals.empty()) {
            line("  " + L::text(in, "Signals detected from this build") + ":");
            for (const auto& s : a->detectedSignals) {
                line("    • " + s);
            }
        }
        // Walks the enum and not the map, so the labels come in the order of the enum's cases. An
        // entry of the map whose key is no such case is not printed.
        for (const auto key : json::allCases<AccessibilityNutritionLabelKey>()) {
            const std::string raw(json::toText(key));
            const auto it = a->signalsByLabel.find(raw);
            // A label without signals is skipped before its heading is written, whether it is
            // absent from the map or has an empty list.
            if (it == a->signalsByLabel.end() || it->second.empty()) {
                continue;
            }
            line("  " + raw + ":");
            for (const auto& s : it->second) {
                line("    • " + s);
            }
        }
        if (!a->recommendations.empty()) {
            line("  " + L::text(in, "Recommendations") + ":");
            for (const auto& s : a->recommendations) {
                line("    • " + s);
            }
        }
        // From here to the end of the section the text is general advice, printed whatever signals
        // were found.
        line("  " + L::text(in, "Features you can declare in App Store Connect") + ":");
        line("    " + L::text(in, "VoiceOver, Voice Control, Larger Text, Dark Interface, Differentiate Without Color "
                                  "Alone, Sufficient Contrast, Reduced Motion, Captions, Audio Descriptions"));
        line("  " + L::text(in, "Next steps (from Apple)") + ":");
        // The braced list works in a range-for because all its elements are plain literals of one
        // type. Each step is one lookup, however many literals it is split into.
        for (const auto step :
             {"Identify your app's common tasks (first launch, login, purchase, settings + primary functionality). "
              "Users must be able to complete all common tasks using each feature you indicate.",
              "Audit your app per device (iPhone, iPad, Mac, etc.) and evaluate each Accessibility Nutrition Labels "
              "feature against Apple's evaluation criteria.",
              "In App Store Connect: Manage Accessibility Nutrition Labels for each app version and device. Add an "
              "accessibility URL to share more details (optional)."}) {
            line("    • " + L::text(in, step));
        }
        line("  " + L::text(in, "Apple does not assign a score. You indicate support (Yes/No) per feature in App Store "
                                "Connect after meeting the evaluation criteria."));
        line("  " + L::text(in, "Evaluation criteria (Apple)") + ":");
        // Fetched once before the loop, so all links below are built from the same settings.
        const auto settings = ReportSettings::current();
        // Runs over the fixed table of features, not over what this build showed. The path of each
        // feature's criteria is appended straight to the URL, whose path ends in "/".
        for (const auto& f : AccessibilityEvaluationCriteria::features) {
            line("    • " + std::string(f.name) + ": " +
                 L::text(in, f.buildTimeCheckable ? "Build-time check" : "Manual evaluation") + " — " +
                 settings.appleURL("/help/app-store-connect/manage-app-accessibility/") + std::string(f.criteriaPath));
        }
        line("");
    }
}

void TextReportWriter::connectChecklist()
{
    // The items are picked by the catalog from this result and already come in the language of the
    // bundle, so they are printed without another lookup.
    if (const auto checklist = AppIssueCatalog::appStoreConnectChecklist(result, in); !checklist.empty()) {
        line(E("📝 ") + L::text(in, "App Store Connect Checklist (verify manually)"));
        line("  " + L::text(in, "Quorvane analyses the build artifact and cannot see your App Store Connect metadata. "
                                "These gates live there — verify each before you press Submit for Review. Items were "
                                "tailored to signals found in this build."));
        for (std::size_t i = 0; i < checklist.size(); ++i) {
            line("  " + std::to_string(i + 1) + ". " + checklist[i]);
        }
        line("");
    }
}

}  // namespace

// Evaluates the scan, then passes it on to the other overload. The same bundle goes to both steps,
// or the verdict's sentences and the headings could differ in language. The temporary scan lives
// until the call has returned, and the text returned does not refer to it.
std::string textReport(const ScanResult& result, bool useEmoji, const LocalizationBundle& in)
{
    return textReport(EvaluatedScan::evaluate(result, in), useEmoji, in);
}

// For a caller that already holds an evaluated scan: its verdict is used as it is, with no second
// evaluation. The writer is a temporary used within this one expression, so its references stay
// valid throughout.
std::string textReport(const EvaluatedScan& scan, bool useEmoji, const LocalizationBundle& in)
{
    return TextReportWriter(scan, useEmoji, in).write();
}

}  // namespace quorvane::ReportGenerator
