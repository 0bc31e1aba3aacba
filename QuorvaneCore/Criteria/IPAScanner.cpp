/*
 * Unpacks an app archive into a new private folder and finds the .app bundle in such a folder or
 * in an .xcarchive. The path from extractArchive goes to locateApp, and later to
 * removeTemporaryDirectory; after a failed extraction there is no folder to hand on. Both locate
 * functions run the same search, which compares fully resolved paths so that a symbolic link
 * cannot lead the result out of the given root. Nothing is remembered between calls.
 */
#include "QuorvaneCore/Criteria/IPAScanner.hpp"

#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Infrastructure/Log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace quorvane {

namespace stdfs = std::filesystem;

namespace {

constexpr std::string_view logCategory = "Scanner";

// Has to run directly after the failing system call, because a later library call may overwrite
// errno.
std::error_code lastError() { return {errno, std::generic_category()}; }

// Case matters: "Demo.app" matches and "Demo.APP" does not. A bare ".app" has no extension for
// std::filesystem, so it does not match either.
bool hasAppExtension(const std::string& name) { return stdfs::path(name).extension() == ".app"; }

// Whether path, with every link resolved, lies at or below root (itself
// resolved).
bool resolvesInside(const stdfs::path& path, const stdfs::path& resolvedRoot)
{
    std::error_code ec;
    // canonical fails on a path that does not exist, so a dangling link counts as lying outside.
    const auto resolved = stdfs::canonical(path, ec);
    if (ec) {
        return false;
    }
    // With root /t/x, the path /t/x/Payload gives "Payload" and the root itself gives ".", so both
    // pass; /t/xy gives "../xy" and is refused, which a plain text prefix test would have let
    // through.
    const auto relative = resolved.lexically_relative(resolvedRoot);
    return !relative.empty() && *relative.begin() != "..";
}

// An unlistable folder is kept apart from one without an app: failed ends the whole search with
// its error, absent lets locateUnder try the next place.
enum class Search { found, absent, failed };

// Looks for the first .app entry of folder (an existing item); links that
// lead outside root are passed over.
Search findApp(const stdfs::path& folder, const stdfs::path& resolvedRoot, stdfs::path& found, std::error_code& ec)
{
    if (!resolvesInside(folder, resolvedRoot)) {
        return Search::absent;
    }
    const auto names = bundle::listNames(folder, ec);
    if (!names) {
        return Search::failed;
    }
    for (const auto& name : *names) {
        if (hasAppExtension(name) && resolvesInside(folder / name, resolvedRoot)) {
            found = folder / name;
            return Search::found;
        }
    }
    return Search::absent;
}

bool itemExists(const stdfs::path& path)
{
    // lstat looks at the link and not its target, so a dangling link exists here and findApp then
    // answers absent for it.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

IntakeResult<stdfs::path> locateUnder(const stdfs::path& root, bool tryPayload)
{
    std::error_code ec;
    const auto resolvedRoot = stdfs::canonical(root, ec);
    if (ec) {
        return IntakeFailure{ec, "the folder cannot be resolved"};
    }
    stdfs::path found;
    const auto applications = root / "Products" / "Applications";
    if (itemExists(applications)) {
        switch (findApp(applications, resolvedRoot, found, ec)) {
        case Search::found: return found;
        case Search::failed: return IntakeFailure{ec, "Products/Applications cannot be listed"};
        case Search::absent: break;
        }
    }
    if (!tryPayload) {
        return IPAScannerError::appNotFound;
    }
    const auto payload = root / "Payload";
    if (!itemExists(payload)) {
        return IPAScannerError::appNotFound;
    }
    switch (findApp(payload, resolvedRoot, found, ec)) {
    case Search::found: return found;
    case Search::failed: return IntakeFailure{ec, "Payload cannot be listed"};
    case Search::absent: break;
    }
    return IPAScannerError::appNotFound;
}

}  // namespace


IntakeResult<stdfs::path> IPAScanner::extractArchive(const stdfs::path& archive, std::stop_token stop,
                                                     const ExtractionOptions& options)
{
    struct stat st {};
    if (::stat(archive.c_str(), &st) != 0) {
        return IntakeFailure{lastError(), "the archive's attributes cannot be read"};
    }
    // Only a regular file's size is meaningful here; other kinds of item go on to the extractor.
    if (S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > maxArchiveBytes) {
        log::warning(logCategory, "Archive larger than 4 GiB refused: " + log::privatePath(archive.string()));
        return IPAScannerError::invalidIPA;
    }

    std::error_code ec;
    const stdfs::path parent = options.temporaryParent.empty() ? stdfs::temp_directory_path(ec) : options.temporaryParent;
    if (ec) {
        return IntakeFailure{ec, "no temporary directory"};
    }
    stdfs::path folder;
    // mkdir fails on an existing name, so success means the folder is new, and it has mode 0700
    // from the start. Only a name collision is retried, with a fresh UUID, for nine attempts at
    // most (0 to 8).
    for (int attempt = 0;; ++attempt) {
        folder = parent / (options.folderPrefix + fs::makeUUID());
        if (::mkdir(folder.c_str(), 0700) == 0) {
            break;
        }
        if (errno == ENOSPC || errno == EDQUOT) {
            return IntakeFailure{IPAScannerError::diskFull, "the extraction folder cannot be created: no room left"};
        }
        if (errno != EEXIST || attempt == 8) {
            return IntakeFailure{lastError(), "the extraction folder cannot be created"};
        }
    }

    const auto result = ZipExtractor::extract(archive, folder, options.limits, std::move(stop), options.progress);
    if (!result.ok()) {
        log::warning(logCategory, std::string("Extraction failed (") + toString(result.error->kind) +
                                      "): " + result.error->message);
        // A separate error code, so that trouble while removing the partial folder does not
        // replace the extraction error that is reported.
        std::error_code ignored;
        stdfs::remove_all(folder, ignored);
        if (result.error->kind == ZipExtractError::Kind::diskFull) {
            return IntakeFailure{IPAScannerError::diskFull, result.error->message};
        }
        return IntakeFailure{IPAScannerError::extractionFailed, result.error->message};
    }
    if (log::enabled(log::Level::info)) {
        log::info(logCategory, "Extracted " + std::to_string(result.summary.files) + " files (" +
                                   std::to_string(result.summary.bytes) + " bytes) into " +
                                   log::privatePath(folder.string()));
    }
    return folder;
}

IntakeResult<stdfs::path> IPAScanner::locateApp(const stdfs::path& extractionFolder)
{
    return locateUnder(extractionFolder, true);
}

IntakeResult<stdfs::path> IPAScanner::locateAppInXcarchive(const stdfs::path& xcarchive)
{
    return locateUnder(xcarchive, false);
}

std::error_code IPAScanner::removeTemporaryDirectory(const stdfs::path& folder)
{
    std::error_code ec;
    const auto removed = stdfs::remove_all(folder, ec);
    // remove_all treats a missing path as success with a count of 0; this turns it into an error
    // the caller can see.
    if (!ec && removed == 0) {
        ec = std::make_error_code(std::errc::no_such_file_or_directory);
    }
    return ec;
}


}  // namespace quorvane
