#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/Log.h"
#include "persistence/SaveFileSystem.h"
#include "persistence/SaveTestSupport.h"
#include "ui/Notification.h"

namespace cw {
namespace {

using ::testing::HasSubstr;
using testing::ReadFile;
using testing::SaveRun;
using testing::TemporaryDataDirectory;

constexpr int kOtherTeamID = 4;

class SaveSlotTest : public ::testing::Test {
protected:
    std::string Slot(int slot = 0) const { return data.File("courtwise_" + std::to_string(slot)); }
    std::string Preview(int slot = 0) const { return LocalSaveManager::PreviewPath(Slot(slot)); }

    TemporaryDataDirectory data;
};

TEST_F(SaveSlotTest, SlotFilesLieInTheDataDirectory) {
    EXPECT_EQ(LocalSaveManager::SaveSlotPath("/courtwise", 2), data.Folder() + "/courtwise_2");
    EXPECT_EQ(LocalSaveManager::PreviewPath(data.Folder() + "/courtwise_2"),
              data.Folder() + "/courtwise_2_preview");
    // A name without its separator would name a file beside the folder.
    EXPECT_EQ(LocalSaveManager::SaveSlotPath("courtwise", 0), data.Folder() + "/courtwise_0");
    EXPECT_EQ(LocalSaveManager::SaveSlotPath("/../courtwise", 0), "");
    EXPECT_EQ(LocalSaveManager::SaveSlotPath("/saves/../../courtwise", 1), "");
    DataDirectory::Clear();
    EXPECT_EQ(LocalSaveManager::SaveSlotPath("/courtwise", 0), "");
}

// A slot path never reaches outside the data directory, whether it climbs out by name or
// through a link.
TEST_F(SaveSlotTest, APathOutsideTheDataDirectoryIsRefused) {
    const std::filesystem::path outside =
        std::filesystem::path(data.Folder()).parent_path() / "courtwise_outside_target";
    std::filesystem::create_directories(outside);
    std::filesystem::create_directory_symlink(outside, data.File("link"));
    SaveRun run;
    run.StartNewGame();
    for (const std::string& path : {std::string("/etc/passwd"), data.Folder() + "/../courtwise_0",
                                    data.File("link/save"), data.Folder(), std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(run.Saves().SetFilePath(path));
        EXPECT_EQ(run.Saves().GetFilePath(), "") << "no later save may go to the old file";
        EXPECT_FALSE(run.Saves().SaveGame().Ok());
        const LoadResult loaded = run.Saves().LoadGame(path);
        EXPECT_EQ(loaded.status, LoadResult::Status::Failed);
        EXPECT_EQ(run.Saves().LoadTeamDetails(path + "_preview"), nullptr);
    }
    EXPECT_FALSE(std::filesystem::exists(outside / "save"));
    std::filesystem::remove_all(outside);
    EXPECT_TRUE(run.Saves().SetFilePath(data.File("courtwise_0")));
}

TEST_F(SaveSlotTest, ASaveReportsItsFilesAndTellsTheUser) {
    SaveRun run;
    run.StartNewGame();
    engine::LogCapture log;
    run.Saves().SetFilePath(Slot());
    ASSERT_TRUE(run.Saves().SaveGame().Ok());
    EXPECT_TRUE(log.Contains("Data written to " + Slot()));
    EXPECT_TRUE(log.Contains("Save preview saved to " + Slot() + "_preview"));
    const SavePreview preview = ParseSavePreview(ReadFile(Preview()));
    EXPECT_EQ(preview.teamID, testing::kSaveUserTeamID);
    EXPECT_EQ(preview.stage, SeasonStage::RegularSeason);
    EXPECT_EQ(preview.season, 0);
    EXPECT_EQ(preview.wins, 0);
    EXPECT_EQ(preview.losses, 0);
    const Notification& banner = run.play.Scene().Notifications();
    EXPECT_EQ(banner.GetText(), "Game was successfully saved!");
    EXPECT_EQ(banner.GetType(), NotificationType::Success);
}

TEST_F(SaveSlotTest, ASaveWithoutAChosenSlotFailsAndTellsTheUser) {
    SaveRun run;
    run.StartNewGame();
    engine::LogCapture log;
    EXPECT_FALSE(run.Saves().SaveGame().Ok());
    EXPECT_TRUE(log.Contains("Data was not saved!"));
    const Notification& banner = run.play.Scene().Notifications();
    EXPECT_EQ(banner.GetText(), "Game was not saved. Restart the game and try again.");
    EXPECT_EQ(banner.GetType(), NotificationType::Warning);
}

// The slot shows the team with the saved ID from the league read at start-up.
TEST_F(SaveSlotTest, AFilledSlotNamesTheSavedTeamOfTheStartUpLeague) {
    {
        SaveRun first;
        first.StartNewGame();
        first.SaveTo(Slot(0));
        first.Game().SetSelectedTeamID(kOtherTeamID);
        first.SaveTo(Slot(1));
    }
    SaveRun second;
    second.ReadStartUpLeague();
    second.Saves().SetFilePath(Slot(0));
    EXPECT_EQ(second.Saves().LoadTeamDetails(Preview(0)),
              second.League().GetTeam(testing::kSaveUserTeamID));
    second.Saves().SetFilePath(Slot(1));
    EXPECT_EQ(second.Saves().LoadTeamDetails(Preview(1)), second.League().GetTeam(kOtherTeamID));
}

// A slot whose save exists is used whatever became of its preview: the save names its team,
// stage and season itself, and the next load writes the preview again.
TEST_F(SaveSlotTest, ASaveWithoutItsPreviewIsAUsedSlotAndGetsItsPreviewBack) {
    {
        SaveRun first;
        first.StartNewGame();
        first.play.Advance();
        first.play.Advance();
        first.SaveTo(Slot());
    }
    std::filesystem::remove(Preview());
    SaveRun run;
    run.ReadStartUpLeague();
    const SaveSlotDetails slot = run.Saves().DescribeSlot(Slot());
    EXPECT_TRUE(slot.used);
    EXPECT_EQ(slot.team, run.League().GetTeam(testing::kSaveUserTeamID));
    EXPECT_EQ(slot.preview.stage, SeasonStage::RegularSeason);
    EXPECT_EQ(slot.preview.week, 2);
    EXPECT_EQ(slot.preview.season, 0);
    EXPECT_EQ(slot.preview.wins, std::nullopt) << "only the preview holds the record";
    run.Saves().SetFilePath(Slot());
    EXPECT_EQ(run.Saves().LoadTeamDetails(Preview()), slot.team);

    ASSERT_TRUE(run.Saves().LoadGame(Slot()).Loaded());
    ASSERT_TRUE(std::filesystem::exists(Preview()));
    const SavePreview preview = ParseSavePreview(ReadFile(Preview()));
    EXPECT_EQ(preview.teamID, testing::kSaveUserTeamID);
    EXPECT_EQ(preview.week, 2);
    EXPECT_TRUE(preview.wins.has_value());

    // Nor is a preview without its save a used slot.
    testing::WriteFile(Preview(1), "3");
    EXPECT_FALSE(run.Saves().DescribeSlot(Slot(1)).used);
    run.Saves().SetFilePath(Slot(1));
    EXPECT_EQ(run.Saves().LoadTeamDetails(Preview(1)), nullptr);
}

// Previews written before they held more than the team still name it; what follows the team is
// read by key, so a preview with keys it does not know still reads.
TEST(SavePreviewText, ReadsOldAndNewPreviews) {
    EXPECT_EQ(ParseSavePreview("7"), SavePreview{.teamID = 7});
    EXPECT_EQ(ParseSavePreview("7\n"), SavePreview{.teamID = 7});
    const SavePreview full{.teamID = 3,
                           .stage = SeasonStage::Playoffs,
                           .season = 4,
                           .week = 21,
                           .wins = 15,
                           .losses = 6,
                           .origin = "courtwise_save_2"};
    EXPECT_EQ(ParseSavePreview(SavePreviewText(full)), full);
    // The slot an autosave came from is a file name of the data directory, nothing else.
    for (const char* origin : {"../x", "a/b", "..", ""}) {
        EXPECT_EQ(ParseSavePreview(std::string("3\norigin=") + origin).origin, std::nullopt)
            << origin;
    }
    EXPECT_EQ(ParseSavePreview("3\nmood=9\nseason=4\nstage=7"),
              (SavePreview{.teamID = 3, .season = 4}));
    EXPECT_EQ(ParseSavePreview("abc"), SavePreview{});
}

// The autosave follows each change of stage (the new game, the playoffs, the off-season, the
// next season) and never writes a slot of the player's; loaded, it sends the player's saves to
// the slot its game came from, and counts as unsaved until one is made. The headless tools never
// arm it, and nothing is written then.
TEST_F(SaveSlotTest, TheAutosaveFollowsEachStageAndLeavesThePlayersSlotsAlone) {
    const std::string autosave = LocalSaveManager::AutosavePath("/courtwise");
    ASSERT_EQ(autosave, data.File("courtwise_autosave"));
    {
        SaveRun unarmed;
        unarmed.StartNewGame();
        unarmed.AdvanceToStage(SeasonStage::Playoffs);
        EXPECT_FALSE(std::filesystem::exists(autosave));
    }
    std::string slotText;
    {
        SaveRun run;
        ASSERT_TRUE(run.Saves().SetAutosavePath(autosave));
        EXPECT_FALSE(run.Saves().SetFilePath(autosave)) << "the player never saves over it";
        ASSERT_TRUE(run.Saves().SetFilePath(Slot(1)));
        run.StartNewGame();
        run.play.WaitUntilIdle();
        const auto autosaved = [&autosave] {
            return ParseSavePreview(ReadFile(LocalSaveManager::PreviewPath(autosave)));
        };
        ASSERT_TRUE(std::filesystem::exists(autosave));
        EXPECT_EQ(autosaved().stage, SeasonStage::RegularSeason);
        EXPECT_EQ(autosaved().origin, "courtwise_1");
        slotText = run.SaveTo(Slot(1));
        run.play.Advance();
        ASSERT_TRUE(run.Saves().HasUnsavedProgress());

        run.AdvanceToStage(SeasonStage::Playoffs);
        run.play.WaitUntilIdle();
        EXPECT_EQ(autosaved().stage, SeasonStage::Playoffs);
        run.AdvanceToStage(SeasonStage::OffSeason);
        run.play.WaitUntilIdle();
        EXPECT_EQ(autosaved().stage, SeasonStage::OffSeason);
        EXPECT_EQ(ReadFile(Slot(1)), slotText) << "the player's own save is untouched";
        EXPECT_TRUE(run.Saves().HasUnsavedProgress()) << "an autosave is no save of the player's";
        EXPECT_EQ(run.Saves().GetFilePath(), Slot(1));
        EXPECT_FALSE(std::filesystem::exists(Slot(0)));

        run.RunDraft();
        run.Game().StartNewSeason();
        run.play.WaitUntilIdle();
        EXPECT_EQ(autosaved().stage, SeasonStage::RegularSeason);
        EXPECT_EQ(autosaved().season, 1);
    }
    SaveRun next;
    next.ReadStartUpLeague();
    next.Saves().SetAutosavePath(autosave);
    const SaveSlotDetails slot = next.Saves().DescribeSlot(autosave);
    EXPECT_TRUE(slot.used);
    EXPECT_EQ(slot.team, next.League().GetTeam(testing::kSaveUserTeamID));
    ASSERT_TRUE(next.Saves().LoadGame(autosave).Loaded());
    EXPECT_EQ(next.Game().GetCurrentSeason(), 1);
    EXPECT_EQ(next.Saves().GetFilePath(), Slot(1));
    EXPECT_TRUE(next.Saves().HasUnsavedProgress());
    EXPECT_EQ(ReadFile(Slot(1)), slotText);
}

// A preview that disagrees with its save (one that cannot be read, or that names the team of a
// save that was interrupted) gives way to the team the save itself names.
TEST_F(SaveSlotTest, APreviewThatDisagreesWithItsSaveGivesWay) {
    SaveRun run;
    run.StartNewGame();
    run.SaveTo(Slot());
    run.Saves().SetFilePath(Slot());
    for (const std::string& preview : {std::string("abc"), std::to_string(kOtherTeamID)}) {
        testing::WriteFile(Preview(), preview);
        engine::LogCapture log;
        EXPECT_EQ(run.Saves().LoadTeamDetails(Preview()),
                  run.League().GetTeam(testing::kSaveUserTeamID));
        EXPECT_TRUE(log.Contains("the save is right"));
    }
    // Without a save start to compare, the preview is all there is; text that is no number
    // names team 0.
    testing::WriteFile(Slot(), "not a save");
    testing::WriteFile(Preview(), "abc");
    EXPECT_EQ(run.Saves().LoadTeamDetails(Preview()), run.League().GetTeam(0));
}

// A file system that loses power during one of the save's writes: the temporary file of that
// write is left half written and the write fails; the file it was to replace is untouched.
class InterruptedFileSystem final : public SaveFileSystem {
public:
    explicit InterruptedFileSystem(int failingWrite) : _failingWrite(failingWrite) {}

    bool Exists(const std::string& filePath) const override { return _disk.Exists(filePath); }
    std::optional<std::string> ReadWholeFile(const std::string& filePath) const override {
        return _disk.ReadWholeFile(filePath);
    }
    std::optional<std::string> ReadStart(const std::string& filePath,
                                         size_t maxBytes) const override {
        return _disk.ReadStart(filePath, maxBytes);
    }
    bool WriteWholeFileAtomically(const std::string& filePath, std::string_view content,
                                  std::string& error) override {
        if (++_writes == _failingWrite) {
            testing::WriteFile(filePath + ".tmp",
                               std::string(content.substr(0, content.size() / 2)));
            error = "the device was switched off";
            return false;
        }
        return _disk.WriteWholeFileAtomically(filePath, content, error);
    }

private:
    DiskSaveFileSystem _disk;
    int _failingWrite;
    int _writes = 0;
};

enum class WriteStep { SaveFile = 1, Preview = 2 };

void PrintTo(WriteStep step, std::ostream* out) {
    *out << (step == WriteStep::SaveFile ? "the save file" : "the preview");
}

class SaveInterrupted : public SaveSlotTest, public ::testing::WithParamInterface<WriteStep> {};

// A save that stops at either write leaves a slot whose team and save agree, and a loadable
// save: the previous one when the save file was not replaced, else the new one.
TEST_P(SaveInterrupted, LeavesALoadableSaveAndAPreviewThatAgreesWithIt) {
    int previousWeek = 0;
    {
        SaveRun first;
        first.StartNewGame();
        first.play.Advance();
        first.SaveTo(Slot());
        previousWeek = first.Game().GetCurrentWeek();

        first.play.Advance();
        first.Game().SetSelectedTeamID(kOtherTeamID);
        first.Saves().SetFileSystem(
            std::make_shared<InterruptedFileSystem>(static_cast<int>(GetParam())));
        engine::LogCapture log;
        if (GetParam() == WriteStep::SaveFile) {
            EXPECT_FALSE(first.Saves().SaveGame().Ok());
            EXPECT_TRUE(log.Contains("Data was not saved!"));
            EXPECT_EQ(first.play.Scene().Notifications().GetType(), NotificationType::Warning);
        } else {
            // The save itself was replaced, so the game was saved; only the label is stale.
            EXPECT_TRUE(first.Saves().SaveGame().Ok());
            EXPECT_FALSE(log.Contains("Data was not saved!"));
            EXPECT_TRUE(
                log.Contains("The save preview was not written: the device was switched off"));
            EXPECT_EQ(first.play.Scene().Notifications().GetType(), NotificationType::Success);
        }
    }
    SaveRun second;
    second.ReadStartUpLeague();
    second.Saves().SetFilePath(Slot());
    const TeamPtr shown = second.Saves().LoadTeamDetails(Preview());
    ASSERT_NE(shown, nullptr);
    const LoadResult loaded = second.Saves().LoadGame(Slot());
    ASSERT_TRUE(loaded.Loaded()) << loaded.error;
    EXPECT_EQ(second.Game().GetTeamID(), shown->GetTeamID());
    if (GetParam() == WriteStep::SaveFile) {
        EXPECT_EQ(shown->GetTeamID(), testing::kSaveUserTeamID);
        EXPECT_EQ(second.Game().GetCurrentWeek(), previousWeek);
    } else {
        EXPECT_EQ(shown->GetTeamID(), kOtherTeamID);
        EXPECT_EQ(second.Game().GetCurrentWeek(), previousWeek + 1);
    }
    // The next save goes through and leaves no half-written file behind.
    EXPECT_TRUE(second.Saves().SaveGame().Ok());
    EXPECT_FALSE(std::filesystem::exists(Slot() + ".tmp"));
    EXPECT_EQ(ParseSavePreview(ReadFile(Preview())).teamID, shown->GetTeamID());
}

INSTANTIATE_TEST_SUITE_P(SaveSlot, SaveInterrupted,
                         ::testing::Values(WriteStep::SaveFile, WriteStep::Preview),
                         [](const ::testing::TestParamInfo<WriteStep>& info) {
                             return info.param == WriteStep::SaveFile ? "AtTheSaveFile"
                                                                      : "AtThePreview";
                         });

}  // namespace
}  // namespace cw
