// The tall reference (0.5 m alfalfa, ETr): its coefficients in the hour, its
// agreement with a peer computing it its own way, and how it stands to the
// short reference hour by hour.
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HourChain.h"
#include "SyntheticYear.h"
#include "model/Coefficients.h"
#include "model/StationModel.h"

namespace kova {
namespace {

std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

// The radiation side of the hour given directly, as the ETo tests do.
HourlyEto tallHour(float netRadiation, float u) {
    SiteParams site = test::station(40, 105, 105, 0);
    site.pressure = 101.3f;
    RadiationBalance radiation;
    radiation.netRadiation = netRadiation;
    radiation.satVapourPressure = 2.0f;
    radiation.vapourPressure = 1.0f;
    HourRecord record = test::recordOf({180, 12, 0, 20, u, 5});
    return computeHourlyEto(record, radiation, site, coefficient::tallReference);
}

TEST(TallReference, SurfaceResistanceAndSoilHeatFluxByDayAndNight) {
    const HourlyEto day = tallHour(1.0f, 2);
    EXPECT_EQ(day.surfaceResistance, 30.0f);
    EXPECT_EQ(day.soilHeatFlux, 0.04f);
    const HourlyEto night = tallHour(-1.0f, 2);
    EXPECT_EQ(night.surfaceResistance, 200.0f);
    EXPECT_EQ(night.soilHeatFlux, -0.2f);
    EXPECT_EQ(tallHour(0.0f, 2).surfaceResistance, 200.0f);
}

TEST(TallReference, AerodynamicResistanceIs208Times37Over66OverTheLimitedWind) {
    struct Case {
        float u;
        std::uint32_t ra;
    };
    // 116.606064 / U, U limited below to 0.5: 233.21213, 58.303032, 29.151516.
    const Case cases[] = {{0.5f, 0x4369364Eu}, {0.0f, 0x4369364Eu}, {-1.0f, 0x4369364Eu},
                          {2.0f, 0x4269364Eu}, {4.0f, 0x41E9364Eu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u);
        EXPECT_EQ(bitsOf(tallHour(1.0f, c.u).aerodynamicResistance), c.ra);
    }
}

TEST(TallReference, AerodynamicTermTakesCn66) {
    // Everything but Cn the same: the terms stand as 66 to 37.
    SiteParams site = test::station(40, 105, 105, 0);
    site.pressure = 101.3f;
    RadiationBalance radiation;
    radiation.netRadiation = 1.0f;
    radiation.satVapourPressure = 2.0f;
    radiation.vapourPressure = 1.0f;
    ReferenceCoefficients onlyCn = coefficient::shortReference;
    onlyCn.windCoefficient = coefficient::tallReference.windCoefficient;
    HourRecord record = test::recordOf({180, 12, 0, 20, 2, 5});
    const float shortTerm = computeHourlyEto(record, radiation, site).aerodynamicTerm;
    const float tallTerm = computeHourlyEto(record, radiation, site, onlyCn).aerodynamicTerm;
    EXPECT_NEAR(tallTerm / shortTerm, 66.0 / 37.0, 1e-6);
}

// The hours of a station, each through the model of both references.
struct BothReferences {
    std::vector<HourStep> shortHours;
    std::vector<HourStep> tallHours;
};

BothReferences runBoth(const SiteParams& station, const std::vector<test::Weather>& hours) {
    BothReferences both;
    for (const Reference reference : {Reference::Short, Reference::Tall}) {
        StationModel model;
        SiteParams site = station;
        model.setSite(site, 15, reference);
        auto& out = reference == Reference::Tall ? both.tallHours : both.shortHours;
        for (const test::Weather& w : hours) {
            HourRecord record = test::recordOf(w);
            out.push_back(model.step(record));
        }
    }
    return both;
}

// The hours of refet's fixture with refet's values, its header lines left out.
struct RefetHour {
    test::Weather weather;
    double eto = 0;
    double etr = 0;
};

std::vector<RefetHour> refetHours() {
    std::ifstream file(KOVA_REFET_HOURS);
    std::vector<RefetHour> hours;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#' || line[0] == 'd') continue;
        std::istringstream fields(line);
        RefetHour h;
        char comma = 0;
        fields >> h.weather.doy >> comma >> h.weather.hr >> comma >> h.weather.rs >> comma >> h.weather.t >>
            comma >> h.weather.u >> comma >> h.weather.td >> comma >> h.eto >> comma >> h.etr;
        hours.push_back(h);
    }
    return hours;
}

// Two July days near Greeley, Colorado, computed by refet's Hourly(...,
// method='asce'): kova's ETr keeps to refet's etr() as its ETo keeps to
// refet's eto(), hour for hour and in the days' sums.
TEST(TallReference, KeepsToRefetAsTheShortReferenceDoes) {
    const std::vector<RefetHour> fixture = refetHours();
    ASSERT_EQ(fixture.size(), 48u);
    std::vector<test::Weather> weather;
    for (const RefetHour& h : fixture) weather.push_back(h.weather);
    const BothReferences both = runBoth(test::station(40.41f, 104.78f, 105, 1462.4f), weather);

    double shortWorst = 0, tallWorst = 0, shortSum = 0, tallSum = 0, etoSum = 0, etrSum = 0;
    for (std::size_t i = 0; i < fixture.size(); ++i) {
        const double eto = both.shortHours[i].eto.eto;
        const double etr = both.tallHours[i].eto.eto;
        shortWorst = std::max(shortWorst, std::fabs(eto - fixture[i].eto));
        tallWorst = std::max(tallWorst, std::fabs(etr - fixture[i].etr));
        shortSum += eto;
        tallSum += etr;
        etoSum += fixture[i].eto;
        etrSum += fixture[i].etr;
    }
    // The short reference keeps within 0.06 mm/h of refet's hours and 5 % of its sum.
    ASSERT_LT(shortWorst, 0.06);
    ASSERT_NEAR(shortSum / etoSum, 1.0, 0.05);
    // The tall one within the same, scaled to its larger values.
    EXPECT_LT(tallWorst, shortWorst * (etrSum / etoSum));
    EXPECT_NEAR(tallSum / etrSum, shortSum / etoSum, 0.01);
}

TEST(TallReference, AboveTheShortReferenceInEverySunlitHour) {
    std::vector<test::Weather> year;
    for (int day = 1; day <= 365; ++day) {
        for (int hour = 1; hour <= 24; ++hour) year.push_back(test::syntheticHour(day, hour));
    }
    const BothReferences both = runBoth(test::station(40, 105, 105, 1500), year);
    int sunlit = 0;
    for (std::size_t i = 0; i < year.size(); ++i) {
        if (both.shortHours[i].radiation.netRadiation <= 0.0f) continue;
        ++sunlit;
        SCOPED_TRACE(testing::Message() << "day " << year[i].doy << " hour " << year[i].hr);
        ASSERT_GT(both.tallHours[i].eto.eto, both.shortHours[i].eto.eto);
    }
    EXPECT_GT(sunlit, 3000);
}

// At night both surfaces have rs = 200 and the wind's term carries the hour:
// ETr / ETo is near the ratio of the aerodynamic terms' factors,
// (Cn / (Delta + gamma*)) tall over short, with Cn 66 against 37.
TEST(TallReference, WindyNightsStandAtTheResistanceRatio) {
    std::vector<test::Weather> year;
    for (int day = 1; day <= 365; ++day) {
        for (int hour = 1; hour <= 24; ++hour) year.push_back(test::syntheticHour(day, hour));
    }
    const BothReferences both = runBoth(test::station(40, 105, 105, 1500), year);
    int windyNights = 0;
    for (std::size_t i = 0; i < year.size(); ++i) {
        const HourlyEto& s = both.shortHours[i].eto;
        const HourlyEto& t = both.tallHours[i].eto;
        if (both.shortHours[i].radiation.netRadiation > 0.0f || year[i].u < 3.0f || s.eto < 0.02f) continue;
        ++windyNights;
        const double expected = (66.0 / (t.slope + t.gammaStar)) / (37.0 / (s.slope + s.gammaStar));
        SCOPED_TRACE(testing::Message() << "day " << year[i].doy << " hour " << year[i].hr);
        EXPECT_NEAR(t.eto / s.eto, expected, 0.1 * expected);
    }
    EXPECT_GT(windyNights, 100);
}

}  // namespace
}  // namespace kova
