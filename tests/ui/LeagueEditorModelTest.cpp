// The league editor's model over a league of the shipped example: nothing changes outside the
// editor mode, every change is held to what a league file may hold, and the first change marks
// the league as edited, which its save records.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GameManager.h"
#include "engine/Random.h"
#include "model/Player.h"
#include "model/PlayerSkill.h"
#include "model/Team.h"
#include "persistence/CustomLeague.h"
#include "persistence/LocalSaveManager.h"
#include "season/LeagueSystem.h"
#include "support/GameSceneFixture.h"
#include "ui/LeagueEditorModel.h"

namespace cw {
namespace {

using ::testing::HasSubstr;

constexpr const char* kExample = COURTWISE_ASSET_DIR "/Leagues/lakeshore.json";

// Every test gets its own game started from the example league, with a model that has been
// refreshed on it.
class LeagueEditorModelTest : public ::testing::Test {
protected:
    // The comma operator seeds the generator before the scene's configuration is made and the
    // scene is built, so the draws made while the game is set up are the same on each run.
    LeagueEditorModelTest() : _game((engine::Random::Seed(8), testing::PlayConfig(12, 3))) {}

    // Done here and not in the constructor because ASSERT macros return from the function, which a
    // constructor does not allow. A failure here also skips the test body. The refresh follows the
    // start so that the model sees the league from the file.
    void SetUp() override {
        ASSERT_EQ(league_file::StartFromFile(_game.Scene().Context(), kExample), "");
        _model.Refresh();
    }

    LeagueEditorModel& Model() { return _model; }
    GameManager& Game() { return _game.Game(); }
    LeagueSystem& League() { return _game.League(); }

    // Declared before the model, which is built on this scene's context; members are destroyed in
    // reverse order, so the model goes first.
    testing::PlayScene _game;
    LeagueEditorModel _model{_game.Scene().Context()};
};

TEST_F(LeagueEditorModelTest, NothingChangesOutsideTheEditorMode) {
    EXPECT_FALSE(Model().EditorMode());
    EXPECT_THAT(Model().ModeText(), HasSubstr("Editor mode is off"));
    // The same kind of values is accepted once the mode is on, so the mode is the reason for this
    // refusal, as the problem text confirms.
    EXPECT_FALSE(Model().ChangeTeam("New Name", "NEW", "#000000", "#FFFFFF"));
    EXPECT_THAT(Model().Problem(), HasSubstr("Turn the editor mode on"));
    EXPECT_EQ(League().GetTeam(0)->GetTeamName(), "Alder Bay Otters");
    EXPECT_FALSE(Game().IsEditedLeague());
}

struct TeamChange {
    const char* name;
    std::string teamName;
    std::string abbreviation;
    std::string primary;
    // A part of the message the model must give, not the whole of it.
    std::string problem;
};

// The parameter interface is added to the existing fixture, so the cases share its setup.
class LeagueEditorTeamChangeTest : public LeagueEditorModelTest,
                                   public ::testing::WithParamInterface<TeamChange> {};

TEST_P(LeagueEditorTeamChangeTest, IsRefusedWithItsReason) {
    Model().SetEditorMode(true);
    const TeamChange& change = GetParam();
    // The second colour is valid in each case, which leaves the refusal to the field under test.
    EXPECT_FALSE(Model().ChangeTeam(change.teamName, change.abbreviation, change.primary,
                                    "#FFFFFF"));
    EXPECT_THAT(Model().Problem(), HasSubstr(change.problem));
    EXPECT_EQ(League().GetTeam(0)->GetTeamAbbreviation(), "ABO");
    EXPECT_FALSE(Game().IsEditedLeague());
}

// Each case breaks one rule and keeps the other fields acceptable, so a message cannot come from
// another field. The two blanks in the first show that a name of spaces counts as empty.
INSTANTIATE_TEST_SUITE_P(
    Refusals, LeagueEditorTeamChangeTest,
    ::testing::Values(
        TeamChange{"EmptyName", "  ", "ABX", "#000000", "A team's name has 1 to 100"},
        TeamChange{"TakenName", "Brightwater Comets", "ABX", "#000000",
                   "Brightwater Comets is the name of another team"},
        TeamChange{"TakenAbbreviation", "Alder Bay", "BWC", "#000000",
                   "BWC is the abbreviation of Brightwater Comets"},
        TeamChange{"LowerCaseAbbreviation", "Alder Bay", "abo", "#000000", "capital letters"},
        TeamChange{"BadColour", "Alder Bay", "ABX", "red", "#RRGGBB"}),
    [](const auto& info) { return std::string(info.param.name); });

// The steps build on one another: the team, the player, his skills, his move and the save all work
// on the same league, so their order matters.
TEST_F(LeagueEditorModelTest, ChangesMarkTheLeagueAsEditedAndTheSaveKeepsIt) {
    Model().SetEditorMode(true);
    ASSERT_TRUE(Model().ChangeTeam("Alder Bay Mariners", "ABM", "#102030", "#F0E0D0"));
    const TeamPtr team = League().GetTeam(0);
    EXPECT_EQ(team->GetTeamName(), "Alder Bay Mariners");
    EXPECT_EQ(team->GetTeamAbbreviation(), "ABM");
    EXPECT_EQ(team->GetPrimaryColour(), "#102030");
    EXPECT_TRUE(Game().IsEditedLeague());
    EXPECT_THAT(Model().ModeText(), HasSubstr("has been edited"));

    // No player was chosen by the test, so the model must offer one itself. The pointer is kept to
    // follow the same player through the changes and the move.
    const PlayerPtr player = Model().ChosenPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(Model().ChangePlayer("Ada", "Quill", 24, "Center", Potential::Elite));
    EXPECT_EQ(player->GetFullName(), "Ada Quill");
    EXPECT_EQ(player->GetAge(), 24);
    EXPECT_EQ(player->GetPosition(), "Center");
    EXPECT_EQ(player->GetPotential(), Potential::Elite);
    EXPECT_FALSE(Model().ChangePlayer("Ada", "Quill", 70, "Center", Potential::Elite));
    EXPECT_THAT(Model().Problem(), HasSubstr("15 to 60 years"));
    // Age 70 and this position are each refused; the check after them shows that the earlier
    // position is still in place.
    EXPECT_FALSE(Model().ChangePlayer("Ada", "Quill", 24, "Goalkeeper", Potential::Elite));
    EXPECT_EQ(player->GetPosition(), "Center");

    const int before = player->GetRating();
    // Goes through a copy, because ChangeSkill works on the player's own skills while the loop is
    // running.
    for (const PlayerSkill& skill : std::vector<PlayerSkill>(player->GetSkills())) {
        ASSERT_TRUE(Model().ChangeSkill(skill.GetSkill(), 99));
    }
    EXPECT_GT(player->GetRating(), before);
    // With each skill at 99 the rating comes out at 99 too, whatever the position weighs.
    EXPECT_EQ(player->GetRating(), 99);
    EXPECT_FALSE(Model().ChangeSkill(Skill::Speed, 1001));

    // Moved, he plays for the other team and is chosen there.
    ASSERT_TRUE(Model().MovePlayer(5));
    EXPECT_EQ(player->GetTeamID(), 5);
    EXPECT_EQ(Model().ChosenTeam(), League().GetTeam(5));
    // Both teams had fifteen players, so one move gives 14 and 16.
    EXPECT_EQ(League().GetTeam(0)->GetPlayersFromTeam().size(), 14u);
    EXPECT_EQ(League().GetTeam(5)->GetPlayersFromTeam().size(), 16u);
    // He is already on team 5, so moving him there again is refused.
    EXPECT_FALSE(Model().MovePlayer(5));

    // The save says the league was edited; a league file written from it too.
    EXPECT_TRUE(league_file::FromGame(_game.Scene().Context()).edited);
    const std::string save =
        (std::filesystem::path(::testing::TempDir()) / "edited_league_save").string();
    LocalSaveManager& saves = _game.Scene().Context().LocalSaves();
    Game().SetSelectedTeamID(3);
    ASSERT_TRUE(saves.SetFilePath(save, SavePathScope::AnyFolder));
    ASSERT_TRUE(saves.SaveGame().Ok());
    // Cleared in memory first, so that the flag found after loading can only have come from the
    // save.
    Game().SetEditedLeague(false);
    ASSERT_TRUE(saves.LoadGame(save, SavePathScope::AnyFolder).Loaded());
    EXPECT_TRUE(Game().IsEditedLeague());
    std::filesystem::remove(save);
}

TEST_F(LeagueEditorModelTest, ATeamKeepsItsStartingFive) {
    Model().SetEditorMode(true);
    Model().ChooseTeam(1);
    while (League().GetTeam(1)->GetPlayersFromTeam().size() > 5) {
        // A move takes the choice along to the player's new team, so team 1 has to be chosen again
        // before each move and once more after the loop.
        Model().ChooseTeam(1);
        // The assertion also ends the loop: a refused move would leave the roster size unchanged
        // and the condition true for ever.
        ASSERT_TRUE(Model().MovePlayer(2)) << Model().Problem();
    }
    Model().ChooseTeam(1);
    // Five players are left, and one more move would leave four.
    EXPECT_FALSE(Model().MovePlayer(2));
    EXPECT_THAT(Model().Problem(), HasSubstr("fewer than 5 players"));
}

}  // namespace
}  // namespace cw
