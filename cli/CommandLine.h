// What kova does when it is given arguments: --help, --version, or one of
// its commands. The interactive run takes none.
#pragma once

namespace kova {

// Parses the command line and runs the command it names; gives the exit
// status. --help and --version print their text and give 0; a command line
// that cannot be read is refused with a hint on standard error and gives 2,
// touching nothing. A write to standard output or error that fails (a full
// disk, a closed pipe) makes a status of 0 a 1, never a SIGPIPE.
int answerCommandLine(int argc, char** argv);

}  // namespace kova
