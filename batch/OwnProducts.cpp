#include "batch/OwnProducts.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "batch/Summary.h"
#include "tidy/TidyRows.h"

namespace kova {
namespace {

// The bytes of the first line of a regular file, without its line end; at
// most `limit` bytes are read. Empty for any other kind of file.
std::string firstLine(const std::string& path, std::size_t limit) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    std::string bytes(limit, '\0');
    std::size_t held = 0;
    while (held < limit) {
        const ssize_t n = ::read(fd, bytes.data() + held, limit - held);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        held += static_cast<std::size_t>(n);
        if (bytes.find('\n') < held) break;
    }
    ::close(fd);
    bytes.resize(held);
    std::string_view line(bytes);
    line = line.substr(0, line.find('\n'));
    if (line.ends_with('\r')) line.remove_suffix(1);
    return std::string(line);
}

}  // namespace

bool isOwnProduct(const std::string& path) {
    const std::string summaryChecked = std::string(summaryCsvHeader) + std::string(summaryCsvCheckColumns);
    const std::size_t longest = std::max({hourlyCsvHeader.size(), dailyCsvHeader.size(), summaryChecked.size()});
    const std::string line = firstLine(path, longest + 2);
    return line == hourlyCsvHeader || line == dailyCsvHeader || line == summaryCsvHeader || line == summaryChecked;
}

}  // namespace kova
