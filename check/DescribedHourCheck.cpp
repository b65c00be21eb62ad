/*
 * Feeds a described file's stations and hours to the checks built for fixed-layout records, by
 * recasting each site as a header and each hour as a record. A station has its own model, range
 * and clock state, while one sink gathers the findings of them all. A station must be announced
 * before its hours, which are otherwise passed over. At the end the open runs and periods are
 * closed first, and then the sink's findings are merged into the caller's list.
 */
#include "check/DescribedHourCheck.h"

#include <algorithm>
#include <limits>

#include "check/HeaderCheck.h"
#include "check/Wording.h"

namespace kova {
namespace {

constexpr float noValue = std::numeric_limits<float>::quiet_NaN();

// Days counted on from 1970-01-01, of the hour's standard-time date.
std::int64_t daySequence(const StandardHour& hour) {
    // An hour is named by its end, so hour 24 still belongs to the day it closes: index 24 gives
    // 23 / 24 = day 0, and index 25 gives day 1. Before 1970 the division must round down, not
    // toward zero: index 0 gives -((1 + 23) / 24) = day -1.
    const std::int64_t before = hour.index - 1;
    return before >= 0 ? before / 24 : -((-before + 23) / 24);
}

}  // namespace

void DescribedHourCheck::station(std::string_view id, const SiteParams& site, std::uint64_t line) {
    auto [at, fresh] = stations_.try_emplace(std::string(id), nullptr);
    // Only the first call for an id counts; a later one changes neither the site nor the state
    // gathered so far.
    if (!fresh) return;
    at->second = std::make_unique<Station>(sink_, editorLines_);
    Station& station = *at->second;
    // The site as a header of the fixed layout, standing at the station's first row.
    HeaderRead header;
    header.values[HeaderCheck::latitude] = site.latitude;
    header.values[HeaderCheck::longitude] = site.longitude;
    header.values[HeaderCheck::elevation] = site.elevation;
    header.values[HeaderCheck::meridian] = site.standardMeridian;
    // The texts are written back from the numbers, and the items share the row's line with column
    // 0, as no single column holds them.
    for (std::size_t item = 0; item < header.values.size(); ++item) {
        header.texts[item] = shownNumber(header.values[item]);
        header.places[item] = Place{line, 0};
        header.converted[item] = true;
    }
    HeaderCheck::checkItems(header, sink_);
    // When no site can be derived the model stays without one: later hours still go to the range
    // check, but with no sun and no clock check.
    if (const std::optional<SiteParams> derived = HeaderCheck::deriveSite(header, station.model.constants(), sink_)) {
        station.model.setSite(*derived, options_.horizonAngle, options_.reference);
    }
}

void DescribedHourCheck::hour(std::string_view id, const FilledHour& filled) {
    const auto at = stations_.find(id);
    if (at == stations_.end()) return;
    Station& station = *at->second;
    const StandardHour& h = filled.hour;
    if (filled.line == 0) {
        // No row stands for the hour: every run of one value ends, and the
        // model counts the hour as lacking.
        station.ranges.interrupt();
        if (station.model.hasSite()) station.model.skipHour(static_cast<float>(h.hour));
        return;
    }
    HourRecord record;
    RecordPlaces places;
    places.line = filled.line;
    const Place timePlace{filled.line, filled.timeColumn};
    // The described file gives these fields through its time column, so a finding on one of them
    // points there.
    for (const std::size_t field : {HourRecord::Sta, HourRecord::CalDate, HourRecord::Hr, HourRecord::Doy}) {
        places.fields[field] = timePlace;
    }
    record[HourRecord::CalDate] = static_cast<float>(h.date.month);
    record[HourRecord::Hr] = static_cast<float>(h.hour);
    record[HourRecord::Doy] = static_cast<float>(h.dayOfYear);
    std::array<FieldState, 8> states{};
    bool lacking = false;
    for (std::size_t q = 0; q < quantityCount; ++q) {
        const QuantityReading& reading = filled.quantities[q];
        const std::size_t field = HourRecord::Rs + q;
        places.fields[field] = Place{reading.place.line, reading.place.column};
        const bool present = reading.state == ValueState::Present;
        record.values[field] = present ? reading.value : noValue;
        lacking = lacking || !present;
        // A filled value stays in the record for the model to compute with, but its state is
        // Missing so that the range and clock checks leave it out.
        states[field] = present && !filled.isFilled(static_cast<Quantity>(q)) ? FieldState::Number
                                                                               : FieldState::Missing;
    }
    HourSun sun;
    if (station.model.hasSite()) {
        // One lacking value is enough to keep the hour from being computed; the sun is still
        // worked out, because the range and clock checks can use it for the values that are there.
        if (lacking) {
            sun = station.model.sunOf(record);
            station.model.skipHour(record[HourRecord::Hr]);
        } else {
            sun = station.model.computeHour(record, places, sink_);
        }
    }
    station.dayName = std::to_string(h.date.month) + '/' + std::to_string(h.date.day) + '/' + std::to_string(h.date.year);
    RecordMeasures measures;
    measures.line = filled.line;
    // These pointers, and the one to the sun below, refer to locals of this call and are good only
    // until it returns.
    measures.values = &record;
    measures.places = &places;
    measures.states = states;
    measures.hour = station.model.hasSite() ? &sun : nullptr;
    measures.day = DayOfRecord{daySequence(h), station.dayName};
    station.ranges.record(measures);
    // Only an Rs read from the file may weigh on the day's centre; a filled one would say nothing
    // about the logger's clock.
    if (sun.sun && states[HourRecord::Rs] == FieldState::Number) {
        station.clock.hour(measures.day, sun.sun->dayNumber, places.fields[HourRecord::Hr], record[HourRecord::Rs],
                           sun.sun->hourAngle);
    }
}

void DescribedHourCheck::finish(DescribedFindings& found) {
    // This has to come before sink_.finish(), since closing the last runs and periods can still
    // add findings to the sink.
    for (auto& [id, station] : stations_) {
        station->ranges.finish();
        station->clock.finish();
    }
    const FileFindings findings = sink_.finish();
    const std::size_t own = found.findings.size();
    for (const Finding& finding : findings.findings) {
        const CodeInfo& info = codeInfo(finding.code);
        found.findings.push_back({finding.place.line, static_cast<std::uint32_t>(finding.place.column),
                                  std::string(severityName(info.severity)), std::string(info.name), finding.message});
    }
    // The merge needs both parts in line order already. It is stable, so on equal lines the
    // caller's own findings, which form the first part, stay ahead.
    std::inplace_merge(found.findings.begin(), found.findings.begin() + static_cast<std::ptrdiff_t>(own),
                       found.findings.end(),
                       [](const DescribedFinding& a, const DescribedFinding& b) { return a.line < b.line; });
    for (std::size_t index = 0; index < findingCodeCount; ++index) {
        const auto code = static_cast<FindingCode>(index);
        if (const std::uint64_t omitted = findings.omitted(code); omitted > 0) {
            const CodeInfo& info = codeInfo(code);
            found.omitted.push_back({std::string(severityName(info.severity)), std::string(info.name), omitted});
        }
    }
}

}  // namespace kova
