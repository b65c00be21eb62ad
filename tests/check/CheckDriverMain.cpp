// A program with the check command alone, for the tests to run end to end:
// `kova_check_driver check ARGS...` does what `kova check ARGS...` does.
#include <cstdio>

#include <CLI/CLI.hpp>

#include "check/CheckCommand.h"

int main(int argc, char** argv) {
    CLI::App app("The check command alone, for tests", "kova");
    app.require_subcommand(1, 1);
    kova::CheckSettings settings;
    CLI::App* check = kova::addCheckCommand(app, settings);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        const char* name = check->parsed() ? "kova check" : "kova";
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", name, error.what(), name);
        return 2;
    }
    return kova::runCheck(settings);
}
