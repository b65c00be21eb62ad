// Numbers and short texts laid out in fixed-width columns under a picture
// template such as "###.#,".
//
// A template is read from left to right into three kinds of element:
//   numeric field  one or more '#' (the integer positions), optionally '.' and
//                  zero or more '#' (the decimal places); at most 24 positions.
//                  After the point only '#' continues the field, so a ','
//                  right after the decimals is a literal.
//   text field     a backslash, zero or more blanks and a backslash; both
//                  backslashes count as positions.
//   literal        any other character, written as it stands.
//
// Numbers are right-aligned and rounded half away from zero on their 16-digit
// decimal form; a number that needs more positions before the point than the
// field has is written after a '%' mark, in full when it is 1 to 4 positions
// short, in exponential form when it is 5 or more short. Texts are cut or
// padded with blanks on the right.
//
// Templates are parsed once. The write forms put a field's text into a
// caller's buffer and return its end, so that a line is built with no
// allocation per field; the caller gives room for the longest text
// (maxFieldLength, PictureTemplate::maxLength). The render, append and
// format forms give or add to a std::string.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/DecimalDigits.h"
#include "report/FixedPoint.h"

namespace kova {

enum class FieldKind { Numeric, Text };

struct PictureField {
    FieldKind kind = FieldKind::Numeric;
    int intPositions = 0;  // L; 0 for a text field
    bool hasPoint = false;
    int decimals = 0;      // D; 0 without a point
    int width = 0;         // L, or L + 1 + D with a point; a text field's full width
};

inline constexpr int maxNumericWidth = 24;

// An overflowing number takes at most this many characters more than its
// field: the mark and up to four more integer positions, or the mark and an
// exponent of up to three digits with its "E" and sign.
inline constexpr int maxOverflowLength = 6;

// The room a field's text may take: a text field's width, or a numeric
// field's width and the overflow.
int maxFieldLength(const PictureField& field);

// One value for a field: a number for a numeric field, a text for a text
// field. A number may be held with its rounding for fields of a given number
// of decimal places, so that a value shown in two lines is rounded once.
class PictureItem {
public:
    PictureItem(float number) : isText_(false), number_(number) {}
    PictureItem(float number, int decimals) : isText_(false), number_(number) {
        if (toFixedPoint(number, decimals, rounded_)) roundedDecimals_ = decimals;
    }
    PictureItem(std::string_view text) : isText_(true), text_(text) {}
    PictureItem(const char* text) : PictureItem(std::string_view(text)) {}
    PictureItem(const std::string& text) : PictureItem(std::string_view(text)) {}

    bool isText() const { return isText_; }
    float number() const { return number_; }
    std::string_view text() const { return text_; }
    // The number rounded for `decimals` places, when it is held so.
    const FixedPoint* roundedFor(int decimals) const {
        return decimals == roundedDecimals_ ? &rounded_ : nullptr;
    }

private:
    bool isText_;
    float number_ = 0.0f;
    int roundedDecimals_ = -1;
    FixedPoint rounded_;
    std::string_view text_;
};

// A template parsed into its fields and the literals around them.
class PictureTemplate {
public:
    explicit PictureTemplate(std::string_view picture);

    std::size_t fieldCount() const { return slots_.size(); }
    const PictureField& field(std::size_t index) const { return slots_[index].field; }
    // The literals after a field, up to the next field or the end.
    std::string_view literalAfter(std::size_t index) const { return slots_[index].literalAfter; }

    // Items are placed in the fields in turn, each followed by the literals
    // after its field; past the last field the template starts again from
    // its first character. Returns the end of the text written.
    char* writeItems(char* out, std::span<const PictureItem> items) const;
    // The room writeItems may need for `itemCount` items.
    std::size_t maxLength(std::size_t itemCount) const;

    void appendItems(std::string& line, std::span<const PictureItem> items) const;

private:
    struct Slot {
        PictureField field;
        std::string literalAfter;  // up to the next field or the end
    };
    std::string lead_;  // the literals before the first field
    std::vector<Slot> slots_;
};

// The first field of a template.
PictureField pictureField(std::string_view picture);

// A number in a numeric field: exactly `width` characters, or more when it
// overflows. Needs maxFieldLength(field) of room.
char* writeNumber(char* out, const PictureField& field, float value);
// The same from the number's decimal digits (toDecimalDigits): the route every
// number can take.
char* writeNumber(char* out, const PictureField& field, DecimalDigits number);
// The same from the number rounded for the field's decimal places
// (toFixedPoint), when it fits the field; nullptr, and nothing written, when
// it does not, which the digit route then serves.
char* writeFittingNumber(char* out, const PictureField& field, const FixedPoint& number);
// A text in a text field: exactly `width` characters.
char* writeText(char* out, const PictureField& field, std::string_view text);
// An item in a field of its kind (an item of the other kind leaves the field
// blank); a number held rounded for the field's places is laid out from there.
char* writeItem(char* out, const PictureField& field, const PictureItem& item);

std::string renderNumber(const PictureField& field, float value);
std::string renderText(const PictureField& field, std::string_view text);

void appendItems(std::string& line, const PictureTemplate& picture,
                 std::initializer_list<PictureItem> items);
char* writeItems(char* out, const PictureTemplate& picture, std::initializer_list<PictureItem> items);

// The text of all items in order with the template's literals; no line end.
std::string formatItems(const PictureTemplate& picture, std::initializer_list<PictureItem> items);
std::string formatItems(std::string_view picture, std::initializer_list<PictureItem> items);

}  // namespace kova
