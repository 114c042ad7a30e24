#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "model/Player.h"
#include "model/PlayerSkill.h"
#include "persistence/LocalSaveData.h"
#include "persistence/SaveTestSupport.h"
#include "season/PlayoffMatchup.h"
#include "ui/Notification.h"

namespace cw {
namespace {

using ::testing::HasSubstr;
using testing::ReadFile;
using testing::SaveRun;
using testing::TemporaryDataDirectory;

// Every occurrence of `from` after `anchor` becomes `to`, up to `limit` of them.
std::string ReplaceAllAfter(std::string text, const std::string& anchor, const std::string& from,
                            const std::string& to, size_t limit = std::string::npos) {
    size_t at = text.find(anchor);
    for (size_t done = 0; at != std::string::npos && done < limit; ++done) {
        at = text.find(from, at);
        if (at == std::string::npos) {
            break;
        }
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

// A save the game itself could write, changed in one field, and what a load then says.
struct SoftLock {
    const char* name;
    SeasonStage stage;
    std::function<void(LocalSaveData&)> change;
    std::function<std::string(const std::string&)> damage;
    const char* expected;
};

void PrintTo(const SoftLock& c, std::ostream* out) {
    *out << c.name;
}

class SoftLockedSave : public ::testing::TestWithParam<SoftLock> {
protected:
    TemporaryDataDirectory data;
};

// Saves that would load and then never move on again: the load refuses them, naming the file
// and the field, and the running game stays as it was.
TEST_P(SoftLockedSave, IsRefusedOnLoad) {
    SaveRun run;
    run.StartNewGame();
    run.AdvanceToStage(GetParam().stage);
    std::string error;
    std::optional<LocalSaveData> captured = run.Saves().CaptureSaveData(error);
    ASSERT_TRUE(captured) << error;
    if (GetParam().change) {
        GetParam().change(*captured);
    }
    std::string text = WriteLocalSave(*captured).text;
    if (GetParam().damage) {
        text = GetParam().damage(text);
    }
    const std::string slot = data.File("courtwise_0");
    testing::WriteFile(slot, text);
    const std::string before = run.Snapshot();
    const LoadResult result = run.Saves().LoadGame(slot);
    EXPECT_EQ(result.status, LoadResult::Status::Failed);
    EXPECT_THAT(result.error, HasSubstr(slot));
    EXPECT_THAT(result.error, HasSubstr(GetParam().expected));
    EXPECT_EQ(run.Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SoftLockedSave,
    ::testing::Values(
        SoftLock{"FifteenTeams", SeasonStage::RegularSeason,
                 [](LocalSaveData& save) {
                     save.Teams.resize(15);
                 },
                 nullptr, ": Teams: the league holds 15 teams, fewer than the 16 the playoffs need"},
        // Best of three: two wins decide a series.
        SoftLock{"PlayoffSeriesWonButNotDecided", SeasonStage::Playoffs, nullptr,
                 [](const std::string& text) {
                     return ReplaceAllAfter(text, "\"PlayoffMatchups\"", "\"_homeTeamWins\":0",
                                            "\"_homeTeamWins\":5", 1);
                 },
                 "PlayoffMatchups[0]._matchupCompleted: the series stands 5 - 0 with 2 wins "
                 "needed, but is not decided"},
        SoftLock{"PlayoffRoundAllPlayedNoneDecided", SeasonStage::Playoffs, nullptr,
                 [](const std::string& text) {
                     return ReplaceAllAfter(text, "\"PlayoffMatchups\"", "\"_matchPlayed\":false",
                                            "\"_matchPlayed\":true");
                 },
                 "PlayoffMatchups[0]._matches: the series stands 0 - 0 and is not decided, but "
                 "has no game left to play"},
        SoftLock{"MinutesAtTheHighestInteger", SeasonStage::RegularSeason, nullptr,
                 [](const std::string& text) {
                     return testing::ReplaceValueAfter(text, "\"Teams\"", "\"_averageMinutes\":",
                                                       "2147483647");
                 },
                 "._averageMinutes: 2147483647 is outside the range 0 to 48"}),
    [](const ::testing::TestParamInfo<SoftLock>& info) { return info.param.name; });

class SaveCheckTest : public ::testing::Test {
protected:
    std::string Slot() const { return data.File("courtwise_0"); }

    TemporaryDataDirectory data;
};

// A game whose records went beyond what the loader takes is not reported as saved: the slot
// keeps its previous save whole, and the player is told.
TEST_F(SaveCheckTest, ASaveTheLoaderWouldRefuseIsNotWritten) {
    SaveRun run;
    run.StartNewGame();
    const std::string previous = run.SaveTo(Slot());
    const PlayerPtr player = run.UserTeam()->GetPlayersFromTeam().front();
    player->SetMinutes(49);
    engine::LogCapture log;
    const SaveResult saved = run.Saves().SaveGame();
    EXPECT_FALSE(saved.Ok());
    EXPECT_THAT(saved.error, HasSubstr("the game would not load from it again: " + Slot()));
    EXPECT_THAT(saved.error, HasSubstr("_averageMinutes: 49 is outside the range 0 to 48"));
    EXPECT_TRUE(log.Contains("Data was not saved!"));
    EXPECT_EQ(run.play.Scene().Notifications().GetType(), NotificationType::Warning);
    EXPECT_EQ(ReadFile(Slot()), previous);
    // The refused text was read back from a file of its own, which goes with it.
    for (const auto& entry : std::filesystem::directory_iterator(data.Folder())) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
}

// Development and the trade value stay inside what a save holds however far a rating is off the
// scale ratings are made on.
TEST(SavedRatingBounds, DevelopmentAndTradeValueStayInsideTheSavedRanges) {
    PlayerSkill top(Skill::Speed, kHighestRating);
    top.EditRating(1);
    EXPECT_EQ(top.GetRatingForSkill(), kHighestRating);
    PlayerSkill bottom(Skill::Speed, kLowestRating);
    bottom.EditRating(-1);
    EXPECT_EQ(bottom.GetRatingForSkill(), kLowestRating);
    PlayerSkill middle(Skill::Speed, 50);
    middle.EditRating(1);
    EXPECT_EQ(middle.GetRatingForSkill(), 51);

    // Every skill at either end of the scale cubes to a trade value far past what a save holds.
    TemporaryDataDirectory data;
    SaveRun run;
    run.StartNewGame();
    const PlayerPtr player = run.UserTeam()->GetPlayersFromTeam().front();
    for (const int rating : {kHighestRating, kLowestRating}) {
        SCOPED_TRACE(rating);
        std::vector<PlayerSkill> skills = player->GetSkills();
        for (PlayerSkill& skill : skills) {
            skill = PlayerSkill(skill.GetSkill(), rating);
        }
        player->SetSkills(skills);
        player->SetAge(20);
        EXPECT_EQ(player->CalculateTradeValue(),
                  rating > 0 ? kMostTradeValue : -kMostTradeValue);
    }
    run.Saves().SetFilePath(data.File("courtwise_0"));
    const SaveResult saved = run.Saves().SaveGame();
    EXPECT_TRUE(saved.Ok()) << saved.error;
}

}  // namespace
}  // namespace cw
