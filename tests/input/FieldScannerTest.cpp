/*
 * Drives FieldScanner over short literal inputs, overlong items and generated texts, and checks
 * what each read returns, what it leaves unread, which error it raises and which place it reports.
 * Many tests repeat a case with several chunk plans, because a result must not depend on where the
 * source's data is cut. The line-end kind is state of the scanner that the first line end outside
 * quotes settles, so a case either starts fresh or first reads one line end through Scan. Tables
 * hold the cases, and the loops below them build a new source and scanner for each.
 */
#include "input/FieldScanner.h"

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ChunkSizes.h"
#include "input/StringSource.h"
#include "support/ExpectRunError.h"

namespace kova {
namespace {

using namespace std::string_view_literals;
using LineEnds = FieldScanner::LineEnds;

// Fresh leaves the line-end kind open, so the case's own input settles it; the other two settle it
// beforehand. The same bytes can then give different items: "abc\ndef" is one item in a CR file
// and two in a LF file.
enum class Start { Fresh, CrFile, LfFile };
enum class Read { Text, Number, Line };

// A scanner over `input`, already past one line end of the file's kind when
// the case starts in a decided file.
struct Scan {
    // The prefix and the input form one stream, so the chunk sizes count from the prefix on.
    // Reading the prefix as an empty line is what settles the line-end kind; without that read the
    // case would begin with an item that ends at the prefix.
    Scan(Start start, std::string_view input, const std::vector<std::size_t>& chunks)
        : source(prefixOf(start).append(input), chunks), scanner(source) {
        if (start != Start::Fresh) {
            EXPECT_EQ(scanner.readLine(), "");
        }
    }

    static std::string prefixOf(Start start) {
        switch (start) {
        case Start::CrFile: return "\r\n";
        case Start::LfFile: return "\n";
        case Start::Fresh: break;
        }
        return "";
    }

    // What is left, read as lines and joined by '|'.
    std::string rest() {
        std::string lines;
        // atEnd has to be asked before each read, since readLine raises an error once nothing is
        // left. The separator goes in by position and not by content, so an empty first line still
        // shows: "\nx" left over in a LF file gives "|x", while in a CR file it is a single line
        // and keeps its LF.
        for (bool first = true; !scanner.atEnd(); first = false) {
            if (!first) lines += '|';
            lines += scanner.readLine();
        }
        return lines;
    }

    // Must stay declared before the scanner, which is built from it: members are initialised in
    // the order of declaration.
    StringSource source;
    FieldScanner scanner;
};

// Comparing bits is stricter than comparing values: 0.0 and -0.0 count as different, and so do two
// floats that print alike.
std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

// Only one of text and number is looked at, depending on read. An input with a NUL byte needs the
// sv suffix in the table, because a view made from a plain literal would stop at the first NUL.
struct ScanCase {
    Start start;
    Read read;
    std::string_view input;
    std::string_view text;  // the result of a text item or a line
    float number;           // the result of a number item
    std::string_view rest;
};

// In a CR file a lone LF inside an unquoted item is dropped and takes one CR after it along:
// "abc\n\rdef" reads as "abcdef", but in "abc\n\r\rx" the second CR ends the item. Text items lose
// blanks at both ends but only leading tabs. After a closing quote, blanks and one separator are
// consumed; other bytes stay for the next read, as "def,x" does. A blank ends a number, so "1 2"
// gives 1 and leaves "2,x", while a tab within it is skipped and "1\t2" gives 12.
constexpr ScanCase scanCases[] = {
    // Text items.
    {Start::Fresh, Read::Text, "  abc  ,x", "abc", 0, "x"},
    {Start::Fresh, Read::Text, ",x", "", 0, "x"},
    {Start::Fresh, Read::Text, "   ,x", "", 0, "x"},
    {Start::Fresh, Read::Text, "abc\r\nx", "abc", 0, "x"},
    {Start::Fresh, Read::Text, "abc\rx", "abc", 0, "x"},
    {Start::Fresh, Read::Text, "abc\r", "abc", 0, ""},
    {Start::CrFile, Read::Text, "abc\ndef,x", "abcdef", 0, "x"},
    {Start::CrFile, Read::Text, "abc\n\rdef,x", "abcdef", 0, "x"},
    {Start::CrFile, Read::Text, "abc\n\n\rdef,x", "abcdef", 0, "x"},
    {Start::CrFile, Read::Text, "abc\n\r\rx", "abc", 0, "x"},
    {Start::CrFile, Read::Text, "abc\n", "abc", 0, ""},
    {Start::Fresh, Read::Text, "\"a,b\"  ,x", "a,b", 0, "x"},
    {Start::Fresh, Read::Text, "\"abc\"def,x", "abc", 0, "def,x"},
    {Start::Fresh, Read::Text, "\"ab\r\ncd\",x", "ab\r\ncd", 0, "x"},
    {Start::Fresh, Read::Text, "\"abc\"  \r\nx", "abc", 0, "x"},
    {Start::CrFile, Read::Text, "\"abc\"\nx", "abc", 0, "\nx"},
    {Start::Fresh, Read::Text, "ab\"c,x", "ab\"c", 0, "x"},
    {Start::Fresh, Read::Text, "\tabc\t,x", "abc\t", 0, "x"},
    {Start::Fresh, Read::Text, "\t\"ab\"cd,x", "ab", 0, "x"},
    {Start::Fresh, Read::Text, "\"abc", "abc", 0, ""},
    // Number items.
    {Start::Fresh, Read::Number, "  41.7  ,x", "", 41.7f, "x"},
    {Start::Fresh, Read::Number, "41.7 N,x", "", 41.7f, "N,x"},
    {Start::Fresh, Read::Number, "\"41.7\",x", "", 0.0f, "x"},
    {Start::Fresh, Read::Number, "105\r\nSta", "", 105.0f, "Sta"},
    {Start::CrFile, Read::Number, "105\nSta,x", "", 105.0f, "x"},
    {Start::CrFile, Read::Number, "105\n\r7,x", "", 1057.0f, "x"},
    {Start::Fresh, Read::Number, "1\t2,x", "", 12.0f, "x"},
    {Start::Fresh, Read::Number, "5  \r\nx", "", 5.0f, "x"},
    {Start::Fresh, Read::Number, "1 2,x", "", 1.0f, "2,x"},
    // Lines.
    {Start::Fresh, Read::Line, "  Sta,\"x\",y\r\nz", "  Sta,\"x\",y", 0, "z"},
    {Start::CrFile, Read::Line, "a\nb\r\nz", "a\nb", 0, "z"},
    {Start::CrFile, Read::Line, "a\n\rb\rz", "a\n\rb", 0, "z"},
    {Start::Fresh, Read::Line, "abc", "abc", 0, ""},
    {Start::Fresh, Read::Line, "\r\nz", "", 0, "z"},
    // NUL bytes are dropped wherever they stand.
    {Start::Fresh, Read::Text, "a\0b,\0c"sv, "ab", 0, "c"},
    {Start::Fresh, Read::Text, "\0 \0\"a\0b\"\0,x"sv, "ab", 0, "x"},
    {Start::Fresh, Read::Text, "abc\r\0\nx"sv, "abc", 0, "x"},
    {Start::Fresh, Read::Number, "4\0" "1.7,x"sv, "", 41.7f, "x"},
    {Start::Fresh, Read::Line, "a\0b\r\nz"sv, "ab", 0, "z"},
    // A 1Ah byte ends the data; nothing after it is seen.
    {Start::Fresh, Read::Text, "abc\x1A" "def\r\nx", "abc", 0, ""},
    {Start::Fresh, Read::Text, "\"ab\x1A" "cd\",x", "ab", 0, ""},
    {Start::Fresh, Read::Number, "12\x1A" "3", "", 12.0f, ""},
    {Start::Fresh, Read::Line, "ab\x1A\r\nz", "ab", 0, ""},
    // In a file whose first line end is a LF, a LF ends items and lines by
    // itself and takes nothing after it along; a CR keeps its meaning.
    {Start::LfFile, Read::Text, "abc\ndef,x", "abc", 0, "def,x"},
    {Start::LfFile, Read::Text, "abc\r\ndef", "abc", 0, "def"},
    {Start::LfFile, Read::Text, "abc\rdef", "abc", 0, "def"},
    {Start::LfFile, Read::Text, "\n\nx", "", 0, "|x"},
    {Start::LfFile, Read::Text, "abc\n\rx", "abc", 0, "|x"},
    {Start::LfFile, Read::Text, "\"a\nb\"\n,x", "a\nb", 0, ",x"},
    {Start::LfFile, Read::Number, "105\nSta,x", "", 105.0f, "Sta,x"},
    {Start::LfFile, Read::Number, "105 \nSta", "", 105.0f, "Sta"},
    {Start::LfFile, Read::Line, "a\nb\r\nz", "a", 0, "b|z"},
    {Start::LfFile, Read::Line, "a\n\rb", "a", 0, "|b"},
    {Start::LfFile, Read::Line, "\n", "", 0, ""},
};

// Each case runs once for every chunk plan, so a line end or a closing quote also falls on the
// edge of a chunk, where the scanner has to fetch more data to decide.
TEST(FieldScanner, ReadsEachKindByItsRulesWhereverTheRefillsFall) {
    for (const auto& plan : testing::chunkPlans()) {
        for (const ScanCase& c : scanCases) {
            // PrintToString writes control bytes as escapes, which keeps a failing input readable.
            SCOPED_TRACE(::testing::Message() << plan.name << " \"" << ::testing::PrintToString(std::string(c.input))
                                              << "\"");
            Scan scan(c.start, c.input, plan.sizes);
            switch (c.read) {
            case Read::Text: EXPECT_EQ(scan.scanner.readTextItem(), c.text); break;
            case Read::Line: EXPECT_EQ(scan.scanner.readLine(), c.text); break;
            case Read::Number: EXPECT_EQ(bitsOf(scan.scanner.readNumberItem()), bitsOf(c.number)); break;
            }
            // Catches a read that returns the right value but takes too many or too few bytes.
            EXPECT_EQ(scan.rest(), c.rest);
        }
    }
}

// Blanks, NUL bytes and whatever follows a 1Ah byte do not count as data here. A separator does:
// ",x" and "\r\n" give an empty item instead of an error.
TEST(FieldScanner, ReadsFindingNoByteRaise62) {
    const std::pair<Read, std::string_view> cases[] = {
        {Read::Text, ""},        {Read::Text, "   "},     {Read::Number, ""},   {Read::Number, "  "},
        {Read::Line, ""},        {Read::Text, "\x1A" "abc"}, {Read::Line, "\x1A" "abc"},
        {Read::Text, "\0\0"sv},  {Read::Text, " \0 \x1A" "abc"sv},
    };
    for (const auto& [read, input] : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(input)));
        // Built from the view with its length, so the NUL bytes inside reach the source.
        StringSource source{std::string(input)};
        FieldScanner scanner(source);
        switch (read) {
        case Read::Text: EXPECT_RUN_ERROR(scanner.readTextItem(), ErrorNumber::InputPastEndOfFile); break;
        case Read::Number: EXPECT_RUN_ERROR(scanner.readNumberItem(), ErrorNumber::InputPastEndOfFile); break;
        case Read::Line: EXPECT_RUN_ERROR(scanner.readLine(), ErrorNumber::InputPastEndOfFile); break;
        }
    }
}

// atEnd may have to fetch data to answer, so each block checks that asking changes nothing a later
// read would see.
TEST(FieldScanner, AtEndLooksWithoutConsuming) {
    {
        StringSource source{""};
        FieldScanner scanner(source);
        EXPECT_TRUE(scanner.atEnd());
        EXPECT_TRUE(scanner.atEnd());
        EXPECT_EQ(source.readsAtEnd(), 1u);  // the source is not asked again
    }
    {
        StringSource source{"\x1A" "1,2\r\n"};
        FieldScanner scanner(source);
        EXPECT_TRUE(scanner.atEnd());
        EXPECT_RUN_ERROR(scanner.readTextItem(), ErrorNumber::InputPastEndOfFile);
        // The failed read leaves the scanner at its end, and the bytes after 1Ah do not turn up
        // later.
        EXPECT_TRUE(scanner.atEnd());
    }
    {
        StringSource source{"\r\n"};
        FieldScanner scanner(source);
        // A line end alone is still data: it closes one empty item, and only after that read is
        // the end reached.
        EXPECT_FALSE(scanner.atEnd());
        EXPECT_EQ(scanner.readTextItem(), "");
        EXPECT_TRUE(scanner.atEnd());
        EXPECT_RUN_ERROR(scanner.readTextItem(), ErrorNumber::InputPastEndOfFile);
    }
    {
        // With one byte to a chunk, atEnd sees just the blank. That is enough for it to answer no,
        // and the blank must still be there for readLine.
        StringSource source{" x", {1}};
        FieldScanner scanner(source);
        EXPECT_FALSE(scanner.atEnd());
        EXPECT_FALSE(scanner.atEnd());
        EXPECT_EQ(scanner.readLine(), " x");
    }
}

// The kind shows in what is left over: once a CR has decided, the LF in "def\nx" is an ordinary
// byte of one line, and once a LF has decided, both "\n" and "\r\n" end lines, giving "def|x".
TEST(FieldScanner, TheFirstLineEndOutsideQuotesDecidesOnceForTheWholeFile) {
    struct Case {
        Read read;
        std::string_view input;
        LineEnds decided;
        std::string_view text;
        std::string_view rest;
    };
    const Case cases[] = {
        {Read::Text, "abc\ndef,x", LineEnds::LineFeed, "abc", "def,x"},
        {Read::Text, "abc\r\ndef\nx", LineEnds::CarriageReturn, "abc", "def\nx"},
        {Read::Text, "abc\rdef\nx", LineEnds::CarriageReturn, "abc", "def\nx"},
        {Read::Line, "abc\ndef\r\nx", LineEnds::LineFeed, "abc", "def|x"},
        // A quoted item's line ends are its own; the one after it decides.
        {Read::Text, "\"a\nb\"\nc\r\nd", LineEnds::LineFeed, "a\nb", "c|d"},
        {Read::Text, "\"a\r\nb\",c\nd\r\ne", LineEnds::LineFeed, "a\r\nb", "c|d|e"},
        // The space after a number item, then the line end.
        {Read::Number, "5 \nx\r\ny", LineEnds::LineFeed, "", "x|y"},
        {Read::Number, "5 \r\nx\ny", LineEnds::CarriageReturn, "", "x\ny"},
    };
    for (const auto& plan : testing::chunkPlans()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << plan.name << " " << ::testing::PrintToString(std::string(c.input)));
            Scan scan(Start::Fresh, c.input, plan.sizes);
            // Building the scanner settles nothing, even if the source could hand over the whole
            // input at once.
            EXPECT_EQ(scan.scanner.lineEnds(), LineEnds::Undecided);
            switch (c.read) {
            case Read::Text: EXPECT_EQ(scan.scanner.readTextItem(), c.text); break;
            case Read::Line: EXPECT_EQ(scan.scanner.readLine(), c.text); break;
            // Both number cases begin with 5, so the value is written here and their text column
            // stays empty.
            case Read::Number: EXPECT_EQ(scan.scanner.readNumberItem(), 5.0f); break;
            }
            EXPECT_EQ(scan.rest(), c.rest);
            // Must come after rest(): where the quoted item ends at a comma, the first read has
            // met no deciding line end, and it is the following line that settles the kind.
            EXPECT_EQ(scan.scanner.lineEnds(), c.decided);
        }
    }
}

// The LF belongs to the quoted text and the item after it ends with the data, so this input has no
// line end that could decide.
TEST(FieldScanner, QuotedLineEndsLeaveTheFileUndecided) {
    StringSource source{"\"a\nb\" ,c"};
    FieldScanner scanner(source);
    EXPECT_EQ(scanner.readTextItem(), "a\nb");
    EXPECT_EQ(scanner.lineEnds(), LineEnds::Undecided);
    EXPECT_EQ(scanner.readTextItem(), "c");
}

// An item or line of `length` characters that starts `offset` bytes into the
// input, after `skip` short items, so that it may straddle a buffer refill.
struct LongInput {
    std::string input;
    // How many text items have to be read before the long one is next.
    std::size_t skip = 0;
};

// Puts exactly `offset` bytes in front of the long item. For an offset of 20 the loop adds three
// items of six bytes, which makes 18, then one 'y' and a comma fill up to 20, and skip becomes 4.
// The loop stops with one to six bytes to go, so there is always room for the comma.
LongInput longInput(Read read, bool quoted, std::size_t length, std::size_t offset) {
    LongInput made;
    if (offset > 0) {
        for (; made.input.size() + 7 <= offset; ++made.skip) made.input += "abcd\r\n";
        made.input.append(offset - made.input.size() - 1, 'y');
        made.input += ',';
        ++made.skip;
    }
    std::string body(length, '7');
    // The opening quote replaces the first character instead of being added, so `length` includes
    // it and one digit fewer comes back. The closing quote is added with the tail and is not
    // counted.
    if (quoted) body.front() = '"';
    made.input += body;
    made.input += read == Read::Line ? "\r\nx" : (quoted ? "\",x" : ",x");
    return made;
}

TEST(FieldScanner, ItemsAndLinesHoldUpTo32767CharactersAndOneMoreRaises5) {
    const std::size_t limit = FieldScanner::maxTextLength;
    // The second offset puts the start of the item 100 bytes short of bufferSize, so its text runs
    // on well past that point.
    const std::size_t offsets[] = {0, FieldScanner::bufferSize - 100};
    // Takes the whole and the uneven plan by their places in chunkPlans(), so a change of order
    // there changes what is tested here.
    for (const auto& plan : {testing::chunkPlans()[0], testing::chunkPlans()[3]}) {
        for (const std::size_t offset : offsets) {
            for (const Read read : {Read::Text, Read::Line}) {
                for (const bool quoted : {false, true}) {
                    // Only text items treat a quote specially, so a quoted line would be no case
                    // of its own.
                    if (quoted && read == Read::Line) continue;
                    SCOPED_TRACE(::testing::Message() << plan.name << " offset " << offset << " quoted " << quoted
                                                      << " line " << (read == Read::Line));
                    for (const std::size_t length : {limit, limit + 1}) {
                        const LongInput made = longInput(read, quoted, length, offset);
                        StringSource source(made.input, plan.sizes);
                        FieldScanner scanner(source);
                        // The short items are read as text even when the long one is a line; each
                        // ends at its CR LF or comma, which leaves the scanner at the long one's
                        // first byte.
                        for (std::size_t i = 0; i < made.skip; ++i) (void)scanner.readTextItemView();
                        auto readOnce = [&] {
                            return read == Read::Line ? scanner.readLine() : scanner.readTextItem();
                        };
                        if (length == limit) {
                            // A quoted item's opening quote is part of what is collected.
                            EXPECT_EQ(readOnce(), std::string(quoted ? limit - 1 : limit, '7'));
                            // Shows that the full-length read also consumed its closing quote and
                            // separator and stopped right before the next item.
                            EXPECT_EQ(scanner.readTextItem(), "x");
                        } else {
                            EXPECT_RUN_ERROR(readOnce(), ErrorNumber::IllegalFunctionCall);
                        }
                    }
                }
            }
        }
    }
}

// After a first item, the buffer already holds the whole long item and its comma.
TEST(FieldScanner, AnOverlongItemWhollyInTheBufferRaises5) {
    for (const std::size_t length : {FieldScanner::maxTextLength, FieldScanner::maxTextLength + 1}) {
        StringSource source{"a," + std::string(length, '7') + ",x"};
        FieldScanner scanner(source);
        EXPECT_EQ(scanner.readTextItem(), "a");
        if (length == FieldScanner::maxTextLength) {
            EXPECT_EQ(scanner.readTextItemView().size(), length);
            EXPECT_EQ(scanner.readTextItem(), "x");
        } else {
            EXPECT_RUN_ERROR((void)scanner.readTextItemView(), ErrorNumber::IllegalFunctionCall);
        }
    }
}

// Zeros keep the value at 0 whatever the length, so the error can only come from the number of
// characters. The shorter item also shows that the next number is read normally afterwards.
TEST(FieldScanner, AnOverlongNumberItemRaises5) {
    StringSource fits{std::string(FieldScanner::maxTextLength, '0') + ",1"};
    FieldScanner scanner(fits);
    EXPECT_EQ(scanner.readNumberItem(), 0.0f);
    EXPECT_EQ(scanner.readNumberItem(), 1.0f);
    StringSource tooLong{std::string(FieldScanner::maxTextLength + 1, '0') + ",1"};
    FieldScanner overlong(tooLong);
    EXPECT_RUN_ERROR(overlong.readNumberItem(), ErrorNumber::IllegalFunctionCall);
}

TEST(FieldScanner, DroppedBytesDoNotCountTowardsTheLimit) {
    std::string input;
    // Makes an input of twice the limit in bytes, of which half remain as text, so a limit on
    // bytes taken in would fail where one on characters kept does not.
    for (std::size_t i = 0; i < FieldScanner::maxTextLength; ++i) {
        input += 'a';
        input += '\0';
    }
    input += "\r\n";
    StringSource source(input);
    FieldScanner scanner(source);
    EXPECT_EQ(scanner.readLine(), std::string(FieldScanner::maxTextLength, 'a'));
}

// Every kind of read over generated texts full of the bytes that matter (line
// ends of both kinds, quotes, commas, blanks, NUL, 1Ah), read whole, where
// most items are found in one pass over the buffer, and a byte at a time and
// unevenly, where every item is collected byte by byte: the same items, the
// same line-end kind, the same error at the same place.
TEST(FieldScanner, ReadsTheSameWhateverTheBufferHolds) {
    // Repeating a character makes it more likely: commas, blanks, line ends and quotes turn up
    // often, while the tab and the 1Ah byte, which cuts off the rest of the text, stay rare.
    constexpr std::string_view alphabet = "0123456789.-abc   ,,,,\r\n\r\n\"\"\t\x1a";
    std::uint64_t state = 2718;
    const auto next = [&] {
        // The seed is fixed and the product wraps at 64 bits, so each run goes through the same
        // texts. The shift keeps the upper 31 bits, which are more evenly mixed than the low ones.
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::size_t>(state >> 33);
    };
    for (int text = 0; text < 3000; ++text) {
        std::string input(next() % 90, ' ');
        for (char& c : input) c = next() % 40 == 0 ? '\0' : alphabet[next() % alphabet.size()];
        // Mostly records of plain fields, so that long runs take the one pass.
        if (text % 2 == 0) {
            // Every second text is replaced by 24 numbers of up to three digits, about one in five
            // followed by CR LF and the others by a comma, with a stray byte now and then.
            input.clear();
            for (int field = 0; field < 24; ++field) {
                input += std::to_string(next() % 1000) + (next() % 5 == 0 ? "\r\n" : ",");
                if (next() % 30 == 0) input += alphabet[next() % alphabet.size()];
            }
        }
        std::vector<std::string> reads[3];
        const std::vector<std::size_t> chunks[3] = {{}, {1}, {3, 1, 4, 1, 5, 9, 2, 6}};
        for (int plan = 0; plan < 3; ++plan) {
            StringSource source(input, chunks[plan]);
            FieldScanner scanner(source);
            std::vector<std::string>& log = reads[plan];
            try {
                for (std::size_t i = 0; !scanner.atEnd(); ++i) {
                    // Five text items, then a number, then a line, chosen by count and not by
                    // content, so that all three runs ask for the same reads in the same order.
                    switch (i % 7) {
                    case 5: log.push_back("number " + std::to_string(bitsOf(scanner.readNumberItem()))); break;
                    case 6: log.push_back("line " + scanner.readLine()); break;
                    default: log.push_back("text " + scanner.readTextItem()); break;
                    }
                    // Written after the read, so the log also shows at which item the line-end
                    // kind was settled.
                    log.back() += " ends " + std::to_string(static_cast<int>(scanner.lineEnds()));
                }
                log.push_back("end");
            } catch (const RunError& error) {
                // An error ends the log, so two equal logs mean that the error came after the same
                // number of reads.
                log.push_back("error " + std::to_string(error.code()));
            }
        }
        // Stops at the first text that differs and prints it, as the later ones would only repeat
        // the failure.
        ASSERT_EQ(reads[0], reads[1]) << ::testing::PrintToString(input);
        ASSERT_EQ(reads[0], reads[2]) << ::testing::PrintToString(input);
    }
}

}  // namespace
}  // namespace kova

namespace kova {
namespace {

// Each read's line and column, as "line:column" joined by blanks, with every
// chunk plan; text items only, until the data end.
std::string placesOf(std::string_view input, const std::vector<std::size_t>& chunks) {
    StringSource source{std::string(input), chunks};
    FieldScanner scanner(source);
    std::string places;
    while (!scanner.atEnd()) {
        (void)scanner.readTextItemView();
        if (!places.empty()) places += ' ';
        // Line and column describe the item just read, so they have to be taken before the next
        // read.
        places += std::to_string(scanner.itemLine()) + ':' + std::to_string(scanner.itemColumn());
    }
    return places;
}

TEST(FieldScannerPlaces, LinesFollowTheScannersOwnLineEndsAndColumnsCountBytes) {
    struct Case {
        const char* name;
        std::string_view input;
        const char* places;
    };
    // Columns count from 1 and blanks before an item count: in "c,  d" the d stands at column 5. A
    // quoted item begins at its quote, and its inner line ends go on counting in the same line, so
    // z is at 1:8 after an item of six bytes and a comma. The NUL case gives its length of 8, as
    // the view would otherwise end at the NUL.
    const Case cases[] = {
        {"CR LF", "a,b\r\nc,  d\r\n", "1:1 1:3 2:1 2:5"},
        {"CR alone", "a\rbb,c\r", "1:1 2:1 2:4"},
        {"LF file", "a,b\nc\n\nd", "1:1 1:3 2:1 3:1 4:1"},
        {"a lone LF in a CR file ends no line", "a\r\nb\nc,d\r\ne", "1:1 2:1 2:5 3:1"},
        {"line ends inside quotes end no line", "\"x\r\ny\",z\r\nw", "1:1 1:8 2:1"},
        {"after a closing quote", "\"q\"  \r\nr", "1:1 2:1"},
        {"NULs count as bytes", std::string_view("a\0b,c\r\nd", 8), "1:1 1:5 2:1"},
    };
    for (const Case& c : cases) {
        for (const auto& plan : testing::chunkPlans()) {
            SCOPED_TRACE(std::string(c.name) + ", " + plan.name);
            EXPECT_EQ(placesOf(c.input, plan.sizes), c.places);
        }
    }
}

TEST(FieldScannerPlaces, ANumberItemAndALineTellWhereTheyBeganAndTheEndTellsWhereItIs) {
    StringSource source{std::string("head,x\r\n  12.5 ,7\r\n"), {}};
    FieldScanner scanner(source);
    (void)scanner.readLineView();
    EXPECT_EQ(scanner.itemLine(), 1u);
    EXPECT_EQ(scanner.readNumberItem(), 12.5f);
    EXPECT_EQ(scanner.itemLine(), 2u);
    // The place is that of the first digit, after the two blanks; lastText likewise comes without
    // the blanks around it.
    EXPECT_EQ(scanner.itemColumn(), 3u);
    EXPECT_EQ(scanner.lastText(), "12.5");
    EXPECT_EQ(scanner.readNumberItem(), 7.0f);
    EXPECT_EQ(scanner.itemColumn(), 9u);
    EXPECT_EQ(scanner.lineEndsMet(), 2u);
    EXPECT_RUN_ERROR(scanner.readTextItemView(), ErrorNumber::InputPastEndOfFile);
    EXPECT_EQ(scanner.itemLine(), 3u);
    EXPECT_EQ(scanner.itemColumn(), 1u);
    EXPECT_EQ(scanner.offset(), 19u);
}

TEST(FieldScannerPlaces, ATextItemTellsWhetherItWasQuotedAndItsQuoteClosed) {
    using Quoting = FieldScanner::Quoting;
    struct Case {
        const char* name;
        std::string_view input;
        Quoting quoting;
    };
    // Only a quote at the item's start, blanks aside, makes it quoted. An item whose quote is
    // never closed runs through the line end to the end of the data and is reported as Open.
    const Case cases[] = {
        {"plain", "abc,x", Quoting::None},
        {"plain at the data end", "abc", Quoting::None},
        {"quoted", "  \"a,b\" ,x", Quoting::Closed},
        {"a quote inside", "ab\"c,x", Quoting::None},
        {"never closed", "\"abc\r\ndef", Quoting::Open},
    };
    for (const Case& c : cases) {
        for (const auto& plan : testing::chunkPlans()) {
            SCOPED_TRACE(std::string(c.name) + ", " + plan.name);
            StringSource source{std::string(c.input), plan.sizes};
            FieldScanner scanner(source);
            (void)scanner.readTextItemView();
            EXPECT_EQ(scanner.lastQuoting(), c.quoting);
        }
    }
    StringSource source{std::string("\"a\",7\r\n"), {}};
    FieldScanner scanner(source);
    (void)scanner.readTextItemView();
    EXPECT_EQ(scanner.readNumberItem(), 7.0f);
    // The number read has to reset the state; otherwise the quoted item before it would still
    // show.
    EXPECT_EQ(scanner.lastQuoting(), Quoting::None);
}

TEST(FieldScannerPlaces, TheLineStartIsWhereTheScannersCurrentLineBegan) {
    StringSource source{std::string("ab,c\r\nd\ne\r\n\x1A"), {}};
    FieldScanner scanner(source);
    EXPECT_EQ(scanner.lineStartOffset(), 0u);
    (void)scanner.readTextItemView();
    (void)scanner.readTextItemView();
    // The first line takes up bytes 0 to 5, "ab,c" with its CR LF, so the second begins at 6; it
    // has five bytes, its lone LF included, which puts the third at 11.
    EXPECT_EQ(scanner.lineStartOffset(), 6u);
    (void)scanner.readTextItemView();  // "de": a LF alone ends no line in a CR file
    EXPECT_EQ(scanner.lineStartOffset(), 11u);
    EXPECT_TRUE(scanner.atEnd());
    // The 1Ah byte ends the data without counting as a line end.
    EXPECT_EQ(scanner.lineEndsMet(), 2u);
}

}  // namespace
}  // namespace kova
