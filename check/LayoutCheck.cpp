/*
 * Reads a layout through the entries that layoutEntries gives, holds each data file against it and
 * prints the result as text lines on standard output. Without the entries, or with a layout that
 * has faults instead of a value, it ends with 1 before any data file is checked. For each file,
 * one DescribedHourCheck goes along with checkFile and is finished into the same findings, which
 * are then printed, counted and folded into the exit status.
 */
#include "check/LayoutCheck.h"

#include <cstdio>

#include "check/DescribedHourCheck.h"
#include "input/layout/LayoutLoader.h"

namespace kova {
namespace {

void writeOut(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

std::string counted(std::uint64_t count, const char* one, const char* many) {
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

}  // namespace

int checkDescribedFiles(const std::string& layoutPath, const std::vector<std::string>& files, bool strict,
                        const CheckOptions& options) {
    std::string why;
    const LayoutEntries* module = layoutEntries(why);
    if (module == nullptr) {
        std::fprintf(stderr, "kova check: %s\n", why.c_str());
        return 1;
    }
    const LoadedLayout layout = module->readLayout(layoutPath);
    if (!layout.layout) {
        for (const std::string& fault : layout.faults) writeOut(fault + "\n");
        std::fflush(stdout);
        return 1;
    }
    bool failed = false;
    for (const std::string& file : files) {
        DescribedHourCheck hours(options);
        DescribedFindings found = module->checkFile(*layout.layout, file, &hours);
        // Comes before the text is built, so that whatever it puts in `found` is both printed and
        // counted.
        hours.finish(found);
        std::string out;
        for (const std::string& fault : found.faults) out += fault + "\n";
        // Faults count as errors from the start: 2 faults and 1 error finding end as "3 errors".
        std::uint64_t errors = found.faults.size(), warnings = 0, notes = 0;
        for (const DescribedFinding& finding : found.findings) {
            out += file + ':' + std::to_string(finding.line) + ':' + std::to_string(finding.column) + ": " +
                   finding.severity + ": " + finding.message + " [" + finding.code + "]\n";
            if (finding.severity == "error") ++errors;
            if (finding.severity == "warning") ++warnings;
            if (finding.severity == "note") ++notes;
        }
        // Findings left out of the list still count: 5 errors listed and 40 omitted give 45, so
        // the totals and the exit status do not depend on how many were listed.
        for (const DescribedOmitted& omitted : found.omitted) {
            out += file + ": note: " + std::to_string(omitted.count) + " more like [" + omitted.code + "]\n";
            if (omitted.severity == "error") errors += omitted.count;
            if (omitted.severity == "warning") warnings += omitted.count;
            if (omitted.severity == "note") notes += omitted.count;
        }
        out += file + ": " + counted(errors, "error", "errors") + ", " + counted(warnings, "warning", "warnings") +
               ", " + counted(notes, "note", "notes") + "\n";
        writeOut(out);
        // A failure stays once set; the files after it are still checked and reported.
        failed = failed || errors > 0 || (strict && warnings > 0);
    }
    std::fflush(stdout);
    return failed ? 1 : 0;
}

}  // namespace kova
