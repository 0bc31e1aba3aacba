/*
 * Reads the criteria manifest, verifies the pack it announces and installs that pack's YAML files.
 * checkForUpdate turns the manifest into a CriteriaUpdateInfo, which a caller can compare with
 * installedVersion through isNewerVersion and then hand to downloadAndInstall. The archive is held
 * in memory until its digest and signature have been checked; only then is it written to a
 * temporary place inside the criteria folder, unpacked, and moved into position by renames.
 * Failures of either operation come back as a CriteriaUpdateFailure value, and a finished install
 * resets the policy caches.
 */
#include "QuorvaneCore/Criteria/CriteriaUpdater.hpp"

#include "QuorvaneCore/Criteria/CriteriaPackExtraction.hpp"
#include "QuorvaneCore/Criteria/PolicyLoader.hpp"
#include "QuorvaneCore/Infrastructure/Base64.hpp"
#include "QuorvaneCore/Infrastructure/DigestHex.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Infrastructure/Log.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <mutex>

namespace quorvane {

namespace stdfs = std::filesystem;

namespace {

constexpr std::string_view logCategory = "criteria";
// Both temporary names are placed inside the criteria folder itself, which keeps the final renames
// within one directory tree instead of copying between file systems.
constexpr std::string_view downloadName = "criteria_download.zip";
constexpr std::string_view extractName = "criteria_extract";
constexpr std::string_view versionName = "version.txt";
// An accepted version has at most 64 characters, so this leaves ample room for white space around
// it.
constexpr std::size_t maxVersionFileBytes = 4096;
// Applies to each file named in the manifest's checksums, which is read whole into memory to be
// hashed.
constexpr std::size_t maxCheckedFileBytes = 64 * 1024 * 1024;

// Compares against the six ASCII white-space characters directly, so the answer does not depend on
// the locale.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The result is a view into the caller's text and is valid only as long as that text;
// fromPreferences copies it into a string for this reason.
std::string_view trimWhitespace(std::string_view s)
{
    while (!s.empty() && isSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Lower case with every white-space character removed, for digest texts.
std::string normalisedDigest(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (!isSpace(c)) {
            // std::tolower is undefined for negative values other than EOF, and char may be
            // signed, hence the cast to unsigned char first.
            out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return out;
}

// Returns an empty string when OpenSSL fails. Callers lower-case only the expected digest, so the
// comparisons rely on hexString writing lower-case digits.
std::string sha256Hex(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        return {};
    }
    return hexString(std::span<const std::uint8_t>(digest, length));
}

// Whole numbers of a dotted version; pieces that are not numbers are dropped.
std::vector<std::int64_t> versionNumbers(std::string_view version)
{
    std::vector<std::int64_t> out;
    while (!version.empty()) {
        const auto dot = version.find('.');
        std::string_view piece = version.substr(0, dot);
        // Without a further dot the rest becomes empty, which ends the loop after this piece.
        version = dot == std::string_view::npos ? std::string_view() : version.substr(dot + 1);
        if (piece.empty()) {
            continue;
        }
        // std::from_chars does not accept a leading plus sign, so one is removed here. The check
        // after it rejects a lone "+" and keeps "+-5" from being read as -5.
        if (piece.front() == '+') {
            piece.remove_prefix(1);
            if (piece.empty() || piece.front() == '-') {
                continue;
            }
        }
        std::int64_t value = 0;
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value, 10);
        // The whole piece must be consumed and fit in 64 bits. "2.4.1" gives 2, 4, 1, while
        // "3.0-beta" gives only 3, because parsing "0-beta" stops at the dash.
        if (ec == std::errc() && end == piece.data() + piece.size()) {
            out.push_back(value);
        }
    }
    return out;
}

// A checksum name that stays inside the pack: relative, no "..", no NUL.
bool isSafeRelativeName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) {
        return false;
    }
    while (!name.empty()) {
        const auto slash = name.find('/');
        const auto component = name.substr(0, slash);
        // Whole components are compared, so "a/../b" is refused while a file called "a..b" is
        // accepted.
        if (component == "..") {
            return false;
        }
        name = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    }
    return true;
}

// symlink_status does not follow links, so a symbolic link is not regular even when it points to a
// regular file. A missing path or a failed query also gives false.
bool isRegularFile(const stdfs::path& path)
{
    std::error_code ec;
    return stdfs::symlink_status(path, ec).type() == stdfs::file_type::regular;
}

bool endsWith(std::string_view text, std::string_view suffix)
{
    // The size test must come first: with a shorter text the subtraction would wrap around and
    // substr would throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Removes the download and the unpacked folder when the install ends, however it ends.
class TemporaryItems {
public:
    // Clears both paths at the start as well as at the end. extractCriteriaPack needs this, since
    // it fails when its destination already exists.
    explicit TemporaryItems(const stdfs::path& folder)
        : download_(folder / downloadName), extract_(folder / extractName)
    {
        remove();  // leftovers of an interrupted install must not be installed
    }
    ~TemporaryItems() { remove(); }
    TemporaryItems(const TemporaryItems&) = delete;
    TemporaryItems& operator=(const TemporaryItems&) = delete;

    const stdfs::path& download() const { return download_; }
    const stdfs::path& extract() const { return extract_; }

private:
    void remove()
    {
        // The error code overloads keep this from throwing on file-system errors, which matters
        // because the destructor calls it. The code is ignored, as a missing item is the normal
        // case.
        std::error_code ec;
        stdfs::remove(download_, ec);
        stdfs::remove_all(extract_, ec);
    }
    stdfs::path download_;
    stdfs::path extract_;
};

// One mutex for the whole process, shared by all updater objects; it does not hold back an install
// running in another process.
std::mutex& installLock()
{
    static std::mutex lock;
    return lock;
}

// Built on first use and kept until the program ends, so updaters constructed without a client can
// hold a plain pointer to it.
const HTTPClient& standardClient()
{
    static const HTTPClient client;
    return client;
}

}  // namespace

// --------------------------------------------------------------------- errors

std::string CriteriaUpdaterError::description() const
{
    namespace L = LocalizedString;
    switch (code_) {
    case Code::downloadFailed:
        return L::format("Download failed: %@", {L::storedText(message_)});
    case Code::invalidManifest:
        return L::text("Invalid criteria manifest (expected version and url).");
    case Code::extractionFailed:
        return L::text("Failed to extract criteria archive.");
    case Code::checksumMismatch:
        return L::text("Criteria archive SHA-256 does not match manifest (download may be corrupted or tampered).");
    case Code::signatureInvalid:
        return L::text("Criteria archive Ed25519 signature is invalid. The file may have been tampered with.");
    }
    // Reached only if code_ holds a value outside the enum. A new Code needs its own case above,
    // or its description would be empty.
    return {};
}

std::string CriteriaUpdateFailure::description() const
{
    if (const auto* feed = feedError()) {
        return feed->description();
    }
    if (const auto* network = networkError()) {
        return network->message;
    }
    // The cause is one of three kinds and the first two have been ruled out, so this pointer is
    // not null. Another alternative in the variant would need its own branch before this line.
    return fileSystemError()->message();
}

// ------------------------------------------------------------------- settings

CriteriaUpdater::Settings CriteriaUpdater::Settings::fromPreferences(const Preferences& preferences)
{
    Settings settings;
    // A preference that is missing or only white space leaves the built-in key in place.
    if (auto key = preferences.string(publicKeyPreferenceKey); key && !trimWhitespace(*key).empty()) {
        settings.publicKey = std::string(trimWhitespace(*key));
    }
    return settings;
}

CriteriaUpdater::CriteriaUpdater() : CriteriaUpdater(Settings{}) {}

// client_ is not null after construction, so the methods use it without a check. A client passed
// in is not owned.
CriteriaUpdater::CriteriaUpdater(Settings settings, const HTTPClient* client)
    : settings_(std::move(settings)), client_(client != nullptr ? client : &standardClient())
{
}

// --------------------------------------------------------------- local state

stdfs::path CriteriaUpdater::criteriaDirectory() { return PolicyLoader::installedCriteriaDirectory(); }

// A missing or unreadable file, invalid UTF-8 and text that is not a version all give the same
// empty result, which isNewerVersion treats as nothing installed.
std::optional<std::string> CriteriaUpdater::installedVersion()
{
    const auto bytes = fs::readFile(criteriaDirectory() / versionName, maxVersionFileBytes);
    if (!bytes || !yaml::isValidUTF8(*bytes)) {
        return std::nullopt;
    }
    auto version = text::trimmedWhitespaceAndNewlines(*bytes);
    if (!isVersionText(version)) {
        return std::nullopt;
    }
    return version;
}

bool CriteriaUpdater::isVersionText(std::string_view text)
{
    // Length is counted in bytes, which equals characters here because only ASCII is accepted.
    constexpr std::size_t maxVersionLength = 64;
    const auto isLetterOrDigit = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    return !text.empty() && text.size() <= maxVersionLength && isLetterOrDigit(text.front()) &&
           std::all_of(text.begin(), text.end(), [&](char c) {
               return isLetterOrDigit(c) || c == '.' || c == '-' || c == '+' || c == '_';
           });
}

bool CriteriaUpdater::hasInstalledPack()
{
    std::error_code ec;
    const auto folder = criteriaDirectory();
    if (!stdfs::is_directory(folder, ec)) {
        return false;
    }
    for (const auto name : {PolicyLoader::FileNames::riskScoring, PolicyLoader::FileNames::riskyFrameworks,
                            PolicyLoader::FileNames::sensitiveAPIs}) {
        // Looks at the directory entry itself, so a symbolic link counts even if its target is
        // gone. One of the three names is enough.
        if (stdfs::exists(stdfs::symlink_status(folder / name, ec))) {
            return true;
        }
    }
    return false;
}

// Compares number by number from the left, and the first difference decides. "2.10" is newer than
// "2.9" because 10 > 9, though it would sort lower as text.
bool CriteriaUpdater::isNewerVersion(std::string_view announced, const std::optional<std::string>& installed)
{
    if (!installed || installed->empty()) {
        return true;
    }
    const auto a = versionNumbers(announced);
    const auto b = versionNumbers(*installed);
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        // The shorter list is padded with zeros, so "2.4" and "2.4.0" are equal and neither is
        // newer. "3.0-beta" yields 3 alone and therefore also equals "3.0".
        const std::int64_t left = i < a.size() ? a[i] : 0;
        const std::int64_t right = i < b.size() ? b[i] : 0;
        if (left != right) {
            return left > right;
        }
    }
    return false;
}

// ----------------------------------------------------------------- manifest

std::optional<CriteriaUpdateInfo> CriteriaUpdater::parseManifest(std::string_view json)
{
    // With exceptions switched off, malformed JSON gives a discarded value instead of throwing,
    // and the next test catches it.
    const auto document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        return std::nullopt;
    }
    const auto version = document.find("version");
    const auto url = document.find("url");
    if (version == document.end() || !version->is_string() || url == document.end() || !url->is_string()) {
        return std::nullopt;
    }
    CriteriaUpdateInfo info;
    info.version = version->get<std::string>();
    info.downloadURL = url->get<std::string>();
    // The version is shown (settings, notifications) and written to
    // version.txt: only a version's form is taken.
    if (!isVersionText(info.version)) {
        return std::nullopt;
    }
    // Any parseable URL is taken here; only https ones can be downloaded.
    if (const auto refusal = HTTPClient::checkURL(info.downloadURL);
        refusal && refusal->kind == HTTPErrorKind::invalidURL) {
        return std::nullopt;
    }
    // An optional field of the wrong type is treated as absent and does not make the manifest
    // invalid. The lambda refers to document, so it must not outlive this call.
    const auto optionalText = [&document](const char* key) -> std::optional<std::string> {
        const auto it = document.find(key);
        if (it == document.end() || !it->is_string()) {
            return std::nullopt;
        }
        return it->get<std::string>();
    };
    info.changelog = optionalText("changelog");
    info.sha256 = optionalText("sha256");
    info.manifestVersion = optionalText("manifest_version");
    info.signature = optionalText("signature");
    if (const auto checksums = document.find("checksums"); checksums != document.end() && checksums->is_object()) {
        std::map<std::string, std::string> map;
        // One value that is not text discards the whole map, so fileChecksums holds either every
        // entry or nothing.
        bool allText = true;
        for (const auto& [name, value] : checksums->items()) {
            if (!value.is_string()) {
                allText = false;
                break;
            }
            auto digest = value.get<std::string>();
            // The prefix is 7 characters long: "sha256:AB12" is stored as "AB12". Letter case is
            // left alone here and evened out by normalisedDigest when the digest is compared.
            if (digest.rfind("sha256:", 0) == 0) {
                digest.erase(0, 7);
            }
            map.emplace(name, std::move(digest));
        }
        if (allText) {
            info.fileChecksums = std::move(map);
        }
    }
    return info;
}

// Reports what the feed announces without looking at the installed version; whether it is newer is
// for isNewerVersion to decide.
CriteriaCheckResult CriteriaUpdater::checkForUpdate(const std::string& manifestURL, std::stop_token stop) const
{
    HTTPRequest request;
    request.url = manifestURL;
    request.timeout = settings_.timeout;
    request.maxResponseBytes = settings_.maxManifestBytes;
    // Release hosts usually answer with a redirect; each hop must stay https.
    request.maxRedirects = maxFeedRedirects;
    auto result = client_->perform(request, stop);
    // A request that got no usable response keeps its network error, while a response with an
    // unsuccessful status becomes downloadFailed below.
    if (!result.ok()) {
        return CriteriaUpdateFailure(result.error());
    }
    if (!result.response().isSuccess()) {
        return CriteriaUpdateFailure(CriteriaUpdaterError::downloadFailed("Invalid response"));
    }
    auto info = parseManifest(result.response().body);
    if (!info) {
        return CriteriaUpdateFailure(CriteriaUpdaterError::invalidManifest());
    }
    return std::move(*info);
}

// -------------------------------------------------------------- verification

std::optional<CriteriaUpdaterError> CriteriaUpdater::verifySignature(std::string_view archive,
                                                                     std::string_view signature) const
{
    // Taking the last 32 bytes accepts both key forms: for the 44-byte DER form the raw key starts
    // at offset 12, for a bare 32-byte key at offset 0. Anything shorter is refused, as the
    // subtraction below would wrap around.
    const auto key = base64Decode(settings_.publicKey);
    if (!key || key->size() < 32) {
        return CriteriaUpdaterError::signatureInvalid();
    }
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> publicKey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key->data() + key->size() - 32, 32), EVP_PKEY_free);
    if (!publicKey) {
        return CriteriaUpdaterError::signatureInvalid();
    }
    const auto signatureBytes = base64Decode(signature);
    if (!signatureBytes) {
        return CriteriaUpdaterError::signatureInvalid();
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Ed25519 does its own hashing, so no digest is named here. OpenSSL offers it only through the
    // one-shot EVP_DigestVerify, which is why the whole archive has to be in memory.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, publicKey.get()) != 1) {
        return CriteriaUpdaterError::signatureInvalid();
    }
    const int verified =
        EVP_DigestVerify(context.get(), signatureBytes->data(), signatureBytes->size(),
                         reinterpret_cast<const unsigned char*>(archive.data()), archive.size());
    // Only 1 means a valid signature. A mismatch gives 0 and other errors may give negative
    // values, so testing for non-zero would accept failures.
    if (verified != 1) {
        return CriteriaUpdaterError::signatureInvalid();
    }
    return std::nullopt;
}

// ------------------------------------------------------------------- install

std::optional<CriteriaUpdateFailure> CriteriaUpdater::downloadAndInstall(const CriteriaUpdateInfo& info,
                                                                         std::stop_token stop) const
{
    HTTPRequest request;
    request.url = info.downloadURL;
    request.timeout = settings_.timeout;
    request.maxResponseBytes = settings_.maxArchiveBytes;
    request.maxRedirects = maxFeedRedirects;
    auto result = client_->perform(request, stop);
    if (!result.ok()) {
        return CriteriaUpdateFailure(result.error());
    }
    if (!result.response().isSuccess()) {
        return CriteriaUpdateFailure(CriteriaUpdaterError::downloadFailed("Invalid response"));
    }
    const std::string archive = std::move(result).response().body;

    // The announced digest is optional, and a blank one counts as not announced. A mismatch is
    // reported separately from a bad signature, which helps to tell a damaged download apart.
    if (info.sha256) {
        if (const auto expected = text::trimmedWhitespaceAndNewlines(*info.sha256); !expected.empty()) {
            if (normalisedDigest(expected) != sha256Hex(archive)) {
                return CriteriaUpdateFailure(CriteriaUpdaterError::checksumMismatch());
            }
        }
    }
    // Unsigned packs are never installed.
    if (!info.signature) {
        return CriteriaUpdateFailure(CriteriaUpdaterError::signatureInvalid());
    }
    // Both checks run on the downloaded bytes before the lock is taken and before anything is
    // written to disk.
    if (auto invalid = verifySignature(archive, *info.signature)) {
        return CriteriaUpdateFailure(*invalid);
    }

    // One install at a time: installs share the temporary names.
    std::lock_guard install(installLock());
    const auto folder = criteriaDirectory();
    std::error_code ec;
    stdfs::create_directories(folder, ec);
    if (ec) {
        return CriteriaUpdateFailure(ec);
    }
    // Declared after the lock guard, so it is destroyed first and the temporary items are deleted
    // while the mutex is still held.
    TemporaryItems temporary(folder);
    if (auto error = fs::writeAtomically(temporary.download(), archive)) {
        return CriteriaUpdateFailure(error);
    }
    CriteriaPackLimits limits;
    limits.maxUnpackedBytes = settings_.maxUnpackedBytes;
    limits.maxEntries = settings_.maxEntries;
    if (!extractCriteriaPack(temporary.download(), temporary.extract(), limits, stop)) {
        return CriteriaUpdateFailure(CriteriaUpdaterError::extractionFailed());
    }

    // The pack root: the one folder at the top, or the top itself.
    stdfs::path root = temporary.extract();
    {
        std::vector<stdfs::directory_entry> top;
        for (stdfs::directory_iterator it(temporary.extract(), ec), end; !ec && it != end; it.increment(ec)) {
            top.push_back(*it);
        }
        // An archive holding only "pack/a.yaml" gets "pack" as its root, while one with "a.yaml"
        // and "b.yaml" at the top keeps the top. symlink_status stops a link to a folder from
        // being taken as the root.
        if (!ec && top.size() == 1 && top.front().symlink_status(ec).type() == stdfs::file_type::directory) {
            root = top.front().path();
        }
    }

    if (info.fileChecksums) {
        // Names are relative to the root chosen above, so with a single wrapping folder
        // "pack/a.yaml" is listed as "a.yaml". A listed file that cannot be read counts as a
        // mismatch.
        for (const auto& [name, expected] : *info.fileChecksums) {
            if (!isSafeRelativeName(name)) {
                return CriteriaUpdateFailure(CriteriaUpdaterError::checksumMismatch());
            }
            const auto bytes = fs::readFile(root / name, maxCheckedFileBytes);
            if (!bytes || sha256Hex(*bytes) != normalisedDigest(expected)) {
                return CriteriaUpdateFailure(CriteriaUpdaterError::checksumMismatch());
            }
        }
    }

    std::vector<std::string> yamlFiles;
    // Only regular files directly in the root whose names end in lower-case ".yaml" are picked up;
    // subfolders, links and other files stay behind and go with the temporary folder.
    for (stdfs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const auto name = it->path().filename().string();
        if (endsWith(name, ".yaml") && isRegularFile(it->path())) {
            yamlFiles.push_back(name);
        }
    }
    // Directory order is unspecified; sorting makes the order of the renames the same on each run.
    std::sort(yamlFiles.begin(), yamlFiles.end());
    if (yamlFiles.empty()) {
        log::warning(logCategory, "Criteria pack holds no YAML file; nothing installed");
        return CriteriaUpdateFailure(CriteriaUpdaterError::extractionFailed());
    }

    // Everything is checked: stage the version beside the files, then move
    // each file into place with a rename.
    const auto stagedVersion = temporary.extract() / (".version-" + fs::makeUUID());
    // Written only after the root and the YAML files have been determined, so this extra file
    // cannot affect the count of top-level entries.
    if (auto error = fs::writeAtomically(stagedVersion, info.version)) {
        return CriteriaUpdateFailure(error);
    }
    for (const auto& name : yamlFiles) {
        const auto target = folder / name;
        // A rename cannot replace a directory with a file, so a folder occupying the name is
        // removed first. An existing file needs no such step, because the rename replaces it.
        if (stdfs::symlink_status(target, ec).type() == stdfs::file_type::directory) {
            stdfs::remove_all(target, ec);
        }
        ::chmod((root / name).c_str(), 0644);
        stdfs::rename(root / name, target, ec);
        if (ec) {
            log::error(logCategory, "Could not install a criteria file: " + ec.message());
            return CriteriaUpdateFailure(ec);
        }
    }
    // Moved last, so version.txt names the new version only after every YAML file has been renamed
    // into place.
    stdfs::rename(stagedVersion, folder / versionName, ec);
    if (ec) {
        return CriteriaUpdateFailure(ec);
    }

    // Policies cached from the previous files would otherwise stay in use. The reset takes the
    // same lock under which FrameworkDetector loads its risky names.
    PolicyLoader::withPolicyLock([] { PolicyLoader::resetCaches(); });
    log::info(logCategory, "Installed criteria pack " + info.version);
    return std::nullopt;
}

}  // namespace quorvane
