/*
 * Runs kova as a child process in a test's temporary directory and rewrites its output so that it
 * can be compared with fixed text. A test passes the result of run() to steadyOutput(), which
 * masks the directory path and the free space; addresses are masked separately by
 * steadyAddresses(). The text helpers hold no state, while the fixture's methods all work on dir_.
 */
#include "RunFixture.h"

#include <unistd.h>

#include "support/ForEveryUser.h"

#include <cctype>

namespace kova::test {

std::string exampleStation() { return readFile(examplesDir + "/northfarm.csv"); }

std::string expectedFile(std::string_view name) {
    return readFile(expectedDir + "/" + std::string(name));
}

// Splits at CR LF only, so a lone CR or LF stays inside its line. "a\r\nb" and "a\r\nb\r\n" both
// give {"a", "b"}, and empty text gives no lines.
std::vector<std::string> crlfLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

bool isFreeSpaceLine(std::string_view line) {
    constexpr std::string_view tail = " Bytes free";
    // The tail has 11 characters, so the shortest match has 13: a space, one digit and the tail.
    // Shorter lines must go before the length is computed below, where the unsigned subtraction
    // could wrap.
    if (line.size() <= tail.size() + 1 || line.front() != ' ' || !line.ends_with(tail)) return false;
    const std::string_view digits = line.substr(1, line.size() - 1 - tail.size());
    for (const char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

namespace {

constexpr std::string_view addressMark = " at address ";

// Checks the first 9 characters only; whatever follows the address is ignored. Lower-case
// hexadecimal digits do not count.
bool isAddress(std::string_view text) {
    if (text.size() < 9 || text[4] != ':') return false;
    for (std::size_t i = 0; i < 9; ++i) {
        if (i == 4) continue;
        const char c = text[i];
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'A' || c > 'F')) return false;
    }
    return true;
}

}  // namespace

std::string steadyAddresses(std::string text) {
    for (std::size_t at = text.find(addressMark); at != std::string::npos;
         at = text.find(addressMark, at + 1)) {
        const std::size_t start = at + addressMark.size();
        // The mask is as long as the address, so columns after it keep their place in screen rows.
        if (isAddress(std::string_view(text).substr(start))) text.replace(start, 9, "XXXX:XXXX");
    }
    return text;
}

std::string firstAddress(std::string_view text) {
    for (std::size_t at = text.find(addressMark); at != std::string_view::npos;
         at = text.find(addressMark, at + 1)) {
        const std::string_view candidate = text.substr(at + addressMark.size());
        if (isAddress(candidate)) return std::string(candidate.substr(0, 9));
    }
    return "";
}

ProcessResult RunInDirectory::run(std::string_view answers, bool asPlainUser) {
    ProcessOptions options;
    options.argv = {kovaBinary};
    options.workingDirectory = dir_.path();
    options.standardInput = std::string(answers);
    // Switching user needs root; without it the run keeps the current user and the original
    // binary.
    if (asPlainUser && ::geteuid() == 0) {
        options.argv = {copyForEveryUser(kovaBinary)};
        options.user = nobodyUser;
    }
    return runProcess(options);
}

std::string RunInDirectory::whyNoPlainUserRun() const {
    if (::geteuid() != 0) return "";
    return closedToOtherUsers(dir_.path());
}

std::string RunInDirectory::steadyOutput(const ProcessResult& result) const {
    std::string text = result.standardOutput;
    const std::string path = dir_.path().string();
    // The search resumes at the replacement itself, which is shorter than what it may have
    // replaced, so a path right after it is still found.
    for (std::size_t at = text.find(path); at != std::string::npos; at = text.find(path, at)) {
        text.replace(at, path.size(), "<DIR>");
    }
    auto lines = crlfLines(text);
    std::string steady;
    for (auto& line : lines) {
        steady += isFreeSpaceLine(line) ? " <FREE> Bytes free" : line;
        steady += "\r\n";
    }
    // crlfLines() drops the line ends and the loop adds one to every line, so the one that an
    // unfinished last line never had is taken off again.
    if (!text.ends_with("\r\n") && !steady.empty()) steady.resize(steady.size() - 2);
    return steady;
}

}  // namespace kova::test
