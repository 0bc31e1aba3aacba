/*
 * Fills a buffer from a given offset with repeated pread calls, which neither use nor move the
 * descriptor's own file position.
 */
#include "QuorvaneCore/Infrastructure/PositionalRead.hpp"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>

namespace quorvane::fs {

std::size_t readAt(int descriptor, std::uint64_t offset, void* buffer, std::size_t length)
{
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t got = 0;
    while (got < length) {
        // With 100 of 300 bytes read, the next call asks for 200 at offset + 100.
        const ssize_t n = ::pread(descriptor, out + got, length - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return got;
}

}  // namespace quorvane::fs
