// Turns the bytes a terminal sends into keys. Pure: bytes go in through
// feed(), keys come out through takeKey().
//
// Understood: the xterm, VT220 and Linux console forms of the cursor and
// editing keys (CSI and SS3 arrows; Home as ESC[H, ESC OH, ESC[1~, ESC[7~;
// End as ESC[F, ESC OF, ESC[4~, ESC[8~; Ins ESC[2~, Del ESC[3~, PgUp ESC[5~,
// PgDn ESC[6~), F1 to F12 (ESC OP..OS, ESC[11~..ESC[24~, the Linux console's
// ESC[[A..E), Ctrl with the arrows, Home, End, PgUp and PgDn as a modifier
// parameter (ESC[1;5D, ESC[6;5~) or in the rxvt forms (ESC Od, ESC[7^); DEL
// and 08h as Backspace, CR as Enter, 09h as Tab; UTF-8 characters that the PC
// character set has, as their 8-bit code. Every other sequence is swallowed
// whole and becomes KeyCode::Other; it never types characters.
//
// A lone Esc cannot be told from the start of a sequence by its byte: the
// reader waits a short while when awaitingMore() is true and calls
// noMoreBytes() when nothing came.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "app/Key.h"

namespace kova {

class KeyDecoder {
public:
    void feed(std::uint8_t byte);
    void noMoreBytes();
    bool awaitingMore() const { return state_ != State::Ground; }
    std::optional<Key> takeKey();
    // Forgets every byte and key not yet taken.
    void reset();

private:
    enum class State : std::uint8_t { Ground, Escape, Csi, LinuxFunction, Ss3, Utf8 };

    void ground(std::uint8_t byte);
    void emit(Key key) { keys_.push_back(key); }
    void abandon(std::uint8_t byte);

    State state_ = State::Ground;
    std::string parameters_;
    char32_t codePoint_ = 0;
    int continuationBytes_ = 0;
    char32_t smallestCodePoint_ = 0;
    std::deque<Key> keys_;
};

}  // namespace kova
