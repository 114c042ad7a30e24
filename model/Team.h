#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/SeasonStage.h"
#include "engine/Event.h"
#include "model/Fwd.h"
#include "model/StartingLineup.h"
#include "model/TeamSeason.h"

namespace cw {

// A trade offer and the ID of the asset it asks for.
using TradeOfferEntry = std::pair<TradeOfferPtr, std::string>;

// One club: its roster, its draft picks, its matchdays, its season record, seed and lineup.
class Team {
public:
    static inline engine::Event<Team&> OnLineupChanged;

    // For loading a saved record; ResetEventsFromLoad subscribes it afterwards.
    Team() = default;
    // A full team, subscribed to the season events.
    Team(int id, std::string name, int rating, PlayerList players);
    // A name-only team for screens that show names and logos; no squad, no subscriptions.
    Team(int id, std::string name);

    // The subscriptions capture the team's address, so a team never moves.
    Team(const Team&) = delete;
    Team& operator=(const Team&) = delete;
    Team(Team&&) = delete;
    Team& operator=(Team&&) = delete;

    // Season events.
    void ResetEventsFromLoad();
    void ResetForNewSeason();
    void RemovePlayersWithoutContract(const PlayerPtr& player);
    void SetSeed(const TeamList& teams, SeasonStage seasonStage);
    // The user's team (`userTeamID`) signs free agents instead of keeping its players by force.
    void ExtendContracts(const TeamList& teams, SeasonStage seasonStage, int userTeamID);

    void SetSeed(int seed) { _seed = seed; }
    int GetSeed() const { return _seed; }

    int GetTeamID() const { return _teamID; }
    const std::string& GetTeamName() const { return _teamName; }
    std::string GetTeamAbbreviation() const;
    // The resource path of the team's logo picture; the screens load it.
    std::string GetTeamLogo() const;

    // Roster.
    const PlayerList& GetPlayersFromTeam() const { return _players; }
    int GetAverageTeamRating();
    int GetTotalSalaryAmount() const;
    void RemovePlayer(const PlayerPtr& player);
    void AddPlayer(const PlayerPtr& player);
    void AddPlayer(const PlayerPtr& player, int pick);
    // One entry per ID in the same order; an empty ID, or one that is not on the roster, gives an
    // empty slot.
    PlayerList GetPlayersFromIDs(const std::vector<std::string>& playerIDs) const;

    // Draft picks and trades.
    const std::vector<DraftPickPtr>& GetDraftPicks() const { return _draftPicks; }
    void AddDraftPick(const DraftPickPtr& draftPick);
    void RemoveDraftPick(const DraftPickPtr& draftPick);
    std::vector<TradeablePtr> GetTradeAssets() const;
    std::vector<TradeOfferEntry> GetAllTradeOffers() const;
    void RemoveDraftPicksAndTradeOffers();

    // Matchdays.
    void InitializeAvailableMatchdays();
    void AddMatchdayAsTaken(int week);
    int GetMatchdayCount() const { return static_cast<int>(_matchdays.size()); }
    const std::vector<int>& GetMatchdays() const { return _matchdays; }
    const std::vector<int>& GetAvailableMatchdays() const { return _availableMatchdays; }

    TeamSeason& GetCurrentSeasonStats();

    // Lineup.
    void SetPositionInLineup(const PlayerPtr& player, std::string_view position);
    void GenerateLineup();
    // Installs a lineup drawn by the simulator under the rules of GenerateLineup and announces it
    // the same way.
    void SetGeneratedLineup(const std::array<const std::string*, 5>& idsInFillOrder);
    void EmptyLineup();
    std::vector<std::string> GetLineup() const { return _startingLineup.GetStartingLineup(); }
    const StartingLineup& GetStartingLineup() const { return _startingLineup; }

    // What a league file gives a team beyond its name: the abbreviation, the two colours
    // ("#RRGGBB") and the logo (the number of a shipped logo). A team of the authored league has
    // none of them: its abbreviation comes from its name and its logo from its ID.
    bool HasLook() const { return _abbreviation.has_value(); }
    void SetLook(std::string abbreviation, std::string primaryColour, std::string secondaryColour,
                 int logo);
    // The league editor's changes.
    void Rename(std::string name) { _teamName = std::move(name); }
    // "#RRGGBB"; empty for a team without a look.
    std::string GetPrimaryColour() const { return _primaryColour.value_or(""); }
    std::string GetSecondaryColour() const { return _secondaryColour.value_or(""); }
    // The logo's number: the league file's choice, else the team ID.
    int GetLogoNumber() const { return _logo.value_or(_teamID); }

    template <class Visitor>
    void Fields(Visitor& v) {
        v("_teamID", _teamID);
        v("_teamName", _teamName);
        v("_teamRating", _teamRating);
        v("_players", _players);
        v("_draftPicks", _draftPicks);
        v("_matchdays", _matchdays);
        v("_availableMatchdays", _availableMatchdays);
        v("_seed", _seed);
        v("_seasonStats", _seasonStats);
        v("_startingLineup", _startingLineup);
        // Added with league files: written only for a team that has them, so the save of an
        // authored league is what it always was; a save without them loads without a look.
        if constexpr (requires { Visitor::kWritesText; }) {
            if (_abbreviation) {
                v("_abbreviation", _abbreviation);
                v("_primaryColour", _primaryColour);
                v("_secondaryColour", _secondaryColour);
                v("_logo", _logo);
            }
        } else {
            v("_abbreviation", _abbreviation);
            v("_primaryColour", _primaryColour);
            v("_secondaryColour", _secondaryColour);
            v("_logo", _logo);
        }
    }

private:
    void Subscribe();

    int _teamID = 0;
    std::string _teamName;
    int _teamRating = 0;
    PlayerList _players;
    std::vector<DraftPickPtr> _draftPicks;
    std::vector<int> _matchdays;
    std::vector<int> _availableMatchdays;
    int _seed = 0;
    // Absent until first asked for.
    std::optional<TeamSeason> _seasonStats;
    StartingLineup _startingLineup;
    std::optional<std::string> _abbreviation;
    std::optional<std::string> _primaryColour;
    std::optional<std::string> _secondaryColour;
    std::optional<int> _logo;

    engine::Subscription _seedSubscription;
    engine::Subscription _extendContractsSubscription;
    engine::Subscription _newSeasonSubscription;
    engine::Subscription _contractExpiredSubscription;
};

}  // namespace cw
