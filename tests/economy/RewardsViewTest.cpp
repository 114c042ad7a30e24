/*
 * Checks what happens after a ball is picked: the rewards screen opens after a delay and one
 * matching item lands in the user's inventory. The fixture builds a play scene whose main menu,
 * team and, by default, rewards canvasses are swapped for small ones that record the team or hand
 * the ball on. Tests either raise BallSystem::OnBallPicked and run frames past the delay, or call
 * SetDetails on the view directly. Results are read back from the GameManager, the navigator and
 * the view's own texts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "economy/BallItem.h"
#include "economy/BallSystem.h"
#include "economy/ItemDatabase.h"
#include "economy/RewardsView.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "model/RecordsFixture.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "support/GameSceneFixture.h"
#include "ui/Canvas.h"
#include "ui/HeadlessCanvasSet.h"
#include "ui/ISettable.h"
#include "ui/Navigation.h"

namespace cw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kFrame = 1.0f / 60.0f;
// Short enough to simulate in a few dozen frames; the tests check just before and just after it.
constexpr float kDelaySeconds = 0.5f;
// Given both to SetLoadData and to the Team the fixture makes, so the two must stay equal for that
// team to count as the user's.
constexpr int kUserTeamID = 4;

// One Gold item, so that a Gold ball always wins it, and two Silver ones.
constexpr const char* kItems =
    "7,Shoes,Gold,Golden Glide Mids,Three_Point_Shooting +3,Speed +2\n"
    "8,Shoes,Silver,Plain Runners,Speed +2\n"
    "9,Undershirt,Silver,Plain Tee,Passing +2";

// The rewards screen as the game builds it: it hands the ball it is opened with to the rewards
// logic.
class RewardsCanvas : public ui::Canvas {
public:
    RewardsCanvas() : ui::Canvas(CanvasKey::Rewards) {}
    ISettableBase* GetSettable() override { return view; }
    // Not owned. It is null until the fixture points it at the context's view, which exists only
    // once the play scene is built.
    RewardsView* view = nullptr;
};

// A screen that records the team it is opened for.
class TeamCanvas : public ui::Canvas, public ISettable<TeamPtr> {
public:
    explicit TeamCanvas(CanvasKey key) : ui::Canvas(key) {}
    // Appends instead of overwriting, so a check for exactly one team also shows that the screen
    // was not opened twice.
    void SetDetails(const TeamPtr& team) override { teams.push_back(team); }
    std::vector<TeamPtr> teams;
};

class RewardsTest : public ::testing::Test {
protected:
    // With rewardsScreenForwards false the headless set keeps its own rewards canvas, which is not
    // tied to the rewards view here.
    explicit RewardsTest(bool rewardsScreenForwards = true) {
        std::vector<ui::Canvas*> canvasses;
        for (ui::Canvas* canvas : headless.All()) {
            const CanvasKey key = *canvas->GetKey();
            const bool replaced = key == CanvasKey::MainMenu || key == CanvasKey::Team ||
                                  (rewardsScreenForwards && key == CanvasKey::Rewards);
            // Leaves out the stock canvas for each key that gets a replacement below, so the scene
            // never receives two canvasses for one key.
            if (!replaced) {
                canvasses.push_back(canvas);
            }
        }
        canvasses.push_back(&mainMenu);
        canvasses.push_back(&teamScreen);
        if (rewardsScreenForwards) {
            canvasses.push_back(&rewardsScreen);
        }
        GameSceneOptions options = testing::PlayScene::Options(testing::UniformConfig());
        options.canvasses = std::move(canvasses);
        // The first frame after the game is loaded and the catalogue read.
        options.runFirstFrame = false;
        play = std::make_unique<testing::PlayScene>(std::move(options));
        scene = &play->Scene().Scene();
        league = &play->League();
        navigation = &play->Context().Navigator();
        game = &play->Game();
        // Set before the first tick, so the first frame already runs with the regular season and
        // the user's team in place.
        game->SetLoadData(SeasonStage::RegularSeason, 0, 0, kUserTeamID);
        EXPECT_TRUE(
            play->Context().Items().InitializeItemDatabase(kItems, "test items").Complete());
        balls = &play->Context().Balls();
        rewards = &play->Context().Rewards();
        // Must come before a pick is raised, as the tests time their frames against this delay.
        rewards->SetSecondsToWaitForTransition(kDelaySeconds);
        rewardsScreen.view = rewards;
        // The first frame, held back by runFirstFrame above until the catalogue, the delay and the
        // view pointer were ready.
        scene->Tick(kFrame);
        play->WaitUntilIdle();
        userTeam = std::make_shared<Team>(kUserTeamID, "Harbor Hawks");
        league->SetTeams({userTeam}, 0, {});
    }

    // Each call makes a new object, which matters because the view tells balls apart by object and
    // not by type. The image path follows the type's name, such as "Balls/Gold".
    static BallItemPtr Ball(BallType type) {
        return std::make_shared<BallItem>(type, 1.0f, "Balls/" + std::string(BallTypeName(type)));
    }

    // Ticks whole frames until their sum reaches the given time, so it can overshoot by up to
    // about one frame. Checks near the delay therefore keep a margin of 0.1 s.
    void Frames(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            scene->Tick(kFrame);
        }
    }

    // Dereferences both the top canvas and its key, so a keyed canvas must be open.
    CanvasKey TopScreen() const { return *navigation->GetTopCanvas()->GetKey(); }

    // The canvasses are declared before play because the scene is given raw pointers to them;
    // members are destroyed in reverse order, so the scene goes first.
    ui::HeadlessCanvasSet headless;
    TeamCanvas mainMenu{CanvasKey::MainMenu};
    TeamCanvas teamScreen{CanvasKey::Team};
    RewardsCanvas rewardsScreen;
    std::unique_ptr<testing::PlayScene> play;
    engine::Scene* scene = nullptr;
    LeagueSystem* league = nullptr;
    Navigation* navigation = nullptr;
    GameManager* game = nullptr;
    BallSystem* balls = nullptr;
    RewardsView* rewards = nullptr;
    TeamPtr userTeam;
};

TEST_F(RewardsTest, PickOpensTheScreenAfterTheDelayAndAddsTheRewardOnce) {
    BallSystem::OnBallPicked.Raise(Ball(BallType::Gold));
    // Stops at about 0.4 s of the 0.5 s delay, when neither the item nor the screen may have
    // appeared.
    Frames(kDelaySeconds - 0.1f);
    EXPECT_THAT(game->GetItems(), IsEmpty());
    EXPECT_NE(TopScreen(), CanvasKey::Rewards);

    // Brings the total to about 0.6 s, just past the delay.
    Frames(0.2f);

    EXPECT_EQ(TopScreen(), CanvasKey::Rewards);
    ASSERT_EQ(game->GetItems().size(), 1u);
    const OwnedGameItem& owned = game->GetItems()[0];
    ASSERT_TRUE(rewards->GetReward().has_value());
    EXPECT_EQ(owned.GetItemID(), rewards->GetReward()->GetItemID());
    // The Gold row is first in the catalogue and has item ID 0; its leading 7 appears in the image
    // path instead.
    EXPECT_EQ(owned.GetItemID(), 0);
    EXPECT_EQ(owned.GetGamesRemaining(), 50);
    EXPECT_EQ(owned.GetAmountInInventory(), 1);
    EXPECT_EQ(rewards->GetBallImage(), "Balls/Gold");
    EXPECT_EQ(rewards->GetItemImage(), "Items/7");
    EXPECT_EQ(rewards->GetItemName(), "Golden Glide Mids");
    EXPECT_EQ(rewards->GetDurationText(), "50 games");
    // "Three_Point_Shooting +3" becomes "+3 Three Point Shooting": amount first, underscores as
    // spaces, and a line break after each boost, the last included.
    EXPECT_EQ(rewards->GetBoostsText(), "+3 Three Point Shooting\n+2 Speed\n");

    // Runs well beyond the delay, so a payout that repeats would show as a change in the
    // inventory.
    Frames(2.0f);
    EXPECT_EQ(game->GetItems().size(), 1u);
}

TEST_F(RewardsTest, TheSameBallIsRewardedOnceAndANewBallAgain) {
    const BallItemPtr ball = Ball(BallType::Gold);
    rewards->SetDetails(ball);
    rewards->SetDetails(ball);
    ASSERT_EQ(game->GetItems().size(), 1u);
    EXPECT_EQ(game->GetItems()[0].GetAmountInInventory(), 1);

    // A different object of the same type counts as a new ball. The catalogue has a single Gold
    // item, so the amount rises to 2 and no second entry appears.
    rewards->SetDetails(Ball(BallType::Gold));
    ASSERT_EQ(game->GetItems().size(), 1u);
    EXPECT_EQ(game->GetItems()[0].GetAmountInInventory(), 2);
}

TEST_F(RewardsTest, RewardIsOfTheBallsRarity) {
    // Either Silver item may be drawn, so the test repeats the draw and checks the rarity without
    // expecting a particular item.
    for (int i = 0; i < 20; ++i) {
        rewards->SetDetails(Ball(BallType::Silver));
        ASSERT_TRUE(rewards->GetReward().has_value());
        EXPECT_EQ(rewards->GetReward()->GetBallType(), BallType::Silver);
    }
    int owned = 0;
    for (const OwnedGameItem& item : game->GetItems()) {
        EXPECT_NE(item.GetItemID(), 0);
        // Amounts are summed because repeated draws stack: 20 rewards fit in at most two entries.
        owned += item.GetAmountInInventory();
    }
    EXPECT_EQ(owned, 20);
}

TEST_F(RewardsTest, NoItemOfTheRarityAddsNothing) {
    engine::LogCapture log;
    // The catalogue has no Ruby row, so the draw finds nothing; the view then holds no reward and
    // logs why.
    rewards->SetDetails(Ball(BallType::Ruby));
    EXPECT_THAT(game->GetItems(), IsEmpty());
    EXPECT_FALSE(rewards->GetReward().has_value());
    EXPECT_TRUE(log.Contains("No Ruby item could be drawn as the reward"));
}

TEST_F(RewardsTest, SpinAgainPreparesAndPaysOrOpensTheStore) {
    rewards->SetDetails(Ball(BallType::Gold));
    EXPECT_EQ(rewards->GetSpinAgainText(), "Spin again <color=\"white\">12 <sprite name=\"Gem\">");

    // One gem short of the price of 12: the ball game is still prepared, but the store opens and
    // the 11 gems stay.
    game->AddToGems(11);
    rewards->PressSpinAgain();
    play->WaitUntilIdle();
    EXPECT_EQ(balls->GetState(), BallGameState::Prepared);
    EXPECT_EQ(TopScreen(), CanvasKey::Store);
    EXPECT_EQ(game->GetGems(), 11);

    game->AddToGems(1);
    rewards->PressSpinAgain();
    play->WaitUntilIdle();
    EXPECT_EQ(TopScreen(), CanvasKey::BallGame);
    // The store opened by the first press is no longer in the stack under the ball game.
    EXPECT_EQ(navigation->GetOpenedCanvasses().size(), 1u);
    EXPECT_EQ(game->GetGems(), 0);
}

TEST_F(RewardsTest, MainMenuAndAssignItemOpenForTheUsersTeam) {
    rewards->SetDetails(Ball(BallType::Gold));
    rewards->PressAssignItem();
    play->WaitUntilIdle();
    EXPECT_EQ(TopScreen(), CanvasKey::Team);
    // Compares shared pointers, so the screen must receive the very team object given to the
    // league.
    EXPECT_THAT(teamScreen.teams, ElementsAre(userTeam));
    EXPECT_EQ(navigation->GetOpenedCanvasses().size(), 2u);

    rewards->PressMainMenu();
    play->WaitUntilIdle();
    EXPECT_EQ(TopScreen(), CanvasKey::MainMenu);
    EXPECT_THAT(mainMenu.teams, ElementsAre(userTeam));
}

// Without a rewards screen that takes the ball (a headless run) the prize is still collected.
class HeadlessRewardsTest : public RewardsTest {
protected:
    // Only the rewards canvas differs from the base fixture; the main menu and team screens are
    // still replaced.
    HeadlessRewardsTest() : RewardsTest(false) {}
};

TEST_F(HeadlessRewardsTest, PickStillAddsTheRewardOnce) {
    BallSystem::OnBallPicked.Raise(Ball(BallType::Gold));
    Frames(kDelaySeconds + 0.1f);
    EXPECT_EQ(TopScreen(), CanvasKey::Rewards);
    ASSERT_EQ(game->GetItems().size(), 1u);
    EXPECT_EQ(game->GetItems()[0].GetAmountInInventory(), 1);
}

}  // namespace
}  // namespace cw
