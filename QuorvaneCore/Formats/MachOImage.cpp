/*
 * Maps a Mach-O file once and answers questions about it from one slice view over the mapping.
 * Construction also runs a structural check, which goes through the header, the fat entries and
 * the load commands and records the first fault with its file offset. Most queries hand the view
 * to BinaryInspector through kept, which stores the result under a lock for later callers.
 * runtimeNameSet stores its results by candidate set, and binaryText stores nothing.
 */
#include "QuorvaneCore/Formats/MachOImage.hpp"

#include "QuorvaneCore/Formats/MachOFormat.hpp"

#include <algorithm>
#include <utility>

namespace quorvane {

namespace {

using macho::hexText;

MachOFault toFault(const macho::Fault& fault) { return MachOFault{fault.offset, fault.what}; }

// The first fault of the load commands of a slice the view has checked (its
// magic and header are whole).
std::optional<MachOFault> commandFault(BinaryInspector::Bytes file, const macho::Slice& slice)
{
    const std::uint64_t offset = slice.offset;
    const std::uint64_t size = slice.size;
    const std::uint64_t headerSize = slice.headerSize();
    const bool big = slice.bigEndian;
    const std::uint32_t count = slice.commandCount;
    const std::uint32_t commandBytes = slice.commandBytes;
    // sizeofcmds is field 20 of the header, hence the reported offset. size - headerSize cannot
    // wrap, as readSlice rejects a slice shorter than its header.
    if (commandBytes > size - headerSize) {
        return MachOFault{offset + 20, "load commands (sizeofcmds " + std::to_string(commandBytes) +
                                           ") run past the image (" + std::to_string(size) + " bytes)"};
    }
    std::uint64_t at = offset + headerSize;
    // With a 64-bit slice at 16384 and sizeofcmds 100, the commands run from 16416 to 16516.
    const std::uint64_t end = at + commandBytes;
    for (std::uint32_t index = 0; index < count; ++index) {
        // Indexes count from 0: if ncmds is 3 but the area ends after two commands, the fault
        // names load command 2 of 3.
        if (!macho::fits(at, 8, end)) {
            return MachOFault{at, "load command " + std::to_string(index) + " of " + std::to_string(count) +
                                      " starts past the commands"};
        }
        // The dereferences rely on the check above: the 8 bytes lie before end, which lies in the
        // slice and so in the file.
        const auto command = *macho::read32(file, at, big);
        const auto commandSize = *macho::read32(file, at + 4, big);
        // A command cannot be smaller than its own 8-byte head, and a cmdsize of 0 would leave the
        // walk on the same command.
        if (commandSize < 8) {
            return MachOFault{at + 4, "load command " + std::to_string(index) + " (" + hexText(command) +
                                          ") has cmdsize " + std::to_string(commandSize)};
        }
        if (!macho::fits(at, commandSize, end)) {
            return MachOFault{at + 4, "load command " + std::to_string(index) + " (" + hexText(command) +
                                          ") runs past the commands (cmdsize " + std::to_string(commandSize) + ")"};
        }
        // A command that names a range of the file (segment, symbol table,
        // signature) must keep it within the image.
        auto rangeFault = [&](std::uint64_t fieldAt, std::uint64_t start, std::uint64_t length,
                              const char* what) -> std::optional<MachOFault> {
            // start and length are compared with the slice's size, not the file's, because these
            // fields count from the start of the slice. fieldAt is a file offset and only says
            // where to report the fault.
            if (!macho::fits(start, length, size)) {
                return MachOFault{fieldAt, std::string(what) + " of load command " + std::to_string(index) + " (" +
                                               hexText(start) + ", " + std::to_string(length) +
                                               " bytes) runs past the image"};
            }
            return std::nullopt;
        };
        std::optional<MachOFault> found;
        // The size conditions here and below ensure that the fields read lie inside the command. A
        // command too short for its type is passed over without a fault.
        if (command == macho::lcSegment64 && commandSize >= 72) {
            found = rangeFault(at + 40, *macho::read64(file, at + 40, big), *macho::read64(file, at + 48, big),
                               "segment");
        } else if (command == macho::lcSegment && commandSize >= 56) {
            found = rangeFault(at + 32, *macho::read32(file, at + 32, big), *macho::read32(file, at + 36, big),
                               "segment");
        } else if (command == macho::lcSymtab && commandSize >= 24) {
            const auto symbols = *macho::read32(file, at + 8, big);
            // A symbol entry takes 16 bytes in a 64-bit image and 12 in a 32-bit one, so 1000
            // symbols need 16000 or 12000 bytes. entry is 64 bits wide so that a count near 2^32
            // does not wrap the product.
            const std::uint64_t entry = slice.is64 ? 16 : 12;
            found = rangeFault(at + 8, symbols, entry * *macho::read32(file, at + 12, big), "symbol table");
            // Checked only when the symbol table fits, so that the earlier fault is the one
            // reported.
            if (!found) {
                found = rangeFault(at + 16, *macho::read32(file, at + 16, big), *macho::read32(file, at + 20, big),
                                   "string table");
            }
        } else if (command == macho::lcCodeSignature && commandSize >= 16) {
            found = rangeFault(at + 8, *macho::read32(file, at + 8, big), *macho::read32(file, at + 12, big),
                               "code signature");
        }
        if (found) {
            return found;
        }
        at += commandSize;
    }
    return std::nullopt;
}

// The first fault of the file: its header's, else, entry by entry, the
// entry's or its slice's load commands'.
std::optional<MachOFault> faultOf(const macho::SliceView& view)
{
    if (view.kind() == macho::FileKind::none) {
        return std::nullopt;  // not a Mach-O at all
    }
    // A fault in the header ends the check before the entries are looked at.
    if (const auto& fault = view.headerFault()) {
        return toFault(*fault);
    }
    for (const auto& entry : view.entries()) {
        if (entry.fault) {
            return toFault(*entry.fault);
        }
        // Relies on an entry without a fault holding a slice.
        if (auto fault = commandFault(view.file(), *entry.slice)) {
            return fault;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<MachOFault> findMachOFault(BinaryInspector::Bytes bytes) { return faultOf(macho::SliceView::of(bytes)); }

std::shared_ptr<const MachOImage> MachOImage::open(const std::filesystem::path& file)
{
    // Null means only that the file could not be mapped. A mapped file that is not Mach-O still
    // gives an image, for which hasMachOMagic is false.
    auto mapped = MappedFile::open(file);
    if (!mapped) {
        return nullptr;
    }
    return std::make_shared<const MachOImage>(std::move(*mapped));
}

// Members are initialised in the order the class declares them, not the order written here, so
// file_, view_ and fault_ must be declared in that order. The view is taken from file_ because the
// parameter has been moved from by then.
MachOImage::MachOImage(MappedFile file)
    : file_(std::move(file)), view_(macho::SliceView::of(file_.bytes())), fault_(faultOf(view_))
{
}

// Tells apart two cases that faultOf answers alike with nothing: a file that is not Mach-O and one
// in which it found no fault.
bool MachOImage::hasMachOMagic() const { return view_.kind() != macho::FileKind::none; }

// Returns the stored value, or runs work and stores its result. The lock is held while work runs,
// so callers racing for one slot wait and share a single computation, while other slots stay
// available.
template <typename T, typename Work>
T MachOImage::kept(Kept<T>& slot, const std::stop_token& stop, Work&& work)
{
    const std::lock_guard guard(slot.lock);
    if (slot.value) {
        return *slot.value;
    }
    T value = work();
    // A stopped pass may have returned a partial result. It goes back to this caller but is not
    // stored, so a later call computes it again.
    if (!stop.stop_requested()) {
        slot.value = value;
    }
    return value;
}

std::string MachOImage::binaryText(std::stop_token stop, std::size_t maxBytes) const
{
    // The text is built anew on each call, and the pages are released only after it is complete.
    auto text = BinaryInspector::binaryText(view_, file_, std::move(stop), maxBytes);
    file_.releasePages();
    return text;
}

std::optional<std::int64_t> MachOImage::textSegmentSize() const
{
    // An empty stop token never reports a stop, so kept stores the result of the first call. The
    // other queries that pass {} work the same way.
    return kept(textSegmentSize_, {}, [&] { return BinaryInspector::textSegmentSize(view_); });
}

std::vector<std::string> MachOImage::architectures() const
{
    return kept(architectures_, {}, [&] { return BinaryInspector::architectures(view_); });
}

bool MachOImage::isPIE() const
{
    return kept(isPIE_, {}, [&] { return BinaryInspector::isPIE(view_); });
}

std::set<std::string> MachOImage::objcRuntimeNames() const
{
    return kept(objcRuntimeNames_, {}, [&] { return BinaryInspector::objcRuntimeNames(view_); });
}

std::vector<BinaryInspector::MachOSliceInfo> MachOImage::sliceInfos(std::stop_token stop) const
{
    // The same token goes to the inspector and to kept, so a stop that cuts the work short also
    // keeps its result out of the slot.
    return kept(sliceInfos_, stop, [&] { return BinaryInspector::sliceInfos(view_, stop); });
}

std::optional<std::string> MachOImage::installName() const
{
    return kept(installName_, {}, [&] { return BinaryInspector::installName(view_); });
}

std::vector<std::string> MachOImage::signedEntitlementKeys() const
{
    return kept(entitlementKeys_, {}, [&] { return BinaryInspector::signedEntitlementKeys(view_); });
}

std::vector<BinaryInspector::LinkedDylib> MachOImage::linkedDylibs(std::stop_token stop) const
{
    return kept(linkedDylibs_, stop, [&] { return BinaryInspector::linkedDylibs(view_, stop); });
}

bool MachOImage::isEncrypted() const
{
    return kept(isEncrypted_, {}, [&] { return BinaryInspector::isEncrypted(view_); });
}

std::set<std::string> MachOImage::runtimeNameSet(const std::set<std::string>& candidates, std::stop_token stop) const
{
    {
        // Only an equal candidate set matches, not a subset. Unlike kept, the lock covers just the
        // lookup and is released before the search, so threads asking for different sets do not
        // wait for each other's search. Two that ask for the same new set may both search and both
        // append; later lookups return the first entry.
        const std::lock_guard guard(importsLock_);
        for (const auto& [asked, found] : imports_) {
            if (asked == candidates) {
                return found;
            }
        }
    }
    auto found = BinaryInspector::runtimeNameSet(view_, candidates, stop);
    // As in kept, a stopped search is returned but not stored; otherwise its partial set would
    // answer later calls with the same candidates.
    if (!stop.stop_requested()) {
        const std::lock_guard guard(importsLock_);
        imports_.emplace_back(candidates, found);
    }
    return found;
}

}  // namespace quorvane
