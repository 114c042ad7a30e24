#pragma once

#include <cstdint>
#include <vector>

namespace cw {

// A team's tactics as a match under the realistic rules plays them. Each choice has the options
// of the tactics screen, in its order (its first option is the plain way of playing), so the
// screen's stored choices map straight onto them.
enum class OffenceFocus : uint8_t { Balanced, Inside, Perimeter, FastBreak };
enum class DefenceScheme : uint8_t { ManToMan, ZoneTwoThree, ZoneThreeTwo, FullCourtPress };
enum class PaceChoice : uint8_t { Normal, Slow, Fast };
enum class BoardsChoice : uint8_t { Balanced, Crash, GetBack };
enum class ShotChoice : uint8_t { Balanced, WorkForOpenShot, ShootEarly };

struct TeamTactics {
    OffenceFocus offence = OffenceFocus::Balanced;
    DefenceScheme defence = DefenceScheme::ManToMan;
    PaceChoice pace = PaceChoice::Normal;
    BoardsChoice boards = BoardsChoice::Balanced;
    ShotChoice shots = ShotChoice::Balanced;

    static constexpr int kChoiceCount = 5;
    // The option count of each choice, in screen order.
    static constexpr int kOptionCounts[kChoiceCount] = {4, 4, 3, 3, 3};

    // The screen's stored option indices, in screen order; a missing or unknown index is the
    // choice's first option.
    static TeamTactics FromChoices(const std::vector<int>& choices);
    std::vector<int> Choices() const;
    // The same tactics with choice `choice` set to option `option` (both in screen order).
    TeamTactics With(int choice, int option) const;

    bool operator==(const TeamTactics&) const = default;
};

}  // namespace cw
