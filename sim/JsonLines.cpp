/*
 * Walks JSON text from the root along a path and turns the place reached into a line number,
 * without building a tree. LineOfJsonValue owns one cursor and hands it on for each step; a
 * successful step leaves it on the first character of the value entered, where the next step
 * starts. The cursor only moves forward, stepping over unwanted values whole.
 */
#include "sim/JsonLines.h"

#include <algorithm>
#include <charconv>

namespace cw {

namespace {

// A forward-only reader over valid JSON that can step over whole values.
class JsonCursor {
public:
    explicit JsonCursor(std::string_view text) : _text(text) {}

    size_t Position() const { return _pos; }
    bool AtEnd() const { return _pos >= _text.size(); }
    char Peek() const { return AtEnd() ? '\0' : _text[_pos]; }
    void Advance() { ++_pos; }

    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) {
            ++_pos;
        }
    }

    // Reads a string at the cursor; escapes are kept as written, which is enough to compare
    // keys without escapes.
    std::string_view ReadString() {
        // Expects the cursor on the opening quote and leaves it past the closing one; the view
        // returned points into the text and excludes both quotes.
        const size_t start = ++_pos;
        while (!AtEnd() && Peek() != '"') {
            // An escape counts as two characters, so an escaped quote does not end the string.
            _pos += Peek() == '\\' ? 2 : 1;
        }
        const size_t end = std::min(_pos, _text.size());
        ++_pos;
        return _text.substr(start, end - start);
    }

    void SkipValue() {
        SkipSpace();
        const char c = Peek();
        if (c == '"') {
            ReadString();
        } else if (c == '{' || c == '[') {
            SkipContainer();
        } else {
            while (!AtEnd() && Peek() != ',' && Peek() != '}' && Peek() != ']' && Peek() != ' ' &&
                   Peek() != '\n' && Peek() != '\r' && Peek() != '\t') {
                ++_pos;
            }
        }
    }

private:
    // Counts open brackets of both kinds until the first is closed: [1,{"a":"]"}] goes through
    // depths 1, 2, 1, 0. Strings are read whole, so the bracket inside one is not counted.
    void SkipContainer() {
        int depth = 0;
        do {
            const char c = Peek();
            if (c == '"') {
                ReadString();
                continue;
            }
            if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                --depth;
            }
            ++_pos;
        } while (!AtEnd() && depth > 0);
    }

    std::string_view _text;
    size_t _pos = 0;
};

// Expects the cursor on the opening brace. Of repeated keys the first is entered.
bool EnterObjectMember(JsonCursor& cursor, std::string_view key) {
    cursor.Advance();
    for (;;) {
        cursor.SkipSpace();
        if (cursor.Peek() != '"') {
            return false;
        }
        const std::string_view name = cursor.ReadString();
        cursor.SkipSpace();
        cursor.Advance();  // the colon
        cursor.SkipSpace();
        if (name == key) {
            return true;
        }
        cursor.SkipValue();
        cursor.SkipSpace();
        if (cursor.Peek() != ',') {
            return false;
        }
        cursor.Advance();
    }
}

bool EnterArrayElement(JsonCursor& cursor, std::string_view indexText) {
    size_t index = 0;
    const auto [end, error] =
        std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    // The whole step must be a decimal number: "1" is an index, "1x" and an empty step are not.
    if (error != std::errc() || end != indexText.data() + indexText.size()) {
        return false;
    }
    cursor.Advance();
    for (size_t i = 0;; ++i) {
        cursor.SkipSpace();
        // Tested before the index, so that element 0 of an empty array is not found.
        if (cursor.Peek() == ']') {
            return false;
        }
        if (i == index) {
            return true;
        }
        cursor.SkipValue();
        cursor.SkipSpace();
        if (cursor.Peek() != ',') {
            return false;
        }
        cursor.Advance();
    }
}

int LineAt(std::string_view text, size_t position) {
    position = std::min(position, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + position, '\n'));
}

}  // namespace

int LineOfJsonValue(std::string_view text, const std::vector<std::string>& path) {
    JsonCursor cursor(text);
    cursor.SkipSpace();
    size_t found = cursor.Position();
    for (const std::string& step : path) {
        const char c = cursor.Peek();
        const bool entered = (c == '{' && EnterObjectMember(cursor, step)) ||
                             (c == '[' && EnterArrayElement(cursor, step));
        if (!entered) {
            break;
        }
        // Saved only after a step succeeds, because a failed search may already have moved the
        // cursor past other members.
        found = cursor.Position();
    }
    return LineAt(text, found);
}

}  // namespace cw
