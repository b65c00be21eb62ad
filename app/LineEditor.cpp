#include "app/LineEditor.h"

#include <algorithm>

namespace kova {
namespace {

bool isWordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

LineEditor::LineEditor(Screen& screen) : screen_(screen) {
    edit_.startColumn = screen.cursorColumn();
    edit_.rows.push_back(screen.cursorRow());
}

LineEditor::Outcome LineEditor::feed(Key key) {
    switch (key.code) {
    case KeyCode::Character: return feedCharacter(key.value);
    case KeyCode::Enter:
        moveToEnd();
        screen_.endLine();
        return Outcome::Done;
    case KeyCode::Backspace: backspace(); break;
    case KeyCode::Delete:
        if (edit_.position < edit_.text.size()) erase(edit_.position, 1);
        break;
    case KeyCode::Left:
        if (edit_.position > 0) moveTo(edit_.position - 1);
        break;
    case KeyCode::Right:
        if (edit_.position < edit_.text.size()) moveTo(edit_.position + 1);
        else type(' ');
        break;
    case KeyCode::Home: moveTo(0); break;
    case KeyCode::End: moveToEnd(); break;
    case KeyCode::CtrlLeft: wordLeft(); break;
    case KeyCode::CtrlRight: wordRight(); break;
    case KeyCode::CtrlEnd: erase(edit_.position, edit_.text.size() - edit_.position); break;
    case KeyCode::Escape: erase(0, edit_.text.size()); break;
    case KeyCode::Insert: edit_.insert = !edit_.insert; break;
    case KeyCode::Tab: tab(); break;
    case KeyCode::Function: break;
    case KeyCode::Up:
    case KeyCode::Down:
    case KeyCode::PageUp:
    case KeyCode::PageDown:
    case KeyCode::CtrlHome:
    case KeyCode::CtrlPageUp:
    case KeyCode::CtrlPageDown:
    case KeyCode::Other: screen_.bell(); break;
    }
    return Outcome::More;
}

// Control codes as Ctrl with a letter: some type themselves, some stand for
// an editing key, Ctrl+C breaks off, the rest sound the bell.
LineEditor::Outcome LineEditor::feedCharacter(std::uint8_t character) {
    if (character >= 0x20) {
        type(character);
        return Outcome::More;
    }
    switch (character) {
    case 0x01: case 0x04: case 0x0F: case 0x10: case 0x11: case 0x13:
    case 0x16: case 0x17: case 0x18: case 0x19: case 0x1A:  // Ctrl+A, D, O, P, Q, S, V to Z
        type(character);
        return Outcome::More;
    case 0x02: return feed(Key::of(KeyCode::CtrlLeft));    // Ctrl+B
    case 0x03:                                             // Ctrl+C
        moveToEnd();
        return Outcome::Break;
    case 0x05: return feed(Key::of(KeyCode::CtrlEnd));     // Ctrl+E
    case 0x06: return feed(Key::of(KeyCode::CtrlRight));   // Ctrl+F
    case 0x08: return feed(Key::of(KeyCode::Backspace));   // Ctrl+H
    case 0x09: return feed(Key::of(KeyCode::Tab));         // Ctrl+I
    case 0x0A: return Outcome::More;                       // Ctrl+J
    case 0x0B: return feed(Key::of(KeyCode::Home));        // Ctrl+K
    case 0x0D: return feed(Key::of(KeyCode::Enter));       // Ctrl+M
    case 0x0E: return feed(Key::of(KeyCode::End));         // Ctrl+N
    case 0x12: return feed(Key::of(KeyCode::Insert));      // Ctrl+R
    case 0x14: return Outcome::More;                       // Ctrl+T: no key labels here
    case 0x15: return feed(Key::of(KeyCode::Escape));      // Ctrl+U
    case 0x1B: return feed(Key::of(KeyCode::Escape));      // Ctrl+[
    case 0x1C: return feed(Key::of(KeyCode::Right));       // Ctrl+backslash
    case 0x1D: return feed(Key::of(KeyCode::Left));        // Ctrl+]
    default:                                               // 00h, Ctrl+G, Ctrl+L, Ctrl+^, Ctrl+_
        screen_.bell();
        return Outcome::More;
    }
}

// Overtype replaces the character at the edit position, insert puts the new
// one before it; a character that would make the line longer than its limit
// sounds the bell and is not taken.
bool LineEditor::type(std::uint8_t character) {
    std::string& text = edit_.text;
    const bool lengthens = edit_.insert || edit_.position == text.size();
    if (lengthens && text.size() >= LineEdit::longestLine) {
        screen_.bell();
        return false;
    }
    const std::size_t at = edit_.position;
    if (lengthens) text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), static_cast<char>(character));
    else text[at] = static_cast<char>(character);
    edit_.position = at + 1;
    show(at);
    return true;
}

// Blanks up to the next multiple of 8 positions of the line.
void LineEditor::tab() {
    const std::size_t blanks = 8 - edit_.position % 8;
    for (std::size_t i = 0; i < blanks; ++i) {
        if (!type(' ')) return;
    }
}

// Deletes the character left of the edit position; at the start of the line
// the character at the position.
void LineEditor::backspace() {
    if (edit_.position > 0) {
        const std::size_t at = edit_.position - 1;
        edit_.position = at;
        erase(at, 1);
    } else if (!edit_.text.empty()) {
        erase(0, 1);
    }
}

void LineEditor::erase(std::size_t from, std::size_t count) {
    if (count == 0) return;
    edit_.text.erase(from, count);
    edit_.position = std::min(edit_.position, from);
    show(from);
}

// A word is a run of letters and digits. Without a word to go to, the edit
// position stays.
void LineEditor::wordLeft() {
    const std::string& text = edit_.text;
    std::size_t p = edit_.position;
    while (p > 0 && !isWordCharacter(text[p - 1])) --p;
    if (p == 0) return;
    while (p > 0 && isWordCharacter(text[p - 1])) --p;
    moveTo(p);
}

void LineEditor::wordRight() {
    const std::string& text = edit_.text;
    std::size_t p = edit_.position;
    while (p < text.size() && isWordCharacter(text[p])) ++p;
    while (p < text.size() && !isWordCharacter(text[p])) ++p;
    if (p == text.size()) return;
    moveTo(p);
}

void LineEditor::moveTo(std::size_t position) {
    edit_.position = position;
    placeCursor();
}

// The line's rows follow the line-end rule: the row below, or the window
// scrolls when the line reaches past its bottom row (or starts on the legend
// row); the rows the line already holds move up with the window.
void LineEditor::ensureRow(std::size_t lineRow) {
    while (edit_.rows.size() <= lineRow) {
        const int last = edit_.rows.back();
        if (last >= screen_.windowBottom()) {
            screen_.scrollWindow();
            for (int& row : edit_.rows) {
                if (row <= screen_.windowBottom()) --row;
            }
            edit_.rows.push_back(screen_.windowBottom());
        } else {
            edit_.rows.push_back(last + 1);
        }
    }
}

// Redraws the line from character `from` on, blanks what a shorter line left
// behind, and puts the cursor at the edit position.
void LineEditor::show(std::size_t from) {
    const std::size_t columns = static_cast<std::size_t>(screen_.columns());
    const std::size_t origin = static_cast<std::size_t>(edit_.startColumn - 1);
    const std::size_t length = edit_.text.size();
    const std::size_t end = std::max(length, edit_.shown);
    for (std::size_t i = from; i < end; ++i) {
        const std::size_t offset = origin + i;
        const std::size_t lineRow = offset / columns;
        if (i < length) {
            ensureRow(lineRow);
        } else if (lineRow >= edit_.rows.size()) {
            break;
        }
        const int row = edit_.rows[lineRow];
        if (row < 1) continue;  // scrolled off the top of the window
        const auto character = i < length ? static_cast<std::uint8_t>(edit_.text[i]) : std::uint8_t{' '};
        screen_.putCharacter(row, static_cast<int>(offset % columns) + 1, character);
    }
    edit_.shown = length;
    placeCursor();
}

// At the end of a line that fills its last row, the cursor stands after the
// last column with its wrap pending, as after any output.
void LineEditor::placeCursor() {
    const std::size_t columns = static_cast<std::size_t>(screen_.columns());
    const std::size_t offset = static_cast<std::size_t>(edit_.startColumn - 1) + edit_.position;
    const std::size_t lineRow = offset / columns;
    if (edit_.position == edit_.text.size() && offset > 0 && offset % columns == 0) {
        screen_.moveCursor(edit_.rows[lineRow - 1], static_cast<int>(columns) + 1);
        return;
    }
    ensureRow(lineRow);
    screen_.moveCursor(edit_.rows[lineRow], static_cast<int>(offset % columns) + 1);
}

}  // namespace kova
