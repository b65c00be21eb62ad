// What a test needs when it runs a program as another user (root's tests run
// the program as nobody so that file permissions hold for it): that user must
// reach the program and everything it loads, and the places it works in.
#pragma once

#include <filesystem>
#include <string>

namespace kova::test {

// A copy of the file at `path` (a program, or a library a program loads) in a
// directory every user can reach: one scratch directory of mode 0755 under the
// system's temporary directory, made on first use and removed with everything
// in it when the test program ends. Running the copy, a test does not depend
// on the modes of the directories above the build tree. The same file is
// copied once. Throws std::runtime_error when no copy can be made.
std::string copyForEveryUser(const std::filesystem::path& path);

// Empty when every user may pass through each directory that leads to `path`;
// otherwise the first directory that stops them, said as a reason to skip.
std::string closedToOtherUsers(const std::filesystem::path& path);

}  // namespace kova::test
