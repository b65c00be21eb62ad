// The fields of a CSV row (RFC 4180), and PC text made UTF-8 for them.
#pragma once

#include <string>
#include <string_view>

namespace kova {

// A field is put in double quotes when it holds a comma, a double quote, CR
// or LF, or begins or ends with a blank (space or tab), which some readers
// would drop.
bool csvNeedsQuotes(std::string_view field) noexcept;

// Appends the field to `row`, in quotes with each double quote doubled when
// it needs them, as it is otherwise.
void appendCsvField(std::string& row, std::string_view field);

// Appends 8-bit PC text to `out` in UTF-8, each byte by its glyph as the
// screen draws it: 20h to 7Eh as themselves, the control codes 01h to 1Fh
// and 7Fh as their symbols (a tab as ○, CR as ♪), so that no control
// character reaches the file, and 00h as a blank, as on the screen.
void appendPcTextAsUtf8(std::string& out, std::string_view pcText);

}  // namespace kova
