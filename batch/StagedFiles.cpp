#include "batch/StagedFiles.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <source_location>

#include <unistd.h>

#include "common/FileErrors.h"

namespace kova {
namespace {

constexpr std::string_view stagedMark = ".kova-tmp-";

}  // namespace

std::string stagedName(const std::string& path) {
    const std::filesystem::path place(path);
    const std::string name = "." + place.filename().string() + std::string(stagedMark) + std::to_string(::getpid());
    return (place.parent_path() / name).string();
}

bool isStagedName(std::string_view name) {
    const std::size_t mark = name.rfind(stagedMark);
    if (!name.starts_with('.') || mark == std::string_view::npos || mark < 2) return false;
    const std::string_view pid = name.substr(mark + stagedMark.size());
    return !pid.empty() && pid.find_first_not_of("0123456789") == std::string_view::npos;
}

StagedFiles::~StagedFiles() { discard(); }

std::string StagedFiles::stage(const std::string& path) {
    files_.emplace_back(path, stagedName(path));
    return files_.back().second;
}

std::optional<OutputFailure> StagedFiles::place() {
    std::optional<OutputFailure> failure;
    for (const auto& [place, staged] : files_) {
        if (failure) {
            (void)::unlink(staged.c_str());
            continue;
        }
        if (::rename(staged.c_str(), place.c_str()) == 0 || errno == ENOENT) continue;
        const int cause = errno;
        (void)::unlink(staged.c_str());
        failure = OutputFailure{RunError(openError(cause, FileUse::Writing, place), siteOf(std::source_location::current())), place};
    }
    files_.clear();
    return failure;
}

void StagedFiles::discard() noexcept {
    for (const auto& file : files_) (void)::unlink(file.second.c_str());
    files_.clear();
}

}  // namespace kova
