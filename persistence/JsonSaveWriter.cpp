#include "persistence/JsonSaveWriter.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <iterator>

namespace cw {

namespace {

constexpr std::string_view kReplacementCharacter = "\\ufffd";

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it is not one.
size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (size_t i = 2; i < length; ++i) {
        if (!IsContinuation(byte(i))) {
            return 0;
        }
    }
    return length;
}

bool NeedsEscape(unsigned char byte) {
    return byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x80;
}

void AppendEscapedAscii(std::string& out, unsigned char byte) {
    switch (byte) {
        case '"':
            out.append("\\\"");
            return;
        case '\\':
            out.append("\\\\");
            return;
        case '\n':
            out.append("\\n");
            return;
        case '\r':
            out.append("\\r");
            return;
        case '\t':
            out.append("\\t");
            return;
        default:
            fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned>(byte));
    }
}

}  // namespace

void JsonSaveWriter::Flush() {
    if (!(*_sink)(_out)) {
        // The file system keeps the reason; the text stops here.
        _error = "the save could not be written";
    }
    _out.clear();
}

void JsonSaveWriter::Separate(bool onOwnLine) {
    if (_sink != nullptr && _out.size() >= _pieceBytes && _error.empty()) {
        Flush();
    }
    if (_needComma) {
        _out.push_back(',');
    }
    if (onOwnLine) {
        _out.push_back('\n');
    }
    _needComma = true;
}

void JsonSaveWriter::AppendInteger(int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
    _out.append(digits, end);
    _needComma = true;
}

void JsonSaveWriter::AppendFloat(double value, bool singlePrecision) {
    // JSON has no form for infinities or NaN; a save that wrote one could never be read back,
    // so the save fails instead and the previous one stays.
    if (!std::isfinite(value)) {
        _error = fmt::format("{0} holds {1}, which a save cannot store", PathText(), value);
        return;
    }
    // The shortest text that reads back to the same value, in the field's own precision. A
    // negative zero written as "-0" would read back as the whole number 0 and lose its sign.
    if (value == 0.0 && std::signbit(value)) {
        _out.append("-0.0");
    } else if (singlePrecision) {
        fmt::format_to(std::back_inserter(_out), "{}", static_cast<float>(value));
    } else {
        fmt::format_to(std::back_inserter(_out), "{}", value);
    }
    _needComma = true;
}

// Names come from text files, so a byte that is not UTF-8 is replaced rather than written: the
// JSON reader would refuse the whole save because of it.
void JsonSaveWriter::AppendString(std::string_view text) {
    _out.push_back('"');
    size_t i = 0;
    while (i < text.size()) {
        size_t plain = i;
        while (plain < text.size() && !NeedsEscape(static_cast<unsigned char>(text[plain]))) {
            ++plain;
        }
        _out.append(text.data() + i, plain - i);
        i = plain;
        if (i == text.size()) {
            break;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            AppendEscapedAscii(_out, byte);
            ++i;
            continue;
        }
        const size_t length = Utf8SequenceLength(text.substr(i));
        if (length == 0) {
            _out.append(kReplacementCharacter);
            ++i;
            continue;
        }
        _out.append(text.data() + i, length);
        i += length;
    }
    _out.push_back('"');
    _needComma = true;
}

void JsonSaveWriter::AppendBoolList(const std::vector<bool>& list) {
    _out.push_back('[');
    _needComma = false;
    for (const bool value : list) {
        Separate(false);
        _out.append(value ? "true" : "false");
    }
    _out.push_back(']');
    _needComma = true;
}

std::string JsonSaveWriter::PathText() const {
    std::string text;
    for (const PathStep& step : _path) {
        if (step.name != nullptr) {
            if (!text.empty()) {
                text.push_back('.');
            }
            text.append(step.name);
        } else {
            fmt::format_to(std::back_inserter(text), "[{}]", step.index);
        }
    }
    return text;
}

}  // namespace cw
