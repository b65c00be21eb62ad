// Readable names of keys, for test messages and the probe's report.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>

#include "app/Key.h"

namespace kova {

// The switch has no default, so a compiler that checks enum switches can point out a KeyCode added
// without a name.
inline std::string keyName(const Key& key) {
    switch (key.code) {
    case KeyCode::Character: {
        // Both forms need three characters and the closing zero, so 8 bytes are enough.
        char text[8];
        // Printable ASCII is quoted, as in 'x'. Other values are shown as two hex digits, so LF is
        // 0Ah and e acute 82h.
        if (key.value >= 0x20 && key.value < 0x7F) {
            std::snprintf(text, sizeof text, "'%c'", key.value);
        } else {
            std::snprintf(text, sizeof text, "%02Xh", key.value);
        }
        // The return type copies the text into a std::string, so the local buffer may go.
        return text;
    }
    case KeyCode::Enter: return "Enter";
    case KeyCode::Backspace: return "Backspace";
    case KeyCode::Tab: return "Tab";
    case KeyCode::Escape: return "Esc";
    case KeyCode::Up: return "Up";
    case KeyCode::Down: return "Down";
    case KeyCode::Left: return "Left";
    case KeyCode::Right: return "Right";
    case KeyCode::Home: return "Home";
    case KeyCode::End: return "End";
    case KeyCode::PageUp: return "PgUp";
    case KeyCode::PageDown: return "PgDn";
    case KeyCode::Insert: return "Ins";
    case KeyCode::Delete: return "Del";
    case KeyCode::CtrlLeft: return "Ctrl+Left";
    case KeyCode::CtrlRight: return "Ctrl+Right";
    case KeyCode::CtrlHome: return "Ctrl+Home";
    case KeyCode::CtrlEnd: return "Ctrl+End";
    case KeyCode::CtrlPageUp: return "Ctrl+PgUp";
    case KeyCode::CtrlPageDown: return "Ctrl+PgDn";
    case KeyCode::Function: return std::string("F").append(std::to_string(key.value));
    case KeyCode::Other: return "Other";
    }
    // Reached only by a code outside the enumerators above.
    return "?";
}

// For gtest's messages.
inline void PrintTo(const Key& key, std::ostream* out) { *out << keyName(key); }

}  // namespace kova
