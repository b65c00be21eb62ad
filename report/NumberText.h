// Free-format number text and the first line of both report files.
#pragma once

#include <string>
#include <string_view>

#include "common/SiteParams.h"

namespace kova {

// A single as free-format text: a sign position ('-' or a blank), at most
// seven significant digits, no "0" before the point, no trailing zeros, and
// an exponential form from ten million upwards and for a last significant
// digit beyond the seventh decimal place. 2 to 13 characters.
std::string NumberText(float value);
void appendNumberText(std::string& line, float value);

// " <baseName>, <latitude>, <longitude>, <elevation>, <standardMeridian>",
// the four site values as read from the header; no line end.
std::string buildTitleLine(std::string_view baseName, const SiteParams& site);

}  // namespace kova
