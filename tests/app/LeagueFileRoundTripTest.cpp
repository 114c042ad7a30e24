// A league written to a league file and started again from it is the same league: a ten-season
// career (short seasons, so that the test takes a few seconds) saved at the start of its
// eleventh season plays that season, from its save and from its league file, match for match.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/sim/Career.h"
#include "core/ConfigManager.h"
#include "engine/Random.h"
#include "model/Player.h"
#include "model/Team.h"
#include "persistence/CustomLeague.h"
#include "persistence/LocalSaveManager.h"
#include "season/Match.h"
#include "season/PlayoffMatchup.h"
#include "season/PlayoffRound.h"
#include "season/PlayoffSystem.h"
#include "support/GameSceneFixture.h"

namespace cw::sim {
namespace {

constexpr int kGamesPerTeam = 12;
constexpr int kBestOf = 3;
constexpr int kUserTeamID = 4;
constexpr int kGems = 2000;
constexpr int kSeasons = 10;

Config Seeded(uint64_t seed) {
    engine::Random::Seed(seed);
    return testing::PlayConfig(kGamesPerTeam, kBestOf);
}

// Every result of the season just played: the regular season's matches and the bracket.
std::string Results(GameScene& game, bool withBracket = true) {
    std::string text;
    for (const MatchPtr& match : game.League().GetMatches()) {
        const auto [home, away] = match->GetScore();
        text += fmt::format("{} w{} {}-{} {}:{}\n", match->GetMatchID(), match->GetWeek(),
                            match->GetHomeTeamID(), match->GetAwayTeamID(), home, away);
    }
    for (int round = 0; withBracket && round < PlayoffSystem::kRoundCount; ++round) {
        for (const PlayoffMatchupPtr& series : game.Playoffs().GetRound(round)->GetMatchups()) {
            const auto [home, away] = series->GetSeriesScore();
            text += fmt::format("round {} {}-{} {}:{} winner {}\n", round,
                                series->GetHomeTeamID(), series->GetAwayTeamID(), home, away,
                                series->GetSeriesWinner());
        }
    }
    for (const PlayerPtr& player : game.League().GetAllPlayers()) {
        text += fmt::format("{} {} {}\n", player->GetPlayerID(), player->GetTeamID(),
                            player->GetRating());
    }
    return text;
}

class LeagueFileRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process's own folder, so that two runs of the suite side by side do not delete
        // each other's files.
        _folder = std::filesystem::path(::testing::TempDir()) /
                  ("league_file_round_trip_" + std::to_string(::getpid()));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::string Path(const char* name) const { return (_folder / name).string(); }

    std::filesystem::path _folder;
};

TEST_F(LeagueFileRoundTripTest, TheNextSeasonPlaysTheSameFromTheFileAsFromTheSave) {
    const std::string save = Path("ten_seasons");
    const std::string file = Path("ten_seasons.json");
    {
        testing::PlayScene career(Seeded(21));
        ASSERT_TRUE(career.League().ReadTeamsFromFile(false).Ok());
        Career play(career.Scene());
        ASSERT_TRUE(play.Start(kUserTeamID, kGems));
        for (int season = 0; season < kSeasons; ++season) {
            const SeasonReport report = play.PlaySeason();
            ASSERT_TRUE(report.Passed()) << report.problem;
        }
        LocalSaveManager& saves = career.Scene().Context().LocalSaves();
        ASSERT_TRUE(saves.SetFilePath(save, SavePathScope::AnyFolder));
        ASSERT_TRUE(saves.SaveGame().Ok());
    }
    {
        // The export command's way: the save loaded into a scene of its own.
        testing::PlayScene loaded(Seeded(1));
        ASSERT_TRUE(loaded.Scene().Context().LocalSaves().LoadGame(save, SavePathScope::AnyFolder)
                        .Loaded());
        ASSERT_EQ(league_file::Export(loaded.Scene().Context(), file), "");
    }

    // One scene at a time: the game from its save, then the game from its league file, each
    // from the same seed.
    std::string savedStart;
    std::string saved;
    int userTeam = -1;
    {
        testing::PlayScene fromSave(Seeded(77));
        ASSERT_TRUE(fromSave.Scene().Context().LocalSaves().LoadGame(save, SavePathScope::AnyFolder)
                        .Loaded());
        userTeam = fromSave.Game().GetTeamID();
        ASSERT_EQ(fromSave.Game().GetCurrentSeason(), kSeasons);
        Career career(fromSave.Scene());
        career.Continue(kGems);
        // Last season's bracket stays in the save until the next one is drawn.
        savedStart = Results(fromSave.Scene(), false);
        engine::Random::Seed(5);
        ASSERT_TRUE(career.Pilot().PlayToOffSeason()) << career.Pilot().GetProblem();
        saved = Results(fromSave.Scene());
    }
    testing::PlayScene fromFile(Seeded(77));
    ASSERT_EQ(league_file::StartFromFile(fromFile.Scene().Context(), file), "");
    Career career(fromFile.Scene());
    ASSERT_TRUE(career.Start(userTeam, kGems));
    EXPECT_EQ(fromFile.Game().GetCurrentSeason(), kSeasons);
    ASSERT_EQ(savedStart, Results(fromFile.Scene(), false));
    engine::Random::Seed(5);
    ASSERT_TRUE(career.Pilot().PlayToOffSeason()) << career.Pilot().GetProblem();
    const std::string fromLeagueFile = Results(fromFile.Scene());
    EXPECT_EQ(saved, fromLeagueFile);
}

}  // namespace
}  // namespace cw::sim
