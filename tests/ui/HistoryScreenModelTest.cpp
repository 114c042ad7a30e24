/*
 * Checks the texts the history screen and the career tab build from recorded seasons. Some tests
 * write SeasonHistory entries by hand and load them with SetLoadData; another plays a season with
 * scripted scores and compares the entry the game made with the standings and the card. The
 * history is filled first, then a model is built on the scene's context, then Refresh or SetPlayer
 * is called, and only after that are its texts read. The fixture's scene holds the league, the
 * history and the navigation that the models work on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "model/Contract.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/StatKeys.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "season/PlayoffSystem.h"
#include "season/LeagueHistory.h"
#include "support/GameSceneFixture.h"
#include "ui/HistoryScreenModel.h"
#include "ui/Navigation.h"
#include "ui/PlayerCareerModel.h"

namespace cw::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr int kUser = 0;

// A started game of eight teams "Team 0" ... "Team 7", the user holding team 0, with a history
// written by hand.
class HistoryModelTest : public ::testing::Test {
protected:
    HistoryModelTest() {
        play.ReadLeague(8);
        play.StartGame(kUser);
    }

    GameContext& Context() { return play.Scene().Context(); }
    // A roster shorter than index throws from at(), so the test fails instead of reading past the
    // end.
    PlayerPtr PlayerOf(int teamID, size_t index = 0) {
        return play.League().GetTeam(teamID)->GetPlayersFromTeam().at(index);
    }
    // The name and team are taken as they stand at the call, so fill an entry before moving or
    // renaming the player.
    HistoryPlayer Remember(const PlayerPtr& player, float value) {
        return {player->GetPlayerID(), player->GetFullName(), player->GetTeamID(), value};
    }
    // The made-up ID stands for someone no longer in the league, so no link can be found for him.
    // The team is fixed at 3, and the value carries the age, which the retired list prints; an
    // award has to overwrite it.
    static HistoryPlayer Gone(const std::string& name, int age) {
        return {"gone-" + name, name, 3, static_cast<float>(age)};
    }

    PlayScene play{PlayConfig(4, 1)};
};

TEST_F(HistoryModelTest, CardsStandNewestFirstWithTheFinalTheUsersSeasonAndTheAwards) {
    SeasonHistory first;
    // Seasons are stored from 0 and shown from 1, so this one is titled "Season 1".
    first.Season = 0;
    first.ChampionID = 2;
    first.RunnerUpID = 5;
    first.ChampionWins = 4;
    first.RunnerUpWins = 2;
    first.UserTeamID = kUser;
    first.UserWins = 48;
    first.UserLosses = 34;
    first.UserSeed = 4;
    first.UserFinish = static_cast<int>(SeasonFinish::SemiFinal);
    first.MVP = Remember(PlayerOf(1), 61.0f);
    first.TopScorer = Gone("Jon Ames", 38);
    // Replaces the age 38 that Gone put here with points per game; 27.44 is shown with one
    // decimal, as 27.4.
    first.TopScorer.Value = 27.44f;
    // The champion, the seed, the finish and the awards keep their defaults, which the card has to
    // show as playoffs under way, no seed, a missed playoffs and a dash.
    SeasonHistory second;
    second.Season = 1;
    second.UserTeamID = kUser;
    second.UserWins = 30;
    second.UserLosses = 52;
    // The ages run 36, 37, 38, 39, 40, 36, 37, 38. Sorted by age, Old 4 and Old 3 lead, the two
    // aged 38 and the two aged 37 follow, and the two aged 36 are left for "and 2 more".
    for (int i = 0; i < 8; ++i) {
        second.Retired.push_back(Gone("Old " + std::to_string(i), 36 + i % 5));
    }
    // Loaded oldest first; the cards come out in the reverse order.
    Context().History().SetLoadData({first, second});

    HistoryScreenModel model(Context());
    model.Refresh();
    ASSERT_EQ(model.Cards().size(), 2u);
    const HistoryScreenModel::SeasonCard& newest = model.Cards()[0];
    EXPECT_EQ(newest.title, "Season 2");
    EXPECT_EQ(newest.championName, "Playoffs under way");
    EXPECT_EQ(newest.userText, "Team 0: 30-52, Missed the playoffs");
    EXPECT_EQ(newest.mvp.text, "-");
    // The oldest six by name, then the count of the rest.
    EXPECT_THAT(newest.retiredText, HasSubstr("Retired (8): Old 4 (40), Old 3 (39)"));
    EXPECT_THAT(newest.retiredText, HasSubstr(" and 2 more"));

    const HistoryScreenModel::SeasonCard& oldest = model.Cards()[1];
    EXPECT_EQ(oldest.title, "Season 1");
    EXPECT_EQ(oldest.championName, "Team 2");
    EXPECT_EQ(oldest.championLogo, play.League().GetTeam(2)->GetTeamLogo());
    EXPECT_EQ(oldest.finalText, "beat Team 5 4-2 in the final");
    EXPECT_EQ(oldest.userText, "Team 0: 48-34, seed 4, Semi-final");
    EXPECT_EQ(oldest.mvp.text, PlayerOf(1)->GetFullName() + " (Team 1)");
    EXPECT_EQ(oldest.mvp.player, PlayerOf(1));
    // A player who has left the league is a name without a link.
    EXPECT_EQ(oldest.topScorer.text, "Jon Ames (Team 3) 27.4 PPG");
    EXPECT_EQ(oldest.topScorer.player, nullptr);
    EXPECT_EQ(oldest.retiredText, "Retired: nobody");

    model.PressPlayer(oldest.mvp);
    EXPECT_EQ(play.Scene().Navigator().GetTopCanvas(),
              play.Scene().Navigator().GetCanvas(CanvasKey::Player));
}

// How far the user's team goes in a season played through: a team that loses every game
// misses the playoffs; one that wins its regular season is seeded and then loses its first
// playoff game in `losesInRound` (or never). The history enters the finish and the seed the
// standings gave, and the card shows them.
struct FinishCase {
    const char* name;
    bool winsRegularSeason;
    // Compared with the playoff round, which counts from 0: a 0 loses the opening round and a 3
    // the final.
    int losesInRound;  // 4: never
    SeasonFinish finish;
    const char* shown;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
    // raw bytes.
    friend void PrintTo(const FinishCase& c, std::ostream* out) { *out << c.name; }
};

class HistoryFinishTest : public ::testing::TestWithParam<FinishCase> {};

TEST_P(HistoryFinishTest, TheUsersFinishAndSeedAreEnteredAsTheStandingsAndBracketGaveThem) {
    const FinishCase& c = GetParam();
    // Two more than the sixteen who qualify, so a team that loses every game can miss the
    // playoffs.
    constexpr int kTeams = 18;
    // The score script needs the scene, but is itself an argument of the scene's constructor. The
    // pointer breaks that circle and stays null until the scene exists, so no score may be asked
    // for before it is set.
    PlayScene* scene = nullptr;
    const auto userWins = [&] {
        if (scene->Game().GetSeasonStage() == SeasonStage::RegularSeason) {
            return c.winsRegularSeason;
        }
        // With losesInRound 2 the user wins in rounds 0 and 1 and loses in round 2.
        return scene->Scene().Playoffs().GetPlayoffRound() < c.losesInRound;
    };
    PlayScene play(PlayConfig(12, 1, std::make_shared<ScriptedSimulator>([&](const Match& match) {
        if (!match.IsMyTeamMatch(kUser)) {
            return ScriptedSimulator::HomeWins(match);
        }
        // The home side wins when "the user is at home" and "the user wins" agree. A user who is
        // away and should win gives false == true, so the score is 90-100 for the visitors.
        const bool homeWins = (match.GetHomeTeamID() == kUser) == userWins();
        return homeWins ? std::pair{100, 90} : std::pair{90, 100};
    })));
    scene = &play;
    play.ReadLeague(kTeams);
    play.StartGame(kUser);
    // Stays -1 if the standings are never announced, which keeps that apart from 0, a team without
    // a seed.
    int expectedSeed = -1;
    const engine::Subscription standings = LeagueSystem::OnRegularSeasonFinished.Subscribe(
        [&](const TeamList& teams, SeasonStage) {
            for (size_t i = 0; i < teams.size(); ++i) {
                if (teams[i]->GetTeamID() == kUser) {
                    // Index 0 becomes seed 1 and index 15 seed 16; indexes 16 and 17 give 0.
                    expectedSeed = i < 16 ? static_cast<int>(i) + 1 : 0;
                }
            }
        });
    // The bound makes a season that never reaches the off-season fail at the next assertion
    // instead of looping for ever.
    for (int i = 0; i < 60 && play.Game().GetSeasonStage() != SeasonStage::OffSeason; ++i) {
        play.Advance();
    }
    ASSERT_EQ(play.Game().GetSeasonStage(), SeasonStage::OffSeason);
    // Checks the script itself: the losing team must be unseeded and the winning one must not be,
    // or the comparisons below would test the wrong case.
    ASSERT_EQ(expectedSeed == 0, !c.winsRegularSeason) << "seed " << expectedSeed;

    const std::vector<SeasonHistory>& seasons = play.Scene().Context().History().GetSeasons();
    ASSERT_EQ(seasons.size(), 1u);
    const SeasonHistory& season = seasons.front();
    EXPECT_EQ(season.UserFinish, static_cast<int>(c.finish));
    EXPECT_EQ(season.UserSeed, expectedSeed);
    HistoryScreenModel model(play.Scene().Context());
    model.Refresh();
    ASSERT_EQ(model.Cards().size(), 1u);
    const std::string seed = expectedSeed > 0 ? ", seed " + std::to_string(expectedSeed) : "";
    EXPECT_EQ(model.Cards()[0].userText,
              "Team 0: " + std::to_string(season.UserWins) + "-" +
                  std::to_string(season.UserLosses) + seed + ", " + c.shown);
}

// The case names become part of the test names, so they must be unique and hold no spaces or
// punctuation. The round in the first case has no effect, since that team plays no playoff game.
INSTANTIATE_TEST_SUITE_P(
    Finishes, HistoryFinishTest,
    ::testing::Values(
        FinishCase{"MissedThePlayoffs", false, 0, SeasonFinish::MissedPlayoffs,
                   "Missed the playoffs"},
        FinishCase{"FirstRound", true, 0, SeasonFinish::FirstRound, "First round"},
        FinishCase{"SecondRound", true, 1, SeasonFinish::SecondRound, "Second round"},
        FinishCase{"SemiFinal", true, 2, SeasonFinish::SemiFinal, "Semi-final"},
        FinishCase{"LostTheFinal", true, 3, SeasonFinish::Final, "Final"},
        FinishCase{"WonTheFinal", true, 4, SeasonFinish::Champion, "Champion"}),
    [](const ::testing::TestParamInfo<FinishCase>& info) { return info.param.name; });

// The seed is the place in the standings the regular season ends with, for the sixteen who
// qualify; the seventeenth is not seeded.
TEST_F(HistoryModelTest, TheSeedIsTheStandingsPlaceForTheSixteenWhoQualify) {
    struct Case {
        size_t place;
        int seed;
        const char* shown;
    };
    // A seeded team already reads "First round" here, because the entry is made when the regular
    // season ends, before a playoff game is played.
    const Case cases[] = {
        {0, 1, ", seed 1, First round"},
        {15, 16, ", seed 16, First round"},
        {16, 0, ", Missed the playoffs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        // Standings of seventeen places, the user's team at the given one.
        TeamList standings;
        for (const TeamPtr& team : play.League().GetTeamsSortedByID()) {
            if (team->GetTeamID() != kUser) {
                standings.push_back(team);
            }
        }
        // The league has only seven other teams, so the last one is repeated nine times to reach
        // sixteen. Only the user's index matters to the checks.
        while (standings.size() < 16) {
            standings.push_back(standings.back());
        }
        // Place 16 equals the end of the list, which is still a valid position to insert at.
        standings.insert(standings.begin() + static_cast<std::ptrdiff_t>(c.place),
                         play.League().GetTeam(kUser));
        // Emptied for each case, so that the single entry checked below is the one just recorded.
        Context().History().SetLoadData({});
        Context().History().RecordRegularSeason(standings);
        ASSERT_EQ(Context().History().GetSeasons().size(), 1u);
        EXPECT_EQ(Context().History().GetSeasons().front().UserSeed, c.seed);
        HistoryScreenModel model(Context());
        model.Refresh();
        EXPECT_EQ(model.Cards()[0].userText, "Team 0: 0-0" + std::string(c.shown));
    }
}

TEST_F(HistoryModelTest, AnEmptyHistoryHasNoCards) {
    HistoryScreenModel model(Context());
    model.Refresh();
    EXPECT_TRUE(model.IsEmpty());
}

TEST_F(HistoryModelTest, TheCareerTabListsEverySeasonWithItsRatingAndTheAwards) {
    const PlayerPtr player = PlayerOf(1);
    SeasonHistory season;
    season.MVP = Remember(player, 60.0f);
    season.TopPasser = Remember(player, 9.1f);
    // The copy keeps the MVP award, and the top passer is cleared below, which gives the expected
    // "MVP 2, Top passer 1".
    SeasonHistory later = season;
    later.Season = 1;
    later.TopPasser = {};
    Context().History().SetLoadData({season, later});
    // Two finished seasons and the one under way; each season's end keeps the rating then.
    player->SetContract(Contract::WithTerms(1000000, 4));
    const int firstRating = player->GetRating();
    player->GetLatestSeason()->UpdateMatch(900, Stat::Minutes, 30);
    // Each reset closes the running season and opens another. Three resets leave four seasons: 30
    // minutes, none, 20 minutes, and the one under way.
    player->ResetForNewSeason(Context().Season());
    // A season he never got on court is left out.
    player->ResetForNewSeason(Context().Season());
    player->GetLatestSeason()->UpdateMatch(901, Stat::Minutes, 20);
    player->ResetForNewSeason(Context().Season());
    const std::vector<PlayerSeason>& seasons = player->GetSeasonStats();

    PlayerCareerModel model(Context());
    model.SetPlayer(player);
    EXPECT_EQ(model.AwardsText(), "MVP 2, Top passer 1");
    ASSERT_EQ(seasons.size(), 4u);
    ASSERT_EQ(model.Rows().size(), 3u);
    EXPECT_EQ(model.Rows()[0].seasonText, "Season 1");
    EXPECT_EQ(model.Rows()[0].minutes, "30.0");
    EXPECT_EQ(model.Rows()[1].minutes, "20.0");
    // The season under way keeps its row without a match, while the finished season without
    // minutes is dropped.
    EXPECT_EQ(model.Rows()[2].matches, 0);
    EXPECT_EQ(model.Rows()[0].teamName, "Team 1");
    for (const PlayerCareerModel::SeasonRow& row : model.Rows()) {
        EXPECT_EQ(row.ratingText, std::to_string(firstRating));
    }
    EXPECT_EQ(seasons[0].GetEndRating(), firstRating);
    EXPECT_EQ(seasons[2].GetEndRating(), firstRating);
    // An end rating exists only once a season is closed, so the last row's rating has to come from
    // the player as he is now.
    EXPECT_FALSE(seasons[3].GetEndRating().has_value());

    PlayerCareerModel other(Context());
    other.SetPlayer(PlayerOf(2));
    EXPECT_EQ(other.AwardsText(), PlayerCareerModel::kNoAwardsText);
}

}  // namespace
}  // namespace cw::testing
