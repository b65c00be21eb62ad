#include "bench/input/WeatherGenerator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <random>

namespace kova::weathergen {
namespace {

constexpr double pi = std::numbers::pi;

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int month, int year) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

int dayOfYear(const CalendarDate& date) {
    int day = date.day;
    for (int month = 1; month < date.month; ++month) day += daysInMonth(month, date.year);
    return day;
}

CalendarDate nextDay(CalendarDate date) {
    if (++date.day > daysInMonth(date.month, date.year)) {
        date.day = 1;
        if (++date.month > 12) {
            date.month = 1;
            ++date.year;
        }
    }
    return date;
}

// 0 for Sunday, 1 for Monday, ... (Sakamoto's rule).
int dayOfWeek(const CalendarDate& date) {
    constexpr int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int year = date.month < 3 ? date.year - 1 : date.year;
    return (year + year / 4 - year / 100 + year / 400 + offsets[date.month - 1] + date.day) % 7;
}

// The day of the month of the `nth` Sunday of a month.
int nthSunday(int nth, int month, int year) {
    const int first = dayOfWeek(CalendarDate{month, 1, year});
    return 1 + (7 - first) % 7 + 7 * (nth - 1);
}

// Whether the whole day keeps daylight-saving time (the days of the change
// count as the time they end in).
bool keepsDaylightTime(const CalendarDate& date) {
    const int start = dayOfYear(CalendarDate{3, nthSunday(2, 3, date.year), date.year});
    const int end = dayOfYear(CalendarDate{11, nthSunday(1, 11, date.year), date.year});
    const int day = dayOfYear(date);
    return day >= start && day < end;
}

// Our own mapping of the engine's bits to ranges, the same on every library.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    double uniform(double low, double high) {
        return low + (high - low) * (static_cast<double>(engine_() >> 11) * 0x1.0p-53);
    }
    // Roughly normal: the mean of four uniforms, scaled to the spread.
    double noise(double spread) {
        double sum = 0.0;
        for (int i = 0; i < 4; ++i) sum += uniform(-1.0, 1.0);
        return sum * 0.5 * spread;
    }

private:
    std::mt19937_64 engine_;
};

// What sets one day's course.
struct DayWeather {
    double skyClearness = 1.0;  // share of clear-sky radiation, about 1 on clear days
    bool cloudy = false;
    bool broken = false;   // broken cloud: the sun now hidden, now lifted by the clouds' lit sides
    double maxT = 31.0;    // [degC], at mid-afternoon
    double minT = 14.0;    // [degC], near dawn
    double dewPoint = 9.0; // [degC]
    double calmWind = 1.2; // night-time wind [m/s]
    double windRise = 2.2; // how much the afternoon wind adds [m/s]
};

class DaySequence {
public:
    DaySequence(Random& random, bool brokenCloud) : random_(random), brokenCloud_(brokenCloud) {}

    DayWeather next() {
        DayWeather day;
        day.cloudy = random_.uniform(0.0, 1.0) < 0.12;
        if (brokenCloud_) day.broken = !day.cloudy && random_.uniform(0.0, 1.0) < 0.2;
        heat_ = std::clamp(heat_ + random_.noise(1.5), -4.0, 4.0);
        moisture_ = std::clamp(moisture_ + random_.noise(1.0), -3.0, 3.0);
        day.skyClearness = day.cloudy ? random_.uniform(0.3, 0.55) : random_.uniform(0.93, 1.0);
        day.maxT = 31.0 + heat_ - (day.cloudy ? 7.0 : 0.0) + random_.noise(0.8);
        day.minT = day.maxT - (day.cloudy ? 8.0 : 16.0) + random_.noise(1.2);
        day.dewPoint = 9.0 + moisture_ + (day.cloudy ? 2.5 : 0.0);
        day.calmWind = std::max(0.4, 1.2 + random_.noise(0.4));
        day.windRise = std::max(0.5, (day.cloudy ? 3.0 : 2.2) + random_.noise(0.8));
        return day;
    }

private:
    Random& random_;
    bool brokenCloud_ = false;
    double heat_ = 0.0;
    double moisture_ = 0.0;
};

// Air temperature at local time t [h]: a rise from the dawn minimum to the
// mid-afternoon maximum, then a fall to the next dawn.
double airTemperature(double t, const DayWeather& previous, const DayWeather& day, const DayWeather& next) {
    constexpr double dawn = 5.5;
    constexpr double afternoon = 15.0;
    constexpr double night = dawn + 24.0 - afternoon;
    if (t < dawn) {
        const double share = (1.0 + std::cos(pi * (t + 24.0 - afternoon) / night)) / 2.0;
        return day.minT + (previous.maxT - day.minT) * share;
    }
    if (t <= afternoon) {
        const double share = (1.0 - std::cos(pi * (t - dawn) / (afternoon - dawn))) / 2.0;
        return day.minT + (day.maxT - day.minT) * share;
    }
    const double share = (1.0 + std::cos(pi * (t - afternoon) / night)) / 2.0;
    return next.minT + (day.maxT - next.minT) * share;
}

// Sine of the sun's altitude at local standard time t [h] on day `doy`.
double sunAltitudeSine(double t, int doy, const WeatherSettings& site) {
    const double declination = 0.409 * std::sin(2.0 * pi * doy / 365.0 - 1.39);
    const double b = 2.0 * pi * (doy - 81) / 364.0;
    const double equationOfTime = 0.1645 * std::sin(2.0 * b) - 0.1255 * std::cos(b) - 0.025 * std::sin(b);
    const double solarTime = t + (site.standardMeridian - site.longitude) / 15.0 + equationOfTime;
    const double hourAngle = pi / 12.0 * (solarTime - 12.0);
    const double latitude = site.latitude * pi / 180.0;
    return std::sin(latitude) * std::sin(declination) +
           std::cos(latitude) * std::cos(declination) * std::cos(hourAngle);
}

// Clear-sky radiation [W/m2] with the sun's altitude sine `sine` on day `doy`.
double clearSkyRadiation(double sine, int doy, const WeatherSettings& site) {
    const double toTheAtmosphere = 1367.0 * (1.0 + 0.033 * std::cos(2.0 * pi * doy / 365.0)) * sine;
    return toTheAtmosphere * (0.74 + 2.0e-5 * site.elevation) * std::pow(sine, 0.12);
}

// Measured solar radiation [W/m2] over the hour that ends at hour `end` of
// local standard time.
double solarRadiation(double end, int doy, const DayWeather& day, const WeatherSettings& site, Random& random) {
    const double sine = sunAltitudeSine(end - 0.5, doy, site);
    if (sine <= 0.0) return 0.0;
    const double clearSky = clearSkyRadiation(sine, doy, site);
    const double passing = day.cloudy ? random.uniform(0.6, 1.4) : random.uniform(0.97, 1.0);
    return std::max(0.0, clearSky * day.skyClearness * passing);
}

// The same, as a real sky gives it: the mean over the hour of the sunlit
// minutes, broken cloud, and a sensor's zero at night.
double realSolarRadiation(double end, int doy, const DayWeather& day, const WeatherSettings& site,
                          Random& random) {
    constexpr int steps = 12;
    double sum = 0.0;
    for (int step = 0; step < steps; ++step) {
        const double sine = sunAltitudeSine(end - 1.0 + (step + 0.5) / steps, doy, site);
        if (sine > 0.0) sum += clearSkyRadiation(sine, doy, site);
    }
    const double clearSky = sum / steps;
    if (clearSky < 1.0) return random.uniform(0.0, 1.0) < 0.3 ? random.uniform(0.0, 5.0) : 0.0;
    double passing = day.cloudy ? random.uniform(0.6, 1.4) : random.uniform(0.97, 1.0);
    if (day.broken) passing = random.uniform(0.0, 1.0) < 0.4 ? random.uniform(0.35, 0.8) : random.uniform(1.0, 1.19);
    const double clearness = day.broken ? 1.0 : day.skyClearness;
    return std::max(0.0, clearSky * clearness * passing);
}

// How many hours late the logger's clock runs on this date.
double clockLate(const CalendarDate& date, const WeatherSettings& settings) {
    double late = 0.0;
    const int day = dayOfYear(date);
    if (settings.shiftDays > 0 && day >= settings.shiftFromDay && day < settings.shiftFromDay + settings.shiftDays) {
        late += settings.clockShiftHours;
    }
    if (settings.daylightClock && keepsDaylightTime(date)) late += 1.0;
    return late;
}

class RecordWriter {
public:
    explicit RecordWriter(std::string& out) : out_(out) {}

    void number(double value, int decimals) {
        const double scale = decimals == 0 ? 1.0 : (decimals == 1 ? 10.0 : 100.0);
        double rounded = std::round(value * scale) / scale;
        if (rounded == 0.0) rounded = 0.0;  // no "-0.0"
        char digits[32];
        const auto result = std::to_chars(digits, digits + sizeof digits, rounded, std::chars_format::fixed, decimals);
        out_.append(digits, result.ptr);
    }
    void integer(long value) {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        out_.append(digits, result.ptr);
    }
    void text(std::string_view text) { out_.append(text); }
    void comma() { out_ += ','; }
    void lineEnd() { out_ += "\r\n"; }

private:
    std::string& out_;
};

}  // namespace

void generateWeather(const WeatherSettings& settings, const std::function<void(std::string_view)>& write) {
    constexpr std::size_t flushSize = 1 << 20;
    std::string out;
    out.reserve(flushSize + 256);
    RecordWriter line(out);

    line.text(settings.stationName);
    for (const double value : {settings.latitude, settings.longitude, settings.elevation, settings.standardMeridian}) {
        line.comma();
        line.number(value, value == std::round(value) ? 0 : 2);
    }
    line.text(",0,0,0");
    line.lineEnd();
    line.text("Sta,CalDate,Hr,DOY,Rs,T,U,Td");
    line.lineEnd();

    Random random(settings.seed);
    DaySequence days(random, settings.realisticSky);
    DayWeather previous = days.next();
    DayWeather day = days.next();
    DayWeather next = days.next();
    CalendarDate date = settings.start;
    int hour = 1;
    for (std::size_t record = 0; record < settings.records; ++record) {
        const int doy = dayOfYear(date);
        const double t = hour - 0.5;
        const double temperature = airTemperature(t, previous, day, next) + random.noise(0.25);
        const double daylight = std::max(0.0, std::sin(pi * (t - 8.0) / 12.0));
        const double wind = std::max(0.2, day.calmWind + day.windRise * (t > 8.0 && t < 20.0 ? daylight : 0.0) +
                                              random.noise(0.35));
        // The air's moisture drifts from one day's value to the next.
        const double drift = day.dewPoint + (next.dewPoint - day.dewPoint) * t / 24.0;
        const double dewPoint =
            std::min(temperature - 0.5, drift + 0.8 * std::sin(2.0 * pi * (t - 9.0) / 24.0) + random.noise(0.3));
        line.integer(settings.stationNumber);
        line.comma();
        line.integer(date.month);
        line.text("/");
        line.integer(date.day);
        line.text("/");
        line.integer(date.year);
        line.comma();
        line.integer(hour);
        line.comma();
        line.integer(doy);
        line.comma();
        // The hour measured when the clock showed `hour` ended at this standard time.
        const double measured = hour - clockLate(date, settings);
        line.number(settings.realisticSky ? realSolarRadiation(measured, doy, day, settings, random)
                                          : solarRadiation(measured, doy, day, settings, random),
                    0);
        line.comma();
        line.number(temperature, 1);
        line.comma();
        line.number(wind, 1);
        line.comma();
        line.number(dewPoint, 1);
        line.lineEnd();
        if (out.size() >= flushSize) {
            write(out);
            out.clear();
        }
        if (++hour > 24) {
            hour = 1;
            date = nextDay(date);
            previous = day;
            day = next;
            next = days.next();
        }
    }
    if (!out.empty()) write(out);
}

std::string generateWeather(const WeatherSettings& settings) {
    std::string text;
    generateWeather(settings, [&text](std::string_view piece) { text.append(piece); });
    return text;
}

}  // namespace kova::weathergen
