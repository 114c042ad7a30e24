#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/Fwd.h"
#include "model/RuleSet.h"

namespace cw {

// The five position names; the configuration's positions carry exactly these strings.
inline constexpr std::string_view kPointGuard = "Point Guard";
inline constexpr std::string_view kShootingGuard = "Shooting Guard";
inline constexpr std::string_view kSmallForward = "Small Forward";
inline constexpr std::string_view kPowerForward = "Power Forward";
inline constexpr std::string_view kCenter = "Center";

// The order in which the rotation's auto-assignment walks the positions.
inline constexpr std::array<std::string_view, 5> kLineupPositions = {
    kPointGuard, kShootingGuard, kSmallForward, kPowerForward, kCenter};

// The order in which a generated lineup fills its slots, which fixes the order of the random
// draws.
inline constexpr std::array<std::string_view, 5> kLineupFillOrder = {
    kPointGuard, kShootingGuard, kCenter, kSmallForward, kPowerForward};

// A whole match split over one position: the minutes a position's players share.
inline constexpr int kMinutesPerPosition = 48;

// How a generated lineup is chosen: computer teams by rating with a little noise, the user's team
// by the planned minutes.
enum class LineupChoice { ByRating, ByMinutes };

// The five starters by position, each slot a player ID or empty. A position the roster lacks is
// held by the best player of another position who is not already in a slot; nobody holds two.
class StartingLineup {
public:
    StartingLineup() = default;
    explicit StartingLineup(const PlayerList& players,
                            LineupChoice choice = LineupChoice::ByRating);

    // Five IDs in the order power forward, small forward, shooting guard, point guard, center;
    // the simulator and the screens rely on it.
    std::vector<std::string> GetStartingLineup() const;
    // The same five slots without copying them.
    std::array<const std::string*, 5> GetStartingLineupSlots() const;

    // Redraws every slot as the constructor does, reusing the slots' storage.
    void Generate(const PlayerList& players, LineupChoice choice = LineupChoice::ByRating);

    // Sets every slot from a lineup chosen elsewhere (the simulator draws on its own copy of the
    // roster), one ID per slot in the order of kLineupFillOrder; null leaves a slot empty. The
    // slots' storage is reused.
    void SetSlots(const std::array<const std::string*, 5>& idsInFillOrder);

    // Puts the ID into the slot of exactly that position name; any other name changes nothing.
    void SetPosition(const std::string& playerID, std::string_view position);

    // The best of the position's players by rating times a random factor in [0.9, 1.1]; null
    // without any player of that position (Generate fills that slot from the other positions).
    static PlayerPtr GetBestPlayerFromPosition(const PlayerList& players,
                                               std::string_view position);
    // A position's player drawn with his planned minutes as weight; the first of them when all
    // have 0 minutes. Null without any player of that position.
    static PlayerPtr ChoosePlayerWithMinutes(const PlayerList& players, std::string_view position);

    // Splits the 48 minutes of one position over its players by their ratings.
    static void AssignMinutesPerPosition(const PlayerList& players);
    // A coach's minutes for a roster, one entry per player in roster order (0 for the injured): the
    // best of each position starts and plays 30 to 36 minutes by his rating, the next best of the
    // position takes the rest of its 48 and the others none; a position with one player leaves its
    // rest to a player of another position.
    static std::vector<int> PlanMinutes(const PlayerList& roster);
    // The rotation's auto-assignment: under the classic rules every position of the roster in
    // the order of kLineupPositions, its 48 minutes split evenly; under the realistic rules the
    // coach's plan of PlanMinutes.
    static void AutoAssignMinutes(const PlayerList& roster,
                                  MatchPolicy policy = MatchPolicy::Classic);

    template <class Visitor>
    void Fields(Visitor& v) {
        v("_startingPointGuard", _startingPointGuard);
        v("_startingShootingGuard", _startingShootingGuard);
        v("_startingCenter", _startingCenter);
        v("_startingSmallForward", _startingSmallForward);
        v("_startingPowerForward", _startingPowerForward);
    }

private:
    std::string* SlotFor(std::string_view position);

    std::string _startingPointGuard;
    std::string _startingShootingGuard;
    std::string _startingCenter;
    std::string _startingSmallForward;
    std::string _startingPowerForward;
};

}  // namespace cw
