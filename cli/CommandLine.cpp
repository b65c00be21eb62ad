/*
 * Answers a command line through a CLI11 parser with two commands, run and check, then starts the
 * one named. A lone --version is answered before the parser exists. The settings structs are
 * handed to their commands before the parse and to runBatch or runCheck after it. Help, version
 * and command results pass through settleStandardStreams, so a failed write can still change the
 * exit status; refusals return 2 directly.
 */
#include "cli/CommandLine.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "batch/BatchCommand.h"
#include "batch/BatchOptions.h"
#include "check/CheckCommand.h"
#include "cli/StandardStreams.h"
#include "common/PrintableText.h"

namespace kova {
namespace {

constexpr const char* description =
    "kova computes hourly reference evapotranspiration (ETo, mm/h) for a short-grass\n"
    "surface, with each hour's energy balance (Rn, G, H, LE) and daily totals, from\n"
    "weather stations' hourly files.\n"
    "\n"
    "Run with no arguments in the directory that holds the weather files, kova lists\n"
    "the .csv files, asks for the name of one (without .csv) and for the sun's horizon\n"
    "angle below which an hour counts as night (15 degrees when left empty), shows one\n"
    "line per hour and writes NAME.hly (hourly) and NAME.dly (daily) beside the\n"
    "weather file.";

constexpr std::string_view versionText = "kova " KOVA_VERSION;

// `kova --version` alone is answered before the command line's parser is
// built, so that asking for the version costs no more than starting.
bool asksOnlyForVersion(int argc, char** argv) { return argc == 2 && std::string_view(argv[1]) == "--version"; }

}  // namespace

int answerCommandLine(int argc, char** argv) {
    ignoreBrokenPipes();
    if (asksOnlyForVersion(argc, argv)) {
        std::fwrite(versionText.data(), 1, versionText.size(), stdout);
        std::fputc('\n', stdout);
        return settleStandardStreams("kova", 0);
    }
    CLI::App app(description, "kova");
    app.set_version_flag("--version", std::string(versionText), "Show the version");
    // Zero commands is allowed, so a line that parses without naming one reaches the message at
    // the end of this function.
    app.require_subcommand(0, 1);
    app.footer("Run 'kova COMMAND --help' for a command's options.");

    BatchSettings batch;
    batch.commandLine.assign(argv, argv + argc);
    // /usr/local/bin/kova becomes kova; element 0 exists because main comes here only with argc
    // above 1.
    batch.commandLine[0] = std::filesystem::path(argv[0]).filename().string();  // as a user types it
    CLI::App* run = addRunCommand(app, batch);
    CheckSettings check;
    CLI::App* checkCommand = addCheckCommand(app, check);

    // "kova run" or "kova check" once the command is known, else "kova".
    const auto commandName = [&]() -> std::string {
        const CLI::App* command = run->parsed() ? run : checkCommand->parsed() ? checkCommand : nullptr;
        return command ? "kova " + command->get_name() : "kova";
    };
    // Taken before the parse and kept apart until it has succeeded; with any first word but run
    // the list stays empty.
    const std::vector<std::string> afterMark =
        argc > 1 && std::string_view(argv[1]) == "run" ? takePathsAfterMark(argc, argv) : std::vector<std::string>();
    // Help and version requests are thrown as kinds of ParseError, so their handlers must come
    // first, or --help would end in the error branch with status 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return settleStandardStreams(commandName(), app.exit(help));
    } catch (const CLI::CallForAllHelp& help) {
        return settleStandardStreams(commandName(), app.exit(help));
    } catch (const CLI::CallForVersion& version) {
        return settleStandardStreams("kova", app.exit(version));
    } catch (const CLI::ParseError& error) {
        // `kova rnu` is told that rnu is unknown, while `kova --rnu`, an empty first word and
        // `kova run --rnu` get the parser's own message.
        const std::string name = commandName();
        // A first word that is no option and no command names a command kova
        // does not have: say so, rather than that an argument was not expected.
        if (name == "kova" && argc > 1 && argv[1][0] != '-' && argv[1][0] != '\0') {
            std::fprintf(stderr, "kova: unknown command '%s'\nTry 'kova --help'.\n",
                         printableText(argv[1]).c_str());
            return 2;
        }
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", name.c_str(), error.what(), name.c_str());
        return 2;
    }
    if (run->parsed()) {
        // Appended last, so these paths follow those already in batch.paths.
        batch.paths.insert(batch.paths.end(), afterMark.begin(), afterMark.end());
        return settleStandardStreams(commandName(), runBatch(batch));
    }
    if (checkCommand->parsed()) return settleStandardStreams(commandName(), runCheck(check));
    std::fprintf(stderr, "kova: a command is needed with arguments\nTry 'kova --help'.\n");
    return 2;
}

}  // namespace kova
