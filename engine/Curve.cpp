/*
 * Evaluates a piecewise linear function given by key points. The constructor sorts the keys once
 * and Evaluate depends on that order; FromJson goes through the same constructor, so a file may
 * list its keys in any order.
 */
#include "engine/Curve.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace cw::engine {

Curve::Curve(std::vector<Key> keys) : _keys(std::move(keys)) {
    // Stable, so keys with equal times keep their given order and can form a jump: between the
    // outer keys, the last of them gives the value at that time.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (time <= _keys.front().time) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // The time is now strictly between the outer keys, so `upper` has a key before it. For keys
    // (0, 10) and (4, 30), time 1 gives 10 + 20 * 0.25 = 15.
    auto upper = std::upper_bound(_keys.begin(), _keys.end(), time,
                                  [](float t, const Key& key) { return t < key.time; });
    const Key& b = *upper;
    const Key& a = *(upper - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) {
        return b.value;
    }
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

bool Curve::FromJson(const nlohmann::json& json, Curve& out, std::string& error) {
    if (!json.is_array()) {
        error = "a curve must be a list of [time, value] pairs";
        return false;
    }
    std::vector<Key> keys;
    for (const auto& entry : json) {
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number() ||
            !entry[1].is_number()) {
            error = "a curve key must be a pair of numbers [time, value]";
            return false;
        }
        keys.push_back({entry[0].get<float>(), entry[1].get<float>()});
    }
    // Reached only when every pair was good. An empty list is accepted and evaluates to 0.
    out = Curve(std::move(keys));
    return true;
}

nlohmann::json Curve::ToJson() const {
    nlohmann::json json = nlohmann::json::array();
    for (const auto& key : _keys) {
        json.push_back({key.time, key.value});
    }
    return json;
}

}  // namespace cw::engine
