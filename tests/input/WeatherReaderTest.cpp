/*
 * Checks that weather files held in strings come out of WeatherReader as the expected site values,
 * records, date texts and error numbers. A StringSource feeds a FieldScanner, which feeds the
 * reader, and the calls follow the file: site header, heading line, then records until the data
 * end. readFile reads whole records and readItems reads the same kind of text item by item, so the
 * two ways can be compared. The last tests look at the place reported for a failure and at reading
 * a field of the last record back from the source.
 */
#include "input/WeatherReader.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChunkSizes.h"
#include "input/StringSource.h"
#include "support/ExpectRunError.h"

namespace kova {
namespace {

using Fields = std::array<float, 8>;  // slots Sta to Td

// The bundled station of the examples: every line ends with CR LF.
const std::string exampleFile =
    "Example Station,41.70,111.80,850,105,0,0,0\r\n"
    "Sta,CalDate,Hr,DOY,Rs,T,U,Td\r\n"
    "1,7/15/2003,1,196,0,18.5,1.2,8.1\r\n"
    "1,7/15/2003,13,196,842,29.6,3.1,9.4\r\n"
    "1,7/15/2003,24,196,0,19.0,1.5,9.2\r\n";

// Slots follow the heading line, so the second one is the date read as a number: 7/15/2003 gives
// 7, because the conversion stops at the slash.
const Fields record1 = {1, 7, 1, 196, 0, 18.5f, 1.20000005f, 8.10000038f};
const Fields record2 = {1, 7, 13, 196, 842, 29.6000004f, 3.0999999f, 9.39999962f};
const Fields record3 = {1, 7, 24, 196, 0, 19, 1.5f, 9.19999981f};
const std::vector<Fields> exampleRecords = {record1, record2, record3};

std::string withLineEnds(std::string text, std::string_view lineEnd) {
    std::string result;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Only a CR LF pair is replaced, and the extra step over `at` keeps its LF from being
        // copied as well. On the last character compare sees a shorter piece, which cannot equal
        // the pair.
        if (text.compare(at, 2, "\r\n") == 0) {
            result += lineEnd;
            ++at;
        } else {
            result += text[at];
        }
    }
    return result;
}

// `text` with `count` characters at `at` replaced by `with`.
std::string spliced(const std::string& text, std::size_t at, std::size_t count, std::string_view with) {
    // A `count` of 0 inserts without removing anything. `at + count` may equal the length of
    // `text` but not pass it, since append throws out_of_range there.
    std::string result(text, 0, at);
    result.append(with);
    result.append(text, at + count);
    return result;
}

// A whole file read in the run's order: header, heading line, then records
// until the end test is true or an error stops the reading.
struct Reading {
    SiteParams site;
    std::vector<Fields> records;
    std::vector<std::string> dateTexts;
    HourRecord last;          // as the failing read left it
    std::int16_t error = 0;   // 0 when the data ended normally
    // Covers the heading line as well as the site header.
    bool errorInHeader = false;
};

Fields fieldsOf(const HourRecord& record) {
    Fields fields;
    for (std::size_t slot = 0; slot < fields.size(); ++slot) fields[slot] = record.values[slot];
    return fields;
}

// A RunError ends the reading, not the test: its number is returned beside the records completed
// before it. Without `chunks` the source gets an empty list of sizes.
Reading readFile(const std::string& text, const std::vector<std::size_t>& chunks = {}) {
    StringSource source(text, chunks);
    FieldScanner scanner(source);
    WeatherReader reader(scanner);
    Reading reading;
    try {
        // Set before the first read and cleared only once the heading line is past, so an
        // exception from either step leaves it true.
        reading.errorInHeader = true;
        reader.readSiteHeader(reading.site);
        reader.skipHeadingLine();
        reading.errorInHeader = false;
        std::string dateText;
        while (!reader.atEndOfData()) {
            // The same HourRecord is filled each time, so after a failure the slots not yet
            // reached still hold the previous record's values. The record is added to the list
            // only when the call returns, which keeps a partial one out of `records`.
            reader.readHourRecord(reading.last, dateText);
            reading.records.push_back(fieldsOf(reading.last));
            reading.dateTexts.push_back(dateText);
        }
    } catch (const RunError& error) {
        reading.error = error.code();
    }
    return reading;
}

// Comparing bit patterns makes the record checks stricter than comparing floats: 0 and -0 differ,
// and a value one step away from the expected single fails.
std::vector<std::array<std::uint32_t, 8>> bitsOf(const std::vector<Fields>& records) {
    std::vector<std::array<std::uint32_t, 8>> bits;
    for (const Fields& fields : records) {
        std::array<std::uint32_t, 8> row{};
        for (std::size_t slot = 0; slot < fields.size(); ++slot) row[slot] = std::bit_cast<std::uint32_t>(fields[slot]);
        bits.push_back(row);
    }
    return bits;
}

void expectExampleSite(const SiteParams& site) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(site.latitude), std::bit_cast<std::uint32_t>(41.7000008f));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(site.longitude), std::bit_cast<std::uint32_t>(111.800003f));
    EXPECT_EQ(site.elevation, 850.0f);
    EXPECT_EQ(site.standardMeridian, 105.0f);
}

TEST(WeatherReader, ReadsTheExampleFileWithAnyLineEndAndAnyRefills) {
    for (const std::string_view lineEnd : {"\r\n", "\r", "\n"}) {
        // Each line end is tried with each chunk plan, so a refill may fall inside a field or
        // between a CR and its LF without changing the result.
        for (const auto& plan : testing::chunkPlans()) {
            SCOPED_TRACE(::testing::Message() << plan.name << " " << ::testing::PrintToString(std::string(lineEnd)));
            const Reading reading = readFile(withLineEnds(exampleFile, lineEnd), plan.sizes);
            EXPECT_EQ(reading.error, 0);
            expectExampleSite(reading.site);
            EXPECT_EQ(bitsOf(reading.records), bitsOf(exampleRecords));
            // The expected texts here and below fit five blanks put before the field with the last
            // 11 characters kept: 7/15/2003 has nine characters, so two blanks remain.
            EXPECT_EQ(reading.dateTexts, std::vector<std::string>(3, "  7/15/2003"));
        }
    }
}

TEST(WeatherReader, BlanksAroundFieldsAndAQuotedDateChangeNothing) {
    std::string text = exampleFile;
    const std::string plain = "1,7/15/2003,13,196,842,29.6,3.1,9.4";
    // Only the second record is rewritten, and the results must equal the plain file's: blanks
    // beside the commas and before the line end are dropped, and the quotes do not reach the date
    // text.
    text = spliced(text, text.find(plain), plain.size(), " 1 , \"7/15/2003\" , 13 , 196 , 842 , 29.6 , 3.1 , 9.4 ");
    const Reading reading = readFile(text);
    EXPECT_EQ(reading.error, 0);
    EXPECT_EQ(bitsOf(reading.records), bitsOf(exampleRecords));
    EXPECT_EQ(reading.dateTexts, std::vector<std::string>(3, "  7/15/2003"));
}

TEST(WeatherReader, TheDataEndAfterTheLastRecordEndsTheReadingNormally) {
    const std::string body = exampleFile.substr(0, exampleFile.size() - 2);  // up to the last field
    // The byte 1A ends the data wherever it stands, so the started record and the empty lines
    // after it are not read. The literal is split before "1,7" because a hex escape would
    // otherwise take the digit 1 as part of itself.
    for (const std::string_view ending : {"\r\n", "", "\r\n\x1A", "\r\n\x1A" "1,7/16/2003,1", "\x1A", "\x1A\r\n\r\n"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(ending)));
        const Reading reading = readFile(body + std::string(ending));
        EXPECT_EQ(reading.error, 0);
        EXPECT_EQ(bitsOf(reading.records), bitsOf(exampleRecords));
    }
}

TEST(WeatherReader, AnythingButTheDataEndAfterTheLastLineEndIsAnIncompleteRecord) {
    // These follow a last line that already has its line end, so each begins another record. Even
    // an empty line supplies one empty field, after which the data runs out and 62 is raised. The
    // three complete records are still returned.
    for (const std::string_view extra : {"\r\n", "   \r\n", "\r\n\x1A", "1,7/16/2003,1,197\r\n"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(extra)));
        const Reading reading = readFile(exampleFile + std::string(extra));
        EXPECT_EQ(reading.error, 62);
        EXPECT_FALSE(reading.errorInHeader);
        EXPECT_EQ(bitsOf(reading.records), bitsOf(exampleRecords));
    }
}

TEST(WeatherReader, A1AhByteInsideARecordEndsTheFieldInProgress) {
    std::string inEighth = exampleFile;
    // Five characters, "9.2" and its line end, are replaced. The last field becomes "9.", which
    // reads as 9, and since it is the eighth the record is complete before the data ends.
    inEighth = spliced(inEighth, inEighth.rfind("9.2"), 5, "9.\x1A" "2\r\n");
    const Reading complete = readFile(inEighth);
    EXPECT_EQ(complete.error, 0);
    EXPECT_EQ(bitsOf(complete.records), bitsOf({record1, record2, {1, 7, 24, 196, 0, 19, 1.5f, 9}}));

    std::string inFourth = exampleFile;
    // Here the cut falls in the fourth field: "19" is still read as DOY, but Rs to Td are missing,
    // so the record fails with 62 and only the first two are returned.
    inFourth = spliced(inFourth, inFourth.rfind("196"), 3, "19\x1A" "6");
    const Reading incomplete = readFile(inFourth);
    EXPECT_EQ(incomplete.error, 62);
    EXPECT_EQ(bitsOf(incomplete.records), bitsOf({record1, record2}));
    // The fields read before the failure hold the new values, the rest the last record's.
    EXPECT_EQ(bitsOf({fieldsOf(incomplete.last)}), bitsOf({{1, 7, 24, 19, 842, 29.6f, 3.1f, 9.4f}}));
}

TEST(WeatherReader, WrongItemCountsShiftTheFollowingRecords) {
    std::string sevenFields = exampleFile;
    // Without its Td the second record takes the first field of the next line, the station 1, as
    // its eighth. The file then holds 23 fields, two records and 7 left over, so the third record
    // runs out of data.
    sevenFields = spliced(sevenFields, sevenFields.find(",9.4"), 4, "");
    const Reading seven = readFile(sevenFields);
    EXPECT_EQ(seven.error, 62);
    EXPECT_EQ(bitsOf(seven.records), bitsOf({record1, {1, 7, 13, 196, 842, 29.6f, 3.1f, 1}}));

    std::string nineFields = exampleFile;
    // The extra 5 becomes the first field of the third record and pushes the others along by one.
    // With 25 fields in all, the final 9.2 starts a fourth record that cannot be completed.
    nineFields = spliced(nineFields, nineFields.find(",9.4"), 4, ",9.4,5");
    const Reading nine = readFile(nineFields);
    EXPECT_EQ(nine.error, 62);
    EXPECT_EQ(bitsOf(nine.records), bitsOf({record1, record2, {5, 1, 7, 24, 196, 0, 19, 1.5f}}));
    // The date text comes from the second field whatever it holds, here the station number 1. It
    // is short enough to keep all five blanks.
    EXPECT_EQ(nine.dateTexts[2], "     1");
}

TEST(WeatherReader, HeaderItemsAreReadByCountNotByLine) {
    const std::string heading = "Sta,CalDate,Hr,DOY,Rs,T,U,Td\r\n";
    const std::string records = exampleFile.substr(exampleFile.find("1,7/15/2003"));
    {
        SCOPED_TRACE("a quoted station name holding a comma");
        const Reading reading = readFile("\"North Farm, Site 3\",41.70,111.80,850,105,0,0,0\r\n" + heading + records);
        EXPECT_EQ(reading.error, 0);
        expectExampleSite(reading.site);
        EXPECT_EQ(bitsOf(reading.records), bitsOf(exampleRecords));
    }
    {
        SCOPED_TRACE("five items: the last three come from the heading line");
        // The header still takes eight items, so Sta, CalDate and Hr fill the three unused places.
        // Skipping the heading line then drops just the rest of that line, and the records stay in
        // step.
        const Reading reading = readFile("Example Station,41.70,111.80,850,105\r\n" + heading + records);
        EXPECT_EQ(reading.error, 0);
        expectExampleSite(reading.site);
        EXPECT_EQ(bitsOf(reading.records), bitsOf(exampleRecords));
    }
    {
        SCOPED_TRACE("four items: the meridian comes from a heading word");
        // Sta lands in the meridian's place, and text without a number reads as 0.
        const Reading reading = readFile("Example Station,41.70,111.80,850\r\n" + heading + records);
        EXPECT_EQ(reading.site.standardMeridian, 0.0f);
        EXPECT_EQ(bitsOf(reading.records), bitsOf(exampleRecords));
    }
    {
        SCOPED_TRACE("nine items: the heading line becomes the first record");
        // After eight items the ninth is still waiting on the header line, and skipHeadingLine
        // uses itself up on it. The real heading line is then read as a record whose eight words
        // all convert to 0.
        const Reading reading = readFile("Example Station,41.70,111.80,850,105,0,0,0,0\r\n" + heading + records);
        EXPECT_EQ(reading.error, 0);
        expectExampleSite(reading.site);
        EXPECT_EQ(bitsOf(reading.records), bitsOf({Fields{}, record1, record2, record3}));
        EXPECT_EQ(reading.dateTexts[0], "    CalDate");
    }
    {
        SCOPED_TRACE("a blank inside a number ends it");
        // "41" and ".7" become two items, so each later value moves one place on: 111.80 is taken
        // as the elevation and 850 as the meridian.
        const Reading reading = readFile("Example Station,41 .7,111.80,850,105,0,0,0\r\n" + heading + records);
        EXPECT_EQ(reading.site.latitude, 41.0f);
        EXPECT_EQ(reading.site.longitude, 0.7f);
        EXPECT_EQ(reading.site.elevation, 111.8f);
        EXPECT_EQ(reading.site.standardMeridian, 850.0f);
    }
    {
        SCOPED_TRACE("quoted numbers read as 0, text after a number is ignored, unused items may be text");
        // In the header the blank in "850 m" separates two items, so "m" reads as 0 in the
        // meridian's place and 105 moves to an unused one. A letter directly after the digits, as
        // in 41.7N, splits nothing.
        const Reading reading = readFile("Example Station,41.7N,\"111.80\",850 m,105,x,y,z\r\n" + heading + records);
        EXPECT_EQ(reading.error, 0);
        EXPECT_EQ(reading.site.latitude, 41.7f);
        EXPECT_EQ(reading.site.longitude, 0.0f);
        EXPECT_EQ(reading.site.elevation, 850.0f);
        EXPECT_EQ(reading.site.standardMeridian, 0.0f);  // "m" took its place
    }
}

TEST(WeatherReader, KeepsTheStationNameAsTheHeaderGivesIt) {
    struct Case {
        const char* header;
        const char* name;
    };
    // Outer blanks and quotes are removed, while a comma inside quotes and bytes above 7F are kept
    // unchanged. An empty first item gives an empty name and still counts as an item, so the
    // latitude stays in its place.
    const Case cases[] = {
        {"Example Station,41.70,111.80,850,105,0,0,0\r\n", "Example Station"},
        {"   Example Station  ,41.70,111.80,850,105,0,0,0\r\n", "Example Station"},
        {"\"North Farm, Site 3\",41.70,111.80,850,105,0,0,0\r\n", "North Farm, Site 3"},
        {"\x8e\x81hlenbach,41.70,111.80,850,105,0,0,0\r\n", "\x8e\x81hlenbach"},
        {",41.70,111.80,850,105,0,0,0\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        StringSource source{c.header};
        FieldScanner scanner(source);
        WeatherReader reader(scanner);
        // The name is empty until the header has been read.
        EXPECT_EQ(reader.siteName(), "");
        SiteParams site;
        reader.readSiteHeader(site);
        EXPECT_EQ(reader.siteName(), c.name);
        EXPECT_EQ(site.latitude, 41.7f);
    }
}

TEST(WeatherReader, TheDataEndInTheHeaderOrHeadingLineRaises62BeforeAnyRecord) {
    // The last two texts hold all eight header items, so there it is the missing heading line that
    // raises the error.
    for (const std::string text : {"", "Example Station,41.70\r\n", "Example Station,41.70,111.80,850,105,0,0,0\r\n",
                                   "Example Station,41.70,111.80,850,105,0,0,0"}) {
        SCOPED_TRACE(::testing::PrintToString(text));
        const Reading reading = readFile(text);
        EXPECT_EQ(reading.error, 62);
        EXPECT_TRUE(reading.errorInHeader);
    }
    // Once the heading line is present, a file with no records is a normal end and not an error.
    const Reading noRecords = readFile(exampleFile.substr(0, exampleFile.find("1,7/15")));
    EXPECT_EQ(noRecords.error, 0);
    EXPECT_TRUE(noRecords.records.empty());
}

TEST(WeatherReader, FieldsWithoutANumberAreZeroAndBadNumbersStopTheReading) {
    const std::string head = exampleFile.substr(0, exampleFile.find("1,7/15"));
    // "n/a", "-" and the empty last field read as 0. Unlike in the header, a blank inside a record
    // field does not split it: "12.5 m/s" is one field and reads as 12.5.
    const Reading lenient = readFile(head + "1,7/15/2003,1,196,n/a,-,12.5 m/s,\r\n");
    EXPECT_EQ(lenient.error, 0);
    EXPECT_EQ(bitsOf(lenient.records), bitsOf({{1, 7, 1, 196, 0, 0, 12.5f, 0}}));

    const std::string first = "1,7/15/2003,1,196,0,18.5,1.2,8.1\r\n";
    // 1e39 is beyond the largest single, about 3.4e38, and 45.5% has a fraction its type mark does
    // not accept, while 45% further down converts to 45.
    const std::pair<std::string, std::int16_t> failing[] = {
        {"2,7/16/2003,2,197,1e39,20,2,9\r\n", 6},
        {"2,7/16/2003,2,197,45.5%,20,2,9\r\n", 13},
    };
    for (const auto& [record, error] : failing) {
        const Reading reading = readFile(head + first + record);
        EXPECT_EQ(reading.error, error);
        // Rs fails, so the four slots before it hold the new record's values, and Rs to Td still
        // hold 0, 18.5, 1.2 and 8.1 from the first record.
        EXPECT_EQ(bitsOf({fieldsOf(reading.last)}), bitsOf({{2, 7, 2, 197, 0, 18.5f, 1.2f, 8.1f}}));
    }
    const Reading percent = readFile(head + "1,7/15/2003,1,196,45%,20,2,9\r\n");
    EXPECT_EQ(percent.error, 0);
    EXPECT_EQ(percent.records.at(0)[HourRecord::Rs], 45.0f);
}

TEST(WeatherReader, InAnLfFileEachLfEndsALine) {
    const std::string lfFile = withLineEnds(exampleFile, "\n");
    const std::string head = lfFile.substr(0, lfFile.find("1,7/15"));
    const std::string records = lfFile.substr(head.size());
    {
        SCOPED_TRACE("header and heading line only");
        const Reading reading = readFile(head);
        EXPECT_EQ(reading.error, 0);
        expectExampleSite(reading.site);
        EXPECT_TRUE(reading.records.empty());
    }
    {
        SCOPED_TRACE("an empty line after the last record");
        const Reading reading = readFile(lfFile + "\n");
        EXPECT_EQ(reading.error, 62);
        EXPECT_EQ(bitsOf(reading.records), bitsOf(exampleRecords));
    }
    {
        SCOPED_TRACE("an empty line between records is one empty field");
        std::string text = lfFile;
        // Inserted before the second record, the empty line supplies a 0 as its station and shifts
        // every later field by one. That makes 25 fields, so the last one starts a record that
        // fails with 62.
        text = spliced(text, text.find("1,7/15/2003,13"), 0, "\n");
        const Reading reading = readFile(text);
        EXPECT_EQ(reading.error, 62);
        EXPECT_EQ(bitsOf(reading.records),
                  bitsOf({record1, {0, 1, 7, 13, 196, 842, 29.6f, 3.1f}, {9.4f, 1, 7, 24, 196, 0, 19, 1.5f}}));
    }
    {
        SCOPED_TRACE("a LF inside a quoted field, also before the first line end");
        // The header line of `head` is replaced by one whose quoted name holds a LF, and the part
        // after its first LF supplies the heading line. Inside quotes a LF is plain text, so the
        // date keeps it and still reads as 7.
        const std::string text = "\"North\nFarm\",41.70,111.80,850,105,0,0,0\n" + head.substr(head.find('\n') + 1) +
                                 "1,\"7/15\n2003\",1,196,0,18.5,1.2,8.1\n";
        const Reading reading = readFile(text);
        EXPECT_EQ(reading.error, 0);
        expectExampleSite(reading.site);
        EXPECT_EQ(bitsOf(reading.records), bitsOf({record1}));
        EXPECT_EQ(reading.dateTexts, std::vector<std::string>{"  7/15\n2003"});
    }
    {
        SCOPED_TRACE("a CR inside an LF file ends a line, and takes a LF after it along");
        std::string text = lfFile;
        // A line end separates fields just as a comma does, so the first record may run over two
        // lines. In the next splice CR LF must count as one line end, or an empty field would
        // shift the records after it.
        text = spliced(text, text.find(",18.5"), 1, "\r");
        text = spliced(text, text.find("9.4\n"), 4, "9.4\r\n");
        const Reading reading = readFile(text);
        EXPECT_EQ(reading.error, 0);
        EXPECT_EQ(bitsOf(reading.records), bitsOf(exampleRecords));
    }
}

}  // namespace
}  // namespace kova

namespace kova {
namespace {

// A whole file read item by item, as the checker reads it: a conversion that
// raises is noted and the reading goes on with the next item. One line per
// item: "name line:column text = value" or "... error N", and the heading
// line's text.
std::vector<std::string> readItems(const std::string& text, const std::vector<std::size_t>& chunks = {}) {
    StringSource source(text, chunks);
    FieldScanner scanner(source);
    WeatherReader reader(scanner);
    std::vector<std::string> items;
    const auto note = [&](std::string_view name, const ItemRead& item, const std::string& outcome) {
        items.push_back(std::string(name) + ' ' + std::to_string(item.line) + ':' + std::to_string(item.column) +
                        " \"" + std::string(item.text) + "\" " + outcome);
    };
    const auto valueOf = [](float value) { return "= " + ::testing::PrintToString(value); };
    for (std::size_t item = 0; item < headerItemNames.size(); ++item) {
        try {
            // A header item is read and converted in one call, so when that raises there is no
            // returned item and its text and place are taken from lastItem(). The loop counts
            // attempts, so a failed item still uses up its turn.
            const ItemRead read = reader.readSiteHeaderItem();
            note(headerItemNames[read.index], read, valueOf(read.value));
        } catch (const RunError& error) {
            note(headerItemNames[reader.lastItem().index], reader.lastItem(), "error " + std::to_string(error.code()));
        }
    }
    items.push_back("heading \"" + std::string(reader.readHeadingLine()) + '"');
    while (!reader.atEndOfData()) {
        for (std::size_t field = 0; field < recordFieldNames.size(); ++field) {
            // Reading and converting are separate calls for a record field, so the item is at hand
            // when the conversion raises. The read stands outside the try: an error it raises
            // itself leaves readItems.
            const ItemRead read = reader.readRecordField();
            try {
                note(recordFieldNames[read.index], read, valueOf(reader.convertField(read)));
            } catch (const RunError& error) {
                note(recordFieldNames[read.index], read, "error " + std::to_string(error.code()));
            }
        }
    }
    return items;
}

// The values of the whole reads, item by item.
std::vector<std::string> itemsOf(const Reading& reading) {
    std::vector<std::string> values;
    // Values are listed in file order and printed as readItems prints them, so the two lists can
    // be compared as strings.
    for (const float value : {reading.site.latitude, reading.site.longitude, reading.site.elevation,
                              reading.site.standardMeridian}) {
        values.push_back("= " + ::testing::PrintToString(value));
    }
    for (const Fields& fields : reading.records) {
        for (const float value : fields) values.push_back("= " + ::testing::PrintToString(value));
    }
    return values;
}

std::vector<std::string> valuesOf(const std::vector<std::string>& items) {
    std::vector<std::string> values;
    for (std::size_t at = 0; at < items.size(); ++at) {
        // Entry 0 is the name, 5 to 7 are the unused items and 8 is the heading line, none of
        // which Reading holds as values. Entries 1 to 4 are the site values and those from 9 on
        // the record fields.
        if (at == 0 || (at >= 5 && at <= 8)) continue;  // the name, the unused items and the heading line
        // Searching from the end skips an equals sign inside the item's own text. Every entry that
        // gets here must have converted: an "error" entry has no "= ", and substr would throw.
        values.push_back(items[at].substr(items[at].rfind("= ")));
    }
    return values;
}

TEST(WeatherReaderItems, ItemByItemTheValuesAreThoseOfTheWholeReads) {
    const std::string records = exampleFile.substr(exampleFile.find("1,7/15/2003"));
    // Nine header items turn the heading line into a record, so the two ways of reading are also
    // compared on a shifted file.
    const std::string shifted = "Example Station,41.70,111.80,850,105,0,0,0,0\r\nSta,CalDate,Hr,DOY,Rs,T,U,Td\r\n";
    for (const std::string& text : {exampleFile, withLineEnds(exampleFile, "\r"), withLineEnds(exampleFile, "\n"),
                                    shifted + records}) {
        for (const auto& plan : testing::chunkPlans()) {
            SCOPED_TRACE(::testing::Message() << plan.name << " " << ::testing::PrintToString(text.substr(0, 60)));
            EXPECT_EQ(valuesOf(readItems(text, plan.sizes)), itemsOf(readFile(text, plan.sizes)));
        }
    }
}

TEST(WeatherReaderItems, AnItemThatDoesNotConvertLeavesTheReadingInStep) {
    const std::string text = "Station,41.7,1e39,850,105,0,0,0\r\nSta,CalDate,Hr,DOY,Rs,T,U,Td\r\n"
                             "1,7/15/2003,2,196, 45.5%,18,1,\"8\"\r\n";
    // Columns count from 1 and point at the item's first character after any blanks: Rs starts at
    // 20, not at the blank in 19, and Td at its opening quote in 31. The quoted "8" converts to 8
    // here, whereas a quoted number in the header reads as 0.
    const std::vector<std::string> expected = {
        "name 1:1 \"Station\" = 0",   "latitude 1:9 \"41.7\" = 41.7", "longitude 1:14 \"1e39\" error 6",
        "elevation 1:19 \"850\" = 850", "meridian 1:23 \"105\" = 105",  "item 6 1:27 \"0\" = 0",
        "item 7 1:29 \"0\" = 0",        "item 8 1:31 \"0\" = 0",        "heading \"Sta,CalDate,Hr,DOY,Rs,T,U,Td\"",
        "Sta 3:1 \"1\" = 1",            "CalDate 3:3 \"7/15/2003\" = 7", "Hr 3:13 \"2\" = 2",
        "DOY 3:15 \"196\" = 196",       "Rs 3:20 \"45.5%\" error 13",  "T 3:26 \"18\" = 18",
        "U 3:29 \"1\" = 1",             "Td 3:31 \"8\" = 8",
    };
    EXPECT_EQ(readItems(text), expected);
}

// Where the reading of `text` stopped: record, line, field name and text.
std::string failurePlaceOf(const std::string& text) {
    StringSource source{text};
    FieldScanner scanner(source);
    WeatherReader reader(scanner);
    try {
        SiteParams site;
        reader.readSiteHeader(site);
        reader.skipHeadingLine();
        HourRecord record;
        std::string dateText;
        while (!reader.atEndOfData()) reader.readHourRecord(record, dateText);
        return "no error";
    } catch (const RunError& error) {
        // The reader is declared outside the try, so it can still be asked for the place after the
        // exception. Record 0 stands for the header, whose fields have names of their own; a place
        // without a field is shown as "-".
        const ReadPlace place = reader.place();
        std::string field = "-";
        if (place.field) {
            field = std::string(place.record == 0 ? headerItemNames[*place.field]
                                                  : recordFieldNames[*place.field]);
        }
        return std::to_string(error.code()) + " record " + std::to_string(place.record) + " line " +
               std::to_string(place.line) + " " + field + " \"" + place.text + "\"";
    }
}

TEST(WeatherReaderPlace, AFailureNamesItsRecordTheLineItBeganOnItsFieldAndItsText) {
    const std::string head = exampleFile.substr(0, exampleFile.find("1,7/15"));
    const std::string good = "1,7/15/2003,1,196,0,18.5,1.2,8.1\r\n";
    struct Case {
        const char* name;
        std::string text;
        const char* place;
    };
    const Case cases[] = {
        {"a failing type mark", head + good + "1,7/15/2003,2,196,45.5%,18,1,8\r\n",
         "13 record 2 line 4 Rs \"45.5%\""},
        {"an empty last line", head + good + "\r\n", "62 record 2 line 4 CalDate \"\""},
        {"a record cut short", head + good + "1,7/15/2003,2", "62 record 2 line 4 DOY \"\""},
        {"a record that begins part way along a line", head + "1,7/15/2003,1,196,0,18.5,1.2,8.1,9\r\n1,x,1,1,1e40,1,1,1\r\n",
         "6 record 2 line 3 T \"1e40\""},
        {"a header item", "Station,41.7,1e39,850,105,0,0,0\r\n", "6 record 0 line 1 longitude \"1e39\""},
        {"the header cut short", "Station,41.7\r\n", "62 record 0 line 2 longitude \"\""},
        {"an LF file", withLineEnds(head + good + good, "\n") + "1,d,3,196,0,1,1,1e99\n",
         "6 record 3 line 5 Td \"1e99\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failurePlaceOf(c.text), c.place);
    }
}

}  // namespace
}  // namespace kova

namespace kova {
namespace {

// The text of a field of the last record read, read again from the source's
// own bytes, as an error's address shows it.
std::string fieldReadAgain(const std::string& text, std::size_t field, std::vector<std::size_t> chunks) {
    StringSource source(text, std::move(chunks));
    FieldScanner scanner(source, FieldScanner::LineEnds::Undecided, FieldScanner::Places::LineEndsOnly);
    WeatherReader reader(scanner);
    SiteParams site;
    reader.readSiteHeader(site);
    reader.skipHeadingLine();
    HourRecord record;
    std::string dateText;
    while (!reader.atEndOfData()) reader.readHourRecord(record, dateText);
    // Asked only after the data end has been seen, so the last record's fields must still be found
    // once the reader has moved past them.
    return reader.recordFieldText(field);
}

TEST(WeatherReaderPlace, AFieldOfTheLastRecordIsReadAgainFromTheSource) {
    const std::string head = "Station,41.7,111.8,850,105,0,0,0\r\nSta,Date,Hr,DOY,Rs,T,U,Td\r\n";
    const std::string first = "1,7/15/2003,1,196,0,18.5,1.2,8.1\r\n";
    struct Case {
        const char* name;
        std::string text;
        std::size_t field;
        const char* expected;
    };
    // Fields are numbered from 0 and come back without surrounding blanks or quotes. The first
    // record differs from the last in the chosen field or its text, so returning a field of the
    // wrong record would show in most cases.
    const Case cases[] = {
        {"the first field", head + first + "2,7/16/2003,3,197,4,-237.3,1,2\r\n", 0, "2"},
        {"a temperature", head + first + "2,7/16/2003,3,197,4,-237.3,1,2\r\n", 5, "-237.3"},
        {"blanks before the record and a quoted date", head + first + "  7,\"7/16/2003\",24,197,4,5,1,2\r\n", 1,
         "7/16/2003"},
        {"the last field, at the data end", head + first + "2,7/16/2003,3,197,4,5,1,-237.3", 7, "-237.3"},
        {"an LF file", withLineEnds(head + first, "\n") + "2,7/16/2003,3,197,4,5,1,2\n", 3, "197"},
    };
    for (const Case& c : cases) {
        // Every case is read twice, the second time in small chunks, so the field has to be found
        // when its bytes arrived in several pieces.
        for (const std::vector<std::size_t>& chunks : {std::vector<std::size_t>{}, std::vector<std::size_t>{1, 7}}) {
            SCOPED_TRACE(std::string(c.name) + (chunks.empty() ? "" : ", in small chunks"));
            EXPECT_EQ(fieldReadAgain(c.text, c.field, chunks), c.expected);
        }
    }
}

}  // namespace
}  // namespace kova
