// The off-season's expiring contracts: under the Realistic rules the user decides for each of
// his players on their last year and the checklist waits for him; under the Classic rules the
// step shows what the automatic extension decided.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "OffSeasonModelFixture.h"
#include "economy/ChecklistView.h"
#include "model/Contract.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "model/RuleSet.h"
#include "offseason/ContractNegotiationsSystem.h"
#include "offseason/ResignModel.h"

namespace cw::testing {
namespace {

class ResignModelTest : public OffSeasonModelFixture {
protected:
    // The first `count` players of the user's team enter the last year of their contracts.
    PlayerList PutOnLastYear(int count) {
        PlayerList chosen;
        for (const PlayerPtr& player : UserTeam()->GetPlayersFromTeam()) {
            if (static_cast<int>(chosen.size()) == count) {
                break;
            }
            player->SetContract(Contract::WithTerms(player->GetContract().GetYearlySalary(), 1));
            chosen.push_back(player);
        }
        return chosen;
    }
    static int OnLastYear(const Team& team) {
        int count = 0;
        for (const PlayerPtr& player : team.GetPlayersFromTeam()) {
            count += player->GetContract().GetYearsOnContract() == 1 ? 1 : 0;
        }
        return count;
    }
    const ChecklistView& Checklist() { return Context().Checklist(); }
};

TEST_F(ResignModelTest, UnderRealisticRulesTheUserDecidesAndTheChecklistWaitsForHim) {
    Context().UseRules(RuleSetKind::Realistic);
    PutOnLastYear(3);
    PlayToOffSeason();
    ResignModel model(Context(), EveryScreen());
    model.Refresh();
    ASSERT_TRUE(model.UserDecides());
    EXPECT_EQ(model.Caption(), ResignModel::kDecideCaption);
    // Nobody decided for him at the end of the regular season.
    const int expiring = OnLastYear(*UserTeam());
    ASSERT_GE(expiring, 3);
    ASSERT_EQ(static_cast<int>(model.Rows().size()), expiring);
    for (const ResignRow& row : model.Rows()) {
        const float asking = std::ceil(Context().Contracts().GetSalaryDemand(*row.player));
        EXPECT_EQ(row.decisionText, "Asks " + Extensions::ConvertToMonetaryString(asking));
        EXPECT_TRUE(row.canResign);
        EXPECT_TRUE(row.canLetGo);
    }
    ASSERT_EQ(Checklist().GetChecklistItems().size(),
              static_cast<size_t>(ChecklistView::kMostItemsShown));
    EXPECT_FALSE(Checklist().GetChecklistItems()[ChecklistView::kContractsItem].IsCheckmarkShown());
    EXPECT_FALSE(Checklist().IsNextSeasonButtonEnabled());

    // Let go: off the roster at once, waiting among the unattached, off the list.
    const PlayerPtr gone = model.Rows().front().player;
    model.PressLetGo(0);
    const PlayerList& roster = UserTeam()->GetPlayersFromTeam();
    EXPECT_EQ(std::count(roster.begin(), roster.end(), gone), 0);
    const PlayerList& waiting = play.League().GetUnattachedPlayers();
    EXPECT_EQ(std::count(waiting.begin(), waiting.end(), gone), 1);
    EXPECT_EQ(static_cast<int>(model.Rows().size()), expiring - 1);
    // He still names the team he left; signing him again brings him back onto its roster.
    {
        ContractNegotiationsSystem& talks = Context().Contracts();
        talks.InitializeNegotiations(gone);
        talks.OfferSalary(std::ceil(talks.GetSalaryDemand(*gone)));
        talks.SetContractLength(static_cast<int>(ContractNegotiationsSystem::kLongestContract));
        ASSERT_TRUE(talks.SignContract());
        const PlayerList& back = UserTeam()->GetPlayersFromTeam();
        EXPECT_EQ(std::count(back.begin(), back.end(), gone), 1);
        EXPECT_EQ(std::count(waiting.begin(), waiting.end(), gone), 0);
        EXPECT_EQ(static_cast<int>(model.Rows().size()), expiring - 1);
    }

    // Re-sign: the row opens the talks for that player; a signed contract takes him off the list.
    model.PressResign(0);
    EXPECT_EQ(TopScreen(), CanvasKey::ContractNegotiations);
    while (!model.Rows().empty()) {
        const PlayerPtr kept = model.Rows().front().player;
        kept->SignContract(kept->GetContract().GetYearlySalary(), 3);
    }
    EXPECT_TRUE(Checklist().GetChecklistItems()[ChecklistView::kContractsItem].IsCheckmarkShown());
    EXPECT_EQ(Checklist().UndecidedContracts(), 0);
}

TEST_F(ResignModelTest, UnderClassicRulesItShowsWhatTheExtensionDecided) {
    const PlayerList expiring = PutOnLastYear(8);
    PlayToOffSeason();
    ResignModel model(Context(), EveryScreen());
    model.Refresh();
    ASSERT_FALSE(model.UserDecides());
    EXPECT_EQ(model.Caption(), ResignModel::kOutcomeCaption);
    int reSigned = 0;
    int leaving = 0;
    for (const ResignRow& row : model.Rows()) {
        EXPECT_FALSE(row.canResign);
        EXPECT_FALSE(row.canLetGo);
        const int years = row.player->GetContract().GetYearsOnContract();
        if (row.decisionText == ResignModel::kLeavesText) {
            EXPECT_EQ(years, 1) << row.name;
            ++leaving;
        } else {
            EXPECT_EQ(row.decisionText,
                      "Re-signed: " + row.salaryText + ", " + std::to_string(years) + " years")
                << row.name;
            ++reSigned;
        }
    }
    // Every one of them is listed one way or the other.
    EXPECT_GE(reSigned + leaving, static_cast<int>(expiring.size()));
    EXPECT_GT(reSigned, 0);
    EXPECT_GT(leaving, 0);
    // The checklist has no such line and does not wait.
    EXPECT_EQ(Checklist().GetChecklistItems().size(),
              static_cast<size_t>(ChecklistView::kItemCount));
    EXPECT_EQ(Checklist().UndecidedContracts(), 0);
    model.PressLetGo(0);
    EXPECT_TRUE(play.League().GetUnattachedPlayers().empty());
}

}  // namespace
}  // namespace cw::testing
