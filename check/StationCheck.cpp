/*
 * Reads a weather file item by item as the run would and turns what it meets into findings.
 * Header, heading line and records are read in that order, until the data end or a read stops the
 * run; the closing checks follow in either case, and only then are the findings' places turned
 * into an editor's. Each read, failed ones too, is followed by a step that ties the bytes just met
 * to a place. Records go to the checks of time, ranges and sun as the run reads them; once lines
 * fall out of step, lines of eight items are also checked as they stand, with a second set of the
 * same checks and a sink of their own.
 */
#include "check/StationCheck.h"

#include <optional>

#include "check/ByteCensus.h"
#include "check/ClockTiming.h"
#include "check/EditorLines.h"
#include "check/BytePlaces.h"
#include "check/FieldNumbers.h"
#include "check/HeaderCheck.h"
#include "check/HoursAndDays.h"
#include "check/ItemLines.h"
#include "check/ModelCheck.h"
#include "check/PhysicalRanges.h"
#include "check/Wording.h"
#include "common/Numeric.h"
#include "input/DateText.h"
#include "input/FieldScanner.h"
#include "input/InputFile.h"
#include "input/ParsedTexts.h"
#include "input/WeatherReader.h"

namespace kova {
namespace {

// These two errors are results of the run's reading and become findings of their own. In the read
// steps an error that is neither of them, nor a failed conversion, is thrown on to check(), which
// reports it as Unreadable.
bool isDataEnd(const RunError& error) { return error.number() == ErrorNumber::InputPastEndOfFile; }
bool isTooLong(const RunError& error) { return error.number() == ErrorNumber::IllegalFunctionCall; }

// A value that roundToInt16 refuses with an error becomes none, so that an impossible hour or day
// does not end the check.
std::optional<int> roundedOrNone(float value) {
    try {
        return roundToInt16(value);
    } catch (const RunError&) {
        return std::nullopt;
    }
}

std::string_view lineEndName(ByteCensus::LineEnd kind) {
    switch (kind) {
    case ByteCensus::LineEnd::CrLf: return "CR LF";
    case ByteCensus::LineEnd::Cr: return "CR";
    case ByteCensus::LineEnd::Lf: return "LF";
    }
    return "LF";
}

BytePlaces::Mark markOf(ByteCensus::LineEnd kind) {
    switch (kind) {
    case ByteCensus::LineEnd::CrLf: return BytePlaces::Mark::FirstCrLf;
    case ByteCensus::LineEnd::Cr: return BytePlaces::Mark::FirstCr;
    case ByteCensus::LineEnd::Lf: return BytePlaces::Mark::FirstLf;
    }
    return BytePlaces::Mark::FirstLf;
}

// The records' days in the file's sequence of days, from their DOY.
class DayCounter {
public:
    // Gives neighbouring days numbers one apart and breaks numbers far apart. From DOY 364 to 365
    // the sequence grows by 1, from 100 to 103 by 3; from 365 or 366 to 1 it grows by 1 as well,
    // although the plain difference is negative. From 200 back to 198 it grows by 1000, as it does
    // for a record without a day. The same DOY again leaves it as it is. The first record, if it
    // has a day, is at 0.
    DayOfRecord next(std::optional<int> day, std::string_view date) {
        constexpr std::int64_t farApart = 1000;  // a DOY that steps back: never the day after
        if (day && dayNumber_ && *day != *dayNumber_) {
            std::int64_t step = *day - *dayNumber_;
            if (*day == 1 && *dayNumber_ >= 365) step = 1;  // a new year
            sequence_ += step > 0 ? step : farApart;
        } else if (!day) {
            sequence_ += farApart;
        }
        dayNumber_ = day;
        // A date of blanks alone names nothing, so the DOY stands in for it.
        if (date.find_first_not_of(' ') == std::string_view::npos) {
            name_ = day ? "day " + std::to_string(*day) : "an unnumbered day";
        } else {
            name_.assign(date);
        }
        return DayOfRecord{sequence_, name_};
    }

private:
    // The DOY of the record before; none at the start and after a record whose day could not be
    // had.
    std::optional<int> dayNumber_;
    std::int64_t sequence_ = 0;
    std::string name_;
};

// The items of one line of the records, as they stand on it.
struct LineItems {
    std::uint64_t line = 0;
    // Counts on past 8, so that a line of nine items is not taken for one of eight; the arrays
    // hold the first 8 at most.
    std::size_t count = 0;
    std::array<std::string, 8> texts;
    std::array<Place, 8> places{};
};

// This order is also the order in which the message on mixed line ends lists the kinds.
constexpr ByteCensus::LineEnd lineEndKinds[] = {ByteCensus::LineEnd::CrLf, ByteCensus::LineEnd::Cr,
                                                ByteCensus::LineEnd::Lf};

// Good for one file and one call of check(): none of its state is ever set back. Members are built
// in the order they are declared in, not in the order of the initializer list, so the sinks,
// `editorLines_`, `census_` and `scanner_` must stay declared before the members that are given
// them.
class StationChecker {
public:
    // The bytes go from the source through the census to the scanner and from there to the reader,
    // so the census has met every byte the scanner has drawn.
    StationChecker(ByteSource& source, const CheckOptions& options)
        : options_(options), census_(source), scanner_(census_), reader_(scanner_), lines_(sink_),
          time_(sink_, editorLines_), ranges_(sink_, editorLines_), clock_(sink_) {}

    FileFindings check() {
        try {
            readFile();
        } catch (const RunError& error) {
            // A file or device failing, not the file's content.
            stopped_ = true;
            const Place place = itemPlace();
            sink_.add(FindingCode::Unreadable, place,
                      [&] { return "the file cannot be read on from here: " + errorText(error); });
        }
        // Runs after a failure too: what was gathered up to there is still reported. It adds
        // findings itself, so it must come before `sink_.finish()`.
        finish();
        FileFindings findings = sink_.finish();
        for (Finding& finding : findings.findings) {
            // The run's line must be saved before `place` is overwritten with the editor's, as the
            // two may differ. Up to here all places are in the run's counting, the end of a period
            // included.
            finding.runLine = finding.place.line;
            finding.place = editorLines_.shown(finding.place);
            if (finding.period) finding.period->lastLine = editorLines_.shownLine(finding.period->lastLine);
        }
        return findings;
    }

private:
    void readFile() {
        if (!readHeader()) return;
        if (!readHeadingLine()) return;
        while (!reader_.atEndOfData()) {
            if (!readRecord()) return;
        }
    }

    // Where the last read began.
    Place itemPlace() const {
        const ItemRead item = reader_.lastItem();
        return Place{item.line, item.column};
    }

    // After each read: the bytes the census has met since, and the read's place.
    Place afterRead() { return afterRead(reader_.lastItem()); }
    Place afterRead(const ItemRead& item) {
        // The marks of bytes first met during this read are asked for before the read's own place
        // is passed on. A read that drew no new bytes has none to ask for.
        if (census_.bytesSeen() != bytesNoticed_) noticeBytes();
        const Place place{item.line, item.column};
        // The offset ties the run's line and column to a byte of the file, which is what both the
        // byte places and the editor's lines are worked out from.
        bytePlaces_.readAt(place, item.offset);
        editorLines_.note(place, census_.editorPlaceOf(item.offset));
        return place;
    }

    // Asks for the place of the first byte of each kind the census has counted. The census knows
    // offsets only; the line and column come from `bytePlaces_`. A kind is asked for again at
    // later calls, with its first offset each time.
    void noticeBytes() {
        bytesNoticed_ = census_.bytesSeen();
        if (census_.nulBytes().count > 0) bytePlaces_.ask(BytePlaces::Mark::FirstNul, census_.nulBytes().first);
        for (const ByteCensus::LineEnd kind : lineEndKinds) {
            if (census_.lineEnds(kind).count > 0) bytePlaces_.ask(markOf(kind), census_.lineEnds(kind).first);
        }
        if (census_.dataEndMark()) bytePlaces_.ask(BytePlaces::Mark::DataEnd, *census_.dataEndMark());
    }

    // `what`: the item, and where it begins when that is not the finding's place.
    void tooLong(Place place, std::string_view what) {
        // With this set, finish() leaves out the checks that need to know how the file ends.
        stopped_ = true;
        sink_.add(FindingCode::TooLong, place, [&] {
            return std::string(what) + ": the run stops here with " + errorText(ErrorNumber::IllegalFunctionCall) +
                   ", and the check reads no further";
        });
    }

    // Speaks of the scanner's last read, so it must be called before the next item is read.
    void checkQuote(Place place, std::string_view what) {
        if (scanner_.lastQuoting() != FieldScanner::Quoting::Open) return;
        // The data end at a 1Ah, which the scanner has consumed, or at the physical end.
        const std::optional<std::uint64_t> mark = census_.dataEndMark();
        // The 1Ah itself is not part of the item. With the item at offset 100 and the mark at 250,
        // the scanner stands at 251 and the item has 150 bytes. Without a mark, the scanner's
        // offset is the end.
        const std::uint64_t end = mark && *mark < scanner_.offset() ? *mark : scanner_.offset();
        const std::uint64_t bytes = end - reader_.lastItem().offset;
        sink_.add(FindingCode::UnclosedQuote, place, [&] {
            return "a quote opens " + std::string(what) + " here and is never closed: the run reads the rest of "
                   "the data, " + counted(bytes, "byte", "bytes") + ", as this one item";
        });
    }

    // Reads the header items in turn; false means that the run would get no further. An item that
    // is read but gives no number is reported and marked as not converted, and the reading goes
    // on, so that one bad item does not hide the findings of those after it.
    bool readHeader() {
        HeaderRead header;
        for (std::size_t item = 0; item < header.values.size(); ++item) {
            const std::string_view name = headerItemNames[item];
            bool converted = true;
            try {
                header.values[item] = reader_.readSiteHeaderItem().value;
            } catch (const RunError& error) {
                const Place place = afterRead();
                if (isDataEnd(error)) {
                    sink_.add(FindingCode::EndsEarly, place, [&] {
                        return "the file ends inside the site header, before its " + std::string(name) +
                               ": the run stops before its first record with " + errorText(error);
                    });
                    // `stopped_` stays false here: the data were read to their end, so the closing
                    // checks still hold.
                    return false;
                }
                if (isTooLong(error)) {
                    tooLong(place, "a header item longer than 32,767 characters begins here");
                    return false;
                }
                if (!reportConversionError(error, name, reader_.lastItem().text, place, sink_)) throw;
                converted = false;
            }
            const Place place = afterRead();
            lines_.headerItem(place.line);
            if (item == 0) checkQuote(place, "the station's name");
            header.texts[item].assign(reader_.lastItem().text);
            header.places[item] = place;
            header.converted[item] = converted;
        }
        // The items are judged only when all of them are in, so the checks see the whole header at
        // once.
        HeaderCheck::checkItems(header, sink_);
        // The one place where the model gets its site. If none can be derived, the records are
        // still read and checked, but no sun is computed for them.
        if (const std::optional<SiteParams> site = HeaderCheck::deriveSite(header, model_.constants(), sink_)) {
            model_.setSite(*site, options_.horizonAngle, options_.reference);
        }
        return true;
    }

    // The heading is read as one text and never converted, so there is no conversion error to
    // report: an error other than the data end or an overlong line goes up to check().
    bool readHeadingLine() {
        std::string_view text;
        try {
            text = reader_.readHeadingLine();
        } catch (const RunError& error) {
            const Place place = afterRead();
            if (isDataEnd(error)) {
                sink_.add(FindingCode::EndsEarly, place, [&] {
                    return "the file ends before the heading line: the run stops before its first record with " +
                           errorText(error);
                });
                return false;
            }
            if (isTooLong(error)) {
                tooLong(place, "a heading line longer than 32,767 characters begins here");
                return false;
            }
            throw;
        }
        const Place place = afterRead();
        lines_.headingLine(place, text);
        return true;
    }

    // False when the run's reading can go no further.
    bool readRecord() {
        // Reads eight fields wherever they stand, over line ends if need be, as the run does. A
        // field that does not convert is reported and the rest of the record is still read, which
        // keeps the following records in the run's step.
        bool converted = true;
        for (std::size_t field = 0; field < recordFieldNames.size(); ++field) {
            if (!readField(field)) return false;
            const ItemRead item = reader_.lastItem();
            const Place place = afterRead(item);
            // A record belongs to the line of its first field, even when later fields stand on
            // other lines.
            if (field == 0) recordPlaces_.line = place.line;
            recordPlaces_.fields[field] = place;
            // Must come before lineItem(), which asks `lines_` whether the run is out of step.
            lines_.recordItem(place, field, item.text.empty());
            lineItem(place, item.text);
            checkQuote(place, "a field");
            // The texts, and above all the places, are kept before the conversion, because an
            // error is placed by way of `recordPlaces_`.
            texts_[field].assign(item.text);
            try {
                record_.values[field] = reader_.convertField(item);
            } catch (const RunError& error) {
                if (!reportConversionError(error, recordFieldNames[field], item.text, recordPlaces_.ofError(field),
                                           sink_)) {
                    throw;
                }
                // The 0 only fills the slot: with `converted` false the record goes neither to the
                // model nor to the range checks.
                record_.values[field] = 0.0f;
                converted = false;
            }
        }
        checkRecord(converted);
        return true;
    }

    // The record's next field read; false when the read stops the run.
    bool readField(std::size_t field) {
        try {
            (void)reader_.readRecordField();
            return true;
        } catch (const RunError& error) {
            const Place place = afterRead();
            if (isDataEnd(error)) {
                cutShort(field, place);
                return false;
            }
            if (isTooLong(error)) {
                // The run places its error on the record's first line.
                if (field == 0 || recordPlaces_.fields[0].line == place.line) {
                    tooLong(place, "a field longer than 32,767 characters begins here");
                } else {
                    tooLong(recordPlaces_.fields[0], "the record begun here holds a field (its " +
                                                         std::string(recordFieldNames[field]) + ", at line " +
                                                         std::to_string(editorLines_.shownLine(place.line)) +
                                                         ") longer than 32,767 characters");
                }
                return false;
            }
            throw;
        }
    }

    void cutShort(std::size_t field, Place place) {
        // Not a stop in the sense of `stopped_`: the file's end is known, and `lines_` is told at
        // the end that it fell inside a record.
        cutShort_ = true;
        bool empty = true;
        // Looks only at the fields read for this record; the later ones in `texts_` are left from
        // the one before. A blank last line gives one empty field before the data end and so
        // counts as an empty line, while three fields with any text in them are a record cut off
        // after 3.
        for (std::size_t read = 0; read < field; ++read) empty = empty && texts_[read].empty();
        const Place start = field == 0 ? place : recordPlaces_.fields[0];
        if (empty) {
            sink_.add(FindingCode::EmptyLastLine, start, [&] {
                return "an empty line at the end begins a record that never ends: the run stops here with " +
                       errorText(ErrorNumber::InputPastEndOfFile);
            });
            return;
        }
        sink_.add(FindingCode::EndsEarly, start, [&] {
            return "the file ends inside the record begun here, after " + counted(field, "field", "fields") +
                   " of 8: the run stops here with " + errorText(ErrorNumber::InputPastEndOfFile);
        });
    }

    // Checks a record once its eight fields are in. The model and the time check take records that
    // are out of step as well, as the run does; the texts, ranges and clock are checked only where
    // the record is a line of its own, because elsewhere a value may come from another column.
    void checkRecord(bool converted) {
        const bool aligned =
            converted && lines_.recordAligned() && !(lines_.headingReadAsRecord() && recordPlaces_.line == 2);
        std::array<FieldState, 8> states{};
        if (aligned) {
            for (std::size_t field = HourRecord::Hr; field <= HourRecord::Td; ++field) {
                states[field] = checkFieldText(recordFieldNames[field], texts_[field], record_.values[field],
                                               recordPlaces_.fields[field], sink_);
            }
        }
        // Tells endLine(), which comes to this line only when the next one begins, that the line
        // has been checked already.
        if (aligned) alignedLine_ = recordPlaces_.line;
        HourSun hour;
        if (converted && model_.hasSite()) hour = model_.computeHour(record_, recordPlaces_, sink_);
        RecordTime time;
        time.line = recordPlaces_.line;
        time.aligned = aligned;
        time.hourPlace = recordPlaces_.fields[HourRecord::Hr];
        time.dayPlace = recordPlaces_.fields[HourRecord::Doy];
        time.hourValue = record_[HourRecord::Hr];
        // The model's own hour and day numbers are preferred, so the time check speaks of the
        // numbers the run computes with. Without a sun they are rounded from the fields.
        if (hour.sun) {
            time.hour = hour.sun->hourNumber;
            time.day = hour.sun->dayNumber;
        } else {
            time.hour = roundedOrNone(record_[HourRecord::Hr]);
            time.day = roundedOrNone(record_[HourRecord::Doy]);
        }
        time.hourState = states[HourRecord::Hr];
        time.dayState = states[HourRecord::Doy];
        time.dateText = texts_[HourRecord::CalDate];
        time_.record(time);
        if (!dateCutTold_) checkDateLength();
        if (!aligned) {
            // The next aligned record must not be taken as following the last one before this gap.
            ranges_.interrupt();
            return;
        }
        // Points to members that the next record overwrites and to the local `hour`, so the
        // measures hold only during the call they are passed to.
        RecordMeasures measures;
        measures.line = recordPlaces_.line;
        measures.values = &record_;
        measures.places = &recordPlaces_;
        measures.states = states;
        measures.hour = model_.hasSite() ? &hour : nullptr;
        // Counted for aligned records alone, so a misplaced value never moves the sequence of
        // days.
        measures.day = days_.next(time.day, texts_[HourRecord::CalDate]);
        ranges_.record(measures);
        // Measured radiation is set against the sun's hour angle, so both must be there: a
        // computed sun and a field that is a plain number.
        if (hour.sun && states[HourRecord::Rs] == FieldState::Number) {
            clock_.hour(measures.day, hour.sun->dayNumber, recordPlaces_.fields[HourRecord::Hr], record_[HourRecord::Rs],
                        hour.sun->hourAngle);
        }
    }

    // The reports show a date in 11 characters, its last ones: a longer date
    // is cut. Told once, at its first record: the others are like it.
    void checkDateLength() {
        constexpr std::size_t shownLength = 11;
        const std::string& date = texts_[HourRecord::CalDate];
        // Blanks at the end do not count. A date of 10 characters with 3 blanks after it has `end`
        // at 9 and passes; one of 12 has `end` at 11, so its length of 12 is over the limit. A
        // date of blanks alone finds nothing and passes too.
        const std::size_t end = date.find_last_not_of(' ');
        if (end == std::string::npos || end + 1 <= shownLength) return;
        dateCutTold_ = true;
        std::string shown;
        formDateText(date, shown);
        sink_.add(FindingCode::DateCut, recordPlaces_.fields[HourRecord::CalDate], [&] {
            return "the date " + quoted(date) + " is longer than the reports' 11 characters: they show its last 11, " +
                   quoted(shown) + " (the same for every longer date of the file)";
        });
    }

    // A record item as it stands on its line.
    void lineItem(Place place, std::string_view text) {
        // The first item of a new line closes the line before it; the last line of the file has no
        // such item and is closed by finish().
        if (place.line != lineItems_.line) {
            endLine();
            lineItems_.line = place.line;
            lineItems_.count = 0;
        }
        // Until a line puts the run out of step, every line of 8 items is a
        // record of its own, and its texts are not needed here.
        if (lineItems_.count < lineItems_.texts.size() && lines_.everOutOfStep()) {
            lineItems_.texts[lineItems_.count].assign(text);
            lineItems_.places[lineItems_.count] = place;
        }
        ++lineItems_.count;
    }

    // A line of eight items that the run does not read as a record of its own
    // is checked as it stands; any other line breaks the sequence of those.
    void endLine() {
        if (lineItems_.count == 0) return;
        const bool readable = lineItems_.count == lineItems_.texts.size() && lines_.everOutOfStep() &&
                              lineItems_.line != alignedLine_ &&
                              !(lines_.headingReadAsRecord() && lineItems_.line == 2);
        if (readable) {
            checkLine();
            lineViewOpen_ = true;
        } else if (lineViewOpen_) {
            // Done once for a gap: while no line view is open there is no sequence to break.
            lineTime_.interrupt();
            lineRanges_.interrupt();
            lineViewOpen_ = false;
        }
        lineItems_.count = 0;
    }

    // The counterpart of checkRecord() for a line as it stands. It works on locals and on the
    // `line...` members only, so the run's record and its sequences of hours and days stay
    // untouched.
    void checkLine() {
        HourRecord record;
        RecordPlaces places;
        places.line = lineItems_.line;
        places.fields = lineItems_.places;
        std::array<FieldState, 8> states{};
        bool converted = true;
        for (std::size_t field = 0; field < lineItems_.texts.size(); ++field) {
            try {
                record.values[field] = lineTexts_.parse(field, lineItems_.texts[field]);
            } catch (const RunError&) {
                // The failure is not reported by itself here; the state marks the 0 as no value of
                // the line. The other fields are still checked, and the line still goes to the
                // time and range checks.
                record.values[field] = 0.0f;
                states[field] = FieldState::NoNumber;
                converted = false;
                continue;
            }
            if (field >= HourRecord::Hr) {
                states[field] = checkFieldText(recordFieldNames[field], lineItems_.texts[field], record.values[field],
                                               places.fields[field], lineSink_);
            }
        }
        HourSun hour;
        // Only the sun is asked for: the model's full hour is computed for records as the run
        // reads them, not for this second view.
        if (converted && model_.hasSite()) hour = model_.sunOf(record);
        RecordTime time;
        time.line = places.line;
        time.aligned = converted;
        time.hourPlace = places.fields[HourRecord::Hr];
        time.dayPlace = places.fields[HourRecord::Doy];
        time.hourValue = record[HourRecord::Hr];
        time.hour = roundedOrNone(record[HourRecord::Hr]);
        time.day = roundedOrNone(record[HourRecord::Doy]);
        time.hourState = states[HourRecord::Hr];
        time.dayState = states[HourRecord::Doy];
        time.dateText = lineItems_.texts[HourRecord::CalDate];
        lineTime_.record(time);
        RecordMeasures measures;
        measures.line = places.line;
        measures.values = &record;
        measures.places = &places;
        measures.states = states;
        measures.hour = model_.hasSite() ? &hour : nullptr;
        measures.day = lineDays_.next(time.day, lineItems_.texts[HourRecord::CalDate]);
        lineRanges_.record(measures);
    }

    // The order matters. The last line is closed before the second set of checks ends, and that
    // set ends before its sink is absorbed. The census then reads what the scanner left, and only
    // after that can the reports on single bytes give totals for the whole data.
    void finish() {
        // Where the check stopped short, what the rest of the file holds is not known.
        if (!stopped_) {
            lines_.finish(cutShort_);
            time_.finish();
        }
        // Ended even after a stop, as these checks judge what was measured up to there.
        ranges_.finish();
        clock_.finish();
        if (!stopped_) endLine();
        lineRanges_.finish();
        sink_.absorb(lineSink_.finish(), " (this line as it stands; the run itself reads it out of step)");
        // The census counts the whole data, wherever the reading stopped.
        census_.stopFollowingLines();
        try {
            census_.readToEnd();
        } catch (const RunError&) {
            // What could not be read is not counted.
        }
        // Asks for marks first met in the rest just read. If the check stopped early they may have
        // no place, and the reports leave out a mark without one.
        noticeBytes();
        if (!stopped_) bytePlaces_.settleAtEnd(scanner_.lineEndsMet() + 1, scanner_.lineStartOffset());
        reportDataEndMark();
        reportNulBytes();
        reportLineEnds();
    }

    void reportDataEndMark() {
        const std::optional<Place> place = bytePlaces_.placeOf(BytePlaces::Mark::DataEnd);
        if (!place) return;
        // The mark's own byte is not counted as ignored. With a 1Ah at offset 1000 in a file of
        // 1201 bytes, 1201 - 1001 = 200 are ignored; in a file of 1001 bytes the mark is the last
        // byte and there is nothing to tell. The mark can be read without a test, since a place is
        // asked for only when there is one.
        const std::uint64_t ignored = census_.bytesSeen() - (*census_.dataEndMark() + 1);
        if (ignored == 0) return;
        sink_.add(FindingCode::CtrlZ, *place, [&] {
            return "a 1Ah byte ends the data here, before the end of the file: the run ignores the " +
                   counted(ignored, "byte", "bytes") + " after it";
        });
    }

    void reportNulBytes() {
        const std::optional<Place> place = bytePlaces_.placeOf(BytePlaces::Mark::FirstNul);
        if (!place) return;
        // One finding at the first NUL stands for all of them.
        const std::uint64_t count = census_.nulBytes().count;
        sink_.add(FindingCode::NulByte, *place, [&] {
            return "a NUL byte here, " + std::to_string(count) + " in the data in all: the run drops every one";
        });
    }

    // Places the finding where the file first departs from its first kind of line end. With CR LF
    // first at offset 80, LF at 4000 and CR at 9000, `first` is CR LF and `odd` is LF, so the
    // finding stands at 4000.
    void reportLineEnds() {
        std::optional<ByteCensus::LineEnd> first;
        std::size_t kinds = 0;
        for (const ByteCensus::LineEnd kind : lineEndKinds) {
            const ByteCensus::Tally& tally = census_.lineEnds(kind);
            if (tally.count == 0) continue;
            ++kinds;
            if (!first || tally.first < census_.lineEnds(*first).first) first = kind;
        }
        // From here on at least two kinds are present, so `odd` is sure to be set by the loop
        // below.
        if (kinds < 2) return;
        std::optional<ByteCensus::LineEnd> odd;
        for (const ByteCensus::LineEnd kind : lineEndKinds) {
            const ByteCensus::Tally& tally = census_.lineEnds(kind);
            if (kind == *first || tally.count == 0) continue;
            if (!odd || tally.first < census_.lineEnds(*odd).first) odd = kind;
        }
        const std::optional<Place> place = bytePlaces_.placeOf(markOf(*odd));
        if (!place) return;
        // What a LF alone does depends on the scanner's mode, so the message must tell the two
        // cases apart: either lines run together or each kind ends a line.
        const bool lfEndsNothing =
            *odd == ByteCensus::LineEnd::Lf && scanner_.lineEnds() == FieldScanner::LineEnds::CarriageReturn;
        sink_.add(FindingCode::MixedLineEnds, *place, [&] {
            std::string message = "line ends of more than one kind:";
            bool firstKind = true;
            for (const ByteCensus::LineEnd kind : lineEndKinds) {
                const std::uint64_t count = census_.lineEnds(kind).count;
                if (count == 0) continue;
                message += firstKind ? " " : ", ";
                firstKind = false;
                message += std::to_string(count) + ' ' + std::string(lineEndName(kind));
            }
            message += "; the first " + std::string(lineEndName(*odd)) + " is here";
            message += lfEndsNothing ? ": a LF alone ends no line in a file whose first line end is a CR, so the "
                                       "lines it ends are read as one"
                                     : ": the run ends a line at each of them";
            return message;
        });
    }

    const CheckOptions options_;
    FindingSink sink_;
    EditorLines editorLines_;
    ByteCensus census_;
    FieldScanner scanner_;
    WeatherReader reader_;
    BytePlaces bytePlaces_;
    // The census's byte count at the last noticeBytes(), by which afterRead() sees whether there
    // is anything new.
    std::uint64_t bytesNoticed_ = 0;
    ItemLines lines_;
    HoursAndDays time_;
    PhysicalRanges ranges_;
    ClockTiming clock_;

    ModelCheck model_;

    HourRecord record_;
    RecordPlaces recordPlaces_;
    // Copies of the current record's fields, because they are needed after later reads.
    std::array<std::string, 8> texts_;
    // Set when an overlong item or a failing device ends the reading, not when the data simply run
    // out.
    bool stopped_ = false;
    bool cutShort_ = false;
    DayCounter days_;
    bool dateCutTold_ = false;
    std::uint64_t alignedLine_ = 0;  // the line of the last record that is a line of its own

    // The lines of the records read as they stand, where the run reads them
    // out of step: their findings apart, told with a word that says so.
    LineItems lineItems_;
    FindingSink lineSink_;
    ParsedTexts lineTexts_;
    HoursAndDays lineTime_{lineSink_, editorLines_, false};
    PhysicalRanges lineRanges_{lineSink_, editorLines_};
    // Separate from `days_`, so that the two views of the file each count their own days.
    DayCounter lineDays_;
    bool lineViewOpen_ = false;
};

}  // namespace

// A new checker for each call, so nothing is carried from one file to the next.
FileFindings checkStation(ByteSource& source, const CheckOptions& options) {
    StationChecker checker(source, options);
    return checker.check();
}

FileFindings checkStationFile(const std::string& path, const CheckOptions& options) {
    // Outlives the `try` so that only the opening is covered by it; errors while reading are
    // caught in StationChecker::check(), which knows the place.
    std::optional<InputFile> file;
    try {
        file.emplace(path);
    } catch (const RunError& error) {
        FindingSink sink;
        sink.add(FindingCode::Unreadable, Place{1, 1},
                 [&] { return "the file cannot be opened: " + errorText(error); });
        return sink.finish();
    }
    return checkStation(*file, options);
}

}  // namespace kova
