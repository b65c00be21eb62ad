/*
 * Feeds raw terminal bytes to a KeyDecoder and compares the keys that come out. Most tests are
 * tables run through decode(), which gives each case a new decoder, feeds all its bytes, says that
 * no more will come, and then takes keys until none is left. The tests of a lone Esc and of
 * reset() drive a decoder step by step, because they look at its state between those calls.
 * Together they require that bytes without a meaning still give a key, and that ordinary
 * characters after them are not lost.
 */
#include "app/KeyDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyNames.h"

namespace kova {
namespace {

constexpr Key key(KeyCode code) { return Key::of(code); }
// The cast keeps codes above 7Fh right where char is signed: '\x82' would otherwise be a negative
// number.
constexpr Key ch(char c) { return Key::character(static_cast<std::uint8_t>(c)); }
constexpr Key fn(int number) { return Key::function(static_cast<std::uint8_t>(number)); }

// The keys of `bytes` when they arrive together and then nothing more comes.
std::vector<Key> decode(const std::string& bytes) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (const char c : bytes) decoder.feed(static_cast<std::uint8_t>(c));
    // Has to come before the keys are taken. It settles a sequence still open at the end, such as
    // a lone Esc, which would otherwise give no key.
    decoder.noMoreBytes();
    while (const auto k = decoder.takeKey()) keys.push_back(*k);
    return keys;
}

struct Case {
    const char* what;
    // A std::string and not a C string, so that a case can hold a byte of value 0.
    std::string bytes;
    std::vector<Key> keys;
};

void expectDecoded(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(decode(c.bytes), c.keys) << c.what;
    }
}

// CR and LF differ here: CR is the Enter key, while LF remains the character 0Ah. Both 7Fh and 08h
// give Backspace, since terminals differ in which one they send.
TEST(KeyDecoder, SingleBytes) {
    expectDecoded({
        {"letter", "a", {ch('a')}},
        {"blank and tilde", " ~", {ch(' '), ch('~')}},
        {"CR is Enter", "\r", {key(KeyCode::Enter)}},
        {"DEL is Backspace", "\x7f", {key(KeyCode::Backspace)}},
        {"08h is Backspace", "\x08", {key(KeyCode::Backspace)}},
        {"09h is Tab", "\t", {key(KeyCode::Tab)}},
        {"Ctrl+C", "\x03", {ch('\x03')}},
        {"Ctrl+J stays a character", "\n", {ch('\n')}},
        {"Ctrl+backslash", "\x1c", {ch('\x1c')}},
        {"code 0", std::string(1, '\0'), {ch('\0')}},
    });
}

// Terminals send different bytes for the same key, and the forms must all end in one KeyCode.
// Home, for example, arrives with a final H after either introducer, or as number 1 or 7 before a
// tilde.
TEST(KeyDecoder, CursorAndEditingKeysInTheirSeveralForms) {
    expectDecoded({
        {"CSI arrows", "\x1b[A\x1b[B\x1b[C\x1b[D",
         {key(KeyCode::Up), key(KeyCode::Down), key(KeyCode::Right), key(KeyCode::Left)}},
        {"SS3 arrows", "\x1bOA\x1bOB\x1bOC\x1bOD",
         {key(KeyCode::Up), key(KeyCode::Down), key(KeyCode::Right), key(KeyCode::Left)}},
        {"Home", "\x1b[H\x1bOH\x1b[1~\x1b[7~",
         {key(KeyCode::Home), key(KeyCode::Home), key(KeyCode::Home), key(KeyCode::Home)}},
        {"End", "\x1b[F\x1bOF\x1b[4~\x1b[8~",
         {key(KeyCode::End), key(KeyCode::End), key(KeyCode::End), key(KeyCode::End)}},
        {"Ins Del PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
         {key(KeyCode::Insert), key(KeyCode::Delete), key(KeyCode::PageUp), key(KeyCode::PageDown)}},
        {"keypad Enter", "\x1bOM", {key(KeyCode::Enter)}},
    });
}

// The numbers before the tilde have gaps: 15 is F5 but 17 is F6, and 21 is F10 but 23 is F11. A
// plain subtraction therefore cannot turn them into key numbers.
TEST(KeyDecoder, FunctionKeys) {
    expectDecoded({
        {"SS3 F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {fn(1), fn(2), fn(3), fn(4)}},
        {"CSI F1-F5", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", {fn(1), fn(2), fn(3), fn(4), fn(5)}},
        {"CSI F6-F12", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
         {fn(6), fn(7), fn(8), fn(9), fn(10), fn(11), fn(12)}},
        {"Linux console F1-F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {fn(1), fn(2), fn(3), fn(4), fn(5)}},
    });
}

// The modifier is sent as 1 plus a bit for each held key, so 5 is Ctrl (1 + 4) and 2 is Shift (1 +
// 1). Only combinations with a KeyCode of their own are named; the rest become Other and not the
// plain key, so Shift+Left does not act as Left.
TEST(KeyDecoder, CtrlWithCursorKeys) {
    expectDecoded({
        {"xterm Ctrl+Left/Right", "\x1b[1;5D\x1b[1;5C", {key(KeyCode::CtrlLeft), key(KeyCode::CtrlRight)}},
        {"xterm Ctrl+Home/End", "\x1b[1;5H\x1b[1;5F", {key(KeyCode::CtrlHome), key(KeyCode::CtrlEnd)}},
        {"VT220 Ctrl+PgDn/PgUp", "\x1b[6;5~\x1b[5;5~", {key(KeyCode::CtrlPageDown), key(KeyCode::CtrlPageUp)}},
        {"VT220 Ctrl+Home/End", "\x1b[1;5~\x1b[4;5~", {key(KeyCode::CtrlHome), key(KeyCode::CtrlEnd)}},
        {"SS3 with the modifier alone", "\x1bO5D", {key(KeyCode::CtrlLeft)}},
        {"rxvt Ctrl+Left/Right", "\x1bOd\x1bOc", {key(KeyCode::CtrlLeft), key(KeyCode::CtrlRight)}},
        {"rxvt Ctrl+Home/End", "\x1b[7^\x1b[8^", {key(KeyCode::CtrlHome), key(KeyCode::CtrlEnd)}},
        {"Ctrl+Up is no key of its own", "\x1b[1;5A", {key(KeyCode::Other)}},
        {"Shift+Left is another key", "\x1b[1;2D", {key(KeyCode::Other)}},
        {"Ctrl+F1 is another key", "\x1b[1;5P", {key(KeyCode::Other)}},
    });
}

TEST(KeyDecoder, ALoneEscIsToldApartWhenNoMoreBytesCome) {
    KeyDecoder decoder;
    decoder.feed(0x1b);
    EXPECT_TRUE(decoder.awaitingMore());
    // Esc also begins longer sequences, so on its own it is held back and no key is given yet.
    EXPECT_EQ(decoder.takeKey(), std::nullopt);
    decoder.noMoreBytes();
    EXPECT_FALSE(decoder.awaitingMore());
    EXPECT_EQ(decoder.takeKey(), key(KeyCode::Escape));

    // A second Esc shows that the first one stood alone, and may itself begin a sequence, as it
    // does before "[D".
    expectDecoded({
        {"Esc pressed twice", "\x1b\x1b", {key(KeyCode::Escape), key(KeyCode::Escape)}},
        {"Esc then an arrow", "\x1b\x1b[D", {key(KeyCode::Escape), key(KeyCode::Left)}},
    });
}

// The x, y or z after a sequence shows where swallowing stops: the final byte belongs to the
// sequence, the next one is a key again. An Esc in the middle ends the unfinished sequence as
// Other and starts a new one, so the Up after it survives.
TEST(KeyDecoder, UnknownSequencesAreSwallowedWholeAsOneOtherKey) {
    expectDecoded({
        {"unknown tilde number", "\x1b[99~x", {key(KeyCode::Other), ch('x')}},
        {"private parameters", "\x1b[?1;2cx", {key(KeyCode::Other), ch('x')}},
        {"Shift+Tab", "\x1b[Z", {key(KeyCode::Other)}},
        {"Alt with a letter", "\x1bxy", {key(KeyCode::Other), ch('y')}},
        {"too many parameters", "\x1b[1;2;3D", {key(KeyCode::Other)}},
        {"very long parameters", "\x1b[" + std::string(40, '1') + "~z", {key(KeyCode::Other), ch('z')}},
        {"cut short by another Esc", "\x1b[1\x1b[A", {key(KeyCode::Other), key(KeyCode::Up)}},
        {"cut short by the end", "\x1b[1;5", {key(KeyCode::Other)}},
        {"SS3 cut short", "\x1bO", {key(KeyCode::Other)}},
    });
}

// A number too big for any key or modifier stands for none: the sequence is
// one unknown key, never the key its number would give once wrapped around
// (4294967301 is 2^32 + 5, the Ctrl modifier; 4294967297 is 2^32 + 1).
TEST(KeyDecoder, ANumberBeyondEveryKeyIsAnUnknownKey) {
    // 4294967299 is 2^32 + 3, and 3 before a tilde is Delete, so a 32-bit number that wraps would
    // delete text here.
    expectDecoded({
        {"modifier wrapping to Ctrl", "\x1b[1;4294967301D", {key(KeyCode::Other)}},
        {"modifier wrapping to none", "\x1b[1;4294967297Dx", {key(KeyCode::Other), ch('x')}},
        {"first number wrapping to 1", "\x1b[4294967297;5D", {key(KeyCode::Other)}},
        {"tilde number wrapping to Delete", "\x1b[4294967299~", {key(KeyCode::Other)}},
        {"SS3 modifier wrapping to Ctrl", "\x1bO4294967301D", {key(KeyCode::Other)}},
        {"sixteen digits", "\x1b[1;9999999999999999D", {key(KeyCode::Other)}},
    });
}

// The bytes C3h A9h carry the bits of U+00E9, whose code in the PC character set is 82h. A
// character without such a code gives one Other, not one for each byte.
TEST(KeyDecoder, Utf8CharactersBecomeTheirPcCharacterCodes) {
    // The overlong bytes E0h 81h 81h would work out to 41h, the letter A, and must not be taken
    // for it. When a letter breaks off a character, it still counts as a key. The literal "\xc3"
    // "A" is in two parts because A would otherwise be read as another hex digit.
    expectDecoded({
        {"e acute", "\xc3\xa9", {ch('\x82')}},
        {"A umlaut", "\xc3\x84", {ch('\x8e')}},
        {"pound sign", "\xc2\xa3", {ch('\x9c')}},
        {"degree sign", "\xc2\xb0", {ch('\xf8')}},
        {"box drawing", "\xe2\x95\x90", {ch('\xcd')}},
        {"no-break space", "\xc2\xa0", {ch('\xff')}},
        {"euro sign has no PC glyph", "\xe2\x82\xac", {key(KeyCode::Other)}},
        {"emoji has none either", "\xf0\x9f\x98\x80", {key(KeyCode::Other)}},
        {"overlong form", "\xe0\x81\x81", {key(KeyCode::Other)}},
        {"lone continuation byte", "\x80", {key(KeyCode::Other)}},
        {"broken off by a letter", "\xc3" "A", {key(KeyCode::Other), ch('A')}},
        {"broken off by the end", "\xe2\x95", {key(KeyCode::Other)}},
    });
}

TEST(KeyDecoder, ResetForgetsHalfASequenceAndWaitingKeys) {
    KeyDecoder decoder;
    // Leaves both kinds of state behind: two finished keys not yet taken, and the first two bytes
    // of a sequence.
    for (const char c : std::string("ab\x1b[")) decoder.feed(static_cast<std::uint8_t>(c));
    decoder.reset();
    EXPECT_FALSE(decoder.awaitingMore());
    EXPECT_EQ(decoder.takeKey(), std::nullopt);
    // Had the half sequence survived the reset, this D would complete it to Left.
    decoder.feed('D');
    EXPECT_EQ(decoder.takeKey(), ch('D'));
}

}  // namespace
}  // namespace kova
