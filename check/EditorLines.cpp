/*
 * Records where the editor's line count parts from the run's, and maps a run's place back by
 * binary search. Places must be noted in the run's order, since both searches rely on sorted
 * lists.
 */
#include "check/EditorLines.h"

#include <algorithm>

namespace kova {

void EditorLines::note(Place run, Place editor) {
    if (shifts_.size() + moved_.size() >= mostKept) return;
    const auto lines = static_cast<std::int64_t>(editor.line) - static_cast<std::int64_t>(run.line);
    if (run.line != lastLine_) {
        // The line's first read settles how far the editor's count is off here.
        lastLine_ = run.line;
        if (lines != lineShift_) {
            lineShift_ = lines;
            shifts_.push_back(Shift{run.line, lines});
        }
    }
    if (lines != lineShift_ || editor.column != run.column) moved_.push_back(Moved{run, editor});
}

std::int64_t EditorLines::shiftAt(std::uint64_t runLine) const noexcept {
    const auto after = std::upper_bound(shifts_.begin(), shifts_.end(), runLine,
                                        [](std::uint64_t line, const Shift& shift) { return line < shift.fromLine; });
    // The last shift starting at or before the line holds.
    return after == shifts_.begin() ? 0 : std::prev(after)->lines;
}

Place EditorLines::shown(Place run) const noexcept {
    const auto at = std::lower_bound(moved_.begin(), moved_.end(), run,
                                     [](const Moved& moved, Place place) { return moved.run < place; });
    if (at != moved_.end() && at->run == run) return at->editor;
    return Place{shownLine(run.line), run.column};
}

}  // namespace kova
