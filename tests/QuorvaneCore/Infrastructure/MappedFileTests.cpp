#include "QuorvaneCore/Infrastructure/MappedFile.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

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

namespace quorvane {
namespace {

// A pass in pieces gives the bytes asked for, in order, whether they are read
// from the file again (a mapping) or viewed in memory; a file replaced since
// it was mapped is not read, the mapping's bytes are given instead; the pass
// ends when asked.
TEST(MappedFile, ReadsPiecesOfTheBytes)
{
    auto dir = fs::TemporaryDirectory::create();
    ASSERT_TRUE(dir);
    const auto piecesOf = [](const MappedFile& file, std::size_t offset, std::size_t length, std::size_t pieceBytes) {
        std::string joined;
        std::size_t count = 0;
        file.readPieces(
            offset, length,
            [&](std::span<const std::uint8_t> piece) {
                EXPECT_LE(piece.size(), pieceBytes);
                joined.append(reinterpret_cast<const char*>(piece.data()), piece.size());
                ++count;
                return true;
            },
            pieceBytes);
        return std::make_pair(joined, count);
    };
    std::string bytes(MappedFile::kMaxReadBytes * 3 + 17, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 13 + i / 251);
    }
    const auto large = dir->path() / "large";
    const auto small = dir->path() / "small";
    ASSERT_FALSE(fs::writeAtomically(large, bytes));
    ASSERT_FALSE(fs::writeAtomically(small, bytes.substr(0, 1000)));
    const auto mapped = MappedFile::open(large);
    const auto read = MappedFile::open(small);
    ASSERT_TRUE(mapped && read);

    for (const auto& [offset, length, pieceBytes] :
         std::vector<std::tuple<std::size_t, std::size_t, std::size_t>>{{0, SIZE_MAX, 4096},
                                                                          {0, SIZE_MAX, 1000},
                                                                          {5, 70000, 4096},
                                                                          {bytes.size() - 3, 100, 2},
                                                                          {bytes.size(), 10, 4096},
                                                                          {0, 0, 4096}}) {
        SCOPED_TRACE(std::to_string(offset) + "+" + std::to_string(length) + " by " + std::to_string(pieceBytes));
        const auto expected = offset >= bytes.size() ? std::string() : bytes.substr(offset, length);
        const auto [joined, count] = piecesOf(*mapped, offset, length, pieceBytes);
        EXPECT_EQ(joined, expected);
        EXPECT_EQ(count, (expected.size() + pieceBytes - 1) / pieceBytes);
        const auto smallExpected = offset >= 1000 ? std::string() : bytes.substr(0, 1000).substr(offset, length);
        EXPECT_EQ(piecesOf(*read, offset, length, pieceBytes).first, smallExpected);
    }

    // Ended by the caller after the second piece.
    std::size_t taken = 0;
    mapped->readPieces(0, SIZE_MAX, [&](std::span<const std::uint8_t>) { return ++taken < 2; }, 4096);
    EXPECT_EQ(taken, 2u);

    // Replaced by another file at the same path: the mapping's bytes still.
    ASSERT_FALSE(fs::writeAtomically(large, std::string(bytes.size(), 'x')));
    EXPECT_EQ(piecesOf(*mapped, 0, SIZE_MAX, 4096).first, bytes);
}

}  // namespace
}  // namespace quorvane
