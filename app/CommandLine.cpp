/*
 * Tells the options apart by exact comparison, each branch printing its text and handing back an
 * exit status at once.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <string_view>

namespace kova {
namespace {

// The default angle and the file endings are plain text here, so a change to them in the run needs
// one here too.
constexpr std::string_view usage =
    "Usage: kova\n"
    "\n"
    "Computes hourly reference evapotranspiration (ETo, mm/h) for a short-grass\n"
    "surface, with each hour's energy balance (Rn, G, H, LE) and daily totals,\n"
    "from one weather station's hourly file in the current directory.\n"
    "\n"
    "Run it with no arguments in the directory that holds the weather files. It\n"
    "lists the .csv files, asks for the name of one (without .csv) and for the\n"
    "sun's horizon angle below which an hour counts as night (15 degrees when\n"
    "left empty), shows one line per hour and writes NAME.hly (hourly) and\n"
    "NAME.dly (daily) beside the weather file.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

}  // namespace

int answerCommandLine(int argc, const char* const* argv) {
    // The guard keeps a null argv[1] out of the string_view; the empty option then falls through
    // to the refusal.
    const std::string_view option = argc > 1 ? argv[1] : "";
    // An extra argument makes argc 3, so "--help x" is refused too.
    if (argc == 2 && (option == "--help" || option == "-h")) {
        std::fwrite(usage.data(), 1, usage.size(), stdout);
        return 0;
    }
    if (argc == 2 && option == "--version") {
        std::printf("kova %s\n", KOVA_VERSION);
        return 0;
    }
    std::fprintf(stderr, "kova: takes no arguments besides --help and --version\n"
                         "Try 'kova --help'.\n");
    return 2;
}

}  // namespace kova
