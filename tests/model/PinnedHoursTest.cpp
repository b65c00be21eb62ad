// Every stored single of the three hourly stages, to the bit, for hours spread
// over both hemispheres, the seasons, day and night, high and low stations.
// Rounding an intermediate to single that should stay extended, or a constant
// taken at another precision, moves some of these bits.
#include <array>
#include <bit>
#include <cstdint>

#include <gtest/gtest.h>

#include "HourChain.h"
#include "StoredBits.h"
#include "SyntheticYear.h"
#include "common/DefaultHorizon.h"
#include "model/DailySummary.h"
#include "model/StationModel.h"

namespace kova {
namespace {

// One hour's site and weather with the singles it has to produce. The table fills both parts by
// position: latitude, longitude, standard meridian and elevation, then day, hour, radiation,
// temperature, wind and dew point. Swapping two numbers therefore still compiles but pins a
// different hour.
struct PinnedHour {
    struct {
        float latitude, longitude, standardMeridian, elevation;
    } site;
    test::Weather weather;
    // Bit patterns in the order of test::storedBits, which test::storedNames follows too, so
    // adding or moving a stored value there means editing the rows below. In the first entry the
    // radiation 950 becomes 950 x 0.0036 = 3.42, the twelfth word, 0x405AE147.
    std::array<std::uint32_t, test::storedCount> bits;
};

// Each hour is the first of its run (cloudiness carry 1.0), horizon angle 15.
const PinnedHour pinnedHours[] = {
        {{-33.9f, -18.5f, -15, 42}, {15, 14, 950, 27.5f, 4.2f, 12.1f},
         {0x3F84157F, 0xBEBD8CEE, 0xBE1E7E64, 0x3ED397D0, 0x3E909287, 0x3F0B4E8D,
          0x3E7387D2, 0x40939593, 0x3F691278, 0x3F9279CB, 0x428321C5, 0x405AE147,
          0x406AF618, 0x3FB4B726, 0x3E31D186, 0x405D9FD6, 0x3F7BB86F, 0x4028899F,
          0xBE91B6B3, 0x401652C9, 0x401BE89C, 0x3D8A22DB, 0x42480000, 0x42461862,
          0x3E0ACCDE, 0x3E5BC3CF, 0x3E708475, 0x3F082751, 0x3E667863, 0x3F41C56A,
          0x3FEC0530, 0x3E8A3F4E, 0x44231C7F, 0x42827D32, 0x42960206, 0x44000C98}},
        {{-33.9f, -18.5f, -15, 42}, {196, 8, 60, 9.3f, 1.1f, 7.8f},
         {0x3F77C773, 0x3EBFC90C, 0xBDBFAFB7, 0xBF921D0B, 0xBFA2DE5D, 0xBF815BB9,
          0x3CF9E96D, 0x3F0E0E34, 0x3DF086EE, 0x3DF1155E, 0x40D7D442, 0x3E5D2F1A,
          0x3F95F4E8, 0x3F877486, 0x3E48AF27, 0x00000000, 0x3F800000, 0x3E2A4FCA,
          0xBE8247D3, 0xBDB47FB8, 0x401EA8A2, 0x3D87BDE6, 0x43480000, 0x433D1746,
          0x3E0BA84D, 0x3DA1B9A2, 0xBD347FB8, 0xBBD596F1, 0x3BA4BACE, 0xBAC3708C,
          0xBB724068, 0xBD255BB2, 0xC1C3DA96, 0xC143DA96, 0xC1336CD4, 0xBF836E0E}},
        {{60.2f, -24.9f, -30, 51}, {355, 13, 20, -8.4f, 3.0f, -10.2f},
         {0x3F84295D, 0xBED16671, 0x3C8C827B, 0x3D3DF280, 0xBDAD1BE5, 0x3E358732,
          0x3CE9FE36, 0x3F0DE33E, 0x3DE21BCE, 0x3DE2920C, 0x40CAD622, 0x3D9374BC,
          0x3EA5EE92, 0x3E8FFAC9, 0x3E881192, 0x00000000, 0x3F800000, 0x3D63150D,
          0xBE885FC8, 0xBE57FA4D, 0x40215551, 0x3D8559EA, 0x43480000, 0x428AAAAB,
          0x3E81812A, 0x3CCFB32B, 0xBDD7FA4D, 0xBB79C7FB, 0x3B89E5EB, 0x39D01ED8,
          0x3A8328C2, 0xBDDA06F0, 0xC26A59D1, 0xC1EA59D1, 0xC1EC9315, 0x3E8E511D}},
        {{60.2f, -24.9f, -30, 51}, {172, 23, 2, 14, 0.4f, 11.9f},
         {0x3F77B08B, 0x3ED16873, 0xBCCCCCD9, 0x4029D033, 0x40216F8A, 0x403230DC,
          0xBC7220D0, 0xBE8994D5, 0xBD6BEC02, 0xBD6C0D74, 0xC0535342, 0x3BEBEDFA,
          0x3FCC9F16, 0x3FB2590A, 0x3E32F01F, 0x00000000, 0x3F800000, 0x3BB5AA71,
          0xBE782E3F, 0xBE7280EB, 0x401DF2D3, 0x3D883578, 0x43480000, 0x43D00000,
          0x3DC9B1A3, 0x3DD480A3, 0xBDF280EB, 0xBCC9A6A4, 0x3B641F73, 0xBCAD22B6,
          0xBD55A506, 0xBD87AE68, 0xC283910E, 0xC203910E, 0xC193393E, 0xC167D1BB}},
        {{0.5f, 78.5f, 75, 2850}, {80, 12, 1010, 19, 2.5f, 8},
         {0x3F80D01B, 0xBBAC647D, 0xBE05DD7B, 0xBE67A491, 0xBEB6D792, 0xBDC333FD,
          0x3E823D9B, 0x4099F28B, 0x3F7973FD, 0x3FAC0D32, 0x429A074F, 0x4068B439,
          0x400CA218, 0x3F89507E, 0x3E47ACEF, 0x4078789E, 0x3F6A11C2, 0x40332E9C,
          0xBE87A911, 0x4022397A, 0x401D316A, 0x3D434D15, 0x42480000, 0x42A66666,
          0x3D9C55B4, 0x3E0C682B, 0x3E81C795, 0x3F18BDA6, 0x3DA2FB9E, 0x3F2D1D1A,
          0x3FD49886, 0x3F1ED112, 0x4430065E, 0x428CD1E5, 0x432C53C0, 0x43E6AE63}},
        {{40, 105, 105, 1500}, {180, 10, 820, 26, 5.5f, 6},
         {0x3F778F50, 0x3ECF6C90, 0xBD566609, 0xBF2B0F49, 0xBF4C91EE, 0xBF098CA4,
          0x3E57A4AC, 0x4074EF9B, 0x3F4E53E7, 0x3F6FF373, 0x4256D0B6, 0x403CED91,
          0x405721D6, 0x3F6F6355, 0x3E518785, 0x403F0CD0, 0x3F7C294C, 0x4011797C,
          0xBEA897D0, 0x3FF8CD04, 0x401C22A2, 0x3D680533, 0x42480000, 0x421745D1,
          0x3E06B1CA, 0x3E4B8474, 0x3E470A6A, 0x3EDCECF0, 0x3E9101E9, 0x3F36F76C,
          0x3FDF2F0D, 0x3BBCA9C0, 0x4406FBAC, 0x4257F914, 0x3FCCB580, 0x43F22B80}},
        {{25, 110.5f, 105, 700}, {220, 17, 350, 41.2f, 6.1f, -2.3f},
         {0x3F79407D, 0x3E8DE404, 0xBDB4D5EB, 0x3F878CC0, 0x3F6D96DB, 0x3F984E12,
          0x3E11200C, 0x4025F72B, 0x3F0AE56D, 0x3F12CFF3, 0x42036EE6, 0x3FA147AE,
          0x40FB89BB, 0x3F040C50, 0x3E7532DD, 0x3FFD9865, 0x3F02314E, 0x3F785F06,
          0xBE7865F1, 0x3F3A458A, 0x4019D6A9, 0x3D8190C3, 0x42480000, 0x420864B9,
          0x3E1FC6D3, 0x3ED4B125, 0x3D95046F, 0x3E4ACD10, 0x3F158786, 0x3F483ACA,
          0x3FF0A610, 0xBF9CD392, 0x434A1E1F, 0x41A1B1B3, 0xC3AA2AE8, 0x44028F6E}},
        {{45, 0, 0, -20}, {366, 9, 120, 2, 0.5f, 1.5f},
         {0x3F84392F, 0xBECD50EF, 0xBD8A5D30, 0xBF6F19A7, 0xBF884E26, 0xBF4D9702,
          0x3CEBE54E, 0x3F0F1BBA, 0x3DE386A3, 0x3DE3FF20, 0x40CC1CF7, 0x3EDD2F1A,
          0x3F34A4EB, 0x3F2E480F, 0x3E65DFBA, 0x00000000, 0x3F800000, 0x3EAA4FCA,
          0xBE8663EB, 0x3D8FAF7C, 0x401FC304, 0x3D87C89C, 0x42480000, 0x43D00000,
          0x3D981A91, 0x3D4EE37B, 0x3BE5E593, 0x3C27C25D, 0x3A68E4BE, 0x3C3650A9,
          0x3CE38DF7, 0x3D10DB4A, 0x419BE8A3, 0x3FF97437, 0x411D2DF3, 0x40F6E999}},
};

TEST(PinnedHours, EveryStoredSingleToTheBit) {
    for (const PinnedHour& p : pinnedHours) {
        SCOPED_TRACE(testing::Message() << "latitude " << p.site.latitude << ", day "
                                        << p.weather.doy << ", hour " << p.weather.hr);
        // A fresh run per entry gives it the starting carry. With one shared run, the second
        // entry, whose sun stands at only 6.7 degrees, would inherit the first entry's cloudiness
        // of about 0.983 instead of the pinned 0x3F800000, which is 1.0.
        test::ModelRun run(test::station(p.site.latitude, p.site.longitude,
                                         p.site.standardMeridian, p.site.elevation));
        // Compared as integers because float equality would accept -0 for +0 and would reject a
        // NaN even with identical bits.
        const std::array<std::uint32_t, test::storedCount> bits = test::storedBits(run.hour(p.weather));
        for (std::size_t i = 0; i < test::storedCount; ++i) {
            // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one failing hour
            // lists the stored values that moved, which helps to find the first stage that
            // differs.
            EXPECT_EQ(bits[i], p.bits[i])
                << test::storedNames[i] << " = " << std::bit_cast<float>(bits[i]);
        }
    }
}

// FNV-1a over 32-bit words.
class Digest {
public:
    // The xor comes before the multiplication, and the product wraps modulo 2^64. Both steps are
    // reversible for a given word, so a change in a single word cannot be cancelled by the equal
    // words after it; the order of the words counts as well.
    void add(std::uint32_t word) { value_ = (value_ ^ word) * 0x100000001B3u; }
    // Hashes the bit pattern, so +0 and -0 give different digests. With these two overloads an int
    // or double argument is ambiguous and does not compile, which keeps a value from being
    // converted silently.
    void add(float value) { add(std::bit_cast<std::uint32_t>(value)); }
    std::uint64_t value() const { return value_; }

private:
    // The FNV starting value, and what value() returns when nothing has been added.
    std::uint64_t value_ = 0xCBF29CE484222325u;
};

// The same over a year of hours with its day closes, stepped through the
// station model as the run steps them, for slips that change a stored single
// only now and then. The digest covers every stored single of every hour and
// the ten values of every day.
std::uint64_t digestOfYear(const SiteParams& where) {
    // One model serves the whole year, so the cloudiness carry and the day's sums pass from hour
    // to hour. A slip in one hour can then also show up in later ones.
    StationModel model;
    // A local copy, because the caller's parameters are const and setSite is handed an object it
    // may write to.
    SiteParams site = where;
    model.setSite(site, defaultHorizonAngle);
    Digest digest;
    // Days and hours must run in time order: an hour with a low sun uses the cloudiness left by an
    // earlier one, and hour 24 closes the day.
    for (int day = 1; day <= 365; ++day) {
        for (int hour = 1; hour <= 24; ++hour) {
            test::Hour h;
            h.record = test::recordOf(test::syntheticHour(day, hour));
            const HourStep step = model.step(h.record);
            h.sun = step.sun;
            h.radiation = step.radiation;
            h.eto = step.eto;
            // The hour's words go in before the values of the day it may close. Changing this
            // order, or the order inside storedBits, changes both expected digests although no
            // computed number has moved.
            for (const std::uint32_t word : test::storedBits(h)) digest.add(word);
            // Filled only by an hour that closes a day; the other hours add just their own words.
            if (step.day) {
                const DaySummary& d = *step.day;
                // The sequence is part of the digest. The summary's counts of hours and lacking
                // hours are not in it, so a change to those goes unnoticed here.
                for (const float value :
                     {d.Rs, d.Tx, d.Tn, d.U2, d.Td, d.Rn, d.G, d.H, d.LE, d.ETo}) {
                    digest.add(value);
                }
            }
        }
    }
    return digest.value();
}

// One station in each hemisphere, both also present among the pinned hours. A mismatch says only
// that some bit moved somewhere in the year; the test of single hours names the value when it is
// affected too.
TEST(PinnedHours, AYearOfHoursToTheBit) {
    EXPECT_EQ(digestOfYear(test::station(40, 105, 105, 1500)), 0xA41871BCC4F0EA26u);
    EXPECT_EQ(digestOfYear(test::station(-33.9f, -18.5f, -15, 42)), 0x3AC88CBE09C42B1Fu);
}

}  // namespace
}  // namespace kova
