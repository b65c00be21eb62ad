// Bytes of a weather file made fit to be shown as a JSON string, and file
// names fit for a terminal. A weather file's bytes are in the PC character
// set, so every byte from 80h up is shown as its glyph there, in UTF-8; no
// control byte reaches the output as itself.
#pragma once

#include <string>
#include <string_view>

#include "common/Utf8Text.h"

namespace kova {

// A JSON string, quotes included: quote and backslash escaped, control
// bytes (00h to 1Fh, 7Fh) as \uXXXX or their short escapes, bytes from 80h
// up as their PC glyphs. The result is always valid UTF-8.
void appendJsonString(std::string& out, std::string_view bytes);

// The same for a text that already is UTF-8 where it is valid (a file name
// from the command line); only when it is not is it taken byte by byte as
// the PC character set.
void appendJsonName(std::string& out, std::string_view name);

// A file name for a terminal: kept as it is where it is valid UTF-8, its
// control bytes as \xNN; only when it is not is it shown as a weather file's
// bytes are (common/PrintableText.h).
void appendShownName(std::string& out, std::string_view name);

}  // namespace kova
