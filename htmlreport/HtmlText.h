// Text put into a page: escaped for HTML text and attribute values alike,
// bytes of the PC character set shown as their glyphs, and file paths made
// into links that resolve to the very bytes of their names.
#pragma once

#include <string>
#include <string_view>

namespace kova {

// Appends `text` (UTF-8) with & < > " ' written as character references, so
// it is the same text inside an element and inside a quoted attribute value.
void appendHtmlEscaped(std::string& out, std::string_view text);

// Appends bytes of the PC character set as UTF-8, escaped as above: the
// printable ASCII bytes as themselves, the control bytes, 7Fh and every byte
// from 80h up as their glyphs.
void appendPcText(std::string& out, std::string_view bytes);

std::string pcText(std::string_view bytes);

// Appends a file name as UTF-8 text (common/Utf8Text.h), escaped as above.
void appendFileName(std::string& out, std::string_view name);

std::string fileNameText(std::string_view name);

// A relative or absolute path as a URL path: unreserved characters
// (A-Z a-z 0-9 - . _ ~) and '/' kept, every other byte written %XX (upper-case
// hex) from its raw value, so "a b#1%.hly" links to the file of that name. A
// path starting with "//" starts with one slash, as the file system reads it,
// rather than naming a host.
std::string linkHref(std::string_view path);

}  // namespace kova
