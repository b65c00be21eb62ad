// The field scanner done the slow way, one byte at a time straight from the
// rules of the three kinds of read: the twin the buffered scanner is held to.
//
// Line ends: the first CR or LF met outside a quoted item decides for the
// whole file. CR first: a CR ends a line and takes one LF after it along; a
// LF ends nothing (a text item drops it, a number item or a line keeps it,
// and one CR right after it is dropped from an item, kept in a line, and the
// read goes on). LF first: a LF outside a quoted item ends a line by itself;
// a CR still ends one and takes one LF along.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/RunError.h"
#include "input/FieldScanner.h"
#include "input/NumberParse.h"

namespace kova::fuzz {

class ReferenceScanner {
public:
    explicit ReferenceScanner(std::string data) : data_(std::move(data)) {}

    std::string readTextItem() {
        int c = next();
        while (c == ' ') c = next();
        if (c == end) raiseError(ErrorNumber::InputPastEndOfFile);
        std::string text;
        Finish finish;
        if (c == '"') {
            text += '"';
            for (;;) {
                c = next();
                if (c == end) {
                    finish = Finish::End;
                    break;
                }
                if (c == '"') {
                    finish = Finish::Quote;
                    break;
                }
                text += static_cast<char>(c);
            }
        } else {
            finish = collect(Kind::Text, c, text);
        }
        checkLength(text);
        finishRead(finish);
        return trimmed(text);
    }

    float readNumberItem() {
        int c = next();
        while (c == ' ') c = next();
        if (c == end) raiseError(ErrorNumber::InputPastEndOfFile);
        std::string text;
        const Finish finish = collect(Kind::Number, c, text);
        checkLength(text);
        finishRead(finish);
        return parseSingle(text);
    }

    std::string readLine() {
        const int c = next();
        if (c == end) raiseError(ErrorNumber::InputPastEndOfFile);
        std::string text;
        const Finish finish = collect(Kind::Line, c, text);
        checkLength(text);
        finishRead(finish);
        return text;
    }

    bool atEnd() {
        if (next() == end) return true;
        back();
        return false;
    }

private:
    enum class Kind { Text, Number, Line };
    enum class Finish { Comma, Space, CarriageReturn, LineFeed, Quote, End };
    enum class LineEnds { Undecided, CarriageReturn, LineFeed };
    static constexpr int end = -1;

    // The next byte, NULs dropped; the end at the physical end or a 1Ah.
    int next() {
        if (ended_) return end;
        while (position_ < data_.size()) {
            const auto byte = static_cast<unsigned char>(data_[position_++]);
            if (byte == 0x1A) break;
            if (byte != 0) return byte;
        }
        ended_ = true;
        return end;
    }
    void back() { --position_; }

    void decide(LineEnds met) {
        if (lineEnds_ == LineEnds::Undecided) lineEnds_ = met;
    }

    Finish collect(Kind kind, int c, std::string& text) {
        for (;;) {
            if (c == end) return Finish::End;
            if (c == '\r') {
                decide(LineEnds::CarriageReturn);
                return Finish::CarriageReturn;
            }
            if (c == '\n') {
                decide(LineEnds::LineFeed);
                if (lineEnds_ == LineEnds::LineFeed) return Finish::LineFeed;
                // LFs, then perhaps one CR, go into the text or are dropped.
                for (;;) {
                    if (kind != Kind::Text) text += '\n';
                    c = next();
                    if (c == end) return Finish::End;
                    if (c == '\n') continue;
                    if (c == '\r') {
                        if (kind == Kind::Line) text += '\r';
                        c = next();
                    }
                    break;
                }
                continue;
            }
            if (c == ',' && kind != Kind::Line) return Finish::Comma;
            if (c == ' ' && kind == Kind::Number) return Finish::Space;
            text += static_cast<char>(c);
            c = next();
        }
    }

    static void checkLength(const std::string& text) {
        if (text.size() > FieldScanner::maxTextLength) raiseError(ErrorNumber::IllegalFunctionCall);
    }

    void finishRead(Finish finish) {
        if (finish == Finish::CarriageReturn) {
            lineEnd();
        } else if (finish == Finish::Quote || finish == Finish::Space) {
            int c = next();
            while (c == ' ') c = next();
            if (c == end || c == ',') return;
            if (c == '\r') {
                decide(LineEnds::CarriageReturn);
                lineEnd();
                return;
            }
            if (c == '\n') {
                decide(LineEnds::LineFeed);
                if (lineEnds_ == LineEnds::LineFeed) return;
            }
            back();
        }
    }

    // After a CR: one LF is taken along.
    void lineEnd() {
        const int c = next();
        if (c != '\n' && c != end) back();
    }

    static std::string trimmed(std::string_view text) {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n')) {
            text.remove_prefix(1);
        }
        if (!text.empty() && text.front() == '"') {
            text.remove_prefix(1);
            return std::string(text.substr(0, text.find('"')));
        }
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        return std::string(text);
    }

    std::string data_;
    std::size_t position_ = 0;
    bool ended_ = false;
    LineEnds lineEnds_ = LineEnds::Undecided;
};

}  // namespace kova::fuzz
