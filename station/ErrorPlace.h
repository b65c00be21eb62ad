// Where an error of a station's run happened, told in the user's terms: the
// file it struck, the line and record of the weather file, the field and
// its text; and whether it came from the file's data or from a file or
// device failing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/RunError.h"
#include "station/RunSteps.h"

namespace kova {

class StationRun;

// True for the errors that a weather file's content raises (a number out of
// range or badly marked, an absurd value, the file ending inside the header
// or a record); false for a file, a device or the memory failing.
bool isDataError(ErrorNumber number) noexcept;

struct ErrorPlace {
    // What the run was doing: "reading the header", "skipping the heading
    // line", "reading record", "creating", "writing", "closing"...
    std::string_view doing;
    // The file the error concerns: the weather file, or a report for a
    // failure in creating, writing or closing it.
    std::string file;
    std::uint64_t line = 0;    // in the weather file, from 1; 0 when none
    std::uint64_t record = 0;  // from 1; 0 before the first record
    std::optional<std::string_view> field;  // a record field's or header item's name
    std::string text;                       // the field's text as read
    bool textKnown = false;                 // whether `text` is the field's text
    std::uint32_t column = 0;  // of the field in its line, from 1; 0 when not known
    std::string why{};         // what the source found wrong there; empty when it tells nothing more
};

ErrorPlace placeOfError(const StationRun& run, const RunError& error, const RunPosition& position);

// "Disk full writing st.hly": the error's own message and the file it struck.
std::string fileErrorLine(const RunError& error, const ErrorPlace& place);

}  // namespace kova
