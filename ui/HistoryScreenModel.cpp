/*
 * Turns the league's stored seasons into cards of ready text, walking the history backwards so
 * that the newest comes first. The history holds team and player IDs, which TeamName and Line look
 * up in the present league. The rookie, defender, improved and team awards come from a second
 * source, the chronicle, matched by season number. Refresh rebuilds the whole list and raises no
 * event, so a screen has to read Cards() again after it.
 */
#include "ui/HistoryScreenModel.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/GameContext.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "model/Team.h"
#include "season/LeagueChronicle.h"
#include "season/LeagueHistory.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"

namespace cw {

HistoryScreenModel::HistoryScreenModel(GameContext& context) : _context(context) {}

// The name is the team's present one, so a renamed team appears under its new name in old seasons
// too. An unknown ID gives an empty string, which Line uses to leave out the brackets.
std::string HistoryScreenModel::TeamName(int teamID) const {
    for (const TeamPtr& team : _context.League().Standings()) {
        if (team->GetTeamID() == teamID) {
            return team->GetTeamName();
        }
    }
    return {};
}

// The text grows in steps: name, team in brackets if it is found, then value and unit. An empty
// unit drops the value as well, and an entry that is not set gives "-" with no player to open.
HistoryScreenModel::PlayerLine HistoryScreenModel::Line(const HistoryPlayer& entry,
                                                        const char* unit) const {
    PlayerLine line;
    if (!entry.IsSet()) {
        line.text = "-";
        return line;
    }
    line.text = entry.Name;
    const std::string team = TeamName(entry.TeamID);
    if (!team.empty()) {
        line.text += " (" + team + ")";
    }
    if (*unit != '\0') {
        line.text += " " + Extensions::PerGameText(entry.Value) + " " + unit;
    }
    // The name comes from the record, so it shows even when nobody in the league has this ID; the
    // pointer then stays null and PressPlayer ignores the line.
    for (const PlayerPtr& player : _context.League().GetAllPlayers()) {
        if (player->GetPlayerID() == entry.PlayerID) {
            line.player = player;
            break;
        }
    }
    return line;
}

// Takes the list by value because it is sorted here, which leaves the stored history in its own
// order. Players with equal values keep the order they were recorded in.
std::string HistoryScreenModel::RetiredText(std::vector<HistoryPlayer> retired) {
    if (retired.empty()) {
        return "Retired: nobody";
    }
    // The oldest first: the long careers are the ones a reader looks for.
    std::stable_sort(retired.begin(), retired.end(),
                     [](const HistoryPlayer& a, const HistoryPlayer& b) { return a.Value > b.Value; });
    std::string text = fmt::format("Retired ({0}): ", retired.size());
    // With 8 retired the text opens with "Retired (8)", names 6 and ends "and 2 more"; with 6 or
    // fewer the ending is left out.
    const size_t named = std::min(retired.size(), kRetiredNamed);
    for (size_t i = 0; i < named; ++i) {
        text += (i == 0 ? "" : ", ") + fmt::format("{0} ({1:.0f})", retired[i].Name, retired[i].Value);
    }
    if (retired.size() > named) {
        text += fmt::format(" and {0} more", retired.size() - named);
    }
    return text;
}

void HistoryScreenModel::Refresh() {
    _cards.clear();
    const std::vector<SeasonHistory>& seasons = _context.History().GetSeasons();
    for (auto season = seasons.rbegin(); season != seasons.rend(); ++season) {
        SeasonCard card;
        card.title = fmt::format("Season {0}", season->Season + 1);
        // Without a champion the final has no result to tell, so finalText and the logo stay empty
        // and the name's place says that the playoffs go on.
        if (season->HasChampion()) {
            card.championName = TeamName(season->ChampionID);
            for (const TeamPtr& team : _context.League().Standings()) {
                if (team->GetTeamID() == season->ChampionID) {
                    card.championLogo = team->GetTeamLogo();
                }
            }
            card.finalText = fmt::format("beat {0} {1}-{2} in the final",
                                         TeamName(season->RunnerUpID), season->ChampionWins,
                                         season->RunnerUpWins);
        } else {
            card.championName = "Playoffs under way";
        }
        std::string userText = fmt::format("{0}: {1}-{2}", TeamName(season->UserTeamID),
                                           season->UserWins, season->UserLosses);
        // A seed of zero or less is left out: the text then goes from wins and losses straight to
        // the finish.
        if (season->UserSeed > 0) {
            userText += fmt::format(", seed {0}", season->UserSeed);
        }
        card.userText = userText + ", " +
                        LeagueHistory::FinishText(static_cast<SeasonFinish>(season->UserFinish));
        // The MVP score is a ranking, not a figure a reader knows, so the MVP line names him only.
        card.mvp = Line(season->MVP, "");
        card.topScorer = Line(season->TopScorer, "PPG");
        card.topPasser = Line(season->TopPasser, "APG");
        card.topRebounder = Line(season->TopRebounder, "RPG");
        card.retiredText = RetiredText(season->Retired);
        // The chronicle may have no entry for this season; default awards then take its place, so
        // the lines below need no null check.
        const ChronicleSeason* chronicle = _context.Chronicle().FindSeason(season->Season);
        const SeasonAwards awards = chronicle != nullptr ? chronicle->Awards : SeasonAwards{};
        card.rookie = Line(awards.RookieOfTheYear, awards.RookieOfTheYear.IsSet() ? "{:.1f} PPG" : "");
        card.defender = Line(awards.BestDefender, awards.BestDefender.IsSet() ? "{:.0f} steals and blocks" : "");
        card.improved = Line(awards.MostImproved, awards.MostImproved.IsSet() ? "+{:.1f} per game" : "");
        // The first name set brings the colon and later ones a comma, so an unset member at the
        // front leaves no stray separator. With no name set the result is "First team: -".
        const auto members = [](const char* caption, const std::vector<HistoryPlayer>& team) {
            std::string text = caption;
            bool any = false;
            for (const HistoryPlayer& member : team) {
                if (member.IsSet()) {
                    text += (any ? ", " : ": ") + member.Name;
                    any = true;
                }
            }
            return any ? text : text + ": -";
        };
        card.firstTeam = members("First team", awards.FirstTeam);
        card.secondTeam = members("Second team", awards.SecondTeam);
        _cards.push_back(std::move(card));
    }
}

void HistoryScreenModel::PressPlayer(const PlayerLine& line) const {
    if (line.player != nullptr) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player, line.player);
    }
}

}  // namespace cw
