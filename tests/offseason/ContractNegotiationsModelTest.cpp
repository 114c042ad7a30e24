/*
 * Checks the models behind the contract negotiation and free agent screens against the game
 * systems they stand on. Each test plays to the off-season, drives a model through its presses and
 * compares the texts, tiles and bar fills with what the negotiation system, the game state and the
 * user's team hold. An offer needs SetDetails before any press, since that call opens the offer
 * for one player. Signings and cap purchases are also followed through the gems, the notification
 * text and the free agent rows.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

#include <cmath>
#include <string>

#include "model/Contract.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "offseason/ContractNegotiationsModel.h"
#include "offseason/ContractNegotiationsSystem.h"
#include "offseason/FreeAgencyModel.h"
#include "offseason/FreeAgents.h"
#include "offseason/OffSeasonModelFixture.h"
#include "ui/Notification.h"

namespace cw {
namespace {

using testing::OffSeasonModelFixture;

// Bounds the pressing loops, so an offer that is never accepted ends in a failed assertion and not
// in an endless loop.
constexpr int kMostPresses = 200;

// Holds one negotiation model over the context of the base fixture. The model and
// Context().Contracts() give two views of the same offer: presses go in through the model, and the
// tests read the acceptance back from the system.
class ContractNegotiationsModelTest : public OffSeasonModelFixture {
protected:
    // The base fixture is constructed before this class's members, so Context() can already be
    // used when the model takes it.
    ContractNegotiationsModelTest() : model(Context(), WithoutStore()) {}

    // A free agent of another team who asks for more than he earns and for more than one year.
    PlayerPtr DemandingFreeAgent() {
        // The first match in pool order is taken. Both demands must exceed the opening offer,
        // which is one year at his present salary, so that a new negotiation starts out refused on
        // both halves. With no match the result is null, and the callers assert on that before
        // they use him.
        const ContractNegotiationsSystem& talks = Context().Contracts();
        for (const PlayerPtr& player : Context().FreeAgency().GetFreeAgents()) {
            if (player->GetTeamID() != kUserTeamID &&
                talks.GetSalaryDemand(*player) >
                    static_cast<float>(player->GetContract().GetYearlySalary()) &&
                talks.GetLengthDemand(*player) > 1.0f) {
                return player;
            }
        }
        return nullptr;
    }
    // The condition is asked before each press, so one that already holds costs no press, and the
    // loop stops on the first step that meets it. Tests rely on that to stand just past a demand.
    template <class Press, class Done>
    void PressUntil(Press press, Done done) {
        for (int i = 0; i < kMostPresses && !done(); ++i) {
            press();
        }
        // A fatal assertion inside a helper leaves only the helper; the calling test goes on with
        // its next line.
        ASSERT_TRUE(done());
    }
    std::string Answer(const char* text, const PlayerPtr& player) {
        std::string answer = text;
        // The placeholder is 14 characters long, ten letters and four braces. For a text without
        // it, find would give npos and replace would throw std::out_of_range.
        answer.replace(answer.find("{{PLAYERNAME}}"), 14, player->GetFullName());
        return answer;
    }

    ContractNegotiationsModel model;
};

// Walks one offer through the four answers: both halves refused, only the length refused,
// accepted, only the salary refused. Signing is enabled in the third state alone.
TEST_F(ContractNegotiationsModelTest, TheAnswerFollowsBothHalvesOfTheOffer) {
    PlayToOffSeason();
    const PlayerPtr player = DemandingFreeAgent();
    ASSERT_NE(player, nullptr);
    model.SetDetails(player);
    EXPECT_EQ(model.PlayerName(), player->GetFullName());
    EXPECT_EQ(model.LengthTile().GetAmountText(), "1 YRS");
    EXPECT_EQ(model.SalaryTile().GetAmountText(),
              Extensions::ConvertToMonetaryString(
                  static_cast<float>(player->GetContract().GetYearlySalary())));
    EXPECT_EQ(model.AcceptingStatus(),
              Answer(ContractNegotiationsModel::kWillNotAcceptBothText.data(), player));
    EXPECT_FALSE(model.IsSignEnabled());

    // The condition reads the negotiation system and not the model, so the loop also proves that
    // the presses arrive in the offer being judged.
    PressUntil([&] { model.PressSalaryHigher(); },
               [&] { return Context().Contracts().IsSalaryAccepted(); });
    EXPECT_EQ(model.AcceptingStatus(),
              Answer(ContractNegotiationsModel::kWillNotAcceptLengthText.data(), player));
    EXPECT_FALSE(model.IsSignEnabled());

    PressUntil([&] { model.PressLengthHigher(); },
               [&] { return Context().Contracts().IsLengthAccepted(); });
    EXPECT_EQ(model.AcceptingStatus(),
              Answer(ContractNegotiationsModel::kPlayerWillAcceptText.data(), player));
    EXPECT_TRUE(model.IsSignEnabled());

    // The salary rests on the first accepted step, so pressing down crosses the demand again while
    // the length stays accepted.
    PressUntil([&] { model.PressSalaryLower(); },
               [&] { return !Context().Contracts().IsSalaryAccepted(); });
    EXPECT_EQ(model.AcceptingStatus(),
              Answer(ContractNegotiationsModel::kWillNotAcceptSalaryText.data(), player));
    EXPECT_FALSE(model.IsSignEnabled());
}

// The count behind the tile may go one past what is shown. From 1, four presses give 5; the fifth
// gives 6 but still shows and offers 5. The first press down goes from 6 to 5 with no visible
// change, and the second reaches 4.
TEST_F(ContractNegotiationsModelTest, TheLengthTileStopsAtFiveYearsAndStepsBackFromSix) {
    PlayToOffSeason();
    const PlayerPtr player = DemandingFreeAgent();
    ASSERT_NE(player, nullptr);
    model.SetDetails(player);
    for (int press = 0; press < 4; ++press) {
        model.PressLengthHigher();
    }
    EXPECT_EQ(model.LengthTile().GetAmountText(), "5 YRS");
    EXPECT_FLOAT_EQ(Context().Contracts().GetOfferedLength(), 5.0f);
    model.PressLengthHigher();
    EXPECT_EQ(model.LengthTile().GetAmountText(), "5 YRS");
    EXPECT_FLOAT_EQ(Context().Contracts().GetOfferedLength(), 5.0f);
    model.PressLengthLower();
    EXPECT_EQ(model.LengthTile().GetAmountText(), "5 YRS");
    model.PressLengthLower();
    EXPECT_EQ(model.LengthTile().GetAmountText(), "4 YRS");
    EXPECT_FLOAT_EQ(Context().Contracts().GetOfferedLength(), 4.0f);
}

// A held stepper goes on stepping on the game's frames, shown and offered as it goes, until
// that same button is let go; the hold never runs on into the next player's offer.
TEST_F(ContractNegotiationsModelTest, HoldingAStepperStepsTheOfferOnUntilItIsLetGo) {
    using Step = ContractNegotiationsModel::OfferStep;
    PlayToOffSeason();
    const PlayerPtr player = DemandingFreeAgent();
    ASSERT_NE(player, nullptr);
    // Advances the scene in whole frames. The half-frame margin absorbs the rounding of the float
    // sum, so 1.0 seconds gives 60 ticks: after 59 the sum plus the margin is still below 1.0,
    // after 60 it is above.
    const auto frames = [&](float seconds) {
        constexpr float kFrame = 1.0f / 60.0f;
        for (float held = 0.0f; held + kFrame / 2 < seconds; held += kFrame) {
            play.Scene().Scene().Tick(kFrame);
        }
    };
    model.SetDetails(player);
    const float start = model.SalaryTile().GetAmount();
    const float step = ContractNegotiationsModel::kSalaryStep;

    // The first step must come at once, before a single frame has run; the later ones need ticks.
    model.HoldStep(Step::SalaryHigher);
    EXPECT_EQ(model.SalaryTile().GetAmount(), start + step) << "the press itself steps";
    frames(1.0f);
    const float held = model.SalaryTile().GetAmount();
    // Only a lower bound of five steps in the second is required, so the repeat rate can change
    // without touching this test as long as it stays that fast.
    EXPECT_GE(held, start + 5 * step);
    EXPECT_EQ(model.SalaryTile().GetAmountText(), Extensions::ConvertToMonetaryString(held));
    EXPECT_EQ(Context().Contracts().GetOfferedAmount(), held);

    // Letting go of a button that is not the held one must leave the hold running, so half a
    // second later the salary has risen further.
    model.ReleaseStep(Step::SalaryLower);
    frames(0.5f);
    EXPECT_GT(model.SalaryTile().GetAmount(), held) << "another button's release ends nothing";
    model.ReleaseStep(Step::SalaryHigher);
    // Read after the release and before the frames, so a single step too many would show.
    const float released = model.SalaryTile().GetAmount();
    frames(1.0f);
    EXPECT_EQ(model.SalaryTile().GetAmount(), released);
    EXPECT_FALSE(model.HeldStep().has_value());

    // Here the hold ends by itself, without ReleaseStep. That one press down then gives five shows
    // that it came to rest one step past the limit and did not count on for the whole three
    // seconds.
    model.HoldStep(Step::LengthHigher);
    frames(3.0f);
    EXPECT_EQ(model.LengthTile().GetAmountText(), "5 YRS") << "held, the length stops at five";
    EXPECT_FALSE(model.HeldStep().has_value());
    model.PressLengthLower();
    EXPECT_EQ(model.LengthTile().GetAmount(), 5.0f) << "one press back from a long hold";

    // The hold is left open on purpose: SetDetails has to end it, or the frames below would lower
    // the opening salary of the next player.
    model.HoldStep(Step::SalaryLower);
    const PlayerPtr other = UserTeam()->GetPlayersFromTeam().front();
    model.SetDetails(other);
    const float opened = model.SalaryTile().GetAmount();
    frames(1.0f);
    EXPECT_EQ(model.SalaryTile().GetAmount(), opened);
}

// The arrow and second amount appear only when the offer changes the payroll. For a player already
// on the team the change is offer minus present salary, so the opening offer gives zero and one
// press gives exactly one step.
TEST_F(ContractNegotiationsModelTest, ThePayrollTextShowsTheChangeOnlyWhenThereIsOne) {
    PlayToOffSeason();
    // An extension of the user's own player at his salary leaves the payroll as it is.
    const PlayerPtr own = UserTeam()->GetPlayersFromTeam().front();
    const int payroll = UserTeam()->GetTotalSalaryAmount();
    const float cap = Context().Contracts().GetSalaryCapInForce();
    model.SetDetails(own);
    EXPECT_EQ(model.SalaryChangeText(), Extensions::ConvertToMonetaryString(payroll) +
                                            "<color=\"white\"> / " +
                                            Extensions::ConvertToMonetaryString(cap));
    EXPECT_FLOAT_EQ(model.CurrentPayrollFill(), static_cast<float>(payroll) / cap);
    EXPECT_FLOAT_EQ(model.OfferedPayrollFill(), model.CurrentPayrollFill());

    model.PressSalaryHigher();
    const int step = static_cast<int>(ContractNegotiationsModel::kSalaryStep);
    EXPECT_EQ(model.SalaryChangeText(),
              Extensions::ConvertToMonetaryString(payroll) + " -> " +
                  Extensions::ConvertToMonetaryString(payroll + step) +
                  "<color=\"white\"> / " + Extensions::ConvertToMonetaryString(cap));
    // The first bar stays with the payroll as it stands; the second follows the offer.
    EXPECT_FLOAT_EQ(model.CurrentPayrollFill(), static_cast<float>(payroll) / cap);
    EXPECT_FLOAT_EQ(model.OfferedPayrollFill(), static_cast<float>(payroll + step) / cap);
    // Two presses are needed to get below the payroll: the first undoes the raise above, the
    // second makes the offer one step cheaper than his present contract.
    model.PressSalaryLower();
    model.PressSalaryLower();
    EXPECT_FLOAT_EQ(model.OfferedPayrollFill(), static_cast<float>(payroll - step) / cap);
}

TEST_F(ContractNegotiationsModelTest, TheCapIncreaseCostsFortySixGems) {
    PlayToOffSeason();
    const PlayerPtr player = DemandingFreeAgent();
    ASSERT_NE(player, nullptr);
    model.SetDetails(player);
    EXPECT_EQ(model.SalaryCapLabel(),
              "Increase salary cap by 20%\n<color=\"white\"> 46 <sprite name=\"Gem\">");
    // One gem short of the price: neither the cap nor the gems may change, and the player is told
    // both numbers.
    SetGems(45);
    model.PressIncreaseSalaryCap();
    EXPECT_FLOAT_EQ(play.Game().GetSalaryCapIncrease(), 0.0f);
    EXPECT_EQ(play.Game().GetGems(), 45);
    EXPECT_EQ(Context().Notifications().GetText(),
              "Not enough gems to raise the salary cap: it costs 46, you have 45");

    SetGems(46);
    model.PressIncreaseSalaryCap();
    EXPECT_FLOAT_EQ(play.Game().GetSalaryCapIncrease(), 0.2f);
    EXPECT_EQ(play.Game().GetGems(), 0);
    // The payroll text must already carry the raised cap, with no new SetDetails call after the
    // purchase.
    EXPECT_NE(model.SalaryChangeText().find(Extensions::ConvertToMonetaryString(
                  Context().Contracts().GetSalaryCapInForce())),
              std::string::npos);
}

TEST_F(ContractNegotiationsModelTest, SigningCostsOneGemAndTakesThePlayerOutOfTheList) {
    PlayToOffSeason();
    const PlayerPtr player = DemandingFreeAgent();
    ASSERT_NE(player, nullptr);
    // The list is filled before the signing and not loaded again by the test, so the signed player
    // must leave it through the model's own update.
    FreeAgencyModel freeAgency(Context(), WithoutStore());
    freeAgency.LoadFreeAgents();
    model.SetDetails(player);
    PressUntil([&] { model.PressSalaryHigher(); },
               [&] { return Context().Contracts().IsSalaryAccepted(); });
    PressUntil([&] { model.PressLengthHigher(); },
               [&] { return Context().Contracts().IsLengthAccepted(); });
    // The accepted offer survives the failed attempt: with one gem the second press signs it
    // without any new stepping.
    SetGems(0);
    model.PressSign();
    play.WaitUntilIdle();
    EXPECT_NE(player->GetTeamID(), kUserTeamID);
    EXPECT_EQ(Context().Notifications().GetText(),
              "Not enough gems to sign this contract: it costs 1, you have 0");

    SetGems(1);
    model.PressSign();
    play.WaitUntilIdle();
    EXPECT_EQ(player->GetTeamID(), kUserTeamID);
    EXPECT_EQ(play.Game().GetGems(), 0);
    for (const FreeAgentRow& row : freeAgency.Rows()) {
        EXPECT_NE(row.player, player);
    }
}

TEST_F(ContractNegotiationsModelTest, AFreeAgentRowOpensThePlayerOrTheNegotiation) {
    PlayToOffSeason();
    FreeAgencyModel withPlayerScreen(Context(), EveryScreen());
    // The predicate tells the model which screens exist. With no player screen to go to, a row
    // press has to lead straight to the negotiation.
    FreeAgencyModel withoutPlayerScreen(Context(),
                                        [](CanvasKey key) { return key != CanvasKey::Player; });
    withPlayerScreen.LoadFreeAgents();
    const PlayerList& pool = Context().FreeAgency().GetFreeAgents();
    ASSERT_FALSE(pool.empty());
    ASSERT_EQ(withPlayerScreen.Rows().size(), pool.size());
    ASSERT_EQ(withoutPlayerScreen.Rows().size(), pool.size());
    // Best-rated first; ties keep the pool's order.
    PlayerList byRating = pool;
    // A stable sort is needed for the expected order, since players of equal rating must stay as
    // they are in the pool.
    std::stable_sort(byRating.begin(), byRating.end(), [](const PlayerPtr& a, const PlayerPtr& b) {
        return a->GetRating() > b->GetRating();
    });
    const FreeAgentRow& first = withPlayerScreen.Rows()[0];
    EXPECT_EQ(first.player, byRating[0]);
    EXPECT_EQ(first.name, byRating[0]->GetFullName());
    EXPECT_EQ(first.salaryText,
              Extensions::ConvertToMonetaryString(byRating[0]->GetContract().GetYearlySalary()));
    withPlayerScreen.PressFreeAgent(0);
    EXPECT_EQ(TopScreen(), CanvasKey::Player);
    withoutPlayerScreen.PressFreeAgent(0);
    EXPECT_EQ(TopScreen(), CanvasKey::ContractNegotiations);
}

TEST_F(ContractNegotiationsModelTest, FreeAgentsSortByEveryColumnBothWaysBestRatedFirstAtOpening) {
    PlayToOffSeason();
    // This local hides the fixture's member of the same name, so the calls below go to the free
    // agent list and not to the negotiation.
    FreeAgencyModel model(Context(), EveryScreen());
    model.LoadFreeAgents();
    ASSERT_GT(model.Rows().size(), 2u);
    EXPECT_EQ(model.GetSortColumn(), FreeAgencyModel::SortColumn::Rating);
    EXPECT_TRUE(model.IsDescending());

    using Column = FreeAgencyModel::SortColumn;
    using Key = std::function<int(const FreeAgentRow&, const FreeAgentRow&)>;
    const auto compare = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    // One row for each sort column, with the direction its first press gives: name and position
    // start ascending, the numeric columns descending. The rating row must stay at index 4, which
    // is used by number below.
    const struct {
        Column column;
        bool firstDescending;
        Key key;
    } cases[] = {
        {Column::Name, false, [&](const auto& a, const auto& b) { return compare(a.name, b.name); }},
        {Column::Position, false,
         [&](const auto& a, const auto& b) { return compare(a.position, b.position); }},
        {Column::Age, true,
         [&](const auto& a, const auto& b) { return compare(a.player->GetAge(), b.player->GetAge()); }},
        {Column::Salary, true,
         [&](const auto& a, const auto& b) {
             return compare(a.player->GetContract().GetYearlySalary(),
                            b.player->GetContract().GetYearlySalary());
         }},
        {Column::Rating, true,
         [&](const auto& a, const auto& b) {
             return compare(a.player->GetRating(), b.player->GetRating());
         }},
    };
    // Compares neighbours only, which is enough for a whole order. Equal neighbours pass in both
    // directions, so ties are not judged.
    const auto sorted = [&model](const Key& key, bool descending) {
        const auto& rows = model.Rows();
        for (size_t i = 1; i < rows.size(); ++i) {
            const int order = key(rows[i - 1], rows[i]);
            if (descending ? order < 0 : order > 0) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(sorted(cases[4].key, true));
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.column));
        // From another column, so the press is a fresh sort.
        model.PressSort(c.column == Column::Name ? Column::Age : Column::Name);
        model.PressSort(c.column);
        EXPECT_EQ(model.GetSortColumn(), c.column);
        EXPECT_EQ(model.IsDescending(), c.firstDescending);
        EXPECT_TRUE(sorted(c.key, c.firstDescending));
        // A second press on the same column keeps the column and turns the direction round.
        model.PressSort(c.column);
        EXPECT_TRUE(sorted(c.key, !c.firstDescending));
    }
    // A press opens the row's own player whatever the order.
    model.PressSort(Column::Age);
    // The loop ends on the rating column, so this is a first press on age, which sorts descending.
    const PlayerPtr youngestOrOldest = model.Rows()[0].player;
    model.PressFreeAgent(0);
    EXPECT_EQ(TopScreen(), CanvasKey::Player);
    // A rebuilt list (after a signing) keeps the chosen order.
    model.LoadFreeAgents();
    EXPECT_EQ(model.GetSortColumn(), Column::Age);
    EXPECT_EQ(model.Rows()[0].player, youngestOrOldest);
}

}  // namespace
}  // namespace cw
