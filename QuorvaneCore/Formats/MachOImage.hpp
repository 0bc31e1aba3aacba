#pragma once
// One Mach-O file, mapped once and parsed once: every binary reader of a scan
// asks its questions of the image instead of opening and walking the file
// again. The answers are worked out on first use and kept (the binary text,
// which runs to tens of MiB, is the caller's to keep). A reader that was
// stopped before it finished leaves nothing kept, so the next one works the
// answer out whole.
//
// The file's slices are read once, as its slice view (MachOSliceView.hpp),
// and every query reads through that view. A file that is not a well-formed
// Mach-O still gives the readers' defaults (as BinaryInspector does), and the
// image says where its structure first breaks: the offset and what is wrong
// there (the view's faults, then those of each slice's load commands).

#include "QuorvaneCore/Formats/BinaryInspector.hpp"
#include "QuorvaneCore/Formats/MachOSliceView.hpp"
#include "QuorvaneCore/Infrastructure/MappedFile.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

namespace quorvane {

// Where a file stops being a well-formed Mach-O.
struct MachOFault {
    std::uint64_t offset = 0;  // from the start of the file
    std::string what;          // e.g. "load command 3 runs past the commands (cmdsize 4096)"

    bool operator==(const MachOFault&) const = default;
};

class MachOImage {
public:
    // The file mapped from the disk (a scan asks its bundle model for the
    // images of the bundle's files instead); nothing when it cannot be.
    static std::shared_ptr<const MachOImage> open(const std::filesystem::path& file);
    explicit MachOImage(MappedFile file);

    BinaryInspector::Bytes bytes() const { return file_.bytes(); }
    // Another view of the mapping (for readers that take a MappedFile).
    MappedFile mapping() const { return file_.share(); }

    // Whether the file starts with a Mach-O or fat magic.
    bool hasMachOMagic() const;
    // The file's slices as every query reads them.
    const macho::SliceView& slices() const { return view_; }
    // The first structural fault, or nothing for a well-formed file (and for
    // a file without a Mach-O magic, which is not a Mach-O at all).
    const std::optional<MachOFault>& fault() const { return fault_; }

    // The BinaryInspector readers, as queries on this file.
    std::string binaryText(std::stop_token stop = {},
                           std::size_t maxBytes = BinaryInspector::kMaxBinaryTextBytes) const;
    std::optional<std::int64_t> textSegmentSize() const;
    std::vector<std::string> architectures() const;
    bool isPIE() const;
    std::set<std::string> objcRuntimeNames() const;
    std::vector<BinaryInspector::MachOSliceInfo> sliceInfos(std::stop_token stop = {}) const;
    std::optional<std::string> installName() const;
    std::vector<std::string> signedEntitlementKeys() const;
    std::vector<BinaryInspector::LinkedDylib> linkedDylibs(std::stop_token stop = {}) const;
    bool isEncrypted() const;
    // The candidates the binary imports (kept per set of candidates).
    std::set<std::string> runtimeNameSet(const std::set<std::string>& candidates, std::stop_token stop = {}) const;

private:
    template <typename T>
    struct Kept {
        std::mutex lock;
        std::optional<T> value;
    };
    template <typename T, typename Work>
    static T kept(Kept<T>& slot, const std::stop_token& stop, Work&& work);

    MappedFile file_;
    macho::SliceView view_;  // the file's slices, read once
    std::optional<MachOFault> fault_;
    mutable Kept<std::optional<std::int64_t>> textSegmentSize_;
    mutable Kept<std::vector<std::string>> architectures_;
    mutable Kept<bool> isPIE_;
    mutable Kept<std::set<std::string>> objcRuntimeNames_;
    mutable Kept<std::vector<BinaryInspector::MachOSliceInfo>> sliceInfos_;
    mutable Kept<std::optional<std::string>> installName_;
    mutable Kept<std::vector<std::string>> entitlementKeys_;
    mutable Kept<std::vector<BinaryInspector::LinkedDylib>> linkedDylibs_;
    mutable Kept<bool> isEncrypted_;
    mutable std::mutex importsLock_;
    mutable std::vector<std::pair<std::set<std::string>, std::set<std::string>>> imports_;
};

// The first structural fault of a Mach-O or fat file's bytes (see MachOImage::fault).
std::optional<MachOFault> findMachOFault(BinaryInspector::Bytes bytes);

}  // namespace quorvane
