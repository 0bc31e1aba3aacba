/*
 * Turns upload log text into diagnostics, one for each new pair of code and line. A file is read
 * whole and checked as UTF-8 first, then takes the same path as pasted text: terminal sequences
 * are removed, the text is cut into lines, and each line is searched for codes. Each code is
 * looked up in a fixed table, which supplies rule, status, fix and address; a code without a row
 * becomes a gap. The table is the only state shared between calls, and it does not change once
 * built.
 */
#include "QuorvaneCore/Assistance/TransporterLogParser.hpp"

#include "QuorvaneCore/Infrastructure/OutputText.hpp"
#include "QuorvaneCore/Model/AppleDeveloperSite.hpp"
#include "QuorvaneCore/Infrastructure/ByteText.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace quorvane::TransporterLogParser {
namespace {

// The help page for codes that have no page of their own: four table rows and every unknown code
// point here.
constexpr std::string_view uploadBuildsPath = "/help/app-store-connect/manage-builds/upload-builds/";
constexpr std::string_view provisioningFix =
    "Regenerate the provisioning profile so it includes every entitlement signed into the app.";

constexpr std::string_view gapFix = "Unknown ITMS code. Add this log line to the Apple upload gate matrix, then map "
                                    "it to a Quorvane rule or create a new scanner gap.";

// Makes a row for a code that a rule handles. The status is fixed, and docPath is only a path,
// turned into a full address here.
Mapping row(std::string_view rule, std::string_view fix, std::string_view docPath)
{
    return Mapping{std::string(rule), "covered", std::string(fix), AppleDeveloperSite::url(docPath)};
}

// Splits at every line break and drops empty lines. Works on bytes: the
// multi-byte breaks are matched as their UTF-8 sequences, so text that is not
// UTF-8 is split the same way and never rejected.
std::vector<std::string_view> nonEmptyLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    // Ends a line at end (exclusive) and goes on at next, which lies past the whole break. An
    // empty stretch is dropped but start still moves, so "a\n\nb" gives "a" and "b".
    const auto flush = [&](std::size_t end, std::size_t next) {
        if (end > start) {
            lines.push_back(text.substr(start, end - start));
        }
        start = next;
        i = next;
    };
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || c == '\v' || c == '\f') {
            flush(i, i + 1);
        }
        else if (c == '\r') {
            // CR LF is one break of two bytes; a CR alone is one of its own.
            flush(i, (i + 1 < text.size() && text[i + 1] == '\n') ? i + 2 : i + 1);
        }
        else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) {
            // C2 85 is U+0085. The length is tested before the second byte is read, so a C2 at the
            // very end of the text counts as an ordinary byte.
            flush(i, i + 2);
        }
        else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                 (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            // E2 80 A8 and E2 80 A9 are U+2028 and U+2029. Other characters that start with E2,
            // such as "…" (E2 80 A6), go on byte by byte.
            flush(i, i + 3);
        }
        else {
            ++i;
        }
    }
    // Takes the last line when the text does not end in a break; otherwise start equals the size
    // and nothing is added.
    flush(text.size(), text.size());
    return lines;
}

// The matches of "ITMS-\d{5}" in the line, left to right, without overlap.
// \d is any Unicode decimal digit, as in the platform's regular expressions.
std::vector<std::string> codesIn(std::string_view line)
{
    constexpr std::string_view prefix = "ITMS-";
    std::vector<std::string> codes;
    std::size_t from = 0;
    while (true) {
        const auto at = line.find(prefix, from);
        if (at == std::string_view::npos) {
            break;
        }
        auto offset = static_cast<std::int32_t>(at + prefix.size());
        // U8_NEXT works with signed 32-bit offsets, so the length is capped to what they can hold.
        const auto length = static_cast<std::int32_t>(std::min<std::size_t>(line.size(), INT32_MAX));
        int digits = 0;
        while (digits < 5 && offset < length) {
            UChar32 scalar = 0;
            U8_NEXT(line.data(), offset, length, scalar);
            // U8_NEXT moves offset past the character and gives a negative scalar for malformed
            // bytes, which end the run of digits just as a letter does.
            if (scalar < 0 || u_charType(scalar) != U_DECIMAL_DIGIT_NUMBER) {
                break;
            }
            ++digits;
        }
        if (digits == 5) {
            // Cut by byte offset and not by a fixed ten bytes, because a digit outside ASCII takes
            // more than one byte.
            codes.emplace_back(line.substr(at, static_cast<std::size_t>(offset) - at));
            // The search resumes after the match: in "ITMS-908091" the code is ITMS-90809 and the
            // last 1 is passed over.
            from = static_cast<std::size_t>(offset);
        }
        else {
            // Moving on by one byte keeps a code that starts inside a failed attempt: in
            // "ITMS-ITMS-90809" the first prefix has no digits and the second one matches.
            from = at + 1;
        }
    }
    return codes;
}

// The message cut to maxMessageBytes at a character boundary, with "…".
std::string capped(std::string message)
{
    if (message.size() <= maxMessageBytes) {
        return message;
    }
    constexpr std::string_view ellipsis = "…";
    // The ellipsis takes three bytes in UTF-8, so at most 4096 - 3 = 4093 bytes of the message
    // stay and the result keeps within the limit.
    auto cut = maxMessageBytes - ellipsis.size();
    // message[cut] is the first byte to be dropped. If it is a continuation byte, the cut would
    // split a character, so the whole character goes.
    while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) {
        --cut;  // back to the start of the character
    }
    message.resize(cut);
    message += ellipsis;
    return message;
}

// The line with "ERROR ITMS" turned into "ITMS", every other "ERROR"
// removed, trimmed, and capped.
std::string cleanedMessage(std::string_view line)
{
    // The inner replacement runs first and takes the space along with the word: "[1] ERROR
    // ITMS-90809" becomes "[1] ITMS-90809". Removing plain "ERROR" first would leave two spaces
    // there.
    const std::string message = bytes::replacingAll(bytes::replacingAll(line, "ERROR ITMS", "ITMS"), "ERROR", "");
    return capped(text::trimmedWhitespaceAndNewlines(message));
}

// Fills a diagnostic from the table row of the code. For an unknown code quorvaneRule is left as
// the type sets it, and the status "gap" tells the two cases apart.
ITMSDiagnostic makeDiagnostic(std::string code, std::string message)
{
    ITMSDiagnostic d;
    d.message = std::move(message);
    const auto& table = mappings();
    if (const auto it = table.find(code); it != table.end()) {
        d.quorvaneRule = it->second.rule;
        d.status = it->second.status;
        d.fix = it->second.fix;
        d.docURL = it->second.docURL;
    }
    else {
        d.status = "gap";
        d.fix = std::string(gapFix);
        d.docURL = AppleDeveloperSite::url(uploadBuildsPath);
    }
    // Moved only now, because the lookup above still needed the code.
    d.code = std::move(code);
    return d;
}

// Whole-text check; the text is at most maxFileBytes long here.
bool isValidUTF8(std::string_view bytes)
{
    // The loop below counts in signed 32-bit offsets, so a longer text is refused before the size
    // is narrowed.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        return false;
    }
    const auto length = static_cast<std::int32_t>(bytes.size());
    std::int32_t i = 0;
    while (i < length) {
        UChar32 scalar = 0;
        U8_NEXT(bytes.data(), i, length, scalar);
        if (scalar < 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The table is a function-local static, so the language builds it on the first call and makes
// other threads wait until it is ready. emplace keeps an existing entry: a second row for the same
// code would be ignored without notice.
const std::map<std::string, Mapping, std::less<>>& mappings()
{
    static const std::map<std::string, Mapping, std::less<>> table = [] {
        std::map<std::string, Mapping, std::less<>> m;
        m.emplace("ITMS-90809", row("deprecated.uiwebview",
                                    "Remove UIWebView references and rebuild with WKWebView only.",
                                    "/documentation/uikit/uiwebview"));
        m.emplace("ITMS-91053",
                  row("privacy.requiredReasonMissing.*",
                      "Add the missing NSPrivacyAccessedAPITypes entry and approved reason code to "
                      "PrivacyInfo.xcprivacy.",
                      "/documentation/bundleresources/privacy_manifest_files/describing_use_of_required_reason_api"));
        m.emplace("ITMS-91059", row("privacy.mainManifestMissing",
                                    "Add PrivacyInfo.xcprivacy to the main app target and declare detected Required "
                                    "Reason APIs.",
                                    "/documentation/bundleresources/privacy-manifest-files"));
        m.emplace("ITMS-90163", row("entitlements.provisioningMismatch.*", provisioningFix, uploadBuildsPath));
        m.emplace("ITMS-90164", row("entitlements.provisioningMismatch.*", provisioningFix, uploadBuildsPath));
        m.emplace("ITMS-90086", row("architecture.*",
                                    "Rebuild all embedded binaries for device arm64 and remove unsupported slices.",
                                    uploadBuildsPath));
        m.emplace("ITMS-90203", row("architecture.*",
                                    "Rebuild all embedded binaries for device arm64 and remove simulator slices.",
                                    uploadBuildsPath));
        m.emplace("ITMS-90032", row("icon.*",
                                    "Fix AppIcon assets: required sizes, 1024x1024 marketing icon, and no alpha.",
                                    "/design/human-interface-guidelines/app-icons"));
        return m;
    }();
    return table;
}

std::vector<ITMSDiagnostic> parse(std::string_view given)
{
    // A log copied from a CI page or a terminal keeps its colours.
    const std::string cleaned = text::withoutTerminalSequences(given);
    // The lines and the keys of lineNumbers are views into cleaned, so that string must stay alive
    // and unchanged until the loop ends.
    const std::string_view text = cleaned;
    std::vector<ITMSDiagnostic> out;
    // A pair of code and line is seen once. Lines that repeat word for word
    // share one number, so the set holds short keys however long the lines.
    std::unordered_map<std::string_view, std::size_t> lineNumbers;
    std::unordered_set<std::string> seen;
    for (const auto line : nonEmptyLines(text)) {
        // A new line gets the number of lines known so far, 0 for the first; a repeated line finds
        // its old entry and keeps that number.
        const auto number = lineNumbers.emplace(line, lineNumbers.size()).first->second;
        std::optional<std::string> message;  // cleaned once per line, when first needed
        for (auto& code : codesIn(line)) {
            // The key is the code, a separator and the line number, such as ITMS-90809, 0x1F, 0.
            // The same code on a different line has another key and is reported again.
            std::string key = code;
            key += '\x1F';
            key += std::to_string(number);
            if (!seen.insert(std::move(key)).second) {
                continue;
            }
            if (!message) {
                message = cleanedMessage(line);
            }
            // The message is copied, not moved, because further codes on this line need it too.
            out.push_back(makeDiagnostic(std::move(code), *message));
            // Tested right after each addition, so the list ends at exactly maxDiagnostics, even
            // in the middle of a line.
            if (out.size() == maxDiagnostics) {
                return out;
            }
        }
    }
    return out;
}

std::optional<std::vector<ITMSDiagnostic>> parseFile(const std::filesystem::path& path, std::string* error)
{
    // Cleared so that an error left by an earlier call is not reported as the reason. If it is
    // still 0 after a failed read, the general message is used.
    errno = 0;
    const auto bytes = fs::readFile(path, maxFileBytes);
    if (!bytes) {
        if (error != nullptr) {
            *error = errno != 0 ? "The file could not be read: " + std::generic_category().message(errno)
                                : std::string("The file could not be read: not a regular file or too large.");
        }
        return std::nullopt;
    }
    // parse itself works on bytes and would accept such text, so the refusal has to come before
    // it.
    if (!isValidUTF8(*bytes)) {
        if (error != nullptr) {
            *error = "The file is not valid UTF-8 text.";
        }
        return std::nullopt;
    }
    return parse(*bytes);
}

}  // namespace quorvane::TransporterLogParser
