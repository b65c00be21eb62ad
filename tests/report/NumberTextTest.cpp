/*
 * Pins the text that a single takes in free format, then the title line built from a base name and
 * four site values. Table rows fix the sign position, the limit of seven significant digits and
 * the switch to an exponent. The title test reuses one site object, so a later expectation
 * includes the changes made before it.
 */
#include "report/NumberText.h"

#include <string>

#include <gtest/gtest.h>

namespace kova {
namespace {

struct TextCase {
    float value;
    const char* expected;
    const char* note;
};

// Plain notation holds while seven decimal places suffice: 0.0000001 ends at the seventh and stays
// plain, but 0.00000012 needs an eighth and turns into 1.2E-07.
TEST(NumberText, FreeFormatTextOfASingle) {
    const TextCase cases[] = {
        {0.0f, " 0", ""},
        {-0.0f, " 0", "negative zero"},
        {18.0f, " 18", ""},
        {120.0f, " 120", "integer zeros without a point"},
        {-8.0f, "-8", ""},
        {12.3456f, " 12.3456", ""},
        {-98.765f, "-98.765", ""},
        {36.81f, " 36.81", "stored as 36.81000137329102"},
        {45.123456f, " 45.12346", "seven digits"},
        {0.5f, " .5", "no zero before the point"},
        {-0.25f, "-.25", ""},
        {0.0001f, " .0001", "stored as 0.00009999999747378752"},
        {0.0000001f, " .0000001", "seventh decimal place"},
        {0.00000012f, " 1.2E-07", "eighth decimal place"},
        {0.00000001f, " 1E-08", ""},
        {1234567.0f, " 1234567", ""},
        {9999999.5f, " 1E+07", "stored as 10000000"},
        {12345678.0f, " 1.234568E+07", ""},
        {1.17549435E-38f, " 1.175494E-38", ""},
        {3.4E+38f, " 3.4E+38", ""},
        {-3.4E+38f, "-3.4E+38", "a negative exponential form"},
        {-1.2345678E-20f, "-1.234568E-20", "13 characters"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(NumberText(c.value), c.expected);
    }
}

TEST(BuildTitleLine, BaseNameAndTheFourSiteValues) {
    SiteParams site;
    site.latitude = 40.25f;
    site.longitude = 105.5f;
    site.elevation = 1500.0f;
    site.standardMeridian = 105.0f;
    site.pressure = 84.5f;    // derived values are not part of the line
    site.latitudeRad = 0.7f;
    // Two blanks stand before 40.25, one from the separator and one from the number's own sign
    // position, so -105.5 shows a single blank.
    EXPECT_EQ(buildTitleLine("site1", site), " site1,  40.25,  105.5,  1500,  105");

    site.longitude = -105.5f;
    site.standardMeridian = -105.0f;
    EXPECT_EQ(buildTitleLine("site1", site), " site1,  40.25, -105.5,  1500, -105");

    site.elevation = 0.0f;
    EXPECT_EQ(buildTitleLine("site1", site), " site1,  40.25, -105.5,  0, -105");
}

}  // namespace
}  // namespace kova
