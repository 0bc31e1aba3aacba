// Turns the JSON text tables (QuorvaneCore/Resources/<code>.lproj/Localizable.json,
// the files translators edit) into C++ arrays at build time, so the program
// looks texts up without parsing JSON when it runs.
//
//   quorvane_text_tables OUTPUT.cpp CODE=TABLE.json...
//
// Only the string values of a table's top-level object count (a key given
// twice keeps its last value; a key whose last value is not a string is left
// out). A table that does not parse, or whose top level is not an object, is
// written as unreadable (the program logs it when the language is first
// used) and reported on standard error.

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A C++ string literal of any bytes: printable ASCII as it is, the rest as
// three-digit octal escapes (which never run into a following digit).
std::string literal(const std::string& bytes)
{
    std::string out = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\' && c != '?') {
            out += c;
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            out += escape;
        }
    }
    return out + "\"";
}

std::optional<std::map<std::string, std::string>> readTable(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> table;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            table.emplace(key, value.get<std::string>());
        }
    }
    return table;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: quorvane_text_tables OUTPUT.cpp CODE=TABLE.json...\n";
        return 2;
    }
    std::ostringstream body;
    body << "// Generated at build time from QuorvaneCore/Resources/*.lproj/Localizable.json. Do not edit.\n"
            "#include \"QuorvaneCore/Model/TextTableData.hpp\"\n\n"
            "namespace quorvane::text_tables {\n\n"
            "namespace {\n\n";
    std::ostringstream list;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto equals = argument.find('=');
        if (equals == std::string::npos) {
            std::cerr << "quorvane_text_tables: expected CODE=TABLE.json, got " << argument << "\n";
            return 2;
        }
        const std::string code = argument.substr(0, equals);
        const std::string path = argument.substr(equals + 1);
        const auto table = readTable(path);
        if (!table) {
            std::cerr << "quorvane_text_tables: warning: " << path << " is not a readable text table\n";
            list << "    {" << literal(code) << ", nullptr, 0, false},\n";
            continue;
        }
        const std::string name = "entries" + std::to_string(i);
        body << "const Entry " << name << "[] = {\n";
        for (const auto& [key, value] : *table) {
            body << "    {std::string_view(" << literal(key) << ", " << key.size() << "), std::string_view("
                 << literal(value) << ", " << value.size() << ")},\n";
        }
        body << "    {std::string_view(), std::string_view()}};\n\n";
        list << "    {" << literal(code) << ", " << name << ", " << table->size() << ", true},\n";
    }
    body << "}  // namespace\n\n"
            "const Table tables[] = {\n"
         << list.str()
         << "    {std::string_view(), nullptr, 0, false}};\n"
            "const std::size_t tableCount = "
         << (argc - 2) << ";\n\n}  // namespace quorvane::text_tables\n";

    // Written only when it changes, so that nothing is rebuilt for nothing.
    const std::string output = argv[1];
    {
        std::ifstream old(output, std::ios::binary);
        const std::string previous((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
        if (old && previous == body.str()) {
            return 0;
        }
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << body.str();
    return out ? 0 : 1;
}
