#include "persistence/JsonSaveReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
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
    FieldSlot slot{nullptr, nullptr, nullptr, nullptr};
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
    explicit State(SaveSource& source) : stream(source, kPieceBytes) {}

    ReaderCore* core = nullptr;
    TextStream stream;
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
    // The error came from the parser, which may have stopped at a NUL byte it took for the end.
    bool parserError = false;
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

    size_t CurrentLine() const { return stream.Next().line; }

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

    // The stream counts lines and columns as it goes, since the text is never held whole.
    std::string Place(const TextStream::Place& place) const {
        return fmt::format("{0}, line {1}, column {2}", fileName, place.line, place.column);
    }

    bool Fail(const std::string& what, const char* last) {
        if (error.empty()) {
            const std::string path = Path(last);
            error = fmt::format("{0}: {1}{2}", Place(stream.Next()),
                                path.empty() ? std::string() : path + ": ", what);
        }
        return false;
    }

    bool ParseError(size_t charactersRead, std::string_view message) {
        if (!error.empty()) {
            return false;
        }
        parserError = true;
        // The parser counts the character it failed on as read.
        const size_t offset = charactersRead == 0 ? 0 : charactersRead - 1;
        if (stream.Consumed() == 0 && stream.AtEnd()) {
            error = fileName + ": the file is empty";
        } else if (offset >= stream.Consumed() && stream.AtEnd()) {
            error = Place(stream.Next()) +
                    ": the file ends before the save is complete (it may have been cut off)";
        } else {
            error = Place(stream.At(offset)) + ": the file is not valid JSON (" +
                    ParserReason(message) + ")";
        }
        return false;
    }

    // What ends the read early whatever the parser made of it: a source that failed, or a NUL.
    std::string StreamFault() const {
        if (!stream.SourceError().empty()) {
            return stream.SourceError();
        }
        if (stream.SawNul() && (error.empty() || parserError)) {
            return Place(stream.NulPlace()) +
                   ": the file holds a NUL byte, which no save has (it may be damaged)";
        }
        return {};
    }

    // `last` is the field the text is for, or nullptr for a key.
    bool TextFits(const std::string& text, const char* last) {
        if (text.size() > kMostSaveTextBytes) {
            return Fail(fmt::format("a text of {0} bytes, longer than the {1} a save holds",
                                    text.size(), kMostSaveTextBytes),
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
        if (event.kind == JsonEvent::Kind::Text && !TextFits(*event.text, valueName)) {
            return false;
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

    bool Key(const std::string& key) {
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
            if (key == "$ref") {
                if (top->record != nullptr) {
                    return Fail("\"$ref\" must be the only member of its object", nullptr);
                }
                top->kind = Frame::Kind::Reference;
                pending = {Pending::Kind::Ref, {"$ref", nullptr, nullptr, nullptr}};
                return true;
            }
            if (top->record == nullptr && !Create(*top)) {
                return false;
            }
            if (key == "$id") {
                pending = {Pending::Kind::Id, {"$id", nullptr, nullptr, nullptr}};
                return true;
            }
        }
        return FieldKey(*top, key);
    }

    bool FieldKey(Frame& frame, const std::string& key) {
        const size_t count = frame.fields.size();
        // The writer keeps the fields in their declared order, so the expected one is tried
        // first.
        size_t found = count;
        if (frame.nextField < count && key == frame.fields[frame.nextField].name) {
            found = frame.nextField;
        } else {
            for (size_t i = 0; i < count; ++i) {
                if (key == frame.fields[i].name) {
                    found = i;
                    break;
                }
            }
        }
        if (found == count) {
            // A key no field has (written by a later version, or by hand) is passed over.
            pending = {Pending::Kind::Skip, {nullptr, nullptr, nullptr, nullptr}};
            return true;
        }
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
        for (size_t i = 0; i < frame.fields.size(); ++i) {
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

// Forwards the parser's events to the reader's state.
class ReaderCore::Listener final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit Listener(State& state) : _state(state) {}

    bool null() override { return _state.Value({JsonEvent::Kind::Null}); }
    bool boolean(bool value) override {
        JsonEvent event{JsonEvent::Kind::Boolean};
        event.boolean = value;
        return _state.Value(event);
    }
    bool number_integer(number_integer_t value) override {
        JsonEvent event{JsonEvent::Kind::Integer};
        event.integer = value;
        return _state.Value(event);
    }
    bool number_unsigned(number_unsigned_t value) override {
        // Beyond the signed range only a real number can carry it; no saved field takes one
        // that large, and each says so in its own words.
        if (value > static_cast<number_unsigned_t>(std::numeric_limits<int64_t>::max())) {
            return number_float(static_cast<number_float_t>(value), {});
        }
        return number_integer(static_cast<number_integer_t>(value));
    }
    bool number_float(number_float_t value, const string_t&) override {
        JsonEvent event{JsonEvent::Kind::Real};
        event.real = value;
        return _state.Value(event);
    }
    bool string(string_t& value) override {
        JsonEvent event{JsonEvent::Kind::Text};
        event.text = &value;
        return _state.Value(event);
    }
    bool binary(binary_t&) override { return _state.Fail("binary data", nullptr); }
    bool start_object(std::size_t) override { return _state.Value({JsonEvent::Kind::Object}); }
    bool key(string_t& value) override {
        return _state.TextFits(value, nullptr) && _state.Key(value);
    }
    bool end_object() override { return _state.End(true); }
    bool start_array(std::size_t) override { return _state.Value({JsonEvent::Kind::List}); }
    bool end_array() override { return _state.End(false); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& exception) override {
        return _state.ParseError(position, exception.what());
    }

private:
    State& _state;
};

ReaderCore::ReaderCore(SaveSource& source, std::string fileName, SaveTextLines* lines)
    : _state(std::make_unique<State>(source)) {
    _state->core = this;
    _state->lines = lines;
    _state->fileName = std::move(fileName);
}

ReaderCore::~ReaderCore() = default;

std::string ReaderCore::Run(void* root, const ValueOps& rootOps) {
    State& state = *_state;
    state.pending = {Pending::Kind::Value, {nullptr, root, &rootOps, nullptr}};
    Listener listener(state);
    StreamCursor begin{&state.stream};
    StreamCursor end{nullptr};
    bool parsed = false;
    // The game does not throw; the parser reports through the listener and is not expected to
    // throw either, but a failure inside it must still end as a message.
    try {
        parsed = nlohmann::json::sax_parse(begin, end, &listener);
    } catch (const std::bad_alloc&) {
        state.error.clear();
        state.error = state.fileName + ": the save needs more memory than is free; it was not read";
        return state.error;
    } catch (const std::exception& exception) {
        state.ParseError(state.stream.Consumed(), exception.what());
    }
    if (std::string fault = state.StreamFault(); !fault.empty()) {
        return fault;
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
