/*
 * Writes real saves to the data directory, reopens the game over them and checks what the start-up
 * screen makes of the files. The usual path is a new game saved into a slot, a reopen, then a
 * press on a card and a look at the game it leads to. The files are the state these steps share: a
 * save, and beside it a preview under the same name with "_preview" added. Tests damage or remove
 * one of them to reach the failing cases.
 */
#include <QFile>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "SeasonScreenFixture.h"
#include "engine/Log.h"
#include "engine/Resources.h"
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
    // Slots count from 0 and the index is not checked, so with three slots it has to be 0, 1 or 2.
    screens::SaveGameButton* Slot(int i) const {
        return Startup()->LoadButtons()[static_cast<size_t>(i)];
    }
    // The number in the file name is the index, while the screen's wording counts from 1: the file
    // ending in 1 is the one a player sees as Slot 2.
    static std::string SlotPath(int i) {
        return DataDirectory::Get() + "/courtwise_save_" + std::to_string(i);
    }
    // Binary mode keeps the bytes as they are on disk, so two reads can be compared exactly. A
    // file that cannot be opened reads as an empty string.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces whatever the file held. The stream is a temporary, so the file is flushed and
    // closed by the end of the statement and can be read straight away.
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

// The link controls ask to open the project's own pages, shipped with the assets; where no
// browser can open one, the banner says so instead of nothing happening.
TEST_F(StartupScreenTest, TheLinkControlsOpenTheProjectsOwnPages) {
    std::vector<QUrl> asked;
    bool opens = true;
    // The opener holds both locals by reference, so setting opens to false further down changes
    // its answer without installing another one.
    Startup()->SetUrlOpener([&](const QUrl& url) {
        asked.push_back(url);
        return opens;
    });
    const struct {
        const char* control;
        const char* page;
        const char* contains;
    } links[] = {{"aboutLink", "Pages/about.html", "About Courtwise"},
                 {"privacyLink", "Pages/privacy.html", "keeps everything it stores on this device"}};
    for (const auto& link : links) {
        SCOPED_TRACE(link.control);
        // Cleared for each link, so that exactly one request must come from this press.
        asked.clear();
        Click(link.control);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(asked[0].isLocalFile());
        const std::string file = asked[0].toLocalFile().toStdString();
        EXPECT_EQ(file, engine::Resources::Root() + "/" + link.page);
        // Reading the page shows that it exists under the asset root: a missing file would read as
        // empty and the search would fail.
        EXPECT_NE(ReadFile(file).find(link.contains), std::string::npos);
    }
    Screenshot("startup_links");

    opens = false;
    Click("privacyLink");
    const Notification& banner = window->Game().Context().Notifications();
    EXPECT_EQ(banner.GetType(), NotificationType::Warning);
    // The banner repeats the address last asked for, so the player can still find the page by
    // hand.
    EXPECT_EQ(banner.GetText(),
              "No browser could open the page. It is " + asked.back().toString().toStdString());
}

TEST_F(StartupScreenTest, FirstScreenShowsTheLeagueAndThreeEmptySlots) {
    EXPECT_TRUE(IsTop(CanvasKey::Startup));
    EXPECT_FALSE(Context().Navigator().IsBackButtonShown());
    // The league behind the screen is the name-only one: every team, no squads.
    const TeamList& teams = League().GetTeamsSortedByID();
    ASSERT_EQ(teams.size(), 30u);
    EXPECT_TRUE(teams[0]->GetPlayersFromTeam().empty());
    ASSERT_EQ(Startup()->TeamLogos().size(), teams.size());
    EXPECT_EQ(Startup()->TeamLogos()[3]->AssetPath(), teams[3]->GetTeamLogo());

    // Each pair holds the slot's path second and, first, a flag that is false here, where no slot
    // has a save.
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
    // The press already settles where saves will go, before a team is chosen.
    EXPECT_EQ(Context().LocalSaves().GetFilePath(), SlotPath(1));
    const TeamList& teams = League().GetTeamsSortedByID();
    ASSERT_EQ(teams.size(), 30u);
    // The same call gave empty squads on the start-up screen; the players come with the full
    // league that the press reads.
    EXPECT_FALSE(teams[0]->GetPlayersFromTeam().empty());
    EXPECT_FALSE(teams[0]->GetDraftPicks().empty());
}

TEST_F(StartupScreenTest, FilledSlotsShowTheirOwnTeamsAndSavesGoToTheSlotPressed) {
    // Two teams go to slots 0 and 2, with slot 1 left empty between them, so a card that showed
    // its neighbour's save would be noticed.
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

    // Kept as bytes before slot 2 is played, to prove further down that saving there leaves slot 0
    // untouched.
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
    EXPECT_EQ(ParseSavePreview(ReadFile(SlotPath(2) + "_preview")).teamID, 7);
    EXPECT_EQ(Context().Notifications().GetText(), "Game was successfully saved!");
}

TEST_F(StartupScreenTest, OverwriteStartsANewGameWhoseSaveReplacesTheSlot) {
    SaveNewGame(0, 4);
    Reopen();
    Click("saveSlotOverwrite0");
    Click("confirmOverwrite");
    StepUntilIdle();
    ASSERT_TRUE(IsTop(CanvasKey::Setup));
    EXPECT_EQ(Context().LocalSaves().GetFilePath(), SlotPath(0));
    // A fresh league, not the saved one: nobody has played a match.
    EXPECT_EQ(League().GetTeam(4)->GetCurrentSeasonStats().GetWins() +
                  League().GetTeam(4)->GetCurrentSeasonStats().GetLosses(),
              0);
    // A different team from the 4 saved before, so the team ID in the preview tells which game the
    // slot now holds.
    Context().Selection().SelectTeam(9);
    Click("rulesButtonClassic");
    Click("startGameButton");
    StepUntilIdle();
    SelectTab(screens::MainMenuTab::Play);
    Click("saveButton");
    EXPECT_EQ(ParseSavePreview(ReadFile(SlotPath(0) + "_preview")).teamID, 9);
}

// A save whose preview is lost is still a career: its card shows what the save says of
// itself, pressing it continues the game, and a new game there is asked about first.
TEST_F(StartupScreenTest, SaveWithoutPreviewIsAUsedSlotThatAsksBeforeItIsReplaced) {
    SaveNewGame(1, 4);
    // Two kinds of damage side by side: slot 1 loses only its preview and keeps a full save, while
    // slot 2 gets a save that says nothing of a game and never had a preview.
    std::filesystem::remove(SlotPath(1) + "_preview");
    WriteFile(SlotPath(2), "{}");
    Reopen();
    const TeamList& teams = League().GetTeamsSortedByID();
    ASSERT_TRUE(Slot(1)->IsFilled());
    EXPECT_EQ(Slot(1)->TeamName()->text().toStdString(), teams[4]->GetTeamName());
    // Saved before any advance, hence week 0, and the line ends without a record.
    EXPECT_EQ(Slot(1)->Details()->text().toStdString(), "Season 1  ·  Week 0");
    EXPECT_TRUE(Slot(1)->OverwriteButton()->isVisible());
    // Nothing can be read of this one but that it is there.
    ASSERT_TRUE(Slot(2)->IsFilled());
    EXPECT_EQ(Slot(2)->TeamName()->text(), "Saved game, details unavailable");
    EXPECT_TRUE(Slot(2)->OverwriteButton()->isVisible());
    Screenshot("slot_without_preview");

    Click("saveSlotOverwrite2");
    Click("confirmCancel");
    StepUntilIdle();
    EXPECT_TRUE(IsTop(CanvasKey::Startup));
    // Cancelling must leave the file exactly as it was, even one whose details cannot be read.
    EXPECT_EQ(ReadFile(SlotPath(2)), "{}");

    PressSlot(1);
    ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
    EXPECT_EQ(Game().GetTeamID(), 4);
    EXPECT_EQ(ParseSavePreview(ReadFile(SlotPath(1) + "_preview")).teamID, 4)
        << "the load writes the lost preview again";
}

// The cards say where each career stands.
TEST_F(StartupScreenTest, SlotCardsShowTheTeamSeasonStageAndRecord) {
    SaveNewGame(0, 4);
    // Two advances take the saved game from week 0 to week 2, which the card has to show after the
    // reopen.
    PressAdvance();
    PressAdvance();
    Click("saveButton");
    Reopen();
    const TeamPtr team = League().GetTeam(4);
    ASSERT_TRUE(Slot(0)->IsFilled());
    const std::string details = Slot(0)->Details()->text().toStdString();
    EXPECT_THAT(details, ::testing::StartsWith("Season 1  ·  Week 2  ·  "));
    // MatchesRegex has to match the whole string, hence the leading ".*". Only the shape of the
    // record is checked, since the results depend on how the matches went.
    EXPECT_THAT(details, ::testing::MatchesRegex(".*  ·  [0-9]+-[0-9]+"));
    Screenshot("save_slots_cards");
    window->resize(1920, 1080);
    StepUntilIdle();
    Screenshot("save_slots_cards_1920");
}

// While a file of the game's own cannot be used, the start-up screen names it and offers no
// slot, since a game on broken files would be saved over a career.
TEST_F(StartupScreenTest, BrokenAssetsAreNamedAndNoSlotIsOffered) {
    // Slot 0 is filled first, so its controls are off below because of the assets and not because
    // it is empty.
    SaveNewGame(0, 4);
    // A copy of the assets with one name too long for a save.
    const std::string root = engine::Resources::Root();
    const std::filesystem::path broken = _dataFolder.path().toStdString() + "/broken_assets";
    std::filesystem::copy(root, broken, std::filesystem::copy_options::recursive);
    const std::string names = (broken / "Names" / "first_names.txt").string();
    // The added line is a single name of 300 bytes, three times the limit of 100 that the message
    // quotes.
    WriteFile(names, ReadFile(names) + "\n" + std::string(300, 'x'));
    // The root is shared by the whole process. It points at the broken copy only for the reopen
    // and is put back before the first check, so a fatal failure below cannot leave later tests on
    // broken files.
    engine::Resources::SetRoot(broken.string());
    Reopen();
    engine::Resources::SetRoot(root);
    ASSERT_TRUE(Startup()->AssetProblems()->isVisible());
    const std::string text = Startup()->AssetProblems()->text().toStdString();
    // The line number is left open, as it depends on how many names the file has.
    EXPECT_THAT(text, ::testing::HasSubstr("first_names.txt, line "));
    EXPECT_THAT(text, ::testing::HasSubstr("a name of 300 bytes, more than the 100"));
    EXPECT_FALSE(Slot(0)->SlotButton()->isEnabled());
    EXPECT_FALSE(Slot(0)->OverwriteButton()->isEnabled());
    EXPECT_FALSE(Slot(1)->SlotButton()->isEnabled());
    EXPECT_FALSE(Startup()->AutosaveButton()->isVisible());
    Screenshot("startup_broken_assets");
}

// The autosave has its own card below the slots: empty until a game has changed stage, then
// the game it holds, which loads like a slot's and saves to the slot it came from; it never
// offers a new game.
TEST_F(StartupScreenTest, TheAutosaveCardLoadsTheAutosavedGame) {
    screens::SaveGameButton* autosave = Startup()->AutosaveButton();
    ASSERT_NE(autosave, nullptr);
    EXPECT_FALSE(autosave->IsFilled());
    EXPECT_EQ(autosave->TeamName()->text(), "No autosave yet");
    EXPECT_FALSE(autosave->SlotButton()->isEnabled());
    EXPECT_FALSE(autosave->OverwriteButton()->isVisible());

    // Slot 1 is chosen but save is never pressed, so any file found afterwards was written by the
    // game on its own.
    StartNewGame(1, 4);
    PressAdvance();
    const std::string autosavePath = DataDirectory::Get() + "/courtwise_save_autosave";
    ASSERT_TRUE(std::filesystem::exists(autosavePath)) << "the new game's start is autosaved";
    EXPECT_FALSE(std::filesystem::exists(SlotPath(1))) << "no slot is written without a save";
    Reopen();
    // Fetched again, because the reopen builds the screen anew and the earlier pointer belongs to
    // the old one.
    autosave = Startup()->AutosaveButton();
    ASSERT_TRUE(autosave->IsFilled());
    EXPECT_EQ(autosave->TeamName()->text().toStdString(), League().GetTeam(4)->GetTeamName());
    EXPECT_EQ(autosave->HintText()->text(), "Continue from here; your saves go to Slot 2");
    EXPECT_TRUE(autosave->SlotButton()->isEnabled());
    EXPECT_FALSE(autosave->OverwriteButton()->isVisible());
    EXPECT_FALSE(Slot(1)->IsFilled());
    Screenshot("autosave");
    window->resize(1920, 1080);
    StepUntilIdle();
    Screenshot("autosave_1920");

    Click("autosaveSlotButton");
    StepUntilIdle();
    ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
    EXPECT_EQ(Game().GetTeamID(), 4);
    EXPECT_EQ(Context().LocalSaves().GetFilePath(), SlotPath(1));
    // Slot 1 still has no file of its own, so the loaded game counts as unsaved until the player
    // saves it.
    EXPECT_TRUE(Context().LocalSaves().HasUnsavedProgress());
}

TEST_F(StartupScreenTest, DamagedSaveStaysOnTheStartUpScreenAndSaysSo) {
    SaveNewGame(0, 4);
    // Only the save is damaged. Its preview is still there, so the card looks filled and the
    // trouble shows when the slot is pressed.
    WriteFile(SlotPath(0), "{ this is no save");
    Reopen();
    ASSERT_TRUE(Slot(0)->IsFilled());
    PressSlot(0);
    EXPECT_TRUE(IsTop(CanvasKey::Startup));
    // The failed load must not leave a game with a picked team behind.
    EXPECT_FALSE(Game().GetTeamPickedStatus());
    EXPECT_EQ(Context().Notifications().GetType(), NotificationType::Warning);
}

}  // namespace
}  // namespace cw::testing
