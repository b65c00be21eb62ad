// What kova does when it is given arguments. A run takes none: its only
// settings are the two answers typed at start-up.
#pragma once

namespace kova {

// --help and --version print their text and give 0; anything else is refused
// with a hint on standard error and gives 2. Touches no file and no screen.
int answerCommandLine(int argc, const char* const* argv);

}  // namespace kova
