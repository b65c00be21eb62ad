#include "report/PictureFormatter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace kova {

namespace {

enum class Alignment { Right, Left };

// Fields are narrow: blanks go four, two and one at a time rather than
// through a call to fill memory.
char* writeBlanks(char* out, int count) {
    for (; count >= 4; count -= 4, out += 4) std::memcpy(out, "    ", 4);
    if (count & 2) {
        std::memcpy(out, "  ", 2);
        out += 2;
    }
    if (count & 1) *out++ = ' ';
    return out;
}

// The one routine that puts a text of `length` characters into a field of
// `width`; `writeBody(out, shown)` writes the first `shown` of them. A number
// stands on the right and is never cut (an overflowing number is longer than
// its field); a text stands on the left and is cut to the width.
template <typename WriteBody>
char* placeInField(char* out, int length, int width, Alignment alignment, WriteBody writeBody) {
    const int shown = alignment == Alignment::Left ? std::min(length, width) : length;
    const int blanks = std::max(width - shown, 0);
    if (alignment == Alignment::Right) out = writeBlanks(out, blanks);
    out = writeBody(out, shown);
    if (alignment == Alignment::Left) out = writeBlanks(out, blanks);
    return out;
}

constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// 10^0 to 10^38, the last below 2^128.
constexpr std::array<unsigned __int128, 39> powersOfTen = [] {
    std::array<unsigned __int128, 39> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

template <typename Whole>
Whole powerOfTen(int k) {
    return static_cast<Whole>(powersOfTen[static_cast<std::size_t>(k)]);
}

// The fixed form of a rounded number with I integer digits, written from the
// right: the D decimals and the integer digits of V (the number times 10^D,
// a whole number), the point between them, the "0" for an empty integer part
// and the sign. `length` is the text's known length; returns its end.
template <typename Whole>
char* writeFixed(char* out, int length, Whole v, int integerDigits, bool negative,
                 bool zeroBeforePoint, const PictureField& field) {
    char* const end = out + length;
    char* p = end;
    // The last `count` digits of v, two at a time.
    auto digits = [&](int count) {
        for (; count >= 2; count -= 2) {
            const auto pair = static_cast<std::size_t>(v % 100) * 2;
            v /= 100;
            *--p = digitPairs[pair + 1];
            *--p = digitPairs[pair];
        }
        if (count == 1) {
            *--p = static_cast<char>('0' + static_cast<int>(v % 10));
            v /= 10;
        }
    };
    if (field.hasPoint) {
        digits(field.decimals);
        *--p = '.';
    }
    if (integerDigits > 0) {
        digits(integerDigits);
    } else if (zeroBeforePoint) {
        *--p = '0';
    }
    if (negative) *--p = '-';
    return end;
}

// Two digits, 00 to 99, written to the left of `p`.
char* writePairFromRight(char* p, std::uint64_t pair) {
    const auto at = static_cast<std::size_t>(pair) * 2;
    *--p = digitPairs[at + 1];
    *--p = digitPairs[at];
    return p;
}

// `size` bytes from `from`: a short text, as a date is, in copies of eight or
// four bytes that may overlap, a longer one by memcpy.
char* copyShort(char* out, const char* from, int size) {
    if (size <= 0) return out;
    if (size > 16) {
        std::memcpy(out, from, static_cast<std::size_t>(size));
    } else if (size >= 8) {
        std::memcpy(out, from, 8);
        std::memcpy(out + size - 8, from + size - 8, 8);
    } else if (size >= 4) {
        std::memcpy(out, from, 4);
        std::memcpy(out + size - 4, from + size - 4, 4);
    } else {
        for (int i = 0; i < size; ++i) out[i] = from[i];
    }
    return out + size;
}

// `width` blanks, in stores of eight or four that may overlap.
void fillBlanks(char* out, int width) {
    constexpr char blanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    if (width >= 8) {
        for (int i = 0; i + 8 <= width; i += 8) std::memcpy(out + i, blanks, 8);
        std::memcpy(out + width - 8, blanks, 8);
    } else if (width >= 4) {
        std::memcpy(out, blanks, 4);
        std::memcpy(out + width - 4, blanks, 4);
    } else {
        for (int i = 0; i < width; ++i) out[i] = ' ';
    }
}

// The digit characters of a rounded number; '0' beyond either end.
struct ShownDigits {
    explicit ShownDigits(DecimalDigits d) : count(d.count) { d.writeDigits(text); }
    char at(int index) const { return index >= 0 && index < count ? text[index] : '0'; }

    char text[DecimalDigits::maxDigits];
    int count;
};

// " 123E+06": a blank or '-', L - 1 digits, the decimals, the power of ten.
char* writeExponential(char* out, const ShownDigits& shown, int power, bool negative,
                       const PictureField& field) {
    const int leading = field.intPositions - 1;
    *out++ = negative ? '-' : ' ';
    for (int i = 0; i < leading; ++i) *out++ = shown.at(i);
    if (field.hasPoint) {
        *out++ = '.';
        for (int j = 0; j < field.decimals; ++j) *out++ = shown.at(leading + j);
    }
    *out++ = 'E';
    *out++ = power < 0 ? '-' : '+';
    const int magnitude = power < 0 ? -power : power;
    if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
    *out++ = static_cast<char>('0' + magnitude / 10 % 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    return out;
}

// Reads a numeric field starting at the first '#' of picture[at...].
PictureField scanNumericField(std::string_view picture, std::size_t& at) {
    PictureField field;
    field.kind = FieldKind::Numeric;
    while (at < picture.size() && picture[at] == '#' && field.width < maxNumericWidth) {
        ++field.intPositions;
        ++field.width;
        ++at;
    }
    if (at < picture.size() && picture[at] == '.' && field.width < maxNumericWidth) {
        field.hasPoint = true;
        ++field.width;
        ++at;
        while (at < picture.size() && picture[at] == '#' && field.width < maxNumericWidth) {
            ++field.decimals;
            ++field.width;
            ++at;
        }
    }
    return field;
}

// The width of a text field starting at picture[at] (a backslash), or 0 when
// the backslash opens none.
int textFieldWidth(std::string_view picture, std::size_t at) {
    std::size_t end = at + 1;
    while (end < picture.size() && picture[end] == ' ') ++end;
    if (end < picture.size() && picture[end] == '\\') return static_cast<int>(end - at + 1);
    return 0;
}

char* writeLiteral(char* out, const std::string& literal) {
    for (const char c : literal) *out++ = c;
    return out;
}

}  // namespace

int maxFieldLength(const PictureField& field) {
    return field.kind == FieldKind::Numeric ? field.width + maxOverflowLength : field.width;
}

char* writeNumber(char* out, const PictureField& field, float value) {
    FixedPoint rounded;
    if (toFixedPoint(value, field.decimals, rounded)) {
        if (char* const end = writeFittingNumber(out, field, rounded)) return end;
    }
    return writeNumber(out, field, toDecimalDigits(value));
}

// A number that fits its field is written from the field's right end: the
// decimals, the point, the integer digits or the "0" before the point, the
// sign; the positions left of them stay blank.
char* writeFittingNumber(char* out, const PictureField& field, const FixedPoint& number) {
    if (field.decimals > FixedPoint::maxDecimals) return nullptr;
    // The integer digits and the sign need at most L positions: the number
    // is below 10^(L - sign) units, 10^(L - sign + D) in units of 10^-D.
    const int room = field.intPositions - (number.negative ? 1 : 0);
    if (room < 0) return nullptr;
    if (room + field.decimals < 20 &&
        number.scaled >= powerOfTen<std::uint64_t>(room + field.decimals)) {
        return nullptr;
    }
    char* const end = out + field.width;
    fillBlanks(out, field.width);
    char* p = end;
    std::uint64_t v = number.scaled;
    if (field.hasPoint) {
        switch (field.decimals) {
        case 0: break;
        case 1:
            *--p = static_cast<char>('0' + v % 10);
            v /= 10;
            break;
        case 2: p = writePairFromRight(p, v % 100); v /= 100; break;
        case 3:
            *--p = static_cast<char>('0' + v % 10);
            p = writePairFromRight(p, v / 10 % 100);
            v /= 1000;
            break;
        default:
            p = writePairFromRight(p, v % 100);
            p = writePairFromRight(p, v / 100 % 100);
            v /= 10000;
            break;
        }
        *--p = '.';
    }
    if (v == 0) {
        // An empty integer part is a "0" where a position is free for it.
        if (room > 0) *--p = '0';
    } else {
        while (v >= 100) {
            p = writePairFromRight(p, v % 100);
            v /= 100;
        }
        if (v >= 10) {
            p = writePairFromRight(p, v);
        } else {
            *--p = static_cast<char>('0' + v);
        }
    }
    if (number.negative) *--p = '-';
    return end;
}

char* writeNumber(char* out, const PictureField& field, DecimalDigits d) {
    const bool negative = d.negative;
    const int keep = d.integerDigits() + field.decimals;
    if (keep < 0) {
        // Not even the last decimal place is reached: zero, with its sign.
        d.digits = 0;
        d.count = 1;
        d.exponent = 0;
    } else {
        d = roundDigits(d, keep);
    }
    const int integerDigits = d.isZero() ? 0 : d.integerDigits();
    const int needed = std::max(integerDigits, 0) + (negative ? 1 : 0);
    const int excess = needed - field.intPositions;
    const int pointPart = field.hasPoint ? 1 + field.decimals : 0;

    if (excess <= 4) {
        // Fixed form, in the field or after the mark: at most 28 integer
        // digits and 23 decimals.
        const bool mark = excess > 0;
        const bool zeroBeforePoint = integerDigits <= 0 && excess < 0;
        const int length = (mark ? 1 : 0) + needed + (zeroBeforePoint ? 1 : 0) + pointPart;
        const int scale = d.exponent + field.decimals;  // 0 or more once rounded
        return placeInField(out, length, field.width, Alignment::Right, [&](char* body, int) {
            if (mark) *body = '%';
            if (std::max(integerDigits, 0) + field.decimals <= 19) {
                const std::uint64_t v = d.digits * powerOfTen<std::uint64_t>(scale);
                return writeFixed(body, length, v, integerDigits, negative, zeroBeforePoint, field);
            }
            const unsigned __int128 v = d.digits * powerOfTen<unsigned __int128>(scale);
            return writeFixed(body, length, v, integerDigits, negative, zeroBeforePoint, field);
        });
    }
    // The digits are rounded again, to the L - 1 before the point and the
    // decimals. The mark, the field's width and the power make the text
    // longer than the field: no blanks.
    d = roundDigits(d, field.intPositions - 1 + field.decimals);
    const int power = d.integerDigits() - (field.intPositions - 1);
    return placeInField(out, 1 + field.width + 4, field.width, Alignment::Right, [&](char* body, int) {
        *body++ = '%';
        return writeExponential(body, ShownDigits(d), power, negative, field);
    });
}

char* writeItem(char* out, const PictureField& field, const PictureItem& item) {
    if (field.kind == FieldKind::Numeric && !item.isText()) {
        if (const FixedPoint* rounded = item.roundedFor(field.decimals)) {
            if (char* const end = writeFittingNumber(out, field, *rounded)) return end;
            return writeNumber(out, field, toDecimalDigits(item.number()));
        }
        return writeNumber(out, field, item.number());
    }
    if (field.kind == FieldKind::Text && item.isText()) return writeText(out, field, item.text());
    // An item of the other kind leaves its field blank.
    return writeBlanks(out, field.width);
}

char* writeText(char* out, const PictureField& field, std::string_view text) {
    const auto length =
        static_cast<int>(std::min(text.size(), static_cast<std::size_t>(std::max(field.width, 0))));
    return placeInField(out, length, field.width, Alignment::Left, [&](char* body, int shown) {
        return copyShort(body, text.data(), shown);
    });
}

PictureTemplate::PictureTemplate(std::string_view picture) {
    std::size_t at = 0;
    while (at < picture.size()) {
        const char c = picture[at];
        if (c == '#') {
            slots_.push_back(Slot{scanNumericField(picture, at), {}});
        } else if (const int width = c == '\\' ? textFieldWidth(picture, at) : 0; width > 0) {
            PictureField field;
            field.kind = FieldKind::Text;
            field.width = width;
            slots_.push_back(Slot{field, {}});
            at += static_cast<std::size_t>(width);
        } else {
            (slots_.empty() ? lead_ : slots_.back().literalAfter).push_back(c);
            ++at;
        }
    }
}

char* PictureTemplate::writeItems(char* out, std::span<const PictureItem> items) const {
    if (slots_.empty()) return writeLiteral(out, lead_);
    std::size_t next = 0;
    for (const PictureItem& item : items) {
        if (next == 0) out = writeLiteral(out, lead_);
        const Slot& slot = slots_[next];
        out = writeItem(out, slot.field, item);
        out = writeLiteral(out, slot.literalAfter);
        next = next + 1 == slots_.size() ? 0 : next + 1;
    }
    return out;
}

std::size_t PictureTemplate::maxLength(std::size_t itemCount) const {
    if (slots_.empty()) return lead_.size();
    std::size_t length = 0;
    for (std::size_t i = 0; i < itemCount; ++i) {
        const std::size_t next = i % slots_.size();
        if (next == 0) length += lead_.size();
        length += static_cast<std::size_t>(maxFieldLength(slots_[next].field)) +
                  slots_[next].literalAfter.size();
    }
    return length;
}

void PictureTemplate::appendItems(std::string& line, std::span<const PictureItem> items) const {
    const std::size_t start = line.size();
    line.resize(start + maxLength(items.size()));
    char* const end = writeItems(line.data() + start, items);
    line.resize(static_cast<std::size_t>(end - line.data()));
}

PictureField pictureField(std::string_view picture) {
    const PictureTemplate parsed(picture);
    return parsed.fieldCount() > 0 ? parsed.field(0) : PictureField{};
}

std::string renderNumber(const PictureField& field, float value) {
    std::string text(static_cast<std::size_t>(maxFieldLength(field)), ' ');
    text.resize(static_cast<std::size_t>(writeNumber(text.data(), field, value) - text.data()));
    return text;
}

std::string renderText(const PictureField& field, std::string_view text) {
    std::string out(static_cast<std::size_t>(std::max(field.width, 0)), ' ');
    writeText(out.data(), field, text);
    return out;
}

void appendItems(std::string& line, const PictureTemplate& picture,
                 std::initializer_list<PictureItem> items) {
    picture.appendItems(line, std::span<const PictureItem>(items.begin(), items.size()));
}

char* writeItems(char* out, const PictureTemplate& picture, std::initializer_list<PictureItem> items) {
    return picture.writeItems(out, std::span<const PictureItem>(items.begin(), items.size()));
}

std::string formatItems(const PictureTemplate& picture, std::initializer_list<PictureItem> items) {
    std::string text;
    appendItems(text, picture, items);
    return text;
}

std::string formatItems(std::string_view picture, std::initializer_list<PictureItem> items) {
    return formatItems(PictureTemplate(picture), items);
}

}  // namespace kova
