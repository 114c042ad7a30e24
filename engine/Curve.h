#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

namespace cw::engine {

// An authored float-to-float curve: sorted key points, linear between them and flat outside.
class Curve {
public:
    struct Key {
        float time;
        float value;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }

    // Reads [[time, value], ...]; on failure returns false and says why in `error`.
    static bool FromJson(const nlohmann::json& json, Curve& out, std::string& error);
    nlohmann::json ToJson() const;

private:
    std::vector<Key> _keys;
};

}  // namespace cw::engine
