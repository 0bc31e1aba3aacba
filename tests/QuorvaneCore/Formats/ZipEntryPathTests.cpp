/*
 * Checks the rules that decide which archive names and link targets may be used, without touching
 * a file system. Names are split into clean components or refused with a reason. Link targets are
 * judged twice: checkLinkTarget looks at the text alone, and linkStaysInside follows the path
 * through the archive's other links. A target that climbs can therefore pass the first check and
 * fail the second.
 */
#include "QuorvaneCore/Formats/ZipEntryPath.hpp"

#include <gtest/gtest.h>

#include <map>

namespace quorvane::zip {
namespace {

TEST(ZipEntryPath, NormalisesOrRefusesNames)
{
    // Dots that stand alone and empty parts are dropped, so ./a//b/./c becomes a, b, c, and a
    // trailing slash marks a folder. A name with nothing left, such as ./ or //, is refused. So is
    // a/../b, although it would stay inside.
    const struct {
        std::string name;
        std::vector<std::string> components;  // empty: refused
        bool directory;
    } cases[] = {
        {"Payload/Demo.app/Demo", {"Payload", "Demo.app", "Demo"}, false},
        {"Payload/", {"Payload"}, true},
        {"./a//b/./c", {"a", "b", "c"}, false},
        {"..a/b..", {"..a", "b.."}, false},
        {"a\\..\\b", {"a\\..\\b"}, false},  // a backslash is an ordinary byte here
        {"", {}, false},
        {"/etc/passwd", {}, false},
        {"a/../b", {}, false},
        {"..", {}, false},
        {"./", {}, false},
        {"//", {}, false},
        {std::string("a\0b", 3), {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto check = checkEntryName(c.name);
        if (c.components.empty()) {
            EXPECT_FALSE(check.path);
            EXPECT_FALSE(check.rejection.reason.empty());
        } else {
            ASSERT_TRUE(check.path) << check.rejection.reason;
            EXPECT_EQ(check.path->components, c.components);
            EXPECT_EQ(check.path->isDirectory, c.directory);
        }
    }
}

TEST(ZipEntryPath, ChecksLinkTargetsOnTheirOwn)
{
    // A true result is an objection, so EXPECT_FALSE means that the target is accepted.
    EXPECT_FALSE(checkLinkTarget("Versions/Current/Demo", 1024));
    EXPECT_FALSE(checkLinkTarget("../sibling", 1024)) << "climbing is judged by linkStaysInside";
    EXPECT_TRUE(checkLinkTarget("", 1024));
    EXPECT_TRUE(checkLinkTarget("/etc/passwd", 1024));
    EXPECT_TRUE(checkLinkTarget(std::string("a\0b", 3), 1024));
    EXPECT_TRUE(checkLinkTarget(std::string(2000, 'a'), 1024));
}

TEST(ZipEntryPath, FollowsLinksThroughTheArchiveToDecideWhereTheyLead)
{
    const std::map<std::string, std::string> links = {
        {"F.framework/Versions/Current", "A"},
        {"F.framework/F", "Versions/Current/F"},
        {"x/up", ".."},
        {"loop1", "loop2"},
        {"loop2", "loop1"},
        {"abs", "/etc"},
        {"a/self", "self"},
    };
    // Answers with the target if the path is a link in the archive, or with null if it is not. The
    // pointer leads into the map, which outlives the calls.
    const LinkLookup lookup = [&links](const std::string& p) -> const std::string* {
        const auto it = links.find(p);
        return it == links.end() ? nullptr : &it->second;
    };
    const auto split = [](const std::string& p) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        while (true) {
            const auto slash = p.find('/', start);
            // At the last part slash is npos, and the huge length that results makes substr take
            // the rest of the string.
            parts.push_back(p.substr(start, slash - start));
            if (slash == std::string::npos) {
                return parts;
            }
            start = slash + 1;
        }
    };
    // Targets start from the folder that holds the link. From a/b, two steps up reach the
    // destination and d is inside it; a third step leaves it. For x/up/.. the link x/up leads back
    // to the destination first, so the step after it goes outside. Passing x/up three times is
    // allowed, because that path ends, unlike loop1.
    const struct {
        const char* link;
        const char* target;
        bool inside;
    } cases[] = {
        {"F.framework/F", "Versions/Current/F", true},
        {"a/b/c", "../../d", true},
        {"a/b/c", "../../../d", false},
        {"top", "..", false},
        {"top", ".", true},
        {"y", "x/up", true},           // x/up is the destination itself
        {"y", "x/up/..", false},       // and one above it is outside
        {"y", "x/up/x/up/x/up", true},
        {"y", "loop1", false},
        {"y", "abs/passwd", false},
        {"a/self", "self", false},     // points at itself: never ends
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.link) + " -> " + c.target);
        EXPECT_EQ(linkStaysInside(split(c.link), c.target, lookup), c.inside);
    }
}

}  // namespace
}  // namespace quorvane::zip
