/*
 * Words a player's injury by the number of matches he still misses, in a short and a long form.
 */
#include "ui/InjuryText.h"

#include <fmt/format.h>

#include "model/Player.h"

namespace cw {

std::string InjuryShortText(const Player& player) {
    return player.IsInjured() ? fmt::format("Out {0}", player.GetInjuredMatches()) : std::string();
}

std::string InjuryText(const Player& player) {
    if (!player.IsInjured()) {
        return {};
    }
    const int matches = player.GetInjuredMatches();
    // Only 1 takes the singular: "out for 1 match".
    return fmt::format("Injured: out for {0} {1}", matches, matches == 1 ? "match" : "matches");
}

}  // namespace cw
