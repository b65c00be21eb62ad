// How a question's answer is taken from the typed line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kova {

// Leading blanks are skipped. A double quote opens a quoted answer that runs
// to the next double quote (or the end of the line) and is kept exactly; only
// blanks may follow it. Otherwise the answer runs to the first comma or the
// end of the line, trailing blanks removed. Nothing when anything but the end
// of the line follows the answer (a comma, text after the closing quote): the
// question is then asked again.
std::optional<std::string> takeAnswer(std::string_view line);

}  // namespace kova
