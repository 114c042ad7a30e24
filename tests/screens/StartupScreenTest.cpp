#include <QFile>
#include <fstream>

#include "SeasonScreenFixture.h"
#include "engine/Log.h"
#include "persistence/LocalSaveManager.h"
#include "persistence/screens/SaveGameButton.h"
#include "services/DataDirectory.h"
#include "ui/Notification.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/StartupScreen.h"

namespace cw::testing {
namespace {

class StartupScreenTest : public SeasonScreenFixture {
protected:
    screens::StartupScreen* Startup() const {
        return static_cast<screens::StartupScreen*>(Screen(CanvasKey::Startup));
    }
    screens::SaveGameButton* Slot(int i) const {
        return Startup()->LoadButtons()[static_cast<size_t>(i)];
    }
    static std::string SlotPath(int i) {
        return DataDirectory::Get() + "/courtwise_save_" + std::to_string(i);
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteFile(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // A new game in the slot with the team, saved once from the play tab.
    void SaveNewGame(int slot, int teamID) {
        StartNewGame(slot, teamID);
        SelectTab(screens::MainMenuTab::Play);
        Click("saveButton");
    }
};

TEST_F(StartupScreenTest, FirstScreenShowsTheLeagueAndThreeEmptySlots) {
    EXPECT_TRUE(IsTop(CanvasKey::Startup));
    EXPECT_FALSE(Navigation::Instance->IsBackButtonShown());
    // The league behind the screen is the name-only one: every team, no squads.
    const TeamList& teams = League().GetTeamsSortedByID();
    ASSERT_EQ(teams.size(), 30u);
    EXPECT_TRUE(teams[0]->GetPlayersFromTeam().empty());
    ASSERT_EQ(Startup()->TeamLogos().size(), teams.size());
    EXPECT_EQ(Startup()->TeamLogos()[3]->AssetPath(), teams[3]->GetTeamLogo());

    const auto paths = Startup()->GetSaveFilePaths();
    ASSERT_EQ(paths.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(paths[static_cast<size_t>(i)].second, SlotPath(i));
        EXPECT_FALSE(paths[static_cast<size_t>(i)].first);
        EXPECT_FALSE(Slot(i)->IsFilled());
        EXPECT_EQ(Slot(i)->TeamName()->text(), "Empty slot");
        EXPECT_FALSE(Slot(i)->OverwriteButton()->isVisible());
    }
    Screenshot("startup");
}

TEST_F(StartupScreenTest, EmptySlotReadsTheFullLeagueAndOpensTheSetUp) {
    PressSlot(1);
    EXPECT_TRUE(IsTop(CanvasKey::Setup));
    EXPECT_EQ(LocalSaveManager::Instance->GetFilePath(), SlotPath(1));
    const TeamList& teams = League().GetTeamsSortedByID();
    ASSERT_EQ(teams.size(), 30u);
    EXPECT_FALSE(teams[0]->GetPlayersFromTeam().empty());
    EXPECT_FALSE(teams[0]->GetDraftPicks().empty());
}

TEST_F(StartupScreenTest, FilledSlotsShowTheirOwnTeamsAndSavesGoToTheSlotPressed) {
    SaveNewGame(0, 4);
    ASSERT_TRUE(QFile::exists(QString::fromStdString(SlotPath(0))));
    Reopen();
    SaveNewGame(2, 7);
    Reopen();

    const TeamList& teams = League().GetTeamsSortedByID();
    EXPECT_TRUE(Slot(0)->IsFilled());
    EXPECT_EQ(Slot(0)->TeamName()->text().toStdString(), teams[4]->GetTeamName());
    EXPECT_EQ(Slot(0)->TeamLogo()->AssetPath(), teams[4]->GetTeamLogo());
    EXPECT_TRUE(Slot(0)->OverwriteButton()->isVisible());
    EXPECT_FALSE(Slot(1)->IsFilled());
    EXPECT_FALSE(Slot(1)->OverwriteButton()->isVisible());
    EXPECT_TRUE(Slot(2)->IsFilled());
    EXPECT_EQ(Slot(2)->TeamName()->text().toStdString(), teams[7]->GetTeamName());
    Screenshot("save_slots");

    const std::string firstSave = ReadFile(SlotPath(0));
    PressSlot(2);
    ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
    EXPECT_EQ(Game().GetTeamID(), 7);
    EXPECT_EQ(Menu()->findChild<QLabel*>("mainMenuTeamName")->text().toStdString(),
              League().GetTeam(7)->GetTeamName());
    SelectTab(screens::MainMenuTab::Play);
    PressAdvance();
    Click("saveButton");
    EXPECT_EQ(ReadFile(SlotPath(0)), firstSave);
    EXPECT_EQ(ReadFile(SlotPath(2) + "_preview"), "7");
    EXPECT_EQ(Notification::Instance->GetText(), "Game was successfully saved!");
}

TEST_F(StartupScreenTest, OverwriteStartsANewGameWhoseSaveReplacesTheSlot) {
    SaveNewGame(0, 4);
    Reopen();
    Click("saveSlotOverwrite0");
    Click("confirmOverwrite");
    StepUntilIdle();
    ASSERT_TRUE(IsTop(CanvasKey::Setup));
    EXPECT_EQ(LocalSaveManager::Instance->GetFilePath(), SlotPath(0));
    // A fresh league, not the saved one: nobody has played a match.
    EXPECT_EQ(League().GetTeam(4)->GetCurrentSeasonStats().GetWins() +
                  League().GetTeam(4)->GetCurrentSeasonStats().GetLosses(),
              0);
    TeamSelection::Instance->SelectTeam(9);
    Click("rulesButtonClassic");
    Click("startGameButton");
    StepUntilIdle();
    SelectTab(screens::MainMenuTab::Play);
    Click("saveButton");
    EXPECT_EQ(ReadFile(SlotPath(0) + "_preview"), "9");
}

TEST_F(StartupScreenTest, SaveWithoutPreviewIsAnEmptySlotAndStartsANewGameThere) {
    WriteFile(SlotPath(1), "{}");
    engine::LogCapture log;
    Reopen();
    EXPECT_TRUE(Startup()->GetSaveFilePaths()[1].first);
    EXPECT_FALSE(Slot(1)->IsFilled());
    EXPECT_FALSE(Slot(1)->OverwriteButton()->isVisible());
    EXPECT_TRUE(log.Contains("No team found on savefile " + SlotPath(1)));
    PressSlot(1);
    EXPECT_TRUE(IsTop(CanvasKey::Setup));
    EXPECT_EQ(LocalSaveManager::Instance->GetFilePath(), SlotPath(1));
}

TEST_F(StartupScreenTest, DamagedSaveStaysOnTheStartUpScreenAndSaysSo) {
    SaveNewGame(0, 4);
    WriteFile(SlotPath(0), "{ this is no save");
    Reopen();
    ASSERT_TRUE(Slot(0)->IsFilled());
    PressSlot(0);
    EXPECT_TRUE(IsTop(CanvasKey::Startup));
    EXPECT_FALSE(Game().GetTeamPickedStatus());
    EXPECT_EQ(Notification::Instance->GetType(), NotificationType::Warning);
}

}  // namespace
}  // namespace cw::testing
