/*
 * Checks the staff screen's model from the user's side: pressing a vacant post lists its
 * candidates, and hiring one fills the post and clears the list. A hire acts on the list opened
 * last, so each test presses a post tile before it hires. Prices are checked against the gem
 * balance, and results are read back from the tiles, the notification text and the balance.
 */
#include <gtest/gtest.h>

#include "offseason/OffSeasonModelFixture.h"
#include "offseason/StaffScreenModel.h"
#include "ui/Notification.h"

namespace cw {
namespace {

using testing::OffSeasonModelFixture;

class StaffScreenModelTest : public OffSeasonModelFixture {
protected:
    // The fixture is a base class and is built before this member, so its context is ready to be
    // handed over here.
    StaffScreenModelTest() : model(Context(), WithoutStore()) {}

    StaffScreenModel model;
};

TEST_F(StaffScreenModelTest, AVacantPostListsItsCandidatesAndAHireFillsIt) {
    for (const StaffPostTile& tile : model.PostTiles()) {
        EXPECT_FALSE(tile.hired) << tile.roleName;
        EXPECT_TRUE(tile.pressable) << tile.roleName;
        EXPECT_TRUE(tile.boostText.empty());
    }
    EXPECT_TRUE(model.CandidateRows().empty());
    EXPECT_EQ(model.ListTitle(), "Choose a vacant post to see its candidates");

    // Choosing a post is what fills the list; until then there are no rows, and the title asks for
    // a choice.
    model.PressPostTile(StaffSystem::kCoach);
    EXPECT_EQ(TopScreen(), CanvasKey::Staff);
    EXPECT_EQ(model.ListTitle(), "Candidates for Coach");
    const std::vector<StaffCandidateRow> rows = model.CandidateRows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0].price, 0);
    EXPECT_EQ(rows[0].priceText, "Hire for <color=\"White\">0 <sprite name=\"Gem\">");
    EXPECT_EQ(rows[9].price, 7);
    // Each candidate says what he is paid, the price of his season.
    EXPECT_EQ(rows[0].salaryText, "Salary\n<color=\"White\">Free this season");
    EXPECT_EQ(rows[9].salaryText,
              "Salary\n<color=\"White\">7 <sprite name=\"Gem\"> this season");

    // Every candidate has a name, the same at every look.
    for (const StaffCandidateRow& row : rows) {
        EXPECT_NE(row.name.find(' '), std::string::npos) << row.name;
    }
    // Asks for the rows again and compares with the earlier copy, so a name made up anew on each
    // call would fail.
    EXPECT_EQ(model.CandidateRows()[3].name, rows[3].name);

    // The first candidate costs nothing, so an empty balance must not stop the hire.
    SetGems(0);
    model.PressHire(0);
    // Fetched again after the hire, since this is a copy that would not follow later changes.
    const StaffPostTile coach = model.PostTiles()[StaffSystem::kCoach];
    EXPECT_TRUE(coach.hired);
    EXPECT_FALSE(coach.pressable);
    EXPECT_EQ(coach.boostText, rows[0].boostText);
    EXPECT_EQ(coach.name, rows[0].name) << "the candidate keeps his name once hired";
    // With no role listed, a leftover row cannot be pressed for the post just filled.
    EXPECT_FALSE(model.ListedRole().has_value());
    // The user stays on the staff screen, over the main menu, and is told whom he hired.
    EXPECT_EQ(TopScreen(), CanvasKey::Staff);
    EXPECT_EQ(Context().Notifications().GetText(), rows[0].name + " is your new Coach");

    // A filled post's tile does nothing.
    model.PressPostTile(StaffSystem::kCoach);
    EXPECT_FALSE(model.ListedRole().has_value());
}

TEST_F(StaffScreenModelTest, TheBestScoutNeedsTwentyGems) {
    model.PressPostTile(StaffSystem::kScout);
    const std::vector<StaffCandidateRow> rows = model.CandidateRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[4].price, 20);
    // One gem short. The refusal keeps the balance and leaves the list open, so the second attempt
    // below works without pressing the post again.
    SetGems(19);
    model.PressHire(4);
    EXPECT_FALSE(model.PostTiles()[StaffSystem::kScout].hired);
    EXPECT_EQ(play.Game().GetGems(), 19);
    EXPECT_EQ(Context().Notifications().GetText(),
              "Not enough gems to hire this candidate: it costs 20, you have 19");
    SetGems(20);
    model.PressHire(4);
    EXPECT_TRUE(model.PostTiles()[StaffSystem::kScout].hired);
    EXPECT_EQ(play.Game().GetGems(), 0);
}

TEST_F(StaffScreenModelTest, EveryPostFallsVacantWhenTheNextSeasonStarts) {
    model.PressPostTile(StaffSystem::kMascot);
    model.PressHire(0);
    ASSERT_TRUE(model.PostTiles()[StaffSystem::kMascot].hired);
    // Reaching the off-season must not empty the posts; only the start of the next season does.
    // The wait lets that start finish before the tiles are read.
    PlayToOffSeason();
    EXPECT_TRUE(model.PostTiles()[StaffSystem::kMascot].hired) << "staff serve the season out";
    play.Game().StartNewSeason();
    play.WaitUntilIdle();
    EXPECT_FALSE(model.PostTiles()[StaffSystem::kMascot].hired);
    EXPECT_TRUE(model.PostTiles()[StaffSystem::kMascot].pressable);
}

}  // namespace
}  // namespace cw
