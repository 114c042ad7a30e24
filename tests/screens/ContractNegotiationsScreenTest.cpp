/*
 * Plays contract talks through the real screens and compares the labels with the state held by
 * ContractNegotiationsSystem. The first test goes from the free-agency list through the player
 * screen to a negotiation, moves salary and length until both are accepted, and signs. The other
 * two open a negotiation for one of the user's own players directly through the navigator: one
 * buys a salary cap increase with too few and then enough gems, the other holds the step buttons
 * down. Talks() reads the same offer that the buttons change, so a loop can press until the system
 * accepts.
 */
#include <string>
#include <utility>
#include <vector>

#include "OffSeasonScreenFixture.h"
#include "model/Contract.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "offseason/ContractNegotiationsModel.h"
#include "offseason/ContractNegotiationsSystem.h"
#include "offseason/FreeAgencyModel.h"
#include "offseason/FreeAgents.h"
#include "offseason/screens/ContractNegotiationsScreen.h"
#include "offseason/screens/FreeAgencyView.h"
#include "offseason/screens/OffSeasonWidgets.h"
#include "ui/StoreFallback.h"
#include "ui/HoldButton.h"
#include "ui/screens/ConfirmDialog.h"
#include "ui/screens/HoldPushButton.h"
#include "ui/screens/RichLabel.h"

namespace cw::testing {
namespace {

using screens::ContractNegotiationsScreen;

// Upper bound on clicks in PressUntil, so a demand that is never met ends in a failed assertion
// and not in an endless loop.
constexpr int kMostPresses = 200;

class ContractNegotiationsScreenTest : public OffSeasonScreenFixture {
protected:
    ContractNegotiationsScreen* View() const {
        return ScreenAs<ContractNegotiationsScreen>(CanvasKey::ContractNegotiations);
    }
    const ContractNegotiationsSystem& Talks() const { return Context().Contracts(); }
    // The row of a free agent of another team who asks for more money and more years.
    // The first row, in the order the list shows, of a player who wants more of both.
    int DemandingRow() const {
        // The index returned is used on the view's row widgets too, so the model's rows and the
        // widgets must be in the same order.
        const std::vector<FreeAgentRow>& rows = PlayTab()->FreeAgency()->Model().Rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            const Player& player = *rows[i].player;
            // A negotiation opens at one year, so a demand above 1.0 makes the opening length too
            // short, and a demand above the present salary does the same for the money. Both must
            // hold for the test to see the "will not accept both" answer first.
            if (player.GetTeamID() != kUserTeamID &&
                Talks().GetSalaryDemand(player) >
                    static_cast<float>(player.GetContract().GetYearlySalary()) &&
                Talks().GetLengthDemand(player) > 1.0f) {
                return static_cast<int>(i);
            }
        }
        // No such player in the pool; the caller asserts that the row is not negative before using
        // it as an index.
        return -1;
    }
    std::string Answer(std::string_view text, const PlayerPtr& player) const {
        std::string answer(text);
        // 14 is the length of the placeholder: two braces, ten letters, two braces. The text must
        // contain it, because replace throws when find returns npos.
        answer.replace(answer.find("{{PLAYERNAME}}"), 14, player->GetFullName());
        return answer;
    }
    template <class Done>
    void PressUntil(QAbstractButton* button, Done done) {
        // The condition is tested before each click, so the presses stop at the first step that
        // meets it, and none is made if it already holds. The callers rely on this to stay right
        // at the edge of what the player accepts.
        for (int i = 0; i < kMostPresses && !done(); ++i) {
            QTest::mouseClick(button, Qt::LeftButton);
        }
        Step();
        ASSERT_TRUE(done());
    }
    // From a free agent's row through his player screen to the negotiation.
    void OpenNegotiation(int row) {
        Press(PlayTab()->FreeAgency()->Rows()[static_cast<size_t>(row)]);
        ASSERT_TRUE(IsTop(CanvasKey::Player));
        Click("extendContractButton");
        StepUntilIdle();
        ASSERT_TRUE(IsTop(CanvasKey::ContractNegotiations));
    }
};

TEST_F(ContractNegotiationsScreenTest, TheFreeAgencyListOpensANegotiationThatAnswersEachOffer) {
    StartInTheOffSeason();
    screens::FreeAgencyView* list = PlayTab()->FreeAgency();
    ASSERT_TRUE(list->isVisible());
    const PlayerList& pool = Context().FreeAgency().GetFreeAgents();
    ASSERT_FALSE(pool.empty());
    int shown = 0;
    // The view may own more row widgets than there are free agents, so the visible ones are
    // counted instead of taking the size of the list.
    for (const auto* row : list->Rows()) {
        shown += row->isVisibleTo(list) ? 1 : 0;
    }
    EXPECT_EQ(shown, static_cast<int>(pool.size()));
    // Best-rated first.
    const std::vector<FreeAgentRow>& rows = list->Model().Rows();
    ASSERT_EQ(rows.size(), pool.size());
    EXPECT_EQ(list->Rows()[0]->NameText()->text().toStdString(), rows[0].player->GetFullName());
    // Proves that nobody in the pool is rated above the first row; the order of the rows below it
    // is not checked.
    for (const PlayerPtr& agent : pool) {
        EXPECT_LE(agent->GetRating(), rows[0].player->GetRating());
    }
    EXPECT_FALSE(PlayTab()->SimButtons()->isVisible());
    EXPECT_FALSE(PlayTab()->SkipButtons()->isVisible());
    ScreenshotBothSizes("free_agency");

    const int row = DemandingRow();
    ASSERT_GE(row, 0);
    // The pointer is copied out now because `rows` refers to the live model, and signing him later
    // takes him out of the free agents.
    const PlayerPtr player = rows[static_cast<size_t>(row)].player;
    OpenNegotiation(row);
    ContractNegotiationsScreen* view = View();
    EXPECT_EQ(view->PlayerNameText()->text().toStdString(), player->GetFullName());
    EXPECT_EQ(view->ContractLengthTile()->AmountText()->text(), "1 YRS");
    EXPECT_EQ(view->PlayerAcceptingStatus()->text().toStdString(),
              Answer(ContractNegotiationsModel::kWillNotAcceptBothText, player));
    EXPECT_FALSE(view->SignContractButton()->isEnabled());
    EXPECT_NE(view->SalaryChangeIndication()->Markup().find(" -> "), std::string::npos)
        << "a player of another team adds his whole salary";

    // With the salary met and the length still at one year, the answer must narrow from "both" to
    // the length alone.
    PressUntil(view->SalaryTile()->HigherButton(), [&] { return Talks().IsSalaryAccepted(); });
    EXPECT_EQ(view->PlayerAcceptingStatus()->text().toStdString(),
              Answer(ContractNegotiationsModel::kWillNotAcceptLengthText, player));
    EXPECT_FALSE(view->SignContractButton()->isEnabled());

    PressUntil(view->ContractLengthTile()->HigherButton(),
               [&] { return Talks().IsLengthAccepted(); });
    EXPECT_EQ(view->PlayerAcceptingStatus()->text().toStdString(),
              Answer(ContractNegotiationsModel::kPlayerWillAcceptText, player));
    EXPECT_TRUE(view->SignContractButton()->isEnabled());
    EXPECT_EQ(view->SignContractButton()->Markup(),
              "Sign contract <color=\"white\"> 1 <sprite name=\"Gem\">");
    ScreenshotBothSizes("contract");

    // Presses down just until the salary is refused again. The length stays accepted, so this
    // reaches the fourth answer, the one about salary alone.
    PressUntil(view->SalaryTile()->LowerButton(), [&] { return !Talks().IsSalaryAccepted(); });
    EXPECT_EQ(view->PlayerAcceptingStatus()->text().toStdString(),
              Answer(ContractNegotiationsModel::kWillNotAcceptSalaryText, player));
    EXPECT_FALSE(view->SignContractButton()->isEnabled());

    // Accepted again and signed: he joins the team and leaves the list.
    PressUntil(view->SalaryTile()->HigherButton(), [&] { return Talks().IsSalaryAccepted(); });
    // The sign button shows a price of 1 gem, so 5 gems must leave 4.
    SetGems(5);
    Click("signContractButton");
    StepUntilIdle();
    EXPECT_EQ(player->GetTeamID(), kUserTeamID);
    EXPECT_EQ(Game().GetGems(), 4);
    ASSERT_TRUE(IsTop(CanvasKey::Player) || IsTop(CanvasKey::MainMenu));
    for (const PlayerPtr& agent : Context().FreeAgency().GetFreeAgents()) {
        EXPECT_NE(agent, player);
    }
}

TEST_F(ContractNegotiationsScreenTest, AnExtensionAtTheSameSalaryAndTheCapIncrease) {
    StartInTheOffSeason();
    const PlayerPtr own = UserTeam()->GetPlayersFromTeam().front();
    Context().Navigator().GoToScreen(Presentation::Overlay, CanvasKey::ContractNegotiations, own);
    Step();
    ContractNegotiationsScreen* view = View();
    // He is offered what he already earns, so there is no old and new total to show and the arrow
    // is missing.
    EXPECT_EQ(view->SalaryChangeIndication()->Markup().find(" -> "), std::string::npos);
    EXPECT_EQ(view->IncreaseSalaryCapButton()->Markup(),
              "Increase salary cap by 20%\n<color=\"white\"> 46 <sprite name=\"Gem\">");
    // Kept to compare with the bar after the cap has been raised.
    const float fill = view->TotalSalaryAmount()->Fill();

    // One gem short of the price of 46, the closest case that must be refused without taking
    // anything.
    SetGems(45);
    Click("increaseSalaryCapButton");
    EXPECT_EQ(Game().GetGems(), 45);
    // The store opens over the negotiation, and says first what was missing and how to get
    // gems; "Not now" returns to the negotiation.
    ASSERT_TRUE(IsTop(CanvasKey::Store));
    screens::ConfirmDialog* need = screens::ConfirmDialog::Shown(view);
    ASSERT_NE(need, nullptr);
    EXPECT_EQ(need->Title()->text().toStdString(), kGemsNeededTitle);
    EXPECT_EQ(need->Text()->text().toStdString(),
              MakeGemsNeeded(46, 45, "raise the salary cap").text);
    // The comparison above uses the same function that builds the message, so it would pass even
    // if that wording changed. These two literals pin the numbers and the hint that the user has
    // to see.
    EXPECT_NE(need->Text()->text().indexOf(QStringLiteral("you need 46 gems; you have 45")), -1);
    EXPECT_NE(need->Text()->text().indexOf(QStringLiteral("advert in the store for 5 free gems")),
              -1);
    ScreenshotBothSizes("gems_needed");
    need = screens::ConfirmDialog::Shown(view);
    ASSERT_NE(need, nullptr);
    Press(need->Button(QStringLiteral("gemsNeededNotNowButton")));
    Step();
    EXPECT_EQ(screens::ConfirmDialog::Shown(view), nullptr);
    ASSERT_TRUE(IsTop(CanvasKey::ContractNegotiations));

    // "Get gems" leaves the user in the store.
    Click("increaseSalaryCapButton");
    ASSERT_TRUE(IsTop(CanvasKey::Store));
    need = screens::ConfirmDialog::Shown(view);
    ASSERT_NE(need, nullptr);
    Press(need->Button(QStringLiteral("gemsNeededStoreButton")));
    Step();
    EXPECT_EQ(screens::ConfirmDialog::Shown(view), nullptr);
    ASSERT_TRUE(IsTop(CanvasKey::Store));
    // This time the store stayed open, so the user has to go back from it to reach the negotiation
    // again.
    Context().Navigator().PressBackButton();
    Step();
    ASSERT_TRUE(IsTop(CanvasKey::ContractNegotiations));
    // Exactly the price: the purchase must go through and leave 0 gems.
    SetGems(46);
    Click("increaseSalaryCapButton");
    EXPECT_EQ(Game().GetGems(), 0);
    EXPECT_FLOAT_EQ(Game().GetSalaryCapIncrease(), 0.2f);
    // The same payroll fills less of a larger cap. For example, 90 of 100 fills 0.9 of the bar,
    // but 90 of 120 fills 0.75.
    EXPECT_LT(view->TotalSalaryAmount()->Fill(), fill);
}

// Holding the "+" of the salary steps the offer on while the finger stays down, and the press
// and the release are announced with the button's side; a button hidden under the finger (the
// screen closed) ends its hold.
TEST_F(ContractNegotiationsScreenTest, HoldingAButtonStepsTheOfferUntilItIsLetGo) {
    StartInTheOffSeason();
    const PlayerPtr own = UserTeam()->GetPlayersFromTeam().front();
    Context().Navigator().GoToScreen(Presentation::Overlay, CanvasKey::ContractNegotiations, own);
    Step();
    ContractNegotiationsScreen* view = View();
    // Pairs of (isHigher, pressed) in the order they were announced. Declared before the
    // subscription, whose callback writes to it by reference, so it is destroyed after it.
    std::vector<std::pair<bool, bool>> heard;
    const engine::Subscription listening = ui::HoldButton::OnHoldStatusChanged.Subscribe(
        [&](bool isHigher, bool pressed) { heard.emplace_back(isHigher, pressed); });
    const auto salary = [&] { return Talks().GetOfferedAmount(); };
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // Time is passed in by hand, so 60 frames stand for one second of holding however fast
            // the test runs.
            window->StepFrame(1.0f / 60.0f);
        }
    };
    const float start = salary();
    const float step = ContractNegotiationsModel::kSalaryStep;

    QTest::mouseClick(view->SalaryTile()->LowerButton(), Qt::LeftButton);
    // A further second after the tap shows that the release ended the hold; otherwise the offer
    // would keep falling.
    frames(60);
    EXPECT_EQ(salary(), start - step) << "a tap is one step";

    QTest::mousePress(view->SalaryTile()->HigherButton(), Qt::LeftButton);
    frames(60);
    // The tap left the offer at start - step, so reaching start + 5 * step takes at least six
    // steps within the second. A lower bound leaves the exact repeat rate open.
    EXPECT_GE(salary(), start + 5 * step);
    QTest::mouseRelease(view->SalaryTile()->HigherButton(), Qt::LeftButton);
    // Read after the release, so the next second of frames must leave exactly this amount.
    const float released = salary();
    frames(60);
    EXPECT_EQ(salary(), released);
    EXPECT_EQ(view->SalaryTile()->AmountText()->text().toStdString(),
              Extensions::ConvertToMonetaryString(released));

    // Pressed without a matching mouse release: closing the screen has to end the hold by itself.
    // Both the button's own state and the step held in the model are checked, since either one
    // left set would mean a hold that outlives the screen.
    QTest::mousePress(view->ContractLengthTile()->LowerButton(), Qt::LeftButton);
    Context().Navigator().PressBackButton();
    Step();
    EXPECT_FALSE(view->ContractLengthTile()->LowerButton()->Hold().IsPressed());
    EXPECT_FALSE(view->Model().HeldStep().has_value());

    // Three presses, each followed by its release: the tap on "-", the hold on "+", and the
    // length's "-". The last {false, false} comes from closing the screen, as no mouse release was
    // sent.
    EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>>{
                         {false, true}, {false, false}, {true, true}, {true, false},
                         {false, true}, {false, false}}));
}

}  // namespace
}  // namespace cw::testing
