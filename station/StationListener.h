// What else may watch a station's run besides its two reports: each hour and
// each closed day, told once its report lines are written, so that whatever
// follows the run holds exactly the lines the reports hold.
#pragma once

#include <string_view>

#include "common/HourRecord.h"
#include "common/SiteParams.h"
#include "model/DailySummary.h"

namespace kova {

class StationListener {
public:
    virtual ~StationListener() = default;

    // The site header read and its derived values formed, the headings
    // written; `siteName` is the station's name as the header gave it.
    virtual void siteRead(const SiteParams& site, std::string_view siteName) { (void)site, (void)siteName; }

    // `dateField` is the record's date field as read; `dateText` its report form.
    virtual void hourWritten(const HourRecord& record, std::string_view dateField,
                             std::string_view dateText) {
        (void)record, (void)dateField, (void)dateText;
    }

    // The day closed by the record with `dateField`, `doy` its day number as read.
    virtual void dayWritten(const DaySummary& summary, std::string_view dateField, float doy) {
        (void)summary, (void)dateField, (void)doy;
    }
};

}  // namespace kova
