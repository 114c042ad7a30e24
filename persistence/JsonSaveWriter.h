#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "persistence/SaveTraits.h"

namespace cw {

// The outcome of turning a record graph into save text: the text, or why it could not be made.
struct SaveText {
    std::string text;
    std::string error;

    bool Ok() const { return error.empty(); }
};

// Writes a record graph as JSON by visiting each record's Fields: field names are the keys,
// enumerations their numbers, an absent optional is null. An object held by a shared pointer is
// written in full where it is first reached, with "$id", and as {"$ref": id} wherever it is
// reached again, so the reader can restore the sharing.
//
// The text is appended as it is produced rather than built as a document first: a league after
// many seasons holds a few hundred thousand statistics records, and a document of them would
// cost several times the text in memory and time.
class JsonSaveWriter {
public:
    // Records may leave out a field that later versions added when it is absent (see
    // LocalSaveData::Rules), so that older records are written as they always were.
    static constexpr bool kWritesText = true;

    // `expectedBytes` (the size of the last save, say) lets the text take its memory at once
    // instead of growing into it, which for a large league would hold two copies at a time.
    template <class T>
    static SaveText Write(T& root, size_t expectedBytes = 0) {
        JsonSaveWriter writer(expectedBytes);
        writer.Value(root);
        writer._out.push_back('\n');
        if (!writer._error.empty()) {
            return {{}, std::move(writer._error)};
        }
        return {std::move(writer._out), {}};
    }

    // Hands the text to `write` a piece at a time as it is made, so that a large league is never
    // held whole in memory; the pieces joined are the text of Write. The error, or empty.
    using PieceSink = std::function<bool(std::string_view piece)>;
    // The size of the pieces handed on; a piece ends at the first member or element after it.
    static constexpr size_t kPieceBytes = size_t{1} << 20;
    template <class T>
    static std::string WriteInPieces(T& root, const PieceSink& write,
                                     size_t pieceBytes = kPieceBytes) {
        JsonSaveWriter writer(pieceBytes + pieceBytes / 8);
        writer._sink = &write;
        writer._pieceBytes = pieceBytes;
        writer.Value(root);
        writer._out.push_back('\n');
        if (writer._error.empty()) {
            writer.Flush();
        }
        return std::move(writer._error);
    }

    // One field of the record being written.
    template <class T>
    void operator()(const char* name, T& value) {
        if (!_error.empty()) {
            return;
        }
        if constexpr (save::IsAddedField<T>::value) {
            if (value.value == T{}.value) {
                return;
            }
        }
        Separate(_depth == 1);
        AppendString(name);
        _out.push_back(':');
        _path.push_back({name, -1});
        Value(value);
        _path.pop_back();
    }

private:
    struct PathStep {
        const char* name;
        int64_t index;
    };

    explicit JsonSaveWriter(size_t expectedBytes) {
        _out.reserve(std::max<size_t>(expectedBytes + expectedBytes / 8, size_t{1} << 16));
    }

    template <class T>
    void Value(T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            _out.append(value ? "true" : "false");
        } else if constexpr (std::is_enum_v<T>) {
            AppendInteger(static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value)));
        } else if constexpr (std::is_integral_v<T>) {
            AppendInteger(static_cast<int64_t>(value));
        } else if constexpr (std::is_floating_point_v<T>) {
            AppendFloat(static_cast<double>(value), std::is_same_v<T, float>);
        } else if constexpr (std::is_same_v<T, std::string>) {
            AppendString(value);
        } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
            AppendBoolList(value);
        } else if constexpr (save::IsAddedField<T>::value) {
            Value(value.value);
        } else if constexpr (save::IsOptional<T>::value) {
            if (value) {
                Value(*value);
            } else {
                _out.append("null");
            }
        } else if constexpr (save::IsSharedPtr<T>::value) {
            Shared(value);
        } else if constexpr (save::IsVector<T>::value) {
            List(value);
        } else {
            static_assert(save::SavedRecord<T>, "this type has no saved form");
            Record(value, 0);
        }
    }

    template <class T>
    void List(std::vector<T>& list) {
        _out.push_back('[');
        _needComma = false;
        for (size_t i = 0; i < list.size() && _error.empty(); ++i) {
            Separate(save::kIsObjectValue<T>);
            _path.push_back({nullptr, static_cast<int64_t>(i)});
            Value(list[i]);
            _path.pop_back();
        }
        _out.push_back(']');
        _needComma = true;
    }

    template <class T>
    void Shared(std::shared_ptr<T>& object) {
        if (!object) {
            _out.append("null");
            return;
        }
        const auto [entry, firstVisit] =
            _ids.try_emplace(static_cast<const void*>(object.get()), _nextID);
        if (!firstVisit) {
            _out.append("{\"$ref\":");
            AppendInteger(entry->second);
            _out.push_back('}');
            return;
        }
        Record(*object, _nextID++);
    }

    // A record; `id` above 0 writes it as the first visit of a shared object.
    template <class T>
    void Record(T& record, int64_t id) {
        _out.push_back('{');
        _needComma = false;
        if (id > 0) {
            _out.append("\"$id\":");
            AppendInteger(id);
            _needComma = true;
        }
        ++_depth;
        record.Fields(*this);
        --_depth;
        _out.push_back('}');
        _needComma = true;
    }

    // The comma before a member or element, and a line break where one helps a reader.
    void Separate(bool onOwnLine);
    void Flush();
    void AppendInteger(int64_t value);
    void AppendFloat(double value, bool singlePrecision);
    void AppendString(std::string_view text);
    void AppendBoolList(const std::vector<bool>& list);
    std::string PathText() const;

    std::string _out;
    std::string _error;
    const PieceSink* _sink = nullptr;
    size_t _pieceBytes = kPieceBytes;
    std::vector<PathStep> _path;
    std::unordered_map<const void*, int64_t> _ids;
    int64_t _nextID = 1;
    int _depth = 0;
    bool _needComma = false;
};

}  // namespace cw
