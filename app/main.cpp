// kova: hourly reference evapotranspiration from one weather station's file.
#include "app/CommandLine.h"
#include "app/Console.h"
#include "app/RunController.h"

int main(int argc, char** argv) {
    if (argc > 1) return kova::answerCommandLine(argc, argv);
    kova::Console console;
    kova::RunController run(console);
    return run.run();
}
