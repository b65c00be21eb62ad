// UTF-8 text, and file names in it. A file name is bytes as the file system
// holds them, most often UTF-8 (as terminals and file managers take them); a
// weather file's bytes are PC text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kova {

bool isValidUtf8(std::string_view text) noexcept;

// A file name as UTF-8 text: as it is when it is valid UTF-8, else each byte
// as its PC glyph (common/Cp437.h), so that the text is always UTF-8; control
// bytes as their glyphs in either case, so that none passes.
void appendFileNameAsUtf8(std::string& out, std::string_view name);
std::string fileNameAsUtf8(std::string_view name);

// The characters (code points) of valid UTF-8 text: the columns it takes
// at a terminal, wide characters aside.
std::size_t utf8Length(std::string_view text) noexcept;

}  // namespace kova
