// The set-up screen's "Start from a league file": the file chosen in the dialog becomes the new
// game's league, whose teams the set-up then offers; a refused file is named on the screen and
// leaves the league as it was.

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <fstream>

#include "SeasonScreenFixture.h"
#include "model/Team.h"
#include "ui/LeagueFileModel.h"
#include "ui/TeamSelection.h"
#include "ui/screens/SetupScreen.h"

namespace cw::testing {
namespace {

constexpr const char* kExample = COURTWISE_ASSET_DIR "/Leagues/lakeshore.json";

class LeagueFileScreenTest : public SeasonScreenFixture {
protected:
    // The tests start on the set-up screen of a new game in slot 0; if it is not on top, the
    // assertion fails here and the test body is not run.
    void SetUp() override {
        SeasonScreenFixture::SetUp();
        PressSlot(0);
        ASSERT_TRUE(IsTop(CanvasKey::Setup));
    }
    // The chooser is static and would outlive this test, so it is cleared before the next one.
    void TearDown() override {
        screens::SetupScreen::SetLeagueFileChooser(nullptr);
        SeasonScreenFixture::TearDown();
    }
    screens::SetupScreen* SetupView() const {
        return static_cast<screens::SetupScreen*>(Screen(CanvasKey::Setup));
    }
    // Stands in for the file dialog: the chooser gives back the fixed path and the button is then
    // clicked as a user would. The path is captured by value, so the chooser may outlast this
    // call. An empty path stands for a cancelled dialog.
    void Choose(const QString& path) {
        screens::SetupScreen::SetLeagueFileChooser([path](QWidget*) { return path; });
        Click("leagueFileButton");
    }
    // Takes the picture at both sizes and puts the window back to 1280x720, so the steps that
    // follow run at the usual size.
    void Screenshots(const QString& name) {
        Screenshot(name);
        window->resize(1920, 1080);
        Step(2);
        Screenshot(name + "_1080");
        window->resize(1280, 720);
        Step(2);
    }
};

TEST_F(LeagueFileScreenTest, TheChosenFileBecomesTheLeagueTheGameStartsWith) {
    EXPECT_EQ(SetupView()->LeagueFileLine()->text().toStdString(),
              LeagueFileModel::kIdleMessage);
    Choose(QString::fromUtf8(kExample));
    EXPECT_EQ(SetupView()->LeagueFileLine()->text().toStdString(),
              "Lakeshore League: 20 teams, season 1");
    ASSERT_EQ(League().GetTeamsSortedByID().size(), 20u);
    // Loading a league does not pick a team, and the game cannot start until one is selected.
    EXPECT_FALSE(SetupView()->StartGameButton()->isEnabled());

    Context().Selection().SelectTeam(2);
    Step();
    EXPECT_TRUE(SetupView()->TeamPanel()->isVisible());
    EXPECT_TRUE(SetupView()->StartGameButton()->isEnabled());
    Screenshots(QStringLiteral("league_file"));

    Click("startGameButton");
    StepUntilIdle();
    EXPECT_EQ(Game().GetTeamID(), 2);
    EXPECT_EQ(League().GetTeam(2)->GetTeamName(), "Cobalt Hills Foxes");
    // The fixture list exists only if the game really started with the loaded league.
    EXPECT_FALSE(League().GetMatches().empty());
}

TEST_F(LeagueFileScreenTest, ARefusedFileIsNamedAndTheLeagueStays) {
    const TeamList before = League().GetTeamsSortedByID();
    const QString path = QDir(_dataFolder.path()).filePath(QStringLiteral("broken.json"));
    // The header is valid but the teams are absent, so the refusal comes from the content. The
    // stream is a temporary, closed at the end of this statement, so the file is complete before
    // it is chosen.
    std::ofstream(path.toStdString()) << "{\"format\": \"courtwise-league\", \"version\": 1}";
    Choose(path);
    const std::string line = SetupView()->LeagueFileLine()->text().toStdString();
    EXPECT_NE(line.find(path.toStdString()), std::string::npos) << line;
    EXPECT_NE(line.find("teams: is missing"), std::string::npos) << line;
    EXPECT_EQ(League().GetTeamsSortedByID(), before);

    // Cancelling the dialog changes nothing either.
    Choose(QString());
    EXPECT_EQ(League().GetTeamsSortedByID(), before);
}

}  // namespace
}  // namespace cw::testing
