/*
 * Writes a block of bytes through plain system calls, so that each failure can be raised as a
 * numbered error. After a failed write the partial file is left for the caller to remove.
 */
#include "batch/WholeFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/FileErrors.h"
#include "common/RunError.h"

namespace kova {

void writeWholeFile(const std::string& path, std::string_view bytes) { writeWholeFile(path, bytes, {}); }

void writeWholeFile(const std::string& path, std::string_view bytes, const std::string& stagedPath) {
    if (isBadFileName(path)) raiseError(ErrorNumber::BadFileName);
    if (!stagedPath.empty()) {
        struct stat status {};
        // Opening the temporary name would succeed even with a directory at `path`, and the
        // trouble would show only at the rename.
        if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
            raiseError(openError(EISDIR, FileUse::Writing, path));
        }
    }
    const std::string& target = stagedPath.empty() ? path : stagedPath;
    int fd;
    do {
        fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) raiseError(openError(errno, FileUse::Writing, target));
    std::size_t done = 0;
    // A write may take only part: if 4,096 of 10,000 bytes go, the next begins at 4,096.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // errno is read before close(), which may change it.
            const ErrorNumber failure = n == 0 ? ErrorNumber::DiskFull : writeError(errno);
            ::close(fd);
            raiseError(failure);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && errno != EINTR) raiseError(writeError(errno));
}

}  // namespace kova
