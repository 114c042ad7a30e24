/*
 * Converts between tactics and a list of option indices, whose places 0 to 4 are offence, defence,
 * pace, boards and shots. FromChoices applies each entry through With, so stored values get the
 * same range check.
 */
#include "model/Tactics.h"

#include <cstddef>

namespace cw {

TeamTactics TeamTactics::FromChoices(const std::vector<int>& choices) {
    TeamTactics tactics;
    // Entries past the fifth are ignored.
    for (int choice = 0; choice < kChoiceCount && choice < static_cast<int>(choices.size());
         ++choice) {
        tactics = tactics.With(choice, choices[static_cast<size_t>(choice)]);
    }
    return tactics;
}

std::vector<int> TeamTactics::Choices() const {
    return {static_cast<int>(offence), static_cast<int>(defence), static_cast<int>(pace),
            static_cast<int>(boards), static_cast<int>(shots)};
}

TeamTactics TeamTactics::With(int choice, int option) const {
    TeamTactics tactics = *this;
    // Checked before the narrowing to uint8_t, which would turn 256 into 0; With(2, 3) changes
    // nothing, as pace has options 0 to 2.
    if (choice < 0 || choice >= kChoiceCount || option < 0 || option >= kOptionCounts[choice]) {
        return tactics;
    }
    const auto value = static_cast<uint8_t>(option);
    switch (choice) {
        case 0:
            tactics.offence = static_cast<OffenceFocus>(value);
            break;
        case 1:
            tactics.defence = static_cast<DefenceScheme>(value);
            break;
        case 2:
            tactics.pace = static_cast<PaceChoice>(value);
            break;
        case 3:
            tactics.boards = static_cast<BoardsChoice>(value);
            break;
        default:
            tactics.shots = static_cast<ShotChoice>(value);
            break;
    }
    return tactics;
}

}  // namespace cw
