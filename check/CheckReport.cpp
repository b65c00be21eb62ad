/*
 * Appends one file's findings to a string, as text or as JSON, and prints nothing itself. Both
 * forms go through the kept findings in their stored order and then through the codes, for those
 * counted but not kept, so the list must already be in line order. File names, messages and source
 * lines go through the printable-text or JSON helpers, while codes and severities are appended as
 * they are.
 */
#include "check/CheckReport.h"

#include <algorithm>

#include "check/ShownText.h"
#include "common/PrintableText.h"

namespace kova {
namespace {

// Only 1 takes the singular: 0 errors, 1 error, 2 errors.
void appendCount(std::string& out, std::uint64_t count, std::string_view one, std::string_view many) {
    out += std::to_string(count);
    out += ' ';
    out += count == 1 ? one : many;
}

constexpr std::string_view bold = "\x1B[1m";
constexpr std::string_view plain = "\x1B[0m";
constexpr std::string_view caretColour = "\x1B[1;32m";

std::string_view colourOf(Severity severity) {
    switch (severity) {
    case Severity::Error: return "\x1B[1;31m";
    case Severity::Warning: return "\x1B[1;35m";
    case Severity::Note: return "\x1B[1;36m";
    }
    return plain;
}

// The characters a text takes on the screen once made printable.
std::size_t shownWidth(std::string_view bytes) {
    std::string shown;
    appendPrintableText(shown, bytes);
    return static_cast<std::size_t>(
        std::count_if(shown.begin(), shown.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

//    15 | 1,7/14/2003,13,195,1200,29.6,2.9,8.0
//       |                    ^
void appendSourceLine(std::string& out, const Finding& finding, const TextStyle& style) {
    // `style.source` must be set; appendTextReport calls this only when it is.
    const std::string* text = style.source->find(finding.place.line);
    if (text == nullptr) return;
    const std::string number = std::to_string(finding.place.line);
    out += ' ';
    out += number;
    out += " | ";
    appendPrintableText(out, *text);
    out += '\n';
    // A column just past the end is still marked, since a finding can be about the end of the
    // line: with 10 bytes of text, column 11 gets a caret and column 12 gets none.
    if (finding.place.column - 1 > text->size()) return;
    out += ' ';
    // As many blanks as the number has digits, so that the two bars stand under each other.
    out.append(number.size(), ' ');
    out += " | ";
    // The column counts bytes of the file, but the line above shows them made printable, so the
    // indent is measured on the shown form of the bytes before the column.
    out.append(shownWidth(std::string_view(*text).substr(0, finding.place.column - 1)), ' ');
    if (style.colour) out += caretColour;
    out += '^';
    if (style.colour) out += plain;
    out += '\n';
}

}  // namespace

void appendTextReport(std::string& out, std::string_view file, const FileFindings& findings, const TextStyle& style) {
    std::string name;
    appendShownName(name, file);
    for (const Finding& finding : findings.findings) {
        const CodeInfo& info = codeInfo(finding.code);
        if (style.colour) out += bold;
        out += name;
        out += ':';
        out += std::to_string(finding.place.line);
        out += ':';
        out += std::to_string(finding.place.column);
        out += ':';
        if (style.colour) out += plain;
        out += ' ';
        if (style.colour) out += colourOf(info.severity);
        out += severityName(info.severity);
        out += ':';
        if (style.colour) out += plain;
        out += ' ';
        appendPrintableText(out, finding.message);
        out += " [";
        out += info.name;
        out += "]\n";
        if (style.source != nullptr) appendSourceLine(out, finding, style);
    }
    // Goes by the numeric value of the codes, so these lines come in the order of the enumeration
    // and not by line.
    for (std::size_t index = 0; index < findingCodeCount; ++index) {
        const auto code = static_cast<FindingCode>(index);
        if (const std::uint64_t omitted = findings.omitted(code); omitted > 0) {
            out += name;
            out += ": note: ";
            out += std::to_string(omitted);
            out += " more like [";
            out += codeInfo(code).name;
            out += "]\n";
        }
    }
    out += name;
    out += ": ";
    appendCount(out, findings.errors, "error", "errors");
    out += ", ";
    appendCount(out, findings.warnings, "warning", "warnings");
    out += ", ";
    appendCount(out, findings.notes, "note", "notes");
    out += '\n';
}

void appendJsonReport(std::string& out, std::string_view file, const FileFindings& findings) {
    out += "{\"file\": ";
    appendJsonName(out, file);
    out += ", \"errors\": " + std::to_string(findings.errors);
    out += ", \"warnings\": " + std::to_string(findings.warnings);
    out += ", \"notes\": " + std::to_string(findings.notes);
    out += ", \"findings\": [";
    bool first = true;
    for (const Finding& finding : findings.findings) {
        const CodeInfo& info = codeInfo(finding.code);
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += "{\"line\": " + std::to_string(finding.place.line);
        out += ", \"column\": " + std::to_string(finding.place.column);
        if (finding.period) {
            // The place of a finding for a period is its first line, so this repeats the value of
            // "line" for readers that want both ends of the period.
            out += ", \"first_line\": " + std::to_string(finding.place.line);
            out += ", \"last_line\": " + std::to_string(finding.period->lastLine);
            out += ", \"days\": " + std::to_string(finding.period->days);
        }
        out += ", \"severity\": \"";
        out += severityName(info.severity);
        out += "\", \"code\": \"";
        out += info.name;
        // The quote that closes the code is written at the start of either branch. The keys
        // "field" and "value" are there only when the finding names a field, so a reader of the
        // JSON must treat them as optional.
        if (!finding.field.empty()) {
            out += "\", \"field\": ";
            appendJsonString(out, finding.field);
            out += ", \"value\": ";
            appendJsonString(out, finding.value);
            out += ", \"message\": ";
        } else {
            out += "\", \"message\": ";
        }
        appendJsonString(out, finding.message);
        out += '}';
    }
    // With no findings the list closes at once as []; otherwise the bracket gets a line of its
    // own.
    out += first ? "]" : "\n]";
    out += ", \"more\": [";
    // Set again because the second list places its own commas.
    first = true;
    for (std::size_t index = 0; index < findingCodeCount; ++index) {
        const auto code = static_cast<FindingCode>(index);
        if (const std::uint64_t omitted = findings.omitted(code); omitted > 0) {
            out += first ? "" : ", ";
            first = false;
            out += "{\"code\": \"";
            out += codeInfo(code).name;
            out += "\", \"count\": " + std::to_string(omitted) + '}';
        }
    }
    out += "]}";
}

}  // namespace kova
