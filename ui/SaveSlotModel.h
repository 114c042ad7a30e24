#pragma once

#include <string>

namespace cw {

class GameContext;

// What one card of the save slots shows. A slot whose save file exists is used, whether or not
// its preview or its team can be read: it loads when pressed, and starting a new game in it
// asks first, since the new game's first save replaces the career.
struct SaveSlotCard {
    enum class State { Empty, Used };

    State state = State::Empty;
    // The saved team's name, "Saved game" when only where the season stood can be read, or
    // "Saved game, details unavailable" when nothing can.
    std::string title;
    // Where the season stood and the team's record, as far as they can be read.
    std::string details;
    std::string hint;
    // The saved team's logo; empty without one.
    std::string logo;
    // The name the question before a new game uses for what it would replace.
    std::string replacedName;

    bool Used() const { return state == State::Used; }
};

// The card of the slot whose save file is `saveFilePath`, with the team taken from the league
// loaded now (the start-up league's names and logos).
SaveSlotCard DescribeSaveSlot(GameContext& context, const std::string& saveFilePath);

// The card of the autosave at `autosavePath`: the game it holds, and which slot the player's
// saves go to once it is loaded. It never starts a new game.
SaveSlotCard DescribeAutosave(GameContext& context, const std::string& autosavePath);

}  // namespace cw
