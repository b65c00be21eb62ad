#include "input/StationPaths.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include <sys/stat.h>

namespace kova {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view extension = ".csv";

bool endsWithExtension(std::string_view name) {
    if (name.size() < extension.size()) return false;
    const std::string_view tail = name.substr(name.size() - extension.size());
    return std::equal(tail.begin(), tail.end(), extension.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? a + ('a' - 'A') : a) == b;
    });
}

// The kind of file a mode is, as a start-up error names it.
std::string kindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a file of an unknown kind";
}

// What the file at `path` is when it is not a regular file ("a FIFO", "a
// symbolic link to a character device"); empty for a regular file, reached
// through symbolic links or not, and for one that cannot be looked at (its
// opening will tell why). A weather file must be a regular file: a FIFO or a
// device may never end, or block the opening itself, and a run waiting there
// cannot be stopped.
std::string notRegularKind(const std::string& path) {
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0 || S_ISREG(target.st_mode)) return {};
    std::string kind = kindOfFile(target.st_mode);
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) kind = "a symbolic link to " + kind;
    return kind;
}

std::string notRegularProblem(const std::string& path, const std::string& kind) {
    return "not a regular file (" + kind + "): " + path;
}

// Every weather file directly in the directory, dot files and those passed
// over left out, sorted.
std::vector<std::string> weatherFilesIn(const fs::path& directory, const PassedOver& passOver,
                                        std::error_code& error) {
    std::vector<std::string> names;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with('.') || !hasWeatherFileName(name)) continue;
        std::error_code typeError;
        if (it->is_directory(typeError)) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> files;
    files.reserve(names.size());
    for (const std::string& name : names) {
        std::string file = (directory / name).string();
        if (passOver && passOver(file)) continue;
        files.push_back(std::move(file));
    }
    return files;
}

}  // namespace

bool hasWeatherFileName(const std::string& name) {
    const std::string base = fs::path(name).filename().string();
    return base.size() > extension.size() && endsWithExtension(base);
}

std::string stationBaseName(const std::string& path) {
    std::string base = fs::path(path).filename().string();
    if (endsWithExtension(base)) base.resize(base.size() - extension.size());
    return base;
}

StationPaths expandStationPaths(const std::vector<std::string>& paths, const PassedOver& passOver) {
    StationPaths result;
    if (paths.empty()) {
        result.problem = "no weather file given";
        return result;
    }
    std::set<std::pair<dev_t, ino_t>> seenFiles;
    std::set<std::string> seenNames;
    // False, with the problem set, when the file is not a regular file.
    const auto keep = [&](const std::string& file) {
        if (const std::string kind = notRegularKind(file); !kind.empty()) {
            result.problem = notRegularProblem(file, kind);
            return false;
        }
        struct stat status {};
        const bool known = ::stat(file.c_str(), &status) == 0;
        if (known ? !seenFiles.insert({status.st_dev, status.st_ino}).second
                  : !seenNames.insert(file).second) {
            return true;
        }
        result.files.push_back(file);
        return true;
    };
    for (const std::string& path : paths) {
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (!fs::exists(status)) {
            result.problem = "no such file or directory: " + path;
            return result;
        }
        if (fs::is_directory(status)) {
            const std::vector<std::string> files = weatherFilesIn(path, passOver, error);
            if (error) {
                result.problem = "cannot read directory: " + path + " (" + error.message() + ")";
                return result;
            }
            if (files.empty()) {
                result.problem = "no weather file (.csv) in directory: " + path;
                return result;
            }
            for (const std::string& file : files) {
                if (!keep(file)) return result;
            }
        } else if (!hasWeatherFileName(path)) {
            result.problem = "not a weather file (.csv): " + path;
            return result;
        } else if (!keep(path)) {
            return result;
        }
    }
    return result;
}

}  // namespace kova
