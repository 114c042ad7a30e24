/*
 * Runs the draft screen and the prospect screen against the live draft. One test enters from the
 * checklist, simulates to the user's pick, drafts from the prospect screen and goes on until the
 * upcoming draft class is null, which is how these tests tell that the draft is over. The other
 * pays gems to scout one prospect from unknown to exact rating, then checks the draft list and the
 * case of too few gems. A prospect opens from a row of the draft screen, so that screen must be on
 * top before OpenProspect is called.
 */
#include <string>

#include "OffSeasonScreenFixture.h"
#include "economy/screens/ChecklistPanel.h"
#include "model/Player.h"
#include "model/PlayerHeight.h"
#include "offseason/DraftPlayerModel.h"
#include "offseason/DraftScreenModel.h"
#include "offseason/screens/DraftPlayerScreen.h"
#include "offseason/screens/DraftScreen.h"
#include "offseason/screens/OffSeasonWidgets.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/SkillBar.h"

namespace cw::testing {
namespace {

using screens::DraftPlayerScreen;
using screens::DraftScreen;

class DraftScreenTest : public OffSeasonScreenFixture {
protected:
    DraftScreen* DraftView() const { return ScreenAs<DraftScreen>(CanvasKey::Draft); }
    DraftPlayerScreen* ProspectView() const {
        return ScreenAs<DraftPlayerScreen>(CanvasKey::Draft_Player);
    }
    // Counts the rows not hidden within the draft screen. The number can be smaller than
    // OrderRows(), which also returns hidden rows.
    int VisibleOrderRows() const {
        int shown = 0;
        for (const auto* row : DraftView()->OrderRows()) {
            shown += row->isVisibleTo(DraftView()) ? 1 : 0;
        }
        return shown;
    }
    // Opens the prospect of a row of the draft screen.
    void OpenProspect(int row) {
        Press(DraftView()->ProspectRows()[static_cast<size_t>(row)]);
        ASSERT_TRUE(IsTop(CanvasKey::Draft_Player));
    }
};

TEST_F(DraftScreenTest, BeforeDuringAndAfterTheDraft) {
    StartInTheOffSeason();
    // The checklist's draft line opens the draft in place of the menu.
    Press(PlayTab()->Checklist()->Items()[0]->Button());
    ASSERT_TRUE(IsTop(CanvasKey::Draft));
    DraftScreen* draft = DraftView();
    const DraftOrder& order = Draft().GetTeamPicks();
    EXPECT_EQ(draft->RoundText()->text(), "Round 1");
    EXPECT_EQ(draft->DraftInfoText()->Markup(), DraftScreenModel::kTextBeforeDraft);
    EXPECT_EQ(VisibleOrderRows(), DraftScreenModel::kOrderRows);
    EXPECT_EQ(draft->OrderRows()[0]->PickNumberText()->text(), "#1");
    EXPECT_EQ(draft->OrderRows()[0]->TeamNameText()->text().toStdString(), order[0].GetTeamName());
    // Rows count from 0 and picks from 1, so row 9 is pick 10. Its label is a character longer
    // than "#1" and is expected in a smaller font.
    EXPECT_EQ(draft->OrderRows()[9]->PickNumberText()->text(), "#10");
    EXPECT_LT(draft->OrderRows()[9]->PickNumberText()->font().pixelSize(),
              draft->OrderRows()[0]->PickNumberText()->font().pixelSize());
    const PlayerList& prospects = Draft().GetUpcomingDraftClass()->GetPlayers();
    // There may be spare row widgets beyond the prospects, but never too few.
    ASSERT_GE(draft->ProspectRows().size(), prospects.size());
    EXPECT_EQ(draft->ProspectRows()[0]->NameText()->text().toStdString(),
              prospects[0]->GetFullName());
    EXPECT_FALSE(draft->CloseDraftButton()->isEnabled());

    Click("simToMyPickButton");
    StepUntilIdle();
    // The rest of the test drafts by hand, which needs the user to be on the clock, so it stops
    // here if the simulation ended elsewhere.
    ASSERT_TRUE(Draft().UserNowPicking());
    EXPECT_TRUE(draft->ClockText()->text().startsWith("You are on the clock"));
    const std::string& commentary = draft->DraftInfoText()->Markup();
    // rfind with position 0 looks for a match at the very start, so a result of 0 means "begins
    // with"; the same words later in the text would give npos.
    EXPECT_EQ(commentary.rfind("With the #", 0), 0u) << commentary;
    EXPECT_NE(commentary.find(" OVR)."), std::string::npos) << commentary;
    EXPECT_EQ(VisibleOrderRows(), DraftScreenModel::kOrderRows);
    ScreenshotBothSizes("draft");

    // The user's pick, from the prospect screen.
    OpenProspect(0);
    // Taken before the click, because drafting leaves the prospect screen and the checks below
    // still need the player.
    const PlayerPtr chosen = ProspectView()->Model().GetPlayer();
    EXPECT_TRUE(ProspectView()->DraftButton()->isEnabled());
    Click("draftButton");
    StepUntilIdle();
    ASSERT_TRUE(IsTop(CanvasKey::Draft));
    EXPECT_EQ(chosen->GetTeamID(), kUserTeamID);
    EXPECT_NE(draft->DraftInfoText()->Markup().find(chosen->GetFullName()), std::string::npos);
    EXPECT_NE(draft->DraftInfoText()->Markup().find(UserTeam()->GetTeamName()), std::string::npos);

    // Each pass either makes the user's pick or simulates to the next one. With one pick left for
    // the user that takes three passes: simulate to it, draft, simulate the rest. The bound of 4
    // turns a draft that does not end into a failure at the assertion below.
    for (int press = 0; press < 4 && Draft().GetUpcomingDraftClass() != nullptr; ++press) {
        if (Draft().UserNowPicking()) {
            OpenProspect(0);
            Click("draftButton");
            StepUntilIdle();
        } else {
            Click("simToMyPickButton");
            StepUntilIdle();
        }
    }
    ASSERT_EQ(Draft().GetUpcomingDraftClass(), nullptr);
    EXPECT_EQ(draft->DraftInfoText()->Markup(), DraftScreenModel::kTextAfterDraft);
    EXPECT_TRUE(draft->RoundText()->text().isEmpty());
    EXPECT_FALSE(Find<QAbstractButton>("simToMyPickButton")->isEnabled());
    EXPECT_TRUE(draft->CloseDraftButton()->isEnabled());
    Shot("draft_after");
    Click("closeDraftButton");
    StepUntilIdle();
    EXPECT_TRUE(IsTop(CanvasKey::MainMenu));
}

TEST_F(DraftScreenTest, AProspectUnscoutedPartScoutedAndFullyScouted) {
    StartInTheOffSeason();
    // Enough for full scouting: five presses at 2 gems cost 10 of the 40.
    SetGems(40);
    Press(PlayTab()->Checklist()->Items()[0]->Button());
    OpenProspect(2);
    DraftPlayerScreen* prospect = ProspectView();
    const PlayerPtr player = prospect->Model().GetPlayer();
    EXPECT_EQ(prospect->PlayerName()->text().toStdString(), player->GetFullName());
    EXPECT_EQ(prospect->ScoutingText()->text(), "0%");
    EXPECT_EQ(prospect->RatingText()->text(), "?");
    EXPECT_EQ(prospect->PotentialText()->text(), "?");
    EXPECT_EQ(prospect->HeightText()->text().toStdString(), cw::HeightText(*player));
    EXPECT_EQ(prospect->ScoutButton()->Markup(),
              "Scout player <color=\"white\">\n2 <sprite name=\"Gem\">");
    EXPECT_TRUE(prospect->ScoutButton()->isEnabled());
    EXPECT_FALSE(prospect->DraftButton()->isEnabled()) << "another team is on the clock";
    // While the rating is not known exactly the bar has a second fill for the range; it must be
    // gone once scouting reaches 100%.
    EXPECT_TRUE(prospect->SkillBars()[0]->SecondaryFillShown()) << "a range";
    EXPECT_NE(prospect->SkillBars()[0]->TitleText()->Markup().find("Overall"), std::string::npos);

    Click("scoutButton");
    Click("scoutButton");
    // Each press adds 20% and costs 2 gems: two presses give 40% and leave 40 - 4 = 36. The rating
    // is now a range such as "60 - 70" in place of "?".
    EXPECT_EQ(prospect->ScoutingText()->text(), "40%");
    EXPECT_TRUE(prospect->RatingText()->text().contains(" - "));
    EXPECT_EQ(Game().GetGems(), 36);
    ScreenshotBothSizes("draft_player");

    // Three more presses bring the total to five, and 5 x 20% is 100%. From there the button is
    // off, so nothing more can be paid for this prospect.
    for (int press = 0; press < 3; ++press) {
        Click("scoutButton");
    }
    EXPECT_EQ(prospect->ScoutingText()->text(), "100%");
    EXPECT_EQ(prospect->RatingText()->text(), QString::number(player->GetRating()));
    EXPECT_FALSE(prospect->ScoutButton()->isEnabled());
    EXPECT_FALSE(prospect->SkillBars()[0]->SecondaryFillShown()) << "the exact rating";
    ScreenshotBothSizes("draft_player_scouted");

    // The row on the draft screen shows what the scouting found.
    Click("backButton");
    ASSERT_TRUE(IsTop(CanvasKey::Draft));
    // Row 2 is the prospect opened above. His rating column must now show the exact number, so the
    // draft screen has taken over the scouting result.
    EXPECT_EQ(DraftView()->ProspectRows()[2]->Value(3)->text(),
              QString::number(player->GetRating()));

    // Too few gems: nothing is paid and the store opens over the prospect.
    SetGems(1);
    // A different prospect, since the one in row 2 is fully scouted and his scout button is off.
    // This one starts at 0%, so a refused payment must leave him there.
    OpenProspect(3);
    Click("scoutButton");
    EXPECT_EQ(ProspectView()->ScoutingText()->text(), "0%");
    EXPECT_EQ(Game().GetGems(), 1);
    EXPECT_TRUE(IsTop(CanvasKey::Store));
}

}  // namespace
}  // namespace cw::testing
