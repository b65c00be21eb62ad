// A small stand-in for the run, for testing the console in a real terminal
// and with redirected streams: the screen set-up with the legend, some
// hourly-sized lines, one question, one key.
//
//   kova_console_probe [--lines N] [--prompt TEXT] [--line TEXT] [--pid-file PATH]
//                      [--stopped-file PATH] [--abort-after-answer]
//
// Exit status: 0 after the key or after Ctrl+C at the question, 128 plus the
// signal number after a stop signal, 255 after a run error.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "KeyNames.h"
#include "ScreenText.h"
#include "app/Console.h"
#include "app/Signals.h"
#include "common/RunError.h"

namespace {

std::string hourLine(int hour) {
    char line[128];
    std::snprintf(line, sizeof line,
                  "   2,   7/1/2003,%3d,182, 680, 38.0,  3.3, 13.8,445.7, 44.6,-86.4,487.6, 0.73", hour);
    return line;
}

struct Options {
    int lines = 0;
    std::string prompt = "Filename w/o ext. (.csv):    ";
    std::string extraLine;
    std::string pidFile;
    std::string stoppedFile;  // written when a stop signal ends the run in order
    bool abortAfterAnswer = false;
};

Options readOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        if (name == "--lines") options.lines = std::atoi(value), ++i;
        else if (name == "--prompt") options.prompt = value, ++i;
        else if (name == "--line") options.extraLine = value, ++i;
        else if (name == "--pid-file") options.pidFile = value, ++i;
        else if (name == "--stopped-file") options.stoppedFile = value, ++i;
        else if (name == "--abort-after-answer") options.abortAfterAnswer = true;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = readOptions(argc, argv);
    if (!options.pidFile.empty()) std::ofstream(options.pidFile) << getpid() << '\n';

    kova::Console console;
    try {
        console.setColours(15, 0);
        console.clearScreen();
        console.placeCursor(console.legendRow(), 1);
        console.writeText(kova::testing::legend);
        console.endLine();
        console.placeCursor(1, 1);
        if (!options.extraLine.empty()) console.writeLine(options.extraLine);
        for (int hour = 1; hour <= options.lines; ++hour) console.writeLine(hourLine(hour));

        const std::string answer = console.askLine(options.prompt);
        if (options.abortAfterAnswer) std::abort();
        console.writeLine(std::string("Answer: [").append(answer).append("]"));
        console.writeLine("Press any key to finish");
        const kova::Key key = console.waitKey();
        console.writeLine(std::string("Key: ").append(kova::keyName(key)));
        return 0;
    } catch (const kova::BreakRequested&) {
        if (console.bothAreTerminal()) {
            console.endLine();
            console.writeText("Hit any key to return to system");
            console.pauseBriefly();
            console.flushKeyboard();
            (void)console.waitKey();
            console.flushKeyboard();
            console.endLine();
        }
        return 0;
    } catch (const kova::StopRequested& stop) {
        if (!options.stoppedFile.empty()) std::ofstream(options.stoppedFile) << stop.signal() << '\n';
        return 128 + stop.signal();
    } catch (const kova::RunError& error) {
        console.writeReportText(error.message());
        console.reportLineEnd();
        return 255;
    }
}
