// Writes a sample pair of tidy files for the reader checks of
// check_tidy_csv.py, and prints what each row holds:
//   kova-tidy-sample DIR
// writes DIR/sample-hourly.csv and DIR/sample-daily.csv and prints one line
// per row, "hour" or "day", the date text's bytes in hex ("-" for none), and
// the bit patterns of the row's numbers in column order.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tidy/TidyWriter.h"

namespace {

using kova::DaySummary;
using kova::HourRecord;

// Date texts of every kind: read as dates or not, right-aligned, needing
// quotes, and every byte from 80h up, with control bytes and a NUL.
std::vector<std::string> sampleDates() {
    std::vector<std::string> dates = {
        "7/14/2003",   "  7/15/2003",      "Nov 08, 2011", "2011-11-09",
        "9 Nov 2011",  "say \"hi\", twice", "",             " 7/16/03 ",
        "n.d.",        "150703",
    };
    for (int start = 0x80; start < 0x100; start += 32) {
        std::string text;
        for (int code = start; code < start + 32; ++code) text.push_back(static_cast<char>(code));
        dates.push_back(text);
    }
    std::string controls = " \x01\t\n\r\x1A\x7F";
    controls.push_back('\0');
    controls += "x ";
    dates.push_back(controls);
    return dates;
}

std::string hexOf(const std::string& text) {
    if (text.empty()) return "-";
    std::string hex;
    char digits[3];
    for (const char c : text) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
        hex += digits;
    }
    return hex;
}

// Any finite single: all bit patterns but infinities and NaN.
float anyFinite(std::mt19937& random) {
    for (;;) {
        const std::uint32_t bits = random();
        if ((bits & 0x7F800000u) != 0x7F800000u) return std::bit_cast<float>(bits);
    }
}

// Values of the kind a run stores, some of them whole, most not.
float plausible(std::mt19937& random, float low, float high) {
    std::uniform_real_distribution<float> spread(low, high);
    return spread(random);
}

void printRow(const char* kind, const std::string& date, const std::vector<float>& values) {
    std::printf("%s %s", kind, hexOf(date).c_str());
    for (const float value : values) std::printf(" %08x", std::bit_cast<std::uint32_t>(value));
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kova-tidy-sample DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    using S = HourRecord::Slot;
    const HourRecord::Slot written[] = {S::Sta, S::Hr, S::Doy, S::Rs, S::T,  S::U,
                                        S::Td,  S::Rn, S::G,   S::H,  S::Le, S::Eto};
    try {
        kova::TidyWriter writer("sample", dir + "/sample-hourly.csv", dir + "/sample-daily.csv");
        std::mt19937 random(195);
        const std::vector<std::string> dates = sampleDates();
        // Every date a day, and the last day left open after five hours.
        for (std::size_t day = 0; day <= dates.size(); ++day) {
            const std::string& date = dates[day % dates.size()];
            const int hours = day < dates.size() ? 24 : 5;
            for (int hour = 1; hour <= hours; ++hour) {
                HourRecord r;
                r[S::Sta] = 1.0f;
                r[S::Hr] = static_cast<float>(hour);
                r[S::Doy] = static_cast<float>(195 + day);
                const bool wild = day % 3 == 1;
                r[S::Rs] = wild ? anyFinite(random) : plausible(random, 0.0f, 1000.0f);
                r[S::T] = wild ? anyFinite(random) : plausible(random, -10.0f, 40.0f);
                r[S::U] = wild ? anyFinite(random) : plausible(random, 0.0f, 10.0f);
                r[S::Td] = wild ? anyFinite(random) : plausible(random, -20.0f, 20.0f);
                for (const S slot : {S::Rn, S::G, S::H, S::Le, S::Eto}) r[slot] = anyFinite(random);
                if (hour == 2) r[S::G] = -0.0f;
                if (hour == 3) r[S::H] = 1e-45f;
                if (hour == 4) r[S::Le] = 1e10f;
                if (hour == 5) r[S::Rs] = 0.0f;
                if (hour == 6) r[S::Sta] = 16777216.0f;
                writer.writeHour(r, date);
                std::vector<float> values;
                for (const S slot : written) values.push_back(r[slot]);
                printRow("hour", date, values);
            }
            if (hours == 24) {
                DaySummary s;
                for (float* value : {&s.Rs, &s.Tx, &s.Tn, &s.U2, &s.Td, &s.Rn, &s.G, &s.H, &s.LE,
                                     &s.ETo}) {
                    *value = anyFinite(random);
                }
                const float doy = static_cast<float>(195 + day);
                writer.writeDay(s, date, doy);
                printRow("day", date,
                         {doy, s.Rs, s.Tx, s.Tn, s.U2, s.Td, s.Rn, s.G, s.H, s.LE, s.ETo});
            }
        }
        writer.close();
    } catch (const kova::RunError& error) {
        std::fprintf(stderr, "error %d: %s\n", error.code(), error.what());
        return 1;
    }
    return 0;
}
