#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <thread>

#include <map>
#include <sstream>
#include <string>

#include "economy/ForceWinToggle.h"
#include "persistence/CloudSaveManager.h"
#include "engine/Random.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/Team.h"
#include "persistence/SaveTestSupport.h"
#include "sim/PlayByPlay.h"
#include "ui/MatchOptionsModel.h"
#include "ui/MatchScreenModel.h"
#include "ui/Navigation.h"
#include "ui/Notification.h"

namespace cw::testing {
namespace {

// The wallet of every run: the welcome gift reaches only the first run on a device, and the
// wallet is part of the state a week starts from.
constexpr int kGems = 100;

// Minutes, points, assists and rebounds by player ID.
using BoxScore = std::map<std::string, std::array<int, 4>>;

struct Outcome {
    int homePoints = 0;
    int awayPoints = 0;
    BoxScore box;
};

// The user's match of the week just played, from the league and the players' records.
Outcome PlayedMatch(SaveRun& run) {
    Outcome outcome;
    MatchPtr played;
    for (const MatchPtr& match : run.League().GetMatchesFromWeek(run.Game().GetCurrentWeek())) {
        if (match->IsMyTeamMatch(run.Game().GetTeamID())) {
            played = match;
        }
    }
    EXPECT_NE(played, nullptr);
    if (played == nullptr || !played->GetMatchStatus()) {
        ADD_FAILURE() << "the user's match was not played";
        return outcome;
    }
    std::tie(outcome.homePoints, outcome.awayPoints) = played->GetScore();
    for (int teamID : {played->GetHomeTeamID(), played->GetAwayTeamID()}) {
        for (const PlayerPtr& player : run.League().GetTeam(teamID)->GetPlayersFromTeam()) {
            const auto& records = player->GetLatestSeason()->GetMatchStats();
            if (!records.empty() && records.back().GetMatchID() == played->GetMatchID()) {
                const PlayerMatchStats& r = records.back();
                outcome.box[player->GetPlayerID()] = {r.GetTotal(Stat::Minutes), r.GetPoints(),
                                                      r.GetTotal(Stat::Assists),
                                                      r.GetTotal(Stat::Rebounds)};
            }
        }
    }
    return outcome;
}

BoxScore BoxOf(const MatchRecording& recording) {
    BoxScore box;
    for (int teamID : {recording.GetHomeTeamID(), recording.GetAwayTeamID()}) {
        for (const auto& line : recording.BoxScoreAfter(recording.GetPossessions().size(), teamID)) {
            box[line.player->GetPlayerID()] = {line.minutes, line.points, line.assists,
                                               line.rebounds};
        }
    }
    return box;
}

// A game saved the week before a match of the user's team; each test loads it into a fresh
// run, so both ways of playing start from exactly the same state and the same draws.
class MatchWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        {
            SaveRun first;
            first.StartNewGame();
            first.AdvanceUntil([&] { return first.League().HasNextGame(0); });
            first.SaveTo(slot);
        }
        // The saved game and the account beside it (gems, items) are the state; every run
        // starts from a copy of both.
        for (const auto& entry : std::filesystem::directory_iterator(data.Folder())) {
            saved[entry.path().string()] = ReadFile(entry.path().string());
        }
    }

    // The user's next match watched from the match options and played to its end: its
    // recording, null when there is none.
    static MatchRecordingPtr WatchNextMatch(SaveRun& run) {
        MatchOptionsModel options(run.play.Scene().Context());
        options.Open();
        options.PressWatch();
        run.play.WaitUntilIdle();
        return options.Watch().LastRecording();
    }

    // A new run of the game on the saved state, loaded as the save slots screen loads it; the
    // services have started and the shared generator is in a fixed state. The seed comes before
    // the scene: a load draws the game's fresh draft class, and its prospects develop with the
    // week, so a seed given only after the load would leave the class to earlier draws.
    std::unique_ptr<SaveRun> Load() {
        for (const auto& [path, text] : saved) {
            WriteFile(path, text);
        }
        engine::Random::Seed(20261224);
        auto run = std::make_unique<SaveRun>();
        run->ReadStartUpLeague();
        const LoadResult loaded = run->Saves().LoadGame(slot);
        EXPECT_TRUE(loaded.Loaded()) << loaded.error;
        const CloudSaveManager& account = run->play.Scene().Context().CloudSaves();
        for (int frame = 0; frame < 2000 && (frame < 30 || account.GetAccountState() ==
                                                             CloudSaveManager::AccountState::Loading ||
                                             account.GetAccountState() ==
                                                 CloudSaveManager::AccountState::NotLoaded);
             ++frame) {
            run->play.Scene().Scene().Tick(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(account.GetAccountState(), CloudSaveManager::AccountState::Loaded);
        GameManager& game = run->Game();
        game.AddToGems(kGems - game.GetGems());
        engine::Random::Seed(20261224);
        return run;
    }

    TemporaryDataDirectory data;
    const std::string slot = data.File("courtwise_0");
    std::map<std::string, std::string> saved;
};

TEST_F(MatchWatchTest, WatchingAMatchEndsExactlyAsSimulatingIt) {
    Outcome simulated;
    {
        std::unique_ptr<SaveRun> loaded = Load();
        SaveRun& run = *loaded;
        MatchOptionsModel options(run.play.Scene().Context());
        options.Open();
        options.PressSimulate();
        run.play.WaitUntilIdle();
        Navigation& navigator = run.play.Scene().Navigator();
        ASSERT_EQ(navigator.GetTopCanvas(), navigator.GetCanvas(CanvasKey::MatchResult));
        simulated = PlayedMatch(run);
    }
    ASSERT_FALSE(simulated.box.empty());

    std::unique_ptr<SaveRun> loaded = Load();
    SaveRun& run = *loaded;
    MatchOptionsModel options(run.play.Scene().Context());
    options.Open();
    ASSERT_TRUE(options.WatchControl().enabled);
    options.PressWatch();
    EXPECT_FALSE(options.SimulateControl().enabled) << "one week at a time";
    run.play.WaitUntilIdle();
    const Outcome watched = PlayedMatch(run);
    EXPECT_EQ(watched.homePoints, simulated.homePoints);
    EXPECT_EQ(watched.awayPoints, simulated.awayPoints);
    EXPECT_EQ(watched.box, simulated.box);

    // The live view opens over the result, with a recording of that same match.
    Navigation& navigator = run.play.Scene().Navigator();
    ASSERT_EQ(navigator.GetTopCanvas(), navigator.GetCanvas(CanvasKey::Match));
    const auto& stack = navigator.GetOpenedCanvasses();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[0], navigator.GetCanvas(CanvasKey::MatchResult));
    const MatchRecordingPtr recording = options.Watch().LastRecording();
    ASSERT_NE(recording, nullptr);
    EXPECT_FALSE(options.Watch().IsRecording());
    EXPECT_EQ(recording->GetFinalScore(), std::make_pair(watched.homePoints, watched.awayPoints));
    EXPECT_EQ(BoxOf(*recording), watched.box);
    const TeamPtr user = run.UserTeam();
    EXPECT_TRUE(recording->GetHomeTeamID() == user->GetTeamID() ||
                recording->GetAwayTeamID() == user->GetTeamID());
    EXPECT_EQ(recording->GetHomeTeamName(),
              run.League().GetTeam(recording->GetHomeTeamID())->GetTeamName());
}

TEST_F(MatchWatchTest, TheLiveViewRevealsThePossessionsAndItsBoxScoreFills) {
    std::unique_ptr<SaveRun> loaded = Load();
    SaveRun& run = *loaded;
    const MatchRecordingPtr recording = WatchNextMatch(run);
    ASSERT_NE(recording, nullptr);
    const size_t total = recording->GetPossessions().size();
    ASSERT_GT(total, 100u);

    MatchScreenModel live(run.play.Scene().Context());
    live.SetRecording(recording);
    EXPECT_EQ(live.HomeScoreText(), "0");
    EXPECT_EQ(live.PeriodText(), "Q1");
    EXPECT_EQ(live.ClockText(), "12:00");
    EXPECT_EQ(live.OnCourt(recording->GetHomeTeamID()).size(), 5u);
    EXPECT_TRUE(live.Feed().empty());
    EXPECT_EQ(live.SkipText(), "Skip to result");

    // One possession a second at normal speed, four at the fast speed.
    live.Advance(2.5f);
    EXPECT_EQ(live.Revealed(), 2u);
    live.SetSpeed(MatchScreenModel::Speed::Fast);
    live.Advance(1.0f);
    EXPECT_EQ(live.Revealed(), 6u);
    const auto& sixth = recording->GetPossessions()[5];
    EXPECT_EQ(live.HomeScoreText(), std::to_string(sixth.homePoints));
    EXPECT_EQ(live.AwayScoreText(), std::to_string(sixth.awayPoints));
    EXPECT_EQ(live.ClockText(), PlayByPlay::ClockText(sixth.secondsLeft));
    ASSERT_EQ(live.Feed().size(), 6u);
    EXPECT_EQ(live.Feed().front(), recording->Line(5));

    // The box score grows with the match and ends as the players' records.
    int pointsSoFar = 0;
    for (const auto& row : live.BoxScore(recording->GetHomeTeamID())) {
        pointsSoFar += static_cast<int>(row.stats[1]);
    }
    EXPECT_EQ(pointsSoFar, sixth.homePoints);

    // The scene's frames drive the playback too.
    const size_t before = live.Revealed();
    for (int frame = 0; frame < 60; ++frame) {
        run.play.Scene().Scene().Tick(1.0f / 60.0f);
    }
    EXPECT_GT(live.Revealed(), before);

    live.PlayToEnd();
    EXPECT_TRUE(live.IsFinished());
    EXPECT_EQ(live.SkipText(), "Go to result");
    const auto [home, away] = recording->GetFinalScore();
    EXPECT_EQ(live.HomeScoreText(), std::to_string(home));
    EXPECT_EQ(live.AwayScoreText(), std::to_string(away));
    const Outcome final = PlayedMatch(run);
    for (int teamID : {recording->GetHomeTeamID(), recording->GetAwayTeamID()}) {
        const auto rows = live.BoxScore(teamID);
        for (size_t k = 0; k < rows.size(); ++k) {
            const auto& expected = final.box.at(rows[k].player->GetPlayerID());
            EXPECT_EQ(std::vector<float>(rows[k].stats.begin(), rows[k].stats.begin() + 4),
                      (std::vector<float>{static_cast<float>(expected[0]),
                                                         static_cast<float>(expected[1]),
                                                         static_cast<float>(expected[2]),
                                                         static_cast<float>(expected[3])}));
            if (k > 0) {
                EXPECT_GE(rows[k - 1].stats[0], rows[k].stats[0]) << "most minutes first";
            }
        }
    }

    // Skipping closes the live view and leaves the result.
    live.PressSkip();
    Navigation& navigator = run.play.Scene().Navigator();
    EXPECT_EQ(navigator.GetTopCanvas(), navigator.GetCanvas(CanvasKey::MatchResult));
}

TEST_F(MatchWatchTest, ThePlayByPlaySaysWhoDidWhat) {
    std::unique_ptr<SaveRun> loaded = Load();
    SaveRun& run = *loaded;
    const MatchRecordingPtr recording = WatchNextMatch(run);
    ASSERT_NE(recording, nullptr);
    int assisted = 0;
    int rebounds = 0;
    for (size_t i = 0; i < recording->GetPossessions().size(); ++i) {
        const auto& p = recording->GetPossessions()[i];
        ASSERT_NE(p.credited, nullptr);
        const std::string name = p.credited->GetFullName();
        const std::string line = recording->Line(i);
        EXPECT_EQ(line.rfind(PlayByPlay::PeriodText(p.period) + " " +
                                 PlayByPlay::ClockText(p.secondsLeft) + "  " +
                                 std::to_string(p.homePoints) + "-" + std::to_string(p.awayPoints) +
                                 "  ",
                             0),
                  0u)
            << line;
        switch (p.action) {
            case ResultAction::ThreePointerMade:
                EXPECT_EQ(p.text.rfind(name + " hits a three-pointer", 0), 0u) << p.text;
                break;
            case ResultAction::TwoPointerMade:
                EXPECT_EQ(p.text.rfind(name + " hits a two-pointer", 0), 0u) << p.text;
                break;
            case ResultAction::TwoPointerMissed:
            case ResultAction::ThreePointerMissed:
                EXPECT_EQ(p.text.rfind(name + " misses a ", 0), 0u) << p.text;
                ASSERT_NE(p.rebounder, nullptr);
                EXPECT_NE(p.text.find(p.rebounder->GetFullName() + " grabs the "),
                          std::string::npos);
                ++rebounds;
                break;
            case ResultAction::Steal:
                EXPECT_EQ(p.text, name + " steals the ball");
                break;
            case ResultAction::Block:
                EXPECT_EQ(p.text, name + " blocks the shot");
                break;
            default:
                EXPECT_NE(p.text.find("run out the shot clock"), std::string::npos) << p.text;
        }
        if (p.assistedBy != nullptr) {
            ++assisted;
            EXPECT_GT(PointsForResult(p.action), 0);
            EXPECT_EQ(p.assistedBy->GetTeamID(), p.credited->GetTeamID());
            EXPECT_NE(p.text.find(", assisted by " + p.assistedBy->GetFullName()),
                      std::string::npos);
        }
    }
    EXPECT_GT(assisted, 0);
    EXPECT_GT(rebounds, 0);
    EXPECT_EQ(PlayByPlay::ClockText(61), "1:01");
    EXPECT_EQ(PlayByPlay::ClockText(-4), "0:00");
}

TEST_F(MatchWatchTest, ForceWinIsBoughtAndRefundedFromTheOptions) {
    std::unique_ptr<SaveRun> loaded = Load();
    SaveRun& run = *loaded;
    GameManager& game = run.Game();
    game.SetGems(500, false);
    MatchOptionsModel options(run.play.Scene().Context());
    options.Open();
    EXPECT_EQ(options.ForceWinText(), "Force win   <color=\"white\"> 78 <sprite name=\"Gem\">");
    EXPECT_FALSE(options.ForceWinTicked());
    options.PressForceWin();
    EXPECT_TRUE(options.ForceWinTicked());
    EXPECT_TRUE(game.GetCurrentForceWinState());
    EXPECT_EQ(game.GetGems(), 500 - 78);
    options.PressForceWin();
    EXPECT_FALSE(options.ForceWinTicked());
    EXPECT_EQ(game.GetGems(), 500);

    // Without the gems the store opens and nothing is bought.
    game.AddToGems(10 - game.GetGems());
    options.PressForceWin();
    EXPECT_FALSE(game.GetCurrentForceWinState());
    EXPECT_EQ(game.GetGems(), 10);
    run.play.WaitUntilIdle();
    Navigation& navigator = run.play.Scene().Navigator();
    EXPECT_EQ(navigator.GetTopCanvas(), navigator.GetCanvas(CanvasKey::Store));

    // A game without a store screen says why nothing was bought.
    navigator.UnregisterCanvas(*navigator.GetCanvas(CanvasKey::Store));
    options.PressForceWin();
    EXPECT_FALSE(game.GetCurrentForceWinState());
    EXPECT_EQ(run.play.Scene().Context().Notifications().GetText(),
              "Not enough gems to force a win: it costs 78, you have 10");
}

}  // namespace
}  // namespace cw::testing
