/*
 * Turns one recorded possession into the English sentence shown for it, and formats the period and
 * the clock. Describe chooses between a turnover, an empty court and a shot, hands the first and
 * last to TurnoverText and ShotText, then appends a foul-out and an injury. The helpers return
 * fragments without a closing full stop, so that callers can join them. Nothing is kept between
 * calls: the text depends on the possession and the attacking team's name alone.
 */
#include "sim/PlayByPlay.h"

#include <fmt/format.h>

#include "model/Player.h"

namespace cw::PlayByPlay {

namespace {

// Stands in for a player who was not recorded, so that a sentence can still be built around a null
// pointer.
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
        // The rebounder's current team ID is compared with the attacking side's, so a defender's
        // rebound gets no adjective.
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
    // A possession may run past the end of its period and leave a negative figure, which is shown
    // as 0:00. Otherwise 698 gives 11:38, and 65 gives 1:05 through the two-digit padding.
    const int seconds = std::max(secondsLeft, 0);
    return fmt::format("{0}:{1:02}", seconds / 60, seconds % 60);
}

namespace {

std::string ShotName(int points) {
    return points == 3 ? "a three-pointer" : "a two-pointer";
}

std::string TurnoverText(const MatchRecording::Possession& p, std::string_view attackingTeamName) {
    const std::string lost = NameOf(p.lostBy);
    switch (p.turnover) {
        case TurnoverKind::Steal:
            // On a steal the credited player is the defender, while lostBy is the handler who had
            // the ball.
            return fmt::format("{0} steals the ball from {1}", NameOf(p.credited), lost);
        case TurnoverKind::BadPass:
            return fmt::format("{0} throws the ball away", lost);
        case TurnoverKind::Travel:
            return fmt::format("{0} travels", lost);
        case TurnoverKind::OffensiveFoul:
            return fmt::format("Offensive foul on {0}", lost);
        case TurnoverKind::ShotClock:
        case TurnoverKind::None:
            break;
    }
    return fmt::format("{0} run out the shot clock", attackingTeamName);
}

// Starts with the verb because each caller puts the shooter's name or an "and" in front of it.
std::string FreeThrowText(const MatchRecording::Possession& p) {
    std::string text = fmt::format("makes {0} of {1} free throws", p.freeThrowsMade,
                                   p.freeThrowsAttempted);
    if (p.freeThrowsAttempted == 1) {
        text = p.freeThrowsMade == 1 ? "makes the free throw" : "misses the free throw";
    }
    if (p.rebounder != nullptr) {
        const bool offensive = p.rebounder->GetTeamID() == p.attackingTeamID;
        text += fmt::format("; {0} grabs the {1}rebound", p.rebounder->GetFullName(),
                            offensive ? "offensive " : "");
    }
    return text;
}

// Free throws are looked at before the action, since the action alone cannot tell a bonus foul
// from a fouled shot. The switch therefore sees only possessions without recorded free throw
// attempts.
std::string ShotText(const MatchRecording::Possession& p, std::string_view attackingTeamName) {
    const std::string fouler = NameOf(p.fouler);
    if (p.freeThrowsAttempted > 0) {
        // No points at stake means the foul came before any shot: "Foul on A; B makes 1 of 2 free
        // throws".
        if (p.fouler != nullptr && p.fouledShotPoints == 0) {
            return fmt::format("Foul on {0}; {1} {2}", fouler, NameOf(p.credited),
                               FreeThrowText(p));
        }
        // The basket counted despite the foul, so its sentence, with any assist, comes before the
        // free throw.
        if (p.action == ResultAction::TwoPointerMade || p.action == ResultAction::ThreePointerMade) {
            return fmt::format("{0}, fouled by {1}, and {2}",
                               Made(p, ShotName(p.fouledShotPoints)), fouler,
                               FreeThrowText(p));
        }
        // The fouled shot missed: 3 points at stake with 2 of 3 made reads "B is fouled by A on a
        // three-pointer and makes 2 of 3 free throws".
        return fmt::format("{0} is fouled by {1} on {2} and {3}", NameOf(p.credited), fouler,
                           ShotName(p.fouledShotPoints), FreeThrowText(p));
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
            // Describe calls this only with a credited player, so the pointer is used here without
            // a null test.
            return fmt::format("{0} steals the ball", p.credited->GetFullName());
        case ResultAction::Block:
            return fmt::format("{0} blocks the shot", p.credited->GetFullName());
        case ResultAction::Pass:
        case ResultAction::Dribble:
        case ResultAction::Rebound:
            break;
    }
    return fmt::format("{0} run out the shot clock", attackingTeamName);
}

}  // namespace

std::string Describe(const MatchRecording::Possession& p, std::string_view attackingTeamName) {
    std::string text;
    // Turnovers come first because they may have a credited player too, whom ShotText would take
    // for the one who shot or stole.
    if (p.turnover != TurnoverKind::None) {
        text = TurnoverText(p, attackingTeamName);
    } else if (p.credited == nullptr) {
        return fmt::format("{0} have nobody on court and lose the ball", attackingTeamName);
    } else {
        text = ShotText(p, attackingTeamName);
        if (p.fouler != nullptr && p.fouledShotPoints == 0 && p.freeThrowsAttempted == 0) {
            // A foul before the team was in the bonus: play went on to the shot.
            text = fmt::format("Foul on {0}; {1}", NameOf(p.fouler), text);
        }
    }
    if (p.fouledOut != nullptr) {
        text += fmt::format("; {0} fouls out", p.fouledOut->GetFullName());
    }
    if (p.injured != nullptr) {
        text += fmt::format(". {0} is hurt and out for {1} {2}", p.injured->GetFullName(),
                            p.injuryMatches, p.injuryMatches == 1 ? "match" : "matches");
    }
    return text;
}

}  // namespace cw::PlayByPlay
