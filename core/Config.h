#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/PositionConfig.h"
#include "core/SportsType.h"
#include "engine/Curve.h"

namespace cw {

class ScheduleGenerator;
class MatchSimulator;

// The authored configuration record: read once at start-up and never changed while the game
// runs. The public fields carry the names of the configuration file's keys.
//
// The members share their names with their types, so inside this class the types are written
// with the namespace.
class Config {
public:
    cw::SportsType SportsType = cw::SportsType::Basketball;
    cw::PositionConfig PositionConfig;
    // Left empty by the file loader; the sport's generator and simulator are plugged in by the
    // code that knows them.
    std::shared_ptr<cw::ScheduleGenerator> ScheduleGenerator;
    std::shared_ptr<cw::MatchSimulator> MatchSimulator;
    int AverageSquadSize = 0;
    int AverageAgeInLeague = 0;
    // Resource paths of the text assets ("Data/league").
    std::string LeagueFile;
    std::string ItemFile;
    int GamesPerTeamInRegularSeason = 0;
    int SalaryCap = 0;
    int MinimumSalary = 0;
    int BestOfAmountInPlayoffs = 0;
    bool WeightedDraftLottery = false;
    int DraftRounds = 0;
    int PlayersPerDraftRound = 0;
    engine::Curve RookieSalaryScale;
    engine::Curve ContractLengthImpactOnTradeValue;
    engine::Curve DistributionOfPotential;

    // DraftRounds x PlayersPerDraftRound.
    int GetTotalDraftPicks() const { return DraftRounds * PlayersPerDraftRound; }

    // Loads the configuration asset at a resource path ("Config/basketball"). Every field must be
    // present with the right type; on failure `out` is unchanged and `error` names the file and
    // the problem (with the line for a file that is not valid JSON).
    static bool Load(const std::string& resourcePath, Config& out, std::string& error);
    // The same from the text of a configuration; `sourceName` names it in error messages.
    static bool LoadFromText(std::string_view text, const std::string& sourceName, Config& out,
                             std::string& error);

    // A configuration built in code, for tests and tools: the given position table with the
    // shipped basketball settings (82 games, salary cap 120,000,000, minimum salary 1,000,000,
    // best of 7, 2 draft rounds of 30, the shipped curves, "Data/league" and "Data/items").
    // Callers change the fields they need.
    static Config WithPositions(cw::PositionConfig positions);
    // The five basketball positions ("Point Guard" ... "Center"), each with the thirteen
    // basketball skills weighted alike and the given starting amount.
    static cw::PositionConfig UniformBasketballPositions(int amountInStartingTeam = 3);
};

}  // namespace cw
