// The field scanner and the weather reader over arbitrary bytes.
//
// The first byte picks the manner: the reader's own order (site header,
// heading line, records to the end), or a free sequence of scanner reads
// whose kinds the next bytes give; and how the bytes arrive (chunk sizes for
// the refills) and how often the content is repeated, to reach items longer
// than the string storage. Each run is made twice, once in chunks and once
// all at once, and both must see exactly the same.
//
// Properties:
//   - a read raises only the numbers of its stage: the header 62, 6, 13 or 5;
//     the heading line 62 or 5; a record 62, 6, 13 or 5 (a record read either
//     fills slots Sta to Td or raises);
//   - no text read is longer than 32,767 characters or holds a NUL or 1Ah;
//   - the date text is 5 to 11 characters long;
//   - the scanner reads exactly what its slow twin, which takes the rules
//     byte by byte, reads: the same texts, values, errors and end;
//   - once a read met the data end (62) or the end test said so, the end
//     test stays true and every read raises 62;
//   - the way the bytes arrive changes nothing.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "ReferenceScanner.h"
#include "common/HourRecord.h"
#include "common/SiteParams.h"
#include "input/FieldScanner.h"
#include "input/StringSource.h"
#include "input/WeatherReader.h"

namespace kova::fuzz {
namespace {

// What a run saw, in order, to be compared between the two manners of arrival.
struct Log {
    std::vector<std::string> events;
    void add(std::string event) { events.push_back(std::move(event)); }
    void addError(const RunError& error) { add("error " + std::to_string(error.code())); }
};

std::string bitsOf(float value) { return std::to_string(std::bit_cast<std::uint32_t>(value)); }

void checkText(std::string_view text) {
    KOVA_FUZZ_CHECK(text.size() <= FieldScanner::maxTextLength);
    KOVA_FUZZ_CHECK(text.find('\0') == std::string_view::npos);
    KOVA_FUZZ_CHECK(text.find('\x1A') == std::string_view::npos);
}

// After the data end every read raises 62 and the end test stays true.
void checkEnded(FieldScanner& scanner) {
    KOVA_FUZZ_CHECK(scanner.atEnd());
    for (int kind = 0; kind < 3; ++kind) {
        try {
            if (kind == 0) (void)scanner.readTextItemView();
            if (kind == 1) (void)scanner.readNumberItem();
            if (kind == 2) (void)scanner.readLineView();
            KOVA_FUZZ_CHECK(!"a read after the data end returned");
        } catch (const RunError& error) {
            KOVA_FUZZ_CHECK(error.number() == ErrorNumber::InputPastEndOfFile);
        }
    }
    KOVA_FUZZ_CHECK(scanner.atEnd());
}

void readAsTheRunDoes(FieldScanner& scanner, Log& log) {
    WeatherReader reader(scanner);
    SiteParams site;
    try {
        reader.readSiteHeader(site);
    } catch (const RunError& error) {
        KOVA_FUZZ_CHECK(isOneOf(error, {ErrorNumber::InputPastEndOfFile, ErrorNumber::Overflow,
                                        ErrorNumber::TypeMismatch, ErrorNumber::IllegalFunctionCall}));
        log.addError(error);
        if (error.number() == ErrorNumber::InputPastEndOfFile) checkEnded(scanner);
        return;
    }
    log.add("site " + bitsOf(site.latitude) + " " + bitsOf(site.longitude) + " " + bitsOf(site.elevation) +
            " " + bitsOf(site.standardMeridian));
    try {
        reader.skipHeadingLine();
    } catch (const RunError& error) {
        KOVA_FUZZ_CHECK(isOneOf(error, {ErrorNumber::InputPastEndOfFile, ErrorNumber::IllegalFunctionCall}));
        log.addError(error);
        if (error.number() == ErrorNumber::InputPastEndOfFile) checkEnded(scanner);
        return;
    }
    // A record read consumes at least the byte the end test saw, so the loop ends.
    while (!reader.atEndOfData()) {
        HourRecord record;
        const float unread = std::bit_cast<float>(0x7FC0DEADu);  // a not-a-number no field gives
        record.values.fill(unread);
        std::string dateText = "untouched";
        try {
            reader.readHourRecord(record, dateText);
        } catch (const RunError& error) {
            KOVA_FUZZ_CHECK(isOneOf(error, {ErrorNumber::InputPastEndOfFile, ErrorNumber::Overflow,
                                            ErrorNumber::TypeMismatch, ErrorNumber::IllegalFunctionCall}));
            log.addError(error);
            if (error.number() == ErrorNumber::InputPastEndOfFile) checkEnded(scanner);
            return;
        }
        std::string event = "record";
        for (std::size_t slot = 0; slot < HourRecord::slotCount; ++slot) {
            const float value = record.values[slot];
            if (slot <= HourRecord::Td) {
                KOVA_FUZZ_CHECK(std::isfinite(value));
                event += " " + bitsOf(value);
            } else {
                KOVA_FUZZ_CHECK(std::bit_cast<std::uint32_t>(value) == std::bit_cast<std::uint32_t>(unread));
            }
        }
        checkText(dateText);
        KOVA_FUZZ_CHECK(dateText.size() >= 5 && dateText.size() <= 11);
        log.add(event + " [" + dateText + "]");
    }
    checkEnded(scanner);
    log.add("end");
}

// Reads of the kinds the bytes of `plan` name, until the plan or the data end.
void readFreely(FieldScanner& scanner, std::string_view plan, Log& log) {
    bool ended = false;
    for (const char step : plan) {
        const int kind = static_cast<unsigned char>(step) % 4;
        try {
            if (kind == 3) {
                const bool atEnd = scanner.atEnd();
                KOVA_FUZZ_CHECK(!ended || atEnd);
                ended = ended || atEnd;
                log.add(atEnd ? "at end" : "not at end");
                continue;
            }
            if (kind == 0) {
                const std::string_view text = scanner.readTextItemView();
                checkText(text);
                log.add("text [" + std::string(text) + "]");
            } else if (kind == 1) {
                log.add("number " + bitsOf(scanner.readNumberItem()));
            } else {
                const std::string_view line = scanner.readLineView();
                checkText(line);
                log.add("line [" + std::string(line) + "]");
            }
            KOVA_FUZZ_CHECK(!ended);
        } catch (const RunError& error) {
            KOVA_FUZZ_CHECK(isOneOf(error, {ErrorNumber::InputPastEndOfFile, ErrorNumber::Overflow,
                                            ErrorNumber::TypeMismatch, ErrorNumber::IllegalFunctionCall}));
            log.addError(error);
            if (error.number() == ErrorNumber::InputPastEndOfFile) {
                ended = true;
                checkEnded(scanner);
            } else {
                return;  // the run never reads on after another error
            }
        }
    }
}

Log runOnce(const std::string& content, const std::vector<std::size_t>& chunks, bool free, std::string_view plan) {
    StringSource source(content, chunks);
    FieldScanner scanner(source);
    Log log;
    if (free) {
        readFreely(scanner, plan, log);
    } else {
        readAsTheRunDoes(scanner, log);
    }
    return log;
}

// The date text: trailing blanks off, five blanks in front, the last 11 kept.
std::string referenceDateText(std::string_view raw) {
    while (!raw.empty() && raw.back() == ' ') raw.remove_suffix(1);
    std::string text = "     " + std::string(raw);
    if (text.size() > 11) text.erase(0, text.size() - 11);
    return text;
}

// The reader's order on the slow twin, logged as the real run logs it.
void referenceAsTheRunDoes(ReferenceScanner& scanner, Log& log) {
    try {
        (void)scanner.readTextItem();
        float values[7];
        for (float& value : values) value = scanner.readNumberItem();
        log.add("site " + bitsOf(values[0]) + " " + bitsOf(values[1]) + " " + bitsOf(values[2]) + " " +
                bitsOf(values[3]));
        (void)scanner.readLine();
        while (!scanner.atEnd()) {
            std::string event = "record";
            std::string raw;
            for (int field = 0; field < 8; ++field) {
                const std::string text = scanner.readTextItem();
                if (field == 1) raw = text;
                event += " " + bitsOf(parseSingle(text));
            }
            log.add(event + " [" + referenceDateText(raw) + "]");
        }
        log.add("end");
    } catch (const RunError& error) {
        log.addError(error);
    }
}

void referenceFreely(ReferenceScanner& scanner, std::string_view plan, Log& log) {
    for (const char step : plan) {
        const int kind = static_cast<unsigned char>(step) % 4;
        try {
            if (kind == 3) {
                log.add(scanner.atEnd() ? "at end" : "not at end");
            } else if (kind == 0) {
                log.add("text [" + scanner.readTextItem() + "]");
            } else if (kind == 1) {
                log.add("number " + bitsOf(scanner.readNumberItem()));
            } else {
                log.add("line [" + scanner.readLine() + "]");
            }
        } catch (const RunError& error) {
            log.addError(error);
            if (error.number() != ErrorNumber::InputPastEndOfFile) return;
        }
    }
}

}  // namespace
}  // namespace kova::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kova::fuzz;
    if (size < 1) return 0;
    const std::uint8_t manner = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);

    // Bits 0-1: how many chunk sizes follow; bit 2: a free sequence of reads,
    // whose length the next byte gives; bits 5-7 all set and bit 2 clear: the content is
    // repeated up to the length bits 3-4 pick, past the string storage's
    // limit or past one refill of the scanner's buffer.
    std::vector<std::size_t> chunks;
    for (int i = 0; i < (manner & 3) && !rest.empty(); ++i) {
        chunks.push_back(static_cast<unsigned char>(rest.front()) * 16u + 1u);
        rest.remove_prefix(1);
    }
    const bool free = (manner & 4) != 0;
    std::string_view plan;
    if (free && !rest.empty()) {
        const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(rest.front()), rest.size() - 1);
        plan = rest.substr(1, length);
        rest.remove_prefix(1 + length);
    }
    std::string content(rest);
    if ((manner >> 5) == 7 && (manner & 4) == 0 && !rest.empty()) {
        constexpr std::size_t lengths[] = {32768, 33000, 65537, 66000};
        const std::size_t length = lengths[(manner >> 3) & 3];
        while (content.size() < length) content += rest;
    }

    const Log chunked = runOnce(content, chunks, free, plan);
    const Log whole = runOnce(content, {}, free, plan);
    KOVA_FUZZ_CHECK(chunked.events == whole.events);

    ReferenceScanner reference(content);
    Log expected;
    if (free) {
        referenceFreely(reference, plan, expected);
    } else {
        referenceAsTheRunDoes(reference, expected);
    }
    if (whole.events != expected.events) {
        for (std::size_t i = 0; i < std::max(whole.events.size(), expected.events.size()); ++i) {
            const std::string got = i < whole.events.size() ? whole.events[i] : "(nothing)";
            const std::string want = i < expected.events.size() ? expected.events[i] : "(nothing)";
            if (got != want) {
                std::fprintf(stderr, "event %zu: \"%s\", the slow twin \"%s\"\n", i, got.c_str(), want.c_str());
                break;
            }
        }
    }
    KOVA_FUZZ_CHECK(whole.events == expected.events);
    return 0;
}
