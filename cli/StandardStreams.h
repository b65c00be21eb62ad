// Standard output and error of a command, made to tell a failed write: a full
// disk, a closed pipe or terminal is an error of the command, reported in its
// exit status, never a signal that kills it half-way through its reports.
#pragma once

#include <string>

namespace kova {

// From here on a write to a closed pipe fails with EPIPE instead of ending
// the process by SIGPIPE.
void ignoreBrokenPipes();

// Writes out what standard output and error still hold and gives the
// command's exit status: `status`, or 1 in place of a 0 when a write to
// either has failed, said on standard error (as "`command`: ...") when that
// can still be written.
int settleStandardStreams(const std::string& command, int status);

}  // namespace kova
