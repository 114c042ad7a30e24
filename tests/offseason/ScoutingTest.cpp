/*
 * Checks how scouting a prospect moves from single steps to what the screens show and what the
 * button charges. Each step adds a fifth to the prospect's own fraction. A hired scout multiplies
 * that fraction for display without changing the stored value, and the result decides the rating
 * text, the percentage text and whether the button is enabled. The button tests follow the same
 * path with gems, the store and the analytics event added, so they check the balance and the own
 * fraction together.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/Player.h"
#include "offseason/DraftPlayerActions.h"
#include "offseason/DraftTestSupport.h"
#include "offseason/ScoutingRanges.h"

namespace cw {
namespace {

using draft_testing::ProspectScreenScene;
using ::testing::ElementsAre;
using Result = DraftPlayerActions::ScoutResult;

// Takes steps directly on the player, past the button, so no gems are needed and no button press
// is logged.
void Scout(Player& prospect, int steps) {
    for (int i = 0; i < steps; ++i) {
        prospect.ScoutPlayer();
    }
}

// The value must be stored as a float, since std::get throws for another type. An event without
// parameters also throws, at the first access.
float LoggedPercentage(const LoggedAnalyticsEvent& event) {
    EXPECT_EQ(event.Parameters.size(), 1u);
    EXPECT_EQ(event.Parameters.at(0).Name, "percentage_scouted");
    return std::get<float>(event.Parameters.at(0).Value);
}

// --- Scouting steps ---

TEST(ScoutingStepTest, FiveStepsReachExactlyOneAndEachAnnouncesTheClass) {
    ProspectScreenScene screen;
    draft_testing::DraftEvents events;
    int scouted = 0;
    // Counts announcements of the player event separately from the class events that the draft
    // list listens to; both must fire once for each step taken.
    engine::Subscription counting =
        Player::OnPlayerScouted.Subscribe([&](const PlayerPtr&) { ++scouted; });
    const PlayerPtr prospect = screen.Prospect();
    Scout(*prospect, 5);
    // Compared exactly, because a fraction a rounding error below 1 would still be shown as a
    // range.
    EXPECT_EQ(prospect->GetPercentageScouted(), 1.0f);
    EXPECT_EQ(scouted, 5);
    // The draft list redraws after every step, with the current class.
    ASSERT_EQ(events.classes.size(), 5u);
    EXPECT_EQ(events.classes.back(), screen.draft->GetUpcomingDraftClass());

    // A sixth step has nothing left to add, so it must neither raise the fraction above 1 nor
    // announce anything.
    prospect->ScoutPlayer();
    EXPECT_EQ(prospect->GetPercentageScouted(), 1.0f);
    EXPECT_EQ(scouted, 5);
    EXPECT_EQ(events.classes.size(), 5u);
}

// --- What the screens are shown ---

struct FractionCase {
    const char* name;
    int steps;
    // 0 for no scout.
    float scout;
    // The own fraction times the scout's factor, capped at 1. Three steps with a 1.6 scout give
    // 0.6 x 1.6 = 0.96, while a 1.8 scout gives 1.08, which counts as 1.
    float shown;
    const char* percentText;
};

class ScoutingFractionTest : public ::testing::TestWithParam<FractionCase> {};

TEST_P(ScoutingFractionTest, ScoutMultipliesTheOwnFractionUpToFullyScouted) {
    const FractionCase& c = GetParam();
    ProspectScreenScene screen;
    if (c.scout > 0.0f) {
        screen.HireScout(c.scout);
    }
    const PlayerPtr prospect = screen.Prospect();
    Scout(*prospect, c.steps);
    // Read after the steps and before the display call, so the later comparison shows whether
    // merely reading the fraction altered it.
    const float ownBefore = prospect->GetPercentageScouted();

    const float shown = DraftPlayerActions::GetShownFraction(screen.play.Context(), *prospect);
    EXPECT_FLOAT_EQ(shown, c.shown);
    EXPECT_EQ(prospect->GetPercentageScouted(), ownBefore) << "reading changed the own fraction";
    EXPECT_EQ(DraftPlayerActions::GetScoutingPercentageText(screen.play.Context(), *prospect), c.percentText);

    // What the screens make of the fraction: 1.0 exactly reveals the rating and ends scouting,
    // below 0.2 the rating is hidden, 0 hides the potential.
    const int seed = Extensions::GetScoutingSeed(*prospect);
    const std::string rating = Extensions::GetRatingRange(prospect->GetRating(), shown, seed);
    // Taken from the expected value and not from the result, so the checks below hold in both
    // directions: a full fraction must reveal the rating and disable the button, and any other
    // must do neither.
    const bool full = c.shown == 1.0f;
    EXPECT_EQ(shown == 1.0f, full) << "a full fraction must be exactly 1";
    EXPECT_EQ(rating == std::to_string(prospect->GetRating()), full) << rating;
    EXPECT_EQ(DraftPlayerActions::IsScoutButtonEnabled(screen.play.Context(), *prospect), !full);
    // The limit is strict: a single step without a scout gives 0.2 and already shows a range.
    EXPECT_EQ(rating == "?", c.shown < 0.2f);
    if (c.shown == 0.0f) {
        EXPECT_EQ(
            Extensions::GetPotentialRange(static_cast<int>(prospect->GetPotential()), shown, seed),
            "?");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fractions, ScoutingFractionTest,
    ::testing::Values(FractionCase{"Unscouted", 0, 0.0f, 0.0f, "0%"},
                      FractionCase{"OneStep", 1, 0.0f, 0.2f, "20%"},
                      FractionCase{"FourSteps", 4, 0.0f, 0.8f, "80%"},
                      FractionCase{"FiveSteps", 5, 0.0f, 1.0f, "100%"},
                      // A scout reveals nothing the user has not begun to scout.
                      FractionCase{"UnscoutedWithBestScout", 0, 2.0f, 0.0f, "0%"},
                      FractionCase{"OneStepWithWeakestScout", 1, 1.2f, 0.24f, "24%"},
                      FractionCase{"ThreeStepsWithScout", 3, 1.6f, 0.96f, "96%"},
                      FractionCase{"FourStepsWithWeakestScout", 4, 1.2f, 0.96f, "96%"},
                      FractionCase{"FourStepsWithScoutReachFull", 4, 1.4f, 1.0f, "100%"},
                      FractionCase{"ThreeStepsWithStrongScoutReachFull", 3, 1.8f, 1.0f, "100%"},
                      FractionCase{"TwoStepsWithBestScout", 2, 2.0f, 0.8f, "80%"},
                      FractionCase{"FiveStepsWithScoutStayAtOne", 5, 2.0f, 1.0f, "100%"}),
    [](const auto& info) { return std::string(info.param.name); });

// Keeps the own fraction at 0.4 throughout and changes only the scout post, so any difference in
// the shown value comes from the staff. The last hire gives 0.4 x 1.6 = 0.64.
TEST(ScoutingFractionRuleTest, OnlyAHiredScoutWithTheScoutingBoostCounts) {
    ProspectScreenScene screen;
    const PlayerPtr prospect = screen.Prospect();
    Scout(*prospect, 2);
    // A scout post filled with another boost, and the staff reporting 0 without a scout, both
    // leave the fraction as scouted (0 must not become a bonus of -1).
    screen.staff->OnStaffMemberHire(StaffMember(1.6f, {BoostType::GameBoost}), StaffSystem::kScout);
    EXPECT_FLOAT_EQ(DraftPlayerActions::GetShownFraction(screen.play.Context(), *prospect), 0.4f);
    screen.staff->ResetStaff();
    EXPECT_FLOAT_EQ(DraftPlayerActions::GetShownFraction(screen.play.Context(), *prospect), 0.4f);
    screen.HireScout(1.6f);
    EXPECT_FLOAT_EQ(DraftPlayerActions::GetShownFraction(screen.play.Context(), *prospect), 0.64f);
}

TEST(ScoutingFractionRuleTest, AnythingAboveTheScoutingLimitCountsAsFullyScouted) {
    // A saved scout of any strength may be loaded; just below 1 must not leave a prospect that
    // can no longer be scouted but is still shown as a range.
    EXPECT_EQ(Extensions::EffectiveScoutedFraction(0.8f, 0.24f), 1.0f);
    // The second argument is the bonus above the own fraction, not the factor: 0.8 x 1.225 = 0.98
    // stays as it is, while 0.8 x 1.24 = 0.992 above is lifted to exactly 1.
    EXPECT_FLOAT_EQ(Extensions::EffectiveScoutedFraction(0.8f, 0.225f), 0.98f);
    // A negative fraction is raised to 0 before it can be shown.
    EXPECT_EQ(Extensions::EffectiveScoutedFraction(-0.2f, 1.0f), 0.0f);
    // A bonus of -1 would wipe out the fraction if it were applied, so a negative bonus is ignored
    // and 0.4 stays.
    EXPECT_FLOAT_EQ(Extensions::EffectiveScoutedFraction(0.4f, -1.0f), 0.4f);
}

// --- The scout button ---

TEST(ScoutingButtonTest, PaysScoutsAndReportsTheFractionAfterTheStep) {
    ProspectScreenScene screen;
    screen.game->AddToGems(9);
    screen.HireScout(1.2f);
    const PlayerPtr prospect = screen.Prospect();
    EXPECT_EQ(DraftPlayerActions::GetScoutButtonLabel(screen.play.Context()),
              "Scout player <color=\"white\">\n2 <sprite name=\"Gem\">");

    EXPECT_EQ(DraftPlayerActions::PressScoutButton(screen.play.Context(), prospect), Result::Scouted);
    EXPECT_EQ(screen.game->GetGems(), 7);
    EXPECT_FLOAT_EQ(prospect->GetPercentageScouted(), 0.2f);
    ASSERT_THAT(screen.EventNames(), ElementsAre("player_scouted"));
    // The event reports the shown fraction after the step, 0.2 x 1.2 = 0.24, while the player
    // keeps his own 0.2.
    EXPECT_FLOAT_EQ(LoggedPercentage(screen.analytics->Events().back()), 0.24f);
}

// Presses seven times where five steps exist. Five paid steps at 2 gems take 20 down to 10, and
// the two refused presses add neither a charge nor an event.
TEST(ScoutingButtonTest, StopsAtFullyScoutedAndChargesOnlyForStepsTaken) {
    ProspectScreenScene screen;
    screen.game->AddToGems(20);
    const PlayerPtr prospect = screen.Prospect();
    std::vector<Result> results;
    for (int press = 0; press < 7; ++press) {
        results.push_back(DraftPlayerActions::PressScoutButton(screen.play.Context(), prospect));
    }
    EXPECT_THAT(results,
                ElementsAre(Result::Scouted, Result::Scouted, Result::Scouted, Result::Scouted,
                            Result::Scouted, Result::Unavailable, Result::Unavailable));
    EXPECT_EQ(prospect->GetPercentageScouted(), 1.0f);
    EXPECT_EQ(screen.game->GetGems(), 10);
    EXPECT_EQ(screen.analytics->Events().size(), 5u);
    EXPECT_FALSE(DraftPlayerActions::IsScoutButtonEnabled(screen.play.Context(), *prospect));
}

TEST(ScoutingButtonTest, AScoutThatCompletesTheProspectDisablesFurtherPaidSteps) {
    ProspectScreenScene screen;
    screen.game->AddToGems(20);
    screen.HireScout(1.4f);
    const PlayerPtr prospect = screen.Prospect();
    Scout(*prospect, 4);
    // 0.8 x 1.4 shows him fully scouted although his own fraction could take another step.
    EXPECT_EQ(DraftPlayerActions::PressScoutButton(screen.play.Context(), prospect), Result::Unavailable);
    EXPECT_EQ(screen.game->GetGems(), 20);
    EXPECT_FLOAT_EQ(prospect->GetPercentageScouted(), 0.8f);
}

// One gem is short of the price of 2, so the press ends in the store, with the balance, the
// fraction and the event log as they were.
TEST(ScoutingButtonTest, ShortBalanceOpensTheStoreAndChangesNothing) {
    ProspectScreenScene screen;
    screen.game->AddToGems(1);
    const PlayerPtr prospect = screen.Prospect();
    EXPECT_EQ(DraftPlayerActions::PressScoutButton(screen.play.Context(), prospect), Result::StoreOpened);
    EXPECT_EQ(screen.game->GetGems(), 1);
    EXPECT_EQ(prospect->GetPercentageScouted(), 0.0f);
    EXPECT_TRUE(screen.analytics->Events().empty());
    EXPECT_EQ(screen.TopScreen(), CanvasKey::Store);
    // The store is laid over the screen that was open, not in its place.
    EXPECT_GE(screen.navigation->GetOpenedCanvasses().size(), 2u);
}

// The label and the charge must use the same configured price. With 5 gems a step, 9 gems pay for
// one step and leave 4, which is too little for the second.
TEST(ScoutingButtonTest, PriceComesFromTheRemoteConfigurationAtTheMomentOfUse) {
    ProspectScreenScene screen(nlohmann::json{{"scoutplayer_cost", 5}});
    screen.game->AddToGems(9);
    EXPECT_EQ(DraftPlayerActions::GetScoutButtonLabel(screen.play.Context()),
              "Scout player <color=\"white\">\n5 <sprite name=\"Gem\">");
    const PlayerPtr prospect = screen.Prospect();
    EXPECT_EQ(DraftPlayerActions::PressScoutButton(screen.play.Context(), prospect), Result::Scouted);
    EXPECT_EQ(screen.game->GetGems(), 4);
    EXPECT_EQ(DraftPlayerActions::PressScoutButton(screen.play.Context(), prospect), Result::StoreOpened);
    EXPECT_EQ(screen.game->GetGems(), 4);
    EXPECT_FLOAT_EQ(prospect->GetPercentageScouted(), 0.2f);
}

}  // namespace
}  // namespace cw
