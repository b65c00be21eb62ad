// Runs a program with its standard input fed from a string and its standard
// output caught, as a shell pipeline would.
#pragma once

#include <string>
#include <vector>

namespace kova::testing {

struct ProgramRun {
    int status;  // the exit status, or 128 plus the signal that ended it
    std::string output;
};

ProgramRun runProgram(const std::vector<std::string>& argv, const std::string& input);

}  // namespace kova::testing
