/*
 * Turns the column names of a layout into indexes into the data file's rows. matchHeader looks up
 * the four quantities with their flags, then the time columns of the layout's form, then the
 * station column if there is a stations table. Each lookup goes through one Matcher, which adds
 * its faults to the result and carries on, so one pass reports the problems of all the names. A
 * failed lookup leaves noColumn, so ok() must hold before the indexes are used.
 */
#include "input/layout/HeaderColumns.h"

#include <string>

namespace kova {

namespace {

class Matcher {
public:
    // Keeps references only: the header and the fault list must outlive the matcher.
    Matcher(const CsvRow& header, std::vector<LayoutFault>& faults) : header_(header), faults_(faults) {}

    std::size_t find(const ColumnName& name) {
        std::size_t found = noColumn;
        std::size_t count = 0;
        // Goes on past the first match so that a repeated name is detected and its fault can tell
        // how often it stands.
        for (std::size_t i = 0; i < header_.size(); ++i) {
            if (trimBlanks(header_.field(i)) == name.name) {
                if (found == noColumn) found = i;
                ++count;
            }
        }
        if (count == 1) return found;
        if (count == 0) {
            fault(name, "column \"" + name.name + "\" is not in the header; its columns are " + names());
        } else {
            fault(name, "column \"" + name.name + "\" stands " + std::to_string(count) +
                            " times in the header; name a column that stands once");
        }
        return noColumn;
    }

    QuantityIndex findQuantity(const QuantityColumn& quantity) {
        QuantityIndex index;
        index.value = find(quantity.column);
        switch (quantity.flag) {
            case FlagPlace::None: break;
            case FlagPlace::Next:
                // A value column that was not found already has its fault, so no second one is
                // added for its flag.
                if (index.value != noColumn) {
                    // In a header of 5 columns, a value at index 3 takes flag 4, while a value at
                    // index 4 has no column after it and is a fault.
                    if (index.value + 1 < header_.size()) {
                        index.flag = index.value + 1;
                    } else {
                        fault(quantity.flagColumn,
                              "flag = \"next\": no column follows \"" + quantity.column.name + "\" in the header");
                    }
                }
                break;
            case FlagPlace::Named: index.flag = find(quantity.flagColumn); break;
        }
        return index;
    }

private:
    void fault(const ColumnName& name, std::string message) { faults_.push_back({name.place, std::move(message)}); }

    // Lists the names trimmed, as find compares them, each in quotes so that an empty name still
    // shows.
    std::string names() const {
        std::string text;
        for (std::size_t i = 0; i < header_.size(); ++i) {
            text += (i == 0 ? "\"" : ", \"") + std::string(trimBlanks(header_.field(i))) + "\"";
        }
        return text;
    }

    const CsvRow& header_;
    std::vector<LayoutFault>& faults_;
};

}  // namespace

HeaderMatch matchHeader(const Layout& layout, const CsvRow& header) {
    HeaderMatch match;
    Matcher matcher(header, match.faults);
    HeaderColumns& columns = match.columns;
    // Set from the header whether or not the names match.
    columns.count = header.size();
    for (std::size_t q = 0; q < quantityCount; ++q) {
        columns.quantities[q] = matcher.findQuantity(columnOf(layout.columns, static_cast<Quantity>(q)));
    }
    const TimeRules& time = layout.time;
    switch (time.form) {
        case TimeForm::Stamp: columns.stamp = matcher.find(time.stamp.column); break;
        case TimeForm::DateAndHour:
            columns.date = matcher.find(time.date.column);
            columns.hour = matcher.find(time.hour.column);
            break;
        case TimeForm::Parts:
            columns.year = matcher.find(time.year.column);
            columns.month = matcher.find(time.month.column);
            columns.day = matcher.find(time.day.column);
            columns.hour = matcher.find(time.hour.column);
            break;
    }
    // Without a stations table the station index stays noColumn, and that is no fault.
    if (!layout.stationsFile.empty()) columns.station = matcher.find(layout.stationColumn);
    return match;
}

}  // namespace kova
