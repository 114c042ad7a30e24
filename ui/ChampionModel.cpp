/*
 * Decides when the champion's screen opens by itself and gathers what it shows. The end of the
 * playoffs raises a pending flag, and the next time a screen opens with the main menu on top, the
 * flag is lowered and the champion's screen goes over it. Refresh works apart from that flag: it
 * takes the latest season with a champion from the league history, adds the final's games while
 * the bracket still holds them, and chooses the player to honour from those games or from the
 * season award.
 */
#include "ui/ChampionModel.h"

#include <fmt/format.h>

#include <unordered_set>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/Team.h"
#include "season/LeagueHistory.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "season/PlayoffMatchup.h"
#include "season/PlayoffRound.h"
#include "season/PlayoffSystem.h"
#include "season/SeasonLines.h"
#include "ui/Navigation.h"

namespace cw {

namespace {

// A team ID the league no longer knows still gets a readable name, so old seasons can be shown.
std::string TeamName(const LeagueSystem& league, int teamID) {
    const TeamPtr team = league.GetTeam(teamID);
    return team != nullptr ? team->GetTeamName() : std::string("A former team");
}

// A null result is normal: the ID may be empty or belong to a player no longer in the league.
// Callers have to check for it.
PlayerPtr FindPlayer(const LeagueSystem& league, const std::string& playerID) {
    if (playerID.empty()) {
        return nullptr;
    }
    for (const PlayerPtr& player : league.GetAllPlayers()) {
        if (player != nullptr && player->GetPlayerID() == playerID) {
            return player;
        }
    }
    return nullptr;
}

}  // namespace

ChampionModel::ChampionModel(GameContext& context) : _context(context) {
    // Only a final decided in this run of the game opens the screen by itself: a game loaded
    // in the off-season has seen its champion already.
    _subscriptions.push_back(PlayoffSystem::OnPlayoffsFinished.Subscribe(
        [this](const TeamList&, SeasonStage) { _pending = true; }));
    // Both handlers keep this object's address, so the model has to stay where it was built; its
    // copy operations are deleted.
    _subscriptions.push_back(Navigation::OnNewScreenOpened.Subscribe([this] { OnScreenOpened(); }));
}

void ChampionModel::OnScreenOpened() {
    if (!_pending) {
        return;
    }
    const ui::Canvas* top = _context.Navigator().GetTopCanvas();
    // Any other screen on top leaves the flag raised, so the check is made again at the next
    // opening.
    if (top == nullptr || top->GetKey() != CanvasKey::MainMenu) {
        return;
    }
    // The result of the last game (and a watched match over it) comes first; the champion
    // waits for the menu.
    _pending = false;
    // The flag is already down at this point, so a screen-opened event raised by this very call
    // returns at once and does not open the champion a second time.
    _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Champion);
}

// Everything is cleared first, so that an early return or a skipped part below leaves nothing from
// the season read before.
void ChampionModel::Refresh() {
    const LeagueSystem& league = _context.League();
    _championID = -1;
    _runnerUpID = -1;
    _title.clear();
    _championName.clear();
    _championLogo.clear();
    _seriesText.clear();
    _gameTexts.clear();
    _finalsMVP = false;
    _mvp = {};
    _userText.clear();
    _userChampion = false;

    const std::vector<SeasonHistory>& seasons = _context.History().GetSeasons();
    const SeasonHistory* entry = nullptr;
    // Walked from the back for the latest entry with a champion; a season still without one is
    // passed over.
    for (auto it = seasons.rbegin(); it != seasons.rend(); ++it) {
        if (it->HasChampion()) {
            entry = &*it;
            break;
        }
    }
    if (entry == nullptr) {
        _title = "No champion yet";
        _seriesText = "The champion is crowned when the final is decided.";
        OnChanged.Raise();
        return;
    }
    _championID = entry->ChampionID;
    _runnerUpID = entry->RunnerUpID;
    // Seasons are counted from 0 and shown from 1, as everywhere else.
    _title = fmt::format("Season {0} champions", entry->Season + 1);
    _championName = TeamName(league, _championID);
    // The logo stays empty when the team is gone, while the name above falls back to a general
    // text.
    if (const TeamPtr team = league.GetTeam(_championID)) {
        _championLogo = team->GetTeamLogo();
    }
    _seriesText = fmt::format("Beat {0} {1}-{2} in the final", TeamName(league, _runnerUpID),
                              entry->ChampionWins, entry->RunnerUpWins);

    // The final's games are kept by the bracket until the next season starts.
    std::unordered_set<int> finalGames;
    const PlayoffRound* finalRound = _context.Playoffs().GetRound(PlayoffSystem::kRoundCount - 1);
    // The bracket belongs to the season under way. Without the season check, a champion of an
    // earlier year could be shown with the games of this year's bracket.
    if (entry->Season == _context.Season() && finalRound != nullptr &&
        !finalRound->GetMatchups().empty() && finalRound->GetMatchups().front() != nullptr) {
        const PlayoffMatchup& final = *finalRound->GetMatchups().front();
        // The bracket has to agree with the history on the winner before its games are used;
        // otherwise finalGames stays empty and the season's MVP is taken.
        if (final.GetMatchupStatus() && final.GetSeriesWinner() == _championID) {
            int number = 0;
            for (const MatchPtr& match : final.GetMatches()) {
                // Unplayed games are skipped before the number is raised, so the texts count 1, 2,
                // 3 without gaps.
                if (match == nullptr || !match->GetMatchStatus()) {
                    continue;
                }
                finalGames.insert(match->GetMatchID());
                const auto [home, away] = match->GetScore();
                _gameTexts.push_back(fmt::format("Game {0}: {1} {2} @ {3} {4}", ++number,
                                                 TeamName(league, match->GetAwayTeamID()), away,
                                                 TeamName(league, match->GetHomeTeamID()), home));
            }
        }
    }
    // ReadFinalsMVP runs first and fills _mvp itself when it succeeds; the season's award is read
    // only when it returns false.
    if (!ReadFinalsMVP(finalGames) && entry->MVP.IsSet()) {
        _mvp.name = entry->MVP.Name;
        _mvp.team = TeamName(league, entry->MVP.TeamID);
        _mvp.player = FindPlayer(league, entry->MVP.PlayerID);
        // The latest season's figures match the award only if it was won in the current season.
        // For an older award games stays 0 and MVPFigures gives an empty text.
        if (_mvp.player != nullptr && entry->Season == _context.Season()) {
            if (const PlayerSeason* season = _mvp.player->GetLatestSeason()) {
                // Playoff matches are left out, so these are the means of the regular season.
                const PerGameLine line = MeansWithout(*season, PlayoffMatchIDs(_context.Playoffs()));
                _mvp.points = line.points;
                _mvp.rebounds = line.rebounds;
                _mvp.assists = line.assists;
                _mvp.games = line.games;
            }
        }
    }

    const int user = _context.Game().GetTeamID();
    _userChampion = user == _championID;
    if (_userChampion) {
        // The record is shown only if the user had this same team in that season; after a change
        // of team the text stays empty.
        _userText = "Your team are the champions!";
    } else if (entry->UserTeamID == user) {
        _userText = fmt::format("Your season: {0}-{1}, {2}", entry->UserWins, entry->UserLosses,
                                LeagueHistory::FinishText(static_cast<SeasonFinish>(entry->UserFinish)));
    }
    OnChanged.Raise();
}

// Scores the champion's present roster over the given matches and keeps the best player in _mvp.
// It needs _championID set beforehand, and returns false without touching _mvp when there are no
// matches, no such team or nobody who played in them.
bool ChampionModel::ReadFinalsMVP(const std::unordered_set<int>& matchIDs) {
    if (matchIDs.empty()) {
        return false;
    }
    const TeamPtr champion = _context.League().GetTeam(_championID);
    if (champion == nullptr) {
        return false;
    }
    // Starts below zero so that a score of exactly 0 can still win and a best of -1 means that
    // nobody played.
    float best = -1.0f;
    for (const PlayerPtr& player : champion->GetPlayersFromTeam()) {
        const PlayerSeason* season = player != nullptr ? player->GetLatestSeason() : nullptr;
        if (season == nullptr) {
            continue;
        }
        const PerGameLine line = MeansOver(*season, matchIDs);
        if (line.games == 0) {
            continue;
        }
        // The season award's weights, over the final's games.
        const float score = LeagueSystem::MVPScoreOf(line.points, line.assists, line.rebounds, line.games);
        // A strict comparison: of two equal scores the player earlier in the roster stays.
        if (score > best) {
            best = score;
            _mvp = {player, player->GetFullName(), champion->GetTeamName(), line.points,
                    line.rebounds, line.assists, line.games};
        }
    }
    _finalsMVP = best >= 0.0f;
    return _finalsMVP;
}

std::string ChampionModel::MVPHeading() const {
    return _finalsMVP ? "Finals MVP" : "Season MVP";
}

std::string ChampionModel::MVPFigures() const {
    // No games means no figures are known, and an empty text is better than a line of zeros.
    if (_mvp.games == 0) {
        return {};
    }
    return fmt::format("{0} PTS · {1} REB · {2} AST in {3} {4}", Extensions::PerGameText(_mvp.points),
                       Extensions::PerGameText(_mvp.rebounds), Extensions::PerGameText(_mvp.assists),
                       _mvp.games, _mvp.games == 1 ? "game" : "games");
}

// Closes only its own screen: a press that arrives when another canvas is on top changes nothing.
void ChampionModel::PressContinue() {
    const ui::Canvas* top = _context.Navigator().GetTopCanvas();
    if (top != nullptr && top->GetKey() == CanvasKey::Champion) {
        _context.Navigator().CloseCanvas();
    }
}

// An award winner who is no longer in the league has a name but no player to open.
void ChampionModel::PressMVP() const {
    if (_mvp.player != nullptr) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player, _mvp.player);
    }
}

}  // namespace cw
