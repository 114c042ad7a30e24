/*
 * Plays the way from the match options to the match result by pressing the screens' own buttons
 * inside a running game. SetUp advances to a week with a game for the user's team, fills the
 * lineup and stops on the match options, so each test begins there. The tests then either simulate
 * the match or watch it live, and compare the labels with the league's match and with the
 * recording that the live view replays. The week stored in SetUp ties them together: UserMatch
 * looks the match up by it, before and after it has been played.
 */
#include <QListWidget>

#include "TeamScreensFixture.h"
#include "core/GameManager.h"
#include "season/Match.h"
#include "ui/Navigation.h"
#include "ui/screens/MatchOptionsScreen.h"
#include "ui/screens/MatchResultScreen.h"
#include "ui/screens/MatchScreen.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/StatObject.h"

namespace cw::testing {
namespace {

// The way from the match preparation to the match: its options, then the match simulated or
// watched live, and the result after it.
class MatchScreensTest : public TeamScreensFixture {
protected:
    void SetUp() override {
        TeamScreensFixture::SetUp();
        ASSERT_TRUE(AdvanceUntil([this] { return League().HasNextGame(0); }, 12));
        // The upcoming game belongs to the week after the current one. The number is taken before
        // anything is played, so UserMatch keeps finding this same match however far the game's
        // current week moves on. With two weeks behind it, the game is looked up in week 3.
        week = Game().GetCurrentWeek() + 1;
        SelectTab(screens::MainMenuTab::Play);
        Click("prepareMatchButton");
        StepUntilIdle();
        ASSERT_TRUE(IsTop(CanvasKey::Prematch));
        // The lineup has to be filled first: with empty slots the button that leads on to the game
        // is disabled, and the next click could not reach the options.
        Click("selectAutomaticallyButton");
        Click("goToGameButton");
        ASSERT_TRUE(IsTop(CanvasKey::MatchOptions));
    }

    screens::MatchOptionsScreen* Options() const {
        return ScreenAs<screens::MatchOptionsScreen>(CanvasKey::MatchOptions);
    }
    screens::MatchScreen* Live() const { return ScreenAs<screens::MatchScreen>(CanvasKey::Match); }

    // Searches the stored week, not the current one, for the match in which the user's team takes
    // part. It returns null when that week holds no such match. A test that advances the season
    // again does not renew the week, so this would still give the first match.
    MatchPtr UserMatch() const {
        for (const MatchPtr& match : League().GetMatchesFromWeek(week)) {
            if (match->IsMyTeamMatch(kUserTeamID)) {
                return match;
            }
        }
        return nullptr;
    }

    int week = 0;
};

TEST_F(MatchScreensTest, TheOptionsOfferForceWinSimulateAndWatch) {
    const MatchPtr next = UserMatch();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Options()->findChild<QLabel*>("matchupText")->text().toStdString(),
              League().GetTeam(next->GetAwayTeamID())->GetTeamName() + " @ " +
                  League().GetTeam(next->GetHomeTeamID())->GetTeamName());
    EXPECT_EQ(Options()->findChild<QLabel*>("gameTypeText")->text(), "League game");
    // The price of 78 gems in this text is the amount that the toggle takes from the balance
    // further down.
    EXPECT_EQ(Options()->ForceWinText()->Markup(),
              "Force win   <color=\"white\"> 78 <sprite name=\"Gem\">");
    EXPECT_TRUE(Options()->Checkmark()->text().isEmpty());
    EXPECT_TRUE(Options()->SimulateButton()->isEnabled());
    EXPECT_TRUE(Options()->WatchButton()->isEnabled());
    Screenshot("match_options");
    // The window goes to full HD for a second picture and back to 1280 by 720, so the clicks after
    // it meet the usual layout. The step after each resize lets the new size take effect.
    window->resize(1920, 1080);
    Step();
    Screenshot("match_options_1080");
    window->resize(1280, 720);
    Step();

    // Paid for, the toggle shows its tick; pressed again, the gems come back.
    GameManager& game = Game();
    // AddToGems takes a difference, not a new balance. Adding 200 less the current amount gives
    // exactly 200 from any start: with 50 gems it adds 150. The toggle must then leave 200 - 78 =
    // 122.
    game.AddToGems(200 - game.GetGems());
    Click("forceWinToggle");
    EXPECT_FALSE(Options()->Checkmark()->text().isEmpty());
    EXPECT_TRUE(game.GetCurrentForceWinState());
    EXPECT_EQ(game.GetGems(), 200 - 78);
    Click("forceWinToggle");
    EXPECT_TRUE(Options()->Checkmark()->text().isEmpty());
    EXPECT_EQ(game.GetGems(), 200);

    // "Simulate" plays the week behind the doors and shows the result, as the play tab does.
    Click("simulateMatchButton");
    StepUntilIdle();
    EXPECT_TRUE(IsTop(CanvasKey::MatchResult));
    // The match is looked up again after the simulation, so the status read is the one the league
    // holds now.
    EXPECT_TRUE(UserMatch()->GetMatchStatus());
}

TEST_F(MatchScreensTest, WatchingShowsTheMatchLiveAndThenItsResult) {
    Click("watchMatchButton");
    StepUntilIdle();
    ASSERT_TRUE(IsTop(CanvasKey::Match));
    EXPECT_EQ(StackSize(), 2u) << "the result waits under the live view";
    const MatchPtr played = UserMatch();
    // The match already counts as played when the live view opens. The view reveals a finished
    // recording bit by bit and decides nothing itself, which is why its numbers can be checked
    // against the match from the start.
    ASSERT_TRUE(played->GetMatchStatus());
    const MatchRecordingPtr recording = Live()->Model().GetRecording();
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(recording->GetMatchID(), played->GetMatchID());

    // Two seconds at normal speed, then the fast speed for a while.
    Step(120);
    EXPECT_EQ(Live()->Model().Revealed(), 2u);
    Click("fastSpeedButton");
    Step(300);
    const size_t shown = Live()->Model().Revealed();
    // A lower bound is enough here. From 2 possessions to 20 in 300 steps, or five seconds, is at
    // least 18 more, well above the five that normal speed would bring.
    EXPECT_GE(shown, 20u);
    // Revealed is a count, so the newest possession on show has the index one below it: with 20
    // shown it is number 19. The score labels must match the points as they stood at that
    // possession, not the final score.
    const auto& latest = recording->GetPossessions()[shown - 1];
    EXPECT_EQ(Live()->Label("homeTeamScore")->text().toInt(), latest.homePoints);
    EXPECT_EQ(Live()->Label("awayTeamScore")->text().toInt(), latest.awayPoints);
    EXPECT_EQ(Live()->Label("clockText")->text().toStdString(), Live()->Model().ClockText());
    EXPECT_EQ(Live()->Feed()->count(), static_cast<int>(shown));
    // The feed puts the newest line on top. Item 0 therefore belongs to the last revealed
    // possession, while the item count equals the number revealed.
    EXPECT_EQ(Live()->Feed()->item(0)->text().toStdString(), recording->Line(shown - 1));
    for (QLabel* name : Live()->OnCourtTexts(true)) {
        EXPECT_FALSE(name->text().isEmpty());
    }
    EXPECT_GT(Live()->BoxRows(true).size(), 0u);
    Screenshot("match_live");
    window->resize(1920, 1080);
    Step();
    Screenshot("match_live_1080");
    window->resize(1280, 720);
    Step();

    // To the end: the final score and every player's line as the match records have them.
    Click("toTheEndButton");
    const auto [home, away] = played->GetScore();
    EXPECT_EQ(Live()->Label("homeTeamScore")->text().toInt(), home);
    EXPECT_EQ(Live()->Label("awayTeamScore")->text().toInt(), away);
    EXPECT_EQ(Live()->findChild<QPushButton*>("skipToResultButton")->text(), "Go to result");
    for (bool homeSide : {true, false}) {
        for (const screens::StatObject* row : Live()->BoxRows(homeSide)) {
            // Hidden rows are passed over, so the comparison covers the lines on show.
            if (!row->isVisible()) {
                continue;
            }
            // The last record of the player's season is taken as this match's, and the match ID is
            // asserted before any number is compared. Without that check a row could be measured
            // against an earlier game.
            const PlayerMatchStats& record = row->GetPlayer()->GetLatestSeason()->GetMatchStats().back();
            ASSERT_EQ(record.GetMatchID(), played->GetMatchID());
            // The number columns run in a fixed order: minutes, points, assists, rebounds.
            EXPECT_EQ(row->NumberTexts()[0]->text().toInt(), record.GetTotal(Stat::Minutes));
            EXPECT_EQ(row->NumberTexts()[1]->text().toInt(), record.GetPoints());
            EXPECT_EQ(row->NumberTexts()[2]->text().toInt(), record.GetTotal(Stat::Assists));
            EXPECT_EQ(row->NumberTexts()[3]->text().toInt(), record.GetTotal(Stat::Rebounds));
        }
    }
    Screenshot("match_live_final");

    Click("skipToResultButton");
    ASSERT_TRUE(IsTop(CanvasKey::MatchResult));
    // Closing the live view removes it from the stack, which goes from two screens to one and
    // uncovers the result that was waiting below.
    EXPECT_EQ(StackSize(), 1u);
    auto* result = ScreenAs<screens::MatchResultScreen>(CanvasKey::MatchResult);
    EXPECT_EQ(result->findChild<QLabel*>("homeTeamScore")->text().toInt(), home);
    EXPECT_EQ(result->findChild<QLabel*>("awayTeamScore")->text().toInt(), away);
}

TEST_F(MatchScreensTest, SkippingOrGoingBackLeadsToTheResultAndOnToTheMenu) {
    Click("watchMatchButton");
    StepUntilIdle();
    ASSERT_TRUE(IsTop(CanvasKey::Match));
    EXPECT_EQ(Live()->findChild<QPushButton*>("skipToResultButton")->text(), "Skip to result");
    Click("skipToResultButton");
    EXPECT_TRUE(IsTop(CanvasKey::MatchResult));
    Click("backToMenuButton");
    StepUntilIdle();
    EXPECT_TRUE(IsTop(CanvasKey::MainMenu));

    // The next week, watched again: the shared back control closes the live view the same way.
    ASSERT_TRUE(AdvanceUntil([this] { return League().HasNextGame(0); }, 12));
    SelectTab(screens::MainMenuTab::Play);
    Click("prepareMatchButton");
    StepUntilIdle();
    Click("selectAutomaticallyButton");
    Click("goToGameButton");
    Click("watchMatchButton");
    StepUntilIdle();
    ASSERT_TRUE(IsTop(CanvasKey::Match));
    // The first viewing was skipped partway, so a zero here also shows that its count of
    // possessions was not carried over into the new match.
    EXPECT_EQ(Live()->Model().Revealed(), 0u) << "a new match starts from its tip-off";
    Click("backButton");
    EXPECT_TRUE(IsTop(CanvasKey::MatchResult));
}

}  // namespace
}  // namespace cw::testing
