// The checker over arbitrary bytes.
//
// The first byte picks the manner: how the bytes arrive (chunk sizes for the
// scanner's refills, taken from the next bytes), the horizon angle of the run
// checked for, and how often the content is repeated, to reach items longer
// than the string storage.
//
// Properties:
//   - no crash and no hang, whatever the bytes;
//   - the findings come in line order (and, on a line, column order);
//   - of each code at most 20 are kept, and the totals count every finding;
//   - every error the station's own run raises on the bytes (in process,
//     with no output) the checker reports as an error at the run's line;
//   - the way the bytes arrive changes nothing the checker says.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "check/StationCheck.h"
#include "input/StringSource.h"
#include "input/ScannedRecords.h"
#include "station/QuietRun.h"

namespace kova::fuzz {
namespace {

FileFindings checkOnce(const std::string& content, std::vector<std::size_t> chunks, float horizonAngle) {
    StringSource source(content, std::move(chunks));
    return checkStation(source, CheckOptions{horizonAngle});
}

std::optional<RunFailure> runToFirstError(const std::string& content, float horizonAngle) {
    RunPosition position;
    StationRun run(position);
    RunSettings settings;
    settings.horizonAngle = horizonAngle;
    return runQuietly(run, position, settings, {}, weatherBytes(content));
}

void checkOrderAndCounts(const FileFindings& findings) {
    std::array<std::uint64_t, findingCodeCount> kept{};
    std::uint64_t errors = 0;
    std::uint64_t warnings = 0;
    std::uint64_t notes = 0;
    for (std::size_t i = 0; i < findings.findings.size(); ++i) {
        const Finding& finding = findings.findings[i];
        KOVA_FUZZ_CHECK(finding.place.line >= 1 && finding.place.column >= 1);
        if (i > 0) KOVA_FUZZ_CHECK(findings.findings[i - 1].place <= finding.place);
        ++kept[static_cast<std::size_t>(finding.code)];
    }
    for (std::size_t code = 0; code < findingCodeCount; ++code) {
        KOVA_FUZZ_CHECK(kept[code] <= FindingSink::keptPerCode);
        KOVA_FUZZ_CHECK(kept[code] <= findings.counts[code]);
        KOVA_FUZZ_CHECK(kept[code] == findings.counts[code] || kept[code] == FindingSink::keptPerCode);
        switch (codeInfo(static_cast<FindingCode>(code)).severity) {
        case Severity::Error: errors += findings.counts[code]; break;
        case Severity::Warning: warnings += findings.counts[code]; break;
        case Severity::Note: notes += findings.counts[code]; break;
        }
    }
    KOVA_FUZZ_CHECK(errors == findings.errors && warnings == findings.warnings && notes == findings.notes);
}

bool sameFindings(const FileFindings& a, const FileFindings& b) {
    if (a.findings.size() != b.findings.size() || a.counts != b.counts) return false;
    for (std::size_t i = 0; i < a.findings.size(); ++i) {
        const Finding& x = a.findings[i];
        const Finding& y = b.findings[i];
        if (x.place != y.place || x.code != y.code || x.message != y.message) return false;
    }
    return true;
}

}  // namespace
}  // namespace kova::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kova;
    using namespace kova::fuzz;
    if (size < 1) return 0;
    const std::uint8_t manner = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);

    // Bits 0-1: how many chunk sizes follow; bit 2: the lowest horizon angle;
    // bits 5-7 all set: the content repeated past the string storage's limit.
    std::vector<std::size_t> chunks;
    for (int i = 0; i < (manner & 3) && !rest.empty(); ++i) {
        chunks.push_back(static_cast<unsigned char>(rest.front()) % 64u + 1u);
        rest.remove_prefix(1);
    }
    const float horizonAngle = (manner & 4) != 0 ? 1.0f : 15.0f;
    std::string content(rest);
    if ((manner >> 5) == 7 && !rest.empty()) {
        constexpr std::size_t lengths[] = {32768, 33000, 65537, 66000};
        const std::size_t length = lengths[(manner >> 3) & 3];
        while (content.size() < length) content += rest;
    }

    const FileFindings whole = checkOnce(content, {}, horizonAngle);
    checkOrderAndCounts(whole);
    if (!chunks.empty()) KOVA_FUZZ_CHECK(sameFindings(checkOnce(content, chunks, horizonAngle), whole));

    if (const std::optional<RunFailure> end = runToFirstError(content, horizonAngle)) {
        bool found = false;
        for (const Finding& finding : whole.findings) {
            found = found || (codeInfo(finding.code).severity == Severity::Error && finding.runLine == end->place.line);
        }
        if (!found) {
            std::fprintf(stderr, "the run ends with error %d at line %llu\n", end->error.code(),
                         static_cast<unsigned long long>(end->place.line));
        }
        KOVA_FUZZ_CHECK(found);
    }
    return 0;
}
