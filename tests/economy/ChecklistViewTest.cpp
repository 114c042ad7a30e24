/*
 * Checks the checklist view on a small two-team league, and once through a whole played
 * off-season. Most tests fill the user's roster, raise the off-season and draft events by hand,
 * and read the ticks, the item texts and the next-season button. Ticks are read by position:
 * draft, roster, payroll. The draft tick follows the draft-ended event, while the other two are
 * worked out from the user's team and the cap in force. The button is enabled when all three are
 * set.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "economy/ChecklistView.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "model/Contract.h"
#include "model/Player.h"
#include "model/RecordsFixture.h"
#include "model/Team.h"
#include "offseason/DraftSystem.h"
#include "offseason/FreeAgents.h"
#include "persistence/LocalSaveManager.h"
#include "season/LeagueSystem.h"
#include "support/GameSceneFixture.h"
#include "ui/HeadlessCanvasSet.h"
#include "ui/Navigation.h"

namespace cw {
namespace {

using ::testing::ElementsAre;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kUserTeamID = 0;
constexpr int kSalaryCap = 100000000;

// The user's team and one other in the off-season, the navigator over headless screens and the
// checklist. Screen openings and new seasons are recorded in one list, in order.
class ChecklistTest : public ::testing::Test {
protected:
    ChecklistTest() : play(Options()) {
        game->SetLoadData(SeasonStage::OffSeason, 0, 0, kUserTeamID);
        scene.Tick(kFrame);
        userTeam = std::make_shared<Team>(kUserTeamID, "Harbor Hawks", 60, PlayerList{});
        otherTeam = std::make_shared<Team>(1, "Pine Bluff Owls", 60, PlayerList{});
        league->SetTeams({userTeam, otherTeam}, 0, {});
        // Subscribed after the first frame, so a screen opened during that frame is not in the
        // list.
        subscriptions.push_back(Navigation::OnNewScreenOpened.Subscribe([this] {
            happenings.push_back("opened " +
                                 std::string(CanvasKeyName(*navigation->GetTopCanvas()->GetKey())));
        }));
    }

    // `count` players on the user's team whose salaries add up to `payroll`.
    void FillRoster(int count, int payroll) {
        for (int i = 0; i < count; ++i) {
            PlayerPtr player = testing::MakePlayer("Center", 60, kUserTeamID);
            // The first player takes the remainder of the division, so the sum is exact. For 15
            // players and 100000001, each gets 6666666 and the first gets 11 more. Without that
            // the payroll would come to 99999990, and the case one above the cap would wrongly
            // tick. With a count of 0 the loop body, and so the division, never runs.
            const int salary = payroll / count + (i == 0 ? payroll % count : 0);
            player->SetContract(Contract::WithTerms(salary, 3));
            userTeam->AddPlayer(player);
        }
    }

    // Raises just the event; the game's stage was already set by the load data in the constructor.
    void StartOffSeason() { GameManager::OnPostSeasonStarted.Raise(SeasonStage::OffSeason, 0); }
    // Announces the end without making a pick, so tests can set the draft tick on its own.
    void EndDraft() { DraftSystem::OnDraftEnded.Raise(); }

    std::vector<bool> Ticks() const { return checklist->GetChecklist(); }
    const ChecklistItem& Item(int index) const {
        return checklist->GetChecklistItems()[static_cast<size_t>(index)];
    }

    // The first frame after the game is loaded.
    static GameSceneOptions Options() {
        Config config = testing::UniformConfig();
        config.SalaryCap = kSalaryCap;
        config.ScheduleGenerator = std::make_shared<BasketballScheduleGenerator>();
        GameSceneOptions options = testing::PlayScene::Options(std::move(config));
        // The constructor sets the load data and then ticks the first frame itself, so that frame
        // already runs with the off-season stage.
        options.runFirstFrame = false;
        return options;
    }

    // Must stay the first member: the pointers below are initialised from it, and members are
    // initialised in the order they are declared.
    testing::PlayScene play;
    engine::Scene& scene = play.Scene().Scene();
    LeagueSystem* league = &play.League();
    Navigation* navigation = &play.Context().Navigator();
    GameManager* game = &play.Game();
    ChecklistView* checklist = &play.Context().Checklist();
    TeamPtr userTeam;
    TeamPtr otherTeam;
    std::vector<std::string> happenings;
    // Declared last, so it is destroyed before `happenings`, which the handlers write to.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(ChecklistTest, StartsUntickedWithTheNextSeasonDisabled) {
    EXPECT_THAT(Ticks(), ElementsAre(false, false, false));
    EXPECT_FALSE(checklist->IsNextSeasonButtonEnabled());
    // The press reports false and leaves the stage alone, so a caller need not check the button's
    // state first.
    EXPECT_FALSE(checklist->PressNextSeasonButton());
    EXPECT_EQ(game->GetSeasonStage(), SeasonStage::OffSeason);
}

TEST_F(ChecklistTest, RosterTicksFromFifteenPlayers) {
    struct Case {
        int players;
        bool ticked;
    };
    for (const Case& c : {Case{14, false}, Case{15, true}, Case{16, true}}) {
        // A new team per case, put back into the league under the same ID. With the old one the
        // rosters would add up: the second case would have 14 + 15 = 29 players.
        userTeam = std::make_shared<Team>(kUserTeamID, "Harbor Hawks", 60, PlayerList{});
        league->SetTeams({userTeam, otherTeam}, 0, {});
        // A million per player keeps the payroll at 14 to 16 million, far below the cap of 100
        // million.
        FillRoster(c.players, 1000000 * c.players);
        StartOffSeason();
        EXPECT_EQ(Ticks()[ChecklistView::kRosterItem], c.ticked) << c.players;
        EXPECT_EQ(Item(ChecklistView::kRosterItem).IsCheckmarkShown(), c.ticked) << c.players;
        EXPECT_EQ(Item(ChecklistView::kRosterItem).GetText(),
                  "Minimum of 15 players in team\n<size=50%><color=#FF9900>Currently " +
                      std::to_string(c.players));
    }
}

TEST_F(ChecklistTest, PayrollTicksUpToTheCapInForce) {
    struct Case {
        int payroll;
        int increases;
        bool ticked;
        const char* subtitle;
    };
    // The tick compares exact amounts while the text rounds to a tenth of a million. That is why a
    // payroll one above the cap shows the same "100.0M / 100.0M" as one at the cap, yet has no
    // tick.
    const std::vector<Case> cases = {
        {kSalaryCap, 0, true, "Currently 100.0M / 100.0M"},
        {kSalaryCap + 1, 0, false, "Currently 100.0M / 100.0M"},
        {120000000, 0, false, "Currently 120.0M / 100.0M"},
        {120000000, 1, true, "Currently 120.0M / 120.0M"},
        {139000000, 2, true, "Currently 139.0M / 140.0M"},
    };
    for (const Case& c : cases) {
        userTeam = std::make_shared<Team>(kUserTeamID, "Harbor Hawks", 60, PlayerList{});
        league->SetTeams({userTeam, otherTeam}, 0, {});
        FillRoster(15, c.payroll);
        // The game outlives the cases and keeps its increases. Without the reset the last case
        // would have three steps instead of two.
        game->ResetSalaryCapIncrease();
        for (int i = 0; i < c.increases; ++i) {
            // Repeated calls add up, and on the base cap: two steps give 140.0M, where compounding
            // 20% would give 144.0M.
            game->SetSalaryCapIncrease(GameManager::kSalaryCapIncreasePerPurchase, false);
        }
        // Asked for directly, so these cases do not depend on the cap change refreshing the
        // checklist by itself.
        checklist->CheckChecklist();
        EXPECT_EQ(Ticks()[ChecklistView::kPayrollItem], c.ticked) << c.payroll;
        EXPECT_EQ(Item(ChecklistView::kPayrollItem).GetText(),
                  std::string("Payroll under salary cap\n<size=50%><color=#FF9900>") + c.subtitle);
    }
}

TEST_F(ChecklistTest, ABoughtSalaryCapIncreaseTicksThePayrollAtOnce) {
    // 110 million against a cap of 100 million: over it now, but within the 120 million that one
    // increase allows.
    FillRoster(15, kSalaryCap + 10000000);
    StartOffSeason();
    EndDraft();
    ASSERT_THAT(Ticks(), ElementsAre(true, true, false));
    ASSERT_FALSE(checklist->IsNextSeasonButtonEnabled());

    // As the office's salary-cap control stores a purchase; no player moves.
    game->SetSalaryCapIncrease(GameManager::kSalaryCapIncreasePerPurchase, true);
    EXPECT_THAT(Ticks(), ElementsAre(true, true, true));
    EXPECT_TRUE(checklist->IsNextSeasonButtonEnabled());
}

TEST_F(ChecklistTest, NextSeasonStaysDisabledUntilTheDraftHasEnded) {
    FillRoster(15, kSalaryCap);
    StartOffSeason();
    EXPECT_THAT(Ticks(), ElementsAre(false, true, true));
    EXPECT_FALSE(checklist->IsNextSeasonButtonEnabled());

    EndDraft();

    EXPECT_THAT(Ticks(), ElementsAre(true, true, true));
    EXPECT_TRUE(checklist->IsNextSeasonButtonEnabled());
}

TEST_F(ChecklistTest, DraftLineOpensTheDraftUntilItIsComplete) {
    FillRoster(15, kSalaryCap);
    StartOffSeason();
    const ChecklistItem& draft = Item(ChecklistView::kDraftItem);
    // The draft line has no subtitle, but the size and colour tags are written all the same.
    EXPECT_EQ(draft.GetText(), "Complete the draft\n<size=50%><color=#FF9900>");
    ASSERT_EQ(draft.GetButtons().size(), 1u);
    EXPECT_TRUE(draft.GetButtons()[0].shown);
    EXPECT_TRUE(draft.GetButtons()[0].enabled);
    EXPECT_EQ(draft.GetButtons()[0].label, "Start draft");
    EXPECT_FALSE(draft.IsCheckmarkShown());
    EXPECT_TRUE(draft.PressButton(0));
    EXPECT_THAT(happenings, ElementsAre("opened Draft"));
    // In place of every other screen.
    EXPECT_EQ(navigation->GetOpenedCanvasses().size(), 1u);

    EndDraft();
    // Item() is called again here, so these checks do not rely on the reference taken before the
    // refresh.
    EXPECT_TRUE(Item(ChecklistView::kDraftItem).IsCheckmarkShown());
    EXPECT_FALSE(Item(ChecklistView::kDraftItem).GetButtons()[0].enabled);
    EXPECT_FALSE(Item(ChecklistView::kDraftItem).PressButton(0));
    // The other lines have no controls.
    EXPECT_FALSE(Item(ChecklistView::kRosterItem).GetButtons()[0].shown);
    EXPECT_FALSE(Item(ChecklistView::kPayrollItem).GetButtons()[0].shown);
}

TEST_F(ChecklistTest, NextSeasonClearsTheTicksThenStartsTheSeasonThenOpensTheMainMenu) {
    FillRoster(15, kSalaryCap);
    StartOffSeason();
    EndDraft();
    // Reads the ticks while the event is being raised, which shows that they are cleared before
    // the season starts and not after. All three are 0, although all three were set when the
    // button was pressed.
    subscriptions.push_back(GameManager::OnNewSeasonStarted.Subscribe([this] {
        const std::vector<bool> ticks = Ticks();
        happenings.push_back(std::string("new season, ticks ") + (ticks[0] ? "1" : "0") +
                             (ticks[1] ? "1" : "0") + (ticks[2] ? "1" : "0"));
    }));

    EXPECT_TRUE(checklist->PressNextSeasonButton());
    play.WaitUntilIdle();

    // The game state's own switch to the main menu comes first, the checklist's after it.
    EXPECT_THAT(happenings,
                ElementsAre("new season, ticks 000", "opened MainMenu", "opened MainMenu"));
    EXPECT_EQ(game->GetSeasonStage(), SeasonStage::RegularSeason);
    EXPECT_EQ(game->GetCurrentSeason(), 1);
}

TEST_F(ChecklistTest, AfterTheNewSeasonTheDraftIsUntickedAndTheControlDisabled) {
    FillRoster(15, kSalaryCap);
    StartOffSeason();
    EndDraft();
    // There is no wait after the press: the ticks, the button and the season number must have
    // changed by the time it returns.
    ASSERT_TRUE(checklist->PressNextSeasonButton());

    EXPECT_FALSE(Ticks()[ChecklistView::kDraftItem]);
    EXPECT_FALSE(Item(ChecklistView::kDraftItem).IsCheckmarkShown());
    EXPECT_FALSE(checklist->IsNextSeasonButtonEnabled());
    // A second press cannot start another season.
    EXPECT_FALSE(checklist->PressNextSeasonButton());
    EXPECT_EQ(game->GetCurrentSeason(), 1);
}

TEST_F(ChecklistTest, RefreshesWhenPlayersChangeTeamOrSignContracts) {
    // One player short, with 10 million of room. The signing below brings the team to 15 players
    // and exactly 100000000, which still ticks; the later contract adds 1 and takes the payroll
    // tick away.
    FillRoster(14, 90000000);
    StartOffSeason();
    EndDraft();
    EXPECT_THAT(Ticks(), ElementsAre(true, false, true));

    PlayerPtr signing = testing::MakePlayer("Center", 60, 1);
    signing->SetContract(Contract::WithTerms(10000000, 1));
    otherTeam->AddPlayer(signing);
    otherTeam->RemovePlayer(signing);
    // No event is raised by hand after the move, so the change of team itself has to refresh the
    // checklist.
    userTeam->AddPlayer(signing);
    EXPECT_THAT(Ticks(), ElementsAre(true, true, true));
    EXPECT_TRUE(checklist->IsNextSeasonButtonEnabled());

    signing->SignContract(10000001, 3);
    EXPECT_THAT(Ticks(), ElementsAre(true, true, false));
    EXPECT_FALSE(checklist->IsNextSeasonButtonEnabled());
}

TEST_F(ChecklistTest, SavedTicksAreCopiedByPositionAndRedrawnWhenTheGameIsLoaded) {
    FillRoster(15, kSalaryCap);
    // No event has been raised yet: adding the players was enough to tick the roster and the
    // payroll.
    ASSERT_THAT(Ticks(), ElementsAre(false, true, true));
    // Two ticks for three items: the first two positions are overwritten and the payroll keeps its
    // earlier true.
    checklist->SetChecklist({true, false});
    EXPECT_THAT(Ticks(), ElementsAre(true, false, true));
    // The loaded game's refresh draws the restored draft tick and the team's own state.
    LocalSaveManager::OnGameLoaded.Raise(SeasonStage::OffSeason, 0);
    EXPECT_THAT(Ticks(), ElementsAre(true, true, true));
    EXPECT_TRUE(Item(ChecklistView::kDraftItem).IsCheckmarkShown());
    EXPECT_TRUE(checklist->IsNextSeasonButtonEnabled());

    // A restored false tick disables the control at once.
    checklist->SetChecklist({false, true, true});
    EXPECT_FALSE(checklist->IsNextSeasonButtonEnabled());

    engine::LogCapture log;
    // The first three ticks are copied, the two beyond the last item are dropped, and the mismatch
    // is logged.
    checklist->SetChecklist({true, false, true, true, true});
    EXPECT_THAT(Ticks(), ElementsAre(true, false, true));
    EXPECT_TRUE(log.Contains("The saved checklist has 5 ticks for 3 items"));
}

TEST(ChecklistBeforeAGame, ChecksNothingWhileNoTeamIsPicked) {
    testing::PlayScene play(testing::UniformConfig());
    ChecklistView* checklist = &play.Context().Checklist();
    play.Scene().Scene().Tick(kFrame);
    // Starts after the first frame, so start-up messages cannot break the check for an empty log.
    engine::LogCapture log;
    GameManager::OnPostSeasonStarted.Raise(SeasonStage::OffSeason, 0);
    DraftSystem::OnDraftEnded.Raise();
    EXPECT_FALSE(log.Contains("Setting the checklist items"));
    EXPECT_TRUE(log.Lines().empty());
    // The draft tick needs just the event, so it is set even without a team. The other two need a
    // team to look at and stay false, which keeps the button disabled.
    EXPECT_THAT(checklist->GetChecklist(), ElementsAre(true, false, false));
    EXPECT_FALSE(checklist->IsNextSeasonButtonEnabled());
}

// A whole off-season in the start-up scene: the checklist opens unticked for the draft, the
// draft ends it, and its control starts the next season.
TEST(ChecklistPlay, TheOffSeasonIsGatedByTheDraftAndTheControlStartsTheNextSeason) {
    testing::PlayScene play(
        testing::PlayConfig(2, 1, std::make_shared<testing::ScriptedSimulator>()));
    play.ReadLeague(18);
    play.StartGame(0);
    for (int advances = 0; play.Game().GetSeasonStage() != SeasonStage::OffSeason; ++advances) {
        // Makes the test fail instead of looping forever if the off-season is never reached.
        ASSERT_LT(advances, 100);
        play.Advance();
    }
    ChecklistView& checklist = play.Context().Checklist();
    const TeamPtr userTeam = play.League().GetTeam(0);
    // Room under the cap, so that only the draft gates the season.
    play.Game().SetSalaryCapIncrease(1.0f, false);
    checklist.CheckChecklist();
    EXPECT_THAT(checklist.GetChecklist(), ElementsAre(false, true, true));
    EXPECT_FALSE(checklist.IsNextSeasonButtonEnabled());
    // A copy taken before the draft and the season change, to be looked up in the league at the
    // end. It must not be empty, or the final loop would pass without comparing a single player.
    const PlayerList freeAgents = play.Context().FreeAgency().GetFreeAgents();
    ASSERT_FALSE(freeAgents.empty());

    DraftSystem& draft = play.Context().Draft();
    for (int picks = 0; !draft.GetTeamPicks().empty(); ++picks) {
        ASSERT_LT(picks, 1000);
        draft.SimulatePick();
    }
    EXPECT_FALSE(checklist.GetChecklist()[ChecklistView::kDraftItem]);
    // Using up the picks does not end the draft. It takes one more call with the list empty, and
    // that call sets the tick.
    draft.SimulatePick();
    EXPECT_THAT(checklist.GetChecklist(), ElementsAre(true, true, true));
    ASSERT_TRUE(checklist.IsNextSeasonButtonEnabled());

    EXPECT_TRUE(checklist.PressNextSeasonButton());
    play.WaitUntilIdle();

    EXPECT_EQ(play.Game().GetSeasonStage(), SeasonStage::RegularSeason);
    EXPECT_EQ(play.Game().GetCurrentSeason(), 1);
    EXPECT_FALSE(checklist.GetChecklist()[ChecklistView::kDraftItem]);
    EXPECT_FALSE(checklist.IsNextSeasonButtonEnabled());
    EXPECT_EQ(play.Scene().Navigator().GetTopCanvas(),
              play.Scene().Navigator().GetCanvas(CanvasKey::MainMenu));
    // The free agents nobody signed have left the league.
    const PlayerList players = play.League().GetAllPlayers();
    for (const PlayerPtr& player : freeAgents) {
        // Compares pointers, so another player with the same name or rating would not count as a
        // match.
        EXPECT_EQ(std::count(players.begin(), players.end(), player), 0);
    }
}

}  // namespace
}  // namespace cw
