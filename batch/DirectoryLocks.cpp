/*
 * Takes an exclusive lock on each distinct directory and keeps its descriptor open in held_,
 * because closing it gives the lock up. Stale files are removed only after the last lock is taken,
 * so a refused run deletes nothing. Locks taken before a refusal stay held until the object is
 * destroyed.
 */
#include "batch/DirectoryLocks.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "batch/StagedFiles.h"

namespace kova {
namespace {

// Removes the temporary files of earlier runs from the directory.
void removeStaleFiles(const std::string& directory) {
    std::error_code error;
    // Clearing is best effort: a directory that cannot be listed ends the loop without an
    // exception, and a failed unlink is passed over.
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        if (isStaleStagedName(it->path().filename().string())) (void)::unlink(it->path().c_str());
    }
}

}  // namespace

DirectoryLocks::~DirectoryLocks() {
    for (const int fd : held_) ::close(fd);
}

std::string DirectoryLocks::hold(const std::vector<std::string>& directories) {
    std::set<std::pair<dev_t, ino_t>> seen;
    std::vector<std::string> held;
    for (const std::string& given : directories) {
        const std::string directory = given.empty() ? "." : given;
        const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return "cannot open the directory " + directory + ": " + std::strerror(errno);
        struct stat status {};
        // "o" and "./o" have one device and inode. A second open of the same directory would
        // conflict with the first one's lock, and the run would refuse itself.
        if (::fstat(fd, &status) != 0 || !seen.insert({status.st_dev, status.st_ino}).second) {
            ::close(fd);
            continue;
        }
        int locked;
        do {
            // LOCK_NB makes a directory held by another run fail at once instead of waiting for
            // it.
            locked = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            // Kept before close, which may change errno.
            const int cause = errno;
            ::close(fd);
            if (cause == EWOULDBLOCK) return "another kova run is writing into " + directory;
            return "cannot lock the directory " + directory + ": " + std::strerror(cause);
        }
        held_.push_back(fd);
        held.push_back(directory);
    }
    for (const std::string& directory : held) removeStaleFiles(directory);
    return {};
}

}  // namespace kova
