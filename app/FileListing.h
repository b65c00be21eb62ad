// The listing of a directory's data files: the directory's full path, the
// matching entries in fields of 18 characters, four to a line, and the free
// space.
#pragma once

#include <string>
#include <string_view>

namespace kova {

class Console;

// Writes the listing of the current directory's entries that match `pattern`
// ('*' any run of characters, '?' any one; letter case does not count).
// Names starting with a dot are hidden. Error 53 when nothing matches, after
// the path line.
void writeFileListing(Console& console, std::string_view pattern);

bool matchesPattern(std::string_view name, std::string_view pattern);

// The field of one entry. A name of up to 8 characters before its last dot
// and up to 3 after it: the part before the dot padded to 8, the dot and the
// extension padded to 4, then "<DIR> " or 6 blanks. A longer name: the whole
// name padded to 6 short of the next multiple of 18, then the same 6.
std::string listingField(std::string_view name, bool isDirectory);

}  // namespace kova
