/*
 * Takes criteria packs from manifest to installed files against a server on the same machine, and
 * checks what is left on disk after success, refusal and cancellation. The fixture points the data
 * folder at a temporary directory, stores response bodies by path and signs archives with a key
 * made for the run, which the updater is told to accept. A typical test announces an archive,
 * changes one part of the returned manifest, runs the install and then inspects the criteria
 * folder. Environment variables and the PolicyLoader caches are shared by the whole process, so
 * the fixture sets them before each of its tests and puts them back afterwards. Version
 * comparison, manifest parsing, error texts and the built-in key are tested without the fixture.
 */
#include "QuorvaneCore/Criteria/CriteriaUpdater.hpp"

#include "QuorvaneCore/Criteria/PolicyLoader.hpp"
#include "QuorvaneCore/Infrastructure/Base64.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"
#include "tests/support/LoopbackServer.hpp"
#include "tests/support/ZipBuilder.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace quorvane {
namespace {

namespace stdfs = std::filesystem;
using Code = CriteriaUpdaterError::Code;
using testing::LoopbackConnection;
using testing::LoopbackRequest;
using testing::LoopbackServer;

// ------------------------------------------------------------------ helpers

// An Ed25519 key pair made for the test run.
class SigningKey {
public:
    // The two null arguments select OpenSSL's default library context and no property query. The
    // deleter is given here because the unique_ptr holds it as a function pointer, which has no
    // usable default.
    SigningKey() : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), EVP_PKEY_free) {}

    // Base64 of the DER SubjectPublicKeyInfo, the form the feed expects.
    std::string publicKey() const
    {
        // With a null pointer passed in, i2d_PUBKEY allocates the buffer itself and the caller
        // owns it. It has to go back through OPENSSL_free, and only after the text has been
        // encoded from it.
        unsigned char* der = nullptr;
        const int length = i2d_PUBKEY(key_.get(), &der);
        std::string out = base64Encode(std::string_view(reinterpret_cast<const char*>(der), length));
        OPENSSL_free(der);
        return out;
    }

    std::string sign(std::string_view message) const
    {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        // Ed25519 does its own hashing, so the digest argument stays null. It also signs in one
        // call only: EVP_DigestSign is used in place of the update and final steps.
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key_.get());
        // On the way in this is the room in the buffer, on the way out the number of bytes
        // written. An Ed25519 signature takes exactly 64 bytes.
        std::size_t length = 64;
        std::string signature(length, '\0');
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size());
        signature.resize(length);
        return base64Encode(signature);
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
};

std::string sha256(std::string_view bytes)
{
    unsigned char digest[32];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    // The high half of each byte comes first and zeros are kept, so 0x0F gives "0f" and a digest
    // has 64 characters.
    for (unsigned i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0xF];
    }
    return out;
}

std::string upper(std::string s)
{
    for (auto& c : s) {
        // toupper is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

// A ZIP archive in memory; names ending in "/" are folders.
std::string makeZip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    testing::ZipBuilder zip;
    for (const auto& [name, content] : entries) {
        // The empty check has to come first, since back() on an empty string is undefined. The
        // content given for a folder entry is ignored.
        if (!name.empty() && name.back() == '/') {
            zip.directory(name);
        } else {
            zip.file(name, content);
        }
    }
    return zip.bytes();
}

std::string slurp(const stdfs::path& path)
{
    // A failed read becomes a text that no expected content equals, so a missing file shows up as
    // a readable mismatch and not as an exception.
    return fs::readFile(path, 1 << 20).value_or("<missing>");
}

// These texts go into packs and are compared byte for byte after an install. The values read back
// through PolicyLoader, such as NewTracker and the high threshold of 50, come from here, so a
// change to them has to be made in the expectations too.
const std::string newRisky = "risky_frameworks: [NewTracker]\nrequired_manifest_sdks: [NewSDK]\n";
const std::string newAPIs = "sensitive_apis:\n  NewCategory:\n    symbols: [newSymbol]\n"
                            "    api_type: NSPrivacyAccessedAPICategoryNew\n";
const std::string newScoring = "risk_weights: {missing_manifest_per_framework: 5, no_main_manifest: 50, "
                               "risky_framework_per_sdk: 5, sensitive_api_per_detection: 5}\n"
                               "risk_thresholds: {high: 50, medium: 25}\n"
                               "criteria_metadata: {last_verified: 2031-01-01}\n";

// The criteria folder lives under a private XDG_DATA_HOME; a loopback
// server plays the feed, serving whatever the test puts in `files`.
class CriteriaUpdaterTest : public ::testing::Test {
protected:
    // Runs in a fixed order: the old environment value is saved, the new one set, and only then
    // are the caches reset, so that the next load looks in the private folder. The server and the
    // public key do not depend on that order.
    void SetUp() override
    {
        root_ = fs::TemporaryDirectory::create("criteria-feed-");
        ASSERT_TRUE(root_);
        if (const char* old = std::getenv("XDG_DATA_HOME")) {
            // Copied into a string at once, because the pointer from getenv may no longer be valid
            // after the setenv below.
            oldDataHome_ = old;
        }
        setenv("XDG_DATA_HOME", (root_->path() / "data").c_str(), 1);
        PolicyLoader::setLookupOverride(PolicyLoader::LookupOverride{false, root_->path() / "exe"});
        PolicyLoader::lockedResetCaches();
        server_ = std::make_unique<LoopbackServer>([this](const LoopbackRequest& r, LoopbackConnection& c) {
            // Sends the start of a response and then goes quiet for ten seconds, so a client that
            // ends sooner must have given up by itself. This branch comes before the lock, so a
            // stalled request does not block serve().
            if (r.path == "/stall") {
                c.beginChunked(200, {}, "application/zip");
                c.sendChunk("PK");
                c.sleep(std::chrono::seconds(10));
                return;
            }
            // "/moved/x" answers with a redirect to "/x", as release hosts do.
            if (r.path.starts_with("/moved/")) {
                // Dropping the six characters of "/moved" leaves the slash that follows.
                // "/moved/moved/x" therefore redirects to "/moved/x" and then to "/x": each prefix
                // costs one hop.
                c.sendResponse(302, "", {{"Location", r.path.substr(6)}}, "text/plain");
                return;
            }
            // Tests add files while the server is already running, so the handler and serve()
            // share this mutex. It is held until the response has been sent, because `it` points
            // into the map.
            std::lock_guard lock(mutex_);
            const auto it = files_.find(r.path);
            if (it == files_.end()) {
                c.sendResponse(404, "not found", {}, "text/plain");
            } else {
                c.sendResponse(200, it->second, {}, "application/octet-stream");
            }
        });
        settings_.publicKey = key_.publicKey();
    }

    void TearDown() override
    {
        // The server has to go first. Its handler uses mutex_ and files_, which are declared after
        // server_ and would be destroyed before it if this were left to the destructor.
        server_.reset();
        if (oldDataHome_) {
            setenv("XDG_DATA_HOME", oldDataHome_->c_str(), 1);
        } else {
            // A variable that was not set is removed again, since an empty value is not the same
            // as none for code that reads it.
            unsetenv("XDG_DATA_HOME");
        }
        PolicyLoader::setLookupOverride(std::nullopt);
        PolicyLoader::lockedResetCaches();
    }

    void serve(const std::string& path, std::string body)
    {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(body);
    }

    // Serves archive at /pack.zip and returns a manifest for it, signed.
    CriteriaUpdateInfo announce(const std::string& archive, const std::string& version = "2.0")
    {
        // The signature covers the archive bytes alone, so a test can change the URL or add
        // digests to the returned manifest and the signature still fits. A second call replaces
        // the archive served at the same path.
        serve("/pack.zip", archive);
        CriteriaUpdateInfo info;
        info.version = version;
        info.downloadURL = server_->url("/pack.zip");
        info.signature = key_.sign(archive);
        return info;
    }

    static std::string standardPack()
    {
        // The usual layout, with one top folder around the files. Next to the three criteria files
        // it holds a YAML file of another name, which is installed as well, and a README, which is
        // not.
        return makeZip({{"criteria-2.0/", ""},
                        {"criteria-2.0/risky_frameworks.yaml", newRisky},
                        {"criteria-2.0/sensitive_apis.yaml", newAPIs},
                        {"criteria-2.0/risk_scoring.yaml", newScoring},
                        {"criteria-2.0/notes.yaml", "note: extra\n"},
                        {"criteria-2.0/README.md", "# Criteria\n"}});
    }

    // An earlier pack, installed by hand.
    void installPrevious()
    {
        // Writes straight to disk and not through the updater, so the starting state does not
        // depend on the code under test. It leaves exactly two files, the number
        // expectPreviousUntouched counts.
        const auto folder = CriteriaUpdater::criteriaDirectory();
        stdfs::create_directories(folder);
        fs::writeAtomically(folder / "risky_frameworks.yaml", "risky_frameworks: [OldTracker]\n");
        fs::writeAtomically(folder / "version.txt", "1.0");
    }

    void expectPreviousUntouched(const char* name)
    {
        const auto folder = CriteriaUpdater::criteriaDirectory();
        EXPECT_EQ(slurp(folder / "risky_frameworks.yaml"), "risky_frameworks: [OldTracker]\n") << name;
        EXPECT_EQ(CriteriaUpdater::installedVersion(), "1.0") << name;
        EXPECT_FALSE(stdfs::exists(folder / "sensitive_apis.yaml")) << name;
        EXPECT_FALSE(stdfs::exists(folder / "criteria_download.zip")) << name;
        EXPECT_FALSE(stdfs::exists(folder / "criteria_extract")) << name;
        // The checks above look for known names. Counting the entries also catches a leftover
        // under any other name, such as a temporary file. A test that adds files of its own to the
        // folder cannot use this helper.
        std::vector<std::string> names;
        for (const auto& entry : stdfs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(names.size(), 2u) << name;
    }

    // Makes a new updater for each call, so a test can change settings_ between two installs and
    // the next one works with the new values.
    CriteriaUpdater updater() const { return CriteriaUpdater(settings_); }

    SigningKey key_;
    CriteriaUpdater::Settings settings_;
    std::unique_ptr<LoopbackServer> server_;
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::optional<fs::TemporaryDirectory> root_;
    std::optional<std::string> oldDataHome_;
};

// -------------------------------------------------------------------- tests

TEST(CriteriaUpdaterVersions, DottedNumbersAreComparedPositionByPosition)
{
    struct Case {
        const char* announced;
        std::optional<std::string> installed;
        bool newer;
    };
    // Positions are compared as numbers, so 1.10 is above 1.9, and a shorter version is filled up
    // with zeros: 1.2 equals 1.2.0. A position that is no number, or is too large for one, is left
    // out and the later ones move up. "1..3" and "1.x.3" thus both read as 1, 3 and beat 1.2,
    // while "1.99999999999999999999" reads as 1 and does not beat 1.0. With nothing installed,
    // even "0" is newer.
    const Case cases[] = {
        {"0", std::nullopt, true},
        {"0", "", true},
        {"1.10", "1.9", true},
        {"1.9", "1.10", false},
        {"1.2", "1.2.0", false},
        {"1.2.0", "1.2", false},
        {"2", "1.99.99", true},
        {"1.2.0-beta", "1.2", false},
        {"1.2.1", "1.2.0-beta", true},
        {"1..3", "1.2", true},
        {"1.x.3", "1.2", true},
        {"+2", "1", true},
        {"-1", "0", false},
        {"1.99999999999999999999", "1.0", false},
        {"2026.01", "2025.12", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CriteriaUpdater::isNewerVersion(c.announced, c.installed), c.newer)
            << c.announced << " vs " << c.installed.value_or("<none>");
    }
}

TEST(CriteriaUpdaterManifest, StrictForRequiredKeysLenientForOptionalOnes)
{
    const auto full = CriteriaUpdater::parseManifest(R"({
        "version": "2.1", "url": "https://feed.example.com/criteria-2.1.zip",
        "changelog": "New SDKs", "sha256": "ABC", "manifest_version": "1", "signature": "c2ln",
        "checksums": {"risk_scoring.yaml": "sha256:ABCDEF", "b.yaml": "SHA256:abc", "c.yaml": "0f"},
        "unknown": [1, 2]})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->version, "2.1");
    EXPECT_EQ(full->downloadURL, "https://feed.example.com/criteria-2.1.zip");
    EXPECT_EQ(full->changelog, "New SDKs");
    EXPECT_EQ(full->sha256, "ABC");
    EXPECT_EQ(full->manifestVersion, "1");
    EXPECT_EQ(full->signature, "c2ln");
    // Only the lower-case prefix "sha256:" is taken off. "SHA256:abc" stays whole, and the letter
    // case of the digests is kept as it came.
    EXPECT_EQ(full->fileChecksums,
              (std::map<std::string, std::string>{
                  {"risk_scoring.yaml", "ABCDEF"}, {"b.yaml", "SHA256:abc"}, {"c.yaml", "0f"}}));

    // An optional key of the wrong type counts as absent and does not spoil the manifest. The
    // checksums are taken whole or not at all: the number under "b.yaml" also drops the
    // well-formed entry for "a.yaml".
    const auto lenient = CriteriaUpdater::parseManifest(
        R"({"version": "3", "url": "https://feed.example.com/p.zip", "manifest_version": 3,
            "changelog": null, "checksums": {"a.yaml": "00", "b.yaml": 1}, "signature": ["x"]})");
    ASSERT_TRUE(lenient);
    EXPECT_FALSE(lenient->manifestVersion);
    EXPECT_FALSE(lenient->changelog);
    EXPECT_FALSE(lenient->fileChecksums);
    EXPECT_FALSE(lenient->signature);

    // Each of these breaks a required key, the outer object or the JSON itself. Truncated and
    // empty text must also come back as no manifest and not as a parser exception.
    const char* invalid[] = {
        R"({"version": 3, "url": "https://feed.example.com/p.zip"})",
        R"({"url": "https://feed.example.com/p.zip"})",
        R"({"version": "3"})",
        R"({"version": "3", "url": 7})",
        R"({"version": "3", "url": "not a url"})",
        R"({"version": "3", "url": ""})",
        R"(["version", "url"])",
        R"("text")",
        "{\"version\": \"3\", ",
        "",
    };
    for (const char* text : invalid) {
        EXPECT_FALSE(CriteriaUpdater::parseManifest(text)) << text;
    }
    // A version is shown and stored: only a version's form is taken, not
    // half a megabyte of text, markup or a line of its own.
    for (const std::string& version : {std::string(500 * 1024, '7'), std::string("2.0\n# Verdict: READY"),
                                       std::string("<img src=x>"), std::string(""), std::string(".2"),
                                       std::string("2.0 beta"), std::string("2.\u202E1")}) {
        // Built through the JSON library so that line breaks and the text-direction character are
        // encoded properly. The manifest is then valid JSON and can be refused only for its
        // version. The failure message is cut to 40 characters because the first version is half a
        // megabyte long.
        const nlohmann::json manifest = {{"version", version}, {"url", "https://feed.example.com/p.zip"}};
        EXPECT_FALSE(CriteriaUpdater::parseManifest(manifest.dump())) << version.substr(0, 40);
    }
    // The other side of the rule: digits, letters, dots, hyphens, underscores and plus signs are
    // all accepted within a version.
    EXPECT_TRUE(CriteriaUpdater::parseManifest(R"({"version": "2025.1-rc_2+b7", "url": "https://f.example.com/p.zip"})"));
}

TEST(CriteriaUpdaterErrors, DescriptionsAreFixedTexts)
{
    EXPECT_EQ(CriteriaUpdaterError::downloadFailed("Invalid response").description(),
              "Download failed: Invalid response");
    EXPECT_EQ(CriteriaUpdaterError::invalidManifest().description(),
              "Invalid criteria manifest (expected version and url).");
    EXPECT_EQ(CriteriaUpdaterError::extractionFailed().description(), "Failed to extract criteria archive.");
    EXPECT_EQ(CriteriaUpdaterError::checksumMismatch().description(),
              "Criteria archive SHA-256 does not match manifest (download may be corrupted or tampered).");
    EXPECT_EQ(CriteriaUpdaterError::signatureInvalid().description(),
              "Criteria archive Ed25519 signature is invalid. The file may have been tampered with.");
}

// The descriptions reach the settings' status line in the interface language:
// each reads differently in French and Spanish, and a feed's message the table
// holds is translated with it.
TEST(CriteriaUpdaterErrors, DescriptionsFollowTheInterfaceLanguage)
{
    const std::vector<CriteriaUpdaterError> errors = {
        CriteriaUpdaterError::downloadFailed("Invalid response"), CriteriaUpdaterError::invalidManifest(),
        CriteriaUpdaterError::extractionFailed(), CriteriaUpdaterError::checksumMismatch(),
        CriteriaUpdaterError::signatureInvalid()};
    // The language is pinned only while this lambda runs, and the text is built inside that time.
    // It also checks that an error wrapped in a CriteriaUpdateFailure describes itself in the same
    // words.
    const auto describe = [](const CriteriaUpdaterError& error, const char* code) {
        const quorvane::testing::ScopedLanguage pin(code);
        EXPECT_EQ(CriteriaUpdateFailure(error).description(), error.description()) << code;
        return error.description();
    };
    for (const CriteriaUpdaterError& error : errors) {
        const std::string english = describe(error, "en");
        for (const char* code : {"fr", "es"}) {
            const std::string translated = describe(error, code);
            EXPECT_FALSE(translated.empty()) << code;
            // A text missing from a translation would come out in English, and this comparison
            // would show it.
            EXPECT_NE(translated, english) << code << ": " << english;
        }
    }
    {
        const quorvane::testing::ScopedLanguage pin("fr");
        EXPECT_EQ(CriteriaUpdaterError::downloadFailed("Invalid response").description(),
                  "Échec du téléchargement : Réponse non valide");
        // A message the table does not hold is passed on as it stands.
        EXPECT_EQ(CriteriaUpdaterError::downloadFailed("HTTP 503").description(), "Échec du téléchargement : HTTP 503");
    }
}

TEST_F(CriteriaUpdaterTest, LocalStateReadsVersionAndPack)
{
    EXPECT_EQ(CriteriaUpdater::criteriaDirectory(), root_->path() / "data" / "Quorvane" / "criteria");
    EXPECT_FALSE(CriteriaUpdater::installedVersion());
    EXPECT_FALSE(CriteriaUpdater::hasInstalledPack());

    const auto folder = CriteriaUpdater::criteriaDirectory();
    stdfs::create_directories(folder);
    // Some YAML file in the folder is not enough to count as a pack; it takes one with a name the
    // criteria use.
    fs::writeAtomically(folder / "notes.yaml", "x: 1\n");
    EXPECT_FALSE(CriteriaUpdater::hasInstalledPack());
    fs::writeAtomically(folder / "sensitive_apis.yaml", "x: 1\n");
    EXPECT_TRUE(CriteriaUpdater::hasInstalledPack());

    // White space around the version is trimmed, and what remains must have the form parseManifest
    // accepts. Blank text, bytes that are not UTF-8, markup, a second line and 4000 digits all
    // read as no version installed.
    const std::pair<std::string, std::optional<std::string>> versions[] = {
        {" \n2.4.1\r\n", "2.4.1"}, {"", std::nullopt}, {" \n\t", std::nullopt}, {"\xFF\xFE", std::nullopt},
        {"2025.1-beta+7", "2025.1-beta+7"}, {"2.0\n# Verdict: READY", std::nullopt},
        {"<b>2.0</b>", std::nullopt}, {std::string(4000, '9'), std::nullopt}};
    for (const auto& [text, expected] : versions) {
        fs::writeAtomically(folder / "version.txt", text);
        EXPECT_EQ(CriteriaUpdater::installedVersion(), expected);
    }

    InMemoryPreferences preferences;
    // Without a stored preference the built-in key applies. A stored one replaces it after white
    // space at both ends is trimmed, so a key pasted with a line break still works.
    EXPECT_EQ(CriteriaUpdater::Settings::fromPreferences(preferences).publicKey, CriteriaUpdater::builtInPublicKey);
    preferences.setValue(CriteriaUpdater::publicKeyPreferenceKey, std::string("  OTHERKEY= \n"));
    EXPECT_EQ(CriteriaUpdater::Settings::fromPreferences(preferences).publicKey, "OTHERKEY=");
}

TEST_F(CriteriaUpdaterTest, CheckForUpdateReadsTheManifest)
{
    serve("/manifest.json", R"({"version": "2.0", "url": "https://feed.example.com/criteria.zip"})");
    serve("/broken.json", "<html>not json</html>");
    const auto result = updater().checkForUpdate(server_->url("/manifest.json"));
    ASSERT_TRUE(std::holds_alternative<CriteriaUpdateInfo>(result));
    EXPECT_EQ(std::get<CriteriaUpdateInfo>(result).version, "2.0");
    EXPECT_TRUE(CriteriaUpdater::isNewerVersion(std::get<CriteriaUpdateInfo>(result).version,
                                                CriteriaUpdater::installedVersion()));

    // The server answers 404 here. That is reported as a failed download with a fixed text, unlike
    // the refused scheme at the end of this test, which carries a network error.
    const auto missing = updater().checkForUpdate(server_->url("/absent.json"));
    ASSERT_TRUE(std::holds_alternative<CriteriaUpdateFailure>(missing));
    EXPECT_TRUE(std::get<CriteriaUpdateFailure>(missing).is(Code::downloadFailed));
    EXPECT_EQ(std::get<CriteriaUpdateFailure>(missing).description(), "Download failed: Invalid response");

    const auto malformed = updater().checkForUpdate(server_->url("/broken.json"));
    ASSERT_TRUE(std::holds_alternative<CriteriaUpdateFailure>(malformed));
    EXPECT_TRUE(std::get<CriteriaUpdateFailure>(malformed).is(Code::invalidManifest));

    // Network errors come through as they are; plain http is refused before any connection.
    const auto insecure = updater().checkForUpdate("http://feed.example.com/manifest.json");
    ASSERT_TRUE(std::holds_alternative<CriteriaUpdateFailure>(insecure));
    // A fatal check, because the next line reads through the pointer.
    ASSERT_NE(std::get<CriteriaUpdateFailure>(insecure).networkError(), nullptr);
    EXPECT_EQ(std::get<CriteriaUpdateFailure>(insecure).networkError()->kind, HTTPErrorKind::insecureScheme);
}

TEST_F(CriteriaUpdaterTest, AFeedAndAPackBehindRedirectsInstall)
{
    serve("/manifest.json", R"({"version": "2.0", "url": "https://feed.example.com/criteria.zip"})");
    // Two prefixes make two redirects before the manifest is served.
    const auto checked = updater().checkForUpdate(server_->url("/moved/moved/manifest.json"));
    ASSERT_TRUE(std::holds_alternative<CriteriaUpdateInfo>(checked));
    EXPECT_EQ(std::get<CriteriaUpdateInfo>(checked).version, "2.0");

    auto info = announce(standardPack());
    // Only the address changes. The bytes that arrive are the signed ones, so the signature still
    // holds after the redirect.
    info.downloadURL = server_->url("/moved/pack.zip");
    const auto failure = updater().downloadAndInstall(info);
    ASSERT_FALSE(failure) << failure->description();
    EXPECT_EQ(CriteriaUpdater::installedVersion(), "2.0");

    // At most five hops.
    const auto endless = updater().checkForUpdate(server_->url("/moved/moved/moved/moved/moved/moved/manifest.json"));
    // Six prefixes need six redirects, one more than allowed. The manifest at the end of the chain
    // exists, so the failure comes from the count and not from a missing file.
    ASSERT_TRUE(std::holds_alternative<CriteriaUpdateFailure>(endless));
    ASSERT_NE(std::get<CriteriaUpdateFailure>(endless).networkError(), nullptr);
    EXPECT_EQ(std::get<CriteriaUpdateFailure>(endless).networkError()->kind, HTTPErrorKind::tooManyRedirects);
}

TEST_F(CriteriaUpdaterTest, InstallsAVerifiedPackAndResetsTheCaches)
{
    // Fill the caches with the built-in values first.
    EXPECT_EQ(PolicyLoader::lockedRiskyFrameworks(), PolicyLoader::builtInRiskyFrameworks());
    // Written after the caches were filled. If the install did not reset them, the loads further
    // down would still return the built-in values.
    installPrevious();
    // Not part of any pack. It shows that an install adds to the folder and replaces files by
    // name, and does not swap the whole folder.
    fs::writeAtomically(CriteriaUpdater::criteriaDirectory() / "keep.txt", "mine");

    const auto archive = standardPack();
    auto info = announce(archive, "2.0");
    // Digests are compared without letter case and inner white space.
    const auto digest = upper(sha256(archive));
    // The 64 digits are upper case, split after the tenth and surrounded by white space, which
    // still has to match the archive's digest.
    info.sha256 = "  " + digest.substr(0, 10) + " " + digest.substr(10) + "\n";
    // The README is checked although it is never installed, so checksums are matched against the
    // unpacked archive and not against the criteria folder.
    info.fileChecksums = std::map<std::string, std::string>{
        {"risky_frameworks.yaml", upper(sha256(newRisky))},
        {"README.md", sha256("# Criteria\n")},
    };

    const auto failure = updater().downloadAndInstall(info);
    ASSERT_FALSE(failure) << failure->description();

    const auto folder = CriteriaUpdater::criteriaDirectory();
    EXPECT_EQ(slurp(folder / "risky_frameworks.yaml"), newRisky);
    EXPECT_EQ(slurp(folder / "sensitive_apis.yaml"), newAPIs);
    EXPECT_EQ(slurp(folder / "risk_scoring.yaml"), newScoring);
    EXPECT_EQ(slurp(folder / "notes.yaml"), "note: extra\n");
    EXPECT_EQ(slurp(folder / "keep.txt"), "mine");
    // Only YAML files are copied out of the pack.
    EXPECT_FALSE(stdfs::exists(folder / "README.md"));
    EXPECT_EQ(slurp(folder / "version.txt"), "2.0");
    EXPECT_EQ(CriteriaUpdater::installedVersion(), "2.0");
    EXPECT_TRUE(CriteriaUpdater::hasInstalledPack());
    EXPECT_FALSE(stdfs::exists(folder / "criteria_download.zip"));
    EXPECT_FALSE(stdfs::exists(folder / "criteria_extract"));

    // The next load reads the new pack without anyone resetting by hand.
    EXPECT_EQ(PolicyLoader::lockedRiskyFrameworks(), std::vector<std::string>{"NewTracker"});
    EXPECT_EQ(PolicyLoader::lockedRequiredManifestSDKs(), std::vector<std::string>{"NewSDK"});
    EXPECT_TRUE(PolicyLoader::lockedSensitiveAPIs().contains("NewCategory"));
    EXPECT_EQ(PolicyLoader::withPolicyLock([] { return PolicyLoader::loadRiskScoringConfig(); }).highThreshold, 50);
    EXPECT_EQ(PolicyLoader::loadCriteriaMetadata().lastVerified, "2031-01-01");

    // The same version again is not newer; an older one neither.
    EXPECT_FALSE(CriteriaUpdater::isNewerVersion("2.0", CriteriaUpdater::installedVersion()));
    EXPECT_FALSE(CriteriaUpdater::isNewerVersion("1.9.9", CriteriaUpdater::installedVersion()));
    EXPECT_TRUE(CriteriaUpdater::isNewerVersion("2.0.1", CriteriaUpdater::installedVersion()));
}

TEST_F(CriteriaUpdaterTest, PackFilesAtTheArchiveRootAndBlankDigestsInstall)
{
    // With more than one entry at the top, the archive root itself is the pack folder. YAML files
    // in a subfolder are neither copied along with it nor lifted up into the criteria folder.
    const auto archive = makeZip({{"risk_scoring.yaml", newScoring}, {"extra/nested.yaml", "x: 1\n"}});
    auto info = announce(archive, "3.1");
    info.sha256 = " \n ";  // nothing to compare
    const auto failure = updater().downloadAndInstall(info);
    ASSERT_FALSE(failure) << failure->description();
    const auto folder = CriteriaUpdater::criteriaDirectory();
    EXPECT_EQ(slurp(folder / "risk_scoring.yaml"), newScoring);
    EXPECT_FALSE(stdfs::exists(folder / "nested.yaml"));
    EXPECT_FALSE(stdfs::exists(folder / "extra"));
    EXPECT_EQ(CriteriaUpdater::installedVersion(), "3.1");
}

TEST_F(CriteriaUpdaterTest, ARefusedPackLeavesTheInstalledCriteriaAlone)
{
    SigningKey otherKey;
    const auto good = standardPack();

    // `edit` changes a manifest that would otherwise install, so each case is refused for one
    // reason. Where `edit` is empty, the archive itself is the fault, and it is properly signed,
    // so the refusal comes from unpacking.
    struct Case {
        const char* name;
        std::string archive;
        std::function<void(CriteriaUpdateInfo&)> edit;
        std::function<bool(const CriteriaUpdateFailure&)> expected;
    };
    // Both helpers return a predicate that outlives the call, so the code or kind is captured by
    // value.
    const auto feed = [](Code code) {
        return [code](const CriteriaUpdateFailure& f) { return f.is(code); };
    };
    const auto network = [](HTTPErrorKind kind) {
        return [kind](const CriteriaUpdateFailure& f) { return f.networkError() && f.networkError()->kind == kind; };
    };
    std::vector<Case> cases;
    // The signature is still valid here, so the archive digest alone is enough to refuse the pack.
    cases.push_back({"archive digest differs", good,
                     [&](CriteriaUpdateInfo& i) { i.sha256 = sha256("something else"); },
                     feed(Code::checksumMismatch)});
    cases.push_back({"no signature", good, [](CriteriaUpdateInfo& i) { i.signature.reset(); },
                     feed(Code::signatureInvalid)});
    cases.push_back({"empty signature", good, [](CriteriaUpdateInfo& i) { i.signature = ""; },
                     feed(Code::signatureInvalid)});
    cases.push_back({"signed by another key", good,
                     [&](CriteriaUpdateInfo& i) { i.signature = otherKey.sign(good); }, feed(Code::signatureInvalid)});
    cases.push_back({"signature over other bytes", good,
                     [&](CriteriaUpdateInfo& i) { i.signature = key_.sign(good + "x"); },
                     feed(Code::signatureInvalid)});
    // The signature is correct apart from one line break after its twentieth character. Unlike the
    // digests, it is not cleaned of white space before use.
    cases.push_back({"signature with a line break", good,
                     [&](CriteriaUpdateInfo& i) { i.signature = i.signature->substr(0, 20) + "\n" + i.signature->substr(20); },
                     feed(Code::signatureInvalid)});
    // The digest is that of empty content, so a file that is missing must not pass for an empty
    // one.
    cases.push_back({"checksum of a missing file", good,
                     [](CriteriaUpdateInfo& i) { i.fileChecksums = {{{"absent.yaml", sha256("")}}}; },
                     feed(Code::checksumMismatch)});
    cases.push_back({"checksum that differs", good,
                     [](CriteriaUpdateInfo& i) { i.fileChecksums = {{{"risky_frameworks.yaml", sha256("x")}}}; },
                     feed(Code::checksumMismatch)});
    cases.push_back({"checksum name leaving the pack", good,
                     [&](CriteriaUpdateInfo& i) {
                         // Two levels above criteria_extract/criteria-2.0 lies the criteria
                         // folder, where installPrevious left a version.txt with exactly this
                         // content. The digest would match, so only the check on the name can
                         // refuse it.
                         i.fileChecksums = {{{"../../version.txt", sha256("1.0")}}};
                     },
                     feed(Code::checksumMismatch)});
    cases.push_back({"absolute checksum name", good,
                     [&](CriteriaUpdateInfo& i) {
                         // Joining an absolute path with the filesystem library discards the
                         // folder in front of it, so this name would lead to the installed
                         // version.txt. The digest fits that file as well, which again leaves the
                         // name as the only ground for refusal.
                         i.fileChecksums = {{{(CriteriaUpdater::criteriaDirectory() / "version.txt").string(),
                                              sha256("1.0")}}};
                     },
                     feed(Code::checksumMismatch)});
    // The first entry is a valid criteria file, yet one entry that leads out of the folder refuses
    // the whole pack and nothing of it is installed.
    cases.push_back({"zip slip", makeZip({{"risky_frameworks.yaml", newRisky}, {"../escaped.yaml", "x: 1\n"}}),
                     {}, feed(Code::extractionFailed)});
    cases.push_back({"not a zip", "PK\x03\x04 but not really", {}, feed(Code::extractionFailed)});
    cases.push_back({"no YAML in the pack", makeZip({{"README.md", "nothing\n"}}), {}, feed(Code::extractionFailed)});
    // A top folder is entered only when it is the sole entry. With a second one beside it the root
    // counts as the pack, and the root holds no YAML file.
    cases.push_back({"folder beside a second entry",
                     makeZip({{"criteria/risky_frameworks.yaml", newRisky}, {"__MACOSX/", ""}}), {},
                     feed(Code::extractionFailed)});
    cases.push_back({"not found", good, [&](CriteriaUpdateInfo& i) { i.downloadURL = server_->url("/absent.zip"); },
                     feed(Code::downloadFailed)});
    cases.push_back({"plain http", good,
                     [](CriteriaUpdateInfo& i) { i.downloadURL = "http://feed.example.com/pack.zip"; },
                     network(HTTPErrorKind::insecureScheme)});

    // Installed once for all cases, so each one relies on those before it having changed nothing.
    installPrevious();
    for (const auto& c : cases) {
        auto info = announce(c.archive);
        // Cases given {} hold an empty std::function, and calling that would throw.
        if (c.edit) {
            c.edit(info);
        }
        const auto failure = updater().downloadAndInstall(info);
        ASSERT_TRUE(failure) << c.name;
        EXPECT_TRUE(c.expected(*failure)) << c.name << ": " << failure->description();
        expectPreviousUntouched(c.name);
        // An entry written one level above the criteria folder would land here, outside the folder
        // that expectPreviousUntouched counts.
        EXPECT_FALSE(stdfs::exists(root_->path() / "data" / "Quorvane" / "escaped.yaml")) << c.name;
    }
}

TEST_F(CriteriaUpdaterTest, SizesAreCapped)
{
    installPrevious();
    // A pack larger than the download cap.
    settings_.maxArchiveBytes = 1024;
    // The filler has to resist compression, or the archive would shrink below the cap of 1024
    // bytes. A fixed seed gives the same bytes on every run.
    std::string noise(8192, '\0');
    std::uint32_t state = 12345;
    for (auto& c : noise) {
        state = state * 1664525u + 1013904223u;
        // Takes the top byte, because the low bits of such a generator repeat after a few steps
        // and would compress well. The unsigned arithmetic wraps by definition.
        c = static_cast<char>(state >> 24);
    }
    const auto big = makeZip({{"risky_frameworks.yaml", newRisky}, {"padding.bin", noise}});
    // Makes sure the archive really is over the cap, so that the test cannot lose its point
    // unnoticed.
    ASSERT_GT(big.size(), 1024u);
    auto failure = updater().downloadAndInstall(announce(big));
    ASSERT_TRUE(failure);
    ASSERT_NE(failure->networkError(), nullptr);
    EXPECT_EQ(failure->networkError()->kind, HTTPErrorKind::tooLarge);
    expectPreviousUntouched("download cap");

    // A small pack that unpacks past the cap.
    settings_.maxArchiveBytes = 1 << 20;
    settings_.maxUnpackedBytes = 64 * 1024;
    // A mebibyte of spaces packs down to very little but unpacks to 1048576 bytes, sixteen times
    // the cap of 65536 set above.
    const auto bomb = makeZip({{"risky_frameworks.yaml", newRisky}, {"zeros.yaml", std::string(1 << 20, ' ')}});
    // The archive is also below the download cap of 1 MiB, so the download succeeds and the
    // refusal can come only from unpacking.
    ASSERT_LT(bomb.size(), 64u * 1024);
    failure = updater().downloadAndInstall(announce(bomb));
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->is(Code::extractionFailed)) << failure->description();
    expectPreviousUntouched("unpacked cap");
}

TEST_F(CriteriaUpdaterTest, LeftoversOfAnInterruptedInstallAreNotInstalled)
{
    const auto folder = CriteriaUpdater::criteriaDirectory();
    // Uses the names the updater itself works with. If the extraction folder were not emptied
    // first, stale.yaml would lie beside the new file at the pack's root and be installed with it.
    stdfs::create_directories(folder / "criteria_extract");
    fs::writeAtomically(folder / "criteria_extract" / "stale.yaml", "stale: true\n");
    fs::writeAtomically(folder / "criteria_download.zip", "stale");

    const auto failure = updater().downloadAndInstall(announce(makeZip({{"risk_scoring.yaml", newScoring}})));
    ASSERT_FALSE(failure) << failure->description();
    EXPECT_TRUE(stdfs::exists(folder / "risk_scoring.yaml"));
    EXPECT_FALSE(stdfs::exists(folder / "stale.yaml"));
    EXPECT_FALSE(stdfs::exists(folder / "criteria_extract"));
    EXPECT_FALSE(stdfs::exists(folder / "criteria_download.zip"));
}

TEST_F(CriteriaUpdaterTest, AStoppedDownloadEndsPromptlyAndChangesNothing)
{
    installPrevious();
    auto info = announce(standardPack());
    info.downloadURL = server_->url("/stall");
    std::stop_source stop;
    // The delay gives the download time to reach the stalled response. `stop` is declared before
    // the thread, so it still exists when the jthread joins at the end of the test.
    std::jthread canceller([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stop.request_stop();
    });
    const auto started = std::chrono::steady_clock::now();
    const auto failure = updater().downloadAndInstall(info, stop.get_token());
    // The server stays quiet for ten seconds, so finishing within two means the stop request
    // interrupted the wait.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    ASSERT_TRUE(failure);
    ASSERT_NE(failure->networkError(), nullptr);
    EXPECT_EQ(failure->networkError()->kind, HTTPErrorKind::cancelled);
    expectPreviousUntouched("stopped");
}

TEST(CriteriaUpdaterSignature, BuiltInKeyIsAnEd25519PublicKey)
{
    const auto der = base64Decode(CriteriaUpdater::builtInPublicKey);
    ASSERT_TRUE(der);
    // The DER form of an Ed25519 public key is a 12-byte header followed by the 32-byte key.
    ASSERT_EQ(der->size(), 44u);
    // d2i_PUBKEY moves the pointer it is given past what it has read, so it gets a copy.
    const unsigned char* p = der->data();
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(d2i_PUBKEY(nullptr, &p, 44), EVP_PKEY_free);
    ASSERT_TRUE(key);
    EXPECT_EQ(EVP_PKEY_get_id(key.get()), EVP_PKEY_ED25519);

    // Nothing signed by a test key verifies against it, and a malformed key setting refuses everything.
    SigningKey testKey;
    // verifySignature returns the failure, if there is one: true means refused and false means
    // accepted.
    EXPECT_TRUE(CriteriaUpdater().verifySignature("pack", testKey.sign("pack")));
    CriteriaUpdater::Settings settings;
    settings.publicKey = testKey.publicKey();
    // The same key and message as above, now with the matching public key. It shows that the
    // refusals around it come from the key setting and not from the signature.
    EXPECT_FALSE(CriteriaUpdater(settings).verifySignature("pack", testKey.sign("pack")));
    settings.publicKey = "not base64!";
    EXPECT_TRUE(CriteriaUpdater(settings).verifySignature("pack", testKey.sign("pack")));
    // This one is valid base64, but its five bytes are no public key. It fails a step later than
    // the setting that does not decode, with the same result.
    settings.publicKey = base64Encode(std::string_view("short"));
    EXPECT_TRUE(CriteriaUpdater(settings).verifySignature("pack", testKey.sign("pack")));
}

}  // namespace
}  // namespace quorvane
