/*
 * Drives the rotation screen's sliders and its auto assign button, and checks that three views of
 * the plan agree: the minutes stored on each player, the bar in his row and the total remaining.
 * SetUp opens the screen, so a test starts there with nothing planned. The rule under test is a
 * budget of 48 minutes per position, 240 over the five positions, where a slider stops at whatever
 * the other players of its position have left over.
 */
#include <QSlider>
#include <algorithm>
#include <map>

#include "TeamScreensFixture.h"
#include "ui/screens/MinutesBar.h"
#include "ui/screens/PlayerItem.h"
#include "ui/screens/RotationScreen.h"

namespace cw::testing {
namespace {

class RotationScreenTest : public TeamScreensFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, because Open presses a tab and a button of the menu.
        TeamScreensFixture::SetUp();
        Open();
    }

    void Open() {
        SelectTab(screens::MainMenuTab::Team);
        Click("rotationButton");
        ASSERT_TRUE(IsTop(CanvasKey::Rotation));
    }

    screens::RotationScreen* Rotation() const {
        return ScreenAs<screens::RotationScreen>(CanvasKey::Rotation);
    }

    std::string RemainingText() const {
        return Rotation()->MinutesRemainingText()->text().toStdString();
    }

    // Finds the bar through the player, not the row number, and skips hidden rows because they
    // stand for no one on the roster. The result is null when no visible row has the player.
    screens::MinutesBar* BarOf(const PlayerPtr& player) const {
        for (screens::PlayerMinutes* row : Rotation()->Rows()) {
            if (row->isVisible() && row->Item()->GetPlayer() == player) {
                return row->Bar();
            }
        }
        return nullptr;
    }

    // Keeps the roster's order, so front and back are different players only if the position has
    // at least two.
    PlayerList PlayersAt(std::string_view position) const {
        PlayerList players;
        for (const PlayerPtr& player : UserTeam()->GetPlayersFromTeam()) {
            if (player->GetPosition() == position) {
                players.push_back(player);
            }
        }
        return players;
    }

    static int MinutesOf(const PlayerList& players) {
        int sum = 0;
        for (const PlayerPtr& player : players) {
            sum += player->GetMinutes();
        }
        return sum;
    }

    static void ExpectBarShows(screens::MinutesBar* bar, int minutes) {
        // Ends only this helper on a null bar, before it is dereferenced; the calling test carries
        // on with the failure recorded.
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->Slider()->value(), minutes);
        EXPECT_EQ(bar->MinuteText()->text(), QString::number(minutes));
    }
};

TEST_F(RotationScreenTest, RowsListTheRosterByPositionWithEveryMinuteLeft) {
    PlayerList sorted = UserTeam()->GetPlayersFromTeam();
    // The sort must be stable: rows of one position are expected in roster order, and a plain sort
    // could swap players that compare equal.
    std::stable_sort(sorted.begin(), sorted.end(), [](const PlayerPtr& a, const PlayerPtr& b) {
        return a->GetPosition() < b->GetPosition();
    });
    const auto& rows = Rotation()->Rows();
    // Strictly fewer players than rows, so the loop below also meets at least one row that must be
    // hidden.
    ASSERT_LT(sorted.size(), rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        ASSERT_EQ(rows[k]->isVisible(), k < sorted.size()) << k;
        if (k < sorted.size()) {
            EXPECT_EQ(rows[k]->Item()->GetPlayer(), sorted[k]) << k;
            EXPECT_TRUE(rows[k]->Item()->HasLink());
            EXPECT_TRUE(rows[k]->Item()->PositionText()->isVisible());
            ExpectBarShows(rows[k]->Bar(), 0);
        }
    }
    // A new game has no planned minutes.
    EXPECT_EQ(RemainingText(), "240 minutes remaining");
    EXPECT_EQ(Rotation()->MinutesRemainingSlider()->value(), 240);
}

TEST_F(RotationScreenTest, AutoAssignGivesEveryPositionItsFortyEightMinutes) {
    Click("autoAssignButton");
    for (std::string_view position : kLineupPositions) {
        const PlayerList players = PlayersAt(position);
        ASSERT_FALSE(players.empty());
        EXPECT_EQ(MinutesOf(players), 48) << position;
        for (const PlayerPtr& player : players) {
            ExpectBarShows(BarOf(player), player->GetMinutes());
        }
    }
    EXPECT_EQ(RemainingText(), "0 minutes remaining");
    Screenshot("rotation");
}

TEST_F(RotationScreenTest, SlidersStopAtWhatTheirPositionHasLeft) {
    Click("autoAssignButton");
    const PlayerList guards = PlayersAt(kPointGuard);
    ASSERT_GE(guards.size(), 2u);
    const PlayerPtr& first = guards[0];
    const PlayerPtr& second = guards[1];
    const int firstMinutes = first->GetMinutes();
    const int secondMinutes = second->GetMinutes();
    // Six minutes are taken from this guard below, which must not lead under zero. It also means
    // the second guard has at most 42, so six more still fit within 48.
    ASSERT_GE(firstMinutes, 6);

    // The guards share all 48 minutes: a step up stays where it is.
    QTest::keyClick(BarOf(first)->Slider(), Qt::Key_Right);
    ExpectBarShows(BarOf(first), firstMinutes);
    EXPECT_EQ(first->GetMinutes(), firstMinutes);

    // Six minutes freed by one guard...
    BarOf(first)->Slider()->setValue(firstMinutes - 6);
    EXPECT_EQ(first->GetMinutes(), firstMinutes - 6);
    EXPECT_EQ(RemainingText(), "6 minutes remaining");
    // ...are all another guard can take, however far he is pulled.
    BarOf(second)->Slider()->setValue(std::min(48, secondMinutes + 20));
    // With 30 and 18 minutes, for example, the first guard drops to 24 and the second asks for 38,
    // but gets 48 - 24 = 24, which is his 18 plus the 6 freed.
    ExpectBarShows(BarOf(second), secondMinutes + 6);
    EXPECT_EQ(second->GetMinutes(), secondMinutes + 6);
    EXPECT_EQ(MinutesOf(guards), 48);
    EXPECT_EQ(RemainingText(), "0 minutes remaining");

    // The freed minutes were the guards' only: a center still cannot go up.
    const PlayerPtr center = PlayersAt(kCenter).front();
    const int centerMinutes = center->GetMinutes();
    QTest::keyClick(BarOf(center)->Slider(), Qt::Key_Right);
    EXPECT_EQ(center->GetMinutes(), centerMinutes);
}

TEST_F(RotationScreenTest, LoneMinutesBelowTheBudgetCanGrowUpToIt) {
    // Nothing planned: any guard may take up to the whole 48, and no more.
    const PlayerPtr guard = PlayersAt(kPointGuard).front();
    BarOf(guard)->Slider()->setValue(30);
    EXPECT_EQ(guard->GetMinutes(), 30);
    EXPECT_EQ(RemainingText(), "210 minutes remaining");
    const PlayerPtr other = PlayersAt(kPointGuard).back();
    // If both were the same guard, the next move would just raise him to 48 and no sharing would
    // be tested.
    ASSERT_NE(other, guard);
    BarOf(other)->Slider()->setValue(48);
    // He asked for 48, but the first guard holds 30, so 48 - 30 = 18 is granted and the total
    // falls from 210 to 192.
    ExpectBarShows(BarOf(other), 18);
    EXPECT_EQ(RemainingText(), "192 minutes remaining");
}

TEST_F(RotationScreenTest, ReopeningShowsMinutesPlannedMeanwhileUncut) {
    Click("autoAssignButton");
    Click("backButton");
    ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
    // Each guard's bar was capped at his own share; the minutes now planned differ.
    const PlayerList guards = PlayersAt(kPointGuard);
    // Changes the players directly while the screen is closed, so no slider takes part and the
    // bars still have the limits of the automatic plan.
    for (const PlayerPtr& guard : guards) {
        guard->SetMinutes(0);
    }
    guards.front()->SetMinutes(48);
    Open();
    // A limit left over from the old plan would cut this value below 48, so opening has to renew
    // the limits as well as the values.
    ExpectBarShows(BarOf(guards.front()), 48);
    EXPECT_EQ(guards.front()->GetMinutes(), 48);
    // And the caps follow the new plan at once.
    QTest::keyClick(BarOf(guards.back())->Slider(), Qt::Key_Right);
    EXPECT_EQ(guards.back()->GetMinutes(), 0);
}

}  // namespace
}  // namespace cw::testing
