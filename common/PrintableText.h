// A weather file's bytes made fit for a terminal or a line of a log, the one
// form every face shows them in: printable ASCII as it is, every byte from
// 80h up as its glyph of the PC character set in UTF-8, and the control bytes
// 00h to 1Fh and 7Fh as \xNN. Bytes from 80h up never pass as they are: a
// terminal may take them for C1 control codes (9Bh opens a sequence as ESC [
// does), and as glyphs they read as the screen draws them.
#pragma once

#include <string>
#include <string_view>

namespace kova {

void appendPrintableText(std::string& out, std::string_view bytes);
std::string printableText(std::string_view bytes);

}  // namespace kova
