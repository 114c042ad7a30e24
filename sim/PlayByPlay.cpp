/*
 * Turns one recorded possession into an English sentence, and period and clock numbers into short
 * labels. Describe picks the wording from the possession's action. It hands shots to Made or
 * Missed, which add the assist or the rebound when one was recorded.
 */
#include "sim/PlayByPlay.h"

#include <fmt/format.h>

#include "model/Player.h"

namespace cw::PlayByPlay {

namespace {

// The fallback name keeps a null player from being dereferenced while a sentence is built.
std::string NameOf(const PlayerPtr& player) {
    return player != nullptr ? player->GetFullName() : std::string("Somebody");
}

std::string Made(const MatchRecording::Possession& p, std::string_view shot) {
    std::string text = fmt::format("{0} hits {1}", NameOf(p.credited), shot);
    if (p.assistedBy != nullptr) {
        text += ", assisted by " + p.assistedBy->GetFullName();
    }
    return text;
}

std::string Missed(const MatchRecording::Possession& p, std::string_view shot) {
    std::string text = fmt::format("{0} misses {1}", NameOf(p.credited), shot);
    if (p.rebounder != nullptr) {
        // A rebound is offensive when the rebounder belongs to the attacking team; otherwise the
        // text says just "rebound".
        const bool offensive = p.rebounder->GetTeamID() == p.attackingTeamID;
        text += fmt::format("; {0} grabs the {1}rebound", p.rebounder->GetFullName(),
                            offensive ? "offensive " : "");
    }
    return text;
}

}  // namespace

std::string PeriodText(int period) {
    return fmt::format("Q{0}", period);
}

std::string ClockText(int secondsLeft) {
    // A negative remainder shows as 0:00. The seconds are padded to two digits, so 65 gives 1:05.
    const int seconds = std::max(secondsLeft, 0);
    return fmt::format("{0}:{1:02}", seconds / 60, seconds % 60);
}

std::string Describe(const MatchRecording::Possession& p, std::string_view attackingTeamName) {
    // This must come before the switch, because the steal and block texts dereference the credited
    // player directly.
    if (p.credited == nullptr) {
        return fmt::format("{0} have nobody on court and lose the ball", attackingTeamName);
    }
    switch (p.action) {
        case ResultAction::TwoPointerMade:
            return Made(p, "a two-pointer");
        case ResultAction::ThreePointerMade:
            return Made(p, "a three-pointer");
        case ResultAction::FreeThrowMade:
            return Made(p, "a free throw");
        case ResultAction::TwoPointerMissed:
            return Missed(p, "a two-pointer");
        case ResultAction::ThreePointerMissed:
            return Missed(p, "a three-pointer");
        case ResultAction::FreeThrowMissed:
            return Missed(p, "a free throw");
        case ResultAction::Steal:
            return fmt::format("{0} steals the ball", p.credited->GetFullName());
        case ResultAction::Block:
            return fmt::format("{0} blocks the shot", p.credited->GetFullName());
        // None of these actions ends a possession with a sentence of its own, so they fall through
        // to the shot clock text below.
        case ResultAction::Pass:
        case ResultAction::Dribble:
        case ResultAction::Rebound:
            break;
    }
    return fmt::format("{0} run out the shot clock", attackingTeamName);
}

}  // namespace cw::PlayByPlay
