#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace cw {
class GameScene;
}

namespace cw::sim {

// The --league option of every command that starts a game: a league file to start from instead
// of the shipped league.
void AddLeagueOption(CLI::App* command, std::string& leagueFile);

// Reads the new game's league into the scene: the league file when one is given, else the
// shipped league, as the set-up screen does. False, with the refusal printed, when it cannot.
bool ReadNewLeague(GameScene& game, const std::string& leagueFile);

}  // namespace cw::sim
