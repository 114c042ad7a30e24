#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "core/GameContext.h"
#include "model/Player.h"
#include "model/PlayerSkill.h"
#include "model/StartingLineup.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "sim/MatchObserver.h"
#include "support/GameSceneFixture.h"

namespace cw::testing {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr int kTeams = 6;
constexpr int kUser = 0;
// The order of a lineup's list, which is also the order of the five on court.
constexpr std::array<std::string_view, 5> kLineupListOrder = {
    kPowerForward, kSmallForward, kShootingGuard, kPointGuard, kCenter};

// What the simulator did in the week's matches, as a watcher sees it.
class Watcher final : public MatchObserver {
public:
    void OnMinutesCredited(int matchID, const Player& player, int) override {
        minuted[matchID].insert(player.GetPlayerID());
    }
    void OnActionCredited(int matchID, const Player& player, ResultAction action, int) override {
        actions[matchID].push_back({&player, action});
    }
    void OnPossessionPlayed(const PossessionRecord& record) override {
        possessions[record.matchID].push_back(record);
    }

    struct Action {
        const Player* player;
        ResultAction action;
    };
    std::map<int, std::set<std::string>> minuted;
    std::map<int, std::vector<Action>> actions;
    std::map<int, std::vector<PossessionRecord>> possessions;
};

// A started game of six teams with the real simulator, watched.
class SimulatorOrderTest : public ::testing::Test {
protected:
    SimulatorOrderTest() {
        play.ReadLeague(kTeams);
        play.StartGame(kUser);
        Simulator().SetObserver(&watcher);
    }
    ~SimulatorOrderTest() override { Simulator().SetObserver(nullptr); }

    MatchSimulator& Simulator() {
        return *play.Scene().Context().Configuration().GetCurrentConfig().MatchSimulator;
    }

    // Every player of the league rated 0 in every skill: every key the simulator draws is then
    // 0 times its factor, so every choice by key is a tie.
    void RateEveryoneZero() {
        for (const TeamPtr& team : play.League().GetTeamsSortedByID()) {
            for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
                std::vector<PlayerSkill> skills;
                for (int i = 0; i < kBasketballSkillCount; ++i) {
                    skills.emplace_back(static_cast<Skill>(i), 0);
                }
                player->SetSkills(std::move(skills));
                player->CalculateRatingForPosition();
            }
        }
    }

    // The matches of the week just played that the user's team is not in: both sides choose by
    // rating.
    std::vector<MatchPtr> ComputerMatchesOfTheWeek() {
        std::vector<MatchPtr> matches;
        for (const MatchPtr& match :
             play.League().GetMatchesFromWeek(play.Game().GetCurrentWeek())) {
            if (match->GetMatchStatus() && !match->IsMyTeamMatch(kUser)) {
                matches.push_back(match);
            }
        }
        return matches;
    }

    // The first player of each position in roster order, in the order of the lineup's list.
    static std::vector<std::string> FirstOfEachPosition(const Team& team) {
        std::vector<std::string> ids;
        for (const std::string_view position : kLineupListOrder) {
            for (const PlayerPtr& player : team.GetPlayersFromTeam()) {
                if (player->GetPosition() == position) {
                    ids.push_back(player->GetPlayerID());
                    break;
                }
            }
        }
        return ids;
    }

    PlayScene play{PlayConfig(4, 1)};
    Watcher watcher;
};

// The home team has the ball first, in every match.
TEST_F(SimulatorOrderTest, TheHomeTeamHasTheFirstPossession) {
    play.Advance();
    const MatchList week = play.League().GetMatchesFromWeek(play.Game().GetCurrentWeek());
    ASSERT_FALSE(week.empty());
    for (const MatchPtr& match : week) {
        SCOPED_TRACE(::testing::Message() << "match " << match->GetMatchID());
        const auto& possessions = watcher.possessions[match->GetMatchID()];
        ASSERT_FALSE(possessions.empty());
        EXPECT_EQ(possessions.front().attackingTeamID, match->GetHomeTeamID());
        EXPECT_EQ(possessions.front().homeTeamID, match->GetHomeTeamID());
    }
}

// Where candidates have equal keys, the first in roster order wins: the lineup's player of
// each position (the team's own rule and the simulator's redraw), the ball handler and the
// defender (the best of the five on court) and the rebounder.
TEST_F(SimulatorOrderTest, OnATieTheFirstInRosterOrderWins) {
    RateEveryoneZero();
    // The team's own rule, as the computer teams set their lineup.
    for (const TeamPtr& team : play.League().GetTeamsSortedByID()) {
        if (team->GetTeamID() == kUser) {
            continue;
        }
        SCOPED_TRACE(team->GetTeamName());
        for (int draw = 0; draw < 20; ++draw) {
            team->GenerateLineup();
            ASSERT_EQ(team->GetLineup(), FirstOfEachPosition(*team));
        }
    }

    // The week's development runs when the week is advanced, before its matches are played: the
    // ratings are set to 0 again after it.
    const engine::Subscription afterDevelopment = GameManager::OnAdvance.Subscribe(
        [this](SeasonStage, int) { RateEveryoneZero(); });
    play.Advance();
    const std::vector<MatchPtr> matches = ComputerMatchesOfTheWeek();
    ASSERT_FALSE(matches.empty());
    for (const MatchPtr& match : matches) {
        SCOPED_TRACE(::testing::Message() << "match " << match->GetMatchID());
        const TeamPtr home = play.League().GetTeam(match->GetHomeTeamID());
        const TeamPtr away = play.League().GetTeam(match->GetAwayTeamID());
        // The simulator's redraw: the same five all match long.
        std::set<std::string> expectedOnCourt;
        for (const TeamPtr& team : {home, away}) {
            for (const std::string& id : FirstOfEachPosition(*team)) {
                expectedOnCourt.insert(id);
            }
        }
        EXPECT_EQ(watcher.minuted[match->GetMatchID()], expectedOnCourt);
        EXPECT_EQ(home->GetLineup(), FirstOfEachPosition(*home));
        EXPECT_EQ(away->GetLineup(), FirstOfEachPosition(*away));

        // Every choice among the five on court goes to the first of them, the power forward.
        const std::set<std::string> firstOnCourt = {FirstOfEachPosition(*home).front(),
                                                    FirstOfEachPosition(*away).front()};
        std::map<ResultAction, int> credited;
        std::vector<std::string> others;
        for (const Watcher::Action& action : watcher.actions[match->GetMatchID()]) {
            ++credited[action.action];
            if (!firstOnCourt.contains(action.player->GetPlayerID())) {
                others.push_back(action.player->GetFullName() + " " +
                                 std::to_string(static_cast<int>(action.action)));
            }
        }
        EXPECT_THAT(others, IsEmpty());
        // Each kind of choice was made in the match: handler, defender and rebounder.
        EXPECT_GT(credited[ResultAction::Pass], 0);
        EXPECT_GT(credited[ResultAction::Steal] + credited[ResultAction::Block], 0);
        EXPECT_GT(credited[ResultAction::Rebound], 0);
    }
}

}  // namespace
}  // namespace cw::testing
