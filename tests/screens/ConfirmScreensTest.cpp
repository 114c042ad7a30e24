#include <QFile>

#include "SeasonScreenFixture.h"
#include "persistence/LocalSaveManager.h"
#include "services/DataDirectory.h"
#include "ui/screens/ConfirmDialog.h"

namespace cw::testing {
namespace {

using screens::ConfirmDialog;

// The two questions that keep a player's work: before a saved game's slot gets a new game, and
// before the window closes with progress not saved.
class ConfirmScreensTest : public SeasonScreenFixture {
protected:
    ConfirmDialog* Dialog() const { return ConfirmDialog::Shown(window.get()); }
    LocalSaveManager& Saves() const { return window->Game().Context().LocalSaves(); }
    static QString SlotPath(int i) {
        return QString::fromStdString(DataDirectory::Get() + "/courtwise_save_" +
                                      std::to_string(i));
    }
    void SaveFromPlayTab() {
        SelectTab(screens::MainMenuTab::Play);
        Click("saveButton");
    }
    // Asks the window to close, as the window manager does.
    void AskToClose() {
        window->close();
        Step();
    }
};

TEST_F(ConfirmScreensTest, ANewGameInAFilledSlotIsConfirmedFirst) {
    StartNewGame(0, 4);
    SaveFromPlayTab();
    Reopen();
    Click("saveSlotOverwrite0");
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(IsTop(CanvasKey::Startup));
    EXPECT_TRUE(Dialog()->Text()->text().contains(
        QString::fromStdString(League().GetTeam(4)->GetTeamName())));
    Screenshot("confirm_overwrite");
    // Keeping the saved game changes nothing: the slot still loads it.
    Click("confirmCancel");
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(IsTop(CanvasKey::Startup));
    Click("saveSlotOverwrite0");
    Click("confirmOverwrite");
    StepUntilIdle();
    EXPECT_TRUE(IsTop(CanvasKey::Setup));
    EXPECT_EQ(QString::fromStdString(Saves().GetFilePath()), SlotPath(0));
}

TEST_F(ConfirmScreensTest, ClosingAsksOnlyWhileProgressIsNotSaved) {
    // Before a game is chosen there is nothing to lose.
    EXPECT_FALSE(Saves().HasUnsavedProgress());
    StartNewGame(0, 4);
    EXPECT_TRUE(Saves().HasUnsavedProgress());
    SaveFromPlayTab();
    EXPECT_FALSE(Saves().HasUnsavedProgress());
    PressAdvance();
    EXPECT_TRUE(Saves().HasUnsavedProgress());

    AskToClose();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(window->isVisible());
    for (const char* answer : {"confirmSaveAndQuit", "confirmQuit", "confirmCancel"}) {
        EXPECT_NE(Dialog()->Button(QString::fromLatin1(answer)), nullptr) << answer;
    }
    Screenshot("confirm_quit");
    // A second request while the question is shown asks nothing new.
    AskToClose();
    EXPECT_EQ(window->findChildren<ConfirmDialog*>().size(), 1);
    Click("confirmCancel");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Dialog(), nullptr);

    AskToClose();
    Click("confirmSaveAndQuit");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(Saves().HasUnsavedProgress());
    EXPECT_TRUE(QFile::exists(SlotPath(0)));
}

TEST_F(ConfirmScreensTest, QuitLeavesTheLastSaveAndASavedGameClosesAtOnce) {
    StartNewGame(1, 6);
    SaveFromPlayTab();
    const QString saved = [&] {
        QFile file(SlotPath(1));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    PressAdvance();
    AskToClose();
    Click("confirmQuit");
    EXPECT_FALSE(window->isVisible());
    QFile file(SlotPath(1));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), saved);

    Reopen();
    Click("saveSlotButton1");
    StepUntilIdle();
    ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
    EXPECT_FALSE(Saves().HasUnsavedProgress());
    AskToClose();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace cw::testing
