/*
 * Decides whether a bundle still matches the hashes in its code signature. verifyBundle finds the
 * main executable, reads the signatures of its slices and hands each CodeDirectory to
 * verifyCodeDirectory, which compares code pages, Info.plist, CodeResources and the embedded
 * blobs. verifyResources then compares the files that CodeResources lists. The order matters: the
 * list has to be matched against the signature before its hashes mean anything. Helpers return a
 * failure code or nothing, and the first failure ends the check and becomes the status.
 */
#include "QuorvaneCore/Checkers/CodeSignatureVerifier.hpp"

#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Formats/BundleModel.hpp"
#include "QuorvaneCore/Formats/CodeSignature.hpp"
#include "QuorvaneCore/Formats/MachOImage.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"

#include <openssl/evp.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace quorvane {

namespace stdfs = std::filesystem;
namespace st = codesign::status;

std::string SDKSignatureStatus::description() const
{
    // There is no default label, so a compiler can warn when a new Kind is not handled; the return
    // after the switch only serves values outside the enumeration.
    switch (kind) {
    case Kind::valid:
        return "valid";
    case Kind::invalid:
        return "invalid, OSStatus " + std::to_string(code);
    case Kind::unreadable:
        return "unreadable, OSStatus " + std::to_string(code);
    }
    return "valid";
}

IssueText SDKSignatureStatus::text() const
{
    switch (kind) {
    // The valid case leaves the switch and shares the final return; the other two pass the code on
    // as a message argument.
    case Kind::valid: break;
    case Kind::invalid: return IssueText("finding.signature.status.invalid", {code});
    case Kind::unreadable: return IssueText("finding.signature.status.unreadable", {code});
    }
    return IssueText("finding.signature.status.valid");
}

namespace {

using Bytes = std::span<const std::uint8_t>;

// Signing tools write CodeResources files of a few hundred kilobytes; the
// Info.plist is capped like every other property list of a bundle.
constexpr std::size_t kMaxCodeResourcesBytes = 16u * 1024u * 1024u;
// Pages hashed between two looks at the stop token.
constexpr std::uint32_t kPagesPerStopCheck = 256;

// size may be smaller than the output of md, so it is size, not the algorithm, that says how many
// bytes a stored hash has.
struct Digest {
    const EVP_MD* md = nullptr;
    std::size_t size = 0;  // bytes kept (SHA-256 truncated keeps 20)
};

std::optional<Digest> digestFor(codesign::HashType type)
{
    switch (type) {
    case codesign::HashType::sha1:
        return Digest{EVP_sha1(), 20};
    case codesign::HashType::sha256:
        return Digest{EVP_sha256(), 32};
    // The same algorithm as sha256, of which only the first 20 of 32 bytes are kept and compared.
    case codesign::HashType::sha256Truncated:
        return Digest{EVP_sha256(), 20};
    case codesign::HashType::sha384:
        return Digest{EVP_sha384(), 48};
    case codesign::HashType::none:
        break;
    }
    // verifyCodeDirectory reports this as an unsupported digest, not as a mismatch.
    return std::nullopt;
}

struct ContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// One digest computation over OpenSSL. A failure at any step is remembered in ok_ and shows only
// in finish, so callers need no check between updates. finish closes the computation and is meant
// to be called once, last.
class Hasher {
public:
    explicit Hasher(const Digest& digest) : digest_(digest), context_(EVP_MD_CTX_new())
    {
        ok_ = context_ && EVP_DigestInit_ex(context_.get(), digest.md, nullptr) == 1;
    }
    void update(const void* data, std::size_t size)
    {
        // Testing ok_ first also keeps a context that could not be allocated from being used.
        ok_ = ok_ && EVP_DigestUpdate(context_.get(), data, size) == 1;
    }
    // The digest, cut to the kept size; nothing when hashing failed.
    std::optional<std::string> finish()
    {
        std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
        unsigned int length = 0;
        // The length test guards the cut below: a digest shorter than the kept size counts as a
        // failure and is not padded with zeros from the buffer.
        if (!ok_ || EVP_DigestFinal_ex(context_.get(), out.data(), &length) != 1 || length < digest_.size) {
            return std::nullopt;
        }
        return std::string(reinterpret_cast<const char*>(out.data()), digest_.size);
    }

private:
    Digest digest_;
    std::unique_ptr<EVP_MD_CTX, ContextDeleter> context_;
    bool ok_ = false;
};

std::optional<std::string> hashBytes(const Digest& digest, const void* data, std::size_t size)
{
    Hasher hasher(digest);
    hasher.update(data, size);
    return hasher.finish();
}

// A digest that could not be computed never equals anything, so a read or hashing error ends as a
// mismatch. The sizes are compared first because std::equal reads as many bytes from computed as
// expected has.
bool equalHash(const std::optional<std::string>& computed, Bytes expected)
{
    return computed && computed->size() == expected.size() &&
           std::equal(expected.begin(), expected.end(), reinterpret_cast<const std::uint8_t*>(computed->data()));
}

bool equalHash(const std::optional<std::string>& computed, const std::string& expected)
{
    return computed && *computed == expected;
}

// Also true for an empty span.
bool allZero(Bytes bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

// Streams a regular file (never through a link) into a digest. Opened without
// blocking, so a named pipe in a bundle is refused at once instead of waiting
// for a writer.
std::optional<std::string> hashFile(const stdfs::path& path, const Digest& digest)
{
    // O_NOFOLLOW covers only the last component of the path. Links in the directories above it are
    // the concern of the caller, which tests the parent with staysInside first.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    // The type is taken from the open descriptor, so it belongs to the very file that is read
    // below, even if the path has changed meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    Hasher hasher(digest);
    // Reading in blocks of 64 KiB keeps memory use independent of the file's size.
    std::array<char, 65536> buffer{};
    while (true) {
        const ssize_t count = ::read(fd, buffer.data(), buffer.size());
        // A partial digest is dropped on a read error; the caller then sees a mismatch.
        if (count < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (count == 0) {
            break;
        }
        hasher.update(buffer.data(), static_cast<std::size_t>(count));
    }
    ::close(fd);
    return hasher.finish();
}

std::optional<stdfs::path> executableOf(const BundleModel* model, const stdfs::path& root, const stdfs::path& bundle)
{
    // The fallback name when Info.plist cannot be read or names no executable: "Foo.framework"
    // gives "Foo".
    std::string name = bundle.stem().string();
    if (const auto plist = bundle::readDictionary(model, root, bundle / "Info.plist")) {
        if (const auto value = plist->stringFor("CFBundleExecutable"); value && !value->empty()) {
            name = *value;
        }
    }
    const stdfs::path component(name);
    // The name comes from the bundle, so it must be one plain component. "bin/Foo", "../Foo" and
    // "/Foo" all have a parent path and are refused, which keeps the executable directly inside
    // the bundle.
    if (name.empty() || component.has_parent_path() || component == "." || component == "..") {
        return std::nullopt;
    }
    const stdfs::path executable = bundle / component;
    std::error_code ec;
    // symlink_status does not follow links, so a link under that name counts as no executable.
    if (!stdfs::is_regular_file(stdfs::symlink_status(executable, ec))) {
        return std::nullopt;
    }
    return executable;
}

// Checks one CodeDirectory of one slice (a slice of the file's slice view,
// so its bytes lie in the file). Returns a failure code, or nothing.
std::optional<std::int32_t> verifyCodeDirectory(const BundleModel* model, const codesign::CodeDirectory& cd,
                                                const codesign::SliceSignature& slice, const stdfs::path& root,
                                                const stdfs::path& bundle, const std::stop_token& stop)
{
    const auto digest = digestFor(cd.hashType);
    if (!digest) {
        return st::unsupportedDigestAlgorithm;
    }
    // The stored hash size has to agree with the algorithm and the slot table has to lie in bounds
    // before any slot is read below.
    if (cd.hashSize != digest->size || !cd.slotsInBounds) {
        return st::signatureFailed;
    }
    // Must precede the call to first, which requires a count no larger than the span.
    if (cd.codeLimit > slice.image.size()) {
        return st::signatureFailed;
    }
    const Bytes code = slice.image.first(static_cast<std::size_t>(cd.codeLimit));

    // Code pages.
    const std::uint64_t pageSize = cd.pageSize() == 0 ? std::max<std::uint64_t>(cd.codeLimit, 1) : cd.pageSize();
    // Rounds up so that a short last page gets a slot: 10000 bytes in pages of 4096 need (10000 +
    // 4095) / 4096 = 3. A page size of zero stands for one page over all the code; the minimum of
    // 1 avoids a division by zero when codeLimit is 0, which then expects no slots.
    const std::uint64_t expectedSlots = (cd.codeLimit + pageSize - 1) / pageSize;
    // With fewer slots than pages the end of the code would go unhashed, so the count must match
    // exactly.
    if (expectedSlots != cd.codeSlotCount) {
        return st::signatureFailed;
    }
    for (std::uint32_t page = 0; page < cd.codeSlotCount; ++page) {
        if (page % kPagesPerStopCheck == 0 && stop.stop_requested()) {
            return st::internalComponent;
        }
        // Widened before multiplying, so that the offset cannot overflow 32 bits. In the example
        // above page 2 starts at 8192 and the last length is 10000 - 8192 = 1808.
        const std::uint64_t start = static_cast<std::uint64_t>(page) * pageSize;
        const std::uint64_t length = std::min<std::uint64_t>(pageSize, cd.codeLimit - start);
        const auto computed = hashBytes(*digest, code.data() + start, static_cast<std::size_t>(length));
        if (!equalHash(computed, cd.codeSlot(page))) {
            return st::signatureFailed;
        }
    }

    // Special slots: a zero hash leaves the item unbound.
    const auto bound = [&](std::uint32_t number) {
        // The count is tested first, so a slot that the CodeDirectory does not have is not looked
        // up.
        return number <= cd.specialSlotCount && !allZero(cd.specialSlot(number));
    };
    if (bound(codesign::infoSlot)) {
        const auto bytes = bundle::readFile(model, root, bundle / "Info.plist", bundle::kMaxPropertyListBytes);
        // A missing, unreadable or oversized Info.plist gets the same code as a changed one, since
        // the signature binds it either way.
        if (!bytes || !equalHash(hashBytes(*digest, bytes->data(), bytes->size()), cd.specialSlot(codesign::infoSlot))) {
            return st::infoPlistFailed;
        }
    }
    if (bound(codesign::resourceDirectorySlot)) {
        const auto bytes =
            bundle::readFile(model, root, bundle / "_CodeSignature" / "CodeResources", kMaxCodeResourcesBytes);
        // Unlike for Info.plist, a file that cannot be read and one with another hash get
        // different codes.
        if (!bytes) {
            return st::resourcesNotFound;
        }
        if (!equalHash(hashBytes(*digest, bytes->data(), bytes->size()),
                       cd.specialSlot(codesign::resourceDirectorySlot))) {
            return st::resourceDirectoryFailed;
        }
    }
    for (const std::uint32_t number :
         {codesign::requirementsSlot, codesign::entitlementsSlot, codesign::derEntitlementsSlot}) {
        const Bytes blob = slice.blob(number);
        // An unbound requirements blob is let through, while an unbound entitlements blob in
        // either form is a failure.
        if (!bound(number)) {
            // A blob the CodeDirectory does not seal was added afterwards.
            if (!blob.empty() && number != codesign::requirementsSlot) {
                return st::signatureFailed;
            }
            continue;
        }
        // The opposite case: a slot with a hash but no blob in the slice means that the sealed
        // item has been removed.
        if (blob.empty() || !equalHash(hashBytes(*digest, blob.data(), blob.size()), cd.specialSlot(number))) {
            return st::signatureFailed;
        }
    }
    if (!bound(codesign::resourceDirectorySlot) &&
        bundle::itemExists(root, bundle / "_CodeSignature" / "CodeResources")) {
        return st::resourceDirectoryFailed;  // a resource seal the signature does not bind
    }
    return std::nullopt;
}

// The file hashes of _CodeSignature/CodeResources. Only listed files are
// checked; nested code entries (with a cdhash) are checked for presence.
std::optional<std::int32_t> verifyResources(const BundleModel* model, const stdfs::path& root, const stdfs::path& bundle,
                                            const std::stop_token& stop)
{
    const stdfs::path sealPath = bundle / "_CodeSignature" / "CodeResources";
    // No failure here, because a CodeDirectory that binds the file has already made
    // verifyCodeDirectory fail with resourcesNotFound when it is missing.
    if (!bundle::itemExists(root, sealPath)) {
        return std::nullopt;
    }
    const auto bytes = bundle::readFile(model, root, sealPath, kMaxCodeResourcesBytes);
    if (!bytes) {
        return st::resourceDirectoryFailed;
    }
    const auto seal = PropertyList::parse(*bytes);
    if (!seal || !seal->isDictionary()) {
        return st::resourceDirectoryFailed;
    }
    // files2 is the newer list and can carry SHA-256 hashes; the older files list is read only
    // when files2 is absent.
    const PropertyList* files = seal->get("files2");
    if (files == nullptr) {
        files = seal->get("files");
    }
    if (files == nullptr) {
        return std::nullopt;
    }
    if (!files->isDictionary()) {
        return st::resourceDirectoryFailed;
    }
    const Digest sha1{EVP_sha1(), 20};
    const Digest sha256{EVP_sha256(), 32};
    for (const auto& [key, value] : files->entries()) {
        if (stop.stop_requested()) {
            return st::internalComponent;
        }
        const stdfs::path relative(key);
        // Keys are joined to the bundle path, so an absolute key or one with a "." or ".."
        // component is refused before the file system is touched: "a/../b" fails even though it
        // would stay inside.
        const bool unsafe = key.empty() || relative.is_absolute() ||
                            std::any_of(relative.begin(), relative.end(), [](const stdfs::path& part) {
                                return part == ".." || part == ".";
                            });
        if (unsafe) {
            return st::badResource;
        }
        const stdfs::path path = bundle / relative;
        // The parent is tested, not the path itself, because the last component may be a link that
        // the seal lists; that one is compared by its target below.
        if (!bundle::staysInside(root, path.parent_path())) {
            return st::badResource;
        }
        std::optional<std::string> sha1Hash;
        std::optional<std::string> sha256Hash;
        std::optional<std::string> linkTarget;
        bool optional = false;
        bool nested = false;
        // An entry is either bare data, taken as a SHA-1 hash, or a dictionary with hashes, a link
        // target and flags. Other types make the seal itself malformed.
        if (value.isData()) {
            sha1Hash = value.asData();
        } else if (value.isDictionary()) {
            if (const PropertyList* hash2 = value.get("hash2"); hash2 && hash2->isData()) {
                sha256Hash = hash2->asData();
            }
            if (const PropertyList* hash = value.get("hash"); hash && hash->isData()) {
                sha1Hash = hash->asData();
            }
            linkTarget = value.stringFor("symlink");
            optional = value.booleanFor("optional").value_or(false);
            nested = value.contains("cdhash") || value.contains("requirement");
        } else {
            return st::resourceDirectoryFailed;
        }

        std::error_code ec;
        const auto status = stdfs::symlink_status(path, ec);
        // An error while reading the status counts as missing. Only entries marked optional may be
        // missing; when such an entry is present, it is still checked in full.
        if (ec || !stdfs::exists(status)) {
            if (optional) {
                continue;
            }
            return st::badResource;
        }
        if (linkTarget) {
            // The target is compared as text and not followed. ec is tested last because
            // read_symlink sets it while the comparison is evaluated.
            if (!stdfs::is_symlink(status) || stdfs::read_symlink(path, ec).string() != *linkTarget || ec) {
                return st::badResource;
            }
            continue;
        }
        // Stands before the regular-file test because nested code may be a directory.
        if (nested) {
            continue;
        }
        // A link in the place of a sealed file fails here, even if its target has the right
        // content.
        if (!stdfs::is_regular_file(status)) {
            return st::badResource;
        }
        // SHA-256 decides alone when it is present; SHA-1 is used only for entries without it.
        if (sha256Hash) {
            if (!equalHash(hashFile(path, sha256), *sha256Hash)) {
                return st::badResource;
            }
        } else if (sha1Hash) {
            if (!equalHash(hashFile(path, sha1), *sha1Hash)) {
                return st::badResource;
            }
        } else {
            // Nothing to compare with, so the fault is reported against the seal and not against
            // the file.
            return st::resourceDirectoryFailed;
        }
    }
    return std::nullopt;
}

}  // namespace

SDKSignatureStatus CodeSignatureVerifier::verifyBundle(const stdfs::path& root, const stdfs::path& bundle,
                                                       std::stop_token stop, const BundleModel* model)
{
    if (stop.stop_requested()) {
        // A stop seen here, between blocks of pages or between resource entries gives invalid with
        // internalComponent, so that a check cut short there is not taken for a valid one.
        return SDKSignatureStatus::invalid(st::internalComponent);
    }
    std::error_code ec;
    // The only place that answers unreadable: the bundle is not a real directory (a link does not
    // count) or does not stay inside root. Later failures are all reported as invalid.
    if (!stdfs::is_directory(stdfs::symlink_status(bundle, ec)) || !bundle::staysInside(root, bundle)) {
        return SDKSignatureStatus::unreadable(st::staticCodeNotFound);
    }
    const auto executable = executableOf(model, root, bundle);
    if (!executable) {
        return SDKSignatureStatus::invalid(st::noMainExecutable);
    }
    // The executable's slices as every reader of the scan reads them (the
    // model's image of the file, its slice view made once); the signatures
    // point into the image, which lives until the end of the check.
    const auto image = bundle::openImage(model, *executable);
    const auto signatures =
        image ? codesign::readCodeSignatures(image->slices(), stop) : std::vector<codesign::SliceSignature>{};
    // An executable that cannot be opened as an image gives an empty list too, so both cases end
    // as a bad object format.
    if (signatures.empty()) {
        return SDKSignatureStatus::invalid(st::badObjectFormat);
    }
    // All slices and all their CodeDirectories must pass. Two slices with two directories each
    // mean four rounds, and each round reads Info.plist and CodeResources again if it binds them,
    // because the digest can differ.
    for (const auto& slice : signatures) {
        // No signature command means unsigned code; a command without a usable signature behind it
        // is a broken signature and gets another code.
        if (!slice.hasSignatureCommand) {
            return SDKSignatureStatus::invalid(st::unsigned_);
        }
        if (!slice.isSigned()) {
            return SDKSignatureStatus::invalid(st::signatureFailed);
        }
        for (const auto& cd : slice.codeDirectories) {
            if (const auto failure = verifyCodeDirectory(model, cd, slice, root, bundle, stop)) {
                return SDKSignatureStatus::invalid(*failure);
            }
        }
    }
    // Runs once for the bundle, after the slices, since the resource files do not depend on the
    // architecture.
    if (const auto failure = verifyResources(model, root, bundle, stop)) {
        return SDKSignatureStatus::invalid(*failure);
    }
    return SDKSignatureStatus::valid();
}

}  // namespace quorvane
