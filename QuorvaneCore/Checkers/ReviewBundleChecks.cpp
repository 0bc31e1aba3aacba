// Bundle structure, network text scans, provisioning profile and App Clips.

#include "QuorvaneCore/Checkers/AppStoreReviewExtrasChecker.hpp"

#include "QuorvaneCore/Formats/BinaryInspector.hpp"
#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Formats/BundleModel.hpp"
#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>

namespace quorvane {

namespace stdfs = std::filesystem;
using checkers::docURL;

namespace {

// Inspects an app bundle, through a BundleModel when one is passed, and turns what it sees into
// findings, text lines or plain values. The text scans return hosts lower-cased, sorted and
// without duplicates. The profile check compares two sets of entitlement keys, and the App Clips
// check weighs each clip's size against its minimum system version before looking at its plist. A
// profile or folder that cannot be read gives an empty result, whereas an absent plist inside an
// extension or a clip is itself a finding. The only shared data are constant tables, so the
// methods can be called in any order.
constexpr std::string_view kIgnoredHostSuffixes[] = {"apple.com", "icloud.com", "localhost", ".local"};

// File endings that have the shape of a host name's last label. isPlausibleDomain compares them
// with a lower-cased label, so entries must be lower case and carry no dot. The views point at
// literals, which outlive the static set.
const std::set<std::string_view>& domainFileExtensions()
{
    static const std::set<std::string_view> set{
        "dylib", "framework", "bundle", "a",    "o",     "plist",    "json", "png",   "jpg",  "jpeg", "gif",
        "pdf",   "car",       "nib",    "storyboardc", "strings", "lproj", "xcprivacy", "momd", "mom", "db",
        "sqlite", "dat",      "bin",    "ttf",  "otf",   "css",      "js",   "html",  "txt",  "md",   "h",
        "m",     "swift",     "cpp",    "cc",   "metallib", "scn",   "usdz", "mp3",   "mp4",  "mov",  "wav",
        "caf",   "aiff",      "zip",    "tar",  "gz",    "log",      "tmp",  "cache", "lock"};
    return set;
}

// An allow list: a candidate whose last label is not here is dropped even when the rest looks like
// a host. This keeps dotted identifiers such as "foo.barbaz" out of the domain list, at the cost
// of adding an entry for each further ending to be recognised.
const std::set<std::string_view>& domainTopLevelLabels()
{
    static const std::set<std::string_view> set{
        "com", "net", "org", "io",  "co",  "app",  "dev",  "ai",  "cloud", "info",   "gg",   "me",
        "tv",  "fm",  "us",  "uk",  "de",  "fr",   "es",   "it",  "nl",    "ru",     "cn",   "jp",
        "kr",  "br",  "ca",  "au",  "in",  "eu",   "xyz",  "tech", "store", "online", "site", "live",
        "edu", "gov", "mil", "int", "biz", "to",   "ly",   "sh",  "cc"};
    return set;
}

// In an extension, a key whose value is an empty or blank string counts as missing too.
// NSExtension is normally a dictionary, so for it only presence matters.
constexpr std::string_view kExtensionRequiredKeys[] = {"CFBundleIdentifier", "CFBundleVersion",
                                                       "CFBundleShortVersionString", "NSExtension"};
// For a clip only presence is tested. NSAppClip is left out because its absence is a separate
// warning, not part of this error.
constexpr std::string_view kAppClipRequiredKeys[] = {"CFBundleIdentifier", "CFBundleVersion",
                                                     "CFBundleShortVersionString"};

// Provisioning profiles are small signed containers; anything larger is not one.
constexpr std::size_t kMaxProfileBytes = 4u * 1024u * 1024u;

constexpr std::int64_t kMiB = 1'048'576;

// std::unique removes only neighbouring duplicates, so the sort has to come first. It also makes
// the result independent of where the matches stood in the text.
std::vector<std::string> sortedUnique(std::vector<std::string> items)
{
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    return items;
}

// Decodes the label to scalars by hand, then asks text::hasNumericValue about each one, so digits
// outside ASCII count as well. "42" gives true and "4a" gives false. An empty label gives false,
// which all_of alone would not.
bool allNumeric(std::string_view label)
{
    // Every scalar of the label has a numeric value.
    const std::u32string scalars = [&] {
        std::u32string out;
        std::size_t i = 0;
        while (i < label.size()) {
            const auto b0 = static_cast<unsigned char>(label[i]);
            char32_t cp = b0;
            std::size_t width = 1;
            // Each width is taken only if all its bytes lie inside the label. A sequence cut off
            // at the end falls through to width 1 with the raw byte as its scalar, so the loop
            // always advances and never reads past the end.
            if (b0 >= 0xF0 && i + 3 < label.size()) {
                cp = ((b0 & 0x07u) << 18) | ((static_cast<unsigned char>(label[i + 1]) & 0x3Fu) << 12) |
                     ((static_cast<unsigned char>(label[i + 2]) & 0x3Fu) << 6) |
                     (static_cast<unsigned char>(label[i + 3]) & 0x3Fu);
                width = 4;
            } else if (b0 >= 0xE0 && i + 2 < label.size()) {
                cp = ((b0 & 0x0Fu) << 12) | ((static_cast<unsigned char>(label[i + 1]) & 0x3Fu) << 6) |
                     (static_cast<unsigned char>(label[i + 2]) & 0x3Fu);
                width = 3;
            } else if (b0 >= 0xC0 && i + 1 < label.size()) {
                // For the bytes C3 A9 this gives (0x03 << 6) | 0x29 = 0xE9. The longer forms work
                // the same way, with six bits from each following byte.
                cp = ((b0 & 0x1Fu) << 6) | (static_cast<unsigned char>(label[i + 1]) & 0x3Fu);
                width = 2;
            }
            out.push_back(cp);
            i += width;
        }
        return out;
    }();
    return !scalars.empty() &&
           std::all_of(scalars.begin(), scalars.end(), [](char32_t c) { return text::hasNumericValue(c); });
}

// Reads each byte as the code point of the same value, so any byte sequence becomes well-formed
// UTF-8. The result can be longer than the input, up to twice its size, and the reserve covers
// only the pure ASCII case.
std::string latin1ToUTF8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            // Byte 0xE9 becomes 0xC3 0xA9: the top two bits go into the lead byte and the low six
            // into the continuation byte. Two bytes are enough because no value exceeds 0xFF.
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

// Maps the long spellings of three entitlements to their short ones and passes other keys through
// unchanged. checkProvisioningProfile applies it to both sides of its comparison; applied to one
// side only, the same entitlement in two spellings would be reported as missing.
std::string aliasEntitlement(const std::string& key)
{
    if (key == "com.apple.application-identifier") {
        return "application-identifier";
    }
    if (key == "com.apple.security.get-task-allow") {
        return "get-task-allow";
    }
    if (key == "com.apple.developer.aps-environment") {
        return "aps-environment";
    }
    return key;
}

// The size in MiB with one decimal, as the finding writes it.
IssueTextArgument mebibytes(std::int64_t bytes)
{
    return IssueTextArgument::decimal(static_cast<double>(bytes) / static_cast<double>(kMiB));
}

}  // namespace

// Looks only at the top level of the bundle and returns the folder names without their ending, so
// "en.lproj" gives "en". The names are sorted because the listing order is not relied on. A failed
// listing gives an empty vector, which callers cannot tell from a bundle without localizations.
std::vector<std::string> AppStoreReviewExtrasChecker::bundledLocalizations(const stdfs::path& appPath,
                                                                           const BundleModel* model)
{
    std::vector<std::string> names;
    const auto entries = bundle::listFolder(model, appPath, appPath);
    if (!entries) {
        return names;
    }
    for (const auto& entry : *entries) {
        const stdfs::path name = entry.path().filename();
        if (name.extension() == ".lproj" && name.stem() != "") {
            names.push_back(text::buildPathText(name.stem()));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Applies the cheap rejections first and the allow list last. The comparisons are case-sensitive
// against lower-case tables, so the caller must pass lower-cased text, as detectNetworkDomains
// does.
bool AppStoreReviewExtrasChecker::isPlausibleDomain(std::string_view candidate)
{
    if (candidate.empty()) {
        return false;
    }
    for (const auto suffix : kIgnoredHostSuffixes) {
        if (candidate.ends_with(suffix)) {
            return false;
        }
    }
    // These are searched anywhere in the candidate, not just at its end, so "api.example.com" is
    // rejected as a placeholder host.
    if (candidate.find("example.") != std::string_view::npos || candidate.find(".invalid") != std::string_view::npos) {
        return false;
    }
    const auto labels = checkers::splitNonEmpty(candidate, '.');
    if (labels.size() < 2) {
        return false;
    }
    if (domainFileExtensions().contains(labels.back())) {
        return false;
    }
    // A single numeric label is enough to reject, which removes version-like text: "1.2.com" fails
    // on its first label, while "s3.site.com" passes because "s3" also holds a letter.
    if (std::any_of(labels.begin(), labels.end(), [](const std::string& label) { return allNumeric(label); })) {
        return false;
    }
    return domainTopLevelLabels().contains(labels.back());
}

// Copies the text without its property list DOCTYPE declarations. Such a declaration normally
// refers to its DTD through a plain http address, which detectInsecureHTTPHosts would otherwise
// match as a host used by the app.
std::string AppStoreReviewExtrasChecker::withoutPropertyListDoctypes(std::string_view text)
{
    static constexpr std::string_view opening = "<!DOCTYPE plist";
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    // Here from is the first byte not yet copied or dropped, and at is the next declaration. Each
    // pass moves from beyond at, so the loop ends.
    for (std::size_t at = text.find(opening); at != std::string_view::npos; at = text.find(opening, from)) {
        // The declaration ends at its ">" on the same line; one left open is kept.
        const std::size_t close = text.find_first_of(">\n", at + opening.size());
        // No ">" before the line break or the end of the text means the declaration is open. Only
        // the opening words are copied and the search resumes after them, so the text that follows
        // is still scanned for further declarations.
        if (close == std::string_view::npos || text[close] != '>') {
            out.append(text.substr(from, at + opening.size() - from));
            from = at + opening.size();
            continue;
        }
        // Copies what precedes the declaration and skips past its ">". With "a<!DOCTYPE plist
        // X>b", "a" is copied here and "b" by the final append.
        out.append(text.substr(from, at - from));
        from = close + 1;
    }
    out.append(text.substr(from));
    return out;
}

// Finds host-shaped text with a pattern, then lets isPlausibleDomain drop file names, version
// numbers and unlisted endings. The pattern limits a label to 1 + 61 + 1 = 63 characters and the
// last label to 2 to 24 letters. The shape passed along describes the same matches, so the two
// must be changed together.
std::vector<std::string> AppStoreReviewExtrasChecker::detectNetworkDomains(std::string_view text)
{
    std::vector<std::string> domains;
    // A host name is made of letters, digits, dots and hyphens and holds a dot.
    static constexpr text::RegexMatchShape hostShape{"(?i)[a-z0-9.\\-]", "."};
    for (const auto& match : checkers::regexMatches(
             R"((?i)\b(?:[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?\.)+[a-z]{2,24}\b)", text, searchTextCap, 0, hostShape)) {
        // Lower-casing comes before the filter, whose tables are lower case, and before the
        // duplicate removal, so "API.Site.com" and "api.site.com" end up as one entry.
        std::string lowered = text::lowercased(match);
        if (isPlausibleDomain(lowered)) {
            domains.push_back(std::move(lowered));
        }
    }
    return sortedUnique(std::move(domains));
}

std::vector<std::string> AppStoreReviewExtrasChecker::detectInsecureHTTPHosts(std::string_view text)
{
    std::vector<std::string> hosts;
    static constexpr text::RegexMatchShape urlShape{"(?i)[a-z0-9.:/\\-]", "http://"};
    for (const auto& match :
         checkers::regexMatches(R"((?i)http://([a-z0-9.-]+\.[a-z]{2,24}))", text, searchTextCap, 1, urlShape)) {
        hosts.push_back(text::lowercased(match));
    }
    return sortedUnique(std::move(hosts));
}

// Gives the English form of appExtensionTexts. It does not sort, because that method already
// returns its lines in English order.
std::vector<std::string> AppStoreReviewExtrasChecker::checkAppExtensions(const stdfs::path& appPath,
                                                                         const BundleModel* model)
{
    std::vector<std::string> lines;
    for (const IssueText& text : appExtensionTexts(appPath, model)) {
        lines.push_back(text.english());
    }
    return lines;
}

// Checks each ".appex" entry directly under PlugIns. A missing Info.plist yields one line and ends
// the work on that extension; otherwise missing keys and a missing privacy manifest are reported
// independently, so one extension can yield two lines.
std::vector<IssueText> AppStoreReviewExtrasChecker::appExtensionTexts(const stdfs::path& appPath,
                                                                      const BundleModel* model)
{
    std::vector<IssueText> lines;
    const stdfs::path plugIns = appPath / "PlugIns";
    const auto entries = bundle::listFolder(model, appPath, plugIns);
    if (!entries) {
        return lines;
    }
    for (const auto& entry : *entries) {
        const stdfs::path nameComponent = entry.path().filename();
        const std::string name = text::buildPathText(nameComponent);
        if (!name.ends_with(".appex")) {
            continue;
        }
        const stdfs::path folder = plugIns / nameComponent;
        const auto plist = bundle::readDictionary(model, appPath, folder / "Info.plist");
        if (!plist) {
            lines.emplace_back("finding.extension.missingPlist", std::vector<IssueTextArgument>{name});
            continue;
        }
        std::vector<std::string> missing;
        for (const auto key : kExtensionRequiredKeys) {
            const PropertyList* value = plist->get(key);
            // Only strings are tested for blank content. A value of another type counts as
            // present, whatever it holds.
            const bool absent =
                value == nullptr || (value->isString() && text::trimmedWhitespaceAndNewlines(*value->stringValue()).empty());
            if (absent) {
                missing.emplace_back(key);
            }
        }
        if (!missing.empty()) {
            lines.emplace_back("finding.extension.missingKeys",
                               std::vector<IssueTextArgument>{name, checkers::join(missing, ", ")});
        }
        if (!bundle::itemExists(appPath, folder / "PrivacyInfo.xcprivacy")) {
            lines.emplace_back("finding.extension.missingManifest", std::vector<IssueTextArgument>{name});
        }
    }
    // In the order of their English lines.
    std::vector<std::pair<std::string, IssueText>> ordered;
    // Each English text is built once and kept as the sort key beside its line, so the comparison
    // does not have to format both lines again.
    for (IssueText& line : lines) {
        std::string english = line.english();
        ordered.emplace_back(std::move(english), std::move(line));
    }
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    lines.clear();
    for (auto& [english, line] : ordered) {
        lines.push_back(std::move(line));
    }
    return lines;
}

// Returns a path only when Info.plist names an executable and a regular file of that name exists
// directly in the bundle. Every other case gives nullopt, with no hint as to which step failed.
std::optional<stdfs::path> AppStoreReviewExtrasChecker::mainExecutablePath(const stdfs::path& appPath,
                                                                          const BundleModel* model)
{
    const auto plist = readPlistDictionary(appPath / "Info.plist", model);
    if (!plist) {
        return std::nullopt;
    }
    const PropertyList* name = plist->get("CFBundleExecutable");
    if (name == nullptr || !name->isString() || name->stringValue()->empty()) {
        return std::nullopt;
    }
    // The name must stay a single component inside the bundle.
    const stdfs::path component(*name->stringValue());
    // A value such as "../Other" or "/bin/x" has a parent path. The names "." and ".." have none,
    // so they need their own tests. The check must precede the join below, since joining an
    // absolute path would replace appPath altogether.
    if (component.has_parent_path() || component == "." || component == "..") {
        return std::nullopt;
    }
    const stdfs::path executable = appPath / component;
    if (!checkers::isRegularFile(executable)) {
        return std::nullopt;
    }
    return executable;
}

// ---------------------------------------------------------------- provisioning

std::vector<ReadinessFinding> AppStoreReviewExtrasChecker::checkProvisioningProfile(
    const stdfs::path& appPath, const std::vector<std::string>& entitlements, const BundleModel* model)
{
    std::vector<ReadinessFinding> findings;
    // A missing embedded profile gives no finding, because the read then returns nothing.
    const auto bytes = bundle::readFile(model, appPath, appPath / "embedded.mobileprovision", kMaxProfileBytes);
    if (!bytes) {
        return findings;
    }
    const std::string_view data(*bytes);
    const std::size_t start = data.find("<?xml");
    // The property list is plain text embedded in the binary signed container, so it is cut out by
    // its markers: from the first "<?xml" to the last "</plist>", including the closing tag.
    const std::size_t endMarker = data.rfind("</plist>");
    if (start == std::string_view::npos || endMarker == std::string_view::npos) {
        return findings;
    }
    const std::size_t end = endMarker + std::string_view("</plist>").size();
    // Guards the subtraction below. If the only closing tag came before the opening marker, end -
    // start would wrap around to a huge length.
    if (end <= start) {
        return findings;
    }
    const auto profile = PropertyList::parse(latin1ToUTF8(data.substr(start, end - start)));
    if (!profile || !profile->isDictionary()) {
        return findings;
    }
    const PropertyList* granted = profile->get("Entitlements");
    if (granted == nullptr || !granted->isDictionary()) {
        return findings;
    }
    std::set<std::string> profileKeys;
    for (const auto& [key, value] : granted->entries()) {
        profileKeys.insert(aliasEntitlement(key));
    }
    // A set, so two spellings of one entitlement are reported once, and in alphabetical order,
    // which keeps the findings stable between runs.
    std::set<std::string> missing;
    for (const auto& key : entitlements) {
        std::string aliased = aliasEntitlement(key);
        // Keys ending in ".*" are wildcard patterns, not names that could be looked up in the
        // profile, so they are never reported as missing.
        if (!profileKeys.contains(aliased) && !aliased.ends_with(".*")) {
            missing.insert(std::move(aliased));
        }
    }
    static constexpr std::string_view docPath = "/help/account/manage-identifiers/enable-app-capabilities/";
    const std::vector<std::string> missingKeys(missing.begin(), missing.end());
    // At most kMaxFindingsPerKey keys get a finding of their own. The complete list then goes to
    // moreValuesFinding, which may add one more.
    for (std::size_t i = 0; i < missingKeys.size() && i < checkers::kMaxFindingsPerKey; ++i) {
        const std::string& key = missingKeys[i];
        findings.push_back(ReadinessFinding::keyed(
            "entitlements", ReadinessSeverity::error,
            "entitlements.provisioningMismatch." + findingIDSuffix(key).substr(0, 40),
            IssueText("finding.entitlements.provisioningMismatch", {key, std::string(checkers::developerSiteHost)}),
            docURL(docPath)));
    }
    if (auto more = checkers::moreValuesFinding(missingKeys, "Entitlements", "entitlements", ReadinessSeverity::error,
                                                "entitlements.provisioningMismatch", docPath)) {
        findings.push_back(std::move(*more));
    }
    return findings;
}

// ---------------------------------------------------------------- App Clips

std::optional<std::int64_t> AppStoreReviewExtrasChecker::directorySize(const stdfs::path& folder,
                                                                       const BundleModel* model)
{
    // The folder is passed as its own root, so the size is measured relative to the clip and not
    // to the app that holds it.
    return model != nullptr ? bundle::regularFileBytes(*model, folder, folder) : bundle::regularFileBytes(folder, folder);
}

// Parses the first dot-separated piece as a signed number: "16.4" gives 16. An empty piece,
// trailing characters as in "16b", or a value outside the range of int64 gives nullopt, which
// checkAppClips treats as an unknown version.
std::optional<std::int64_t> AppStoreReviewExtrasChecker::majorVersion(std::string_view version)
{
    const auto pieces = checkers::splitNonEmpty(version, '.');
    if (pieces.empty()) {
        return std::nullopt;
    }
    std::string_view first = pieces.front();
    bool negative = false;
    // std::from_chars does not accept a leading plus, so the sign is taken off by hand and put
    // back at the end.
    if (!first.empty() && (first.front() == '+' || first.front() == '-')) {
        negative = first.front() == '-';
        first.remove_prefix(1);
    }
    if (first.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [ptr, error] = std::from_chars(first.data(), first.data() + first.size(), value);
    // Both tests are needed: from_chars succeeds on "16b" and merely stops at the "b", so ptr has
    // to be compared with the end.
    if (error != std::errc() || ptr != first.data() + first.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// Visits the ".app" folders under AppClips. The size is judged before the plist is required, so a
// clip without Info.plist gets a size finding as well as the missing-plist error. The bundle name,
// made fit for an ID, ends each finding ID and so keeps clips apart.
std::vector<ReadinessFinding> AppStoreReviewExtrasChecker::checkAppClips(const stdfs::path& appPath,
                                                                        const BundleModel* model)
{
    static constexpr std::string_view sizeDoc = "/help/app-store-connect/reference/app-uploads/maximum-build-file-sizes";
    static constexpr std::string_view clipDoc = "/documentation/app_clips/creating_an_app_clip_with_xcode";
    std::vector<ReadinessFinding> findings;
    const stdfs::path clips = appPath / "AppClips";
    const auto entries = bundle::listFolder(model, appPath, clips);
    if (!entries) {
        return findings;
    }
    for (const auto& entry : *entries) {
        const stdfs::path nameComponent = entry.path().filename();
        if (nameComponent.extension() != ".app") {
            continue;
        }
        const std::string name = text::buildPathText(nameComponent);
        const std::string subject = findingIDSuffix(name);

        const stdfs::path clip = clips / nameComponent;
        // A clip must be a real folder inside the bundle.
        std::error_code ec;
        // symlink_status does not follow links, so a link to a folder is skipped. The error_code
        // form makes a failed query skip the entry too, instead of throwing.
        if (!stdfs::is_directory(stdfs::symlink_status(clip, ec))) {
            continue;
        }
        const auto plist = bundle::readDictionary(model, appPath, clip / "Info.plist");

        std::optional<std::int64_t> major;
        if (plist) {
            if (const PropertyList* minimum = plist->get("MinimumOSVersion"); minimum && minimum->isString()) {
                major = majorVersion(*minimum->stringValue());
            }
        }
        // An unknown version gets the 15 MiB limit but still counts as possibly older than 17, so
        // exceeding it is an error. With minimum 15.0, a 12 MiB clip exceeds its limit of 10; with
        // minimum 16.0, the same clip is within 15.
        const std::int64_t limitMiB = major && *major <= 15 ? 10 : 15;
        const bool maySupportBefore17 = !major || *major < 17;

        // If the size cannot be determined, no size finding is made and the plist checks still
        // run.
        if (const auto size = directorySize(clip, model)) {
            const std::int64_t bytes = *size;
            const IssueTextArgument shown = mebibytes(bytes);
            const auto clipFinding = [&](ReadinessSeverity severity, std::string id, const char* key) {
                findings.push_back(ReadinessFinding::keyed("appclip", severity, std::move(id) + subject,
                                                           IssueText(key, {name, shown, limitMiB}), docURL(sizeDoc)));
            };
            // The branches go from strictest to mildest, so each clip gets exactly one size
            // finding. A clip of 20 MiB is an error with minimum 16 and a warning with minimum 17,
            // while 101 MiB is an error for every version. A size exactly on a limit stays within
            // it.
            if (bytes > 100 * kMiB) {
                clipFinding(ReadinessSeverity::error, "appclip.tooLarge.", "finding.appclip.tooLarge");
            } else if (bytes > limitMiB * kMiB && maySupportBefore17) {
                clipFinding(ReadinessSeverity::error, "appclip.sizeRisk.", "finding.appclip.overLimit");
            } else if (bytes > limitMiB * kMiB) {
                clipFinding(ReadinessSeverity::warning, "appclip.sizeRisk.", "finding.appclip.overBaseLimit");
            } else {
                clipFinding(ReadinessSeverity::info, "appclip.sizeOk.", "finding.appclip.size");
            }
        }

        if (!plist) {
            findings.push_back(ReadinessFinding::keyed("appclip", ReadinessSeverity::error, "appclip.missingPlist." + subject,
                                                       IssueText("finding.appclip.missingPlist", {name}),
                                                       docURL(clipDoc)));
            continue;
        }
        if (!plist->contains("NSAppClip")) {
            findings.push_back(ReadinessFinding::keyed(
                "appclip", ReadinessSeverity::warning, "appclip.missingNSAppClip." + subject,
                IssueText("finding.appclip.missingNSAppClip", {name}),
                docURL("/documentation/bundleresources/information_property_list/nsappclip")));
        }
        std::vector<std::string> missing;
        for (const auto key : kAppClipRequiredKeys) {
            if (!plist->contains(key)) {
                missing.emplace_back(key);
            }
        }
        if (!missing.empty()) {
            findings.push_back(ReadinessFinding::keyed(
                "appclip", ReadinessSeverity::error, "appclip.missingPlistKeys." + subject,
                IssueText("finding.appclip.missingPlistKeys", {name, checkers::join(missing, ", ")}),
                docURL(clipDoc)));
        }
    }
    return findings;
}

// ---------------------------------------------------------------- platform helpers

bool AppStoreReviewExtrasChecker::targetsAppleDevicePlatform(const PropertyList& infoPlist)
{
    if (infoPlist.contains("UIDeviceFamily")) {
        return true;
    }
    const PropertyList* platform = infoPlist.get("DTPlatformName");
    if (platform == nullptr || !platform->isString()) {
        return false;
    }
    const std::string lowered = text::lowercased(*platform->stringValue());
    for (const std::string_view name : {"iphoneos", "appletvos", "watchos", "xros"}) {
        if (lowered.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Compares the paths as normalized text without touching the disk, so links are not resolved. For
// base "/b/Foo.app/" and file "/b/Foo.app/Watch/W" the result is "Watch/W". A file outside the
// base gives just its file name.
std::string AppStoreReviewExtrasChecker::bundleRelativePath(const stdfs::path& file, const stdfs::path& base)
{
    const std::string filePath = file.lexically_normal().generic_string();
    std::string basePath = base.lexically_normal().generic_string();
    while (basePath.size() > 1 && basePath.ends_with('/')) {
        basePath.pop_back();
    }
    // The closing slash makes the match stop at a component boundary; without it "/b/Foo.app2/x"
    // would count as lying inside "/b/Foo.app".
    const std::string prefix = basePath + "/";
    if (filePath.size() > prefix.size() && filePath.starts_with(prefix)) {
        return text::buildText(std::string_view(filePath).substr(prefix.size()));
    }
    return text::buildPathText(file.filename());
}

// One slice built for watchOS is enough. Failing that, the path decides: a component must be
// exactly "Watch", so "Watch/W.app/W" matches and "Watcher/W" does not. This covers slices without
// platform information.
bool AppStoreReviewExtrasChecker::isWatchBinary(std::string_view relativePath,
                                                const std::vector<BinaryInspector::MachOSliceInfo>& slices)
{
    for (const auto& slice : slices) {
        if (slice.platform && text::lowercased(*slice.platform).find("watchos") != std::string::npos) {
            return true;
        }
    }
    const auto pieces = checkers::splitNonEmpty(relativePath, '/');
    return std::find(pieces.begin(), pieces.end(), "Watch") != pieces.end();
}

}  // namespace quorvane
