/*
 * Drives a SetupModel over a headless league of six teams and checks what it reports before a
 * choice, with a team chosen and once the game is started. The team reaches the model through
 * ShowTeam and the rules through ChooseRules, and PressStartGame then starts the game. The tests
 * read the result back through the PlayScene, which holds the league, the game state and the
 * context the model works on. After a real start they wait for the scene to go idle before they
 * look at the game.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/Player.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "support/GameSceneFixture.h"
#include "ui/Navigation.h"
#include "ui/SetupModel.h"
#include "ui/TeamSelection.h"

namespace cw::testing {
namespace {

// The set-up of a new game in a headless scene with a league read and no team chosen yet.
class SetupModelTest : public ::testing::Test {
protected:
    SetupModelTest() {
        play.ReadLeague(6);
        // Reset puts the rules back to Realistic, so it has to come before the choice of rules,
        // not after it.
        model.Reset();
        // The tests of the designed start run under the designed rules.
        model.ChooseRules(RuleSetKind::Classic);
    }

    // Declared before the model because the model's initializer uses this scene's context. Members
    // are destroyed in reverse order, so the model also goes before the scene it refers to.
    PlayScene play{PlayConfig(4, 1, std::make_shared<ScriptedSimulator>())};
    SetupModel model{play.Scene().Context()};
};

TEST_F(SetupModelTest, BeforeAChoiceNothingIsShownAndTheGameCannotStart) {
    EXPECT_FALSE(model.HasTeam());
    EXPECT_FALSE(model.CanStartGame());
    EXPECT_TRUE(model.CanSelectTeam());
    EXPECT_TRUE(model.TeamName().empty());
    EXPECT_TRUE(model.BestPlayers().empty());
    // Pressing without a team must be ignored, which the game's picked status shows.
    model.PressStartGame();
    EXPECT_FALSE(play.Game().GetTeamPickedStatus());
}

TEST_F(SetupModelTest, RealisticIsPreselectedAndTheChoiceGovernsTheNewGame) {
    // Undoes the Classic choice of the fixture's constructor, so that the preselected value can be
    // seen.
    model.Reset();
    const std::vector<SetupModel::RulesOption> options = model.RulesOptions();
    // An ASSERT, since the lines after it index both entries.
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].kind, RuleSetKind::Realistic);
    EXPECT_EQ(options[0].label, "Realistic");
    EXPECT_EQ(options[1].kind, RuleSetKind::Classic);
    EXPECT_EQ(options[1].label, "Classic");
    for (const SetupModel::RulesOption& option : options) {
        EXPECT_FALSE(option.description.empty()) << option.label;
    }
    EXPECT_EQ(model.ChosenRules(), RuleSetKind::Realistic);

    // The choice counts only when the game starts: until then the scene's rules stay.
    int changes = 0;
    const engine::Subscription changed = model.OnChanged.Subscribe([&changes] { ++changes; });
    model.ChooseRules(RuleSetKind::Classic);
    model.ChooseRules(RuleSetKind::Realistic);
    // Each ChooseRules call announces one change, and the choice ends on Realistic. The game still
    // reports Classic, so the Realistic found after the start can only come from the start.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(play.Game().GetRules().Kind(), RuleSetKind::Classic);
    model.ShowTeam(play.League().GetTeam(1));
    model.PressStartGame();
    play.WaitUntilIdle();
    EXPECT_TRUE(play.Game().GetTeamPickedStatus());
    EXPECT_EQ(play.Game().GetRules().Kind(), RuleSetKind::Realistic);
    // A new game's set-up starts from Realistic again.
    model.ChooseRules(RuleSetKind::Classic);
    model.Reset();
    EXPECT_EQ(model.ChosenRules(), RuleSetKind::Realistic);
}

TEST_F(SetupModelTest, AChosenTeamShowsItsSummary) {
    const TeamPtr team = play.League().GetTeam(2);
    model.ShowTeam(team);
    EXPECT_TRUE(model.HasTeam());
    EXPECT_TRUE(model.CanStartGame());
    EXPECT_EQ(model.TeamName(), team->GetTeamName());
    EXPECT_EQ(model.TeamLogo(), team->GetTeamLogo());
    // The expected markups are built with the model's own static formatters, so these checks cover
    // which values are shown and not how they are worded.
    EXPECT_EQ(model.RatingMarkup(), SetupModel::RatingText(team->GetAverageTeamRating()));
    EXPECT_EQ(model.SalaryMarkup(),
              SetupModel::SalaryText(team->GetTotalSalaryAmount(),
                                     play.Scene().Configuration().GetCurrentConfig().SalaryCap));
    EXPECT_EQ(
        model.MediaExpectationMarkup(),
        SetupModel::MediaExpectationText(SetupModel::RatingPlace(*team, play.League().GetTeams())));
    ASSERT_EQ(model.BestPlayers().size(), 5u);
    for (size_t k = 1; k < model.BestPlayers().size(); ++k) {
        // Neighbours are compared from the second player on; equal ratings are allowed, so the
        // order is only required not to rise.
        EXPECT_GE(model.BestPlayers()[k - 1]->CalculateRatingForPosition(),
                  model.BestPlayers()[k]->CalculateRatingForPosition());
    }
    const std::vector<std::string>& picks = model.DraftPickMarkups();
    ASSERT_EQ(picks.size(), 2u);
    for (size_t i = 0; i < picks.size(); ++i) {
        // There are two entries whatever the team holds: an index beyond its picks must give an
        // empty string.
        if (i < team->GetDraftPicks().size()) {
            const auto [round, number] = team->GetDraftPicks()[i]->GetPickData();
            EXPECT_EQ(picks[i], SetupModel::DraftPickText(round, number));
        } else {
            EXPECT_TRUE(picks[i].empty());
        }
    }
}

TEST_F(SetupModelTest, ATeamShortOfPicksAndPlayersShowsOnlyWhatItHolds) {
    const auto team = std::make_shared<Team>(77, "Short", 60, PlayerList{});
    model.ShowTeam(team);
    // Two default strings are expected: the pick entries keep their number and turn empty, while
    // the list of best players shrinks to nothing.
    EXPECT_EQ(model.DraftPickMarkups(), std::vector<std::string>(2));
    EXPECT_TRUE(model.BestPlayers().empty());
}

TEST_F(SetupModelTest, TheSummaryTextsAreWrittenAsTheScreenShowsThem) {
    EXPECT_EQ(SetupModel::RatingText(71), "Average team rating  <color=\"white\">71 OVR");
    EXPECT_EQ(SetupModel::DraftPickText(1, 14), "Round 1  <color=\"white\">Pick 14");
}

TEST_F(SetupModelTest, TheRatingPlaceCountsBetterTeamsAndKeepsTheOrderOfEqualOnes) {
    const TeamList teams = {std::make_shared<Team>(0, "A", 60, PlayerList{}),
                            std::make_shared<Team>(1, "B", 60, PlayerList{}),
                            std::make_shared<Team>(2, "C", 60, PlayerList{})};
    // The place counts from zero. The three teams differ only in ID and name and so tie, which
    // leaves the list order to decide: the first gets 0 and the third gets 2.
    EXPECT_EQ(SetupModel::RatingPlace(*teams[0], teams), 0);
    EXPECT_EQ(SetupModel::RatingPlace(*teams[2], teams), 2);
    const Team stranger(9, "D", 60, PlayerList{});
    // A team outside the list has no position to break a tie with. Nobody in the list is rated
    // above it, so its place is 0.
    EXPECT_EQ(SetupModel::RatingPlace(stranger, teams), 0);
}

TEST_F(SetupModelTest, StartingBuildsTheScheduleStartsTheGameAndTurnsTheControlOff) {
    // Selecting makes team 3 the user's team in the game, and ShowTeam gives the same team to the
    // model; the check of UserTeam further down relies on the first.
    play.Scene().Context().Selection().SelectTeam(3);
    model.ShowTeam(play.League().GetTeam(3));
    int changes = 0;
    auto subscription = model.OnChanged.Subscribe([&changes] { ++changes; });
    model.PressStartGame();
    // Checked before any further frame is stepped: the control must go off within the press
    // itself, so that a quick second press finds it off.
    EXPECT_FALSE(model.CanStartGame());
    EXPECT_GE(changes, 1);
    play.WaitUntilIdle();
    EXPECT_TRUE(play.Game().GetTeamPickedStatus());
    EXPECT_FALSE(play.League().GetMatches().empty());
    EXPECT_EQ(play.Scene().Context().UserTeam()->GetTeamID(), 3);
    // A second press of the same choice starts nothing more.
    const size_t matches = play.League().GetMatches().size();
    model.PressStartGame();
    EXPECT_EQ(play.League().GetMatches().size(), matches);
}

TEST_F(SetupModelTest, TheChoiceControlsOpenTheOverviewOrPickAtRandom) {
    model.PressSelectTeam();
    EXPECT_EQ(play.Scene().Navigator().GetTopCanvas()->GetKey(), CanvasKey::TeamOverview);
    int announced = 0;
    // The event is a static member of TeamSelection, so it is subscribed to through the class and
    // not through the scene's own selection.
    auto subscription =
        TeamSelection::OnSelectedTeam.Subscribe([&announced](const TeamPtr&) { ++announced; });
    model.PressRandomTeam();
    EXPECT_EQ(announced, 1);
}

TEST_F(SetupModelTest, ANewVisitForgetsTheLastChoice) {
    model.ShowTeam(play.League().GetTeam(1));
    model.Reset();
    EXPECT_FALSE(model.HasTeam());
    EXPECT_FALSE(model.CanStartGame());
}

}  // namespace
}  // namespace cw::testing
