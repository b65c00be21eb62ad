// The lines of a described CSV file and the fields of one row.
//
// A line ends at LF, CR LF or a lone CR; a UTF-8 byte order mark at the
// start of the file is put aside. A field is split at the layout's
// delimiter; one whose first byte after blanks is a double quote is quoted:
// it runs to the closing quote, a doubled quote inside stands for one, and
// only blanks may stand between the closing quote and the delimiter. A row
// is one line: a quote still open at the line end is a fault of the row.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/ByteSource.h"

namespace kova {

// Hands out the lines of a file one after the other, with their numbers,
// holding one buffer of the file at a time.
class CsvLines {
public:
    explicit CsvLines(ByteSource& source) : source_(source) {}

    // The next line without its line end, valid until the next call; false
    // at the end of the data.
    bool next(std::string_view& line);
    // The number of the line last handed out, from 1.
    std::uint64_t lineNumber() const noexcept { return lineNumber_; }

private:
    bool refill();

    ByteSource& source_;
    std::string buffer_;
    std::size_t start_ = 0;  // of the next line in buffer_
    std::uint64_t lineNumber_ = 0;
    bool atEnd_ = false;
    bool afterCr_ = false;  // the last line ended with a CR: a LF after it belongs to it
};

// The fields of one row, their texts unquoted, each with the byte column at
// which it begins in its line (from 1). An unquoted field is a view of the
// line it was split from, so a row is valid as long as that line is; a
// quoted field's text is the row's own.
class CsvRow {
public:
    std::size_t size() const noexcept { return fields_.size(); }
    std::string_view field(std::size_t i) const noexcept { return fields_[i]; }
    std::uint32_t column(std::size_t i) const noexcept { return columns_[i]; }
    std::uint64_t line() const noexcept { return line_; }

    void clear(std::uint64_t line) noexcept {
        fields_.clear();
        columns_.clear();
        quotedUsed_ = 0;
        line_ = line;
    }
    // `text` views the line.
    void add(std::string_view text, std::uint32_t column) {
        fields_.push_back(text);
        columns_.push_back(column);
    }
    // The text of a quoted field, kept by the row.
    void addOwned(std::string_view text, std::uint32_t column);

private:
    std::vector<std::string_view> fields_;
    std::vector<std::uint32_t> columns_;
    std::deque<std::string> quoted_;  // a deque: its texts stay in place as it grows
    std::size_t quotedUsed_ = 0;
    std::uint64_t line_ = 0;
};

struct CsvFault {
    std::uint32_t column = 0;  // in the line, from 1
    std::string message;
};

// Splits `line` (line number `lineNumber`) into `row`.
std::optional<CsvFault> splitCsvRow(std::string_view line, std::uint64_t lineNumber, char delimiter, CsvRow& row);

// True for a line holding nothing but blanks and delimiters.
bool isBlankRow(std::string_view line, char delimiter) noexcept;

// Blanks (spaces, tabs) on either side put aside.
std::string_view trimBlanks(std::string_view text) noexcept;

}  // namespace kova
