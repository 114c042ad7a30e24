/*
 * Checks the staff system from candidate lists through hiring to boosts, season reset and saving.
 * Opening a post generates its candidates and fills the rows; pressing a row pays, announces the
 * hire, fills the post and opens the main menu. Tests that only need a filled post hire directly
 * and skip the rows and the gems. The boost getters read the four posts, so a vacant post or an
 * unsuitable boost must leave them neutral. The fixture listens to the static hire event and
 * replaces the main menu, which lets the tests see who was hired and for which team the menu
 * opened.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "model/RecordsFixture.h"
#include "model/Team.h"
#include "offseason/AllStaff.h"
#include "offseason/StaffMember.h"
#include "offseason/StaffSystem.h"
#include "season/LeagueSystem.h"
#include "support/GameSceneFixture.h"
#include "ui/Canvas.h"
#include "ui/HeadlessCanvasSet.h"
#include "ui/ISettable.h"
#include "ui/Navigation.h"

namespace cw {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::FloatEq;
using ::testing::Pointwise;

constexpr float kFrame = 1.0f / 60.0f;
// The selected team and the team added to the league share this ID, which is how the game finds
// the user's team.
constexpr int kUserTeamID = 3;

// A member whose boost type is fixed, since a list of one type leaves the draw no choice.
StaffMember Member(float percentage, BoostType type) {
    // The member is not yet marked as set, just like a generated candidate; being hired into a
    // post does that.
    return StaffMember(percentage, {type});
}

// The main menu records the team it is opened for.
class MainMenuCanvas : public ui::Canvas, public ISettable<TeamPtr> {
public:
    MainMenuCanvas() : ui::Canvas(CanvasKey::MainMenu) {}
    // Keeps every team in order, so a test also notices a menu that was opened twice.
    void SetDetails(const TeamPtr& team) override { teams.push_back(team); }
    std::vector<TeamPtr> teams;
};

// A headless game whose navigator shows a main menu that records its team. A test that needs the
// user's team gives the league one.
class StaffTest : public ::testing::Test {
protected:
    // The team is picked before the first tick, so the first frame already sees it. The listener
    // is added last and records each hire with its role.
    StaffTest() : play(Options(headless, mainMenu)) {
        game->SetSelectedTeamID(kUserTeamID);
        scene.Tick(kFrame);
        hired = StaffMemberItem::OnStaffHired.Subscribe(
            [this](const StaffMember& member, int role) { hires.emplace_back(member, role); });
    }

    // Lists the open canvases in the order they were opened, so the topmost comes last. Every
    // canvas opened here must have a key, because it is dereferenced unchecked.
    std::vector<CanvasKey> OpenScreens() const {
        std::vector<CanvasKey> keys;
        for (const ui::Canvas* canvas : navigation->GetOpenedCanvasses()) {
            keys.push_back(*canvas->GetKey());
        }
        return keys;
    }

    // Hiring through a row opens the main menu for the user's team, so a test that checks that
    // menu calls this first.
    void AddLeagueWithUserTeam() {
        userTeam = std::make_shared<Team>(kUserTeamID, "Harbor Hawks");
        league->SetTeams({userTeam}, 0, {});
    }

    // The order is that of the expected values in the boost table; changing one without the other
    // would compare the wrong boosts.
    std::vector<float> Boosts() const {
        return {staff->GetUpgradeChanceBoost(),
                staff->GetScoutingPercentage(),
                staff->GetGameBoost(),
                staff->GetShootingBoost(),
                staff->GetBetterTradePercentage(),
                staff->GetLowerSalaryPercentage()};
    }

    // The headless screens with the recording main menu, and the first frame after the team
    // is picked.
    static GameSceneOptions Options(ui::HeadlessCanvasSet& headless, MainMenuCanvas& mainMenu) {
        // Takes the usual options and swaps the headless main menu for the recording one. Adding
        // both would give the navigator two canvases with the same key.
        GameSceneOptions options = testing::PlayScene::Options(testing::UniformConfig());
        for (ui::Canvas* canvas : headless.All()) {
            if (canvas->GetKey() != CanvasKey::MainMenu) {
                options.canvasses.push_back(canvas);
            }
        }
        options.canvasses.push_back(&mainMenu);
        // Holds the first frame back until the constructor has selected the team.
        options.runFirstFrame = false;
        return options;
    }

    // Declared before the scene: the navigator reaches the canvases while it is destroyed.
    ui::HeadlessCanvasSet headless;
    MainMenuCanvas mainMenu;
    testing::PlayScene play;
    // These shortcuts point into the scene, so they must stay declared below it: members are
    // initialised in the order of declaration.
    engine::Scene& scene = play.Scene().Scene();
    Navigation* navigation = &play.Context().Navigator();
    GameManager* game = &play.Game();
    LeagueSystem* league = &play.League();
    TeamPtr userTeam;
    StaffSystem* staff = &play.Context().Staff();
    std::vector<std::pair<StaffMember, int>> hires;
    // Declared after the list the listener writes to, and therefore destroyed before it.
    engine::Subscription hired;
};

// --- Boosts ---

TEST_F(StaffTest, NoStaffGivesNeutralBoosts) {
    // The neutral value is 1 for the factors but 0 for scouting, where it means that there is no
    // scout.
    EXPECT_THAT(Boosts(), Pointwise(FloatEq(), std::vector<float>{1, 0, 1, 1, 1, 1}));
}

struct BoostCase {
    const char* name;
    // Each entry is a role index and the member hired for it.
    std::vector<std::pair<int, StaffMember>> posts;
    // Upgrade chance, scouting, game, shooting, trades, salary.
    std::vector<float> expected;
};

class StaffBoostTest : public StaffTest, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(StaffBoostTest, PostsGiveTheirBoostOnly) {
    // Hires directly into the posts, so neither gems nor a candidate list play a part.
    for (const auto& [role, member] : GetParam().posts) {
        staff->OnStaffMemberHire(member, role);
    }
    EXPECT_THAT(Boosts(), Pointwise(FloatEq(), GetParam().expected)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    StaffPosts, StaffBoostTest,
    ::testing::Values(
        BoostCase{"CoachUpgradeChance",
                  {{StaffSystem::kCoach, Member(1.2f, BoostType::UpgradeChance)}},
                  {1.2f, 0, 1, 1, 1, 1}},
        BoostCase{"CoachAndMascotShootingAdd",
                  {{StaffSystem::kCoach, Member(1.2f, BoostType::BetterShooting)},
                   {StaffSystem::kMascot, Member(1.1f, BoostType::BetterShooting)}},
                  {1, 0, 1, 1.3f, 1, 1}},
        BoostCase{"CoachAndMascotGameBoostAdd",
                  {{StaffSystem::kCoach, Member(1.1f, BoostType::GameBoost)},
                   {StaffSystem::kMascot, Member(1.2f, BoostType::GameBoost)}},
                  {1, 0, 1.3f, 1, 1, 1}},
        BoostCase{"MascotGameBoostAndCoachShooting",
                  {{StaffSystem::kCoach, Member(1.1f, BoostType::BetterShooting)},
                   {StaffSystem::kMascot, Member(1.3f, BoostType::GameBoost)}},
                  {1, 0, 1.3f, 1.1f, 1, 1}},
        BoostCase{"Scout",
                  {{StaffSystem::kScout, Member(1.6f, BoostType::ScoutingPercentage)}},
                  {1, 1.6f, 1, 1, 1, 1}},
        BoostCase{"NegotiatorTrades",
                  {{StaffSystem::kNegotiator, Member(1.3f, BoostType::BetterTrades)}},
                  {1, 0, 1, 1, 0.7f, 1}},
        BoostCase{"NegotiatorSalary",
                  {{StaffSystem::kNegotiator, Member(1.1f, BoostType::LowerSalary)}},
                  {1, 0, 1, 1, 1, 0.9f}},
        // A boost counts only on the posts that read it.
        BoostCase{"UpgradeChanceOnTheMascotCountsNothing",
                  {{StaffSystem::kMascot, Member(1.3f, BoostType::UpgradeChance)},
                   {StaffSystem::kScout, Member(1.3f, BoostType::GameBoost)},
                   {StaffSystem::kNegotiator, Member(1.3f, BoostType::BetterShooting)}},
                  {1, 0, 1, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses two boosts with different neutral values, so a reset that set everything to 1 or everything
// to 0 would fail.
TEST_F(StaffTest, VacatedPostsGiveNothing) {
    staff->OnStaffMemberHire(Member(1.3f, BoostType::UpgradeChance), StaffSystem::kCoach);
    staff->OnStaffMemberHire(Member(2.0f, BoostType::ScoutingPercentage), StaffSystem::kScout);
    staff->ResetStaff();
    EXPECT_THAT(Boosts(), Pointwise(FloatEq(), std::vector<float>{1, 0, 1, 1, 1, 1}));
}

// --- Candidates, prices and shown percentages ---

struct CandidateRow {
    // The factor including the base of 1, so 1.2 is a gain of a fifth.
    float percentage;
    // In both tables this is twenty times the gain, rounded to a whole gem: 1.13333 gives 2.67 and
    // costs 3, 1.16667 gives 3.33 and also costs 3, and 1.02 gives 0.4 and is free.
    int price;
    // The gain as a whole percentage, rounded: 1.16667 is shown as 17.
    int shown;
};

// The whole price table: two entry candidates, then a thirtieth more per place; scouts in five
// grades of 0.2.
const std::vector<CandidateRow> kTenCandidates = {
    {1.02f, 0, 2}, {1.02f, 0, 2},     {1.1f, 2, 10},     {1.13333f, 3, 13}, {1.16667f, 3, 17},
    {1.2f, 4, 20}, {1.23333f, 5, 23}, {1.26667f, 5, 27}, {1.3f, 6, 30},     {1.33333f, 7, 33}};
// The weakest scout already costs 4 gems, so unlike the other roles this one has no free
// candidate.
const std::vector<CandidateRow> kScoutCandidates = {
    {1.2f, 4, 20}, {1.4f, 8, 40}, {1.6f, 12, 60}, {1.8f, 16, 80}, {2.0f, 20, 100}};

struct RoleCase {
    int role;
    std::vector<BoostType> boosts;
    // Points at one of the tables above, which the three roles with ten candidates share.
    const std::vector<CandidateRow>* rows;
};

class StaffCandidateTest : public StaffTest, public ::testing::WithParamInterface<RoleCase> {};

TEST_P(StaffCandidateTest, ListHasTheRolesPercentagesPricesAndBoosts) {
    const RoleCase& role = GetParam();
    staff->GenerateStaffList(role.role);
    const std::vector<StaffMember>& members = staff->GetMembers();
    // Stops the test on a wrong size, because the loop indexes the expected rows by the member's
    // position.
    ASSERT_EQ(members.size(), role.rows->size());
    // The boost type is drawn at random from the role's list, so only membership can be checked
    // here.
    const std::set<BoostType> allowed(role.boosts.begin(), role.boosts.end());
    for (size_t i = 0; i < members.size(); ++i) {
        const CandidateRow& expected = (*role.rows)[i];
        // The table holds the factors rounded to five places, hence the tolerance.
        EXPECT_NEAR(members[i].GetIncreasePercentage(), expected.percentage, 1e-4f) << i;
        EXPECT_EQ(StaffMemberItem::CalculatePrice(members[i]), expected.price) << i;
        EXPECT_EQ(members[i].GetTruePercentage(), expected.shown) << i;
        EXPECT_TRUE(allowed.count(members[i].GetBoostType())) << i;
        EXPECT_FALSE(members[i].IsSet());
    }
}

TEST_P(StaffCandidateTest, RowsShowTheCandidatesAndTheStaffScreenOpens) {
    const RoleCase& role = GetParam();
    staff->GenerateStaffList(role.role);
    const std::vector<StaffMemberItem>& rows = staff->GetCandidateRows();
    // The number of rows is fixed for all roles. A role with fewer candidates leaves the rest
    // hidden, as the scouts do from the sixth row on.
    ASSERT_EQ(rows.size(), static_cast<size_t>(StaffSystem::kCandidateRowCount));
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool filled = i < role.rows->size();
        EXPECT_EQ(rows[i].IsShown(), filled) << i;
        if (filled) {
            EXPECT_EQ(rows[i].GetRoleIndex(), role.role);
            EXPECT_EQ(rows[i].GetMember(), staff->GetMembers()[i]);
            // The price is read from the finished row text, so this also covers the markup around
            // the number.
            EXPECT_EQ(rows[i].GetPriceText(), "Hire for <color=\"White\">" +
                                                  std::to_string((*role.rows)[i].price) +
                                                  " <sprite name=\"Gem\">");
        }
    }
    // Generating a list through the role opens the staff screen by itself, on top of the screen
    // that was open.
    EXPECT_THAT(OpenScreens(), ElementsAre(CanvasKey::Startup, CanvasKey::Staff));
}

INSTANTIATE_TEST_SUITE_P(
    StaffRoles, StaffCandidateTest,
    ::testing::Values(RoleCase{StaffSystem::kCoach,
                               {BoostType::UpgradeChance, BoostType::BetterShooting},
                               &kTenCandidates},
                      RoleCase{
                          StaffSystem::kScout, {BoostType::ScoutingPercentage}, &kScoutCandidates},
                      RoleCase{StaffSystem::kMascot,
                               {BoostType::GameBoost, BoostType::BetterShooting},
                               &kTenCandidates},
                      RoleCase{StaffSystem::kNegotiator,
                               {BoostType::BetterTrades, BoostType::LowerSalary},
                               &kTenCandidates}),
    [](const auto& info) { return "Role" + std::to_string(info.param.role); });

// A list holding just the scouting boost gives the five grades even when two are asked for. With a
// second boost type in the list, the amount asked for is kept.
TEST_F(StaffTest, ScoutsComeInFiveGradesWhateverTheAmount) {
    staff->GenerateStaff(2, {BoostType::ScoutingPercentage});
    EXPECT_EQ(staff->GetMembers().size(), 5u);
    staff->GenerateStaff(3, {BoostType::ScoutingPercentage, BoostType::GameBoost});
    EXPECT_EQ(staff->GetMembers().size(), 3u);
}

TEST_F(StaffTest, BoostTypesAndPortraitsAreDrawnAnewEachVisit) {
    std::set<BoostType> types;
    std::set<int> portraits;
    // Twenty visits with ten candidates each give 200 draws, enough to expect both boost types and
    // all ten portraits.
    for (int visit = 0; visit < 20; ++visit) {
        staff->GenerateStaffList(StaffSystem::kNegotiator);
        for (const StaffMember& member : staff->GetMembers()) {
            types.insert(member.GetBoostType());
            portraits.insert(member.GetPortraitID());
            EXPECT_EQ(member.GetPortrait(),
                      "Faces/Staff/" + std::to_string(member.GetPortraitID()));
        }
    }
    // The sets are sorted, so the expected values are listed in ascending order whatever the order
    // of the draws.
    EXPECT_THAT(types, ElementsAre(BoostType::BetterTrades, BoostType::LowerSalary));
    EXPECT_THAT(portraits, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
}

// By the price rule 0.5 would cost -10 and is raised to 0, 5.95 comes to exactly 99, and 7.0 would
// cost 120 and is cut to 99.
TEST_F(StaffTest, PricesStayWithinZeroAndNinetyNine) {
    EXPECT_EQ(StaffMemberItem::CalculatePrice(Member(0.5f, BoostType::GameBoost)), 0);
    EXPECT_EQ(StaffMemberItem::CalculatePrice(Member(5.95f, BoostType::GameBoost)), 99);
    EXPECT_EQ(StaffMemberItem::CalculatePrice(Member(7.0f, BoostType::GameBoost)), 99);
}

TEST_F(StaffTest, BadRolesAndEmptyBoostListsChangeNothing) {
    staff->GenerateStaffList(StaffSystem::kCoach);
    // A copy, so that the later calls cannot change what they are compared with.
    const std::vector<StaffMember> before = staff->GetMembers();
    engine::LogCapture log;
    staff->GenerateStaffList(4);
    staff->GenerateStaffList(-1);
    staff->GenerateStaff(10, {});
    // This is the third bad role index after 4 and -1, which makes up the count of three below.
    // The empty boost list is reported with a message of its own.
    staff->OnStaffMemberHire(Member(1.2f, BoostType::GameBoost), 7);
    EXPECT_EQ(staff->GetMembers(), before);
    EXPECT_EQ(log.Count("No staff post with role index"), 3);
    EXPECT_TRUE(log.Contains("at least one boost type"));
    EXPECT_THAT(Boosts(), Pointwise(FloatEq(), std::vector<float>{1, 0, 1, 1, 1, 1}));
}

// --- Boost descriptions ---

TEST_F(StaffTest, DescriptionsFillEveryBoostToken) {
    // Both tokens must be replaced, not just the first. The number is the gain as a percentage, so
    // 1.1 reads 10.
    staff->SetBoostString(BoostType::LowerSalary, "Salaries {boost}% lower ({boost}%)");
    EXPECT_EQ(Member(1.1f, BoostType::LowerSalary).GetBoostTypeString(*staff),
              "Salaries 10% lower (10%)");
    staff->SetBoostString(BoostType::GameBoost, "Plays better");
    EXPECT_EQ(Member(1.1f, BoostType::GameBoost).GetBoostTypeString(*staff), "Plays better");
    // A value outside the known boost types gives an empty text instead of reading past the table.
    EXPECT_EQ(staff->GetBoostString(static_cast<BoostType>(6)), "");
    for (int type = 0; type < kBoostTypeCount; ++type) {
        EXPECT_FALSE(staff->GetBoostString(static_cast<BoostType>(type)).empty()) << type;
    }
}

// --- Post tiles ---

TEST_F(StaffTest, TilesShowHoldersAndOnlyVacantOnesOpenCandidates) {
    const StaffMember coach = Member(1.2f, BoostType::UpgradeChance);
    staff->OnStaffMemberHire(coach, StaffSystem::kCoach);

    const StaffMemberHired& coachTile = *staff->GetPostTile(StaffSystem::kCoach);
    EXPECT_TRUE(coachTile.IsHiredOverlayShown());
    EXPECT_FALSE(coachTile.IsPressable());
    EXPECT_EQ(coachTile.GetPortrait(), coach.GetPortrait());
    EXPECT_EQ(coachTile.GetBoostText(*staff), staff->GetCoach().GetBoostTypeString(*staff));
    const StaffMemberHired& scoutTile = *staff->GetPostTile(StaffSystem::kScout);
    EXPECT_TRUE(scoutTile.IsNotHiredOverlayShown());
    EXPECT_TRUE(scoutTile.IsPressable());

    // Pressing the filled post must do nothing at all: no candidates are generated and no screen
    // opens. The vacant post pressed next shows that the same call works otherwise.
    staff->PressPostTile(StaffSystem::kCoach);
    EXPECT_TRUE(staff->GetMembers().empty());
    EXPECT_THAT(OpenScreens(), ElementsAre(CanvasKey::Startup));
    staff->PressPostTile(StaffSystem::kScout);
    EXPECT_EQ(staff->GetMembers().size(), 5u);
    EXPECT_THAT(OpenScreens(), ElementsAre(CanvasKey::Startup, CanvasKey::Staff));
}

// --- Hiring ---

TEST_F(StaffTest, HiringPaysTakesThePostAndOpensTheMainMenu) {
    AddLeagueWithUserTeam();
    game->AddToGems(10);
    staff->GenerateStaffList(StaffSystem::kMascot);
    // The sixth candidate has the factor 1.2 and costs 4 gems, so 10 gems leave 6. He is copied
    // before the hire, so the comparison does not depend on the list afterwards.
    const StaffMember candidate = staff->GetMembers()[5];
    int refreshes = 0;
    // Subscribed just before the press, so the count covers this hire alone; one hire must refresh
    // the posts exactly once.
    auto counting = StaffSystem::OnStaffPostsRefreshed.Subscribe([&] { ++refreshes; });

    staff->PressHireButton(5);

    EXPECT_EQ(game->GetGems(), 6);
    ASSERT_EQ(hires.size(), 1u);
    EXPECT_EQ(hires[0].second, StaffSystem::kMascot);
    // The portrait and the boost type were drawn at random, so comparing them with the copy proves
    // that this very candidate was hired and not a newly drawn one.
    const StaffMember& mascot = staff->GetMascot();
    EXPECT_TRUE(mascot.IsSet());
    EXPECT_EQ(mascot.GetPortraitID(), candidate.GetPortraitID());
    EXPECT_FLOAT_EQ(mascot.GetIncreasePercentage(), 1.2f);
    EXPECT_EQ(mascot.GetBoostType(), candidate.GetBoostType());
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(staff->GetPostTile(StaffSystem::kMascot)->IsHired());
    // The main menu replaces the startup and staff screens, unlike the store, which is laid over
    // them.
    EXPECT_THAT(OpenScreens(), ElementsAre(CanvasKey::MainMenu));
    EXPECT_THAT(mainMenu.teams, ElementsAre(userTeam));
}

TEST_F(StaffTest, HiringWithTooFewGemsBuysNothingAndOpensTheStore) {
    game->AddToGems(3);
    staff->GenerateStaffList(StaffSystem::kScout);
    staff->PressHireButton(0);  // 4 gems

    EXPECT_EQ(game->GetGems(), 3);
    EXPECT_TRUE(hires.empty());
    EXPECT_FALSE(staff->GetScout().IsSet());
    EXPECT_FLOAT_EQ(staff->GetScoutingPercentage(), 0.0f);
    // The staff screen stays open under the store, so the user can return to the same candidates.
    EXPECT_THAT(OpenScreens(), ElementsAre(CanvasKey::Startup, CanvasKey::Staff, CanvasKey::Store));
}

TEST_F(StaffTest, EntryCandidatesAreFreeEvenWithoutGems) {
    staff->GenerateStaffList(StaffSystem::kCoach);
    // The second of the two free entry candidates; his factor of 1.02 shows as 2 percent.
    staff->PressHireButton(1);
    EXPECT_EQ(game->GetGems(), 0);
    EXPECT_TRUE(staff->GetCoach().IsSet());
    EXPECT_EQ(staff->GetCoach().GetTruePercentage(), 2);
}

// The rows stay filled after a hire, so a second press can still reach the system. The first hire
// takes 7 of the 20 gems; the 13 left would cover the next candidate's 6, so only the filled post
// can stop him.
TEST_F(StaffTest, StaleRowsOfAFilledPostCannotChargeAgain) {
    game->AddToGems(20);
    staff->GenerateStaffList(StaffSystem::kNegotiator);
    staff->PressHireButton(9);  // 7 gems
    const StaffMember holder = staff->GetNegotiator();
    engine::LogCapture log;
    staff->PressHireButton(8);

    EXPECT_EQ(game->GetGems(), 13);
    EXPECT_EQ(hires.size(), 1u);
    EXPECT_EQ(staff->GetNegotiator(), holder);
    EXPECT_TRUE(log.Contains("already filled"));
}

// Five scouts fill rows 0 to 4, so row 7 is hidden and -1 is no row. The 50 gems would pay for any
// scout, which rules out the balance as the reason.
TEST_F(StaffTest, HiddenRowsHireNobody) {
    game->AddToGems(50);
    staff->GenerateStaffList(StaffSystem::kScout);
    staff->PressHireButton(7);
    staff->PressHireButton(-1);
    EXPECT_EQ(game->GetGems(), 50);
    EXPECT_TRUE(hires.empty());
}

// --- Season reset ---

TEST_F(StaffTest, ANewSeasonLeavesEveryPostVacant) {
    // The first candidate is free for three of the roles, and the scout costs 4 gems, so 10 gems
    // fill every post.
    game->AddToGems(10);
    for (int role = 0; role < StaffSystem::kRoleCount; ++role) {
        staff->GenerateStaffList(role);
        staff->PressHireButton(0);
    }
    // Without filled posts the checks after the season change would pass for nothing.
    ASSERT_TRUE(staff->GetScout().IsSet());
    ASSERT_TRUE(staff->GetNegotiator().IsSet());

    // Entering the regular season is what empties the posts; no reset is called here.
    game->ChangeSeasonStage(nullptr, SeasonStage::RegularSeason);

    for (int role = 0; role < StaffSystem::kRoleCount; ++role) {
        EXPECT_FALSE(staff->GetPost(role)->IsSet()) << role;
        EXPECT_TRUE(staff->GetPostTile(role)->IsPressable()) << role;
    }
    EXPECT_THAT(Boosts(), Pointwise(FloatEq(), std::vector<float>{1, 0, 1, 1, 1, 1}));
}

TEST_F(StaffTest, ASecondStaffSystemIsDiscarded) {
    staff->OnStaffMemberHire(Member(1.3f, BoostType::UpgradeChance), StaffSystem::kCoach);
    // The staff system, the local saves and the test listen to hires.
    const size_t listeners = StaffMemberItem::OnStaffHired.ListenerCount();
    EXPECT_EQ(listeners, 3u);
    // Adding a second system yields null, and the context must go on pointing at the first one.
    EXPECT_EQ(play.Scene().Scene().Add<StaffSystem>(play.Context()), nullptr);
    EXPECT_EQ(&play.Context().Staff(), staff);
    // The discarded system must not have reset the posts or subscribed to hires.
    EXPECT_TRUE(staff->GetCoach().IsSet());
    EXPECT_EQ(StaffMemberItem::OnStaffHired.ListenerCount(), listeners);
}

// --- Saving and loading ---

TEST_F(StaffTest, SavedStaffLoadsIntoANewGame) {
    staff->OnStaffMemberHire(Member(1.3f, BoostType::LowerSalary), StaffSystem::kNegotiator);
    // A copy of the four posts, so the reset and the new hire below do not touch it.
    const AllStaff saved = staff->GetAllStaff();
    EXPECT_FALSE(saved.Coach.IsSet());
    EXPECT_TRUE(saved.Negotiator.IsSet());

    staff->ResetStaff();
    // Fills a post that is vacant in the saved staff, to show that loading replaces all the posts
    // and does not merely add to them.
    staff->OnStaffMemberHire(Member(1.2f, BoostType::UpgradeChance), StaffSystem::kCoach);
    // The order is coach, scout, mascot, negotiator. All four share one type, so a swap would
    // compile unnoticed.
    staff->SetStaffFromLoad(saved.Coach, saved.Scout, saved.Mascot, saved.Negotiator);

    EXPECT_EQ(staff->GetAllStaff(), saved);
    EXPECT_FLOAT_EQ(staff->GetLowerSalaryPercentage(), 0.7f);
    // The coach hired before the load belonged to another game.
    EXPECT_FALSE(staff->GetCoach().IsSet());
    EXPECT_FLOAT_EQ(staff->GetUpgradeChanceBoost(), 1.0f);
    EXPECT_TRUE(staff->GetPostTile(StaffSystem::kNegotiator)->IsHired());
    EXPECT_TRUE(staff->GetPostTile(StaffSystem::kCoach)->IsPressable());
}

TEST_F(StaffTest, DamagedSavedRecordsLeaveTheirPostVacant) {
    // Marked as set, because an unset record would leave the post vacant anyway and the damage
    // would prove nothing.
    StaffMember badType = Member(1.2f, BoostType::GameBoost);
    badType.Set();
    StaffMember badStrength = Member(1.2f, BoostType::GameBoost);
    badStrength.Set();

    // Damage through the save format's own field list, as a hand-edited file would.
    struct Damage {
        // Fields() calls the overload that fits each field's type. This one leaves the set mark
        // alone, and the others change a value only when the name matches.
        void operator()(const char* name, bool&) { (void)name; }
        void operator()(const char* name, int& value) {
            if (std::string(name) == "_portraitID") {
                value = portrait;
            }
        }
        void operator()(const char* name, float& value) {
            if (std::string(name) == "_increasePercentage") {
                value = strength;
            }
        }
        void operator()(const char* name, BoostType& value) {
            if (std::string(name) == "_boostType") {
                value = type;
            }
        }
        int portrait;
        float strength;
        BoostType type;
    };
    // Each record gets one bad value, here a boost type outside the known ones and below a
    // strength of 3.5, while its other values stay usable. Each rejection therefore has a single
    // cause.
    Damage typeDamage{0, 1.2f, static_cast<BoostType>(9)};
    badType.Fields(typeDamage);
    Damage strengthDamage{0, 3.5f, BoostType::GameBoost};
    badStrength.Fields(strengthDamage);
    StaffMember scout = Member(1.4f, BoostType::ScoutingPercentage);
    scout.Set();

    engine::LogCapture log;
    // The sound scout sits between two damaged records and must still load. The unset negotiator
    // is simply a vacant post.
    staff->SetStaffFromLoad(badType, scout, badStrength, StaffMember());

    EXPECT_FALSE(staff->GetCoach().IsSet());
    EXPECT_FALSE(staff->GetMascot().IsSet());
    EXPECT_TRUE(staff->GetScout().IsSet());
    EXPECT_TRUE(log.Contains("The saved coach was not loaded"));
    EXPECT_TRUE(log.Contains("The saved mascot was not loaded"));
    EXPECT_THAT(Boosts(), Pointwise(FloatEq(), std::vector<float>{1, 1.4f, 1, 1, 1, 1}));
}

// Writes the records' fields into a flat list of names and text values, and reads them back,
// which is what the save format does with each field.
class FieldTape {
public:
    // One call operator serves both directions. A value with its own Fields() is a record: its
    // name is noted and its fields are visited in turn. Any other value is a leaf, which is
    // decoded from the tape when reading and appended to it when writing.
    template <class T>
    void operator()(const char* name, T& value) {
        if constexpr (requires { value.Fields(*this); }) {
            names.push_back(name);
            value.Fields(*this);
        } else if (reading) {
            // Values are matched by position alone, so reading must visit the fields in the order
            // they were written. A tape that is too short makes at() throw.
            value = Decode<T>(values.at(_next++));
        } else {
            names.push_back(name);
            values.push_back(Encode(value));
        }
    }

    std::vector<std::string> names;
    std::vector<std::string> values;
    bool reading = false;

private:
    // Floats are written with six decimals, so only values that survive this come back exactly;
    // 1.25 does.
    template <class T>
    static std::string Encode(const T& value) {
        if constexpr (std::is_enum_v<T>) {
            return std::to_string(static_cast<int>(value));
        } else {
            return std::to_string(value);
        }
    }
    template <class T>
    static T Decode(const std::string& text) {
        // Enums are stored as their number. The last branch also covers bool, which is written as
        // 1 or 0.
        if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(std::stoi(text));
        } else if constexpr (std::is_same_v<T, float>) {
            return std::stof(text);
        } else {
            return static_cast<T>(std::stoi(text));
        }
    }
    // Moves forward only while reading and is never reset, so a tape can be read back once.
    size_t _next = 0;
};

TEST_F(StaffTest, SavedFieldsKeepTheirNamesAndRoundTrip) {
    StaffMember negotiator = Member(1.25f, BoostType::BetterTrades);
    negotiator.Set();
    AllStaff staffToSave(StaffMember(), StaffMember(), StaffMember(), negotiator);
    FieldTape tape;
    staffToSave.Fields(tape);

    // The first five names are one whole record: the post's name and then its four fields. Four
    // posts make 4 x 5 = 20 names. This is checked before reading, which would append the record
    // names again.
    EXPECT_THAT(std::vector<std::string>(tape.names.begin(), tape.names.begin() + 5),
                ElementsAre("Coach", "_isSet", "_portraitID", "_increasePercentage", "_boostType"));
    EXPECT_EQ(tape.names.size(), 20u);

    tape.reading = true;
    // Starts from default records, so equality with the saved staff can only come from the values
    // on the tape.
    AllStaff loaded;
    loaded.Fields(tape);
    EXPECT_EQ(loaded, staffToSave);
}

}  // namespace
}  // namespace cw
