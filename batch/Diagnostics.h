// The error of one weather file as one line in the compiler form, for
// editors and scripts:
//   FILE:LINE: error N: MESSAGE (record R, field Hr, text "40000")
//   FILE: error N: MESSAGE (creating out/x.hly)
#pragma once

#include <string>
#include <string_view>

#include "station/StationOutcome.h"

namespace kova {

// The line for a failed file, without its line end; empty for any other. A
// field's text is shown as every weather file's bytes are shown
// (common/PrintableText.h), a double quote and a backslash of it with a
// backslash before.
std::string diagnosticLine(const StationOutcome& outcome);

// A file name or a command line's text for a terminal: the bytes that a
// terminal could take for control codes written as \xNN, a backslash and a
// double quote with a backslash.
std::string printableName(std::string_view text);

}  // namespace kova
