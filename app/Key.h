// One key press as the console understands it, whatever bytes the terminal
// sent for it.
#pragma once

#include <cstdint>

namespace kova {

enum class KeyCode : std::uint8_t {
    Character,  // a character code in `value`: printable, or a control code (Ctrl+A is 01h)
    Enter,
    Backspace,
    Tab,
    Escape,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
    CtrlLeft,
    CtrlRight,
    CtrlHome,
    CtrlEnd,
    CtrlPageUp,
    CtrlPageDown,
    Function,  // F1 to F12, the number in `value`
    Other,     // any other key or sequence: it types nothing
};

struct Key {
    KeyCode code = KeyCode::Other;
    std::uint8_t value = 0;

    static constexpr Key character(std::uint8_t c) { return {KeyCode::Character, c}; }
    static constexpr Key function(std::uint8_t number) { return {KeyCode::Function, number}; }
    static constexpr Key of(KeyCode code) { return {code, 0}; }

    friend constexpr bool operator==(const Key&, const Key&) = default;
};

}  // namespace kova
