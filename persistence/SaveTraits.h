#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/AddedField.h"

namespace cw::save {

// A visitor that accepts every field and does nothing; it only tells whether a type lists its
// fields.
struct FieldProbe {
    template <class T>
    void operator()(const char*, T&) {}
};

// A record that lists its saved fields through a Fields member.
template <class T>
concept SavedRecord = requires(T& record, FieldProbe& probe) {
    record.Fields(probe);
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsAddedField : std::false_type {};
template <class T>
struct IsAddedField<engine::AddedField<T>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// Values written as JSON objects; a list of them puts each on a line of its own, so that the
// line of a parse error points at one record.
template <class T>
inline constexpr bool kIsObjectValue = SavedRecord<T>;
template <class T>
inline constexpr bool kIsObjectValue<std::shared_ptr<T>> = SavedRecord<T>;
template <class T>
inline constexpr bool kIsObjectValue<std::optional<T>> = kIsObjectValue<T>;

}  // namespace cw::save
