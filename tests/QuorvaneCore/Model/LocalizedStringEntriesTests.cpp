// The text accessors against the tables: every key an accessor looks up is
// an entry of every shipped table, so that no accessor falls back to showing
// its key. The keys are read from the accessors' own source, so an accessor
// added later is checked too.

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Infrastructure/StringFormat.hpp"
#include "QuorvaneCore/Infrastructure/ResourceBundle.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

struct AccessorKey {
    std::string function;
    std::string key;
    // The kinds of the filling form's typed arguments, in order; empty for
    // a form that returns the text or format as it stands.
    std::vector<quorvane::PlaceholderKind> arguments;
};

std::vector<quorvane::PlaceholderKind> parameterKinds(const std::string& parameters)
{
    std::vector<quorvane::PlaceholderKind> kinds;
    static const std::regex parameter(R"((std::string_view|std::int64_t) [a-z0-9]+)");
    for (auto it = std::sregex_iterator(parameters.begin(), parameters.end(), parameter); it != std::sregex_iterator();
         ++it) {
        kinds.push_back((*it)[1] == "std::int64_t" ? quorvane::PlaceholderKind::integer
                                                    : quorvane::PlaceholderKind::text);
    }
    return kinds;
}

// C string-literal escapes as the accessors use them.
std::string unescaped(const std::string& literal)
{
    std::string out;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] == '\\' && i + 1 < literal.size()) {
            ++i;
            switch (literal[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            default: out += literal[i]; break;
            }
        } else {
            out += literal[i];
        }
    }
    return out;
}

std::filesystem::path accessorSource()
{
    std::error_code ec;
    const std::filesystem::path core = std::filesystem::path(QUORVANE_TESTS_DIR).parent_path() / "QuorvaneCore";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(core, ec)) {
        if (entry.path().filename() == "LocalizedStringEntries.cpp") {
            return entry.path();
        }
    }
    return {};
}

// Every accessor definition: one per line, "std::string NAME(PARAMETERS) {
// return text(in, "KEY"); }" or "... format(in, "KEY", {ARGUMENTS}); }".
std::vector<AccessorKey> accessorKeys(const std::string& source, std::size_t& definitions)
{
    static const std::regex definition(R"re(^std::string ([A-Za-z0-9_]+)\(([^)]*)\) \{ return (text|format)\(in, "((?:[^"\\]|\\.)*)"(.*)$)re");
    std::vector<AccessorKey> keys;
    definitions = 0;
    std::size_t at = 0;
    while (at < source.size()) {
        auto end = source.find('\n', at);
        if (end == std::string::npos) {
            end = source.size();
        }
        const std::string line = source.substr(at, end - at);
        at = end + 1;
        if (!line.starts_with("std::string ")) {
            continue;
        }
        ++definitions;
        std::smatch match;
        if (std::regex_match(line, match, definition)) {
            keys.push_back({match[1], unescaped(match[4]), parameterKinds(match[2])});
        }
    }
    return keys;
}

std::map<std::string, std::string> shippedTable(const std::string& code)
{
    std::map<std::string, std::string> table;
    if (const auto data = quorvane::ResourceBundle::file(code + ".lproj/Localizable.json")) {
        const auto json = nlohmann::json::parse(*data);
        for (auto it = json.begin(); it != json.end(); ++it) {
            table.emplace(it.key(), it.value().get<std::string>());
        }
    }
    return table;
}

}  // namespace

TEST(LocalizedStringEntries, EveryAccessorKeyIsInEveryTable)
{
    const auto path = accessorSource();
    ASSERT_FALSE(path.empty()) << "no LocalizedStringEntries.cpp under QuorvaneCore";
    const auto source = quorvane::fs::readFile(path, 16 << 20);
    ASSERT_TRUE(source);
    std::size_t definitions = 0;
    const auto keys = accessorKeys(*source, definitions);
    // Every definition was understood, so none escapes the check.
    ASSERT_GT(keys.size(), 20u);
    ASSERT_EQ(keys.size(), definitions);

    for (const char* code : {"en", "fr", "es"}) {
        const auto table = shippedTable(code);
        ASSERT_FALSE(table.empty()) << code;
        for (const auto& accessor : keys) {
            const auto it = table.find(accessor.key);
            if (it == table.end()) {
                ADD_FAILURE() << code << " lacks the key of " << accessor.function << "(): " << accessor.key;
                continue;
            }
            // A filling accessor passes the arguments the text takes.
            if (!accessor.arguments.empty()) {
                const auto signature = quorvane::formatSignature(it->second);
                EXPECT_TRUE(signature.ok) << code << ": " << accessor.key;
                EXPECT_EQ(signature.arguments, accessor.arguments) << code << ": " << accessor.function << "()";
            }
        }
    }
}
