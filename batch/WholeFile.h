// A file written whole in one go: a chart, a page.
#pragma once

#include <string>
#include <string_view>

namespace kova {

// The file created, or emptied, and given `bytes`; a failure raises the file
// system's numbered error, as a report's does.
void writeWholeFile(const std::string& path, std::string_view bytes);
// The same under a temporary name, `stagedPath`, that the caller renames to
// `path` (checked as above; a directory in its place raises as its opening would).
void writeWholeFile(const std::string& path, std::string_view bytes, const std::string& stagedPath);

}  // namespace kova
