// The picture formatter over arbitrary single values, under the templates the
// system uses and under arbitrary ones.
//
// Properties:
//   - toDecimalDigits equals its exact slow twin, toDecimalDigitsExact, and
//     roundDigits the rounding done on digit characters;
//   - under each of the system's templates a number's text is exactly the
//     field's width unless it starts with "%", and then at most six
//     characters longer; it equals the text the slow twin of the rules gives;
//   - a text field's text is exactly its width;
//   - NumberText gives 2 to 13 characters;
//   - under any template, the text never passes the room the template says
//     it may need (a buffer of exactly that size, watched by the address
//     sanitizer).
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "ReferencePicture.h"
#include "report/DecimalDigits.h"
#include "report/NumberText.h"
#include "report/PictureFormatter.h"

namespace kova::fuzz {
namespace {

constexpr std::string_view numericTemplates[] = {"###",   "####",   "#####",   "###.#",  "####.#",
                                                 "##.##", "###.##", "###.#,", "####.#,"};
constexpr std::string_view textTemplates[] = {"\\        \\,", "\\         \\,", "\\          \\,"};

float floatAt(const std::uint8_t* data) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    // No infinity or not-a-number reaches a report: the largest exponent is
    // taken one lower.
    if ((bits & 0x7F800000u) == 0x7F800000u) bits &= ~0x00800000u;
    return std::bit_cast<float>(bits);
}

void checkDigits(float value, int keep) {
    const DecimalDigits fast = toDecimalDigits(value);
    const DecimalDigits exact = toDecimalDigitsExact(value);
    KOVA_FUZZ_CHECK(fast == exact);
    KOVA_FUZZ_CHECK(fast.count >= 1 && fast.count <= DecimalDigits::maxDigits);
    const DigitText text = digitTextOf(value);
    const DecimalDigits rounded = roundDigits(exact, keep);
    const DigitText expected = roundText(text, keep);
    KOVA_FUZZ_CHECK(rounded.text() == expected.digits);
    KOVA_FUZZ_CHECK(rounded.exponent == expected.exponent);
    KOVA_FUZZ_CHECK(rounded.negative == exact.negative);
}

void checkSystemTemplates(float value, std::string_view text) {
    for (const std::string_view picture : numericTemplates) {
        const PictureField field = pictureField(picture);
        const std::string shown = renderNumber(field, value);
        if (shown.empty() || shown.front() != '%') {
            KOVA_FUZZ_CHECK(static_cast<int>(shown.size()) == field.width);
        } else {
            KOVA_FUZZ_CHECK(static_cast<int>(shown.size()) > field.width);
            KOVA_FUZZ_CHECK(static_cast<int>(shown.size()) <= field.width + maxOverflowLength);
        }
        const NumericPicture reference{field.intPositions, field.hasPoint, field.decimals};
        KOVA_FUZZ_CHECK(reference.width() == field.width);
        const std::string expected = renderReference(reference, value);
        if (shown != expected) {
            std::fprintf(stderr, "%.9g under \"%.*s\": \"%s\", expected \"%s\"\n", static_cast<double>(value),
                         static_cast<int>(picture.size()), picture.data(), shown.c_str(), expected.c_str());
        }
        KOVA_FUZZ_CHECK(shown == expected);
        const std::string items = formatItems(picture, {value, value});
        const std::string literal = picture.back() == ',' ? "," : "";
        KOVA_FUZZ_CHECK(items == expected + literal + expected + literal);
    }
    for (const std::string_view picture : textTemplates) {
        const PictureField field = pictureField(picture);
        const std::string shown = renderText(field, text);
        KOVA_FUZZ_CHECK(static_cast<int>(shown.size()) == field.width);
        KOVA_FUZZ_CHECK(shown == renderTextReference(field.width, text));
        KOVA_FUZZ_CHECK(formatItems(picture, {text}) == shown + ",");
    }
    const std::string free = NumberText(value);
    KOVA_FUZZ_CHECK(free.size() >= 2 && free.size() <= 13);
}

// Any template, items of both kinds in turn.
void checkAnyTemplate(std::string_view picture, float value, std::string_view text) {
    const PictureTemplate parsed(picture);
    std::vector<PictureItem> items;
    for (std::size_t i = 0; i < 2 * parsed.fieldCount() + 1; ++i) {
        if (i % 3 == 2) {
            items.emplace_back(text);
        } else {
            items.emplace_back(i % 3 == 0 ? value : -value);
        }
    }
    const std::size_t room = parsed.maxLength(items.size());
    const auto buffer = std::make_unique<char[]>(room == 0 ? 1 : room);
    char* const end = parsed.writeItems(buffer.get(), items);
    KOVA_FUZZ_CHECK(end >= buffer.get() && static_cast<std::size_t>(end - buffer.get()) <= room);
}

}  // namespace
}  // namespace kova::fuzz

// Bytes 0-3 the value's bits, byte 4 the digits kept by a rounding, then a
// text; the text is also taken as a template.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kova::fuzz;
    if (size < 5) return 0;
    const float value = floatAt(data);
    const int keep = data[4] % 20;
    const std::string_view text(reinterpret_cast<const char*>(data) + 5, std::min<std::size_t>(size - 5, 64));
    checkDigits(value, keep);
    checkSystemTemplates(value, text);
    checkAnyTemplate(text, value, text);
    return 0;
}
