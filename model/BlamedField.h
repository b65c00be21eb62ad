// The field of a record whose value made the model raise, where one field
// alone is to blame.
#pragma once

#include <optional>

#include "common/HourRecord.h"
#include "common/RunError.h"
#include "model/StationModel.h"

namespace kova {

// A day or hour beyond 16 bits in the solar geometry, a temperature or dew
// point whose vapour pressure divides by zero. None where the error comes
// from several fields at once.
std::optional<HourRecord::Slot> blamedField(const HourRecord& record, ErrorNumber number, ModelStage stage);

}  // namespace kova
