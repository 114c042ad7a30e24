/*
 * Checks the preparation before a match: five lineup slots, a bench whose rows are dragged onto
 * them, and a header that describes the coming game. The tests change the lineup through the
 * screen or through the team, then compare the slots and the bench rows with the team's own data.
 * The tie between the two is the order of the slots, which is the order of the ids in the team's
 * lineup. The drags are made of separate press, move and release events, so a drop on the wrong
 * slot and a screen closed halfway can be tested too.
 */
#include <fmt/format.h>

#include <QGridLayout>
#include <algorithm>
#include <array>

#include "TeamScreensFixture.h"
#include "season/Match.h"
#include "season/PlayoffSystem.h"
#include "ui/screens/BenchItem.h"
#include "ui/screens/LineupItem.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/PrematchScreen.h"

namespace cw::testing {
namespace {

// The slots' positions, in the order of Team::GetLineup().
constexpr std::array<std::string_view, 5> kSlotOrder = {kPowerForward, kSmallForward,
                                                        kShootingGuard, kPointGuard, kCenter};

// Holds what the tests share: the way onto the screen, lookups for slots and rows, a simulated
// drag and the expected bench. Tests that need empty slots call EmptyLineup() on the team before
// Open().
class PrematchScreenTest : public TeamScreensFixture {
protected:
    void SetUp() override {
        TeamScreensFixture::SetUp();
        // The preparation is offered for a week in which the user's team plays.
        ASSERT_TRUE(AdvanceUntil([this] { return League().HasNextGame(0); }, 12));
    }

    screens::PrematchScreen* Prematch() const {
        return ScreenAs<screens::PrematchScreen>(CanvasKey::Prematch);
    }

    // Uses the screen's own entry point and waits until nothing is left to run. A failed assertion
    // here ends only this helper, not the test that called it.
    void Open() {
        Prematch()->GoToPrematchView();
        StepUntilIdle();
        ASSERT_TRUE(IsTop(CanvasKey::Prematch));
    }

    // Gives null when no slot has the position. Drag() reads its target at once, so it must be
    // given a slot that exists.
    screens::LineupItem* SlotFor(std::string_view position) const {
        for (screens::LineupItem* slot : Prematch()->LineupSlots()) {
            if (slot->GetPosition() == position) {
                return slot;
            }
        }
        return nullptr;
    }

    // The shown bench row of a player, or none.
    screens::BenchItem* BenchRowOf(const PlayerPtr& player) const {
        for (screens::BenchItem* row : Prematch()->BenchRows()) {
            // Rows beyond the end of the bench stay in the list but are hidden, so a match counts
            // only if the row is also visible.
            if (row->isVisible() && row->GetPlayer() == player) {
                return row;
            }
        }
        return nullptr;
    }

    // Presses on the row, drags it in steps over to the target's centre and lets go there.
    void Drag(screens::BenchItem* row, QWidget* target) {
        const QPoint grip = row->rect().center();
        // Start and end are held in global coordinates because the row moves and changes its
        // parent during the drag. A point fixed in the row's own coordinates would move along with
        // it.
        const QPoint from = row->mapToGlobal(grip);
        const QPoint to = target->mapToGlobal(target->rect().center());
        QTest::mousePress(row, Qt::LeftButton, {}, grip);
        for (int step = 1; step <= 5; ++step) {
            // The points lie a fifth of the way apart, and the last is exactly the target's
            // centre. Over 250 pixels the moves go to 50, 100, 150, 200 and 250, each translated
            // into the row's coordinates at that moment.
            const QPoint at = from + (to - from) * step / 5;
            QTest::mouseMove(row, row->mapFromGlobal(at));
            // The first fifth must already start the drag, which takes the row out of the bench
            // and makes it a child of the screen itself.
            if (step == 1) {
                EXPECT_TRUE(row->IsDragging());
                EXPECT_EQ(row->parentWidget(), Prematch());
            }
        }
        QTest::mouseRelease(row, Qt::LeftButton, {}, row->mapFromGlobal(to));
        Step();
    }

    // Works out the expected bench from the team and not from the screen: the roster without the
    // players in the lineup. The roster's order is kept, and it matters, because
    // ExpectBenchShows() compares place by place.
    PlayerList Bench() const {
        PlayerList bench;
        const PlayerList lineup = UserTeam()->GetPlayersFromIDs(UserTeam()->GetLineup());
        for (const PlayerPtr& player : UserTeam()->GetPlayersFromTeam()) {
            if (std::find(lineup.begin(), lineup.end(), player) == lineup.end()) {
                bench.push_back(player);
            }
        }
        return bench;
    }

    void ExpectBenchShows(const PlayerList& bench) const {
        const auto& rows = Prematch()->BenchRows();
        // Row k must show bench player k, with no gaps, and the spare rows must be hidden. With 12
        // rows and 9 players, rows 0 to 8 are visible and 9 to 11 are not.
        for (size_t k = 0; k < rows.size(); ++k) {
            ASSERT_EQ(rows[k]->isVisible(), k < bench.size()) << k;
            if (k < bench.size()) {
                EXPECT_EQ(rows[k]->GetPlayer(), bench[k]) << k;
                EXPECT_EQ(rows[k]->PlayerName()->text().toStdString(), bench[k]->GetFullName());
                EXPECT_EQ(rows[k]->PlayerRating()->text().toInt(),
                          bench[k]->CalculateRatingForPosition());
            }
        }
    }
};

TEST_F(PrematchScreenTest, EmptyLineupAsksForEveryPositionAndKeepsTheGameShut) {
    UserTeam()->EmptyLineup();
    Open();
    const auto& slots = Prematch()->LineupSlots();
    ASSERT_EQ(slots.size(), kSlotOrder.size());
    for (size_t k = 0; k < slots.size(); ++k) {
        // The slots must come in the order of kSlotOrder, since other tests use the same index for
        // a slot and for the team's lineup.
        EXPECT_EQ(slots[k]->GetPosition(), kSlotOrder[k]);
        EXPECT_TRUE(slots[k]->NoPlayerOverlay()->isVisible());
        EXPECT_FALSE(slots[k]->PlayerOverlay()->isVisible());
        EXPECT_EQ(slots[k]->AddToLineUpText()->Markup(),
                  "+\n<size=20%>Drag " + std::string(kSlotOrder[k]) + "\nfrom bench");
    }
    EXPECT_FALSE(Prematch()->GoToGameButton()->isEnabled());
    // A whole roster is more than the rows made at first: the bench grows and scrolls, and
    // shows every player.
    const PlayerList& roster = UserTeam()->GetPlayersFromTeam();
    ASSERT_GT(roster.size(), static_cast<size_t>(screens::PrematchScreen::kBenchRows));
    // ExpectBenchShows() walks over the rows, so their number is checked first; with too few rows
    // it would end before it reached the last players.
    ASSERT_GE(Prematch()->BenchRows().size(), roster.size());
    ExpectBenchShows(roster);
}

TEST_F(PrematchScreenTest, HeaderShowsBothSidesOfTheNextLeagueGame) {
    Open();
    const MatchPtr next = League().GetNextMatchData();
    // SetUp() stopped in a week with a game for the user's team, and the header is expected to
    // show that very match.
    ASSERT_TRUE(next->IsMyTeamMatch(kUserTeamID));
    EXPECT_EQ(Prematch()->GameTypeText()->text(), "League game");
    // The labels of both sides are found by object name, made of the side and a common ending:
    // "home" and "TeamName" give "homeTeamName". One loop body can so check both teams.
    const struct {
        const char* side;
        int teamID;
    } sides[] = {{"home", next->GetHomeTeamID()}, {"away", next->GetAwayTeamID()}};
    for (const auto& s : sides) {
        const TeamPtr team = League().GetTeam(s.teamID);
        const std::string side(s.side);
        EXPECT_EQ(Prematch()->findChild<QLabel*>((side + "TeamName").c_str())->text().toStdString(),
                  team->GetTeamName());
        EXPECT_EQ(
            Prematch()->findChild<QLabel*>((side + "TeamPosition").c_str())->text().toStdString(),
            fmt::format("#{}", team->GetSeed()));
        const TeamSeason& record = team->GetCurrentSeasonStats();
        EXPECT_EQ(
            Prematch()->findChild<QLabel*>((side + "TeamRecord").c_str())->text().toStdString(),
            std::to_string(record.GetWins()) + " - " + std::to_string(record.GetLosses()));
        EXPECT_EQ(
            Prematch()->findChild<screens::PictureBox*>((side + "TeamLogo").c_str())->AssetPath(),
            team->GetTeamLogo());
        // The best is the first of the highest rating.
        PlayerPtr best;
        for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
            // The strict comparison keeps the earlier of two equals: with ratings of 80, 84 and 84
            // the second player stays the best.
            if (!best ||
                player->CalculateRatingForPosition() > best->CalculateRatingForPosition()) {
                best = player;
            }
        }
        EXPECT_EQ(
            Prematch()->findChild<QLabel*>((side + "TeamBestPlayer").c_str())->text().toStdString(),
            best->GetFullName() + " (" + std::to_string(best->CalculateRatingForPosition()) + ")");
    }
}

TEST_F(PrematchScreenTest, SelectAutomaticallyFillsEverySlotAndClearEmptiesThem) {
    UserTeam()->EmptyLineup();
    Open();
    Click("selectAutomaticallyButton");
    // Read after the click, when the team's lineup has been filled. Slot k must then hold the
    // player whose id is at place k.
    const std::vector<std::string> lineup = UserTeam()->GetLineup();
    const auto& slots = Prematch()->LineupSlots();
    for (size_t k = 0; k < slots.size(); ++k) {
        ASSERT_TRUE(slots[k]->HasPlayer()) << k;
        EXPECT_EQ(slots[k]->GetPlayer()->GetPlayerID(), lineup[k]);
        EXPECT_TRUE(slots[k]->PlayerOverlay()->isVisible());
        EXPECT_EQ(slots[k]->PlayerName()->text().toStdString(),
                  slots[k]->GetPlayer()->GetFullName());
        EXPECT_EQ(slots[k]->PlayerPosition()->text().toStdString(),
                  slots[k]->GetPlayer()->GetPosition());
    }
    EXPECT_TRUE(Prematch()->GoToGameButton()->isEnabled());
    ExpectBenchShows(Bench());
    Screenshot("prematch");

    Click("clearButton");
    for (screens::LineupItem* slot : slots) {
        EXPECT_FALSE(slot->HasPlayer());
        EXPECT_TRUE(slot->NoPlayerOverlay()->isVisible());
    }
    // The button follows the lineup in both directions: it opened once the five slots were filled
    // and shuts again when they are cleared.
    EXPECT_FALSE(Prematch()->GoToGameButton()->isEnabled());
}

TEST_F(PrematchScreenTest, BenchPlayerDroppedOnHisPositionStartsThere) {
    UserTeam()->EmptyLineup();
    Open();
    // The player is remembered before the drag, because the bench closes up after the drop and
    // this row may then show someone else.
    const PlayerPtr player = Prematch()->BenchRows()[2]->GetPlayer();
    screens::LineupItem* slot = SlotFor(player->GetPosition());
    ASSERT_NE(slot, nullptr);
    Drag(Prematch()->BenchRows()[2], slot);

    EXPECT_EQ(slot->GetPlayer(), player);
    EXPECT_TRUE(slot->PlayerOverlay()->isVisible());
    // The place of the position in kSlotOrder is also the index into the team's lineup; a center,
    // for instance, is found at index 4.
    const auto slotIndex =
        static_cast<size_t>(std::find(kSlotOrder.begin(), kSlotOrder.end(), player->GetPosition()) -
                            kSlotOrder.begin());
    EXPECT_EQ(UserTeam()->GetLineup()[slotIndex], player->GetPlayerID());
    EXPECT_EQ(BenchRowOf(player), nullptr);
    ExpectBenchShows(Bench());
    // The drag made the row a child of the screen, so a drop that succeeds must also return it to
    // the bench, where it is used for another player or hidden.
    for (screens::BenchItem* row : Prematch()->BenchRows()) {
        EXPECT_EQ(row->parentWidget(), Prematch()->findChild<QWidget*>("benchItemsRoot"));
        EXPECT_FALSE(row->IsDragging());
    }
}

TEST_F(PrematchScreenTest, StarterReplacedByADropGoesBackToTheBench) {
    UserTeam()->EmptyLineup();
    Open();
    // Two bench players of one position: the second replaces the first.
    PlayerPtr first;
    PlayerPtr second;
    for (const PlayerPtr& a : UserTeam()->GetPlayersFromTeam()) {
        for (const PlayerPtr& b : UserTeam()->GetPlayersFromTeam()) {
            // The first pair found is kept, as the test for an unset first stops later pairs from
            // replacing it. Requiring a != b keeps a player from being paired with himself.
            if (!first && a != b && a->GetPosition() == b->GetPosition() && BenchRowOf(a) &&
                BenchRowOf(b)) {
                first = a;
                second = b;
            }
        }
    }
    ASSERT_TRUE(first && second);
    screens::LineupItem* slot = SlotFor(first->GetPosition());
    Drag(BenchRowOf(first), slot);
    ASSERT_EQ(slot->GetPlayer(), first);
    // The row is looked up again by its player, since the first drop has shifted the bench and an
    // earlier pointer could now stand for another man.
    Drag(BenchRowOf(second), slot);
    EXPECT_EQ(slot->GetPlayer(), second);
    EXPECT_NE(BenchRowOf(first), nullptr);
    EXPECT_EQ(BenchRowOf(second), nullptr);
    ExpectBenchShows(Bench());
}

TEST_F(PrematchScreenTest, GuardDroppedOnTheCenterSlotChangesNothing) {
    UserTeam()->EmptyLineup();
    Open();
    screens::BenchItem* row = nullptr;
    for (screens::BenchItem* candidate : Prematch()->BenchRows()) {
        if (candidate->isVisible() && candidate->GetPlayer()->GetPosition() == kPointGuard) {
            row = candidate;
            break;
        }
    }
    ASSERT_NE(row, nullptr);
    const PlayerPtr guard = row->GetPlayer();
    auto* grid =
        static_cast<QGridLayout*>(Prematch()->findChild<QWidget*>("benchItemsRoot")->layout());
    int cellRow = -1;
    int cellColumn = -1;
    int span = 0;
    // The cell is noted before the drag, to show later that the row went back to the same place.
    // The spans are not compared, so both are written to one variable.
    grid->getItemPosition(grid->indexOf(row), &cellRow, &cellColumn, &span, &span);
    const QRect place = row->geometry();
    const std::vector<std::string> before = UserTeam()->GetLineup();

    Drag(row, SlotFor(kCenter));

    EXPECT_EQ(UserTeam()->GetLineup(), before);
    EXPECT_FALSE(SlotFor(kCenter)->HasPlayer());
    EXPECT_FALSE(row->IsDragging());
    EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(row->GetPlayer(), guard);
    EXPECT_EQ(row->parentWidget(), Prematch()->findChild<QWidget*>("benchItemsRoot"));
    // Starts from -2 where the first lookup started from -1, so two lookups that found nothing
    // could not pass as equal.
    int afterRow = -2;
    int afterColumn = -2;
    grid->getItemPosition(grid->indexOf(row), &afterRow, &afterColumn, &span, &span);
    EXPECT_EQ(afterRow, cellRow);
    EXPECT_EQ(afterColumn, cellColumn);
    // Qt lays out a changed grid through posted events, so they are given time to run before the
    // row's rectangle is compared.
    Step();
    EXPECT_EQ(row->geometry(), place);
    // The row's pictures catch the pointer again once it is back.
    EXPECT_FALSE(row->PlayerPortrait()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(row->PlayerRating()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(PrematchScreenTest, ClosingTheScreenMidDragPutsTheRowBack) {
    UserTeam()->EmptyLineup();
    Open();
    screens::BenchItem* row = Prematch()->BenchRows()[0];
    const PlayerPtr player = row->GetPlayer();
    QTest::mousePress(row, Qt::LeftButton, {}, row->rect().center());
    // 60 across and 80 up make a move of 100 pixels, enough to start the drag, as the next check
    // confirms. No release follows yet, so the screen is closed with the row still held.
    QTest::mouseMove(row, row->rect().center() + QPoint(60, -80));
    ASSERT_TRUE(row->IsDragging());
    Context().Navigator().PressBackButton();
    Step();
    EXPECT_FALSE(row->IsDragging());
    EXPECT_EQ(row->parentWidget(), Prematch()->findChild<QWidget*>("benchItemsRoot"));
    // The mouse button comes up only after the screen has closed. This late release must not place
    // the player, which the empty ids at the end confirm.
    QTest::mouseRelease(row, Qt::LeftButton, {}, row->rect().center());
    Open();
    EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(row->GetPlayer(), player);
    for (const std::string& id : UserTeam()->GetLineup()) {
        EXPECT_TRUE(id.empty());
    }
}

TEST_F(PrematchScreenTest, OtherTeamsLineupsLeaveTheScreenAlone) {
    UserTeam()->EmptyLineup();
    Open();
    const TeamPtr other = League().GetTeam(kUserTeamID + 1);
    // The other team is given a lineup first, so that there is something SetDetails() could
    // wrongly bring into the user's slots.
    other->GenerateLineup();
    Prematch()->SetDetails(other);
    for (screens::LineupItem* slot : Prematch()->LineupSlots()) {
        EXPECT_FALSE(slot->HasPlayer());
    }
    // A change of the user's own lineup redraws it at once.
    UserTeam()->SetPositionInLineup(UserTeam()->GetPlayersFromTeam()[0],
                                    UserTeam()->GetPlayersFromTeam()[0]->GetPosition());
    EXPECT_EQ(SlotFor(UserTeam()->GetPlayersFromTeam()[0]->GetPosition())->GetPlayer(),
              UserTeam()->GetPlayersFromTeam()[0]);
}

TEST_F(PrematchScreenTest, InThePlayoffsTheHeaderShowsTheNextGameOfTheSeries) {
    const TeamList standings = League().GetTeams();
    // The stage is set directly instead of being played to, and the playoff teams are then drawn
    // from the standings. The user's team must be among them for the header to have a game of its
    // series to show.
    Game().SetLoadData(SeasonStage::Playoffs, Game().GetCurrentSeason(), 0, kUserTeamID);
    Context().Playoffs().GetPlayoffTeams(standings, SeasonStage::Playoffs);
    ASSERT_TRUE(Context().Playoffs().IsTeamInPlayoffs());
    Open();
    EXPECT_EQ(Prematch()->GameTypeText()->text(), "Playoff Game");
    Context().Playoffs().SetNextMatch();
    const MatchPtr game = Context().Playoffs().GetNextMatchData()->GetNextMatch();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Prematch()->findChild<QLabel*>("homeTeamName")->text().toStdString(),
              League().GetTeam(game->GetHomeTeamID())->GetTeamName());
    EXPECT_EQ(Prematch()->findChild<QLabel*>("awayTeamName")->text().toStdString(),
              League().GetTeam(game->GetAwayTeamID())->GetTeamName());
}

}  // namespace
}  // namespace cw::testing
