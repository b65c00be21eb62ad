// A fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kova::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
    // The path of a file of the directory, as text.
    std::string file(std::string_view name) const { return (path_ / name).string(); }

    // Writes `bytes` exactly as given into a file of the directory.
    void write(std::string_view name, std::string_view bytes) const;
    // The whole content of a file of the directory.
    std::string read(std::string_view name) const;
    bool exists(std::string_view name) const;

private:
    std::filesystem::path path_;
};

// The whole content of any file.
std::string readFile(const std::filesystem::path& path);

}  // namespace kova::test
