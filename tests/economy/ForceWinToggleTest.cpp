/*
 * Checks how a forced win is bought with gems, refunded when switched off and used up by the
 * user's next match. The fixture's tests press the toggle and book matches by hand, then compare
 * the game's flag and gem balance with what the toggle shows. The last test runs a whole play
 * scene instead, where a recording simulator notes the team that the match conditions favour. Both
 * ways start from an empty gem balance and a price of 78, so the expected balances follow from
 * what a test adds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "core/MatchSimulator.h"
#include "economy/ForceWinToggle.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "model/RecordsFixture.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "season/MatchBooking.h"
#include "services/FakeRemoteConfigService.h"
#include "services/Services.h"
#include "support/GameSceneFixture.h"
#include "ui/HeadlessCanvasSet.h"
#include "ui/Navigation.h"

namespace cw {
namespace {

using ::testing::ElementsAre;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kUserTeamID = 0;

// Three name-only teams, the user's first, in the regular season; the navigator over headless
// screens, a remote configuration the test controls, and the toggle.
class ForceWinTest : public ::testing::Test {
protected:
    // The first frame is held back by Options, so the load data can be set before the Tick that
    // runs it. The teams are handed to the league only after that frame.
    ForceWinTest() : play(Options(remote)) {
        game->SetLoadData(SeasonStage::RegularSeason, 0, 3, kUserTeamID);
        scene.Tick(kFrame);
        TeamList teams;
        for (int id = 0; id < 3; ++id) {
            teams.push_back(std::make_shared<Team>(id, "Team " + std::to_string(id)));
        }
        league->SetTeams(teams, 0, {});
    }

    // Books the match straight into the two teams without simulating it, so a change in the forced
    // win comes from the booking alone. The teams must be among the three set up, with IDs 0 to 2.
    void Play(int home, int away) {
        Match match(nextMatchID++, 3, home, away);
        MatchBooking::Book(match, testing::ScoredResult(match, 0, 0), *league->GetTeam(home),
                           *league->GetTeam(away), MatchBooking::Standings::Count);
    }

    // Setting the values only prepares what the fake will deliver; the fetch brings them in, and a
    // frame passes before the caller looks at the new price.
    void SetRemoteCost(int cost) {
        remote->SetRemoteValues({{"forcewin_cost", cost}});
        services->RemoteConfig().FetchConfigs({}, {});
        scene.Tick(kFrame);
    }

    // Needs an open canvas that has a key, since both results are dereferenced unchecked.
    CanvasKey TopScreen() const { return *navigation->GetTopCanvas()->GetKey(); }

    // A remote configuration the test controls, and the first frame after the game is loaded.
    static GameSceneOptions Options(FakeRemoteConfigService*& remote) {
        GameSceneOptions options = testing::PlayScene::Options(testing::UniformConfig());
        options.runFirstFrame = false;
        // The lambda keeps a reference to the caller's pointer and fills it when the services are
        // configured, so that pointer must still exist then. The raw pointer is taken before the
        // move, because the services own the fake afterwards.
        options.configureServices = [&remote](Services& services) {
            auto fake = std::make_unique<FakeRemoteConfigService>(*services.GetScene());
            remote = fake.get();
            services.SetRemoteConfig(std::move(fake));
        };
        return options;
    }

    // Must stay declared before play: members are initialised in order, and building play writes
    // the fake's address here. Declared later, its own initialiser would set it back to null.
    FakeRemoteConfigService* remote = nullptr;
    testing::PlayScene play;
    // This and the pointers below are taken from play, so they have to follow it in the
    // declaration order.
    engine::Scene& scene = play.Scene().Scene();
    Services* services = &play.Scene().ServiceHub();
    LeagueSystem* league = &play.League();
    Navigation* navigation = &play.Context().Navigator();
    GameManager* game = &play.Game();
    ForceWinToggle* toggle = &play.Context().ForceWin();
    int nextMatchID = 0;
};

TEST_F(ForceWinTest, LabelShowsTheCostWhenFirstShown) {
    EXPECT_EQ(toggle->GetForceWinText(), "Force win   <color=\"white\"> 78 <sprite name=\"Gem\">");
    EXPECT_FALSE(toggle->IsCheckmarkShown());
}

TEST_F(ForceWinTest, OnAndOffAgainLeavesTheBalanceUnchanged) {
    game->AddToGems(100);

    toggle->ToggleForceWin();
    EXPECT_TRUE(game->GetCurrentForceWinState());
    EXPECT_TRUE(toggle->IsCheckmarkShown());
    // 100 gems less the price of 78 leaves 22; switching off puts the 78 back.
    EXPECT_EQ(game->GetGems(), 22);

    toggle->ToggleForceWin();
    EXPECT_FALSE(game->GetCurrentForceWinState());
    EXPECT_FALSE(toggle->IsCheckmarkShown());
    EXPECT_EQ(game->GetGems(), 100);
}

TEST_F(ForceWinTest, CostIsPayableToTheLastGemAndOneShortOpensTheStore) {
    struct Case {
        int gems;
        bool bought;
        int gemsAfter;
    };
    for (const Case& c : {Case{78, true, 0}, Case{77, false, 77}}) {
        // The first case leaves the forced win on, and another press would then switch it off
        // instead of trying to buy.
        toggle->UpdateForceWinToggle(false);
        // Adding the difference gives the exact balance whatever the previous case left: after the
        // first case that is 77 - 0 = 77, one short of the price.
        game->AddToGems(c.gems - game->GetGems());
        // Puts a known screen on top, so that the Store seen afterwards can only come from the
        // press.
        navigation->GoToScreen(Presentation::Replace, CanvasKey::MainMenu);
        play.WaitUntilIdle();

        toggle->ToggleForceWin();
        play.WaitUntilIdle();

        EXPECT_EQ(game->GetCurrentForceWinState(), c.bought) << c.gems;
        EXPECT_EQ(toggle->IsCheckmarkShown(), c.bought) << c.gems;
        EXPECT_EQ(game->GetGems(), c.gemsAfter) << c.gems;
        EXPECT_EQ(TopScreen(), c.bought ? CanvasKey::MainMenu : CanvasKey::Store) << c.gems;
    }
    // The store opens over the screen the toggle is on.
    EXPECT_EQ(navigation->GetOpenedCanvasses().size(), 2u);
}

TEST_F(ForceWinTest, OnlyTheUsersTeamsNextMatchClearsIt) {
    game->AddToGems(78);
    toggle->ToggleForceWin();

    // Team 0 does not play here, so the forced win has to survive the booking.
    Play(1, 2);
    EXPECT_TRUE(game->GetCurrentForceWinState());
    EXPECT_TRUE(toggle->IsCheckmarkShown());

    Play(2, kUserTeamID);
    EXPECT_FALSE(game->GetCurrentForceWinState());
    EXPECT_FALSE(toggle->IsCheckmarkShown());
    // A used forced win is not refunded, and switching on again costs again.
    EXPECT_EQ(game->GetGems(), 0);
    // The balance is 0, so this press can turn the forced win on only if something had been left
    // over from the first purchase.
    toggle->ToggleForceWin();
    EXPECT_FALSE(game->GetCurrentForceWinState());
}

TEST_F(ForceWinTest, HomeMatchOfTheUsersTeamClearsItToo) {
    game->AddToGems(78);
    toggle->ToggleForceWin();
    Play(kUserTeamID, 1);
    EXPECT_FALSE(game->GetCurrentForceWinState());
}

TEST_F(ForceWinTest, SwitchingOffRefundsWhatWasPaidEvenAfterThePriceChanged) {
    game->AddToGems(100);
    toggle->ToggleForceWin();
    ASSERT_EQ(game->GetGems(), 22);

    // 78 was paid and the price is now 60. A refund at the new price would give 22 + 60 = 82; the
    // expected 100 is 22 + 78. The next purchase then costs 60 and leaves 40.
    SetRemoteCost(60);
    toggle->ToggleForceWin();

    EXPECT_EQ(game->GetGems(), 100);
    EXPECT_EQ(toggle->GetForceWinText(), "Force win   <color=\"white\"> 60 <sprite name=\"Gem\">");
    toggle->ToggleForceWin();
    EXPECT_EQ(game->GetGems(), 40);
}

// Plays every match as a home win, as the scripted simulator does, and records for each whether
// the user's team played in it and which team it was asked to favour.
class RecordingSimulator final : public MatchSimulator {
public:
    struct Played {
        bool usersTeam;
        int teamToForceWin;
    };

    explicit RecordingSimulator(int userTeamID) : _userTeamID(userTeamID) {}

    // Records the conditions before handing the same input on, so the scripted result is not
    // affected by the recording.
    MatchResult PlayMatch(const MatchInput& input) override {
        played.push_back(
            {input.match.IsMyTeamMatch(_userTeamID), input.conditions.teamToForceWin});
        return _scripted.PlayMatch(input);
    }

    // False for an empty record, which lets the loops below start over after the record is
    // cleared.
    bool UsersTeamHasPlayed() const {
        return std::any_of(played.begin(), played.end(),
                           [](const Played& match) { return match.usersTeam; });
    }

    std::vector<Played> played;

private:
    int _userTeamID;
    testing::ScriptedSimulator _scripted;
};

// In the start-up scene: the matches up to the user's next one are played with the user's team
// favoured, that match uses the forced win up, and the following ones favour nobody.
TEST(ForceWinPlay, TheUsersNextMatchIsForcedAndOnlyThatOne) {
    constexpr int kUser = 2;
    // Shared, because the configuration takes the simulator while the test goes on reading its
    // record.
    auto simulator = std::make_shared<RecordingSimulator>(kUser);
    testing::PlayScene play(testing::PlayConfig(8, 1, simulator));
    play.ReadLeague(4);
    play.StartGame(kUser);
    play.Game().AddToGems(78);
    play.Context().ForceWin().ToggleForceWin();
    ASSERT_TRUE(play.Game().GetCurrentForceWinState());

    // Advances until a match of the user's team has been recorded. The limit of 20 makes the test
    // fail rather than loop for ever if that match never comes.
    for (int advances = 0; !simulator->UsersTeamHasPlayed(); ++advances) {
        ASSERT_LT(advances, 20);
        play.Advance();
    }
    // The record also holds matches between other teams played on the way; they carry the user's
    // team ID too.
    for (const RecordingSimulator::Played& match : simulator->played) {
        EXPECT_EQ(match.teamToForceWin, kUser);
    }
    EXPECT_FALSE(play.Game().GetCurrentForceWinState());
    EXPECT_FALSE(play.Context().ForceWin().IsCheckmarkShown());

    // Without this the earlier match of the user's team would still be found, and the second loop
    // would end before advancing at all.
    simulator->played.clear();
    for (int advances = 0; !simulator->UsersTeamHasPlayed(); ++advances) {
        ASSERT_LT(advances, 20);
        play.Advance();
    }
    for (const RecordingSimulator::Played& match : simulator->played) {
        // -1 stands for no favoured team.
        EXPECT_EQ(match.teamToForceWin, -1);
    }
    // The 78 gems were spent once: nothing came back when the forced win was used, and nothing
    // more was charged.
    EXPECT_EQ(play.Game().GetGems(), 0);
}

}  // namespace
}  // namespace cw
