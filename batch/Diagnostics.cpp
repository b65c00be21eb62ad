#include "batch/Diagnostics.h"

#include <cstdio>

namespace kova {

std::string printableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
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
    const ErrorPlace& place = outcome.place;
    const bool atLine = place.line > 0 && place.file == outcome.file;
    std::string line = printableText(outcome.file);
    if (atLine) line += ':' + std::to_string(place.line);
    line += ": error " + std::to_string(outcome.error->code()) + ": " + std::string(outcome.error->message());

    std::string detail;
    const auto add = [&detail](const std::string& part) {
        if (!detail.empty()) detail += ", ";
        detail += part;
    };
    if (!atLine || place.record == 0) {
        if (!place.doing.empty()) {
            add(std::string(place.doing) + (place.file == outcome.file ? "" : " " + printableText(place.file)));
        }
    } else {
        add("record " + std::to_string(place.record));
    }
    if (place.field) {
        add("field " + std::string(*place.field));
        if (place.textKnown) add("text \"" + printableText(place.text) + "\"");
    }
    if (!detail.empty()) line += " (" + detail + ")";
    return line;
}

}  // namespace kova
