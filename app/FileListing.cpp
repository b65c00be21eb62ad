/*
 * Lists a directory in one pass: each entry is read, filtered by name and then by kind, laid out
 * as a field and written straight to the console, without sorting. Line breaks follow the
 * console's own cursor column, so the loop keeps no count of fields. System failures go out
 * through raiseError, and what was written before one stays written.
 */
#include "app/FileListing.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "app/Console.h"
#include "common/FileErrors.h"
#include "common/RunError.h"

namespace kova {
namespace {

constexpr std::size_t fieldWidth = 18;
constexpr std::size_t baseWidth = 8;
constexpr std::size_t extensionWidth = 4;  // the dot and three characters
constexpr std::string_view directoryMark = "<DIR> ";
constexpr std::string_view fileMark = "      ";

// Folds only A to Z, whatever the locale; other bytes must match exactly.
char lowerCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string currentDirectory() {
    std::vector<char> path(4096);
    // ERANGE means the buffer is too small, so it doubles (4096, 8192, ...) until the path fits;
    // another failure ends the listing.
    while (getcwd(path.data(), path.size()) == nullptr) {
        if (errno != ERANGE) {
            raiseError(errno == ENOENT ? ErrorNumber::PathNotFound : ErrorNumber::PathFileAccessError);
        }
        path.resize(path.size() * 2);
    }
    return std::string(path.data());
}

// Plain files and directories, links followed; anything else is no entry of a listing.
std::optional<bool> entryIsDirectory(DIR* directory, const dirent& entry) {
    switch (entry.d_type) {
    case DT_REG: return false;
    case DT_DIR: return true;
    case DT_LNK:
    // Some file systems report no type, and a link's target has to be looked up; flags of 0 make
    // fstatat follow it. A dangling link fails here and is left out.
    case DT_UNKNOWN: {
        struct stat status {};
        if (fstatat(dirfd(directory), entry.d_name, &status, 0) != 0) return std::nullopt;
        if (S_ISREG(status.st_mode)) return false;
        if (S_ISDIR(status.st_mode)) return true;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

// Bytes free for the user on the file system that holds `path`.
std::uint64_t freeBytes(const std::string& path) {
    struct statvfs status {};
    if (statvfs(path.c_str(), &status) != 0) raiseError(readError(errno));
    std::uint64_t bytes = 0;
    // f_bavail counts blocks of f_frsize bytes: 1000 blocks of 4096 give 4096000. A product beyond
    // 64 bits is held at the maximum, not wrapped.
    if (__builtin_mul_overflow(static_cast<std::uint64_t>(status.f_bavail),
                               static_cast<std::uint64_t>(status.f_frsize), &bytes)) {
        bytes = std::numeric_limits<std::uint64_t>::max();
    }
    return bytes;
}

struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

}  // namespace

bool matchesPattern(std::string_view name, std::string_view pattern) {
    // Backtracking over the last '*' is enough for '*' and '?' patterns.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lowerCase(pattern[p]) == lowerCase(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The '*' stands for no characters at first; its place and the name's are kept for a
            // retry.
            starAt = p++;
            resumeAt = n;
        } else if (starAt != std::string_view::npos) {
            // After a mismatch the last '*' takes one character more. With "*.csv" and "a.b.csv",
            // the dot after "a" fails at "b", and the retries reach the second dot.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// The result's length is a multiple of 18, which keeps later fields aligned: "data.csv" gives 8 +
// 4 + 6 = 18.
std::string listingField(std::string_view name, bool isDirectory) {
    const std::size_t dot = name.rfind('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? std::string_view{} : name.substr(dot);
    std::string field;
    if (base.size() <= baseWidth && extension.size() <= extensionWidth) {
        field.append(base);
        field.append(baseWidth - base.size(), ' ');
        field.append(extension);
        field.append(extensionWidth - extension.size(), ' ');
    } else {
        // For a name of 15 characters the width goes from 12 to 30, and the mark makes it 36, two
        // whole fields.
        const std::size_t room = fieldWidth - directoryMark.size();
        std::size_t width = room;
        while (width < name.size()) width += fieldWidth;
        field.append(name);
        field.append(width - name.size(), ' ');
    }
    field.append(isDirectory ? directoryMark : fileMark);
    return field;
}

void writeFileListing(Console& console, std::string_view pattern) {
    const std::string path = currentDirectory();
    console.writeText(path);
    console.endLine();

    // The owner closes the directory even when a console call or an error throws out of the loop.
    const std::unique_ptr<DIR, DirectoryCloser> directory(opendir("."));
    if (!directory) raiseError(openError(errno, FileUse::Reading));

    const std::size_t width = static_cast<std::size_t>(console.columns());
    bool any = false;
    for (;;) {
        // readdir returns null both at the end and on failure; only an errno cleared beforehand
        // tells them apart.
        errno = 0;
        const dirent* entry = readdir(directory.get());
        if (entry == nullptr) {
            if (errno != 0) raiseError(readError(errno));
            break;
        }
        const std::string_view name = entry->d_name;
        // The dot test also drops "." and "..", and both name tests come before a possible
        // fstatat.
        if (name.front() == '.' || !matchesPattern(name, pattern)) continue;
        const auto isDirectory = entryIsDirectory(directory.get(), *entry);
        if (!isDirectory) continue;

        const std::string field = listingField(name, *isDirectory);
        // Columns count from 1, so column - 1 is the width already used; at column 1 a break would
        // only leave an empty line.
        const auto column = static_cast<std::size_t>(console.cursorColumn());
        // A long name's field starts a line of its own when it does not fit.
        if (column > 1 && column - 1 + field.size() > width) console.endLine();
        console.writeText(field);
        // Ends the line once another 18 would reach the edge: at 80 columns, 54 + 18 = 72 goes on
        // after three fields, 72 + 18 = 90 stops after four.
        if (static_cast<std::size_t>(console.cursorColumn()) - 1 + fieldWidth >= width) console.endLine();
        any = true;
    }
    if (!any) raiseError(ErrorNumber::FileNotFound);
    // When the last field has just ended its line, this leaves an empty one before the free space.
    console.endLine();

    std::string freeLine = " ";
    freeLine.append(std::to_string(freeBytes(path)));
    freeLine.append(" Bytes free");
    console.writeText(freeLine);
    console.endLine();
}

}  // namespace kova
