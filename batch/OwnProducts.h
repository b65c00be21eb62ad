// The CSV files that kova itself writes beside weather files: the tidy files
// and the summary. A directory's expansion leaves them out, so that a second
// run over a directory runs the same stations as the first.
#pragma once

#include <string>

namespace kova {

// True when the file's first line is the header row of a tidy file or of a
// summary file (a weather file's first line is its site header).
bool isOwnProduct(const std::string& path);

}  // namespace kova
