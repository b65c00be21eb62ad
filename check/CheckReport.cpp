#include "check/CheckReport.h"

#include "check/ShownText.h"
#include "common/PrintableText.h"

namespace kova {
namespace {

void appendCount(std::string& out, std::uint64_t count, std::string_view one, std::string_view many) {
    out += std::to_string(count);
    out += ' ';
    out += count == 1 ? one : many;
}

}  // namespace

void appendTextReport(std::string& out, std::string_view file, const FileFindings& findings) {
    std::string name;
    appendShownName(name, file);
    for (const Finding& finding : findings.findings) {
        const CodeInfo& info = codeInfo(finding.code);
        out += name;
        out += ':';
        out += std::to_string(finding.place.line);
        out += ':';
        out += std::to_string(finding.place.column);
        out += ": ";
        out += severityName(info.severity);
        out += ": ";
        appendPrintableText(out, finding.message);
        out += " [";
        out += info.name;
        out += "]\n";
    }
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
            out += ", \"first_line\": " + std::to_string(finding.place.line);
            out += ", \"last_line\": " + std::to_string(finding.period->lastLine);
            out += ", \"days\": " + std::to_string(finding.period->days);
        }
        out += ", \"severity\": \"";
        out += severityName(info.severity);
        out += "\", \"code\": \"";
        out += info.name;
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
    out += first ? "]" : "\n]";
    out += ", \"more\": [";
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
