// A library preloaded into the program under test (LD_PRELOAD) that makes the
// file system fail on purpose, for one file picked by the end of its name:
//
//   KOVA_FAULT_READ_FILE=.csv   KOVA_FAULT_READ_AFTER=N   KOVA_FAULT_READ_ERRNO=5
//     reads of that file hand out N bytes in all (a read that would pass the
//     N-th byte is cut short there), and every read after them fails with
//     the errno given; KOVA_FAULT_READ_ONCE=1 fails one read only and lets
//     the file go on after it.
//   KOVA_FAULT_WRITE_FILE=.hly  KOVA_FAULT_WRITE_AFTER=N  KOVA_FAULT_WRITE_ERRNO=28
//     writes to that file store N bytes in all (a write that would pass the
//     N-th byte stores only up to it), and every write after them fails.
//
// Everything else goes straight to the C library.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

struct Fault {
    const char* suffix = nullptr;
    long long after = 0;
    int error = EIO;
    bool once = false;
    std::atomic<int> fd{-1};
    std::atomic<long long> passed{0};
    std::atomic<bool> failed{false};
};

Fault readFault;
Fault writeFault;

long long number(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::atoll(text) : fallback;
}

void configure(Fault& fault, const char* file, const char* after, const char* error, const char* once) {
    fault.suffix = std::getenv(file);
    fault.after = number(after, 0);
    fault.error = static_cast<int>(number(error, EIO));
    fault.once = number(once, 0) != 0;
}

__attribute__((constructor)) void readSettings() {
    configure(readFault, "KOVA_FAULT_READ_FILE", "KOVA_FAULT_READ_AFTER", "KOVA_FAULT_READ_ERRNO",
              "KOVA_FAULT_READ_ONCE");
    configure(writeFault, "KOVA_FAULT_WRITE_FILE", "KOVA_FAULT_WRITE_AFTER", "KOVA_FAULT_WRITE_ERRNO",
              "KOVA_FAULT_WRITE_ONCE");
}

bool endsWith(const char* path, const char* suffix) {
    if (path == nullptr || suffix == nullptr || *suffix == '\0') return false;
    const std::size_t length = std::strlen(path);
    const std::size_t tail = std::strlen(suffix);
    return length >= tail && std::strcmp(path + length - tail, suffix) == 0;
}

void noteOpened(const char* path, int fd) {
    if (fd < 0) return;
    if (endsWith(path, readFault.suffix)) readFault.fd = fd;
    if (endsWith(path, writeFault.suffix)) writeFault.fd = fd;
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// How many of `count` bytes the call may move, or -1 when it is to fail.
long long allowance(Fault& fault, int fd, std::size_t count) {
    if (fd != fault.fd.load() || fd < 0) return static_cast<long long>(count);
    if (fault.once && fault.failed.load()) return static_cast<long long>(count);
    const long long left = fault.after - fault.passed.load();
    if (left <= 0) {
        fault.failed = true;
        return -1;
    }
    return static_cast<long long>(count) < left ? static_cast<long long>(count) : left;
}

mode_t modeOf(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    static const auto real = next<int (*)(const char*, int, ...)>("open");
    const int fd = real(path, flags, mode);
    noteOpened(path, fd);
    return fd;
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    static const auto real = next<int (*)(const char*, int, ...)>("open64");
    const int fd = real(path, flags, mode);
    noteOpened(path, fd);
    return fd;
}

int openat(int directory, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    static const auto real = next<int (*)(int, const char*, int, ...)>("openat");
    const int fd = real(directory, path, flags, mode);
    noteOpened(path, fd);
    return fd;
}

ssize_t read(int fd, void* buffer, size_t count) {
    static const auto real = next<ssize_t (*)(int, void*, size_t)>("read");
    const long long allowed = allowance(readFault, fd, count);
    if (allowed < 0) {
        errno = readFault.error;
        return -1;
    }
    const ssize_t n = real(fd, buffer, static_cast<size_t>(allowed));
    if (n > 0 && fd == readFault.fd.load()) readFault.passed += n;
    return n;
}

ssize_t write(int fd, const void* buffer, size_t count) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    const long long allowed = allowance(writeFault, fd, count);
    if (allowed < 0) {
        errno = writeFault.error;
        return -1;
    }
    const ssize_t n = real(fd, buffer, static_cast<size_t>(allowed));
    if (n > 0 && fd == writeFault.fd.load()) writeFault.passed += n;
    return n;
}

int close(int fd) {
    static const auto real = next<int (*)(int)>("close");
    if (fd >= 0) {
        int expected = fd;
        readFault.fd.compare_exchange_strong(expected, -1);
        expected = fd;
        writeFault.fd.compare_exchange_strong(expected, -1);
    }
    return real(fd);
}

}  // extern "C"
