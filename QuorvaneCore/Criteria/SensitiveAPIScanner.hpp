#pragma once
// Finds which required-reason API categories of the criteria an app's
// executables use: one detection per criteria entry, with its category,
// accepted reasons, confidence and one evidence line.
//
// Two views of a binary are used: its binary text (symbol string tables and
// printable strings), searched for each entry's symbols in a single pass for
// all of them; and, for twelve file-system C functions, the functions the
// binary imports as undefined external symbols (a text hit on "stat" proves
// nothing, an import of "_stat" does).

#include "QuorvaneCore/Infrastructure/MappedFile.hpp"
#include "QuorvaneCore/Infrastructure/MultiPatternMatcher.hpp"
#include "QuorvaneCore/Criteria/PolicyLoader.hpp"
#include "QuorvaneCore/Model/DetectedSensitiveAPI.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quorvane {

class BundleModel;

class SensitiveAPIScanner {
public:
    using Policies = PolicyLoader::SensitiveAPIMap;
    // Binary path to its binary text, for texts already built by the caller.
    using BinaryTexts = std::map<std::filesystem::path, std::string>;

    // The criteria's sensitive-API map (read under the policy lock; do not
    // call while holding it) through requiredReasonCategoryFilter.
    SensitiveAPIScanner();
    explicit SensitiveAPIScanner(Policies policies);

    const Policies& policies() const { return policies_; }

    // Entries whose apiType begins with "NSPrivacyAccessedAPICategory"; the
    // whole map when that leaves none.
    static Policies requiredReasonCategoryFilter(const Policies& all);

    // "getattrlist", "fgetattrlist", "getattrlistat": a hit on these alone is
    // only heuristic.
    static const std::set<std::string, std::less<>>& ambiguousAttributeFunctions();
    // The twelve file-system functions matched by import only.
    static const std::set<std::string, std::less<>>& fileSystemFunctions();
    // "_" + name and "_" + name + "$INODE64" for each of the twelve.
    static const std::set<std::string>& fileSystemImportSymbols();

    // Scans the binaries of binaryTexts (exactly those), or when it is empty
    // the main executable and every Frameworks/X.framework/X. At most one
    // detection per entry name, sorted by name. A stop request ends the
    // binaries not yet started; what was found is still returned.
    std::vector<DetectedSensitiveAPI> scan(const std::filesystem::path& appPath, const BinaryTexts& binaryTexts,
                                           std::stop_token stop = {}) const;
    // The same over the scan's model of the app folder, its files read through it.
    std::vector<DetectedSensitiveAPI> scan(const BundleModel& model, const BinaryTexts& binaryTexts,
                                           std::stop_token stop = {}) const;
    std::vector<std::string> scanNames(const std::filesystem::path& appPath, const BinaryTexts& binaryTexts,
                                       std::stop_token stop = {}) const;
    // For every entry name: whether the main executable alone shows it.
    // Empty when the bundle has no main executable.
    std::map<std::string, bool> mainExecutablePresence(const std::filesystem::path& appPath,
                                                       std::stop_token stop = {}) const;
    // The detections of one binary, in entry-name order. The text comes from
    // binaryTexts when it holds a non-empty one for this path.
    std::vector<DetectedSensitiveAPI> scanBinary(const std::filesystem::path& binary, const BinaryTexts& binaryTexts,
                                                 std::stop_token stop = {}, const BundleModel* model = nullptr) const;

    // One entry against one binary: its symbols, then the file-system extras
    // of its category, in order; the first unambiguous hit decides with the
    // entry's confidence, an ambiguous attribute function alone gives a
    // heuristic detection.
    static std::optional<DetectedSensitiveAPI> detectEntry(const std::string& name,
                                                           const PolicyLoader::SensitiveAPIDetail& detail,
                                                           std::string_view label,
                                                           const std::set<std::string>& importedSymbols,
                                                           std::string_view binaryText);
    // The same, but when no binary text is given the file's bytes are
    // searched for the symbols instead.
    static std::optional<DetectedSensitiveAPI> fileSystemCategoryHits(
        const std::string& name, const PolicyLoader::SensitiveAPIDetail& detail, std::string_view label,
        const std::set<std::string>& importedSymbols, std::optional<std::string_view> binaryText,
        std::string_view fileBytes);
    // fileSystemCategoryHits for every entry of a map at once (one pass over
    // the text or bytes), keyed by entry name; entries without a hit are left out.
    static std::map<std::string, DetectedSensitiveAPI> fileSystemCategoryHits(
        const Policies& policies, std::string_view label, const std::set<std::string>& importedSymbols,
        std::optional<std::string_view> binaryText, std::string_view fileBytes);
    // The same with the file's bytes read a piece at a time (see MappedFile::readPieces).
    static std::map<std::string, DetectedSensitiveAPI> fileSystemCategoryHits(
        const Policies& policies, std::string_view label, const std::set<std::string>& importedSymbols,
        std::optional<std::string_view> binaryText, const MappedFile& file);

    // One record per name, in order, from the criteria's full map (read under
    // the policy lock). Evidence: the first of the entry's own symbols (not a
    // file-system function) that the text contains, labelled with label or
    // "main binary"; none without a text.
    static std::vector<DetectedSensitiveAPI> detailsForNames(const std::vector<std::string>& names,
                                                             std::optional<std::string_view> binaryText = std::nullopt,
                                                             std::optional<std::string> label = std::nullopt);
    // The same from a given map.
    static std::vector<DetectedSensitiveAPI> detailsForNames(const Policies& all,
                                                             const std::vector<std::string>& names,
                                                             std::optional<std::string_view> binaryText,
                                                             std::optional<std::string> label);

    // The symbols that the text search may need for these entries (no
    // file-system functions, no empty names), each once.
    static std::vector<std::string> textSymbols(const Policies& policies);

private:
    std::vector<DetectedSensitiveAPI> scan(const BundleModel* model, const std::filesystem::path& appPath,
                                           const BinaryTexts& binaryTexts, std::stop_token stop) const;
    std::vector<DetectedSensitiveAPI> scanText(const std::filesystem::path& binary, std::string_view text,
                                               std::stop_token stop, const BundleModel* model) const;

    Policies policies_;
    MultiPatternMatcher matcher_;
    std::unordered_map<std::string, std::size_t> symbolIndex_;
};

}  // namespace quorvane
