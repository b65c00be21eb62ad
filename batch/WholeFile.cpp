#include "batch/WholeFile.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "common/FileErrors.h"
#include "common/RunError.h"

namespace kova {

void writeWholeFile(const std::string& path, std::string_view bytes) {
    if (isBadFileName(path)) raiseError(ErrorNumber::BadFileName);
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) raiseError(openError(errno, FileUse::Writing, path));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const ErrorNumber failure = n == 0 ? ErrorNumber::DiskFull : writeError(errno);
            ::close(fd);
            raiseError(failure);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && errno != EINTR) raiseError(writeError(errno));
}

}  // namespace kova
