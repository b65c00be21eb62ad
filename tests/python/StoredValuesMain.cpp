// kova-stored-values FILE [HORIZON]: the stored singles of a weather file's
// run, taken from the station's run itself and not through the library, for
// the Python tests to hold the module's arrays to. One line per hour and per
// day, each single as the hexadecimal of its bits:
//   H DATE STA CALDATE HR DOY RS T U TD RN G H LE ETO
//   D DATE DOY RS TX TN U2 TD RN G H LE ETO
//   E NUMBER LINE RECORD FIELD TEXT       (when the run ended with an error)
// DATE and TEXT are the bytes as read, in hexadecimal ("-" when empty).
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/RunError.h"
#include "input/NumberParse.h"
#include "station/ErrorPlace.h"
#include "station/StationOutput.h"
#include "station/StationRun.h"

namespace {

using namespace kova;

std::string hexOf(std::string_view bytes) {
    if (bytes.empty()) return "-";
    std::string text;
    char pair[3];
    for (const char c : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(c));
        text += pair;
    }
    return text;
}

void printSingle(float value) { std::printf(" %08x", std::bit_cast<std::uint32_t>(value)); }

class Printer final : public StationOutput {
public:
    void hour(const HourRecord& record, std::string_view dateField, std::string_view) override {
        std::printf("H %s", hexOf(dateField).c_str());
        for (const float value : record.values) printSingle(value);
        std::printf("\n");
    }
    void day(const DaySummary& s, std::string_view dateField, std::string_view, float doy) override {
        std::printf("D %s", hexOf(dateField).c_str());
        for (const float value : {doy, s.Rs, s.Tx, s.Tn, s.U2, s.Td, s.Rn, s.G, s.H, s.LE, s.ETo}) printSingle(value);
        std::printf("\n");
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: kova-stored-values FILE [HORIZON]\n");
        return 2;
    }
    RunSettings settings;
    settings.baseName = "station";
    settings.inputFileName = argv[1];
    settings.horizonAngle = argc == 3 ? parseSingle(argv[2]) : 15.0f;

    RunPosition position;
    Printer printer;
    StationRun run(position);
    try {
        run.initModel();
        run.open(settings, {&printer});
        run.start(settings.horizonAngle);
        while (run.nextRecord()) {
        }
        run.close();
    } catch (const RunError& error) {
        const ErrorPlace place = placeOfError(run, error, position);
        std::printf("E %d %llu %llu %s %s\n", error.code(), static_cast<unsigned long long>(place.line),
                    static_cast<unsigned long long>(place.record),
                    place.field ? std::string(*place.field).c_str() : "-", hexOf(place.text).c_str());
    }
    return 0;
}
