#pragma once

#include <memory>
#include <vector>

namespace cw {

// Shared records are held by shared pointers; identity comparisons compare the pointers.
class Player;
class Team;
class Match;
class DraftPick;
class TradeOffer;
class ITradeable;

using PlayerPtr = std::shared_ptr<Player>;
using TeamPtr = std::shared_ptr<Team>;
using MatchPtr = std::shared_ptr<Match>;
using DraftPickPtr = std::shared_ptr<DraftPick>;
using TradeOfferPtr = std::shared_ptr<TradeOffer>;
using TradeablePtr = std::shared_ptr<ITradeable>;

using PlayerList = std::vector<PlayerPtr>;
using TeamList = std::vector<TeamPtr>;
using MatchList = std::vector<MatchPtr>;

}  // namespace cw
