#pragma once
// Reading a given range of an open file.

#include <cstddef>
#include <cstdint>

namespace quorvane::fs {

// Reads up to length bytes at offset of an open file, going on after an
// interruption or a short read: the number of bytes read, fewer only at the
// end of the file or on an error (errno then says which).
std::size_t readAt(int descriptor, std::uint64_t offset, void* buffer, std::size_t length);

}  // namespace quorvane::fs
