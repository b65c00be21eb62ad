/*
 * Holds the three text helpers of the HTML report to tables of exact results: escaping markup,
 * showing single-byte text as UTF-8 glyphs, and turning a path into a link target. Each table runs
 * through one loop, which names the case at hand in a failure message.
 */
#include "htmlreport/HtmlText.h"

#include <string>

#include <gtest/gtest.h>

namespace kova {
namespace {

TEST(HtmlEscaped, TheFiveMarkupCharactersBecomeReferencesAndNothingElseChanges) {
    struct Case {
        std::string text;
        const char* escaped;
    };
    const Case cases[] = {
        {"plain text 1.5", "plain text 1.5"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"a\"b&c", "a&quot;b&amp;c"},
        {"it's", "it&#39;s"},
        {"&amp;", "&amp;amp;"},
        {"15\u00B0 \u2714", "15\u00B0 \u2714"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The text already in the string has to survive, as the function appends to its output and
        // does not replace it.
        std::string out = "kept:";
        appendHtmlEscaped(out, c.text);
        EXPECT_EQ(out, std::string("kept:") + c.escaped);
    }
}

TEST(PcText, BytesShowAsTheirGlyphsInUtf8AndMarkupIsEscaped) {
    struct Case {
        std::string bytes;
        const char* shown;
    };
    // A literal is split where a hex digit follows the escape, since "\x84dt" would take the d
    // into the number. The row of control bytes gives its length, 6, because its first byte is a
    // NUL.
    const Case cases[] = {
        {"7/14/2003", "7/14/2003"},
        {"St\x84" "dt", "St\u00E4dt"},
        {"45\xF8" "C", "45\u00B0C"},
        {std::string("\x00\x01\x09\x0A\x0D\x1F", 6), " \u263A\u25CB\u25D9\u266A\u25BC"},
        {"\x7F\xFF", "\u2302\u00A0"},
        {"<b>\"&'", "&lt;b&gt;&quot;&amp;&#39;"},
        {"\x80<\xFE", "\u00C7&lt;\u25A0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(pcText(c.bytes), c.shown);
    }
}

TEST(LinkHref, UnreservedAndSlashKeptEveryOtherByteEncodedFromItsRawValue) {
    struct Case {
        std::string path;
        const char* href;
    };
    // Bytes are encoded as they stand, so 84h gives %84 and not the two UTF-8 bytes of its glyph.
    // An encoded colon cannot form a scheme, and leading slashes shrink to one because a browser
    // reads "//host" as a host name.
    const Case cases[] = {
        {"out/north-farm_2.hly", "out/north-farm_2.hly"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b.hly", "a%20b.hly"},
        {"50%#1?.dly", "50%25%231%3F.dly"},
        {"a\"b&c<d>.csv", "a%22b%26c%3Cd%3E.csv"},
        {"out #1/x.hly", "out%20%231/x.hly"},
        {"St\x84" "dt\xFF.hly", "St%84dt%FF.hly"},
        {"back\\slash+plus=eq;semi:colon@at!'()*,", "back%5Cslash%2Bplus%3Deq%3Bsemi%3Acolon%40at%21%27%28%29%2A%2C"},
        {"javascript:alert(1)", "javascript%3Aalert%281%29"},
        {"../up/./here.hly", "../up/./here.hly"},
        {"/abs/x.hly", "/abs/x.hly"},
        {"//host/x.hly", "/host/x.hly"},
        {"///", "/"},
        {std::string("nul\x00.hly", 8), "nul%00.hly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(linkHref(c.path), c.href);
    }
}

}  // namespace
}  // namespace kova
