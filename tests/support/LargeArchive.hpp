#pragma once
// A large synthetic build made in moments: an .ipa whose app holds one big
// resource of zeros, stored as a deflate stream built by repeating one
// compressed block, and beside it a stored resource of noise a sixty-fourth
// of that size, so the archive unpacks to about sixty times its size (within
// what the unpacking accepts of a build) and writing it costs little. For
// tests and benchmarks of the unpacking of large builds (progress,
// cancellation, clean-up).

#include <cstdint>
#include <filesystem>

namespace quorvane::testing {

// Payload/Large.app with Info.plist, a small main executable,
// Resources/zeros.bin of zeroBytes (rounded up to a whole MiB, below 4 GiB)
// and Resources/noise.bin; without the noise (bomb) the archive is about a
// thousandth of what it unpacks to. Returns the number of bytes the
// archive's files unpack to. Throws std::runtime_error when the file cannot
// be written.
std::uint64_t writeLargeIPA(const std::filesystem::path& path, std::uint64_t zeroBytes, bool bomb = false);

}  // namespace quorvane::testing
