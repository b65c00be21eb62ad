// consumer STATION.csv: the station's name, its hours and days, the ETo of
// its days, through the installed library; then what a missing file raises.
#include <cstdio>

#include <kova/kova.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const kova::StationSite site = kova::readSite(argv[1]);
    const kova::StationValues values = kova::computeFile(argv[1]);
    long double eto = 0;
    for (const kova::StationDay& day : values.days) eto += day.eto;
    std::printf("kova %s\n", KOVA_VERSION_STRING);
    std::printf("%s: %zu hours, %zu days, %.2Lf mm\n", site.name.c_str(), values.hours.size(), values.days.size(), eto);
    try {
        (void)kova::computeFile("no-such-station.csv");
    } catch (const kova::FileMissing& missing) {
        std::printf("%s\n", missing.what());
    }
    return values.error ? 1 : 0;
}
