/*
 * Turns failed writes into an exit status, with SIGPIPE ignored first so that such a write returns
 * at all.
 */
#include "cli/StandardStreams.h"

#include <csignal>
#include <cstdio>
#include <iostream>

namespace kova {

void ignoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

int settleStandardStreams(const std::string& command, int status) {
    // std::cout writes through stdout; either may hold the failure.
    std::cout.flush();
    // ferror also finds a write that failed earlier, which this flush alone could miss.
    const bool outputFailed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0 || !std::cout.good();
    if (outputFailed) std::fprintf(stderr, "%s: cannot write to standard output\n", command.c_str());
    const bool errorFailed = std::fflush(stderr) != 0 || std::ferror(stderr) != 0;
    return (outputFailed || errorFailed) && status == 0 ? 1 : status;
}

}  // namespace kova
