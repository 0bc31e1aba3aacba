/*
 * Finds which required-reason API entries an app's binaries show and returns one detection per
 * entry name. A scan gathers the binaries, hands them to workers, and for each one collects its
 * imported file-system functions and the other symbols present in its text. detectWith() then
 * decides entry by entry, and mergeByName() folds the per-binary lists into one. File-system
 * functions count by import and other symbols by text, so both inputs are needed for a full
 * answer. The policies, matcher and symbol index are set in the constructor and only read by the
 * const scan methods, which lets workers share one scanner.
 */
#include "QuorvaneCore/Criteria/SensitiveAPIScanner.hpp"
#include "QuorvaneCore/Formats/BundleModel.hpp"


#include "QuorvaneCore/Formats/BinaryInspector.hpp"
#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Criteria/IPAScanner.hpp"
#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Infrastructure/MappedFile.hpp"
#include "QuorvaneCore/Infrastructure/SearchedText.hpp"
#include "QuorvaneCore/Infrastructure/ByteText.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"
#include "QuorvaneCore/Infrastructure/WorkerPool.hpp"

#include <algorithm>

namespace quorvane {

namespace stdfs = std::filesystem;

namespace {

constexpr std::string_view kCategoryPrefix = "NSPrivacyAccessedAPICategory";
// Binaries scanned at the same time; each may hold a text of hundreds of
// megabytes.
constexpr std::size_t kMaxParallelBinaries = 4;

// Functions that count for a category even when the criteria entry does not list them. They are
// tried after the entry's own symbols, so a listed symbol supplies the evidence first. The lists
// are static because detectWith() keeps a pointer to an element of them.
const std::vector<std::string>& extrasFor(const std::optional<std::string>& apiType)
{
    static const std::vector<std::string> none;
    static const std::vector<std::string> fileTimestamp = {"stat", "fstat", "fstatat", "lstat"};
    static const std::vector<std::string> diskSpace = {"getattrlist", "fgetattrlist", "getattrlistat"};
    if (!apiType) {
        return none;
    }
    if (*apiType == "NSPrivacyAccessedAPICategoryFileTimestamp") {
        return fileTimestamp;
    }
    if (*apiType == "NSPrivacyAccessedAPICategoryDiskSpace") {
        return diskSpace;
    }
    return none;
}

// The confidence is a separate argument because an ambiguous match is reported below the entry's
// own level. Evidence is a single line, for example "symbol statfs in Demo" for the symbol
// "statfs" and the label "Demo".
DetectedSensitiveAPI makeDetection(const std::string& name, const PolicyLoader::SensitiveAPIDetail& detail,
                                   IssueConfidence confidence, std::string_view symbol, std::string_view label)
{
    DetectedSensitiveAPI detection;
    detection.name = name;
    detection.apiType = detail.apiType;
    detection.requiredReasons = detail.requiredReasons;
    detection.confidence = confidence;
    detection.evidence = {"symbol " + std::string(symbol) + " in " + std::string(label)};
    return detection;
}

// Mach-O puts an underscore before C names, and some stat-family functions are imported under a
// variant with the $INODE64 suffix. So "stat" matches "_stat" or "_stat$INODE64". Both spellings
// must also be in fileSystemImportSymbols(), or the import set built in scanText() would not hold
// them.
bool isImported(const std::set<std::string>& imports, const std::string& function)
{
    return imports.count("_" + function) > 0 || imports.count("_" + function + "$INODE64") > 0;
}

// The matching rule shared by every way of searching: contains(symbol) tells
// whether the text (or bytes) holds a symbol that is not a file-system
// function.
template <typename Contains>
std::optional<DetectedSensitiveAPI> detectWith(const std::string& name, const PolicyLoader::SensitiveAPIDetail& detail,
                                               std::string_view label, const std::set<std::string>& imports,
                                               Contains&& contains)
{
    const auto& fileSystem = SensitiveAPIScanner::fileSystemFunctions();
    const auto& ambiguous = SensitiveAPIScanner::ambiguousAttributeFunctions();
    // Points into detail.symbols or a static extras list, both of which outlive this call, so no
    // copy is needed.
    const std::string* remembered = nullptr;
    auto consider = [&](const std::string& symbol) -> std::optional<DetectedSensitiveAPI> {
        if (symbol.empty()) {
            return std::nullopt;
        }
        // A short name such as "stat" also occurs inside ordinary words like "status", so finding
        // it in text proves nothing. File-system functions therefore need an import, and
        // contains() is not asked about them.
        const bool matched = fileSystem.count(symbol) > 0 ? isImported(imports, symbol) : contains(symbol);
        if (!matched) {
            return std::nullopt;
        }
        // An ambiguous function does not end the search, since a later symbol may give a firmer
        // match. Only the first one is remembered. With imports "_getattrlist" and "_statfs" and
        // an entry listing both in that order, "getattrlist" is remembered, then "statfs" is
        // returned with the entry's own confidence.
        if (ambiguous.count(symbol) > 0) {
            if (remembered == nullptr) {
                remembered = &symbol;
            }
            return std::nullopt;
        }
        return makeDetection(name, detail, detail.confidence, symbol, label);
    };
    for (const auto& symbol : detail.symbols) {
        if (auto found = consider(symbol)) {
            return found;
        }
    }
    for (const auto& symbol : extrasFor(detail.apiType)) {
        if (auto found = consider(symbol)) {
            return found;
        }
    }
    // Reached when no unambiguous symbol matched. The hit is then reported as heuristic whatever
    // confidence the entry carries: a disk-space entry whose sole match is an imported
    // "getattrlist" ends here.
    if (remembered != nullptr) {
        return makeDetection(name, detail, IssueConfidence::heuristic, *remembered, label);
    }
    return std::nullopt;
}

// Which text symbols of the entries occur in a text, from one pass.
class Presence {
public:
    Presence(const SensitiveAPIScanner::Policies& policies, std::string_view text, std::stop_token stop = {})
        : symbols_(SensitiveAPIScanner::textSymbols(policies)), matcher_(symbols_)
    {
        found_ = matcher_.findAll(text, std::move(stop));
        index();
    }
    // Over the bytes of a file, read a piece at a time.
    Presence(const SensitiveAPIScanner::Policies& policies, const MappedFile& file)
        : symbols_(SensitiveAPIScanner::textSymbols(policies)), matcher_(symbols_)
    {
        // One pass object takes the pieces in file order, so the whole file need not be held as
        // one text. Returning false once the pass is done ends the reading early.
        MultiPatternMatcher::Pass pass(matcher_);
        file.readPieces(0, file.size(), [&](std::span<const std::uint8_t> piece) {
            pass.feed(std::string_view(reinterpret_cast<const char*>(piece.data()), piece.size()));
            return !pass.done();
        });
        found_ = pass.found();
        index();
    }
    void index()
    {
        // Position i must mean the same symbol in symbols_, in the matcher's patterns and in
        // found_. The index turns a symbol back into that position, so symbols_ must not be
        // reordered after the matcher is built.
        for (std::size_t i = 0; i < symbols_.size(); ++i) {
            index_.emplace(symbols_[i], i);
        }
    }
    // A symbol that was not among the patterns answers false, the same as one that was searched
    // for and not found.
    bool contains(const std::string& symbol) const
    {
        const auto it = index_.find(symbol);
        return it != index_.end() && found_[it->second];
    }

private:
    // The declaration order matters: members are initialised in this order, and matcher_ is built
    // from symbols_.
    std::vector<std::string> symbols_;
    MultiPatternMatcher matcher_;
    std::vector<bool> found_;
    std::unordered_map<std::string, std::size_t> index_;
};

// The first detection of a name is kept unless it is heuristic and a later one is not. With
// heuristic, confirmed, confirmed from three binaries, the second wins. The whole detection is
// replaced, so the evidence still names the binary that justifies the confidence. The map also
// leaves the result sorted by name.
std::vector<DetectedSensitiveAPI> mergeByName(const std::vector<std::vector<DetectedSensitiveAPI>>& perBinary)
{
    std::map<std::string, DetectedSensitiveAPI> held;
    for (const auto& detections : perBinary) {
        for (const auto& detection : detections) {
            auto it = held.find(detection.name);
            if (it == held.end()) {
                held.emplace(detection.name, detection);
            } else if (it->second.confidence == IssueConfidence::heuristic &&
                       detection.confidence != IssueConfidence::heuristic) {
                it->second = detection;
            }
        }
    }
    std::vector<DetectedSensitiveAPI> out;
    out.reserve(held.size());
    for (auto& [name, detection] : held) {
        out.push_back(std::move(detection));
    }
    return out;
}

// The APIs of policies a file shows, by name, given what its text holds.
std::map<std::string, DetectedSensitiveAPI> hitsWith(const PolicyLoader::SensitiveAPIMap& policies,
                                                     std::string_view label,
                                                     const std::set<std::string>& importedSymbols,
                                                     const Presence& presence)
{
    std::map<std::string, DetectedSensitiveAPI> hits;
    for (const auto& [name, detail] : policies) {
        auto detection = detectWith(name, detail, label, importedSymbols,
                                    [&](const std::string& symbol) { return presence.contains(symbol); });
        if (detection) {
            hits.emplace(name, std::move(*detection));
        }
    }
    return hits;
}

}  // namespace

// The lock covers the single loader call. The loaded map is returned by value, so the filter works
// on this scanner's own copy after the lock is released.
SensitiveAPIScanner::SensitiveAPIScanner()
    : SensitiveAPIScanner(
          requiredReasonCategoryFilter(PolicyLoader::withPolicyLock([] { return PolicyLoader::loadSensitiveAPIs(); })))
{
}

SensitiveAPIScanner::SensitiveAPIScanner(Policies policies) : policies_(std::move(policies))
{
    // Reads the member, not the parameter, which has been moved from. The patterns and
    // symbolIndex_ come from the same list, so a position in the matcher's result can be looked up
    // by symbol in scanText().
    const auto symbols = textSymbols(policies_);
    matcher_ = MultiPatternMatcher(symbols);
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        symbolIndex_.emplace(symbols[i], i);
    }
}

// Keeps the entries whose apiType starts with the category prefix; an absent or shorter apiType
// does not match. If none qualifies, all entries are returned, so criteria without category names
// still produce a working scanner rather than one that finds nothing.
SensitiveAPIScanner::Policies SensitiveAPIScanner::requiredReasonCategoryFilter(const Policies& all)
{
    Policies kept;
    for (const auto& [name, detail] : all) {
        if (detail.apiType && detail.apiType->compare(0, kCategoryPrefix.size(), kCategoryPrefix) == 0) {
            kept.emplace(name, detail);
        }
    }
    return kept.empty() ? all : kept;
}

// These calls return whichever attributes the caller asks for, so an import does not show whether
// timestamps or disk space were read. Each name must also be in fileSystemFunctions(), otherwise
// it would be matched by text instead of by import.
const std::set<std::string, std::less<>>& SensitiveAPIScanner::ambiguousAttributeFunctions()
{
    static const std::set<std::string, std::less<>> names = {"getattrlist", "fgetattrlist", "getattrlistat"};
    return names;
}

const std::set<std::string, std::less<>>& SensitiveAPIScanner::fileSystemFunctions()
{
    static const std::set<std::string, std::less<>> names = {
        "getattrlist", "fgetattrlist", "getattrlistat", "stat",   "fstat",   "fstatat",
        "lstat",       "getattrlistbulk", "statfs",     "fstatfs", "statvfs", "fstatvfs",
    };
    return names;
}

// The names to look for when reading a binary's imports: two spellings for each of the 12
// functions, 24 in all. Asking for just these keeps the import set small.
const std::set<std::string>& SensitiveAPIScanner::fileSystemImportSymbols()
{
    static const std::set<std::string> symbols = [] {
        std::set<std::string> out;
        for (const auto& name : fileSystemFunctions()) {
            out.insert("_" + name);
            out.insert("_" + name + "$INODE64");
        }
        return out;
    }();
    return symbols;
}

// The set removes duplicates, so a symbol shared by two entries gets one position, and it gives a
// stable sorted order. Empty symbols are dropped here and skipped again in detectWith().
std::vector<std::string> SensitiveAPIScanner::textSymbols(const Policies& policies)
{
    std::set<std::string> unique;
    for (const auto& [name, detail] : policies) {
        for (const auto& symbol : detail.symbols) {
            if (!symbol.empty() && fileSystemFunctions().count(symbol) == 0) {
                unique.insert(symbol);
            }
        }
        // The category extras are all file-system functions, matched by
        // import only.
    }
    return {unique.begin(), unique.end()};
}

std::vector<DetectedSensitiveAPI> SensitiveAPIScanner::scan(const stdfs::path& appPath, const BinaryTexts& binaryTexts,
                                                            std::stop_token stop) const
{
    return scan(nullptr, appPath, binaryTexts, std::move(stop));
}

std::vector<DetectedSensitiveAPI> SensitiveAPIScanner::scan(const BundleModel& model, const BinaryTexts& binaryTexts,
                                                            std::stop_token stop) const
{
    return scan(&model, model.appPath(), binaryTexts, std::move(stop));
}

std::vector<DetectedSensitiveAPI> SensitiveAPIScanner::scan(const BundleModel* model, const stdfs::path& appPath,
                                                            const BinaryTexts& binaryTexts, std::stop_token stop) const
{
    std::vector<stdfs::path> binaries;
    // Texts handed in decide the list: when there are some, their paths alone are scanned and the
    // app folder is not searched. Otherwise the main executable and the frameworks directly under
    // Frameworks are taken.
    if (!binaryTexts.empty()) {
        for (const auto& [path, text] : binaryTexts) {
            binaries.push_back(path);
        }
    } else {
        if (auto main = bundle::mainExecutable(model, appPath)) {
            binaries.push_back(*main);
        }
        const stdfs::path frameworks = appPath / "Frameworks";
        if (const auto entries = bundle::listFolder(model, appPath, frameworks)) {
            for (const auto& entry : *entries) {
                if (entry.path().extension() != ".framework") {
                    continue;
                }
                // A framework's executable is expected to carry the folder's name without its
                // extension, so "Demo.framework" gives "Demo.framework/Demo". A framework without
                // such a file is passed over.
                const stdfs::path executable = entry.path() / entry.path().stem();
                if (bundle::itemExists(appPath, executable) && bundle::staysInside(appPath, executable)) {
                    binaries.push_back(executable);
                }
            }
        }
    }
    // Order affects the result: of two equally firm detections, mergeByName() keeps the first, so
    // sorting fixes which binary the evidence names. Neither folder order nor the container's
    // order shows through.
    std::sort(binaries.begin(), binaries.end(),
              [](const stdfs::path& a, const stdfs::path& b) { return a.native() < b.native(); });

    // A few workers take the binaries in order; results are filed by
    // position so that the merge does not depend on who finishes first.
    // A worker that fails (out of memory, say) ends the others' work and its
    // exception is thrown here once they are joined: the scan fails rather
    // than reporting a build with a binary left out.
    std::vector<std::vector<DetectedSensitiveAPI>> results(binaries.size());
    // The results vector already has its full size, so each worker writes its own slot without a
    // lock and no slot moves while others are working.
    forEachOnWorkers(binaries.size(), workerCount(binaries.size(), kMaxParallelBinaries),
                     [&](std::size_t i) { results[i] = scanBinary(binaries[i], binaryTexts, stop, model); });
    return mergeByName(results);
}

// The names come out sorted and without duplicates, because scan() has merged the detections by
// name.
std::vector<std::string> SensitiveAPIScanner::scanNames(const stdfs::path& appPath, const BinaryTexts& binaryTexts,
                                                        std::stop_token stop) const
{
    std::vector<std::string> names;
    for (const auto& detection : scan(appPath, binaryTexts, std::move(stop))) {
        names.push_back(detection.name);
    }
    return names;
}

// An empty map means no main executable was found; otherwise every policy name has an entry, true
// or false. A cancelled scan returns no detections and so gives false throughout, which makes the
// stop token the way to tell the two apart.
std::map<std::string, bool> SensitiveAPIScanner::mainExecutablePresence(const stdfs::path& appPath,
                                                                        std::stop_token stop) const
{
    const auto main = bundle::mainExecutable(appPath);
    if (!main) {
        return {};
    }
    const auto detections = scanBinary(*main, {}, std::move(stop));
    std::map<std::string, bool> presence;
    for (const auto& [name, detail] : policies_) {
        // The name is captured through an initialiser because C++17 does not let a lambda capture
        // a structured binding directly.
        presence[name] = std::any_of(detections.begin(), detections.end(), [&policyName = name](const auto& d) {
            return d.name == policyName;
        });
    }
    return presence;
}

std::vector<DetectedSensitiveAPI> SensitiveAPIScanner::scanBinary(const stdfs::path& binary,
                                                                  const BinaryTexts& binaryTexts,
                                                                  std::stop_token stop, const BundleModel* model) const
{
    if (stop.stop_requested()) {
        return {};
    }
    // The error code form reports a failed check as not existing instead of throwing. This comes
    // before the lookup of given texts, so a path missing on disk yields nothing even if a text
    // was supplied for it.
    std::error_code ec;
    if (!stdfs::exists(binary, ec)) {
        return {};
    }
    const auto given = binaryTexts.find(binary);
    // An empty given text counts as none, and the binary's text is then read below.
    if (given != binaryTexts.end() && !given->second.empty()) {
        return scanText(binary, given->second, stop, model);
    }
    std::string text;
    // A binary the model holds is read through the model's image. If there is no image, or the
    // scan was cancelled, the text stays empty and scanText() can still match by import.
    if (model != nullptr && model->holds(binary)) {
        if (const auto image = model->image(binary); image && !stop.stop_requested()) {
            text = image->binaryText(stop);
        }
    } else {
        text = BinaryInspector::binaryText(binary, stop);
    }
    return scanText(binary, text, stop, model);
}

std::vector<DetectedSensitiveAPI> SensitiveAPIScanner::scanText(const stdfs::path& binary, std::string_view text,
                                                                std::stop_token stop, const BundleModel* model) const
{
    // If the file cannot be opened or the scan is stopped, this set stays empty: file-system
    // functions then do not match, while text symbols still can.
    std::set<std::string> imports;
    if (!stop.stop_requested()) {
        if (const auto mapped = bundle::openMapped(model, binary)) {
            imports = BinaryInspector::runtimeNameSet(mapped->bytes(), fileSystemImportSymbols(), stop);
        }
    }
    const std::string label = text::buildPathText(binary.filename());
    // A text the scan has made its one pass over answers from it; any
    // other gets a pass of the symbols here.
    const SearchedText searched(text);
    // Filled only when the text has no earlier pass. The lambda below makes the same hasPass()
    // choice before indexing, so the empty vector is never read.
    std::vector<bool> found;
    if (!searched.hasPass()) {
        found = matcher_.findAll(text, stop);
    }
    auto contains = [&](const std::string& symbol) {
        // The index check comes first, so both ways of searching answer only for symbols this
        // scanner's policies contributed.
        const auto it = symbolIndex_.find(symbol);
        if (it == symbolIndex_.end()) {
            return false;
        }
        return searched.hasPass() ? searched.contains(symbol) : static_cast<bool>(found[it->second]);
    };
    std::vector<DetectedSensitiveAPI> detections;
    for (const auto& [name, detail] : policies_) {
        if (auto detection = detectWith(name, detail, label, imports, contains)) {
            detections.push_back(std::move(*detection));
        }
    }
    return detections;
}

// Searches the text anew for each symbol it tries, so its cost grows with the entry's symbols. The
// overloads that take a whole policy map make one pass for all entries instead.
std::optional<DetectedSensitiveAPI> SensitiveAPIScanner::detectEntry(const std::string& name,
                                                                     const PolicyLoader::SensitiveAPIDetail& detail,
                                                                     std::string_view label,
                                                                     const std::set<std::string>& importedSymbols,
                                                                     std::string_view binaryText)
{
    return detectWith(name, detail, label, importedSymbols, [&](const std::string& symbol) {
        return bytes::contains(binaryText, symbol);
    });
}

std::optional<DetectedSensitiveAPI> SensitiveAPIScanner::fileSystemCategoryHits(
    const std::string& name, const PolicyLoader::SensitiveAPIDetail& detail, std::string_view label,
    const std::set<std::string>& importedSymbols, std::optional<std::string_view> binaryText,
    std::string_view fileBytes)
{
    // A text that is present but empty is still used, and the file's bytes are not tried in its
    // place. The map overloads make the same choice.
    return detectEntry(name, detail, label, importedSymbols, binaryText ? *binaryText : fileBytes);
}

std::map<std::string, DetectedSensitiveAPI> SensitiveAPIScanner::fileSystemCategoryHits(
    const Policies& policies, std::string_view label, const std::set<std::string>& importedSymbols,
    std::optional<std::string_view> binaryText, std::string_view fileBytes)
{
    const Presence presence(policies, binaryText ? *binaryText : fileBytes);
    return hitsWith(policies, label, importedSymbols, presence);
}

std::map<std::string, DetectedSensitiveAPI> SensitiveAPIScanner::fileSystemCategoryHits(
    const Policies& policies, std::string_view label, const std::set<std::string>& importedSymbols,
    std::optional<std::string_view> binaryText, const MappedFile& file)
{
    // With a text at hand the file's contents are not searched. Without one, the file is read in
    // pieces through Presence, so it need not be viewed as one block.
    if (binaryText) {
        const auto bytes = file.bytes();
        return fileSystemCategoryHits(policies, label, importedSymbols, binaryText,
                                      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    const Presence presence(policies, file);
    return hitsWith(policies, label, importedSymbols, presence);
}

std::vector<DetectedSensitiveAPI> SensitiveAPIScanner::detailsForNames(const std::vector<std::string>& names,
                                                                       std::optional<std::string_view> binaryText,
                                                                       std::optional<std::string> label)
{
    // Returns before taking the policy lock, so asking about no names neither waits nor loads
    // anything.
    if (names.empty()) {
        return {};
    }
    const Policies all = PolicyLoader::withPolicyLock([] { return PolicyLoader::loadSensitiveAPIs(); });
    return detailsForNames(all, names, binaryText, std::move(label));
}

std::vector<DetectedSensitiveAPI> SensitiveAPIScanner::detailsForNames(const Policies& all,
                                                                       const std::vector<std::string>& names,
                                                                       std::optional<std::string_view> binaryText,
                                                                       std::optional<std::string> label)
{
    const std::string where = label.value_or("main binary");
    std::vector<DetectedSensitiveAPI> out;
    out.reserve(names.size());
    // Gives one detail per requested name, in the order given and with repeats kept. Unlike a
    // scan, this does not test whether the API is used: a name without evidence is still returned.
    for (const auto& name : names) {
        DetectedSensitiveAPI detail;
        detail.name = name;
        const auto it = all.find(name);
        if (it != all.end()) {
            detail.apiType = it->second.apiType;
            detail.requiredReasons = it->second.requiredReasons;
            detail.confidence = it->second.confidence;
            if (binaryText && !binaryText->empty()) {
                for (const auto& symbol : it->second.symbols) {
                    // File-system functions need an import to count and no imports are passed
                    // here, so they give no evidence. The first other symbol found in the text is
                    // enough.
                    if (!symbol.empty() && fileSystemFunctions().count(symbol) == 0 &&
                        bytes::contains(*binaryText, symbol)) {
                        detail.evidence = {"symbol " + symbol + " in " + where};
                        break;
                    }
                }
            }
        } else {
            // A name the criteria do not know keeps no category and no reasons, and takes its
            // confidence from the name alone: "UserDefaults" becomes heuristic.
            detail.confidence = PolicyLoader::defaultConfidence(name);
        }
        out.push_back(std::move(detail));
    }
    return out;
}

}  // namespace quorvane
