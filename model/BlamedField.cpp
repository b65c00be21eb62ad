/*
 * Names one field only when its own value explains the error, and returns nothing otherwise.
 */
#include "model/BlamedField.h"

#include "common/Numeric.h"

namespace kova {

std::optional<HourRecord::Slot> blamedField(const HourRecord& record, ErrorNumber number, ModelStage stage) {
    if (stage == ModelStage::SolarGeometry && number == ErrorNumber::Overflow) {
        if (!roundsToInt16(record[HourRecord::Doy])) return HourRecord::Doy;
        if (!roundsToInt16(record[HourRecord::Hr])) return HourRecord::Hr;
    }
    if (number == ErrorNumber::DivisionByZero) {
        constexpr float zeroDivisor = -237.3f;
        // Exact equality suffices: adding the single 237.3 gives zero only here. T goes first, as
        // its terms are computed first.
        if (record[HourRecord::T] == zeroDivisor) return HourRecord::T;
        if (record[HourRecord::Td] == zeroDivisor) return HourRecord::Td;
    }
    return std::nullopt;
}

}  // namespace kova
