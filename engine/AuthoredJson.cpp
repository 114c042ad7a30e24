/*
 * Gives errors about JSON text a place and a readable field name. A parsed nlohmann document does
 * not tell on which line a value stood, so LineOfJsonValue walks the text again, following the
 * path one step at a time with a small cursor. That walk checks no syntax and relies on the text
 * having parsed before. Syntax errors take another way: ParseBoundedJson finds their line itself,
 * using LineOf from here.
 */
#include "engine/AuthoredJson.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/BoundedJson.h"
#include "engine/Resources.h"

namespace cw::engine {

namespace {

// A forward-only reader over valid JSON that can step over whole values.
class JsonCursor {
public:
    explicit JsonCursor(std::string_view text) : _text(text) {}

    size_t Position() const { return _pos; }
    bool AtEnd() const { return _pos >= _text.size(); }
    // The NUL returned at the end matches none of the characters the callers look for, so they can
    // compare without a bounds check of their own.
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
        // The cursor must stand on the opening quote, which is stepped over unread.
        const size_t start = ++_pos;
        while (!AtEnd() && Peek() != '"') {
            // A backslash takes the next byte with it, so an escaped quote does not end the
            // string: "a\"b" is read as a\"b.
            _pos += Peek() == '\\' ? 2 : 1;
        }
        // A backslash in the last place moves the position beyond the text, so the end is clamped
        // before the length is taken.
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
            // A number, true, false or null has no closing mark of its own; it ends at the next
            // comma, closing bracket or space.
            while (!AtEnd() && Peek() != ',' && Peek() != '}' && Peek() != ']' && Peek() != ' ' &&
                   Peek() != '\n' && Peek() != '\r' && Peek() != '\t') {
                ++_pos;
            }
        }
    }

private:
    // Starts on the opening bracket, so the depth is 1 before the loop condition is first tested.
    // Strings are stepped over whole, so brackets inside them do not count: in {"a":[1,"]"]} the
    // depth goes 1, 2, 1, 0 and the quoted bracket is ignored. Both kinds of bracket share one
    // counter, which is enough for valid text.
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

// Must be called on the opening brace. On true the cursor stands on the first byte of the member's
// value, ready for the next step; on false it is left somewhere inside the object and its position
// means nothing.
bool EnterObjectMember(JsonCursor& cursor, std::string_view key) {
    cursor.Advance();
    for (;;) {
        cursor.SkipSpace();
        // An empty object ends here, as its closing brace stands where a key would.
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
    // The whole step must be a number: "1a" converts to 1 but stops before the letter, and is
    // refused like an empty step.
    if (error != std::errc() || end != indexText.data() + indexText.size()) {
        return false;
    }
    cursor.Advance();
    for (size_t i = 0;; ++i) {
        cursor.SkipSpace();
        // Catches the empty array; in a longer one an index past the end is noticed when no comma
        // follows the last element.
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

}  // namespace

TextPlace PlaceOf(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const size_t lineStart = before.rfind('\n');
    const size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return {1 + static_cast<int>(std::count(before.begin(), before.end(), '\n')),
            static_cast<int>(column)};
}

int LineOf(std::string_view text, size_t offset) {
    return PlaceOf(text, offset).line;
}

// The path is taken by value, so the caller's own path stays as it was and can be extended again
// for a sibling.
JsonPath JsonChild(JsonPath path, std::string_view step) {
    path.emplace_back(step);
    return path;
}

std::string JsonPathText(const JsonPath& path) {
    std::string text;
    for (const std::string& step : path) {
        // A step made only of digits is written as an index, whatever kind of value it leads into.
        const bool isIndex =
            !step.empty() && step.find_first_not_of("0123456789") == std::string::npos;
        text += isIndex ? "[" + step + "]" : (text.empty() ? "" : ".") + step;
    }
    return text.empty() ? "the top level" : text;
}

int LineOfJsonValue(std::string_view text, const JsonPath& path) {
    JsonCursor cursor(text);
    cursor.SkipSpace();
    size_t found = cursor.Position();
    for (const std::string& step : path) {
        const char c = cursor.Peek();
        // The character at the cursor decides how the step is read: a key in an object, an index
        // in an array. A scalar can't be entered, so the path ends there.
        const bool entered = (c == '{' && EnterObjectMember(cursor, step)) ||
                             (c == '[' && EnterArrayElement(cursor, step));
        if (!entered) {
            break;
        }
        found = cursor.Position();
    }
    return LineOf(text, found);
}

std::string AuthoredValueError(std::string_view text, std::string_view sourceName,
                               const JsonPath& path, std::string_view problem) {
    return fmt::format("{}, line {}: {}: {}", sourceName, LineOfJsonValue(text, path),
                       JsonPathText(path), problem);
}

bool ParseAuthoredJson(std::string_view text, const std::string& sourceName, nlohmann::json& out,
                       std::string& error) {
    // The document in `out` is replaced only on success.
    if (const std::optional<JsonFault> fault = ParseBoundedJson(text, out)) {
        error =
            fmt::format("{}, line {}: not valid JSON ({})", sourceName, fault->line, fault->reason);
        return false;
    }
    return true;
}

std::optional<std::string> ReadAuthoredAsset(const std::string& resourcePath, std::string_view what,
                                             std::string& file, std::string& error) {
    const std::optional<std::string> resolved = Resources::Resolve(resourcePath);
    // A path that does not resolve and a file that cannot be read both end as an empty text, and
    // so share one message.
    std::optional<std::string> text = resolved ? ReadWholeFile(*resolved) : std::nullopt;
    if (!text) {
        error = fmt::format("{}: the {} cannot be read (no such asset under {})", resourcePath,
                            what, Resources::Root());
        return std::nullopt;
    }
    // Set only once the text has been read; on failure the caller's `file` keeps its old value.
    file = *resolved;
    return text;
}

}  // namespace cw::engine
