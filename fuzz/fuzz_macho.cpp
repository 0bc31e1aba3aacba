// Mach-O and fat files from nowhere: every reader must come back with an
// answer (AddressSanitizer catches any read outside the input), and the
// answers must agree with each other where they overlap.

#include "QuorvaneCore/Formats/BinaryInspector.hpp"
#include "QuorvaneCore/Formats/CodeSignature.hpp"
#include "QuorvaneCore/Formats/MachOImage.hpp"
#include "QuorvaneCore/Formats/MachOSliceView.hpp"

#include <cstddef>
#include <cstdint>

namespace BI = quorvane::BinaryInspector;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const BI::Bytes bytes(data, size);

    // The view's slices lie in the file, after the fat header, one after
    // another without overlapping; the faults name offsets inside the file.
    const auto view = quorvane::macho::SliceView::of(bytes);
    if (view.entries().size() > quorvane::macho::kMaxFatSlices) {
        __builtin_trap();
    }
    std::uint64_t covered = 0;
    const auto every = view.slices();
    for (std::size_t i = 0; i < every.size(); ++i) {
        const auto& slice = every[i];
        if (!quorvane::macho::fits(slice.offset, slice.size, size) || slice.size < slice.headerSize()) {
            __builtin_trap();
        }
        if (view.isFat() && slice.offset < 8) {
            __builtin_trap();
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (slice.offset < every[j].end() && every[j].offset < slice.end()) {
                __builtin_trap();
            }
        }
        covered += slice.size;
    }
    if (covered > size) {
        __builtin_trap();
    }
    if (const auto fault = quorvane::findMachOFault(bytes); fault && fault->offset > size) {
        __builtin_trap();
    }
    const auto slices = BI::sliceInfos(bytes);
    (void)BI::architectures(bytes);
    (void)BI::textSegmentSize(bytes);
    (void)BI::isPIE(bytes);
    (void)BI::installName(bytes);
    (void)BI::objcRuntimeNames(bytes);
    (void)BI::runtimeNameSet(bytes, {"_stat", "_fstat$INODE64", "_getattrlist"});
    (void)BI::linkedDylibs(bytes);
    (void)BI::isEncrypted(bytes);
    (void)BI::signedEntitlementKeys(bytes);
    const auto text = BI::binaryText(bytes);

    const auto signatures = quorvane::codesign::readCodeSignatures(bytes);
    if (signatures.size() != slices.size()) {
        __builtin_trap();  // both walk the same slices
    }
    for (const auto& signature : signatures) {
        for (const auto& cd : signature.codeDirectories) {
            for (std::uint32_t i = 0; i < cd.codeSlotCount && i < 64; ++i) {
                if (cd.slotsInBounds && cd.codeSlot(i).size() != cd.hashSize) {
                    __builtin_trap();
                }
            }
            (void)cd.specialSlot(5);
        }
        (void)quorvane::codesign::entitlementKeys(signature);
        (void)quorvane::codesign::derEntitlementKeys(signature.derEntitlements);
    }
    if (text.size() > 5 * size + 16) {
        __builtin_trap();  // names and runs come from the input; repairs at most triple a byte
    }
    return 0;
}
