#include "batch/OutputPlan.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "batch/OwnProducts.h"
#include "input/StationPaths.h"

namespace kova {
namespace {

namespace fs = std::filesystem;

// File systems whose names ignore letter case throughout.
constexpr long msdosMagic = 0x4d44;
constexpr long exfatMagic = 0x2011BAB0;
constexpr long ntfsMagic = 0x5346544e;

// Whether names in the directory are looked up without regard to letter case.
bool foldsCase(const fs::path& directory) {
    struct statfs system {};
    if (::statfs(directory.c_str(), &system) == 0 &&
        (system.f_type == msdosMagic || system.f_type == exfatMagic || system.f_type == ntfsMagic)) {
        return true;
    }
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    const bool folds = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_CASEFOLD_FL) != 0;
    ::close(fd);
    return folds;
}

std::string lowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    }
    return text;
}

std::string objectKey(const struct stat& status) {
    return "i" + std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

// The place a path names: the deepest directory of it that exists, known by
// its device and inode, and the rest of the path below it.
std::string placeKey(const fs::path& path) {
    fs::path directory = path.parent_path();
    if (directory.empty()) directory = ".";
    fs::path rest = path.filename();
    struct stat status {};
    while (::stat(directory.c_str(), &status) != 0) {
        rest = directory.filename() / rest;
        const fs::path up = directory.parent_path();
        if (up.empty() || up == directory) {
            directory = up.empty() ? fs::path(".") : up;
            if (::stat(directory.c_str(), &status) != 0) return "p" + path.lexically_normal().string();
            break;
        }
        directory = up;
    }
    std::string name = rest.lexically_normal().string();
    if (rest == path.filename() && foldsCase(directory)) name = lowerAscii(name);
    return "n" + std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino) + "/" + name;
}

// The keys of a weather file: the place it is named at, the place its links
// lead to, and the file itself.
std::vector<std::string> weatherFileKeys(const std::string& path) {
    std::vector<std::string> keys = {placeKey(path)};
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        keys.push_back(placeKey(real));
        std::free(real);
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) keys.push_back(objectKey(status));
    return keys;
}

// The keys of an output: the place it is written at and, when something is
// there already, that thing itself (a link, not what it leads to).
std::vector<std::string> outputKeys(const std::string& path) {
    std::vector<std::string> keys = {placeKey(path)};
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) keys.push_back(objectKey(status));
    return keys;
}

// The longest file name the directory of `path` takes, as its file system
// says (the nearest directory of it that exists); 255 when it does not say.
std::size_t longestName(const fs::path& path) {
    fs::path directory = path.parent_path();
    for (;;) {
        const fs::path at = directory.empty() ? fs::path(".") : directory;
        errno = 0;
        const long longest = ::pathconf(at.c_str(), _PC_NAME_MAX);
        if (longest > 0) return static_cast<std::size_t>(longest);
        if (errno != ENOENT || directory.empty() || directory == directory.parent_path()) return NAME_MAX;
        directory = directory.parent_path();
    }
}

}  // namespace

std::string findCollision(const std::vector<std::string>& weatherFiles, const std::vector<PlannedFile>& outputs) {
    std::map<std::string, PlannedFile> taken;
    for (const std::string& file : weatherFiles) {
        for (const std::string& key : weatherFileKeys(file)) taken.emplace(key, PlannedFile{file, "a weather file"});
    }
    for (const PlannedFile& output : outputs) {
        const std::size_t longest = longestName(output.path);
        if (fs::path(output.path).filename().string().size() > longest) {
            return output.path + " (" + output.what + ") is a longer name than the " + std::to_string(longest) +
                   " bytes its directory takes";
        }
        const std::vector<std::string> keys = outputKeys(output.path);
        for (const std::string& key : keys) {
            if (const auto at = taken.find(key); at != taken.end()) {
                return output.path + " (" + output.what + ") is also " + at->second.path + " (" + at->second.what + ")";
            }
        }
        // A weather file that the run does not read is not replaced either.
        struct stat status {};
        if (::stat(output.path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            hasWeatherFileName(output.path) && !isOwnProduct(output.path)) {
            return output.path + " (" + output.what + ") is a weather file";
        }
        for (const std::string& key : keys) taken.emplace(key, output);
    }
    return {};
}

}  // namespace kova
