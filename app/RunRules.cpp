#include "app/RunRules.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "common/DefaultHorizon.h"
#include "common/Numeric.h"
#include "input/NumberParse.h"

namespace kova {
namespace {

constexpr std::string_view weatherExtension = ".csv";

bool sameIgnoringLetterCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

// BASE.csv; when no entry of that name exists and exactly one entry BASE with
// ".csv" in other letter case does (such as BASE.CSV, which the listing shows
// beside the others), that one. The listing takes any case of ".csv", so
// every file it shows can be opened by the name it shows.
std::string weatherFileName(const std::string& baseName) {
    std::string exact = baseName + std::string(weatherExtension);
    struct stat status {};
    if (lstat(exact.c_str(), &status) == 0 || errno != ENOENT) return exact;

    const std::size_t slash = baseName.find_last_of('/');
    const std::string directory = slash == std::string::npos ? std::string() : baseName.substr(0, slash + 1);
    const std::string_view stem = std::string_view(baseName).substr(directory.size());
    if (stem.empty()) return exact;
    const std::unique_ptr<DIR, DirectoryCloser> entries(opendir(directory.empty() ? "." : directory.c_str()));
    if (!entries) return exact;
    std::string found;
    int count = 0;
    while (const dirent* entry = readdir(entries.get())) {
        const std::string_view name = entry->d_name;
        if (name.size() == stem.size() + weatherExtension.size() && name.starts_with(stem) &&
            sameIgnoringLetterCase(name.substr(stem.size()), weatherExtension)) {
            found = name;
            ++count;
        }
    }
    return count == 1 ? directory + found : exact;
}

}  // namespace

void formFileNames(RunSettings& settings) {
    settings.inputFileName = weatherFileName(settings.baseName);
    settings.hourlyFileName = settings.baseName + ".hly";
    settings.dailyFileName = settings.baseName + ".dly";
}

float horizonRule(std::string_view answer) {
    constexpr float lowest = 1.0f;
    constexpr float highest = 89.0f;
    const float angle = parseSingle(answer);
    if (angle < lowest || angle > highest) return defaultHorizonAngle;
    return angle;
}

}  // namespace kova
