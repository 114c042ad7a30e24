// The league editor's view: the mode switch, the team and player cards, and a change made
// through them.

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "SeasonScreenFixture.h"
#include "core/GameContext.h"
#include "model/Player.h"
#include "model/Team.h"
#include "persistence/CustomLeague.h"
#include "ui/Navigation.h"
#include "ui/screens/LeagueEditorScreen.h"

namespace cw::testing {
namespace {

constexpr const char* kExample = COURTWISE_ASSET_DIR "/Leagues/lakeshore.json";

class LeagueEditorScreenTest : public SeasonScreenFixture {
protected:
    // The cast is unchecked, so it holds only while the screen under this key is a
    // LeagueEditorScreen.
    screens::LeagueEditorScreen* Editor() const {
        return static_cast<screens::LeagueEditorScreen*>(Screen(CanvasKey::LeagueEditor));
    }
};

// Follows one edit from start to end: the fields are locked at first, the mode switch and a chosen
// team open them, and the apply button carries the new name into the league.
TEST_F(LeagueEditorScreenTest, TheEditorChangesATeamOnlyInEditorMode) {
    PressSlot(0);
    // An empty string means the file was loaded; otherwise the message shows up in the failure.
    ASSERT_EQ(league_file::StartFromFile(window->Game().Context(), kExample), "");
    Context().Navigator().GoToScreen(Presentation::Overlay, CanvasKey::LeagueEditor);
    StepUntilIdle();
    ASSERT_TRUE(IsTop(CanvasKey::LeagueEditor));
    EXPECT_EQ(Editor()->TeamList()->count(), 20);
    auto* name = Find<QLineEdit>("editorTeamName");
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->isEnabled());

    Editor()->ModeSwitch()->setChecked(true);
    Step();
    // Row 3 is expected to be the team with ID 3, which is looked up in the league below.
    Editor()->TeamList()->setCurrentRow(3);
    Step();
    ASSERT_TRUE(name->isEnabled());
    EXPECT_EQ(name->text().toStdString(), "Drumlin Lamplighters");
    // Setting the text fills only the field; the click that follows applies it.
    name->setText(QStringLiteral("Drumlin Lanterns"));
    Click("editorApplyTeam");
    EXPECT_EQ(League().GetTeam(3)->GetTeamName(), "Drumlin Lanterns");
    EXPECT_TRUE(Game().IsEditedLeague());
    Editor()->RosterList()->setCurrentRow(2);
    Step();
    Screenshot(QStringLiteral("editor"));
    window->resize(1920, 1080);
    Step(2);
    Screenshot(QStringLiteral("editor_1080"));
    // The usual size is restored after the larger picture.
    window->resize(1280, 720);
    Step(2);
}

}  // namespace
}  // namespace cw::testing
