// What a `kova run` command line settles, before any file is touched.
#pragma once

#include <string>
#include <vector>

#include "common/DefaultHorizon.h"
#include "common/Reference.h"

namespace kova {

struct BatchSettings {
    std::vector<std::string> paths;  // as given: weather files and directories
    std::string horizonText{defaultHorizonText};  // as given; read as the interactive answer is
    float horizonAngle = defaultHorizonAngle;     // degrees
    unsigned jobs = 0;               // files run at once; 0: the processors this process may use
    std::string outDir;              // empty: beside each weather file
    std::string summaryPath;         // empty: no summary file
    bool quiet = false;
    bool tidy = false;               // NAME-hourly.csv and NAME-daily.csv too
    bool plot = false;               // NAME-daily and NAME-hourly charts too
    std::string plotFormat = "svg";  // svg or png
    std::string reportPath;          // empty: no network page
    bool check = false;              // the checker first, on each file
    Reference reference = Reference::Short;  // the surface the evapotranspiration is for
    std::vector<std::string> commandLine;  // the program's words as given, for the network page
    std::string layoutPath;          // empty: the fixed layout; else the layout file (TOML) of the files
};

}  // namespace kova
