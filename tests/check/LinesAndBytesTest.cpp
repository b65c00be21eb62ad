/*
 * Tests two low-level counters: one splits a line into items by its commas and quotes, the other
 * tallies line ends, NULs and the 1Ah mark while bytes stream through it. The census cases are run
 * under several chunk plans, since the tallies must not depend on how the bytes are cut.
 */
#include <gtest/gtest.h>

#include "check/ByteCensus.h"
#include "check/ItemLines.h"
#include "input/ChunkSizes.h"
#include "input/StringSource.h"

namespace kova {
namespace {

TEST(CountTextItems, CommasOutsideQuotesPartTheItems) {
    struct Case {
        std::string_view text;
        std::size_t items;
    };
    // A quote opens a quoted item only at the item's start, so the comma in a"b,c" still parts.
    // Text right after a closing quote begins another item: "abc"def,x has three. An empty text is
    // one empty item.
    const Case cases[] = {
        {"", 1},          {"a", 1},           {"a,", 2},          {",", 2},
        {"a,b,c", 3},     {"\"a,b\",c", 2},   {"\"a,b\"  ,c", 2}, {"\"abc\"def,x", 3},
        {"  \"a", 1},     {"a\"b,c\",d", 3},  {"\"\"", 1},        {"9,\"x,y\"", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(countTextItems(c.text), c.items);
    }
}

// Writes each tally as count@offset of the first, counted from 0, and leaves out kinds that did
// not occur.
std::string tallyOf(const std::string& bytes, const std::vector<std::size_t>& chunks) {
    StringSource source(bytes, chunks);
    ByteCensus census(source);
    census.readToEnd();
    std::string out;
    const auto add = [&](std::string_view name, const ByteCensus::Tally& tally) {
        if (tally.count == 0) return;
        out += std::string(name) + ' ' + std::to_string(tally.count) + '@' + std::to_string(tally.first) + ' ';
    };
    add("NUL", census.nulBytes());
    add("CRLF", census.lineEnds(ByteCensus::LineEnd::CrLf));
    add("CR", census.lineEnds(ByteCensus::LineEnd::Cr));
    add("LF", census.lineEnds(ByteCensus::LineEnd::Lf));
    if (census.dataEndMark()) out += "1Ah@" + std::to_string(*census.dataEndMark()) + ' ';
    out += "of " + std::to_string(census.bytesSeen());
    return out;
}

TEST(ByteCensus, CountsWhatTheScannerPassesOverUpToTheFirst1Ah) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* tally;
    };
    // After a 1Ah the tallies stop but bytesSeen goes on, to 7 in the fifth case.
    const Case cases[] = {
        {"CR LF lines", "a\r\nb\r\n", "CRLF 2@1 of 6"},
        {"CR alone, LF alone", "a\rb\nc\r", "CR 2@1 LF 1@3 of 6"},
        {"LF then CR is two kinds", "a\n\rb", "CR 1@2 LF 1@1 of 4"},
        {"NULs", std::string("a\0b\0\r\n", 6), "NUL 2@1 CRLF 1@4 of 6"},
        {"nothing counted after a 1Ah", std::string("a\r\n\x1A\0\n\r", 7), "CRLF 1@1 1Ah@3 of 7"},
        {"a CR right before the 1Ah", "a\r\x1A\n", "CR 1@1 1Ah@2 of 4"},
        {"a CR at the very end", "a\r", "CR 1@1 of 2"},
    };
    for (const Case& c : cases) {
        // A cut between CR and LF must still give one CRLF.
        for (const auto& plan : kova::testing::chunkPlans()) {
            SCOPED_TRACE(std::string(c.name) + ", " + plan.name);
            EXPECT_EQ(tallyOf(c.bytes, plan.sizes), c.tally);
        }
    }
}

}  // namespace
}  // namespace kova
