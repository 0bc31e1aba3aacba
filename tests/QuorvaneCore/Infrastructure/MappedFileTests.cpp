#include "QuorvaneCore/Infrastructure/MappedFile.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <utility>

namespace quorvane {
namespace {

std::string text(const MappedFile& file)
{
    return {reinterpret_cast<const char*>(file.bytes().data()), file.bytes().size()};
}

// Small files are read, larger ones mapped: both give the bytes, which stay
// where they are when the object moves.
TEST(MappedFile, GivesTheBytesOfSmallAndLargeFiles)
{
    auto dir = fs::TemporaryDirectory::create();
    ASSERT_TRUE(dir);
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, MappedFile::kMaxReadBytes,
                                   MappedFile::kMaxReadBytes + 1, std::size_t{1} << 20}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            bytes[i] = static_cast<char>(i * 7 + 3);
        }
        const auto path = dir->path() / ("f" + std::to_string(size));
        ASSERT_FALSE(fs::writeAtomically(path, bytes));
        auto file = MappedFile::open(path);
        ASSERT_TRUE(file);
        const auto* where = file->bytes().data();
        MappedFile moved = std::move(*file);
        EXPECT_EQ(moved.bytes().data(), where);
        EXPECT_EQ(text(moved), bytes);
        MappedFile assigned = MappedFile::open(dir->path() / "f0").value();
        assigned = std::move(moved);
        EXPECT_EQ(text(assigned), bytes);
    }
    ASSERT_EQ(::mkfifo((dir->path() / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(MappedFile::open(dir->path() / "pipe"));
    EXPECT_FALSE(MappedFile::open(dir->path()));
    EXPECT_FALSE(MappedFile::open(dir->path() / "missing"));
}

}  // namespace
}  // namespace quorvane
