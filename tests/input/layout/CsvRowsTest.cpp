/*
 * Checks how CSV text becomes lines and how lines become fields. CsvLines pulls lines from a
 * source that may cut the text anywhere, and splitCsvRow cuts one line into a CsvRow or returns a
 * fault. Lines and columns both count from 1, so that a complaint can point at its field. The two
 * halves are tested apart: splitting on literal lines, line reading on a StringSource with set
 * chunk sizes.
 */
#include "input/layout/CsvRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/ChunkSizes.h"
#include "input/StringSource.h"

namespace kova {
namespace {

// Fields as text|column pairs: `a@1 b@3`.
std::string fieldsOf(const CsvRow& row) {
    std::string text;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i) text += ' ';
        text += '[' + std::string(row.field(i)) + "]@" + std::to_string(row.column(i));
    }
    return text;
}

TEST(CsvRows, SplitsFieldsAtTheDelimiter) {
    // A quoted field's column is where the field begins, not where its text does: in `  "q"  ,x`
    // it is 1, and the comma at 8 puts x at 9. Blanks outside the quotes are dropped, while those
    // of an unquoted field stay.
    const struct {
        std::string_view line;
        char delimiter;
        std::string_view fields;
    } cases[] = {
        {"a,b,c", ',', "[a]@1 [b]@3 [c]@5"},
        {"a,,c,", ',', "[a]@1 []@3 [c]@4 []@6"},
        {"", ',', "[]@1"},
        {" 1.5 , 2 ", ',', "[ 1.5 ]@1 [ 2 ]@7"},
        {"\"Stn, Name\",2", ',', "[Stn, Name]@1 [2]@13"},
        {"\"say \"\"hi\"\"\",x", ',', "[say \"hi\"]@1 [x]@14"},
        {"  \"q\"  ,x", ',', "[q]@1 [x]@9"},
        {"\"\",x", ',', "[]@1 [x]@4"},
        {"a;b,c;d", ';', "[a]@1 [b,c]@3 [d]@7"},
        {"a\tb", '\t', "[a]@1 [b]@3"},
        {"in\"side,x", ',', "[in\"side]@1 [x]@9"},  // a quote inside a field is a byte like others
    };
    // One row serves every case, so fields left from a longer line would show up after a shorter
    // one.
    CsvRow row;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_FALSE(splitCsvRow(c.line, 7, c.delimiter, row));
        EXPECT_EQ(fieldsOf(row), c.fields);
        EXPECT_EQ(row.line(), 7u);
    }
}

TEST(CsvRows, QuoteFaultsTellTheirColumn) {
    // An unclosed quote is reported where it opens. In `a,"x""` the last two quotes are one
    // escaped quote, so the field from column 3 is still open.
    const struct {
        std::string_view line;
        std::uint32_t column;
        std::string_view message;
    } cases[] = {
        {"a,\"open", 3, "the quote opened here is not closed on its line"},
        {"a,\"x\"\"", 3, "the quote opened here is not closed on its line"},
        {"\"x\"y,b", 4, "text after the closing quote of a field"},
    };
    CsvRow row;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto fault = splitCsvRow(c.line, 1, ',', row);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->column, c.column);
        EXPECT_EQ(fault->message, c.message);
    }
}

TEST(CsvRows, BlankRows) {
    EXPECT_TRUE(isBlankRow("", ','));
    EXPECT_TRUE(isBlankRow("  \t", ','));
    EXPECT_TRUE(isBlankRow(",, ,", ','));
    EXPECT_FALSE(isBlankRow(",,0,", ','));
    EXPECT_FALSE(isBlankRow(";", ','));
}

TEST(CsvRows, LinesEndAtLfCrLfOrCrInEveryChunking) {
    const std::string text = "\xEF\xBB\xBFh1,h2\r\n1,2\n3,4\r5,6\r\n\r\nlast";
    const std::vector<std::string> expected = {"h1,h2", "1,2", "3,4", "5,6", "", "last"};
    // A chunk can end between the CR and the LF of one line end; taking them as two would put an
    // extra empty line into got.
    for (const auto& plan : testing::chunkPlans()) {
        SCOPED_TRACE(plan.name);
        StringSource source(text, plan.sizes);
        CsvLines lines(source);
        std::vector<std::string> got;
        std::string_view line;
        while (lines.next(line)) {
            got.emplace_back(line);
            // The empty line counts too; got has just grown by this line, so its size is the
            // expected number.
            EXPECT_EQ(lines.lineNumber(), got.size());
        }
        EXPECT_EQ(got, expected);
        EXPECT_FALSE(lines.next(line));
    }
}

TEST(CsvRows, AFinalLineEndMakesNoEmptyLine) {
    for (const std::string text : {"a\n", "a\r\n", "a\r"}) {
        StringSource source(text, {1});
        CsvLines lines(source);
        std::string_view line;
        ASSERT_TRUE(lines.next(line));
        EXPECT_EQ(line, "a");
        EXPECT_FALSE(lines.next(line));
    }
}

TEST(CsvRows, LongLinesAcrossBuffers) {
    const std::string longLine(200000, 'x');
    // A chunk of 70000 bytes cannot hold the 200000 of the first line, so the line has to be
    // joined from several.
    StringSource source(longLine + "\n" + "y", {70000});
    CsvLines lines(source);
    std::string_view line;
    ASSERT_TRUE(lines.next(line));
    EXPECT_EQ(line, longLine);
    ASSERT_TRUE(lines.next(line));
    EXPECT_EQ(line, "y");
}

}  // namespace
}  // namespace kova
