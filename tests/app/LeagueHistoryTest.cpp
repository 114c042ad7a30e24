// The league's history over a short career of the shipped league played by the autopilot: one
// entry a season with the final, the awards and the players who left, kept through a save.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/Career.h"
#include "engine/Random.h"
#include "model/Player.h"
#include "model/Team.h"
#include "persistence/LocalSaveManager.h"
#include "season/LeagueHistory.h"
#include "season/LeagueSystem.h"
#include "persistence/SaveTestSupport.h"
#include "support/GameSceneFixture.h"

namespace cw::sim {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// Plays seasons through Career and checks the entries that LeagueHistory gathers against figures
// collected apart from it: player IDs taken before and after a season, the season report, and the
// MVP and wins read when the regular season ends. The fixture seeds the generator, builds a scene,
// reads the teams and starts the career, so each fixture test owns a fresh league. The save tests
// write that league to a temporary folder and load it back into the same scene. The last test
// needs no league and checks only the texts for awards and finishes.
constexpr int kUserTeamID = 4;
constexpr int kSeasons = 3;

// Holds IDs and not player pointers, so a set taken before a season can still be compared after
// it, when some of the players are gone.
std::set<std::string> PlayerIDs(const LeagueSystem& league) {
    std::set<std::string> ids;
    for (const PlayerPtr& player : league.GetAllPlayers()) {
        ids.insert(player->GetPlayerID());
    }
    return ids;
}

// Binary mode keeps the bytes as they were written, which the comparison of two saves needs. A
// file that does not open gives an empty string.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The save as a game from before the history was kept wrote it: no history and no ratings at
// the seasons' ends.
std::string WithoutHistory(std::string text) {
    // The cut runs from the comma before the field to the last closing brace of the text, so
    // members written after the history go with it and the outer object stays closed.
    const size_t history = text.rfind("\"History\":");
    if (history != std::string::npos) {
        const size_t comma = text.rfind(',', history);
        text.erase(comma, text.rfind('}') - comma);
    }
    const std::string endRating = ",\"_endRating\":";
    // The search resumes at the same position because the erased text has closed up there. For
    // example {"a":1,"_endRating":71} becomes {"a":1}: the comma before the key goes, and the
    // brace that ends the value stays.
    for (size_t at = text.find(endRating); at != std::string::npos; at = text.find(endRating, at)) {
        size_t end = at + endRating.size();
        while (end < text.size() && text[end] != ',' && text[end] != '}') {
            ++end;
        }
        text.erase(at, end - at);
    }
    return text;
}

class LeagueHistoryTest : public ::testing::Test {
protected:
    // The comma operator seeds the generator before the configuration and the scene are built. The
    // checks in the body are EXPECT because a fatal assertion needs a function that returns void,
    // which a constructor is not.
    LeagueHistoryTest()
        : _scene((engine::Random::Seed(23), testing::PlayConfig(12, 3))), _career(_scene.Scene()) {
        EXPECT_TRUE(_scene.League().ReadTeamsFromFile(false).Ok());
        EXPECT_TRUE(_career.Start(kUserTeamID, 2000));
    }

    // SaveGame takes no path, so the path has to be set first; if it is refused, nothing is saved.
    bool Save(const std::filesystem::path& file) {
        LocalSaveManager& saves = _scene.Scene().Context().LocalSaves();
        return saves.SetFilePath(file.string(), SavePathScope::AnyFolder) && saves.SaveGame().Ok();
    }

    LeagueHistory& History() { return _scene.Context().History(); }

    // Members are built in this order: the career needs the finished scene, and the folder is read
    // from the data directory above it.
    testing::PlayScene _scene;
    Career _career;
    testing::TemporaryDataDirectory _data;
    std::filesystem::path _folder = _data.Folder();
};

TEST_F(LeagueHistoryTest, EachSeasonEntersItsFinalAwardsAndRetirements) {
    LeagueSystem& league = _scene.League();
    std::string expectedMvp;
    int expectedWins = -1;
    int retirements = 0;
    // The figures are read inside the event because PlaySeason runs on past the regular season,
    // into the changes that make players leave. The handle is kept in a local so that the
    // subscription lasts through the loop.
    const engine::Subscription seasonEnd = LeagueSystem::OnRegularSeasonFinished.Subscribe(
        [&](const TeamList&, SeasonStage) {
            expectedMvp = league.GetMVPList(1).front()->GetPlayerID();
            expectedWins = league.GetTeam(kUserTeamID)->GetCurrentSeasonStats().GetWins();
        });
    for (int season = 0; season < kSeasons; ++season) {
        const std::set<std::string> before = PlayerIDs(league);
        const SeasonReport report = _career.PlaySeason();
        ASSERT_TRUE(report.Passed()) << report.problem;
        const std::set<std::string> after = PlayerIDs(league);
        std::vector<std::string> left;
        // Only IDs from before the season are looked up, so newcomers do not count as differences.
        for (const std::string& id : before) {
            if (!after.contains(id)) {
                left.push_back(id);
            }
        }

        const std::vector<SeasonHistory>& seasons = History().GetSeasons();
        ASSERT_EQ(seasons.size(), static_cast<size_t>(season + 1));
        const SeasonHistory& entry = seasons.back();
        EXPECT_EQ(entry.Season, season);
        ASSERT_TRUE(entry.HasChampion());
        EXPECT_EQ(league.GetTeam(entry.ChampionID)->GetTeamName(), report.champion);
        EXPECT_NE(entry.RunnerUpID, entry.ChampionID);
        EXPECT_EQ(entry.ChampionWins, 2);  // best of three
        EXPECT_LT(entry.RunnerUpWins, 2);
        EXPECT_EQ(entry.UserWins, expectedWins);
        EXPECT_EQ(entry.UserWins, report.wins);
        // A seed beyond 16 is entered as 0: seed 16 stays 16, seed 17 becomes 0.
        EXPECT_EQ(entry.UserSeed, report.seed <= 16 ? report.seed : 0);
        EXPECT_EQ(entry.UserFinish == static_cast<int>(SeasonFinish::Champion),
                  report.userIsChampion);
        EXPECT_EQ(entry.MVP.PlayerID, expectedMvp);
        for (const HistoryPlayer* award :
             {&entry.MVP, &entry.TopScorer, &entry.TopPasser, &entry.TopRebounder}) {
            EXPECT_TRUE(award->IsSet());
            EXPECT_GT(award->Value, 0.0f);
        }
        std::vector<std::string> retired;
        for (const HistoryPlayer& player : entry.Retired) {
            retired.push_back(player.PlayerID);
        }
        // The order is ignored because the expected list follows the sorted set, while the entry
        // keeps its own order.
        EXPECT_THAT(retired, UnorderedElementsAreArray(left)) << "season " << season;
        retirements += static_cast<int>(retired.size());
    }
    // Without a single departure the comparisons above would have matched empty lists only.
    EXPECT_GT(retirements, 0);
    const SeasonHistory& first = History().GetSeasons().front();
    // At least one, since the same player may win again in a later season.
    EXPECT_GE(History().AwardsOf(first.MVP.PlayerID).mvp, 1);
}

TEST_F(LeagueHistoryTest, AHistoryIsSavedAndLoadedBackUnchanged) {
    for (int season = 0; season < 2; ++season) {
        ASSERT_TRUE(_career.PlaySeason().Passed());
    }
    // A load points the league at the user's next match, so the text to compare is that of a
    // save made after a load.
    LocalSaveManager& saves = _scene.Scene().Context().LocalSaves();
    ASSERT_TRUE(Save(_folder / "played.json"));
    ASSERT_TRUE(saves.LoadGame((_folder / "played.json").string(), SavePathScope::AnyFolder).Loaded());
    ASSERT_TRUE(Save(_folder / "first.json"));
    // A copy, because the history is emptied below and must still be there to compare with.
    const std::vector<SeasonHistory> saved = History().GetSeasons();
    ASSERT_EQ(saved.size(), 2u);
    // Emptied so that the entries checked next can come only from the loaded file.
    History().SetLoadData({});

    ASSERT_TRUE(saves.LoadGame((_folder / "first.json").string(), SavePathScope::AnyFolder).Loaded());
    ASSERT_EQ(History().GetSeasons().size(), saved.size());
    EXPECT_EQ(History().GetSeasons().back().MVP.PlayerID, saved.back().MVP.PlayerID);
    ASSERT_TRUE(Save(_folder / "second.json"));
    const std::string text = FileText(_folder / "second.json");
    EXPECT_NE(text.find("\"History\""), std::string::npos);
    EXPECT_EQ(FileText(_folder / "first.json"), text);
}

TEST_F(LeagueHistoryTest, ASaveFromBeforeTheHistoryLoadsWithAnEmptyOne) {
    ASSERT_TRUE(_career.PlaySeason().Passed());
    ASSERT_TRUE(Save(_folder / "new.json"));
    const std::string old = WithoutHistory(FileText(_folder / "new.json"));
    // Confirms that the fields are really gone; otherwise the load below would not exercise a save
    // without them.
    ASSERT_EQ(old.find("\"History\""), std::string::npos);
    ASSERT_EQ(old.find("_endRating"), std::string::npos);
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(_folder / "old.json", std::ios::binary) << old;

    LocalSaveManager& saves = _scene.Scene().Context().LocalSaves();
    const LoadResult loaded = saves.LoadGame((_folder / "old.json").string(), SavePathScope::AnyFolder);
    ASSERT_TRUE(loaded.Loaded()) << loaded.error;
    EXPECT_THAT(History().GetSeasons(), IsEmpty());
    // The league plays on and enters the next season as usual.
    ASSERT_TRUE(_career.PlaySeason().Passed());
    // One entry and not two: the season played before the load is not rebuilt.
    EXPECT_EQ(History().GetSeasons().size(), 1u);
}

// The counts stand in the order MVP, top scorer, top passer, top rebounder. A zero count is left
// out along with its comma, so no awards at all give an empty text.
TEST(LeagueHistoryTextTest, AwardsAndFinishesReadAsTheScreensShowThem) {
    EXPECT_EQ(LeagueHistory::AwardsText({2, 1, 0, 0}), "MVP 2, Top scorer 1");
    EXPECT_EQ(LeagueHistory::AwardsText({0, 0, 1, 3}), "Top passer 1, Top rebounder 3");
    EXPECT_EQ(LeagueHistory::AwardsText({}), "");
    EXPECT_EQ(LeagueHistory::FinishText(SeasonFinish::Champion), "Champion");
    EXPECT_EQ(LeagueHistory::FinishText(SeasonFinish::MissedPlayoffs), "Missed the playoffs");
}

}  // namespace
}  // namespace cw::sim
