#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "persistence/SaveEnums.h"
#include "persistence/SaveRanges.h"
#include "persistence/SaveTraits.h"

namespace cw {

// The line of the text each shared object began on, and each field of the root record, so that
// a fault found in the records after the read can still be shown at its line.
class SaveTextLines {
public:
    void Set(const void* object, size_t line) { _lines[object] = line; }
    // 0 when the object was not met.
    size_t Find(const void* object) const {
        const auto found = _lines.find(object);
        return found == _lines.end() ? 0 : found->second;
    }

private:
    std::unordered_map<const void*, size_t> _lines;
};

// Where save text comes from: a file read piece by piece, or a text in memory. The reader asks
// for one piece at a time, so a save is never held whole beside the records it becomes.
class SaveSource {
public:
    virtual ~SaveSource() = default;
    // Fills `buffer` with up to `capacity` bytes and returns how many; 0 at the end of the text.
    // A failure returns 0 and puts the reason, naming the file, in `error`.
    virtual size_t Read(char* buffer, size_t capacity, std::string& error) = 0;
    // Starts the text again from its first byte, for a second look at a text that proved
    // damaged; false when the source cannot.
    virtual bool Rewind() { return false; }
};

// A save text held in memory.
class TextSaveSource final : public SaveSource {
public:
    explicit TextSaveSource(std::string_view text) : _whole(text), _text(text) {}
    size_t Read(char* buffer, size_t capacity, std::string& error) override;
    bool Rewind() override {
        _text = _whole;
        return true;
    }

private:
    std::string_view _whole;
    std::string_view _text;
};

namespace save {

// How deep the objects and lists of a save may nest; the deepest the game writes is about a
// dozen levels.
inline constexpr size_t kMostSaveDepth = 64;
// The longest text a save holds is a name or an ID.
inline constexpr size_t kMostSaveTextBytes = size_t{64} << 10;

class ReaderCore;

// One JSON value as the parser reports it: a scalar, or the start of an object or a list.
struct JsonEvent {
    enum class Kind { Null, Boolean, Integer, Real, Text, Object, List };

    Kind kind = Kind::Null;
    bool boolean = false;
    int64_t integer = 0;
    double real = 0.0;
    std::string* text = nullptr;
    // Bytes of the text that were counted but not kept: a text past the longest a save holds is
    // kept only up to there, since it is refused anyway.
    size_t droppedTextBytes = 0;
    // A number written with more characters than any text a save holds, refused by its length
    // alone (0 for every other number).
    size_t overlongNumberCharacters = 0;
};

// How to read one C++ type from a JSON value. `read` stores a scalar in the target, or asks the
// core to open the object or list that starts there.
struct ValueOps {
    const char* expected;
    // An optional field may be missing from its object.
    bool optional;
    bool (*read)(ReaderCore& core, void* target, const JsonEvent& event);
};

// A field of the record being read, found by name when its key arrives.
struct FieldSlot {
    const char* name;
    void* target;
    const ValueOps* ops;
    // The values a whole number of this field may take, or nullptr.
    const SavedRange* range = nullptr;
    // The name's length, so that a key is matched without measuring the name.
    size_t length = 0;
};

using CollectFields = void (*)(void* record, std::vector<FieldSlot>& fields);

struct ListOps {
    void (*clear)(void* list);
    // Adds an element and returns it; the list of booleans takes its elements one by one.
    void* (*append)(void* list);
    const ValueOps& (*element)();
};

// A record held by a shared pointer. Its object is made when its first field arrives, unless
// the JSON object is a reference to one made earlier.
struct SharedOps {
    const void* typeTag;
    void* (*create)(void* slot, std::shared_ptr<void>& erased);
    void (*assign)(void* slot, const std::shared_ptr<void>& object);
    CollectFields collect;
};

// The non-template part of the reader: the JSON parser's listener, the stack of open objects and
// lists, the objects met so far by "$id", and the first error with its place in the file.
class ReaderCore {
public:
    ReaderCore(SaveSource& source, std::string fileName, SaveTextLines* lines);
    ~ReaderCore();
    ReaderCore(const ReaderCore&) = delete;
    ReaderCore& operator=(const ReaderCore&) = delete;

    // Reads the whole text into the root; the error message, or empty on success.
    std::string Run(void* root, const ValueOps& rootOps);

    // Used by the value readers.
    bool TypeError(const char* expected, const JsonEvent& found);
    bool Fail(std::string what);
    bool OpenRecord(void* record, CollectFields collect);
    bool OpenShared(void* slot, const SharedOps& ops);
    bool OpenList(void* list, const ListOps& ops);

private:
    class Listener;
    struct State;
    std::unique_ptr<State> _state;
};

template <class T>
const ValueOps& OpsFor();

// Collects the fields of a record so that keys can be matched to them.
struct FieldCollector {
    std::vector<FieldSlot>* fields;

    template <class T>
    void operator()(const char* name, T& field) {
        fields->push_back({name, &field, &OpsFor<T>(), nullptr, 0});
    }
};

// The fields of a record type, listed once from its first record. When every field lies inside
// the record, each later record's fields are its address plus the same offsets, so a record's
// table is copied instead of being listed again.
struct FieldTable {
    std::vector<FieldSlot> slots;
    std::vector<size_t> offsets;
    bool byOffset = true;
};

template <class T>
FieldTable ListFields(T& record) {
    FieldTable table;
    FieldCollector collector{&table.slots};
    record.Fields(collector);
    const auto* base = reinterpret_cast<const std::byte*>(&record);
    for (FieldSlot& field : table.slots) {
        field.range = FindSavedRange(field.name);
        field.length = std::strlen(field.name);
        const auto* at = static_cast<const std::byte*>(field.target);
        if (at < base || at >= base + sizeof(T)) {
            table.byOffset = false;
        } else {
            table.offsets.push_back(static_cast<size_t>(at - base));
        }
    }
    return table;
}

template <class T>
void Collect(void* record, std::vector<FieldSlot>& fields) {
    T& typed = *static_cast<T*>(record);
    static const FieldTable table = ListFields(typed);
    if (table.byOffset) {
        fields.assign(table.slots.begin(), table.slots.end());
        auto* base = reinterpret_cast<std::byte*>(&typed);
        for (size_t i = 0; i < fields.size(); ++i) {
            fields[i].target = base + table.offsets[i];
        }
        return;
    }
    FieldCollector collector{&fields};
    typed.Fields(collector);
    // The same fields in the same order, so their ranges and the lengths of their names hold.
    if (fields.size() == table.slots.size()) {
        for (size_t i = 0; i < fields.size(); ++i) {
            fields[i].range = table.slots[i].range;
            fields[i].length = table.slots[i].length;
        }
        return;
    }
    for (FieldSlot& field : fields) {
        field.range = FindSavedRange(field.name);
        field.length = std::strlen(field.name);
    }
}

template <class T>
bool ReadInteger(ReaderCore& core, void* target, const JsonEvent& event) {
    if (event.kind != JsonEvent::Kind::Integer) {
        return core.TypeError("a whole number", event);
    }
    if (event.integer < std::numeric_limits<T>::min() ||
        event.integer > std::numeric_limits<T>::max()) {
        return core.Fail("the number " + std::to_string(event.integer) + " is out of range");
    }
    *static_cast<T*>(target) = static_cast<T>(event.integer);
    return true;
}

template <class T>
bool ReadReal(ReaderCore& core, void* target, const JsonEvent& event) {
    double value = 0.0;
    if (event.kind == JsonEvent::Kind::Integer) {
        value = static_cast<double>(event.integer);
    } else if (event.kind == JsonEvent::Kind::Real) {
        value = event.real;
    } else {
        return core.TypeError("a number", event);
    }
    // A single-precision field takes every number that rounds to a finite float, which
    // reaches half a step beyond its largest value.
    constexpr double kLimit =
        std::is_same_v<T, float> ? 0x1.ffffffp127 : std::numeric_limits<double>::max();
    if (!std::isfinite(value) || std::abs(value) >= kLimit) {
        return core.Fail("the number is out of range");
    }
    *static_cast<T*>(target) = static_cast<T>(value);
    return true;
}

bool ReadBool(ReaderCore& core, void* target, const JsonEvent& event);
bool ReadString(ReaderCore& core, void* target, const JsonEvent& event);
bool ReadBoolList(ReaderCore& core, void* target, const JsonEvent& event);

template <class E>
bool ReadEnum(ReaderCore& core, void* target, const JsonEvent& event) {
    using Underlying = std::underlying_type_t<E>;
    Underlying value{};
    if (!ReadInteger<Underlying>(core, &value, event)) {
        return false;
    }
    if constexpr (SavedEnum<E>::kChecked) {
        if (!SavedEnum<E>::Contains(value)) {
            return core.Fail(std::to_string(value) + " is not a valid " +
                             std::string(SavedEnum<E>::kName));
        }
    }
    *static_cast<E*>(target) = static_cast<E>(value);
    return true;
}

template <class T>
bool ReadAdded(ReaderCore& core, void* target, const JsonEvent& event) {
    return OpsFor<T>().read(core, &static_cast<engine::AddedField<T>*>(target)->value, event);
}

template <class T>
bool ReadOptional(ReaderCore& core, void* target, const JsonEvent& event) {
    auto& optional = *static_cast<std::optional<T>*>(target);
    if (event.kind == JsonEvent::Kind::Null) {
        optional.reset();
        return true;
    }
    return OpsFor<T>().read(core, &optional.emplace(), event);
}

template <class T>
bool ReadRecord(ReaderCore& core, void* target, const JsonEvent& event) {
    if (event.kind != JsonEvent::Kind::Object) {
        return core.TypeError("an object", event);
    }
    return core.OpenRecord(target, &Collect<T>);
}

template <class T>
struct SharedTag {
    static constexpr char kTag = 0;
};

template <class T>
const SharedOps& SharedOpsFor() {
    static const SharedOps ops{&SharedTag<T>::kTag,
                               [](void* slot, std::shared_ptr<void>& erased) -> void* {
                                   auto object = std::make_shared<T>();
                                   T* record = object.get();
                                   erased = object;
                                   *static_cast<std::shared_ptr<T>*>(slot) = std::move(object);
                                   return record;
                               },
                               [](void* slot, const std::shared_ptr<void>& object) {
                                   *static_cast<std::shared_ptr<T>*>(slot) =
                                       std::static_pointer_cast<T>(object);
                               },
                               &Collect<T>};
    return ops;
}

template <class T>
bool ReadShared(ReaderCore& core, void* target, const JsonEvent& event) {
    if (event.kind == JsonEvent::Kind::Null) {
        static_cast<std::shared_ptr<T>*>(target)->reset();
        return true;
    }
    if (event.kind != JsonEvent::Kind::Object) {
        return core.TypeError("an object or null", event);
    }
    return core.OpenShared(target, SharedOpsFor<T>());
}

template <class T>
const ListOps& ListOpsFor() {
    static const ListOps ops{
        [](void* list) { static_cast<std::vector<T>*>(list)->clear(); },
        [](void* list) -> void* { return &static_cast<std::vector<T>*>(list)->emplace_back(); },
        &OpsFor<T>};
    return ops;
}

template <class T>
bool ReadList(ReaderCore& core, void* target, const JsonEvent& event) {
    if (event.kind != JsonEvent::Kind::List) {
        return core.TypeError("a list", event);
    }
    return core.OpenList(target, ListOpsFor<T>());
}

template <class T>
struct ListElement;
template <class T>
struct ListElement<std::vector<T>> {
    using Type = T;
};

template <class T>
constexpr ValueOps MakeOps() {
    if constexpr (std::is_same_v<T, bool>) {
        return {"true or false", false, &ReadBool};
    } else if constexpr (std::is_enum_v<T>) {
        return {"a whole number", false, &ReadEnum<T>};
    } else if constexpr (std::is_integral_v<T>) {
        return {"a whole number", false, &ReadInteger<T>};
    } else if constexpr (std::is_floating_point_v<T>) {
        return {"a number", false, &ReadReal<T>};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return {"text", false, &ReadString};
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
        return {"a list", false, &ReadBoolList};
    } else if constexpr (IsAddedField<T>::value) {
        // A save made before the field existed lacks it.
        return {MakeOps<typename T::value_type>().expected, true,
                &ReadAdded<typename T::value_type>};
    } else if constexpr (IsOptional<T>::value) {
        return {"a value or null", true, &ReadOptional<typename T::value_type>};
    } else if constexpr (IsSharedPtr<T>::value) {
        return {"an object or null", false, &ReadShared<typename T::element_type>};
    } else if constexpr (IsVector<T>::value) {
        return {"a list", false, &ReadList<typename ListElement<T>::Type>};
    } else {
        static_assert(SavedRecord<T>, "this type has no saved form");
        return {"an object", false, &ReadRecord<T>};
    }
}

template <class T>
const ValueOps& OpsFor() {
    static constexpr ValueOps ops = MakeOps<T>();
    return ops;
}

}  // namespace save

// Reads save text into a record graph by visiting each record's Fields, the same lists the
// writer follows. Shared objects are restored from "$id" and "$ref". Keys the records do not
// know are skipped; a missing field that is not optional, a value of the wrong type, a number
// out of range or a reference to an object not met before fail the whole read. The message
// names the file, the line and column, and the field's path ("Teams[3]._players[2]._age").
//
// The reader lexes the text in place, piece by piece as its source hands it out, and feeds the
// records as each value arrives instead of building a document first, so a large save is read
// in one pass with little memory beside the records themselves. Lines are counted only where a
// place is asked for (a fault, the line of a shared object); a text that is not JSON is read a
// second time by the general JSON parser, whose account of the fault the message gives. Whole numbers are held to their field's range
// (SaveRanges.h); objects and lists may nest only so deep, texts be only so long, and a NUL
// byte is refused where it stands.
template <class T>
std::string ReadSaveJson(SaveSource& source, const std::string& fileName, T& root,
                         SaveTextLines* lines = nullptr) {
    save::ReaderCore core(source, fileName, lines);
    return core.Run(&root, save::OpsFor<T>());
}

template <class T>
std::string ReadSaveJson(std::string_view text, const std::string& fileName, T& root,
                         SaveTextLines* lines = nullptr) {
    TextSaveSource source(text);
    return ReadSaveJson(source, fileName, root, lines);
}

}  // namespace cw
