/*
 * Parses TOML text whole, then hands each section to a reader function that fills its part of a
 * Layout. readLayoutFile loads the bytes and passes them to readLayoutText, which wraps the root
 * and each section in a TableReader. The readers all append to the one fault list of the reading,
 * and a value that fails its check is not stored, so reading goes on past it. [site] has to be
 * read before [station], because whether it names a stations file decides if [station] is needed
 * or out of place.
 */
#include "input/layout/LayoutFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>

#include <toml++/toml.h>

#include "input/layout/CsvRows.h"
#include "input/layout/StandardHour.h"

namespace kova {

// Gives the column a quantity is read from, as a reference into `columns`, which must therefore
// outlive the result.
const QuantityColumn& columnOf(const QuantityColumns& columns, Quantity quantity) noexcept {
    switch (quantity) {
        case Quantity::Rs: return columns.rs;
        case Quantity::T: return columns.t;
        case Quantity::U: return columns.u;
        // Td has no column of its own name: it maps to the humidity column, which may hold dew
        // point, relative humidity or vapour pressure as humidityKind says. The return after the
        // switch serves this case.
        case Quantity::Td: break;
    }
    return columns.humidity;
}

std::string layoutFaultLine(std::string_view path, const LayoutFault& fault) {
    std::string line(path);
    // A line of 0 marks a fault with no place, such as a file that could not be opened; the line
    // and column are then left out.
    if (fault.place.line != 0) {
        line += ':' + std::to_string(fault.place.line) + ':' + std::to_string(fault.place.column);
    }
    return line + ": error: " + fault.message;
}

namespace {

LayoutPlace placeOf(const toml::source_region& region) noexcept {
    return {region.begin.line, region.begin.column};
}

// Joins names for a message, so that {"column", "format"} gives "column, format". The separator
// goes in only once there is text before it.
std::string joined(std::initializer_list<std::string_view> names) {
    std::string text;
    for (const std::string_view name : names) {
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

// A unit name and its value.
template <typename Unit>
struct UnitName {
    std::string_view name;
    Unit unit;
};

// Names are matched exactly, case included, and a fault for an unknown unit lists them in the
// order given here.
constexpr UnitName<RadiationUnit> radiationUnits[] = {
    {"W/m2", RadiationUnit::WattsPerSquareMetre},
    {"MJ/m2/h", RadiationUnit::MegajoulesPerSquareMetreHour},
    {"kJ/m2/h", RadiationUnit::KilojoulesPerSquareMetreHour},
    {"ly/h", RadiationUnit::LangleysPerHour},
};
constexpr UnitName<TemperatureUnit> temperatureUnits[] = {
    {"C", TemperatureUnit::Celsius}, {"F", TemperatureUnit::Fahrenheit}, {"K", TemperatureUnit::Kelvin}};
constexpr UnitName<WindUnit> windUnits[] = {
    {"m/s", WindUnit::MetresPerSecond},
    {"km/h", WindUnit::KilometresPerHour},
    {"mph", WindUnit::MilesPerHour},
    {"knots", WindUnit::Knots},
};
// Relative humidity and vapour pressure each take a single unit, so there is nothing to choose.
// The 0 only fills the value slot that TableReader::unit needs; readColumns drops it and uses the
// call for its check of the name.
constexpr UnitName<int> percentUnit[] = {{"%", 0}};
constexpr UnitName<int> kilopascalUnit[] = {{"kPa", 0}};

// One table of the layout: its keys checked against those it may hold, its
// values read with their types, every fault noted.
class TableReader {
public:
    // Keeps references to the table and the fault list, so both must outlive the reader. Readers
    // of nested tables are given the same list, which gathers the faults of the whole layout.
    TableReader(const toml::table& table, std::string name, std::vector<LayoutFault>& faults)
        : table_(table), name_(std::move(name)), faults_(faults) {}

    const std::string& name() const noexcept { return name_; }
    std::vector<LayoutFault>& faults() noexcept { return faults_; }
    LayoutPlace place() const noexcept { return placeOf(table_.source()); }
    bool has(std::string_view key) const { return table_.contains(key); }
    bool holdsTable(std::string_view key) const {
        const toml::node* node = table_.get(key);
        return node && node->is_table();
    }

    // Goes through the keys that are present and notes a fault for each one not in `keys`, at the
    // key itself. A key that is absent is no concern here; `required` sees to that.
    void allowOnly(std::initializer_list<std::string_view> keys) {
        for (auto&& [key, node] : table_) {
            bool known = false;
            for (const std::string_view k : keys) known = known || key.str() == k;
            if (!known) {
                fault(placeOf(key.source()),
                      "unknown key " + std::string(key.str()) + " in " + name_ + "; its keys are " + joined(keys));
            }
        }
    }

    void fault(LayoutPlace place, std::string message) { faults_.push_back({place, std::move(message)}); }

    // Despite its name this is the place of the key's value. When the key is absent it falls back
    // to the place of the table, so that a fault about it can still point somewhere.
    LayoutPlace placeOfKey(std::string_view key) const {
        const toml::node* node = table_.get(key);
        return node ? placeOf(node->source()) : place();
    }

    // Looks only at presence. A key that is there with the wrong type is left to the typed
    // readers, so that one bad value does not also count as missing.
    void required(std::string_view key) {
        if (!has(key)) fault(place(), name_ + " has no " + std::string(key));
    }

    // An absent key and a value of the wrong type both give nullopt, but only the second notes a
    // fault. Callers can thus skip an optional key and keep the default already in the Layout. The
    // other typed readers follow the same rule.
    std::optional<std::string> text(std::string_view key) {
        const toml::node* node = table_.get(key);
        if (!node) return std::nullopt;
        if (const auto* s = node->as_string()) return s->get();
        wrongType(*node, key, "a string");
        return std::nullopt;
    }

    std::optional<double> number(std::string_view key, double least, double most, std::string_view unit) {
        const toml::node* node = table_.get(key);
        if (!node) return std::nullopt;
        std::optional<double> value;
        if (const auto* f = node->as_floating_point()) value = f->get();
        // TOML keeps integers and floats apart, so a whole number such as `elevation = 12` has to
        // be accepted here as well as 12.0.
        if (const auto* i = node->as_integer()) value = static_cast<double>(i->get());
        if (!value) {
            wrongType(*node, key, "a number");
            return std::nullopt;
        }
        // Written as a negated "within" test because TOML allows nan: every comparison with nan is
        // false, so this form rejects it, where `*value < least || *value > most` would let it
        // through. Both ends are allowed values.
        if (!(*value >= least && *value <= most)) {
            fault(placeOf(node->source()), std::string(key) + " in " + name_ + " must be from " + numberText(least) +
                                               " to " + numberText(most) + std::string(unit));
            return std::nullopt;
        }
        return value;
    }

    // Takes TOML integers only: 2.0 is a fault, though it is whole, because TOML types it as a
    // float.
    std::optional<int> integer(std::string_view key, int least, int most) {
        const toml::node* node = table_.get(key);
        if (!node) return std::nullopt;
        const auto* i = node->as_integer();
        if (!i) {
            wrongType(*node, key, "a whole number");
            return std::nullopt;
        }
        // The range is checked on the 64-bit TOML value before the cast to int, so a number such
        // as 5000000000 is a fault and cannot wrap into the range.
        if (i->get() < least || i->get() > most) {
            fault(placeOf(node->source()), std::string(key) + " in " + name_ + " must be a whole number from " +
                                               std::to_string(least) + " to " + std::to_string(most));
            return std::nullopt;
        }
        return static_cast<int>(i->get());
    }

    // One element that is not a string discards the whole array, with the fault at that element.
    // An empty array is a value like another and replaces the default list.
    std::optional<std::vector<std::string>> texts(std::string_view key) {
        const toml::node* node = table_.get(key);
        if (!node) return std::nullopt;
        const auto* array = node->as_array();
        if (!array) {
            wrongType(*node, key, "an array of strings");
            return std::nullopt;
        }
        std::vector<std::string> values;
        for (const toml::node& element : *array) {
            const auto* s = element.as_string();
            if (!s) {
                fault(placeOf(element.source()), std::string(key) + " in " + name_ + " must hold strings only");
                return std::nullopt;
            }
            // Blanks around each entry are trimmed, so " NA " is stored as "NA".
            values.emplace_back(trimBlanks(s->get()));
        }
        return values;
    }

    // A table under `key`, inline or not; a fault when the key holds another type.
    const toml::table* subtable(std::string_view key) {
        const toml::node* node = table_.get(key);
        if (!node) return nullptr;
        if (const auto* t = node->as_table()) return t;
        wrongType(*node, key, "a table");
        return nullptr;
    }

    // The array's length is deduced, so any of the unit tables above can be passed. An absent key
    // gives nullopt with no fault; whether a unit must be given is checked by the caller through
    // `required`.
    template <typename Unit, std::size_t N>
    std::optional<Unit> unit(std::string_view key, const UnitName<Unit> (&units)[N]) {
        const std::optional<std::string> name = text(key);
        if (!name) return std::nullopt;
        for (const auto& u : units) {
            if (u.name == *name) return u.unit;
        }
        std::string known;
        for (const auto& u : units) known += (known.empty() ? "" : ", ") + std::string(u.name);
        fault(placeOfKey(key), "unknown unit " + *name + " in " + name_ + "; its units are " + known);
        return std::nullopt;
    }

private:
    // Goes through a stream because std::to_string would print -90 as "-90.000000"; this gives
    // "-90" and keeps 0.5 as "0.5".
    static std::string numberText(double value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }

    void wrongType(const toml::node& node, std::string_view key, std::string_view type) {
        fault(placeOf(node.source()), std::string(key) + " in " + name_ + " must be " + std::string(type));
    }

    const toml::table& table_;
    std::string name_;
    std::vector<LayoutFault>& faults_;
};

// Each key is optional: one that is absent or faulty leaves the value `rules` came with.
void readFileRules(TableReader& table, FileRules& rules) {
    table.allowOnly({"header_rows", "delimiter", "missing", "fill_hours"});
    if (const auto rows = table.integer("header_rows", 1, 1000)) rules.headerRows = *rows;
    if (const auto delimiter = table.text("delimiter")) {
        // size() counts bytes, so a character outside ASCII, which takes several in UTF-8, does
        // not fit. A quote or a line end would clash with the structure of CSV itself. A tab is
        // allowed.
        const bool fits = delimiter->size() == 1 && (*delimiter)[0] != '"' && (*delimiter)[0] != '\n' &&
                          (*delimiter)[0] != '\r' && (*delimiter)[0] != ' ';
        if (fits) {
            rules.delimiter = (*delimiter)[0];
        } else {
            table.fault(table.placeOfKey("delimiter"),
                        "delimiter in [file] must be one character, not a quote, a blank or a line end");
        }
    }
    if (auto missing = table.texts("missing")) rules.missing = std::move(*missing);
    if (const auto fill = table.integer("fill_hours", 0, 24)) rules.fillHours = *fill;
}

void readSite(TableReader& table, Layout& layout) {
    // With a stations file, the site's own keys do not apply: allowing only `stations` here turns
    // a latitude beside it into an unknown-key fault.
    if (table.has("stations")) {
        table.allowOnly({"stations"});
        if (auto stations = table.text("stations")) layout.stationsFile = std::move(*stations);
        // Kept so that a later fault about the stations file can point at the line that names it.
        layout.stationsPlace = table.placeOfKey("stations");
        return;
    }
    table.allowOnly({"name", "latitude", "longitude", "elevation", "utc_offset", "stations"});
    SiteValues site;
    site.place = table.place();
    if (auto name = table.text("name")) site.name = std::move(*name);
    for (const std::string_view key : {"latitude", "longitude", "elevation", "utc_offset"}) table.required(key);
    // All four values are read before any is tested, so that each bad one gets its own fault. The
    // offset is a fraction of hours where needed, as 5.5. The unit strings start with a space
    // because they are appended straight after the upper bound.
    const auto latitude = table.number("latitude", -90.0, 90.0, " degrees");
    const auto longitude = table.number("longitude", -180.0, 180.0, " degrees");
    const auto elevation = table.number("elevation", -500.0, 9000.0, " m");
    const auto offset = table.number("utc_offset", -12.0, 14.0, " hours");
    // The site is stored whole or not at all: with one value missing or out of range, layout.site
    // stays as it was and no half-filled site gets through.
    if (latitude && longitude && elevation && offset) {
        site.latitude = *latitude;
        site.longitude = *longitude;
        site.elevation = *elevation;
        site.utcOffset = *offset;
        layout.site = std::move(site);
    }
}

void readStation(TableReader& table, Layout& layout) {
    table.allowOnly({"column"});
    table.required("column");
    if (auto column = table.text("column")) layout.stationColumn = {std::move(*column), table.placeOfKey("column")};
}

// A time column with a format, `{column = "Date", format = "%m/%d/%Y"}`,
// whose format holds every part of `needs` and none of `forbids`.
std::optional<TimeColumn> readFormattedColumn(TableReader& time, std::string_view key,
                                              std::initializer_list<StampPart> needs,
                                              std::initializer_list<StampPart> forbids, std::string_view use) {
    const toml::table* inner = time.subtable(key);
    if (!inner) return std::nullopt;
    // The name given here appears in messages, as "[time] stamp", and the shared fault list puts
    // this inner table's faults with the rest.
    TableReader table(*inner, "[time] " + std::string(key), time.faults());
    table.allowOnly({"column", "format"});
    table.required("column");
    table.required("format");
    // Both keys are read before giving up, so that a wrong type in each is noted in one run.
    const auto column = table.text("column");
    const auto formatText = table.text("format");
    if (!column || !formatText) return std::nullopt;
    StampFormatReading format = parseStampFormat(*formatText);
    if (!format.format) {
        table.fault(table.placeOfKey("format"), "format in " + table.name() + ": " + format.fault);
        return std::nullopt;
    }
    // For a date column, "%Y-%m-%d" passes, while "%Y-%m-%d %H" holds the forbidden Hour and
    // "%m/%d" lacks the needed Year. Either way the message is the same, built from `use`, so
    // `use` must describe both lists.
    bool fits = true;
    for (const StampPart part : needs) fits = fits && format.format->holds(part);
    for (const StampPart part : forbids) fits = fits && !format.format->holds(part);
    if (!fits) {
        table.fault(table.placeOfKey("format"), "format in " + table.name() + " must hold " + std::string(use));
        return std::nullopt;
    }
    return TimeColumn{{*column, table.placeOfKey("column")}, std::move(format.format)};
}

// An integer time column, `year = "YEAR"`.
std::optional<TimeColumn> readIntegerColumn(TableReader& time, std::string_view key) {
    auto column = time.text(key);
    if (!column) return std::nullopt;
    // An empty format is what marks the column as a plain integer one.
    return TimeColumn{{std::move(*column), time.placeOfKey(key)}, std::nullopt};
}

// Settles first which of the three forms the keys present describe, and reads columns only for a
// sound choice. The label, clock and zone are checked in any case, since they do not depend on the
// form.
void readTime(TableReader& time, TimeRules& rules) {
    using P = StampPart;
    time.allowOnly({"stamp", "date", "hour", "year", "month", "day", "label", "clock", "zone"});
    const bool stamp = time.has("stamp");
    const bool date = time.has("date");
    const bool parts = time.has("year") || time.has("month") || time.has("day");
    const bool hour = time.has("hour");
    const std::string forms = "the time comes from stamp; or date and hour; or year, month, day and hour";
    if (!stamp && !date && !parts && !hour) {
        // The bools add up as 0 or 1: date with year gives 2, more than one form. A stamp must
        // come without an hour and the other forms must have one. An hour alone passes this test
        // and lands in the last branch, where year, month and day are each noted as missing.
        time.fault(time.place(), "[time] names no time columns; " + forms);
    } else if (stamp + date + parts > 1 || (stamp && hour) || (!stamp && !hour)) {
        time.fault(time.place(), "[time] mixes or lacks time columns; " + forms);
    } else if (stamp) {
        rules.form = TimeForm::Stamp;
        if (auto column = readFormattedColumn(time, "stamp", {P::Year, P::Month, P::Day, P::Hour}, {},
                                              "%Y, %m, %d and %H")) {
            rules.stamp = std::move(*column);
        }
    } else if (date) {
        rules.form = TimeForm::DateAndHour;
        if (auto column = readFormattedColumn(time, "date", {P::Year, P::Month, P::Day}, {P::Hour, P::Minute, P::Second},
                                              "%Y, %m and %d and no time of day")) {
            rules.date = std::move(*column);
        }
        // The hour may be a table with a format, as "%H:%M", or a bare column name. The type of
        // the value decides; anything but a table goes to readIntegerColumn, which notes a fault
        // if it is not a string.
        const std::optional<TimeColumn> hourColumn =
            time.holdsTable("hour") ? readFormattedColumn(time, "hour", {P::Hour}, {P::Year, P::Month, P::Day},
                                                        "%H and no date")
                                  : readIntegerColumn(time, "hour");
        if (hourColumn) rules.hour = *hourColumn;
    } else {
        rules.form = TimeForm::Parts;
        // `hour` is not in this list because the test above has already made sure of it.
        for (const std::string_view key : {"year", "month", "day"}) time.required(key);
        if (auto column = readIntegerColumn(time, "year")) rules.year = std::move(*column);
        if (auto column = readIntegerColumn(time, "month")) rules.month = std::move(*column);
        if (auto column = readIntegerColumn(time, "day")) rules.day = std::move(*column);
        if (auto column = readIntegerColumn(time, "hour")) rules.hour = std::move(*column);
    }
    if (const auto label = time.text("label")) {
        if (*label == "end") rules.label = StampLabel::End;
        else if (*label == "start") rules.label = StampLabel::Start;
        else time.fault(time.placeOfKey("label"), "label in [time] must be \"end\" or \"start\", not \"" + *label + "\"");
    }
    if (const auto clock = time.text("clock")) {
        if (*clock == "standard") rules.clock = StampClock::Standard;
        else if (*clock == "local") rules.clock = StampClock::Local;
        else time.fault(time.placeOfKey("clock"), "clock in [time] must be \"standard\" or \"local\", not \"" + *clock + "\"");
    }
    const auto zone = time.text("zone");
    // Asks has() and not `zone`, so that a zone of the wrong type gets its type fault alone and is
    // not also called missing.
    if (rules.clock == StampClock::Local && !time.has("zone")) {
        time.fault(time.placeOfKey("clock"), "clock = \"local\" needs zone in [time], as zone = \"America/Los_Angeles\"");
    }
    if (zone) {
        // Needs the clock already read above. A zone without a local clock is a fault, so that
        // nobody believes it has an effect.
        if (rules.clock != StampClock::Local) {
            time.fault(time.placeOfKey("zone"), "zone in [time] goes with clock = \"local\" only");
        } else if (const date::time_zone* found = findZone(*zone)) {
            rules.zoneName = *zone;
            rules.zone = found;
        } else {
            time.fault(time.placeOfKey("zone"), "zone " + *zone + " is not in the tz database");
        }
    }
}

// Reads column and flag; the unit is left to the caller, because its type differs from quantity to
// quantity, and only its place is kept here. A result means that the key holds a table, not that
// the table had no faults.
std::optional<QuantityColumn> readQuantity(TableReader& columns, std::string_view key, bool withHeight) {
    const toml::table* inner = columns.subtable(key);
    if (!inner) return std::nullopt;
    TableReader table(*inner, "[columns] " + std::string(key), columns.faults());
    if (withHeight) table.allowOnly({"column", "unit", "flag", "height"});
    else table.allowOnly({"column", "unit", "flag"});
    table.required("column");
    table.required("unit");
    QuantityColumn quantity;
    quantity.unitPlace = table.placeOfKey("unit");
    if (auto column = table.text("column")) quantity.column = {std::move(*column), table.placeOfKey("column")};
    if (auto flag = table.text("flag")) {
        // The word "next" is a keyword, so it is not taken as the name of a flag column. Other
        // text names the column. The text and its place are kept in both cases.
        if (*flag == "next") {
            quantity.flag = FlagPlace::Next;
        } else {
            quantity.flag = FlagPlace::Named;
        }
        quantity.flagColumn = {std::move(*flag), table.placeOfKey("flag")};
    }
    return quantity;
}

void readColumns(TableReader& columns, QuantityColumns& quantities) {
    columns.allowOnly({"rs", "t", "u", "td", "rh", "ea", "bad_flags"});
    for (const std::string_view key : {"rs", "t", "u"}) columns.required(key);
    // Adds bools, so td and rh together give 2. Unless the sum is exactly 1, no humidity table is
    // read below, as it would not be clear which one counts.
    const int humidities = columns.has("td") + columns.has("rh") + columns.has("ea");
    if (humidities == 0) {
        columns.fault(columns.place(), "[columns] has no humidity: one of td (dew point), rh or ea");
    } else if (humidities > 1) {
        columns.fault(columns.place(), "[columns] has more than one of td, rh and ea; give one");
    }
    // Dereferences the subtable without a test, so it may be called only after readQuantity has
    // returned a value for the same key, which proves that the table is there.
    const auto unitOf = [&](std::string_view key, const auto& units) {
        const toml::table* inner = columns.subtable(key);
        TableReader table(*inner, "[columns] " + std::string(key), columns.faults());
        return table.unit("unit", units);
    };
    if (auto rs = readQuantity(columns, "rs", false)) {
        quantities.rs = std::move(*rs);
        if (const auto unit = unitOf("rs", radiationUnits)) quantities.rsUnit = *unit;
    }
    if (auto t = readQuantity(columns, "t", false)) {
        quantities.t = std::move(*t);
        if (const auto unit = unitOf("t", temperatureUnits)) quantities.tUnit = *unit;
    }
    if (auto u = readQuantity(columns, "u", true)) {
        quantities.u = std::move(*u);
        if (const auto unit = unitOf("u", windUnits)) quantities.uUnit = *unit;
        // Height belongs to wind alone, so it is read here with a reader of its own. The subtable
        // is known to exist, as readQuantity has just succeeded on it.
        TableReader table(*columns.subtable("u"), "[columns] u", columns.faults());
        if (const auto height = table.number("height", 0.5, 100.0, " m")) quantities.windHeight = *height;
    }
    // Tries the three kinds in turn. A key that is absent gives nullopt without a fault, so the
    // chain falls through to the one that is present.
    if (humidities == 1) {
        if (auto td = readQuantity(columns, "td", false)) {
            quantities.humidity = std::move(*td);
            quantities.humidityKind = HumidityKind::DewPoint;
            if (const auto unit = unitOf("td", temperatureUnits)) quantities.tdUnit = *unit;
        } else if (auto rh = readQuantity(columns, "rh", false)) {
            quantities.humidity = std::move(*rh);
            quantities.humidityKind = HumidityKind::RelativeHumidity;
            unitOf("rh", percentUnit);
        } else if (auto ea = readQuantity(columns, "ea", false)) {
            quantities.humidity = std::move(*ea);
            quantities.humidityKind = HumidityKind::VapourPressure;
            unitOf("ea", kilopascalUnit);
        }
    }
    if (auto flags = columns.texts("bad_flags")) quantities.badFlags = std::move(*flags);
}

}  // namespace

// A syntax error ends the reading with that one fault, since there is no table to check. Otherwise
// all sections are gone through, whatever faults the earlier ones had.
LayoutReading readLayoutText(std::string_view text, std::string_view path) {
    LayoutReading reading;
    toml::table root;
    try {
        root = toml::parse(text, path);
    } catch (const toml::parse_error& error) {
        reading.faults.push_back({placeOf(error.source()), std::string(error.description())});
        return reading;
    }
    TableReader top(root, "the layout", reading.faults);
    top.allowOnly({"file", "site", "station", "time", "columns"});
    Layout& layout = reading.layout;
    // Runs `read` on a section that is a table. One of another type has its fault from subtable,
    // and the has() test keeps it from being called missing too. A missing section has no place of
    // its own, so its fault goes to the start of the file.
    const auto section = [&](std::string_view key, bool needed, auto read) {
        if (const toml::table* table = top.subtable(key)) {
            TableReader reader(*table, "[" + std::string(key) + "]", reading.faults);
            read(reader);
        } else if (needed && !top.has(key)) {
            top.fault({1, 1}, "the layout has no [" + std::string(key) + "]");
        }
    };
    section("file", false, [&](TableReader& t) { readFileRules(t, layout.file); });
    section("site", true, [&](TableReader& t) { readSite(t, layout); });
    // The second argument is worked out at this call, after [site] has filled stationsFile.
    // Without a stations file the section is a fault, but its keys are still checked.
    section("station", !layout.stationsFile.empty(), [&](TableReader& t) {
        if (layout.stationsFile.empty()) t.fault(t.place(), "[station] goes with stations in [site]");
        readStation(t, layout);
    });
    section("time", true, [&](TableReader& t) { readTime(t, layout.time); });
    section("columns", true, [&](TableReader& t) { readColumns(t, layout.columns); });
    return reading;
}

LayoutReading readLayoutFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LayoutReading reading;
        // errno is read straight after the failed open, before another call can change it. The
        // empty place makes layoutFaultLine print the path alone.
        reading.faults.push_back({{}, "cannot read the layout: " + std::string(std::strerror(errno))});
        return reading;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return readLayoutText(text.str(), path);
}

}  // namespace kova
