#pragma once

#include <string>
#include <string_view>

#include "model/Fwd.h"

namespace cw {

class Position;

// Whether CreatePlayer makes a league player or a draft prospect.
enum class PlayerKind { League, DraftProspect };

// Generates squads, draft classes and single players from the name lists and a rating. It holds
// no state; the positions and the draft size come from ConfigManager's configuration, as do the
// ratings of the players it makes.
class SquadCreator {
public:
    static constexpr const char* kFirstNamesPath = "Names/first_names";
    static constexpr const char* kLastNamesPath = "Names/last_names";

    // For each configured position in order, its starting amount of players, each rated 1 to 10
    // (team rating 100+) up to 1 to 30 (rating 0 or less) below `rating`.
    PlayerList CreateSquad(int teamID, int rating) const;
    // DraftRounds x PlayersPerDraftRound x 1.5 prospects of random positions, rated within
    // [rating - 40, rating + 19] and then bounded to [30, 80].
    PlayerList CreateDraftClass(int rating) const;
    PlayerPtr CreatePlayer(PlayerKind kind, const Position& position, int rating, int teamID) const;
    // The rating of one squad player of a team: `teamRating` plus a draw from
    // [SquadOffsetFloor(teamRating), 0).
    static int DrawSquadPlayerRating(int teamRating);
    // -30 + 20 x clamp(teamRating / 100, 0, 1), rounded half to even.
    static int SquadOffsetFloor(int teamRating);
    // The rating of one prospect of a class: a draw from [classRating - 40, classRating + 19],
    // bounded to [30, 80].
    static int DrawProspectRating(int classRating);
    // A uniformly drawn piece of the list's text split at line feeds (empty pieces included).
    static std::string GetRandomNameFromList(std::string_view nameList);

    // The longest name a name list may hold: a player's names are saved with him.
    static constexpr size_t kMostNameBytes = 100;
    // Why the two name lists cannot give names, naming the file and the line; empty when they
    // can (a missing list gives empty names, as it always has).
    static std::string FindNameListProblem();

private:
    static std::string RandomNameFromAsset(const char* path);
};

}  // namespace cw
