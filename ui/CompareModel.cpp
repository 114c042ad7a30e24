/*
 * Sets two players side by side as lines of text, each with a mark for who is ahead. Every change
 * of player ends in Refresh, which picks a second player if none is given and rebuilds the skill,
 * season and career lists. The season and career lists share one path: totals and a match count go
 * into Figures, which returns means in a fixed order, and AddFigures pairs them with titles in
 * that same order.
 */
#include "ui/CompareModel.h"

#include <algorithm>
#include <fmt/format.h>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/Skill.h"
#include "model/Team.h"
#include "season/LeagueChronicle.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"

namespace cw {

namespace {

// The mark is -1 when the first player leads, 1 when the second does and 0 when they are level. It
// compares the values and not the texts, so two figures that look alike after rounding can still
// have a leader.
CompareModel::Line MakeLine(std::string title, double a, double b, bool decimals) {
    const auto text = [decimals](double value) {
        return decimals ? OneDecimalText(value) : fmt::format("{0:.0f}", value);
    };
    return {std::move(title), text(a), text(b), a > b ? -1 : (b > a ? 1 : 0)};
}

// Per-match means of the season (or the whole career): minutes, points, rebounds, assists,
// steals, blocks; and the matches.
std::vector<double> Figures(const std::vector<int>& totals, int games) {
    // A player without matches is divided by 1, so his zero totals give means of 0 and not a
    // division by zero.
    const double g = std::max(1, games);
    const auto at = [&totals](Stat stat) { return static_cast<double>(totals[StatIndex(stat)]); };
    // Free throws count one point each, while the other two totals are already in points: 100 +
    // 400 + 300 over 40 matches is 20.0 a match.
    const double points = at(Stat::FreeThrowsMade) + at(Stat::TwoPointersPoints) + at(Stat::ThreePointersPoints);
    return {static_cast<double>(games), at(Stat::Minutes) / g, points / g, at(Stat::Rebounds) / g,
            at(Stat::Assists) / g, at(Stat::Steals) / g, at(Stat::Blocks) / g};
}

// Without a season the totals stay zero but keep their full length, which Figures relies on
// because it reads them by index unchecked.
std::vector<int> SeasonTotals(const Player& player) {
    std::vector<int> totals(kStatCount, 0);
    if (const PlayerSeason* season = player.GetLatestSeason()) {
        for (int stat = 0; stat < kStatCount; ++stat) {
            totals[static_cast<size_t>(stat)] = season->GetSeasonTotal(static_cast<Stat>(stat));
        }
    }
    return totals;
}

void AddFigures(std::vector<CompareModel::Line>& lines, const std::vector<double>& a,
                const std::vector<double>& b) {
    // The order has to follow the list returned by Figures; a figure added there needs its title
    // here.
    static const char* const kTitles[] = {"Matches", "Minutes", "Points", "Rebounds", "Assists",
                                          "Steals", "Blocks"};
    for (size_t i = 0; i < a.size(); ++i) {
        // Only the first line, the number of matches, is a whole number; the means get a decimal.
        lines.push_back(MakeLine(kTitles[i], a[i], b[i], i > 0));
    }
}

}  // namespace

CompareModel::CompareModel(GameContext& context) : _context(context) {}

void CompareModel::SetPlayers(const PlayerPair& pair) {
    _first = pair.first;
    _second = pair.second;
    Refresh();
}

// Passing null clears the choice, and Refresh then picks a second player again.
void CompareModel::SetSecond(const PlayerPtr& player) {
    _second = player;
    Refresh();
}

std::string CompareModel::Title(const PlayerPtr& player) const {
    if (!player) {
        return "-";
    }
    const TeamPtr team = _context.League().GetTeam(player->GetTeamID());
    return fmt::format("{0} ({1}, {2})", player->GetFullName(), player->GetPosition(),
                       team ? team->GetTeamName() : std::string("free agent"));
}

void CompareModel::Refresh() {
    _candidates = _context.League().GetAllPlayers();
    std::stable_sort(_candidates.begin(), _candidates.end(),
                     [](const PlayerPtr& a, const PlayerPtr& b) { return a->GetRating() > b->GetRating(); });
    // The list is sorted by rating, so the first fit is the best one. For a player of the user's
    // team it is the best other player of his position in the league; for anyone else, the best of
    // that position in the user's team. If nobody fits, the lists stay empty.
    if (_first && !_second) {
        const int userTeamID = _context.Game().GetTeamID();
        const bool own = _first->GetTeamID() == userTeamID;
        for (const PlayerPtr& candidate : _candidates) {
            if (candidate != _first && candidate->GetPosition() == _first->GetPosition() &&
                (own || candidate->GetTeamID() == userTeamID)) {
                _second = candidate;
                break;
            }
        }
    }
    _firstTitle = Title(_first);
    _secondTitle = Title(_second);
    _skills.clear();
    _season.clear();
    _career.clear();
    if (!_first || !_second) {
        OnChanged.Raise();
        return;
    }
    _skills.push_back(MakeLine("Overall", _first->GetRating(), _second->GetRating(), false));
    _skills.push_back(MakeLine("Age", _first->GetAge(), _second->GetAge(), false));
    // Neither age counts as better, so the mark set by MakeLine is taken back; this has to come
    // right after the age line is added.
    _skills.back().ahead = 0;
    // Skill 0 is the position's own weighting and has no bar on the player screen either.
    const auto& skills = _first->GetSkills();
    for (size_t i = 1; i < skills.size(); ++i) {
        int other = 0;
        // Matched by skill and not by index, as the two lists need not hold the same skills; one
        // the second player lacks counts as 0.
        for (const PlayerSkill& skill : _second->GetSkills()) {
            if (skill.GetSkill() == skills[i].GetSkill()) {
                other = skill.GetRatingForSkill();
            }
        }
        std::string name(SkillName(skills[i].GetSkill()));
        std::replace(name.begin(), name.end(), '_', ' ');
        _skills.push_back(MakeLine(name, skills[i].GetRatingForSkill(), other, false));
    }
    const PlayerSeason* a = _first->GetLatestSeason();
    const PlayerSeason* b = _second->GetLatestSeason();
    // Totals and match count both come from the latest season, so the means fit together; a player
    // without a season gets zeros.
    AddFigures(_season, Figures(SeasonTotals(*_first), a ? a->GetMatchCount() : 0),
               Figures(SeasonTotals(*_second), b ? b->GetMatchCount() : 0));
    const RetiredCareer careerA = LeagueChronicle::CareerOf(*_first);
    const RetiredCareer careerB = LeagueChronicle::CareerOf(*_second);
    AddFigures(_career, Figures(careerA.Totals, careerA.Games), Figures(careerB.Totals, careerB.Games));
    OnChanged.Raise();
}

void CompareModel::PressPlayer(bool first) const {
    const PlayerPtr& player = first ? _first : _second;
    if (player) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player, player);
    }
}

}  // namespace cw
