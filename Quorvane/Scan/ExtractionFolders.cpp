/*
 * Names unpacking folders after the process that makes them and clears away those whose process is
 * gone. The prefix records the process id and start time, ownerOf reads them back from a folder
 * name, and isRunning compares them with what /proc says now. removeAbandoned ties these together
 * and deletes a folder only after its name, owner process, file type and user have all been
 * checked.
 */
#include "Quorvane/Scan/ExtractionFolders.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "QuorvaneCore/Infrastructure/Log.hpp"

namespace quorvane::app::extraction {

namespace {

constexpr std::string_view marker = "quorvane-app-";
constexpr std::string_view logCategory = "scan";

// Accepts plain digits only; from_chars alone would take a minus sign for a signed type. Twenty
// digits is the length of the largest 64-bit unsigned value, and a number too large for the type
// gives nothing.
template <typename Number>
std::optional<Number> number(std::string_view digits)
{
    if (digits.empty() || digits.size() > 20 || !std::all_of(digits.begin(), digits.end(), [](char c) {
            return c >= '0' && c <= '9';
        })) {
        return std::nullopt;
    }
    Number value{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<unsigned long long> processStartTime(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    if (!file) {
        return std::nullopt;
    }
    std::string line;
    std::getline(file, line);
    // The command name stands in parentheses and may hold anything, spaces
    // and parentheses included: the fields go on after the last ")".
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    // state is field 3, starttime field 22.
    for (int index = 3; index <= 22; ++index) {
        if (!(fields >> field)) {
            return std::nullopt;
        }
    }
    return number<unsigned long long>(field);
}

std::string prefixForThisProcess()
{
    // Worked out on the first call and kept, so later calls return the same text. An unreadable
    // start time is written as 0, which keeps the name in the form ownerOf can parse.
    static const std::string prefix = [] {
        const pid_t self = ::getpid();
        return std::string(marker) + std::to_string(self) + "-" + std::to_string(processStartTime(self).value_or(0)) +
               "-";
    }();
    return prefix;
}

std::optional<Owner> ownerOf(std::string_view folderName)
{
    if (!folderName.starts_with(marker)) {
        return std::nullopt;
    }
    std::string_view rest = folderName.substr(marker.size());
    const std::size_t firstDash = rest.find('-');
    if (firstDash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t secondDash = rest.find('-', firstDash + 1);
    if (secondDash == std::string_view::npos || secondDash + 1 >= rest.size()) {
        return std::nullopt;
    }
    // For "42-9000-" and a UUID the dashes are at 2 and 7, giving "42" and the four characters
    // from 3, "9000".
    const auto pid = number<pid_t>(rest.substr(0, firstDash));
    const auto start = number<unsigned long long>(rest.substr(firstDash + 1, secondDash - firstDash - 1));
    // Zero must be refused because kill() takes it to mean the caller's process group, not one
    // process.
    if (!pid || *pid <= 0 || !start) {
        return std::nullopt;
    }
    // What follows is the UUID the scan gave the folder.
    const std::string_view uuid = rest.substr(secondDash + 1);
    // Checks the length, 32 hex digits plus 4 dashes, and the characters, but not where the dashes
    // stand.
    const bool uuidLike = uuid.size() == 36 && std::all_of(uuid.begin(), uuid.end(), [](char c) {
                              return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') ||
                                     c == '-';
                          });
    if (!uuidLike) {
        return std::nullopt;
    }
    return Owner{*pid, *start};
}

bool isRunning(const Owner& owner)
{
    if (const auto start = processStartTime(owner.pid)) {
        // A different start time means the id now belongs to another process, so the owner is
        // gone.
        return *start == owner.startTime;
    }
    // No entry in /proc: gone, unless /proc cannot be read at all and the
    // process answers a null signal.
    if (::access("/proc/self/stat", R_OK) == 0) {
        return false;
    }
    // Signal 0 delivers nothing and only tests for existence; EPERM means the process exists but
    // may not be signalled. The start time cannot be compared here, so a reused id counts as
    // running and its folder is kept.
    return ::kill(owner.pid, 0) == 0 || errno == EPERM;
}

std::vector<std::filesystem::path> removeAbandoned(const std::vector<std::filesystem::path>& directories)
{
    std::vector<std::filesystem::path> removed;
    std::set<std::filesystem::path> seen;
    for (const auto& directory : directories) {
        std::error_code ec;
        // Different spellings of one directory, through links or "..", resolve to the same path
        // and are visited once.
        const auto canonical = std::filesystem::weakly_canonical(directory, ec);
        if (ec || !seen.insert(canonical).second) {
            continue;
        }
        std::filesystem::directory_iterator entries(canonical, ec);
        if (ec) {
            continue;
        }
        // Folders are collected first and deleted after the walk, since it is unspecified whether
        // a directory iterator notices entries removed under it.
        std::vector<std::filesystem::path> candidates;
        for (const auto& entry : entries) {
            const std::string name = entry.path().filename().string();
            const auto owner = ownerOf(name);
            if (!owner || isRunning(*owner)) {
                continue;
            }
            struct stat st {};
            // lstat looks at the entry itself, so a link to a directory is not taken for a
            // directory and is left alone.
            if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
                continue;
            }
            candidates.push_back(entry.path());
        }
        // Directory order is unspecified; sorting makes the removals, the log and each directory's
        // share of the result come in a stable order.
        std::sort(candidates.begin(), candidates.end());
        for (const auto& folder : candidates) {
            std::error_code removeError;
            // remove_all does not follow the links inside.
            std::filesystem::remove_all(folder, removeError);
            // A failure is logged and the folder left out of the result, and the remaining
            // candidates are still tried.
            if (removeError) {
                quorvane::log::warning(logCategory, "An abandoned unpacking folder could not be removed: " +
                                                        removeError.message());
                continue;
            }
            quorvane::log::info(logCategory, "Removed the unpacking folder of a run that was killed: " +
                                                 quorvane::log::privatePath(folder.string()));
            removed.push_back(folder);
        }
    }
    return removed;
}

}  // namespace quorvane::app::extraction
