/*
 * Parses JSON text under a depth limit and turns every refusal into a fault with a line. The raw
 * text is scanned first for NUL bytes and deep nesting, because a scan knows the exact offset of
 * the offending byte. Only then does nlohmann's SAX parser run, feeding a builder that counts the
 * depth again as the document grows. The result is built in a local value and handed over at the
 * very end.
 */
#include "engine/BoundedJson.h"

#include <fmt/format.h>

#include <algorithm>
#include <new>

#include "engine/AuthoredJson.h"

namespace cw::engine {

namespace {

using Json = nlohmann::json;

// Builds the document as nlohmann's own builder does, counting the depth on the way down so
// that a text nested too deeply stops the parse before the document grows that deep.
class DepthLimitedBuilder {
public:
    // The false turns off the inner builder's exceptions for parse errors; it then returns false,
    // and the fault is kept by parse_error below.
    DepthLimitedBuilder(Json& out, size_t maxDepth) : _builder(out, false), _maxDepth(maxDepth) {}

    bool null() { return _builder.null(); }
    bool boolean(bool value) { return _builder.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return _builder.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return _builder.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return _builder.number_float(value, text);
    }
    bool string(Json::string_t& value) { return _builder.string(value); }
    bool binary(Json::binary_t& value) { return _builder.binary(value); }
    // The depth is tested first, so a level too many is never opened in the document. Returning
    // false makes the parser stop.
    bool start_object(std::size_t size) { return Deeper() && _builder.start_object(size); }
    bool key(Json::string_t& value) { return _builder.key(value); }
    bool end_object() {
        // Undoes the count of the matching start, so siblings do not add up: [[],[]] reaches depth
        // 2, not 3.
        --_depth;
        return _builder.end_object();
    }
    bool start_array(std::size_t size) { return Deeper() && _builder.start_array(size); }
    bool end_array() {
        --_depth;
        return _builder.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& exception) {
        // The reason is copied because the exception belongs to the parser and is not ours to keep
        // after this call.
        _fault = Fault{position, exception.what()};
        return _builder.parse_error(position, token, exception);
    }

    struct Fault {
        size_t position;
        std::string reason;
    };
    const std::optional<Fault>& GetFault() const { return _fault; }
    bool TooDeep() const { return _tooDeep; }

private:
    bool Deeper() {
        if (++_depth > _maxDepth) {
            _tooDeep = true;
            return false;
        }
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> _builder;
    size_t _maxDepth;
    size_t _depth = 0;
    // A stop for depth reports no parse error, so this flag is what tells it from other failures.
    bool _tooDeep = false;
    std::optional<Fault> _fault;
};

// The offset of the first bracket that opens one level too many, outside strings; npos if none.
size_t FindTooDeep(std::string_view text, size_t maxDepth) {
    size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Only the one character after a backslash is exempt. In "\\" the second backslash is
            // used up this way, so the quote after it does close the string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > maxDepth) {
                return i;
            }
        } else if ((c == '}' || c == ']') && depth > 0) {
            // The test for a depth above zero keeps a stray closing bracket from wrapping the
            // unsigned counter; the parser refuses such text later.
            --depth;
        }
    }
    return std::string_view::npos;
}

// Lines are found where every JSON reader of the engine finds them.
size_t LineOfOffset(std::string_view text, size_t offset) {
    return static_cast<size_t>(LineOf(text, offset));
}

}  // namespace

std::optional<JsonFault> ParseBoundedJson(std::string_view text, nlohmann::json& out,
                                          size_t maxDepth) {
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        return JsonFault{LineOfOffset(text, nul), "the text holds a NUL byte"};
    }
    if (const size_t deep = FindTooDeep(text, maxDepth); deep != std::string_view::npos) {
        return JsonFault{LineOfOffset(text, deep),
                         fmt::format("the text nests deeper than {} levels", maxDepth)};
    }
    // Parsing into a local leaves `out` untouched on every failure.
    Json parsed;
    DepthLimitedBuilder builder(parsed, maxDepth);
    try {
        const bool ok = Json::sax_parse(text, &builder);
        // Asked before the other results: a stop for depth also makes `ok` false and would
        // otherwise be reported as incomplete text. The builder knows no offset, so the line is
        // that of the end of the text.
        if (builder.TooDeep()) {
            return JsonFault{LineOfOffset(text, text.size()),
                             fmt::format("the text nests deeper than {} levels", maxDepth)};
        }
        if (const auto& fault = builder.GetFault()) {
            // The parser's position counts the bytes read, so the last one read lies one lower:
            // [1,] fails at position 4, which is offset 3. Zero is kept as it is, since
            // subtracting would wrap.
            const size_t byte = fault->position == 0 ? 0 : fault->position - 1;
            return JsonFault{LineOfOffset(text, byte), fault->reason};
        }
        if (!ok) {
            return JsonFault{LineOfOffset(text, text.size()), "the text is not complete"};
        }
    } catch (const std::bad_alloc&) {
        return JsonFault{1, "the text needs more memory than is free"};
    } catch (const std::exception& failure) {
        return JsonFault{1, failure.what()};
    }
    out = std::move(parsed);
    return std::nullopt;
}

}  // namespace cw::engine
