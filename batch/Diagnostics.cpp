/*
 * Turns a failed outcome into one line of text: the escaped file name, the line and column when
 * the error has them, then the words of errorWords. That call is handed three append functions
 * through diagnosticForm: one leaves text as it is, one escapes a name, one quotes and escapes a
 * field's bytes.
 */
#include "batch/Diagnostics.h"

#include <cstdio>

#include "common/PrintableText.h"
#include "station/OutcomeWords.h"

namespace kova {
namespace {

void appendAsItIs(std::string& out, std::string_view text) { out += text; }

void appendName(std::string& out, std::string_view name) { out += printableName(name); }

// The text in double quotes, so that it ends where it seems to: a double
// quote and a backslash of it with a backslash before.
void appendQuotedText(std::string& out, std::string_view bytes) {
    out += '"';
    std::size_t from = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == '"' || bytes[at] == '\\') {
            // The run before the special character goes out in one piece. For a"b that is a, then
            // \", and the b follows after the loop.
            appendPrintableText(out, bytes.substr(from, at - from));
            out += '\\';
            out += bytes[at];
            from = at + 1;
        }
    }
    appendPrintableText(out, bytes.substr(from));
    out += '"';
}

constexpr OutcomeTextForm diagnosticForm{appendAsItIs, appendName, appendQuotedText};

}  // namespace

std::string printableName(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative and pass for a control code;
        // unsigned, UTF-8 names go through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            // Four characters and the closing null: a newline becomes \x0A.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

std::string diagnosticLine(const StationOutcome& outcome) {
    if (!outcome.failed() || !outcome.error) return {};
    std::string line = printableName(outcome.file);
    if (errorAtLine(outcome)) {
        line += ':' + std::to_string(outcome.place.line);
        if (outcome.place.column > 0) line += ':' + std::to_string(outcome.place.column);
    }
    return line + ": " + errorWords(outcome, PlaceTold::AfterLine, diagnosticForm);
}

}  // namespace kova
