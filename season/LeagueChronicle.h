#pragma once

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "model/Fwd.h"
#include "model/StatKeys.h"
#include "season/ChronicleData.h"

namespace cw {

class GameContext;
class PlayerSeason;

// Every honour one player has won: the league history's four and the chronicle's awards.
struct CareerHonours {
    int mvp = 0;
    int topScorer = 0;
    int topPasser = 0;
    int topRebounder = 0;
    int rookieOfTheYear = 0;
    int bestDefender = 0;
    int mostImproved = 0;
    int firstTeam = 0;
    int secondTeam = 0;

    int Total() const {
        return mvp + topScorer + topPasser + topRebounder + rookieOfTheYear + bestDefender +
               mostImproved + firstTeam + secondTeam;
    }
    bool operator==(const CareerHonours&) const = default;
};

// The league's story beyond the history's season cards: every finished season's matches (so a
// past box score can still be opened), each team's season line, the awards beyond the MVP, the
// career lines of the players who left, and the transactions and news log. It is written by
// listening to the season's events and to TransactionLog::OnLogged, and draws nothing from the
// shared generator, so keeping it never changes how a league plays.
class LeagueChronicle final : public engine::Component {
public:
    static inline engine::Event<> OnChronicleChanged;

    // A player needs this share of the most matches anyone played in a season, in that season
    // and in the one before, to be considered for most improved.
    static constexpr float kImprovedMatchShare = 0.5f;
    // The hall of fame: a retired player enters with an MVP award, with two first-team awards,
    // or with this many career points.
    static constexpr int kHallOfFamePoints = 25'000;
    static constexpr int kHallOfFameFirstTeams = 2;

    explicit LeagueChronicle(GameContext& context) : _context(context) {}

    void Awake() override;

    const ChronicleData& Data() const { return _data; }
    // The data as a save holds it: a total leaves out the counters added to the records later
    // while they are all 0, as the records themselves do, so a save of a league that never
    // counted them is what it always was. SetLoadData gives them back as 0.
    ChronicleData DataForSave() const;
    // A loaded game's chronicle; a save without one gives an empty chronicle.
    void SetLoadData(ChronicleData data);

    const std::vector<ChronicleSeason>& GetSeasons() const { return _data.Seasons; }
    // The entry of that season, or null before its regular season has ended.
    const ChronicleSeason* FindSeason(int season) const;
    const std::vector<RetiredCareer>& GetRetired() const { return _data.Retired; }
    const std::vector<Transaction>& GetLog() const { return _data.Log; }

    // The played matches of the season under way: the league's list, then the playoff games
    // round by round.
    std::vector<ArchivedMatch> CurrentMatches() const;
    // The played matches of any season: the archive for a finished one, the league for the
    // season under way.
    std::vector<ArchivedMatch> MatchesOf(int season) const;

    CareerHonours HonoursOf(const std::string& playerID) const;
    // The hall of fame's rule over a career line and the honours of the player.
    // HonoursOf every player with an award, by ID, in one walk over the seasons: for lists of
    // many players (the hall of fame reads every retired career).
    std::unordered_map<std::string, CareerHonours> AllHonours() const;
    static bool QualifiesForHallOfFame(const RetiredCareer& career, const CareerHonours& honours);

    // The steps, public so that tests and a loaded game can drive them directly.
    void RecordRegularSeason(const TeamList& standings);
    void RecordPlayoffs();
    void RecordRetirement(const Player& player);
    void Take(Transaction entry);

    // The award rules, over the players of the league in GetAllPlayers order; each award goes to
    // the first player with the highest figure of its rule (see the .cpp).
    static SeasonAwards ChooseAwards(const PlayerList& players);
    static bool IsRookie(const Player& player);
    // Points, assists and rebounds per match this season minus the same in his last season with
    // matches; none when either season has fewer than `minMatches` matches.
    static std::optional<float> Improvement(const Player& player, int minMatches);

    // The team lines of one season from its matches and the season records of the players:
    // a player's counters go to the team his season record is with.
    static std::vector<TeamSeasonLine> BuildTeamLines(int season, const PlayerList& players,
                                                      const std::vector<ArchivedMatch>& matches,
                                                      const std::vector<int>& teamIDs);
    // His season record for that season number, or null.
    static const PlayerSeason* SeasonOf(const Player& player, int season);
    static RetiredCareer CareerOf(const Player& player);

private:
    ChronicleSeason* Entry(int season);

    GameContext& _context;
    ChronicleData _data;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace cw
