// A report file: 8-bit text lines, each ended by CR LF (or by LF alone, for
// files that analysis tools read), written through a large buffer, nothing
// after the last line. When a write fails part way, the file is cut back to
// the end of its last whole line, so that no report ever ends in a cut line.
// A line is what one writeLine gives, line-end bytes inside it included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "common/RunError.h"

namespace kova {

enum class LineEnd : std::uint8_t { CrLf, Lf };

class ReportFile {
public:
    static constexpr std::size_t bufferSize = 64 * 1024;

    // Creates the file, or empties it when it exists (mode 0666 before the
    // umask). A name no file may carry is error 64; a failed open raises the
    // error of its cause (a directory in its place is 75, a missing
    // directory 76).
    explicit ReportFile(std::string_view name, LineEnd lineEnd = LineEnd::CrLf);
    // The same for a report written under a temporary name, `stagedPath`,
    // that its owner renames to `name` once the report is complete: `name`
    // is checked as above, and a directory in its place raises as its
    // opening would; the file at `stagedPath` is created, or emptied.
    ReportFile(std::string_view name, LineEnd lineEnd, std::string_view stagedPath);
    // Writes out what is held and closes, quietly.
    ~ReportFile();

    ReportFile(ReportFile&& other) noexcept;
    ReportFile& operator=(ReportFile&& other) noexcept;
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // Appends the bytes as given, then the line end. A write that finds no
    // room is error 61 and closes the report at once; other failures raise
    // their error and keep the report open with what was not written. Writing
    // to a closed report is error 57.
    void writeLine(std::string_view text);

    // Writes out what is held and closes; raises as writeLine does, and is
    // closed afterwards in every case. Closing a closed report does nothing.
    void close();

    bool isOpen() const { return fd_ >= 0; }
    // True once a write or the closing has raised an error.
    bool hasFailed() const { return failed_; }
    // The lines the file holds whole: those written out, not those held in
    // the buffer or cut back after a failure.
    std::uint64_t linesStored() const { return linesStored_; }

private:
    void put(const char* bytes, std::size_t size);
    // Writes the held bytes; on failure keeps what was not written.
    std::optional<ErrorNumber> drain();
    // Takes the bytes of a line that did not reach the file whole back out.
    void cutToWholeLines() noexcept;
    void release() noexcept;

    int fd_ = -1;
    bool failed_ = false;
    std::string_view lineEnd_;
    std::unique_ptr<char[]> buffer_;
    std::size_t held_ = 0;
    std::uint64_t stored_ = 0;       // the bytes the file holds
    std::uint64_t storedWhole_ = 0;  // of them, up to the end of the last whole line
    std::uint64_t linesStored_ = 0;  // the whole lines up to storedWhole_
    // The file offsets at which the lines given and not yet stored end.
    std::vector<std::uint64_t> pendingEnds_;
};

}  // namespace kova
