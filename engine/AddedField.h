#pragma once

namespace cw::engine {

// A saved field added after games had been saved without it: a save leaves it out while it holds
// its default value, and a save that lacks it reads as the default. Older saves load unchanged,
// and a game that never sets it saves byte for byte as before.
template <class T>
struct AddedField {
    using value_type = T;
    T value{};
};

}  // namespace cw::engine
