/*
 * Lets outputs be written under temporary names beside their final ones and renamed together at
 * the end. stage() records the pair and gives the name to write to, place() renames in the order
 * of staging, and discard(), which the destructor also runs, removes what was not placed. The
 * process id in each name lets a later run tell leftovers of a dead process from files still being
 * written.
 */
#include "batch/StagedFiles.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <source_location>

#include <signal.h>
#include <unistd.h>

#include "common/FileErrors.h"

namespace kova {
namespace {

constexpr std::string_view stagedMark = ".kova-tmp-";

}  // namespace

std::string stagedName(const std::string& path) {
    const std::filesystem::path place(path);
    const std::string base = place.filename().string();
    const std::string tail = std::string(stagedMark) + std::to_string(::getpid());
    // In process 812, a.hly becomes .a.hly.kova-tmp-812.
    std::string name = "." + base + tail;
    if (name.size() > NAME_MAX) {
        // A name near the longest a directory takes: its beginning, and a
        // number that keeps it apart from the others of this run.
        static std::atomic<unsigned> shortened{0};
        const std::string unique = tail + "-" + std::to_string(shortened.fetch_add(1) + 1);
        // With a limit of 255 and the ending ".kova-tmp-812-1" of 15 bytes, 239 bytes of the base
        // remain beside the leading dot.
        name = "." + base.substr(0, NAME_MAX - 1 - unique.size()) + unique;
    }
    return (place.parent_path() / name).string();
}

namespace {

// The process id in a temporary name; none when the name is no such name.
std::optional<pid_t> stagedBy(std::string_view name) {
    // Searched from the end, since the output's own name may contain the mark too. A mark before
    // position 2 leaves no base name after the dot.
    const std::size_t mark = name.rfind(stagedMark);
    if (!name.starts_with('.') || mark == std::string_view::npos || mark < 2) return std::nullopt;
    std::string_view pid = name.substr(mark + stagedMark.size());
    const auto digits = [](std::string_view text) {
        // At most nine digits, so the number fits pid_t and stol cannot overflow.
        return !text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (const std::size_t dash = pid.find('-'); dash != std::string_view::npos) {
        if (!digits(pid.substr(dash + 1))) return std::nullopt;
        pid = pid.substr(0, dash);
    }
    if (!digits(pid)) return std::nullopt;
    return static_cast<pid_t>(std::stol(std::string(pid)));
}

}  // namespace

bool isStaleStagedName(std::string_view name) {
    const std::optional<pid_t> pid = stagedBy(name);
    // Signal 0 only asks whether the process exists. A process of another user fails with EPERM
    // and still counts as alive; only ESRCH means it is gone.
    return pid && *pid != ::getpid() && ::kill(*pid, 0) != 0 && errno == ESRCH;
}

StagedFiles::~StagedFiles() { discard(); }

std::string StagedFiles::stage(const std::string& path) {
    files_.emplace_back(path, stagedName(path));
    return files_.back().second;
}

std::optional<OutputFailure> StagedFiles::place() {
    std::optional<OutputFailure> failure;
    for (const auto& [place, staged] : files_) {
        // After the first failure the remaining files are removed, not placed; those already
        // renamed stay.
        if (failure) {
            (void)::unlink(staged.c_str());
            continue;
        }
        // ENOENT is no failure: a staged name that was never created has nothing to place.
        if (::rename(staged.c_str(), place.c_str()) == 0 || errno == ENOENT) continue;
        // Kept before unlink, which may change errno.
        const int cause = errno;
        (void)::unlink(staged.c_str());
        failure = OutputFailure{RunError(openError(cause, FileUse::Writing, place), siteOf(std::source_location::current())), place};
    }
    // Leaves nothing for the destructor to remove.
    files_.clear();
    return failure;
}

void StagedFiles::discard() noexcept {
    for (const auto& file : files_) (void)::unlink(file.second.c_str());
    files_.clear();
}

}  // namespace kova
