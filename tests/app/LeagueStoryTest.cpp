// The league's story over three seasons of the shipped league played by the autopilot, and a few
// weeks of the fourth: every figure of the stat tables, the schedule, the box scores, the team
// history and the records is checked against the match records it comes from; the awards
// against their rules; the log against what happened; the chronicle through a save.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include "app/sim/Career.h"
#include "core/GameManager.h"
#include "engine/Random.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/StartingLineup.h"
#include "model/Team.h"
#include "persistence/LocalSaveManager.h"
#include "persistence/SaveTestSupport.h"
#include "season/LeagueChronicle.h"
#include "season/LeagueHistory.h"
#include "season/LeagueSystem.h"
#include "support/GameSceneFixture.h"
#include "ui/BoxScoreModel.h"
#include "ui/CompareModel.h"
#include "ui/HallOfFameModel.h"
#include "ui/NewsModel.h"
#include "ui/RecordsModel.h"
#include "ui/ScheduleModel.h"
#include "ui/StatTableModel.h"
#include "ui/TeamHistoryModel.h"

namespace cw::sim {
namespace {

// Checks what the chronicle and the story screens' models show by working the same figures out
// again from players' match records and archived matches. The suite builds one league, plays three
// seasons through Career and leaves a fourth under way; an event handler notes the expected awards
// at the end of each regular season. The fixture's tests share that league, so seasons 0 to 2 are
// finished ones and season 3 is the current one. A test that replaces the chronicle has to load
// the earlier data again before it ends, because later tests read the same objects. The hall of
// fame rule is tested without a league.
constexpr int kUserTeamID = 4;
constexpr int kSeasons = 3;
constexpr int kWeeksIntoFourth = 4;

// A named function so that the table of figures below can hold it beside the lambdas.
int Points(const PlayerMatchStats& record) {
    return record.GetPoints();
}

// What the award rules pick, worked out here from the players' records alone.
struct ExpectedAwards {
    // The awards are kept as player IDs; an empty one means that no player met the rule.
    std::string defender;
    std::string rookie;
    std::string mostImproved;
    // One ID for each entry of kLineupPositions, in the same order, empty where the position has
    // too few ranked players.
    std::vector<std::string> firstTeam;
    std::vector<std::string> secondTeam;
};

// Points, assists and rebounds per match of one season record, from its match lines.
double AllRoundPerMatch(const PlayerSeason& season) {
    // Divides by the match count, so the caller must pass a season with at least one match;
    // WorkOutAwards checks that for both seasons it compares.
    double sum = 0.0;
    for (const PlayerMatchStats& record : season.GetMatchStats()) {
        sum +=
            record.GetPoints() + record.GetTotal(Stat::Assists) + record.GetTotal(Stat::Rebounds);
    }
    return sum / season.GetMatchCount();
}

// Goes over the players separately for each rule. It must run while the latest season record of
// each player is still the one being judged, and it expects every player to have such a record.
ExpectedAwards WorkOutAwards(const PlayerList& players) {
    ExpectedAwards expected;
    // Both bests start at zero and are replaced only by a greater value, so a score of zero wins
    // nothing and the first of equal players keeps the award.
    int bestDefence = 0;
    float bestRookie = 0.0f;
    for (const PlayerPtr& player : players) {
        const PlayerSeason& season = *player->GetLatestSeason();
        int defence = 0;
        for (const PlayerMatchStats& record : season.GetMatchStats()) {
            // The defender is judged on the season's total of steals and blocks, not on an
            // average: 10 steals and 5 blocks make 15, however many matches they took.
            defence += record.GetTotal(Stat::Steals) + record.GetTotal(Stat::Blocks);
        }
        if (defence > bestDefence) {
            bestDefence = defence;
            expected.defender = player->GetPlayerID();
        }
        bool earlier = false;
        // Looks at every record except the last, which is the current season: with three records
        // it reads 0 and 1. Writing i + 1 < size also keeps an empty list from wrapping below
        // zero. An earlier record without matches does not stop a player from being a rookie.
        for (size_t i = 0; i + 1 < player->GetSeasonStats().size(); ++i) {
            earlier = earlier || player->GetSeasonStats()[i].GetMatchCount() > 0;
        }
        if (!earlier && season.GetMatchCount() > 0 &&
            LeagueSystem::GetMVPScore(*player) > bestRookie) {
            bestRookie = LeagueSystem::GetMVPScore(*player);
            expected.rookie = player->GetPlayerID();
        }
    }
    // Most improved: both seasons need half the matches of the busiest player this season.
    int mostMatches = 0;
    for (const PlayerPtr& player : players) {
        mostMatches = std::max(mostMatches, player->GetLatestSeason()->GetMatchCount());
    }
    // Integer division rounds down, so a busiest player with 13 matches sets the limit at 6.
    const int minMatches = mostMatches / 2;
    double bestRise = 0.0;
    for (const PlayerPtr& player : players) {
        const std::vector<PlayerSeason>& seasons = player->GetSeasonStats();
        const PlayerSeason& now = seasons.back();
        // The limit can be 0 when the busiest player has one match or none; max raises it to 1
        // here so that the average of this season never divides by zero.
        if (seasons.size() < 2 || now.GetMatchCount() < std::max(1, minMatches)) {
            continue;
        }
        const PlayerSeason* before = nullptr;
        // Walks back from the record before the current one to the nearest season with matches.
        // With three records i takes the values 1 and then 0; the loop ends as soon as one is
        // found.
        for (size_t i = seasons.size() - 1; i-- > 0 && before == nullptr;) {
            before = seasons[i].GetMatchCount() > 0 ? &seasons[i] : nullptr;
        }
        // Only the nearest played season counts. If it has too few matches the player is passed
        // over, and no older season is tried in its place.
        if (before == nullptr || before->GetMatchCount() < minMatches) {
            continue;
        }
        const double rise = AllRoundPerMatch(now) - AllRoundPerMatch(*before);
        // A rise must be above zero, so a player who stayed level or fell back is not chosen even
        // if nobody improved.
        if (rise > bestRise) {
            bestRise = rise;
            expected.mostImproved = player->GetPlayerID();
        }
    }
    // The teams: each position's players by MVP score, the first of equals kept first.
    for (const std::string_view position : kLineupPositions) {
        std::vector<const Player*> ranked;
        for (const PlayerPtr& player : players) {
            // Players without a positive score are left out, so they cannot fill a place in a thin
            // position.
            if (player->GetPosition() == position && LeagueSystem::GetMVPScore(*player) > 0.0f) {
                ranked.push_back(player.get());
            }
        }
        // A plain sort could swap players of equal score; the stable one keeps them in the order
        // of the league's list.
        std::stable_sort(ranked.begin(), ranked.end(), [](const Player* a, const Player* b) {
            return LeagueSystem::GetMVPScore(*a) > LeagueSystem::GetMVPScore(*b);
        });
        // The best of the position goes to the first team and the next to the second. An empty ID
        // is still added where there is nobody, so that index p means the same position in both
        // lists.
        expected.firstTeam.push_back(ranked.size() > 0 ? ranked[0]->GetPlayerID() : std::string());
        expected.secondTeam.push_back(ranked.size() > 1 ? ranked[1]->GetPlayerID() : std::string());
    }
    return expected;
}

// Read in binary so that the text written back after an edit differs from the save only by that
// edit.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LeagueStoryTest : public ::testing::Test {
protected:
    // One league for the whole suite: three seasons take a few seconds.
    static void SetUpTestSuite() {
        // Seeded before the scene is built and the teams are read, so that their draws from the
        // shared generator repeat from run to run.
        engine::Random::Seed(41);
        _scene = new testing::PlayScene(testing::PlayConfig(12, 3));
        ASSERT_TRUE(_scene->League().ReadTeamsFromFile(false).Ok());
        _career = new Career(_scene->Scene());
        ASSERT_TRUE(_career->Start(kUserTeamID, 2000));
        _awards = new std::vector<ExpectedAwards>();
        // The expected awards are worked out in the event because the playoff matches join the
        // same season records afterwards and would change the sums. The lambda needs no capture,
        // as it uses only static members. The handle lives until this function returns, which
        // covers the three full seasons.
        const engine::Subscription end =
            LeagueSystem::OnRegularSeasonFinished.Subscribe([](const TeamList&, SeasonStage) {
                _awards->push_back(WorkOutAwards(_scene->League().GetAllPlayers()));
            });
        for (int season = 0; season < kSeasons; ++season) {
            const SeasonReport report = _career->PlaySeason();
            ASSERT_TRUE(report.Passed()) << report.problem;
        }
        // Stops part of the way into the season with index 3, so that it has both played matches
        // and matches to come.
        for (int week = 0; week < kWeeksIntoFourth; ++week) {
            _scene->Advance();
        }
    }
    static void TearDownTestSuite() {
        // The career was built on the scene, so it goes first.
        delete _career;
        delete _scene;
        delete _awards;
        _career = nullptr;
        _scene = nullptr;
        _awards = nullptr;
    }

    static GameContext& Context() { return _scene->Scene().Context(); }
    static LeagueChronicle& Chronicle() { return Context().Chronicle(); }

    // Plain pointers created and deleted by the suite functions, because gtest makes a new fixture
    // object for each test and the league has to outlive it. What a test adds to the league stays
    // for the tests after it unless that test puts it back.
    static inline testing::PlayScene* _scene = nullptr;
    static inline Career* _career = nullptr;
    static inline std::vector<ExpectedAwards>* _awards = nullptr;
};

TEST_F(LeagueStoryTest, EachFinishedSeasonKeepsItsMatchesTeamLinesAndAwards) {
    ASSERT_EQ(Chronicle().GetSeasons().size(), static_cast<size_t>(kSeasons));
    ASSERT_EQ(_awards->size(), static_cast<size_t>(kSeasons));
    const auto& history = Context().History().GetSeasons();
    for (int season = 0; season < kSeasons; ++season) {
        const ChronicleSeason& entry = Chronicle().GetSeasons()[static_cast<size_t>(season)];
        EXPECT_EQ(entry.Season, season);
        EXPECT_TRUE(entry.Complete);
        ASSERT_EQ(entry.Teams.size(), 30u);
        int regular = 0;
        int wins = 0;
        for (size_t i = 0; i < entry.MatchCount(); ++i) {
            // A negative round marks a regular-season match; playoff matches carry a round from 0
            // up.
            regular += entry.MatchAt(i).round < 0 ? 1 : 0;
        }
        for (const TeamSeasonLine& line : entry.Teams) {
            wins += line.Wins;
        }
        // Twelve matches a team, each with one winner.
        EXPECT_EQ(regular, 30 * 12 / 2);
        // Each of the 180 matches adds one win to one team line, so the sum also shows that
        // playoff wins are kept out of those lines.
        EXPECT_EQ(wins, regular);
        const TeamSeasonLine* user = entry.TeamLine(kUserTeamID);
        ASSERT_NE(user, nullptr);
        // The history and the chronicle keep the user's season separately, so the two must agree.
        EXPECT_EQ(user->Wins, history[static_cast<size_t>(season)].UserWins);
        EXPECT_EQ(user->Finish, history[static_cast<size_t>(season)].UserFinish);
        const TeamSeasonLine* champion =
            entry.TeamLine(history[static_cast<size_t>(season)].ChampionID);
        ASSERT_NE(champion, nullptr);
        EXPECT_EQ(champion->Finish, static_cast<int>(SeasonFinish::Champion));

        const ExpectedAwards& expected = (*_awards)[static_cast<size_t>(season)];
        EXPECT_EQ(entry.Awards.BestDefender.PlayerID, expected.defender) << "season " << season;
        EXPECT_EQ(entry.Awards.RookieOfTheYear.PlayerID, expected.rookie) << "season " << season;
        EXPECT_EQ(entry.Awards.MostImproved.PlayerID, expected.mostImproved) << "season " << season;
        // The first season has no earlier one to improve on.
        EXPECT_EQ(expected.mostImproved.empty(), season == 0);
        ASSERT_EQ(entry.Awards.FirstTeam.size(), kLineupPositions.size());
        ASSERT_EQ(entry.Awards.SecondTeam.size(), kLineupPositions.size());
        for (size_t p = 0; p < kLineupPositions.size(); ++p) {
            // The ID worked out for position p is compared with the entry at the same index, so
            // the order of the positions is checked as well as the names.
            EXPECT_EQ(entry.Awards.FirstTeam[p].PlayerID, expected.firstTeam[p]);
            EXPECT_EQ(entry.Awards.SecondTeam[p].PlayerID, expected.secondTeam[p]);
            // Also fails when both places are empty, so every position needs at least one ranked
            // player.
            EXPECT_NE(entry.Awards.SecondTeam[p].PlayerID, entry.Awards.FirstTeam[p].PlayerID);
        }
    }
}

TEST_F(LeagueStoryTest, ThePlayerTableAddsUpEachPlayersMatchRecordsAndSortsByTheColumn) {
    StatTableModel model(Context());
    // One season under way and one finished season, so both the running records and the past ones
    // are added up.
    for (const int season : {kSeasons, 1}) {
        model.SetSeason(season);
        model.SetMode(StatTableModel::Mode::Totals);
        const StoryTable& table = model.Table();
        ASSERT_FALSE(table.rows.empty());
        // Every stat column, in the table's order, as one match line gives it.
        const std::vector<std::pair<std::string, std::function<int(const PlayerMatchStats&)>>>
            figures = {
                {"MIN", [](const PlayerMatchStats& m) { return m.GetTotal(Stat::Minutes); }},
                {"PTS", Points},
                {"REB", [](const PlayerMatchStats& m) { return m.GetTotal(Stat::Rebounds); }},
                {"AST", [](const PlayerMatchStats& m) { return m.GetTotal(Stat::Assists); }},
                {"STL", [](const PlayerMatchStats& m) { return m.GetTotal(Stat::Steals); }},
                {"BLK", [](const PlayerMatchStats& m) { return m.GetTotal(Stat::Blocks); }},
                {"2PM",
                 [](const PlayerMatchStats& m) { return m.GetTotal(Stat::TwoPointersMade); }},
                {"2PA",
                 [](const PlayerMatchStats& m) { return m.GetTotal(Stat::TwoPointersAttempted); }},
                {"3PM",
                 [](const PlayerMatchStats& m) { return m.GetTotal(Stat::ThreePointersMade); }},
                {"3PA",
                 [](const PlayerMatchStats& m) {
                     return m.GetTotal(Stat::ThreePointersAttempted);
                 }},
                {"FTM", [](const PlayerMatchStats& m) { return m.GetTotal(Stat::FreeThrowsMade); }},
                {"FTA",
                 [](const PlayerMatchStats& m) { return m.GetTotal(Stat::FreeThrowsAttempted); }},
            };
        // The stat columns follow the fixed ones, which kFirstStatColumn counts. Checking the size
        // first makes the indexing below valid.
        ASSERT_EQ(table.columns.size(), StatTableModel::kFirstStatColumn + figures.size());
        for (size_t f = 0; f < figures.size(); ++f) {
            EXPECT_EQ(table.columns[StatTableModel::kFirstStatColumn + f], figures[f].first);
        }
        for (const StoryRow& row : table.rows) {
            // SeasonOf gives a pointer that may be null, hence the assertion before it is used.
            const PlayerSeason* record = LeagueChronicle::SeasonOf(*row.player, season);
            ASSERT_NE(record, nullptr);
            // Every match line counts as one game, and the columns below must be the sums of those
            // same lines.
            EXPECT_EQ(row.values[StatTableModel::kGamesColumn], record->GetMatchCount());
            for (size_t f = 0; f < figures.size(); ++f) {
                int sum = 0;
                for (const PlayerMatchStats& match : record->GetMatchStats()) {
                    sum += figures[f].second(match);
                }
                EXPECT_EQ(row.values[StatTableModel::kFirstStatColumn + f], sum)
                    << figures[f].first;
            }
            // The mark follows the team in that season's record, which need not be the player's
            // team today.
            EXPECT_EQ(row.marked, record->GetTeamID() == kUserTeamID);
        }
    }
    // Per game, every column sorts by its value, both ways; names sort alphabetically.
    model.SetSeason(kSeasons);
    model.SetMode(StatTableModel::Mode::PerGame);
    for (int column = 0; column < static_cast<int>(model.Table().columns.size()); ++column) {
        // Each column is pressed twice so that it is sorted again by the same press. The direction
        // is read from the table, so the check holds whichever way the first press sorts.
        for (int press = 0; press < 2; ++press) {
            model.PressSort(column);
            const StoryTable& table = model.Table();
            EXPECT_EQ(table.sortColumn, column);
            // Comparing neighbours is enough to prove the whole order, and equal values are
            // allowed either way round.
            for (size_t i = 1; i < table.rows.size(); ++i) {
                const double a = table.rows[i - 1].values[static_cast<size_t>(column)];
                const double b = table.rows[i].values[static_cast<size_t>(column)];
                // A text column has no number and gives NaN, which compares false with everything,
                // so its cells are compared as strings.
                if (std::isnan(a)) {
                    const std::string& s = table.rows[i - 1].cells[static_cast<size_t>(column)];
                    const std::string& t = table.rows[i].cells[static_cast<size_t>(column)];
                    EXPECT_TRUE(table.descending ? s >= t : s <= t)
                        << column << ": " << s << " / " << t;
                } else {
                    EXPECT_TRUE(table.descending ? a >= b : a <= b) << "column " << column;
                }
            }
        }
    }
    // The two filters are set one after the other and must hold together: each row left is a
    // center of the user's team.
    model.SetPosition(std::string(kCenter));
    model.SetTeamFilter(kUserTeamID);
    ASSERT_FALSE(model.Table().rows.empty());
    for (const StoryRow& row : model.Table().rows) {
        EXPECT_EQ(row.player->GetPosition(), kCenter);
        EXPECT_EQ(row.teamID, kUserTeamID);
        EXPECT_TRUE(row.marked);
    }
}

TEST_F(LeagueStoryTest, TheTeamTableAgreesWithTheMatchesAndThePlayersRecords) {
    StatTableModel model(Context());
    model.SetSubject(StatTableModel::Subject::Teams);
    model.SetMode(StatTableModel::Mode::Totals);
    // Takes the season under way as well as finished ones, since the table has to agree with the
    // matches in both states.
    for (const int season : {kSeasons, 0, 2}) {
        model.SetSeason(season);
        // For the current season this gives only the matches played so far, and for a finished one
        // the playoffs are included.
        const std::vector<ArchivedMatch> matches = Chronicle().MatchesOf(season);
        ASSERT_FALSE(matches.empty());
        std::map<int, int> games;
        std::map<int, int> wins;
        std::map<int, int> against;
        int scored = 0;
        for (const ArchivedMatch& match : matches) {
            // Games and points against are counted over the playoffs too, unlike the wins below.
            ++games[match.homeTeamID];
            ++games[match.awayTeamID];
            against[match.homeTeamID] += match.awayPoints;
            against[match.awayTeamID] += match.homePoints;
            // Regular-season wins only: the playoffs leave the records alone.
            if (match.round < 0) {
                // The win goes to the side with more points: 101 to 98 counts for the home team.
                ++wins[match.homePoints > match.awayPoints ? match.homeTeamID : match.awayTeamID];
            }
            scored += match.homePoints + match.awayPoints;
        }
        int tablePoints = 0;
        ASSERT_EQ(model.Table().rows.size(), 30u);
        for (const StoryRow& row : model.Table().rows) {
            // The map gives 0 for a team it has not met, so a team without a win or a match is
            // compared with 0. The columns read here are 1 for games, 2 for wins, 4 for points
            // against and 6 for points scored.
            EXPECT_EQ(row.values[1], games[row.teamID]);
            EXPECT_EQ(row.values[2], wins[row.teamID]);
            EXPECT_EQ(row.values[4], against[row.teamID]);
            tablePoints += static_cast<int>(row.values[6]);
        }
        // Every point of every match was credited to a player of the league: nobody has left
        // since these matches (players leave when a season starts, after the team lines are in).
        EXPECT_EQ(tablePoints, scored) << "season " << season;
    }
}

TEST_F(LeagueStoryTest, TheLeadersAreTheTopTenOfEachStatAsTheLeagueRanksThem) {
    StatTableModel model(Context());
    model.Refresh();
    const std::vector<StatTableModel::Leaders> leaders = model.BuildLeaders();
    ASSERT_EQ(leaders.size(), StatTableModel::StatColumns().size());
    for (size_t i = 0; i < leaders.size(); ++i) {
        const auto& stats = StatTableModel::StatColumns()[i].stats;
        // The expected list comes from the league's own ranking with the same stats and the same
        // length, so index i has to mean the same stat in the leaders and in StatColumns.
        const PlayerList expected = Context().League().GetTopListOfStat(
            std::span<const Stat>(stats), StatTableModel::kLeaderCount);
        ASSERT_EQ(leaders[i].rows.size(), expected.size()) << leaders[i].title;
        // The league's own lists also rank the players without a match this season, at 0.
        for (size_t k = 0; k < expected.size() && leaders[i].rows[k].values[1] > 0.0; ++k) {
            EXPECT_EQ(leaders[i].rows[k].player, expected[k]) << leaders[i].title << " place " << k;
        }
    }
}

TEST_F(LeagueStoryTest, TheScheduleListsTheUsersSeasonAndEveryPlayedMatchOpensItsBoxScore) {
    ScheduleModel schedule(Context());
    BoxScoreModel box(Context());
    // The schedule is checked for the season still being played and for one that is over, because
    // only the first can have rows without a result.
    for (const int season : {kSeasons, 1}) {
        schedule.SetSeason(season);
        const StoryTable& user = schedule.UserSchedule();
        int played = 0;
        for (const StoryRow& row : user.rows) {
            // A match that has not been played has a negative ID in its row, so only rows with a
            // result are counted.
            played += row.matchID >= 0 ? 1 : 0;
        }
        int expected = 0;
        for (const ArchivedMatch& match : Chronicle().MatchesOf(season)) {
            expected += match.homeTeamID == kUserTeamID || match.awayTeamID == kUserTeamID ? 1 : 0;
        }
        EXPECT_EQ(played, expected);
        if (season == kSeasons) {
            // The matches to come follow: twelve regular-season matches in all.
            EXPECT_EQ(user.rows.size(), 12u);
        }
        ASSERT_FALSE(schedule.WeekResults().rows.empty());
        // Opens two box scores a season: the user's first match and the last match listed for the
        // week. The pointers refer to rows inside the schedule's tables, so the schedule is left
        // alone while the loop runs.
        for (const StoryRow* row : {&user.rows.front(), &schedule.WeekResults().rows.back()}) {
            ASSERT_GE(row->matchID, 0);
            box.SetMatch({season, row->matchID});
            ASSERT_TRUE(box.Found());
            EXPECT_EQ(box.Match().matchID, row->matchID);
            // The players' points, with those who have left, are the score.
            for (const auto& [table, score] : {std::pair{&box.Home(), box.Match().homePoints},
                                               std::pair{&box.Away(), box.Match().awayPoints}}) {
                int points = 0;
                // Starts higher than any playing time so that the first player passes; after that
                // each player may have no more minutes than the one above him.
                double minutes = 1e9;
                for (const StoryRow& line : table->rows) {
                    if (line.player) {
                        // Points come from lines with a player and from the line for those who
                        // have left. Other lines are skipped, because a total added here would
                        // count the same points twice.
                        points += static_cast<int>(line.values[BoxScoreModel::kPointsColumn]);
                        EXPECT_LE(line.values[1], minutes);
                        minutes = line.values[1];
                    } else if (line.cells[0] == BoxScoreModel::kLeftText) {
                        points += static_cast<int>(line.values[BoxScoreModel::kPointsColumn]);
                    }
                }
                EXPECT_EQ(points, score);
            }
        }
    }
    // After real matches have been shown, an ID that matches none must clear the result and not
    // leave the last box score in place.
    box.SetMatch({0, -5});
    EXPECT_FALSE(box.Found());
}

TEST_F(LeagueStoryTest, TeamHistoryAndRecordsComeFromTheFinishedSeasons) {
    TeamHistoryModel team(Context());
    team.SetTeam(kUserTeamID);
    ASSERT_EQ(team.Seasons().rows.size(), static_cast<size_t>(kSeasons));
    ASSERT_EQ(team.WinsBySeason().size(), static_cast<size_t>(kSeasons));
    // Two maxima are gathered in one pass: the user's team for the team records and both sides of
    // every match for the league's records.
    int mostPoints = 0;
    int leagueMost = 0;
    for (int season = 0; season < kSeasons; ++season) {
        const ChronicleSeason& entry = *Chronicle().FindSeason(season);
        // The chart counts seasons from 1, so the season with index 0 is paired with 1.
        EXPECT_EQ(team.WinsBySeason()[static_cast<size_t>(season)],
                  std::make_pair(season + 1, entry.TeamLine(kUserTeamID)->Wins));
        for (size_t i = 0; i < entry.MatchCount(); ++i) {
            const ArchivedMatch match = entry.MatchAt(i);
            // Playoff matches are part of this loop, so a record set in the playoffs counts.
            leagueMost = std::max({leagueMost, match.homePoints, match.awayPoints});
            if (match.homeTeamID == kUserTeamID) {
                mostPoints = std::max(mostPoints, match.homePoints);
            } else if (match.awayTeamID == kUserTeamID) {
                mostPoints = std::max(mostPoints, match.awayPoints);
            }
        }
    }
    ASSERT_FALSE(team.Records().empty());
    EXPECT_EQ(team.Records().front().title, "Most points in a game");
    // The space belongs to the comparison: with 128 as the most points the text must start with
    // "128 ", so a longer number with the same first digits does not pass.
    EXPECT_EQ(team.Records().front().text.substr(0, std::to_string(mostPoints).size() + 1),
              std::to_string(mostPoints) + " ");
    // The newest season comes first, and index 2 is shown as number 3.
    EXPECT_EQ(team.Seasons().rows.front().cells[0], "Season 3");

    RecordsModel records(Context());
    records.Refresh();
    ASSERT_FALSE(records.Table().rows.empty());
    EXPECT_EQ(records.Table().rows.front().cells[0], "Most points by a team in a game");
    EXPECT_EQ(records.Table().rows.front().values[2], leagueMost);
}

TEST_F(LeagueStoryTest, TheLogHoldsTheDraftAndTheDeparturesDatedBySeason) {
    std::map<int, int> drafted;
    // Per season, the players who left the league and the kind their entry has.
    std::map<int, std::map<std::string, TransactionKind>> departed;
    int releases = 0;
    for (const Transaction& entry : Chronicle().GetLog()) {
        EXPECT_GE(entry.Season, 0);
        EXPECT_GE(entry.Week, 0);
        EXPECT_FALSE(entry.PlayerName.empty());
        // The index operator also creates the season's count at 0 for entries of other kinds,
        // which leaves the totals right.
        drafted[entry.Season] += entry.GetKind() == TransactionKind::DraftPick ? 1 : 0;
        if (entry.GetKind() == TransactionKind::Retirement ||
            entry.GetKind() == TransactionKind::Release) {
            // Keyed by player, so each leaver counts once in a season and the last entry decides
            // the kind.
            departed[entry.Season][entry.PlayerID] = entry.GetKind();
            releases += entry.GetKind() == TransactionKind::Release ? 1 : 0;
        }
    }
    // Makes sure that the younger players' case below is really met.
    EXPECT_GT(releases, 0);
    const auto& history = Context().History().GetSeasons();
    for (int season = 0; season < kSeasons; ++season) {
        EXPECT_GT(drafted[season], 0) << "season " << season;
        // A season's leavers are the players whose contracts ran out when the next one started:
        // from the age no team offers another contract they retire, younger ones are released.
        const auto& leavers = history[static_cast<size_t>(season)].Retired;
        // The log dates a departure by the season that was starting, one later than the history:
        // the leavers of season 0 are logged under season 1.
        const auto& logged = departed[season + 1];
        // With equal sizes and every leaver found below, the two sets must be the same.
        EXPECT_EQ(logged.size(), leavers.size()) << "season " << season;
        for (const HistoryPlayer& leaver : leavers) {
            const auto found = logged.find(leaver.PlayerID);
            ASSERT_NE(found, logged.end()) << leaver.Name;
            // For a player who has left, the entry's value is his age. The limit is inclusive, so
            // a player exactly at kRetirementAge retires.
            EXPECT_EQ(found->second, leaver.Value >= static_cast<float>(Player::kRetirementAge)
                                         ? TransactionKind::Retirement
                                         : TransactionKind::Release)
                << leaver.Name << ", age " << leaver.Value;
        }
    }
    NewsModel news(Context());
    const std::vector<StoryRow> feed = news.Feed();
    ASSERT_EQ(feed.size(), NewsModel::kFeedLength);
    // New entries are added at the back of the log, while the feed shows the newest at the front.
    const Transaction& latest = Chronicle().GetLog().back();
    EXPECT_EQ(feed.front().cells[2], news.Sentence(latest));
    // The listing opens on the newest season; each season lists its own entries, all of them
    // together make the whole log.
    news.Refresh();
    const std::vector<int> seasons = news.Seasons();
    // The three finished seasons and the one under way each have entries.
    ASSERT_EQ(seasons.size(), static_cast<size_t>(kSeasons + 1));
    EXPECT_EQ(news.Season(), seasons.front());
    EXPECT_EQ(seasons.front(), kSeasons);
    size_t rows = 0;
    for (const int season : seasons) {
        news.SetSeason(season);
        for (const StoryRow& row : news.Table().rows) {
            EXPECT_EQ(row.values[0], season);
        }
        rows += news.Table().rows.size();
    }
    // The row counts of the single seasons must add up to the log, so no entry is lost between
    // them or listed under two.
    EXPECT_EQ(rows, Chronicle().GetLog().size());
    news.SetSeason(NewsModel::kAllSeasons);
    EXPECT_EQ(news.Table().rows.size(), Chronicle().GetLog().size());
    for (const TransactionKind kind : {TransactionKind::Retirement, TransactionKind::Release}) {
        // The filter by kind is applied while all seasons are chosen, so each kind is looked for
        // in the whole log.
        news.SetKind(static_cast<int>(kind));
        for (const StoryRow& row : news.Table().rows) {
            EXPECT_EQ(row.cells[1], TransactionKindText(kind));
            // A player who has left opens his last team.
            EXPECT_EQ(row.player, nullptr);
        }
    }
}

// Every kind reads as a sentence, an injury logged by the match rules among them; an entry
// logged without a detail has no empty brackets.
TEST_F(LeagueStoryTest, EveryKindOfEntryReadsAsASentenceInTheFeed) {
    const std::string team = Context().League().GetTeam(kUserTeamID)->GetTeamName();
    const std::string other = Context().League().GetTeam(kUserTeamID + 1)->GetTeamName();
    // One expected sentence with just the fields that shape it. An otherTeamID of -1 means that no
    // second team takes part, and an empty detail must leave no brackets.
    struct Case {
        TransactionKind kind;
        int otherTeamID;
        std::string detail;
        std::string sentence;
    };
    const std::vector<Case> cases = {
        {TransactionKind::Trade, kUserTeamID + 1, "",
         "Ann Example is traded to " + team + " by " + other},
        {TransactionKind::Signing, -1, "3 years", "Ann Example signs with " + team + " (3 years)"},
        {TransactionKind::Signing, kUserTeamID + 1, "",
         "Ann Example signs with " + team + " from " + other},
        {TransactionKind::ReSigning, -1, "2 years",
         "Ann Example re-signs with " + team + " (2 years)"},
        {TransactionKind::Release, -1, "", "Ann Example is released by " + team},
        {TransactionKind::DraftPick, -1, "pick 4",
         "Ann Example is drafted by " + team + " (pick 4)"},
        {TransactionKind::Injury, -1, "3 weeks",
         "Ann Example of " + team + " is injured (3 weeks)"},
        {TransactionKind::Injury, -1, "", "Ann Example of " + team + " is injured"},
        {TransactionKind::Retirement, -1, "age 40",
         "Ann Example retires from " + team + " (age 40)"},
    };
    NewsModel news(Context());
    for (const Case& c : cases) {
        // The entry is not logged and has no player ID set: the sentence is made from the kind,
        // the name, the teams and the detail alone.
        Transaction entry;
        entry.Kind = static_cast<int>(c.kind);
        entry.PlayerName = "Ann Example";
        entry.TeamID = kUserTeamID;
        entry.OtherTeamID = c.otherTeamID;
        entry.Detail = c.detail;
        EXPECT_EQ(news.Sentence(entry), c.sentence);
    }

    // An injury that arrives through the log is dated, tops the feed under its own kind and
    // opens the hurt player.
    const PlayerPtr hurt = Context().League().GetTeam(kUserTeamID)->GetPlayersFromTeam().front();
    const size_t logged = Chronicle().GetLog().size();
    // kNow stands in for season and week, and the log replaces it with the current ones, as the
    // two checks below require. The entry stays in the shared log after this test.
    LogTransaction(TransactionKind::Injury, Transaction::kNow, Transaction::kNow, hurt.get(),
                   kUserTeamID, -1, "2 weeks");
    ASSERT_EQ(Chronicle().GetLog().size(), logged + 1);
    const Transaction& entry = Chronicle().GetLog().back();
    EXPECT_EQ(entry.Season, Context().Season());
    EXPECT_EQ(entry.Week, Context().Week());
    // The model was made before the injury was logged, so this also shows that the feed reads the
    // log anew.
    const std::vector<StoryRow> feed = news.Feed();
    ASSERT_FALSE(feed.empty());
    EXPECT_EQ(feed.front().cells[1], "Injury");
    EXPECT_EQ(feed.front().cells[2], hurt->GetFullName() + " of " + team + " is injured (2 weeks)");
    EXPECT_EQ(feed.front().player, hurt);
    EXPECT_TRUE(feed.front().marked);
    news.SetKind(static_cast<int>(TransactionKind::Injury));
    ASSERT_FALSE(news.Table().rows.empty());
    // The listing and the feed must give the same sentence for the same entry.
    EXPECT_EQ(news.Table().rows.front().cells[2], feed.front().cells[2]);
    for (const StoryRow& row : news.Table().rows) {
        EXPECT_EQ(row.cells[1], "Injury");
    }
}

TEST_F(LeagueStoryTest, TheHallOfFameListsTheQualifyingCareersOnly) {
    HallOfFameModel hall(Context());
    hall.Refresh();
    std::set<std::string> listed;
    for (const StoryRow& row : hall.Table().rows) {
        // The first cell of a row is the player's name, so the careers below are looked up by
        // name.
        listed.insert(row.cells[0]);
    }
    for (const RetiredCareer& career : Chronicle().GetRetired()) {
        const bool qualifies =
            LeagueChronicle::QualifiesForHallOfFame(career, Chronicle().HonoursOf(career.PlayerID));
        // Compares two truth values, so it fails for a qualifying career that is missing as well
        // as for one listed without qualifying.
        EXPECT_EQ(listed.contains(career.Name), qualifies) << career.Name;
    }
    // The honours of everyone at once are each player's own: the retired and those still playing.
    const std::unordered_map<std::string, CareerHonours> all = Chronicle().AllHonours();
    std::vector<std::string> ids;
    for (const RetiredCareer& career : Chronicle().GetRetired()) {
        ids.push_back(career.PlayerID);
    }
    for (const PlayerPtr& player : Context().League().GetAllPlayers()) {
        ids.push_back(player->GetPlayerID());
    }
    int honoured = 0;
    for (const std::string& id : ids) {
        const auto found = all.find(id);
        // A player without honours may be absent from the map, which has to mean the same as an
        // empty set of honours.
        const CareerHonours honours = found != all.end() ? found->second : CareerHonours{};
        EXPECT_EQ(honours, Chronicle().HonoursOf(id)) << id;
        honoured += honours.Total() > 0 ? 1 : 0;
    }
    // Guards against a comparison of nothing but empty honours.
    EXPECT_GT(honoured, 0);
    // Every retired player's career line is his match records added up.
    ASSERT_FALSE(Chronicle().GetRetired().empty());
    for (const RetiredCareer& career : Chronicle().GetRetired()) {
        EXPECT_GT(career.Games, 0);
        // A loose lower bound of two minutes a game: 50 games need at least 100 minutes, which
        // totals left at zero would not reach.
        EXPECT_GE(career.Totals[StatIndex(Stat::Minutes)], 2 * career.Games);
    }
}

TEST(HallOfFameRuleTest, AnMvpTwoFirstTeamsOrEnoughPointsQualify) {
    RetiredCareer career;
    // Totals is indexed by stat, so it needs its full length of zeros before a single entry is
    // set.
    career.Totals.assign(kStatCount, 0);
    const auto withPoints = [&career](int points) {
        // Works on a copy, so points given to one case do not carry over to the next. They are set
        // through one stat alone, with all others at zero.
        RetiredCareer line = career;
        line.Totals[StatIndex(Stat::TwoPointersPoints)] = points;
        return line;
    };
    // The cases sit on both sides of each limit: one point short and exactly enough, one first
    // team and the number required. Top scorer awards and second teams do not qualify by
    // themselves, however many there are.
    const struct {
        int points;
        CareerHonours honours;
        bool qualifies;
    } cases[] = {
        {0, {}, false},
        {LeagueChronicle::kHallOfFamePoints - 1, {}, false},
        {LeagueChronicle::kHallOfFamePoints, {}, true},
        {0, {.mvp = 1}, true},
        {0, {.firstTeam = 1}, false},
        {0, {.firstTeam = LeagueChronicle::kHallOfFameFirstTeams}, true},
        {0, {.topScorer = 3, .secondTeam = 5}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeagueChronicle::QualifiesForHallOfFame(withPoints(c.points), c.honours),
                  c.qualifies)
            << c.points << " points, " << HonoursText(c.honours);
    }
}

TEST_F(LeagueStoryTest, TheComparisonShowsBothPlayersFigures) {
    const PlayerList players = Context().League().GetAllPlayers();
    CompareModel compare(Context());
    // Two different players of the league, so a figure shown on the wrong side would be noticed
    // when their values differ.
    compare.SetPlayers({players[0], players[1]});
    ASSERT_FALSE(compare.Skills().empty());
    EXPECT_EQ(compare.Skills().front().first, std::to_string(players[0]->GetRating()));
    EXPECT_EQ(compare.Skills().front().second, std::to_string(players[1]->GetRating()));
    // Season and career list the same figures, so the lists must be equally long; the first figure
    // in both is the number of games.
    ASSERT_EQ(compare.SeasonFigures().size(), compare.CareerFigures().size());
    EXPECT_EQ(compare.SeasonFigures().front().first,
              std::to_string(players[0]->GetLatestSeason()->GetMatchCount()));
    const RetiredCareer career = LeagueChronicle::CareerOf(*players[1]);
    EXPECT_EQ(compare.CareerFigures().front().second, std::to_string(career.Games));
    // Without a second player, the user's best at the same position is offered.
    const PlayerPtr other = [&] {
        for (const PlayerPtr& player : players) {
            if (player->GetTeamID() != kUserTeamID) {
                return player;
            }
        }
        return PlayerPtr{};
    }();
    // A null second player is allowed here and asks the model to choose one.
    compare.SetPlayers({other, nullptr});
    ASSERT_NE(compare.Second(), nullptr);
    EXPECT_EQ(compare.Second()->GetTeamID(), kUserTeamID);
    EXPECT_EQ(compare.Second()->GetPosition(), other->GetPosition());
}

TEST_F(LeagueStoryTest, RecordingTheSeasonDrawsNothingFromTheSharedGenerator) {
    // The first number after seeding is the reference. Seeding again rewinds the generator, so if
    // one of the calls below drew a number, the final draw would be a later one and differ.
    engine::Random::Seed(99);
    const uint32_t expected = engine::Random::NextUInt32();
    engine::Random::Seed(99);
    // A copy of the data, because the calls below add to the chronicle in the middle of a season.
    const ChronicleData before = Chronicle().Data();
    Chronicle().RecordRegularSeason(Context().League().GetTeams());
    Chronicle().RecordPlayoffs();
    // The last argument, the detail, is left to its default; a logged entry must not draw a number
    // either.
    LogTransaction(TransactionKind::Release, Transaction::kNow, Transaction::kNow,
                   Context().League().GetAllPlayers().front().get(), kUserTeamID);
    EXPECT_EQ(engine::Random::NextUInt32(), expected);
    EXPECT_EQ(Chronicle().GetLog().back().Season, Context().Season());
    // Puts the shared chronicle back as it was, so that the entries made here do not reach later
    // tests.
    Chronicle().SetLoadData(before);
}

TEST_F(LeagueStoryTest, TheChronicleIsSavedAndLoadedBackAndAnOlderSaveLoadsWithoutOne) {
    testing::TemporaryDataDirectory data;
    LocalSaveManager& saves = Context().LocalSaves();
    // The path is set first because SaveGame writes to the path the manager holds.
    const auto save = [&saves](const std::filesystem::path& file) {
        return saves.SetFilePath(file.string(), SavePathScope::AnyFolder) && saves.SaveGame().Ok();
    };
    const std::filesystem::path first = std::filesystem::path(data.Folder()) / "first.json";
    ASSERT_TRUE(save(first));
    // Copied before the load replaces the chronicle, to have something to compare with.
    const ChronicleData kept = Chronicle().Data();
    ASSERT_TRUE(saves.LoadGame(first.string(), SavePathScope::AnyFolder).Loaded());
    ASSERT_EQ(Chronicle().GetSeasons().size(), kept.Seasons.size());
    EXPECT_EQ(Chronicle().GetSeasons().back().Games, kept.Seasons.back().Games);
    EXPECT_EQ(Chronicle().GetRetired().size(), kept.Retired.size());
    EXPECT_EQ(Chronicle().GetLog().size(), kept.Log.size());
    EXPECT_EQ(Chronicle().GetSeasons().front().Awards.BestDefender.PlayerID,
              kept.Seasons.front().Awards.BestDefender.PlayerID);

    // The same save as a game from before the chronicle wrote it.
    std::string text = FileText(first);
    // Looks for the field as the save writes it, with the comma and line break before it. The
    // assertion matters because erase with a position of npos would throw.
    const size_t field = text.rfind(",\n\"Chronicle\":");
    ASSERT_NE(field, std::string::npos);
    // Removes everything up to the last closing brace, which stays to end the outer object.
    text.erase(field, text.rfind('}') - field);
    const std::filesystem::path old = std::filesystem::path(data.Folder()) / "old.json";
    std::ofstream(old, std::ios::binary) << text;
    const LoadResult loaded = saves.LoadGame(old.string(), SavePathScope::AnyFolder);
    ASSERT_TRUE(loaded.Loaded()) << loaded.error;
    // The load has to empty the chronicle held in memory and not keep the seasons from before it.
    EXPECT_TRUE(Chronicle().GetSeasons().empty());
    EXPECT_TRUE(Chronicle().GetLog().empty());
    // The season under way still shows from the league itself.
    ScheduleModel schedule(Context());
    schedule.Refresh();
    EXPECT_FALSE(schedule.UserSchedule().rows.empty());
    // Loads the complete save again, so that the shared league has its chronicle back for tests
    // that follow.
    ASSERT_TRUE(saves.LoadGame(first.string(), SavePathScope::AnyFolder).Loaded());
    EXPECT_EQ(Chronicle().GetSeasons().size(), kept.Seasons.size());
}

}  // namespace
}  // namespace cw::sim
