#include "persistence/JsonSaveReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <cstring>
#include <iterator>
#include <new>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <utility>

namespace cw {

size_t TextSaveSource::Read(char* buffer, size_t capacity, std::string&) {
    const size_t count = std::min(capacity, _text.size());
    std::memcpy(buffer, _text.data(), count);
    _text.remove_prefix(count);
    return count;
}

}  // namespace cw

namespace cw::save {

namespace {

// The save text as the parser reads it: one buffered piece of the source at a time, with the
// line and column of the next character kept as the parser moves on, so that each character
// is looked at once and a fault anywhere can be named by its place. A NUL byte ends the text
// for the parser (which would otherwise take it for the end and accept what came before) and
// is reported where it stands.
class TextStream {
public:
    struct Place {
        size_t line = 1;
        size_t column = 1;
    };

    TextStream(SaveSource& source, size_t bufferBytes) : _source(source), _buffer(bufferBytes) {}

    bool AtEnd() {
        if (_position == _filled && !Fill()) {
            return true;
        }
        if (_buffer[_position] == '\0') {
            if (!_nul) {
                _nul = true;
                _nulPlace = _next;
            }
            return true;
        }
        return false;
    }
    char Current() const { return _buffer[_position]; }
    void Advance() {
        _recent[_consumed % kRecent] = _next;
        if (_buffer[_position] == '\n') {
            ++_next.line;
            _next.column = 1;
        } else {
            ++_next.column;
        }
        ++_consumed;
        ++_position;
    }

    // The place of the character the parser reads next.
    const Place& Next() const { return _next; }
    // The place of a character already read, by its offset from the start; a character read
    // long before is never asked for, and is answered with the next place.
    Place At(size_t offset) const {
        if (offset < _consumed && _consumed - offset <= kRecent) {
            return _recent[offset % kRecent];
        }
        return _next;
    }
    size_t Consumed() const { return _consumed; }
    bool Finished() const { return _finished; }
    bool SawNul() const { return _nul; }
    const Place& NulPlace() const { return _nulPlace; }
    const std::string& SourceError() const { return _sourceError; }

private:
    static constexpr size_t kRecent = 8;

    bool Fill() {
        if (_finished) {
            return false;
        }
        _position = 0;
        _filled = _source.Read(_buffer.data(), _buffer.size(), _sourceError);
        _finished = _filled == 0;
        return !_finished;
    }

    SaveSource& _source;
    std::vector<char> _buffer;
    size_t _position = 0;
    size_t _filled = 0;
    size_t _consumed = 0;
    bool _finished = false;
    Place _next;
    std::array<Place, kRecent> _recent{};
    bool _nul = false;
    Place _nulPlace;
    std::string _sourceError;
};

// The parser's view of the stream: an iterator whose copies share the stream, so that the
// reader always knows how far the parser has read. The end iterator has no stream.
struct StreamCursor {
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = char;

    TextStream* stream = nullptr;

    char operator*() const { return stream->Current(); }
    StreamCursor& operator++() {
        stream->Advance();
        return *this;
    }
    StreamCursor operator++(int) {
        StreamCursor before = *this;
        stream->Advance();
        return before;
    }
    bool Ended() const { return stream == nullptr || stream->AtEnd(); }
    friend bool operator==(const StreamCursor& a, const StreamCursor& b) {
        return a.Ended() == b.Ended() && (a.Ended() || a.stream == b.stream);
    }
};

// The size of a piece read from the source at a time.
constexpr size_t kPieceBytes = size_t{64} << 10;

// The save text as the lexer reads it: one piece of the source at a time, scanned in place.
// Lines are counted only up to where a place is asked for, a stretch at a time, and the rest of
// a piece when it is left; nothing is kept for each character.
class PieceText {
public:
    struct Place {
        size_t line = 1;
        size_t column = 1;
    };

    PieceText(SaveSource& source, size_t bufferBytes)
        : _source(source), _buffer(bufferBytes) {
        pos = end = _counted = _buffer.data();
    }

    // The unread part of the piece in hand.
    const char* pos;
    const char* end;

    // Takes the next piece once the one in hand is read; false at the end of the text (or when
    // the source failed, which SourceError tells).
    bool More() {
        if (_finished) {
            return false;
        }
        CountLinesTo(end);
        _base += static_cast<size_t>(end - _buffer.data());
        const size_t got = _source.Read(_buffer.data(), _buffer.size(), _sourceError);
        pos = _counted = _buffer.data();
        end = pos + got;
        _finished = got == 0;
        return !_finished;
    }
    // The byte at `pos`, or -1 at the end of the text.
    int Peek() {
        if (pos == end && !More()) {
            return -1;
        }
        return static_cast<unsigned char>(*pos);
    }

    size_t Offset(const char* at) const {
        return _base + static_cast<size_t>(at - _buffer.data());
    }
    // The place of a byte of the piece in hand, at or after any place asked for before.
    Place PlaceOf(const char* at) {
        if (at > _counted) {
            CountLinesTo(at);
        }
        return {_line, Offset(std::max(at, _counted)) - _lineStart + 1};
    }
    size_t Consumed() const { return Offset(pos); }
    const std::string& SourceError() const { return _sourceError; }

private:
    void CountLinesTo(const char* to) {
        const char* from = _counted;
        while (from < to) {
            const void* found = std::memchr(from, '\n', static_cast<size_t>(to - from));
            if (found == nullptr) {
                break;
            }
            from = static_cast<const char*>(found) + 1;
            ++_line;
            _lineStart = Offset(from);
        }
        _counted = to;
    }

    SaveSource& _source;
    std::vector<char> _buffer;
    const char* _counted;
    size_t _base = 0;
    size_t _line = 1;
    size_t _lineStart = 0;
    bool _finished = false;
    std::string _sourceError;
};

// A record has at most this many fields, one bit each in the record's seen mask.
constexpr size_t kMostFields = 64;
// A parser message quotes the text it read last; it is cut, and made printable, for the log.
constexpr size_t kMostReasonLength = 160;

struct Frame {
    enum class Kind { Record, Shared, Reference, List, Skip };

    Kind kind = Kind::Record;
    // The field this value fills in its parent; nullptr for a list element.
    const char* name = nullptr;
    // The element being read, for a list.
    int64_t index = -1;

    void* record = nullptr;
    std::vector<FieldSlot> fields;
    uint64_t seen = 0;
    size_t nextField = 0;

    const SharedOps* shared = nullptr;
    void* slot = nullptr;
    std::shared_ptr<void> object;

    void* list = nullptr;
    const ListOps* listOps = nullptr;
    const ValueOps* elementOps = nullptr;
    // The range of each whole number of a list of them.
    const SavedRange* range = nullptr;

    size_t skipDepth = 0;
};

// What the next value of an object is for.
struct Pending {
    enum class Kind { None, Value, Skip, Id, Ref };

    Kind kind = Kind::None;
    FieldSlot slot{nullptr, nullptr, nullptr, nullptr, 0};
};

struct Registered {
    std::shared_ptr<void> object;
    const void* typeTag;
};

std::string Printable(std::string_view text) {
    std::string printable;
    for (const char c : text.substr(0, kMostReasonLength)) {
        const auto byte = static_cast<unsigned char>(c);
        printable.push_back(byte >= 0x20 && byte < 0x7F ? c : '?');
    }
    if (text.size() > kMostReasonLength) {
        printable.append("...");
    }
    return printable;
}

// nlohmann's message without its code and position, which the reader states itself.
std::string ParserReason(std::string_view message) {
    const size_t position = message.find(": ");
    if (message.find("parse error") != std::string_view::npos &&
        position != std::string_view::npos) {
        message.remove_prefix(position + 2);
    }
    return Printable(message);
}

std::string Describe(const JsonEvent& event) {
    switch (event.kind) {
        case JsonEvent::Kind::Null:
            return "null";
        case JsonEvent::Kind::Boolean:
            return event.boolean ? "true" : "false";
        case JsonEvent::Kind::Integer:
            return "the number " + std::to_string(event.integer);
        case JsonEvent::Kind::Real:
            return fmt::format("the number {}", event.real);
        case JsonEvent::Kind::Text:
            return "text";
        case JsonEvent::Kind::Object:
            return "an object";
        case JsonEvent::Kind::List:
            return "a list";
    }
    return "a value";
}

bool AppendBool(ReaderCore& core, void* target, const JsonEvent& event) {
    if (event.kind != JsonEvent::Kind::Boolean) {
        return core.TypeError("true or false", event);
    }
    static_cast<std::vector<bool>*>(target)->push_back(event.boolean);
    return true;
}

const ValueOps& BoolAppenderOps() {
    static constexpr ValueOps ops{"true or false", false, &AppendBool};
    return ops;
}

// The list of booleans cannot hand out its elements, so each element is appended as it arrives.
const ListOps& BoolListOps() {
    static const ListOps ops{[](void* list) { static_cast<std::vector<bool>*>(list)->clear(); },
                             [](void* list) { return list; }, &BoolAppenderOps};
    return ops;
}

}  // namespace

bool ReadBool(ReaderCore& core, void* target, const JsonEvent& event) {
    if (event.kind != JsonEvent::Kind::Boolean) {
        return core.TypeError("true or false", event);
    }
    *static_cast<bool*>(target) = event.boolean;
    return true;
}

bool ReadString(ReaderCore& core, void* target, const JsonEvent& event) {
    if (event.kind != JsonEvent::Kind::Text) {
        return core.TypeError("text", event);
    }
    *static_cast<std::string*>(target) = std::move(*event.text);
    return true;
}

bool ReadBoolList(ReaderCore& core, void* target, const JsonEvent& event) {
    if (event.kind != JsonEvent::Kind::List) {
        return core.TypeError("a list", event);
    }
    return core.OpenList(target, BoolListOps());
}

struct ReaderCore::State {
    explicit State(SaveSource& from) : source(from), text(from, kPieceBytes) {}

    ReaderCore* core = nullptr;
    SaveSource& source;
    PieceText text;
    // 1 when the parser would have read one byte past the value just handed on (the byte that
    // ends a number), so that a fault is placed where the parser's reading stood.
    size_t lookahead = 0;
    std::string fileName;

    // Frames are reused as the reader goes down and up again, so their field tables keep
    // their memory.
    std::vector<Frame> frames;
    size_t open = 0;
    Pending pending;
    // The field name of the value being read, for the frame it may open, and its range.
    const char* valueName = nullptr;
    const SavedRange* valueRange = nullptr;
    std::unordered_map<int64_t, Registered> objects;
    std::string error;
    SaveTextLines* lines = nullptr;

    Frame* Top() { return open == 0 ? nullptr : &frames[open - 1]; }

    Frame& Push(Frame::Kind kind) {
        if (open == frames.size()) {
            frames.emplace_back();
        }
        Frame& frame = frames[open++];
        frame.kind = kind;
        frame.name = valueName;
        frame.index = -1;
        frame.record = nullptr;
        frame.fields.clear();
        frame.seen = 0;
        frame.nextField = 0;
        frame.shared = nullptr;
        frame.slot = nullptr;
        frame.object.reset();
        frame.list = nullptr;
        frame.listOps = nullptr;
        frame.elementOps = nullptr;
        frame.range = valueRange;
        frame.skipDepth = 0;
        return frame;
    }

    // Every open object and list is a frame, so the depth is counted in one place.
    bool Deeper(size_t levels = 1) {
        if (open + levels > kMostSaveDepth) {
            return Fail(fmt::format("the save nests deeper than {0} levels", kMostSaveDepth),
                        nullptr);
        }
        return true;
    }

    void Pop() { frames[--open].object.reset(); }

    // --- Places and messages ---

    PieceText::Place Here() {
        const size_t ahead = std::min(lookahead, static_cast<size_t>(text.end - text.pos));
        return text.PlaceOf(text.pos + ahead);
    }

    size_t CurrentLine() { return Here().line; }

    void NoteLine(const void* object) {
        if (lines != nullptr) {
            lines->Set(object, CurrentLine());
        }
    }

    std::string Path(const char* last) const {
        std::string path;
        const auto addName = [&path](const char* name) {
            if (name == nullptr) {
                return;
            }
            if (!path.empty()) {
                path.push_back('.');
            }
            path.append(name);
        };
        for (size_t i = 0; i < open; ++i) {
            addName(frames[i].name);
            if (frames[i].kind == Frame::Kind::List && frames[i].index >= 0) {
                fmt::format_to(std::back_inserter(path), "[{}]", frames[i].index);
            }
        }
        addName(last);
        return path;
    }

    std::string Place(size_t line, size_t column) const {
        return fmt::format("{0}, line {1}, column {2}", fileName, line, column);
    }

    bool Fail(const std::string& what, const char* last) {
        if (error.empty()) {
            const std::string path = Path(last);
            const PieceText::Place here = Here();
            error = fmt::format("{0}: {1}{2}", Place(here.line, here.column),
                                path.empty() ? std::string() : path + ": ", what);
        }
        return false;
    }

    // `last` is the field the text is for, or nullptr for a key.
    bool TextFits(const std::string& text, const char* last, size_t droppedBytes = 0) {
        if (text.size() + droppedBytes > kMostSaveTextBytes) {
            return Fail(fmt::format("a text of {0} bytes, longer than the {1} a save holds",
                                    text.size() + droppedBytes, kMostSaveTextBytes),
                        last);
        }
        return true;
    }

    // --- Values ---

    // The slot the next value fills: the next element of an open list, or the field whose key
    // came last.
    Pending Take() {
        Frame* top = Top();
        if (top != nullptr && top->kind == Frame::Kind::List) {
            ++top->index;
            valueName = nullptr;
            valueRange = top->range;
            return {Pending::Kind::Value,
                    {nullptr, top->listOps->append(top->list), top->elementOps, top->range}};
        }
        Pending taken = std::exchange(pending, Pending{});
        valueName = taken.slot.name;
        valueRange = taken.slot.range;
        return taken;
    }

    bool InRange(const JsonEvent& event, const SavedRange* range) {
        if (range == nullptr || event.kind != JsonEvent::Kind::Integer ||
            (event.integer >= range->lowest && event.integer <= range->highest)) {
            return true;
        }
        return Fail(fmt::format("{0} is outside the range {1} to {2} that the game plays with",
                                event.integer, range->lowest, range->highest),
                    valueName);
    }

    bool Value(const JsonEvent& event) {
        if (!error.empty()) {
            return false;
        }
        Frame* top = Top();
        if (top != nullptr && top->kind == Frame::Kind::Skip) {
            return SkipValue(*top, event);
        }
        const Pending target = Take();
        if (event.kind == JsonEvent::Kind::Text &&
            !TextFits(*event.text, valueName, event.droppedTextBytes)) {
            return false;
        }
        if (event.overlongNumberCharacters > 0) {
            return Fail(fmt::format("a number of {0} characters, longer than the {1} a save holds",
                                    event.overlongNumberCharacters, kMostSaveTextBytes),
                        valueName);
        }
        switch (target.kind) {
            case Pending::Kind::Value:
                return InRange(event, target.slot.range) &&
                       target.slot.ops->read(*core, target.slot.target, event);
            case Pending::Kind::Skip:
                if (event.kind == JsonEvent::Kind::Object || event.kind == JsonEvent::Kind::List) {
                    if (!Deeper()) {
                        return false;
                    }
                    Push(Frame::Kind::Skip).skipDepth = 1;
                }
                return true;
            case Pending::Kind::Id:
                return RegisterID(event);
            case Pending::Kind::Ref:
                return ResolveReference(event);
            case Pending::Kind::None:
                break;
        }
        return Fail("a value where none was expected", nullptr);
    }

    bool SkipValue(Frame& skip, const JsonEvent& event) {
        if (event.kind == JsonEvent::Kind::Object || event.kind == JsonEvent::Kind::List) {
            // A skipped value nests inside its one frame, so its levels are added to the
            // frames'.
            if (!Deeper(skip.skipDepth)) {
                return false;
            }
            ++skip.skipDepth;
        }
        return true;
    }

    bool End(bool object) {
        if (!error.empty()) {
            return false;
        }
        Frame* top = Top();
        if (top == nullptr) {
            return Fail(object ? "an object ends that never began" : "a list ends that never began",
                        nullptr);
        }
        if (top->kind == Frame::Kind::Skip) {
            if (--top->skipDepth == 0) {
                Pop();
            }
            return true;
        }
        if (object && !FinishRecord(*top)) {
            return false;
        }
        Pop();
        return true;
    }

    // --- Records ---

    bool Key(std::string_view key) {
        if (!error.empty()) {
            return false;
        }
        Frame* top = Top();
        if (top == nullptr) {
            return Fail("a key outside any object", nullptr);
        }
        if (top->kind == Frame::Kind::Skip) {
            return true;
        }
        if (top->kind == Frame::Kind::Reference) {
            return Fail("an object with \"$ref\" must hold nothing else", nullptr);
        }
        if (top->kind == Frame::Kind::Shared) {
            if (key == std::string_view("$ref")) {
                if (top->record != nullptr) {
                    return Fail("\"$ref\" must be the only member of its object", nullptr);
                }
                top->kind = Frame::Kind::Reference;
                pending = {Pending::Kind::Ref, {"$ref", nullptr, nullptr, nullptr, 0}};
                return true;
            }
            if (top->record == nullptr && !Create(*top)) {
                return false;
            }
            if (key == std::string_view("$id")) {
                pending = {Pending::Kind::Id, {"$id", nullptr, nullptr, nullptr, 0}};
                return true;
            }
        }
        return FieldKey(*top, key);
    }

    static bool IsName(std::string_view key, const FieldSlot& field) {
        return key.size() == field.length && std::memcmp(key.data(), field.name, field.length) == 0;
    }

    bool FieldKey(Frame& frame, std::string_view key) {
        const size_t count = frame.fields.size();
        // The writer keeps the fields in their declared order, so the expected one is tried
        // first.
        size_t found = count;
        if (frame.nextField < count && IsName(key, frame.fields[frame.nextField])) {
            found = frame.nextField;
        } else {
            for (size_t i = 0; i < count; ++i) {
                if (IsName(key, frame.fields[i])) {
                    found = i;
                    break;
                }
            }
        }
        if (found == count) {
            // A key no field has (written by a later version, or by hand) is passed over.
            pending = {Pending::Kind::Skip, {nullptr, nullptr, nullptr, nullptr, 0}};
            return true;
        }
        return FieldFound(frame, found);
    }

    // The field the writer puts next in the open record, when a key may be matched against it
    // alone (no "$id" or "$ref" to look for, no object still to be made); nullptr otherwise.
    const FieldSlot* ExpectedField() {
        Frame* top = Top();
        if (top == nullptr || top->nextField >= top->fields.size() ||
            (top->kind != Frame::Kind::Record &&
             (top->kind != Frame::Kind::Shared || top->record == nullptr))) {
            return nullptr;
        }
        return &top->fields[top->nextField];
    }

    // The key just read is the name of the field ExpectedField gave.
    bool ExpectedKey() { return FieldFound(*Top(), Top()->nextField); }

    bool FieldFound(Frame& frame, size_t found) {
        const uint64_t bit = uint64_t{1} << found;
        if ((frame.seen & bit) != 0) {
            return Fail("the field appears twice", frame.fields[found].name);
        }
        frame.seen |= bit;
        frame.nextField = found + 1;
        if (open == 1) {
            NoteLine(frame.fields[found].target);
        }
        pending = {Pending::Kind::Value, frame.fields[found]};
        return true;
    }

    bool Collected(Frame& frame) {
        if (frame.fields.size() > kMostFields) {
            return Fail("the record has more fields than a save can check", nullptr);
        }
        return true;
    }

    bool Create(Frame& frame) {
        frame.record = frame.shared->create(frame.slot, frame.object);
        NoteLine(frame.record);
        frame.shared->collect(frame.record, frame.fields);
        return Collected(frame);
    }

    bool FinishRecord(Frame& frame) {
        if (frame.kind == Frame::Kind::Reference) {
            return true;
        }
        if (frame.kind == Frame::Kind::Shared && frame.record == nullptr && !Create(frame)) {
            return false;
        }
        const size_t count = frame.fields.size();
        const uint64_t every = count == kMostFields ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
        if (frame.seen == every) {
            return true;
        }
        for (size_t i = 0; i < count; ++i) {
            if ((frame.seen & (uint64_t{1} << i)) == 0 && !frame.fields[i].ops->optional) {
                return Fail("the field is missing", frame.fields[i].name);
            }
        }
        return true;
    }

    bool RegisterID(const JsonEvent& event) {
        if (event.kind != JsonEvent::Kind::Integer) {
            return Fail("expected a whole number, found " + Describe(event), "$id");
        }
        Frame& frame = *Top();
        const auto [entry, added] =
            objects.try_emplace(event.integer, Registered{frame.object, frame.shared->typeTag});
        if (!added) {
            return Fail(fmt::format("the $id {0} is used by two objects", event.integer), "$id");
        }
        return true;
    }

    bool ResolveReference(const JsonEvent& event) {
        if (event.kind != JsonEvent::Kind::Integer) {
            return Fail("expected a whole number, found " + Describe(event), "$ref");
        }
        Frame& frame = *Top();
        const auto entry = objects.find(event.integer);
        if (entry == objects.end()) {
            return Fail(
                fmt::format("refers to $id {0}, which no object before it carries", event.integer),
                "$ref");
        }
        if (entry->second.typeTag != frame.shared->typeTag) {
            return Fail(
                fmt::format("refers to $id {0}, which is an object of another kind", event.integer),
                "$ref");
        }
        frame.shared->assign(frame.slot, entry->second.object);
        return true;
    }
};

namespace {

// A second look at a text that proved not to be JSON: the general JSON parser reads it again
// from its start only to say where and how it fails, in the words the save's messages give.
class Diagnosis {
public:
    Diagnosis(SaveSource& source, const std::string& fileName)
        : _stream(source, kPieceBytes), _fileName(fileName) {}

    // The message, or empty when the parser finds no fault.
    std::string Run();

    bool ParseError(size_t charactersRead, std::string_view message) {
        if (!_error.empty()) {
            return false;
        }
        // The parser counts the character it failed on as read.
        const size_t offset = charactersRead == 0 ? 0 : charactersRead - 1;
        if (_stream.Consumed() == 0 && _stream.AtEnd()) {
            _error = _fileName + ": the file is empty";
        } else if (offset >= _stream.Consumed() && _stream.AtEnd()) {
            _error = Place(_stream.Next()) +
                     ": the file ends before the save is complete (it may have been cut off)";
        } else {
            _error = Place(_stream.At(offset)) + ": the file is not valid JSON (" +
                     ParserReason(message) + ")";
        }
        return false;
    }

private:
    std::string Place(const TextStream::Place& place) const {
        return fmt::format("{0}, line {1}, column {2}", _fileName, place.line, place.column);
    }

    TextStream _stream;
    const std::string& _fileName;
    std::string _error;
};

// Takes every value and reports only the parser's fault.
class Validator final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit Validator(Diagnosis& diagnosis) : _diagnosis(diagnosis) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& exception) override {
        return _diagnosis.ParseError(position, exception.what());
    }

private:
    Diagnosis& _diagnosis;
};

std::string Diagnosis::Run() {
    Validator validator(*this);
    StreamCursor begin{&_stream};
    StreamCursor end{nullptr};
    try {
        nlohmann::json::sax_parse(begin, end, &validator);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& exception) {
        ParseError(_stream.Consumed(), exception.what());
    }
    if (!_stream.SourceError().empty()) {
        return _stream.SourceError();
    }
    // The parser would take a NUL for the end of the text and accept the save before it.
    if (_stream.SawNul()) {
        return Place(_stream.NulPlace()) +
               ": the file holds a NUL byte, which no save has (it may be damaged)";
    }
    return _error;
}

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// The JSON lexer and parser of the save text: it scans each piece in place and hands every
// value, key and end of an object or list to the state as it completes. It stops at the first
// fault of the records (the state's error) or of the text, which it only marks: the text is then
// looked at again to say what is wrong with it.
class ReaderCore::Listener {
public:
    explicit Listener(State& state) : _state(state), _text(state.text) {}

    // False when the read stopped early.
    bool Parse() {
        if (!SkipByteOrderMark()) {
            return false;
        }
        Want want = Want::Value;
        while (true) {
            const int c = NextToken();
            if (c <= 0) {
                // The end of the text, or a NUL, before the save is complete.
                return Fault();
            }
            _state.lookahead = 0;
            switch (want) {
                case Want::ValueOrEndList:
                    if (c == ']') {
                        ++_text.pos;
                        if (!Close(false)) {
                            return false;
                        }
                        want = Want::CommaOrEnd;
                        break;
                    }
                    [[fallthrough]];
                case Want::Value:
                    if (!ReadValue(c, want)) {
                        return false;
                    }
                    break;
                case Want::KeyOrEndObject:
                    if (c == '}') {
                        ++_text.pos;
                        if (!Close(true)) {
                            return false;
                        }
                        want = Want::CommaOrEnd;
                        break;
                    }
                    if (c != '"') {
                        return Fault();
                    }
                    if (!Member(want)) {
                        return false;
                    }
                    break;
                case Want::CommaOrEnd: {
                    const bool inObject = _open.back();
                    if (c == ',') {
                        // The next member or element follows at once, so it is read here
                        // rather than by another turn of the loop.
                        ++_text.pos;
                        const int next = NextToken();
                        if (next <= 0 || (inObject && next != '"')) {
                            return Fault();
                        }
                        if (!(inObject ? Member(want) : ReadValue(next, want))) {
                            return false;
                        }
                        break;
                    }
                    if (c != (inObject ? '}' : ']')) {
                        return Fault();
                    }
                    ++_text.pos;
                    if (!Close(inObject)) {
                        return false;
                    }
                    break;
                }
            }
            if (want == Want::CommaOrEnd && _open.empty()) {
                // Only white space may follow the save.
                return NextToken() == -1 || Fault();
            }
        }
    }

    bool Faulted() const { return _faulted; }

private:

    enum class Want : uint8_t { Value, ValueOrEndList, KeyOrEndObject, CommaOrEnd };

    // One member of an object, from the opening quote of its key at the reading position: the
    // key, the colon and the value, which in a save always follow one another.
    bool Member(Want& want) {
        _state.lookahead = 0;
        ++_text.pos;
        if (!MemberKey()) {
            return false;
        }
        if (NextToken() != ':') {
            return Fault();
        }
        ++_text.pos;
        const int c = NextToken();
        if (c <= 0) {
            return Fault();
        }
        return ReadValue(c, want);
    }

    // A key after its opening quote.
    bool MemberKey() {
        // The writer keeps the fields in their declared order, so the key is most often the
        // name of the field the record expects next, followed by its closing quote.
        if (const FieldSlot* expected = _state.ExpectedField();
            expected != nullptr && IsKeyAt(*expected)) {
            _text.pos += expected->length + 1;
            return _state.ExpectedKey();
        }
        if (const char* close = PlainKeyEnd(); close != nullptr) {
            // A key of plain characters that ends in the piece in hand is matched where it
            // lies.
            const std::string_view key(_text.pos, static_cast<size_t>(close - _text.pos));
            _text.pos = close + 1;
            return _state.Key(key);
        }
        return ReadString() && _state.TextFits(_scratch, nullptr, _scratchDropped) &&
               _state.Key(_scratch);
    }

    // Whether the name of the field and then a quote lie at the reading position, within the
    // piece in hand. A field's name has only plain characters, so it is the key itself.
    bool IsKeyAt(const FieldSlot& field) const {
        const size_t length = field.length;
        const char* at = _text.pos;
        if (static_cast<size_t>(_text.end - at) <= length || at[length] != '"') {
            return false;
        }
        const char* name = field.name;
        size_t left = length;
        for (; left >= 8; left -= 8, at += 8, name += 8) {
            uint64_t text = 0;
            uint64_t expected = 0;
            std::memcpy(&text, at, 8);
            std::memcpy(&expected, name, 8);
            if (text != expected) {
                return false;
            }
        }
        for (; left > 0; --left, ++at, ++name) {
            if (*at != *name) {
                return false;
            }
        }
        return true;
    }

    bool Fault() {
        _faulted = true;
        return false;
    }

    // The first byte that is not white space, left unread; -1 at the end of the text.
    int NextToken() {
        // Most tokens follow the last one at once: a byte above the space is no white space.
        if (_text.pos < _text.end && static_cast<unsigned char>(*_text.pos) > ' ') {
            return static_cast<unsigned char>(*_text.pos);
        }
        return NextTokenAfterSpace();
    }

    [[gnu::noinline]] int NextTokenAfterSpace() {
        while (true) {
            const char* at = _text.pos;
            const char* end = _text.end;
            while (at < end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t')) {
                ++at;
            }
            _text.pos = at;
            if (at < end) {
                return static_cast<unsigned char>(*at);
            }
            if (!_text.More()) {
                return -1;
            }
        }
    }

    // A text may begin with the byte order mark of UTF-8, which the parser has always passed
    // over.
    bool SkipByteOrderMark() {
        if (_text.Peek() != 0xEF) {
            return true;
        }
        ++_text.pos;
        for (const int expected : {0xBB, 0xBF}) {
            if (_text.Peek() != expected) {
                return Fault();
            }
            ++_text.pos;
        }
        return true;
    }

    bool Close(bool object) {
        _open.pop_back();
        return _state.End(object);
    }

    bool ReadValue(int c, Want& want) {
        want = Want::CommaOrEnd;
        switch (c) {
            case '{':
                ++_text.pos;
                if (!_state.Value({JsonEvent::Kind::Object})) {
                    return false;
                }
                _open.push_back(true);
                want = Want::KeyOrEndObject;
                return true;
            case '[':
                ++_text.pos;
                if (!_state.Value({JsonEvent::Kind::List})) {
                    return false;
                }
                _open.push_back(false);
                want = Want::ValueOrEndList;
                return true;
            case '"': {
                ++_text.pos;
                if (!ReadString()) {
                    return false;
                }
                JsonEvent event{JsonEvent::Kind::Text};
                event.text = &_scratch;
                event.droppedTextBytes = _scratchDropped;
                return _state.Value(event);
            }
            case 't':
                return Literal("true") && Boolean(true);
            case 'f':
                return Literal("false") && Boolean(false);
            case 'n':
                return Literal("null") && _state.Value({JsonEvent::Kind::Null});
            default:
                if (c == '-' || IsDigit(c)) {
                    return ReadNumber();
                }
                return Fault();
        }
    }

    bool Boolean(bool value) {
        JsonEvent event{JsonEvent::Kind::Boolean};
        event.boolean = value;
        return _state.Value(event);
    }

    bool Literal(std::string_view word) {
        for (const char expected : word) {
            if (_text.Peek() != static_cast<unsigned char>(expected)) {
                return Fault();
            }
            ++_text.pos;
        }
        return true;
    }

    // --- Texts ---

    // Reads a text after its opening quote into the scratch text.
    // The closing quote of a text at the reading position that has no escape, control or
    // non-ASCII character, no longer than a save's texts and within the piece in hand; nullptr
    // when the text needs the full reading.
    const char* PlainKeyEnd() const {
        const char* at = _text.pos;
        const char* end =
            at + std::min(static_cast<size_t>(_text.end - at), kMostSaveTextBytes);
        while (at < end) {
            const auto byte = static_cast<unsigned char>(*at);
            if (byte == '"') {
                return at;
            }
            if (byte < 0x20 || byte == '\\' || byte >= 0x80) {
                return nullptr;
            }
            ++at;
        }
        return nullptr;
    }

    bool ReadString() {
        _scratch.clear();
        _scratchDropped = 0;
        while (true) {
            // Past the longest text a save holds, the rest is only counted: a file of one
            // enormous text is refused without holding that text.
            if (_scratch.size() > kMostSaveTextBytes) {
                _scratchDropped += _scratch.size() - (kMostSaveTextBytes + 1);
                _scratch.resize(kMostSaveTextBytes + 1);
            }
            const char* from = _text.pos;
            const char* at = from;
            const char* end = _text.end;
            while (at < end) {
                const auto byte = static_cast<unsigned char>(*at);
                if (byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x80) {
                    break;
                }
                ++at;
            }
            _scratch.append(from, at);
            _text.pos = at;
            if (at == end) {
                if (!_text.More()) {
                    return Fault();
                }
                continue;
            }
            const auto byte = static_cast<unsigned char>(*at);
            if (byte == '"') {
                ++_text.pos;
                return true;
            }
            if (byte == '\\') {
                ++_text.pos;
                if (!Escape()) {
                    return false;
                }
                continue;
            }
            // A control character (a NUL among them) is not allowed in a text.
            if (byte < 0x20 || !Utf8Sequence(byte)) {
                return Fault();
            }
        }
    }

    // One well-formed UTF-8 sequence whose lead byte is at the reading position.
    bool Utf8Sequence(unsigned char lead) {
        int follow = 0;
        int low = 0x80;
        int high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            follow = 1;
        } else if (lead == 0xE0) {
            follow = 2;
            low = 0xA0;
        } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
            follow = 2;
        } else if (lead == 0xED) {
            follow = 2;
            high = 0x9F;
        } else if (lead == 0xF0) {
            follow = 3;
            low = 0x90;
        } else if (lead >= 0xF1 && lead <= 0xF3) {
            follow = 3;
        } else if (lead == 0xF4) {
            follow = 3;
            high = 0x8F;
        } else {
            return false;
        }
        _scratch.push_back(static_cast<char>(lead));
        ++_text.pos;
        for (int i = 0; i < follow; ++i) {
            const int c = _text.Peek();
            if (c < low || c > high) {
                return false;
            }
            _scratch.push_back(static_cast<char>(c));
            ++_text.pos;
            low = 0x80;
            high = 0xBF;
        }
        return true;
    }

    bool Hex4(uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const int c = _text.Peek();
            uint32_t digit = 0;
            if (IsDigit(c)) {
                digit = static_cast<uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<uint32_t>(c - 'A' + 10);
            } else {
                return false;
            }
            value = value * 16 + digit;
            ++_text.pos;
        }
        return true;
    }

    bool Escape() {
        const int c = _text.Peek();
        if (c < 0) {
            return Fault();
        }
        ++_text.pos;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                _scratch.push_back(static_cast<char>(c));
                return true;
            case 'b':
                _scratch.push_back('\b');
                return true;
            case 'f':
                _scratch.push_back('\f');
                return true;
            case 'n':
                _scratch.push_back('\n');
                return true;
            case 'r':
                _scratch.push_back('\r');
                return true;
            case 't':
                _scratch.push_back('\t');
                return true;
            case 'u':
                break;
            default:
                return Fault();
        }
        uint32_t code = 0;
        if (!Hex4(code) || (code >= 0xDC00 && code <= 0xDFFF)) {
            return Fault();
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            // A high surrogate takes the low one that must follow it.
            uint32_t low = 0;
            if (_text.Peek() != '\\') {
                return Fault();
            }
            ++_text.pos;
            if (_text.Peek() != 'u') {
                return Fault();
            }
            ++_text.pos;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) {
                return Fault();
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(code);
        return true;
    }

    void AppendUtf8(uint32_t code) {
        if (code < 0x80) {
            _scratch.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            _scratch.push_back(static_cast<char>(0xC0 | (code >> 6)));
            _scratch.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            _scratch.push_back(static_cast<char>(0xE0 | (code >> 12)));
            _scratch.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            _scratch.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            _scratch.push_back(static_cast<char>(0xF0 | (code >> 18)));
            _scratch.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            _scratch.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            _scratch.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    // --- Numbers ---

    void TakeDigits(int& c) {
        while (IsDigit(c)) {
            // Past the longest text a save holds the digits are only counted; such a number is
            // refused by its length.
            if (_number.size() > kMostSaveTextBytes) {
                ++_numberDropped;
                ++_text.pos;
                c = _text.Peek();
                continue;
            }
            _number.push_back(static_cast<char>(c));
            ++_text.pos;
            c = _text.Peek();
        }
    }

    // Most numbers of a save are whole numbers that end inside the piece in hand: those are
    // read where they lie. Anything else (a fraction, an exponent, a number cut by the end of
    // the piece, a fault) is left to the full reading below, from the same place.
    bool ReadWholeNumberInPlace(bool& done) {
        const char* first = _text.pos;
        const char* at = first;
        const char* end = _text.end;
        if (at < end && *at == '-') {
            ++at;
        }
        const char* digits = at;
        while (at < end && IsDigit(static_cast<unsigned char>(*at))) {
            ++at;
        }
        const size_t count = static_cast<size_t>(at - digits);
        // A leading zero is a number of its own ("0"), never the start of a longer one; the
        // longest numbers go the full way too, since they may not fit in 64 bits.
        if (at == end || count == 0 || count > 18 || (*digits == '0' && count > 1) ||
            *at == '.' || *at == 'e' || *at == 'E') {
            done = false;
            return true;
        }
        done = true;
        // At most 18 digits: the value cannot overflow.
        int64_t value = 0;
        for (const char* digit = digits; digit < at; ++digit) {
            value = value * 10 + (*digit - '0');
        }
        JsonEvent event{JsonEvent::Kind::Integer};
        event.integer = digits == first ? value : -value;
        _text.pos = at;
        // The parser reads the byte that ends a number (a NUL ends the text for it instead).
        _state.lookahead = *at != '\0' ? 1 : 0;
        return _state.Value(event);
    }

    bool ReadNumber() {
        bool done = false;
        if (const bool ok = ReadWholeNumberInPlace(done); done) {
            return ok;
        }
        _number.clear();
        _numberDropped = 0;
        bool real = false;
        bool negativeExponent = false;
        int c = _text.Peek();
        if (c == '-') {
            _number.push_back('-');
            ++_text.pos;
            c = _text.Peek();
        }
        if (c == '0') {
            _number.push_back('0');
            ++_text.pos;
            c = _text.Peek();
        } else if (IsDigit(c)) {
            TakeDigits(c);
        } else {
            return Fault();
        }
        if (c == '.') {
            real = true;
            _number.push_back('.');
            ++_text.pos;
            c = _text.Peek();
            if (!IsDigit(c)) {
                return Fault();
            }
            TakeDigits(c);
        }
        if (c == 'e' || c == 'E') {
            real = true;
            _number.push_back('e');
            ++_text.pos;
            c = _text.Peek();
            if (c == '+' || c == '-') {
                negativeExponent = c == '-';
                _number.push_back(static_cast<char>(c));
                ++_text.pos;
                c = _text.Peek();
            }
            if (!IsDigit(c)) {
                return Fault();
            }
            TakeDigits(c);
        }
        // The parser reads the byte that ends a number (a NUL ends the text for it instead).
        _state.lookahead = c > 0 ? 1 : 0;
        if (_numberDropped > 0) {
            JsonEvent event{JsonEvent::Kind::Real};
            event.overlongNumberCharacters = _number.size() + _numberDropped;
            return _state.Value(event);
        }
        const char* first = _number.data();
        const char* last = first + _number.size();
        if (!real) {
            JsonEvent event{JsonEvent::Kind::Integer};
            const auto [end, code] = std::from_chars(first, last, event.integer);
            if (code == std::errc() && end == last) {
                return _state.Value(event);
            }
            // Beyond the 64-bit range only a real number can carry it.
        }
        JsonEvent event{JsonEvent::Kind::Real};
        const auto [end, code] = std::from_chars(first, last, event.real);
        if (code == std::errc::result_out_of_range) {
            const bool negative = _number.front() == '-';
            const double magnitude =
                negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
            event.real = negative ? -magnitude : magnitude;
        } else if (code != std::errc() || end != last) {
            return Fault();
        }
        return _state.Value(event);
    }

    State& _state;
    PieceText& _text;
    // The objects (true) and lists (false) open around the reading position.
    std::vector<bool> _open;
    std::string _scratch;
    size_t _scratchDropped = 0;
    std::string _number;
    size_t _numberDropped = 0;
    bool _faulted = false;
};

ReaderCore::ReaderCore(SaveSource& source, std::string fileName, SaveTextLines* lines)
    : _state(std::make_unique<State>(source)) {
    _state->core = this;
    _state->lines = lines;
    _state->fileName = std::move(fileName);
}

ReaderCore::~ReaderCore() = default;

namespace {

// What is wrong with a text that the lexer found not to be JSON, as the general parser words
// it; when the source cannot be read again, in the lexer's fewer words.
std::string DiagnoseText(SaveSource& source, const std::string& fileName, PieceText& text) {
    if (source.Rewind()) {
        std::string message = Diagnosis(source, fileName).Run();
        if (!message.empty()) {
            return message;
        }
    }
    const auto place = [&](const char* at) {
        const PieceText::Place here = text.PlaceOf(at);
        return fmt::format("{0}, line {1}, column {2}", fileName, here.line, here.column);
    };
    if (text.Peek() == -1) {
        if (text.Consumed() == 0) {
            return fileName + ": the file is empty";
        }
        return place(text.pos) +
               ": the file ends before the save is complete (it may have been cut off)";
    }
    if (*text.pos == '\0') {
        return place(text.pos) +
               ": the file holds a NUL byte, which no save has (it may be damaged)";
    }
    return place(text.pos) + ": the file is not valid JSON (" +
           Printable(std::string_view(text.pos, 1)) + " is out of place)";
}

}  // namespace

std::string ReaderCore::Run(void* root, const ValueOps& rootOps) {
    State& state = *_state;
    state.pending = {Pending::Kind::Value, {nullptr, root, &rootOps, nullptr}};
    Listener lexer(state);
    bool parsed = false;
    std::string textFault;
    // The game does not throw; a failure to find memory while reading must still end as a
    // message.
    try {
        parsed = lexer.Parse();
        if (lexer.Faulted() && state.text.SourceError().empty()) {
            textFault = DiagnoseText(state.source, state.fileName, state.text);
        }
    } catch (const std::bad_alloc&) {
        state.error.clear();
        state.error = state.fileName + ": the save needs more memory than is free; it was not read";
        return state.error;
    }
    if (!state.text.SourceError().empty()) {
        return state.text.SourceError();
    }
    if (!textFault.empty()) {
        return textFault;
    }
    if (!state.error.empty()) {
        return state.error;
    }
    if (!parsed || state.pending.kind != Pending::Kind::None) {
        return state.fileName + ": the file holds no save";
    }
    return {};
}

bool ReaderCore::TypeError(const char* expected, const JsonEvent& found) {
    return _state->Fail(std::string("expected ") + expected + ", found " + Describe(found),
                        _state->valueName);
}

bool ReaderCore::Fail(std::string what) {
    return _state->Fail(what, _state->valueName);
}

bool ReaderCore::OpenRecord(void* record, CollectFields collect) {
    if (!_state->Deeper()) {
        return false;
    }
    Frame& frame = _state->Push(Frame::Kind::Record);
    frame.record = record;
    collect(record, frame.fields);
    return _state->Collected(frame);
}

bool ReaderCore::OpenShared(void* slot, const SharedOps& ops) {
    if (!_state->Deeper()) {
        return false;
    }
    Frame& frame = _state->Push(Frame::Kind::Shared);
    frame.shared = &ops;
    frame.slot = slot;
    return true;
}

bool ReaderCore::OpenList(void* list, const ListOps& ops) {
    if (!_state->Deeper()) {
        return false;
    }
    Frame& frame = _state->Push(Frame::Kind::List);
    frame.list = list;
    frame.listOps = &ops;
    frame.elementOps = &ops.element();
    ops.clear(list);
    return true;
}

}  // namespace cw::save
