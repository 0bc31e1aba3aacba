#pragma once
// A large synthetic build made in moments: an .ipa whose app holds one big
// resource of zeros, stored as a deflate stream built by repeating one
// compressed block, so the archive is about a thousandth of what it unpacks
// to and writing it costs next to nothing. For tests and benchmarks of the
// unpacking of large builds (progress, cancellation, clean-up).

#include <cstdint>
#include <filesystem>

namespace quorvane::testing {

// Payload/Large.app with Info.plist, a small main executable and
// Resources/zeros.bin of zeroBytes (rounded up to a whole MiB, below 4 GiB).
// Returns the number of bytes the archive's files unpack to. Throws
// std::runtime_error when the file cannot be written.
std::uint64_t writeLargeIPA(const std::filesystem::path& path, std::uint64_t zeroBytes);

}  // namespace quorvane::testing
