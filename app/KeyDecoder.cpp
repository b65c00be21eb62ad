#include "app/KeyDecoder.h"

#include <limits>
#include <vector>

#include "common/Cp437.h"

namespace kova {
namespace {

constexpr std::uint8_t escapeByte = 0x1B;
constexpr std::size_t longestParameters = 16;

bool isFinalByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
bool isParameterByte(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }

// A number of more digits than any key or modifier has stops growing here:
// it names no key, and it never wraps around into one that does.
constexpr int saturatedNumber = std::numeric_limits<int>::max();

// The numbers of a parameter text like "1;5"; an empty field counts as 1, a
// number too big for an int as saturatedNumber. Nothing when the text holds
// anything but digits and semicolons.
std::optional<std::vector<int>> parameterNumbers(const std::string& text) {
    std::vector<int> numbers;
    if (text.empty()) return numbers;
    int value = 0;
    bool digits = false;
    for (const char c : text) {
        if (c == ';') {
            numbers.push_back(digits ? value : 1);
            value = 0;
            digits = false;
        } else if (c >= '0' && c <= '9') {
            const int digit = c - '0';
            value = value > (saturatedNumber - digit) / 10 ? saturatedNumber : value * 10 + digit;
            digits = true;
        } else {
            return std::nullopt;
        }
    }
    numbers.push_back(digits ? value : 1);
    return numbers;
}

// xterm's modifier parameter: 1 plain, 5 Ctrl. Other combinations (Shift, Alt)
// are keys of their own that the console does not use.
Key withModifier(Key key, int modifier) {
    if (modifier == 1) return key;
    if (modifier != 5) return Key::of(KeyCode::Other);
    switch (key.code) {
    case KeyCode::Left: return Key::of(KeyCode::CtrlLeft);
    case KeyCode::Right: return Key::of(KeyCode::CtrlRight);
    case KeyCode::Home: return Key::of(KeyCode::CtrlHome);
    case KeyCode::End: return Key::of(KeyCode::CtrlEnd);
    case KeyCode::PageUp: return Key::of(KeyCode::CtrlPageUp);
    case KeyCode::PageDown: return Key::of(KeyCode::CtrlPageDown);
    default: return Key::of(KeyCode::Other);
    }
}

// ESC [ n ~ and its rxvt forms ESC [ n ^ (Ctrl) and ESC [ n $ (Shift).
Key tildeKey(int number) {
    switch (number) {
    case 1:
    case 7: return Key::of(KeyCode::Home);
    case 2: return Key::of(KeyCode::Insert);
    case 3: return Key::of(KeyCode::Delete);
    case 4:
    case 8: return Key::of(KeyCode::End);
    case 5: return Key::of(KeyCode::PageUp);
    case 6: return Key::of(KeyCode::PageDown);
    case 11: case 12: case 13: case 14: case 15:
        return Key::function(static_cast<std::uint8_t>(number - 10));
    case 17: case 18: case 19: case 20: case 21:
        return Key::function(static_cast<std::uint8_t>(number - 11));
    case 23:
    case 24: return Key::function(static_cast<std::uint8_t>(number - 12));
    default: return Key::of(KeyCode::Other);
    }
}

// The key of a final letter shared by CSI and SS3 sequences.
Key letterKey(std::uint8_t final) {
    switch (final) {
    case 'A': return Key::of(KeyCode::Up);
    case 'B': return Key::of(KeyCode::Down);
    case 'C': return Key::of(KeyCode::Right);
    case 'D': return Key::of(KeyCode::Left);
    case 'H': return Key::of(KeyCode::Home);
    case 'F': return Key::of(KeyCode::End);
    case 'P': return Key::function(1);
    case 'Q': return Key::function(2);
    case 'R': return Key::function(3);
    case 'S': return Key::function(4);
    default: return Key::of(KeyCode::Other);
    }
}

Key csiKey(const std::string& parameters, std::uint8_t final) {
    const auto numbers = parameterNumbers(parameters);
    if (!numbers) return Key::of(KeyCode::Other);
    const std::vector<int>& n = *numbers;
    if (n.size() > 2) return Key::of(KeyCode::Other);
    switch (final) {
    case '~':
    case '^':
    case '$': {
        if (n.empty()) return Key::of(KeyCode::Other);
        int modifier = n.size() == 2 ? n[1] : 1;
        if (final == '^') modifier = n.size() == 2 ? 0 : 5;
        if (final == '$') modifier = n.size() == 2 ? 0 : 2;
        return withModifier(tildeKey(n[0]), modifier);
    }
    default: {
        // ESC [ D, ESC [ 1 ; 5 D: the first number stays 1 for these keys.
        if (!n.empty() && n[0] != 1) return Key::of(KeyCode::Other);
        return withModifier(letterKey(final), n.size() == 2 ? n[1] : 1);
    }
    }
}

Key ss3Key(const std::string& parameters, std::uint8_t final) {
    const auto numbers = parameterNumbers(parameters);
    if (!numbers || numbers->size() > 2) return Key::of(KeyCode::Other);
    switch (final) {
    case 'a': return Key::of(KeyCode::Other);  // rxvt Ctrl+Up
    case 'b': return Key::of(KeyCode::Other);  // rxvt Ctrl+Down
    case 'c': return numbers->empty() ? Key::of(KeyCode::CtrlRight) : Key::of(KeyCode::Other);
    case 'd': return numbers->empty() ? Key::of(KeyCode::CtrlLeft) : Key::of(KeyCode::Other);
    case 'M': return numbers->empty() ? Key::of(KeyCode::Enter) : Key::of(KeyCode::Other);
    default:
        // Some xterms put the modifier alone: ESC O 5 D.
        return withModifier(letterKey(final), numbers->empty() ? 1 : numbers->back());
    }
}

}  // namespace

void KeyDecoder::feed(std::uint8_t byte) {
    switch (state_) {
    case State::Ground: ground(byte); return;
    case State::Escape:
        if (byte == '[') {
            state_ = State::Csi;
            parameters_.clear();
        } else if (byte == 'O') {
            state_ = State::Ss3;
            parameters_.clear();
        } else if (byte == escapeByte) {
            emit(Key::of(KeyCode::Escape));  // the first of two Esc presses
        } else {
            // Alt with a key, or a sequence of another kind: nothing the
            // console uses.
            emit(Key::of(KeyCode::Other));
            state_ = State::Ground;
        }
        return;
    case State::Csi:
        if (byte == '[' && parameters_.empty()) {
            state_ = State::LinuxFunction;
        } else if (isParameterByte(byte)) {
            if (parameters_.size() < longestParameters) parameters_.push_back(static_cast<char>(byte));
            else parameters_ = "?";  // too long to be a key: swallowed as unknown
        } else if (isFinalByte(byte)) {
            emit(csiKey(parameters_, byte));
            state_ = State::Ground;
        } else {
            abandon(byte);
        }
        return;
    case State::LinuxFunction:
        if (byte >= 'A' && byte <= 'E') {
            emit(Key::function(static_cast<std::uint8_t>(byte - 'A' + 1)));
            state_ = State::Ground;
        } else if (isFinalByte(byte)) {
            emit(Key::of(KeyCode::Other));
            state_ = State::Ground;
        } else {
            abandon(byte);
        }
        return;
    case State::Ss3:
        if (isParameterByte(byte)) {
            if (parameters_.size() < longestParameters) parameters_.push_back(static_cast<char>(byte));
            else parameters_ = "?";
        } else if (isFinalByte(byte)) {
            emit(ss3Key(parameters_, byte));
            state_ = State::Ground;
        } else {
            abandon(byte);
        }
        return;
    case State::Utf8:
        if ((byte & 0xC0) != 0x80) {
            abandon(byte);
            return;
        }
        codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
        if (--continuationBytes_ > 0) return;
        state_ = State::Ground;
        {
            const bool wellFormed = codePoint_ >= smallestCodePoint_ && codePoint_ <= 0x10FFFF &&
                                    !(codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF);
            const auto code = wellFormed ? cp437FromUnicode(codePoint_) : std::nullopt;
            emit(code ? Key::character(*code) : Key::of(KeyCode::Other));
        }
        return;
    }
}

void KeyDecoder::ground(std::uint8_t byte) {
    if (byte == escapeByte) {
        state_ = State::Escape;
    } else if (byte == 0x0D) {
        emit(Key::of(KeyCode::Enter));
    } else if (byte == 0x08 || byte == 0x7F) {
        emit(Key::of(KeyCode::Backspace));
    } else if (byte == 0x09) {
        emit(Key::of(KeyCode::Tab));
    } else if (byte < 0x80) {
        emit(Key::character(byte));
    } else if (byte >= 0xC2 && byte <= 0xDF) {
        state_ = State::Utf8;
        codePoint_ = byte & 0x1F;
        continuationBytes_ = 1;
        smallestCodePoint_ = 0x80;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        state_ = State::Utf8;
        codePoint_ = byte & 0x0F;
        continuationBytes_ = 2;
        smallestCodePoint_ = 0x800;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        state_ = State::Utf8;
        codePoint_ = byte & 0x07;
        continuationBytes_ = 3;
        smallestCodePoint_ = 0x10000;
    } else {
        emit(Key::of(KeyCode::Other));
    }
}

// A sequence broken off by a byte that cannot continue it: the sequence is
// one unknown key, and the byte starts afresh.
void KeyDecoder::abandon(std::uint8_t byte) {
    emit(Key::of(KeyCode::Other));
    state_ = State::Ground;
    ground(byte);
}

void KeyDecoder::noMoreBytes() {
    switch (state_) {
    case State::Ground: return;
    case State::Escape: emit(Key::of(KeyCode::Escape)); break;
    default: emit(Key::of(KeyCode::Other)); break;
    }
    state_ = State::Ground;
}

std::optional<Key> KeyDecoder::takeKey() {
    if (keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

void KeyDecoder::reset() {
    state_ = State::Ground;
    parameters_.clear();
    keys_.clear();
}

}  // namespace kova
