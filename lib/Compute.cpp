#include "kova/Compute.h"

#include <algorithm>

#include <sys/stat.h>

#include "input/StationPaths.h"
#include "kova/Run.h"
#include "lib/DescribedStation.h"
#include "lib/IsoTime.h"
#include "lib/ReferenceName.h"
#include "lib/StationErrors.h"
#include "station/StationOutput.h"
#include "station/QuietRun.h"

namespace kova {
namespace {

TimeText timeText(const std::string& iso) {
    TimeText time;
    time.length = static_cast<std::uint8_t>(std::min(iso.size(), time.chars.size()));
    std::copy_n(iso.begin(), time.length, time.chars.begin());
    return time;
}

// Keeps every hour and day as the run computes it: the run's one output.
class ValueKeeper final : public StationOutput {
public:
    explicit ValueKeeper(StationValues& values) : values_(values) {}

    void hour(const HourRecord& r, std::string_view dateField, std::string_view) override {
        using S = HourRecord::Slot;
        StationHour hour;
        hour.date = dateIndex(dateField);
        hour.time = timeText(isoTimeOf(dateField, r[S::Hr]));
        hour.station = r[S::Sta];
        hour.hour = r[S::Hr];
        hour.doy = r[S::Doy];
        hour.rs = r[S::Rs];
        hour.t = r[S::T];
        hour.u = r[S::U];
        hour.td = r[S::Td];
        hour.rn = r[S::Rn];
        hour.g = r[S::G];
        hour.h = r[S::H];
        hour.le = r[S::Le];
        hour.eto = r[S::Eto];
        values_.hours.push_back(hour);
    }

    void day(const DaySummary& s, std::string_view dateField, std::string_view, float doy) override {
        const StationDay day{dateIndex(dateField), timeText(isoTimeOf(dateField, std::nullopt)),
                             doy, s.Rs, s.Tx, s.Tn, s.U2, s.Td, s.Rn, s.G, s.H, s.LE, s.ETo};
        values_.days.push_back(day);
    }

private:
    std::uint32_t dateIndex(std::string_view dateField) {
        if (values_.dates.empty() || values_.dates.back() != dateField) values_.dates.emplace_back(dateField);
        return static_cast<std::uint32_t>(values_.dates.size() - 1);
    }

    StationValues& values_;
};

}  // namespace

StationValues computeFile(const std::string& path, double horizon, const std::string& reference,
                          const std::atomic<bool>* stop, const std::string& layout, const std::string& station) {
    RunSettings settings;
    settings.horizonAngle = horizonAngle(horizon);
    settings.reference = referenceNamedBy(reference);
    requireFile(path);
    settings.baseName = stationBaseName(path);
    settings.inputFileName = path;
    if (std::optional<DescribedStation> described = describedStation(layout, path, station)) {
        settings.layout = std::move(described->layout);
        settings.stationId = std::move(described->stationId);
        // One station of a table is named as `kova run` names its outputs.
        if (!settings.stationId.empty()) settings.baseName += "-" + settings.stationId;
    }

    StationValues values;
    values.reference = referenceName(settings.reference);
    values.name = settings.baseName;
    // Room for the hours at 32 bytes a record, about the length of most, so
    // that the hours are seldom moved while the file is read; at most for
    // maxReservedHours, as a file's size need not be records (a sparse tail).
    constexpr std::size_t maxReservedHours = std::size_t{1} << 22;
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        values.hours.reserve(std::min(static_cast<std::size_t>(status.st_size) / 32, maxReservedHours));
    }
    ValueKeeper keeper(values);
    RunPosition position;
    StationRun run(position);
    if (const std::optional<RunFailure> failure = runQuietly(run, position, settings, {&keeper}, nullptr, stop)) {
        values.error = stationErrorOf(failure->error, failure->place);
    }
    // The site header as read, when it was read whole, whatever came after it.
    if (run.siteRead()) {
        const SiteParams& site = run.site();
        values.site = StationSite{std::string(run.source()->siteName()), site.latitude, site.longitude,
                                  site.elevation, site.standardMeridian};
    }
    return values;
}

}  // namespace kova
