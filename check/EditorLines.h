// The lines as an editor counts them: every LF, every CR LF and every lone
// CR ends a line, quoted or not. The run counts otherwise (a LF alone ends no
// line in a file whose first line end is a CR, and no line end inside quotes
// ends a line), and the checks go by the run's lines; a finding is shown at
// the editor's line and column, so that an editor's "go to line" finds it.
//
// Where the two counts agree (nearly every file) this holds nothing. Each
// place where they part is kept: the scanner lines from which the editor's
// line differs by another amount, and the items that stand in a run's line
// after an editor's line end inside it. Past a million of those (a file of
// one line end kind inside another throughout) no more are kept, and later
// places are shown by the last difference kept.
#pragma once

#include <cstdint>
#include <vector>

#include "check/Finding.h"

namespace kova {

class EditorLines {
public:
    static constexpr std::size_t mostKept = 1 << 20;

    // A read's place as the run counts it, and as the editor does.
    void note(Place run, Place editor);

    // The editor's place of a place the run counts.
    Place shown(Place run) const noexcept;
    std::uint64_t shownLine(std::uint64_t runLine) const noexcept { return runLine + shiftAt(runLine); }

private:
    struct Shift {
        std::uint64_t fromLine = 0;  // the run's line from which it holds
        std::int64_t lines = 0;      // editor line - run line
    };
    struct Moved {
        Place run;
        Place editor;
    };

    std::int64_t shiftAt(std::uint64_t runLine) const noexcept;

    std::vector<Shift> shifts_;
    std::vector<Moved> moved_;
    std::uint64_t lastLine_ = 0;
    std::int64_t lineShift_ = 0;
};

}  // namespace kova
