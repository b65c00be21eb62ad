/*
 * Checks file names and turns errno values of open, read and write into the run's error numbers.
 * Each operation has its own table, because one errno can mean different things: EIO becomes
 * DeviceIoError on open, DiskMediaError on read and DeviceFault on write. Values not listed give
 * DeviceIoError.
 */
#include "common/FileErrors.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace kova {

bool isBadFileName(std::string_view name) {
    for (const char c : name) {
        // As a signed char, a UTF-8 byte from 80h up would compare below 20h and be refused.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '*' || c == '?') return true;
    }
    // The last part of the path, from its last dot on, is an extension alone.
    const std::size_t slash = name.find_last_of('/');
    const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    // True just when the last dot is the first character; a name without a dot gives npos and
    // passes.
    return last.rfind('.') == 0;
}

namespace {

bool directoryOfExists(std::string_view path) {
    const auto slash = path.find_last_of('/');
    // No slash means the current directory. The default empty path of openError also ends here, so
    // a missing file being read gives FileNotFound.
    if (slash == std::string_view::npos) return true;
    // For /a.csv the directory is / itself, not an empty string.
    const std::string directory(path.substr(0, slash == 0 ? 1 : slash));
    struct stat status {};
    return ::stat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

ErrorNumber openError(int err, FileUse use, std::string_view path) {
    switch (err) {
    case ENOENT:
        // Writing creates the file, so only a missing directory can be meant.
        if (use == FileUse::Writing || !directoryOfExists(path)) return ErrorNumber::PathNotFound;
        return ErrorNumber::FileNotFound;
    case ENOTDIR: return ErrorNumber::PathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ELOOP: return ErrorNumber::PathFileAccessError;
    case EROFS:
    case ETXTBSY:
    case EBUSY: return ErrorNumber::PermissionDenied;
    case EMFILE:
    case ENFILE:
    // No room while opening counts with too many files; writeError maps the same errno to
    // DiskFull.
    case ENOSPC:
    case EDQUOT: return ErrorNumber::TooManyFiles;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return ErrorNumber::BadFileName;
    case ENXIO:
    case ENODEV: return ErrorNumber::DeviceUnavailable;
    case EIO: return ErrorNumber::DeviceIoError;
    default: return ErrorNumber::DeviceIoError;
    }
}

ErrorNumber readError(int err) {
    switch (err) {
    case EIO: return ErrorNumber::DiskMediaError;
    case EISDIR: return ErrorNumber::PathFileAccessError;
    case ENXIO:
    case ENODEV: return ErrorNumber::DeviceUnavailable;
    default: return ErrorNumber::DeviceIoError;
    }
}

ErrorNumber writeError(int err) {
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrorNumber::DiskFull;
    case EROFS:
    case EPERM:
    case EACCES: return ErrorNumber::PermissionDenied;
    case EIO: return ErrorNumber::DeviceFault;
    case ENXIO:
    case ENODEV: return ErrorNumber::DeviceUnavailable;
    default: return ErrorNumber::DeviceIoError;
    }
}

}  // namespace kova
