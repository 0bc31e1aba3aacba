#include "QuorvaneCore/Formats/MachOImage.hpp"

#include "QuorvaneCore/Formats/MachOFormat.hpp"

#include <algorithm>
#include <utility>

namespace quorvane {

namespace {

std::string hex(std::uint64_t value)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    do {
        out.insert(out.begin(), digits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return "0x" + out;
}

// The first fault of the thin image at [offset, offset + size) of file.
std::optional<MachOFault> sliceFault(BinaryInspector::Bytes file, std::uint64_t offset, std::uint64_t size)
{
    const auto magic = macho::classify(file, offset);
    if (!magic.isThin()) {
        return MachOFault{offset, "no Mach-O magic"};
    }
    const std::uint64_t headerSize = magic.kind == macho::FileKind::thin64 ? 32 : 28;
    if (size < headerSize) {
        return MachOFault{offset, "header cut short (" + std::to_string(size) + " of " + std::to_string(headerSize) +
                                      " bytes)"};
    }
    const auto count = *macho::read32(file, offset + 16, magic.bigEndian);
    const auto commandBytes = *macho::read32(file, offset + 20, magic.bigEndian);
    if (commandBytes > size - headerSize) {
        return MachOFault{offset + 20, "load commands (sizeofcmds " + std::to_string(commandBytes) +
                                           ") run past the image (" + std::to_string(size) + " bytes)"};
    }
    std::uint64_t at = offset + headerSize;
    const std::uint64_t end = at + commandBytes;
    for (std::uint32_t index = 0; index < count; ++index) {
        if (!macho::fits(at, 8, end)) {
            return MachOFault{at, "load command " + std::to_string(index) + " of " + std::to_string(count) +
                                      " starts past the commands"};
        }
        const auto command = *macho::read32(file, at, magic.bigEndian);
        const auto commandSize = *macho::read32(file, at + 4, magic.bigEndian);
        if (commandSize < 8) {
            return MachOFault{at + 4, "load command " + std::to_string(index) + " (" + hex(command) +
                                          ") has cmdsize " + std::to_string(commandSize)};
        }
        if (!macho::fits(at, commandSize, end)) {
            return MachOFault{at + 4, "load command " + std::to_string(index) + " (" + hex(command) +
                                          ") runs past the commands (cmdsize " + std::to_string(commandSize) + ")"};
        }
        // A command that names a range of the file (segment, symbol table,
        // signature) must keep it within the image.
        auto rangeFault = [&](std::uint64_t fieldAt, std::uint64_t start, std::uint64_t length,
                              const char* what) -> std::optional<MachOFault> {
            if (!macho::fits(start, length, size)) {
                return MachOFault{fieldAt, std::string(what) + " of load command " + std::to_string(index) + " (" +
                                               hex(start) + ", " + std::to_string(length) +
                                               " bytes) runs past the image"};
            }
            return std::nullopt;
        };
        std::optional<MachOFault> found;
        if (command == macho::lcSegment64 && commandSize >= 72) {
            found = rangeFault(at + 40, *macho::read64(file, at + 40, magic.bigEndian),
                               *macho::read64(file, at + 48, magic.bigEndian), "segment");
        } else if (command == macho::lcSegment && commandSize >= 56) {
            found = rangeFault(at + 32, *macho::read32(file, at + 32, magic.bigEndian),
                               *macho::read32(file, at + 36, magic.bigEndian), "segment");
        } else if (command == macho::lcSymtab && commandSize >= 24) {
            const auto symbols = *macho::read32(file, at + 8, magic.bigEndian);
            const std::uint64_t entry = magic.kind == macho::FileKind::thin64 ? 16 : 12;
            found = rangeFault(at + 8, symbols, entry * *macho::read32(file, at + 12, magic.bigEndian),
                               "symbol table");
            if (!found) {
                found = rangeFault(at + 16, *macho::read32(file, at + 16, magic.bigEndian),
                                   *macho::read32(file, at + 20, magic.bigEndian), "string table");
            }
        } else if (command == macho::lcCodeSignature && commandSize >= 16) {
            found = rangeFault(at + 8, *macho::read32(file, at + 8, magic.bigEndian),
                               *macho::read32(file, at + 12, magic.bigEndian), "code signature");
        }
        if (found) {
            return found;
        }
        at += commandSize;
    }
    return std::nullopt;
}

}  // namespace

std::optional<MachOFault> findMachOFault(BinaryInspector::Bytes bytes)
{
    const auto magic = macho::classify(bytes, 0);
    if (magic.kind == macho::FileKind::none) {
        return std::nullopt;  // not a Mach-O at all
    }
    if (magic.isThin()) {
        return sliceFault(bytes, 0, bytes.size());
    }
    const std::uint64_t entrySize = macho::fatEntrySize(magic);
    if (bytes.size() < 8) {
        return MachOFault{0, "fat header cut short"};
    }
    const auto count = macho::fatEntryCount(bytes, magic);
    for (std::uint64_t index = 0; index < count; ++index) {
        const std::uint64_t at = 8 + index * entrySize;
        const auto entry = macho::fatEntry(bytes, magic, index);
        if (!entry) {
            return MachOFault{at, "fat entry " + std::to_string(index) + " of " + std::to_string(count) +
                                      " runs past the file"};
        }
        if (!macho::fits(entry->offset, entry->size, bytes.size())) {
            return MachOFault{at, "slice " + std::to_string(index) + " (" + hex(entry->offset) + ", " +
                                      std::to_string(entry->size) + " bytes) runs past the file"};
        }
        if (auto fault = sliceFault(bytes, entry->offset, entry->size)) {
            return fault;
        }
    }
    return std::nullopt;
}

std::shared_ptr<const MachOImage> MachOImage::open(const std::filesystem::path& file)
{
    auto mapped = MappedFile::open(file);
    if (!mapped) {
        return nullptr;
    }
    return std::make_shared<const MachOImage>(std::move(*mapped));
}

MachOImage::MachOImage(MappedFile file) : file_(std::move(file)), fault_(findMachOFault(file_.bytes())) {}

bool MachOImage::hasMachOMagic() const { return macho::classify(bytes(), 0).kind != macho::FileKind::none; }

template <typename T, typename Work>
T MachOImage::kept(Kept<T>& slot, const std::stop_token& stop, Work&& work)
{
    const std::lock_guard guard(slot.lock);
    if (slot.value) {
        return *slot.value;
    }
    T value = work();
    if (!stop.stop_requested()) {
        slot.value = value;
    }
    return value;
}

std::string MachOImage::binaryText(std::stop_token stop, std::size_t maxBytes) const
{
    auto text = BinaryInspector::binaryText(file_, std::move(stop), maxBytes);
    file_.releasePages();
    return text;
}

std::optional<std::int64_t> MachOImage::textSegmentSize() const
{
    return kept(textSegmentSize_, {}, [&] { return BinaryInspector::textSegmentSize(bytes()); });
}

std::vector<std::string> MachOImage::architectures() const
{
    return kept(architectures_, {}, [&] { return BinaryInspector::architectures(bytes()); });
}

bool MachOImage::isPIE() const
{
    return kept(isPIE_, {}, [&] { return BinaryInspector::isPIE(bytes()); });
}

std::set<std::string> MachOImage::objcRuntimeNames() const
{
    return kept(objcRuntimeNames_, {}, [&] { return BinaryInspector::objcRuntimeNames(bytes()); });
}

std::vector<BinaryInspector::MachOSliceInfo> MachOImage::sliceInfos(std::stop_token stop) const
{
    return kept(sliceInfos_, stop, [&] { return BinaryInspector::sliceInfos(bytes(), stop); });
}

std::optional<std::string> MachOImage::installName() const
{
    return kept(installName_, {}, [&] { return BinaryInspector::installName(bytes()); });
}

std::vector<std::string> MachOImage::signedEntitlementKeys() const
{
    return kept(entitlementKeys_, {}, [&] { return BinaryInspector::signedEntitlementKeys(bytes()); });
}

std::vector<BinaryInspector::LinkedDylib> MachOImage::linkedDylibs(std::stop_token stop) const
{
    return kept(linkedDylibs_, stop, [&] { return BinaryInspector::linkedDylibs(bytes(), stop); });
}

bool MachOImage::isEncrypted() const
{
    return kept(isEncrypted_, {}, [&] { return BinaryInspector::isEncrypted(bytes()); });
}

std::set<std::string> MachOImage::runtimeNameSet(const std::set<std::string>& candidates, std::stop_token stop) const
{
    {
        const std::lock_guard guard(importsLock_);
        for (const auto& [asked, found] : imports_) {
            if (asked == candidates) {
                return found;
            }
        }
    }
    auto found = BinaryInspector::runtimeNameSet(bytes(), candidates, stop);
    if (!stop.stop_requested()) {
        const std::lock_guard guard(importsLock_);
        imports_.emplace_back(candidates, found);
    }
    return found;
}

}  // namespace quorvane
