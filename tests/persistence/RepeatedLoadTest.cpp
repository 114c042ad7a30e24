#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/Random.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/Team.h"
#include "offseason/DraftClass.h"
#include "offseason/DraftSystem.h"
#include "persistence/CloudSaveManager.h"
#include "persistence/SaveTestSupport.h"

namespace cw::testing {
namespace {

constexpr uint64_t kSeed = 20261224;

// A player's ratings and his line of the last match he played, if any.
std::string PlayerLine(const Player& player) {
    std::ostringstream out;
    out << player.GetPlayerID() << " team " << player.GetTeamID() << " skills";
    for (const PlayerSkill& skill : player.GetSkills()) {
        out << ' ' << skill.GetRatingForSkill();
    }
    const PlayerSeason* season = player.GetLatestSeason();
    if (season != nullptr && !season->GetMatchStats().empty()) {
        const PlayerMatchStats& last = season->GetMatchStats().back();
        out << " match " << last.GetMatchID() << ": " << last.GetTotal(Stat::Minutes) << " min "
            << last.GetPoints() << " pts " << last.GetTotal(Stat::Assists) << " ast "
            << last.GetTotal(Stat::Rebounds) << " reb";
    }
    return out.str();
}

// Everything the week's draws decide: every played match's score, and every league player's
// and prospect's ratings and latest match line, in an order that does not follow the standings.
std::string Fingerprint(SaveRun& run) {
    std::ostringstream out;
    int played = 0;
    for (const MatchPtr& match : run.League().GetMatches()) {
        if (match->GetMatchStatus()) {
            ++played;
            const auto [home, away] = match->GetScore();
            out << "match " << match->GetMatchID() << ' ' << match->GetHomeTeamID() << '-'
                << match->GetAwayTeamID() << ' ' << home << '-' << away << '\n';
        }
    }
    EXPECT_GT(played, 0) << "no match has been played";
    std::map<std::string, std::string> players;
    for (const TeamPtr& team : run.League().GetTeamsSortedByID()) {
        for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
            players[player->GetPlayerID()] = PlayerLine(*player);
        }
    }
    const DraftClassPtr& prospects = run.play.Scene().Context().Draft().GetUpcomingDraftClass();
    EXPECT_NE(prospects, nullptr);
    if (prospects != nullptr) {
        for (const PlayerPtr& prospect : prospects->GetPlayers()) {
            players[prospect->GetPlayerID()] = "prospect " + PlayerLine(*prospect);
        }
    }
    for (const auto& [id, line] : players) {
        out << line << '\n';
    }
    return out.str();
}

// One saved game (and the account beside it) made in this process; every run writes both
// files back and loads them into a new start-up scene, as a user restarting the game does.
class RepeatedLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        {
            SaveRun first;
            first.StartNewGame();
            first.play.Advance();
            first.SaveTo(slot);
        }
        for (const auto& entry : std::filesystem::directory_iterator(data.Folder())) {
            saved[entry.path().string()] = ReadFile(entry.path().string());
        }
    }

    // A new scene on the saved state, loaded as the save slots screen loads it, once the account
    // is in the wallet. `seedBeforeScene` seeds the generator before the scene is built.
    std::unique_ptr<SaveRun> Load(std::optional<uint64_t> seedBeforeScene) {
        for (const auto& [path, text] : saved) {
            WriteFile(path, text);
        }
        if (seedBeforeScene) {
            engine::Random::Seed(*seedBeforeScene);
        }
        auto run = std::make_unique<SaveRun>();
        run->ReadStartUpLeague();
        const LoadResult loaded = run->Saves().LoadGame(slot);
        EXPECT_TRUE(loaded.Loaded()) << loaded.error;
        const CloudSaveManager& account = run->play.Scene().Context().CloudSaves();
        const auto loading = [&account] {
            return account.GetAccountState() == CloudSaveManager::AccountState::NotLoaded ||
                   account.GetAccountState() == CloudSaveManager::AccountState::Loading;
        };
        for (int frame = 0; frame < 2000 && (frame < 30 || loading()); ++frame) {
            run->play.Scene().Scene().Tick(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(account.GetAccountState(), CloudSaveManager::AccountState::Loaded);
        return run;
    }

    // The week after the load, simulated with the play tab's advance.
    static std::string PlayWeek(SaveRun& run) {
        run.play.Advance();
        return Fingerprint(run);
    }

    TemporaryDataDirectory data;
    const std::string slot = data.File("courtwise_0");
    std::map<std::string, std::string> saved;
};

TEST_F(RepeatedLoadTest, EveryRunSeededBeforeItsSceneIsBuiltPlaysTheSameWeek) {
    // The first load follows the scene that made the save; the later ones follow a played week.
    std::optional<std::string> first;
    for (int run = 0; run < 3; ++run) {
        std::unique_ptr<SaveRun> loaded = Load(kSeed);
        const std::string week = PlayWeek(*loaded);
        if (!first) {
            first = week;
        } else {
            EXPECT_EQ(week, *first) << "run " << run;
        }
    }
}

TEST_F(RepeatedLoadTest, LoadingDrawsTheGamesFreshDraftClass) {
    // The upcoming class is not saved: the load makes a new one from the shared generator, and
    // its prospects develop at every advance before the week's matches. A seed given only after
    // the load therefore leaves the week to the draws made before it.
    const auto classAfterLoad = [this](uint64_t seedBeforeScene) {
        std::unique_ptr<SaveRun> run = Load(seedBeforeScene);
        std::string ids;
        for (const PlayerPtr& prospect :
             run->play.Scene().Context().Draft().GetUpcomingDraftClass()->GetPlayers()) {
            ids += prospect->GetPlayerID() + '\n';
        }
        return ids;
    };
    const std::string one = classAfterLoad(1);
    EXPECT_EQ(classAfterLoad(1), one);
    EXPECT_NE(classAfterLoad(2), one);
}

}  // namespace
}  // namespace cw::testing
