/*
 * Creates a private scratch directory and offers file access by names relative to it. The
 * destructor resets directory modes first and deletes second, ignoring errors on the way, while
 * the constructor, write and readFile can throw std::runtime_error.
 */
#include "support/TempDir.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace kova::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kova-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // Give back write permission that a test may have taken away, then remove.
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // The mode is set before the iterator's increment enters the directory, so that its
        // contents can be listed. Links are skipped, since chmod would follow them to a target
        // that may lie outside the tree.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            ::chmod(it->path().c_str(), 0700);
        }
    }
    ::chmod(path_.c_str(), 0700);
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(std::string_view name, std::string_view bytes) const {
    std::ofstream file(path_ / name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write test file");
}

std::string TempDir::read(std::string_view name) const { return readFile(path_ / name); }

bool TempDir::exists(std::string_view name) const {
    std::error_code ignored;
    // symlink_status does not follow links, so a dangling link counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(path_ / name, ignored));
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream content;
    // An empty file sets content's failbit here, but str() still returns an empty string.
    content << file.rdbuf();
    return content.str();
}

}  // namespace kova::test
