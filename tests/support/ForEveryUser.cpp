/*
 * Makes files usable by a child process that runs under another user. copyForEveryUser puts copies
 * into one shared directory, created on first need, and remembers them by source path;
 * closedToOtherUsers examines an existing path instead and changes nothing.
 */
#include "support/ForEveryUser.h"

#include <sys/stat.h>

#include <map>
#include <stdexcept>
#include <system_error>

#include "support/TempDir.h"

namespace kova::test {
namespace {

// The scratch directory of the copies, opened to every user.
const TempDir& sharedDirectory() {
    static const TempDir directory;
    // mkdtemp creates the directory with mode 0700, which shuts other users out. The static runs
    // chmod once; after a failure each later call throws too.
    static const bool opened = ::chmod(directory.path().c_str(), 0755) == 0;
    if (!opened) throw std::runtime_error("cannot open " + directory.path().string() + " to every user");
    return directory;
}

}  // namespace

std::string copyForEveryUser(const std::filesystem::path& path) {
    static std::map<std::filesystem::path, std::string> copies;
    if (const auto found = copies.find(path); found != copies.end()) return found->second;

    const std::filesystem::path copy = sharedDirectory() / path.filename().string();
    std::error_code error;
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing, error);
    if (error || ::chmod(copy.c_str(), 0755) != 0) {
        throw std::runtime_error("cannot copy " + path.string() + " to " + copy.string());
    }
    return copies.emplace(path, copy.string()).first->second;
}

std::string closedToOtherUsers(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    std::filesystem::path directory;
    // For /a/b/prog this tests /, /a and /a/b, but not prog itself; a directory that cannot be
    // examined counts as closed.
    for (const std::filesystem::path& part : full.parent_path()) {
        directory /= part;
        struct stat status {};
        if (::stat(directory.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) {
            return "other users cannot pass through " + directory.string();
        }
    }
    return "";
}

}  // namespace kova::test
