// What the checker's tests share: the fixture files, and a check made
// in memory or of a file, its findings as places and codes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "check/StationCheck.h"
#include "input/StringSource.h"

namespace kova::test {

inline const std::filesystem::path checkData = KOVA_CHECK_DATA;

inline std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The findings of the bytes, checked in memory, handed over in chunks of the
// sizes given (none: all at once).
inline FileFindings checkBytes(std::string bytes, std::vector<std::size_t> chunks = {},
                               const CheckOptions& options = {}) {
    StringSource source(std::move(bytes), std::move(chunks));
    return checkStation(source, options);
}

// "LINE:COLUMN code" for each kept finding, in order.
inline std::vector<std::string> placesAndCodes(const FileFindings& findings) {
    std::vector<std::string> out;
    for (const Finding& finding : findings.findings) {
        out.push_back(std::to_string(finding.place.line) + ':' + std::to_string(finding.place.column) + ' ' +
                      std::string(codeInfo(finding.code).name));
    }
    return out;
}

}  // namespace kova::test
