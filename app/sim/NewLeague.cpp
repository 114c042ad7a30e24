/*
 * Gives the commands that start a new game one shared way to choose its league. AddLeagueOption
 * binds the option to the caller's string, which must outlive the parse, and ReadNewLeague then
 * takes that string, where empty means the shipped league.
 */
#include "app/sim/NewLeague.h"

#include <fmt/format.h>

#include <cstdio>

#include "core/GameScene.h"
#include "persistence/CustomLeague.h"
#include "season/LeagueSystem.h"

namespace cw::sim {

void AddLeagueOption(CLI::App* command, std::string& leagueFile) {
    command->add_option("--league", leagueFile,
                        "A league file (see docs/LEAGUE_FILE.md; `export` writes one) to start "
                        "the new game from (default: the shipped league)");
}

bool ReadNewLeague(GameScene& game, const std::string& leagueFile) {
    if (!leagueFile.empty()) {
        const std::string error = league_file::StartFromFile(game.Context(), leagueFile);
        // StartFromFile returns the reason for a refusal, and an empty text means the league was
        // read.
        if (!error.empty()) {
            fmt::print(stderr, "{}\n", error);
            return false;
        }
        return true;
    }
    const TeamsReadResult read = game.League().ReadTeamsFromFile(false);
    if (!read.Ok()) {
        fmt::print(stderr, "{}\n", read.error);
        return false;
    }
    return true;
}

}  // namespace cw::sim
