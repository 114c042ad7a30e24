#include <algorithm>

#include "TeamScreensFixture.h"
#include "offseason/DraftPick.h"
#include "ui/screens/DraftPickItem.h"
#include "ui/screens/PlayerItem.h"
#include "ui/screens/StandingsRow.h"
#include "ui/screens/TeamScreen.h"

namespace cw::testing {
namespace {

class TeamScreenTest : public TeamScreensFixture {
protected:
    screens::TeamScreen* Roster() const { return ScreenAs<screens::TeamScreen>(CanvasKey::Team); }

    void OpenFor(const TeamPtr& team) {
        Navigation::Instance->GoToScreen(Presentation::Overlay, CanvasKey::Team, team);
        Step();
        ASSERT_TRUE(IsTop(CanvasKey::Team));
    }
};

TEST_F(TeamScreenTest, PlayersAreListedByPositionAndLinkToTheirScreens) {
    SelectTab(screens::MainMenuTab::Team);
    Click("teamManagementButton");
    ASSERT_TRUE(IsTop(CanvasKey::Team));
    EXPECT_TRUE(Navigation::Instance->IsBackButtonShown());
    EXPECT_EQ(Roster()->GetCurrentShowedTeam(), kUserTeamID);
    EXPECT_EQ(Roster()->TeamNameText()->text().toStdString(), UserTeam()->GetTeamName());

    PlayerList sorted = UserTeam()->GetPlayersFromTeam();
    std::stable_sort(sorted.begin(), sorted.end(), [](const PlayerPtr& a, const PlayerPtr& b) {
        return a->GetPosition() < b->GetPosition();
    });
    const auto& rows = Roster()->PlayerRows();
    ASSERT_GT(rows.size(), sorted.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        ASSERT_EQ(rows[k]->isVisible(), k < sorted.size()) << k;
        if (k < sorted.size()) {
            EXPECT_EQ(rows[k]->GetPlayer(), sorted[k]);
            EXPECT_EQ(rows[k]->NameText()->text().toStdString(), sorted[k]->GetFullName());
            EXPECT_EQ(rows[k]->PositionText()->text().toStdString(), sorted[k]->GetPosition());
            EXPECT_TRUE(rows[k]->PositionText()->isVisible());
            EXPECT_EQ(rows[k]->RatingText()->text().toInt(),
                      sorted[k]->CalculateRatingForPosition());
            EXPECT_TRUE(rows[k]->HasLink());
            EXPECT_TRUE(rows[k]->isEnabled());
        }
    }
    Screenshot("roster");
}

// An injured player's row says for how many matches he is out, and so does his own screen;
// the fit players' rows say nothing of it.
TEST_F(TeamScreenTest, AnInjuredPlayerShowsTheMatchesHeIsOut) {
    const PlayerPtr hurt = UserTeam()->GetPlayersFromTeam().front();
    hurt->SetInjuredMatches(5);
    SelectTab(screens::MainMenuTab::Team);
    Click("teamManagementButton");
    ASSERT_TRUE(IsTop(CanvasKey::Team));
    int marked = 0;
    for (const screens::PlayerItem* row : Roster()->PlayerRows()) {
        if (!row->isVisible()) {
            continue;
        }
        const bool injured = row->GetPlayer() == hurt;
        EXPECT_EQ(row->InjuryText()->isVisible(), injured) << row->GetPlayer()->GetFullName();
        if (injured) {
            EXPECT_EQ(row->InjuryText()->text().toStdString(), "Out 5");
            ++marked;
        }
    }
    EXPECT_EQ(marked, 1);
    Screenshot("injury");
    window->resize(1920, 1080);
    Step(2);
    Screenshot("injury_1080");
    window->resize(1280, 720);
    Step(2);

    Navigation::Instance->GoToScreen(Presentation::Overlay, CanvasKey::Player, hurt);
    Step();
    ASSERT_TRUE(IsTop(CanvasKey::Player));
    const auto* status = window->findChild<QLabel*>(QStringLiteral("status"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text().toStdString(), "Injured: out for 5 matches");
}

TEST_F(TeamScreenTest, PicksAreListedByOverallNumberAndOfferedAsTheTeamsAsset) {
    const TeamPtr other = League().GetTeam(12);
    // In a draft of thirty a round, the second round's 7th pick comes after the first round's.
    other->AddDraftPick(std::make_shared<DraftPick>(2, 7));
    other->AddDraftPick(std::make_shared<DraftPick>(1, 7));
    OpenFor(other);
    EXPECT_EQ(Roster()->GetCurrentShowedTeam(), 12);

    std::vector<DraftPickPtr> picks = other->GetDraftPicks();
    std::stable_sort(picks.begin(), picks.end(), [](const DraftPickPtr& a, const DraftPickPtr& b) {
        return a->GetTotalPickNumber() < b->GetTotalPickNumber();
    });
    const auto& rows = Roster()->PickRows();
    std::vector<std::string> shown;
    for (size_t k = 0; k < rows.size(); ++k) {
        ASSERT_EQ(rows[k]->isVisible(), k < picks.size()) << k;
        if (k < picks.size()) {
            EXPECT_EQ(rows[k]->GetPick(), picks[k]);
            shown.push_back(rows[k]->PickText()->text().toStdString());
        }
    }
    const auto first = std::find(shown.begin(), shown.end(), "Round 1 - Pick 7");
    const auto second = std::find(shown.begin(), shown.end(), "Round 2 - Pick 7");
    ASSERT_NE(first, shown.end());
    ASSERT_NE(second, shown.end());
    EXPECT_LT(first, second);
    EXPECT_FALSE(Roster()->findChild<QLabel*>("noPicksText")->isVisible());

    std::vector<std::pair<int, TradeablePtr>> offered;
    const engine::Subscription listening = DraftPick::OnAddedToTrade.Subscribe(
        [&offered](int teamID, const TradeablePtr& pick) { offered.emplace_back(teamID, pick); });
    QTest::mouseClick(rows[1]->AddToTradeButton(), Qt::LeftButton);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].first, 12);
    EXPECT_EQ(offered[0].second, picks[1]);
}

TEST_F(TeamScreenTest, ATeamWithoutPicksSaysSo) {
    const TeamPtr other = League().GetTeam(3);
    other->RemoveDraftPicksAndTradeOffers();
    OpenFor(other);
    for (screens::DraftPickItem* row : Roster()->PickRows()) {
        EXPECT_FALSE(row->isVisible());
    }
    EXPECT_TRUE(Roster()->findChild<QLabel*>("noPicksText")->isVisible());
}

TEST_F(TeamScreenTest, AStandingsRowOpensItsTeamsRoster) {
    const TeamPtr other = League().GetTeam(20);
    screens::TeamItem row(Menu());
    row.SetTeamDetails(4, other, TeamSeason());
    QTest::mouseClick(&row, Qt::LeftButton);
    Step();
    EXPECT_TRUE(IsTop(CanvasKey::Team));
    EXPECT_EQ(Roster()->GetCurrentShowedTeam(), 20);
    EXPECT_EQ(Roster()->TeamNameText()->text().toStdString(), other->GetTeamName());
}

}  // namespace
}  // namespace cw::testing
