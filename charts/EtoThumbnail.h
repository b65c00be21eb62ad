// A small daily-ETo chart for an HTML page: an inline <svg> of 240 x 60 px
// (no XML declaration) with a <title> and <desc> for screen readers. Beyond
// 118 days a bar stands for a few days and shows the one farthest from zero.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "charts/ChartData.h"

namespace kova {

inline constexpr double thumbnailWidth = 240;
inline constexpr double thumbnailHeight = 60;
inline constexpr std::size_t thumbnailColumns = 118;

// `idPrefix` starts the ids of the title and desc elements, so that many
// thumbnails can share a page; characters other than letters, digits, '-'
// and '_' become '_'. `closedDays`, when not 0, is the count the description
// tells, for a long file whose `days` are each month's highest day.
std::string drawDailyEtoThumbnail(const ChartStation& station, std::span<const ChartDay> days,
                                  std::string_view idPrefix, std::uint64_t closedDays = 0);

}  // namespace kova
