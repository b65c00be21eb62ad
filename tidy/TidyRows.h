// The rows of the tidy CSV files: one for each hour and one for each closed
// day, the same records as the reports, every number the stored single in
// its shortest text, with the date text as read and its ISO time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/CalendarDate.h"
#include "common/HourRecord.h"
#include "common/ReuseTable.h"
#include "model/DailySummary.h"
#include "tidy/FloatText.h"

namespace kova {

// The header rows. Units: W m-2 and MJ m-2 for the radiation and the energy
// fluxes, degC, m s-1, mm.
inline constexpr std::string_view hourlyCsvHeader =
    "station,date,time,hour,doy,rs_wm2,t_c,u_ms,td_c,rn_wm2,g_wm2,h_wm2,le_wm2,eto_mm";
inline constexpr std::string_view dailyCsvHeader =
    "date,time,doy,rs_mjm2,tx_c,tn_c,u2_ms,td_c,rn_mjm2,g_mjm2,h_mjm2,le_mjm2,eto_mm";

class TidyRows {
public:
    // The hour's row, without a line end: its station, the date text (8-bit
    // PC text, written in UTF-8), the end of the hour when the date text
    // reads as a date and the hour is a whole number from 1 to 24 (empty
    // otherwise), then slots Hr to Eto. Valid until the next row is asked
    // for.
    std::string_view hourRow(const HourRecord& record, std::string_view dateText);

    // The day's row: the date text of the record that closed the day, that
    // date in ISO form when it reads as one (empty otherwise), the day
    // number as read, then the day's ten values.
    std::string_view dayRow(const DaySummary& summary, std::string_view dateText, float doy);

private:
    // The date text's field and date, kept while the text stays the same.
    void useDate(std::string_view dateText);
    void appendNumber(float value);
    // The same for a measured value, which repeats from hour to hour.
    void appendMeasured(float value);

    struct NumberText {
        std::array<char, floatTextCapacity> text{};
        std::uint8_t length = 0;
    };
    static constexpr std::size_t measuredSlotBits = 12;

    std::string row_;
    // The texts of the measured values by their bit patterns.
    ReuseTable<std::uint32_t, NumberText, measuredSlotBits> measured_;
    bool haveDate_ = false;
    std::string dateText_;
    std::string dateField_;
    std::optional<CalendarDate> date_;
};

}  // namespace kova
