// kova: hourly reference evapotranspiration from weather stations' files.
// With no arguments, the interactive run of one station; with arguments,
// one of the commands.
#include "app/Console.h"
#include "app/RunController.h"
#include "cli/CommandLine.h"

int main(int argc, char** argv) {
    if (argc > 1) return kova::answerCommandLine(argc, argv);
    kova::Console console;
    kova::RunController run(console);
    return run.run();
}
