/*
 * Gives error numbers their messages and raises them as exceptions tagged with a hash of the
 * source position. The position is that of the caller of raiseError, because its default argument
 * is evaluated at the call.
 */
#include "common/RunError.h"

namespace kova {

// Each view covers a string literal, so its data() ends in a null character, which RunError::what
// depends on.
std::string_view errorMessage(ErrorNumber number) {
    switch (number) {
    case ErrorNumber::IllegalFunctionCall: return "Illegal function call";
    case ErrorNumber::Overflow: return "Overflow";
    case ErrorNumber::DivisionByZero: return "Division by zero";
    case ErrorNumber::TypeMismatch: return "Type mismatch";
    case ErrorNumber::OutOfStringSpace: return "Out of string space";
    case ErrorNumber::DeviceFault: return "Device fault";
    case ErrorNumber::FileNotFound: return "File not found";
    case ErrorNumber::DeviceIoError: return "Device I/O error";
    case ErrorNumber::DiskFull: return "Disk full";
    case ErrorNumber::InputPastEndOfFile: return "Input past end of file";
    case ErrorNumber::BadFileName: return "Bad file name";
    case ErrorNumber::TooManyFiles: return "Too many files";
    case ErrorNumber::DeviceUnavailable: return "Device unavailable";
    case ErrorNumber::PermissionDenied: return "Permission denied";
    case ErrorNumber::DiskNotReady: return "Disk not ready";
    case ErrorNumber::DiskMediaError: return "Disk-media error";
    case ErrorNumber::PathFileAccessError: return "Path/File access error";
    case ErrorNumber::PathNotFound: return "Path not found";
    }
    // Reached only by a value outside the enumerators; with no default label, a compiler can warn
    // of one left without a message.
    return "Unprintable error";
}

std::uint16_t siteOf(const std::source_location& where) noexcept {
    // Directories are dropped so that the build location does not change the hash.
    std::string_view file = where.file_name();
    if (const auto slash = file.find_last_of('/'); slash != std::string_view::npos) {
        file.remove_prefix(slash + 1);
    }
    // FNV-1a over the base name, then the line, folded to 16 bits.
    std::uint32_t hash = 2166136261u;
    for (const char c : file) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    for (std::uint32_t line = where.line(); line != 0; line >>= 8) {
        hash = (hash ^ (line & 0xFFu)) * 16777619u;
    }
    // XOR lets both halves of the hash count in the result.
    return static_cast<std::uint16_t>((hash >> 16) ^ (hash & 0xFFFFu));
}

void raiseError(ErrorNumber number, std::source_location where) {
    throw RunError(number, siteOf(where));
}

}  // namespace kova
