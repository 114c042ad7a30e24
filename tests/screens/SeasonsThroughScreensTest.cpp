/*
 * Plays a new game from the welcome gems through one full season, its off-season and a second
 * season up to the playoffs, then saves, reopens the window and compares what was loaded. The
 * fixture's helpers drive the controls, step frames until the game is idle and check what the
 * screens show on the way. The test at the end strings them together in a fixed order, as each
 * stage builds on the one before. Counters and the table of heights outlive the single steps, so
 * the end of the test can prove that the checks inside the helpers really ran.
 */
#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "OffSeasonScreenFixture.h"
#include "economy/ChecklistView.h"
#include "economy/screens/ChecklistPanel.h"
#include "model/Contract.h"
#include "model/Player.h"
#include "model/PlayerHeight.h"
#include "offseason/ContractNegotiationsModel.h"
#include "offseason/ContractNegotiationsSystem.h"
#include "offseason/DraftPlayerModel.h"
#include "offseason/FreeAgencyModel.h"
#include "offseason/FreeAgents.h"
#include "offseason/StaffScreenModel.h"
#include "offseason/StaffSystem.h"
#include "offseason/screens/ContractNegotiationsScreen.h"
#include "ui/screens/HoldPushButton.h"
#include "offseason/screens/DraftPlayerScreen.h"
#include "offseason/screens/DraftScreen.h"
#include "offseason/screens/FreeAgencyView.h"
#include "offseason/screens/OffSeasonWidgets.h"
#include "offseason/screens/StaffScreen.h"
#include "season/LeagueHistory.h"
#include "ui/screens/ChampionScreen.h"
#include "ui/screens/PlayerScreen.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/PickTeamItem.h"
#include "ui/screens/TeamOverviewScreen.h"

namespace cw::testing {
namespace {

using screens::MainMenuTab;

// Two whole seasons played through the screens alone: every step is a press on a control the
// user sees. The presses of the off-season are counted.
class SeasonsThroughScreensTest : public OffSeasonScreenFixture {
protected:
    // Bounds the salary loop in SignAFreeAgent, so a demand that is never met ends in failed
    // expectations and not in an endless test.
    static constexpr int kMostPresses = 2000;

    // Counts the press before making it, then steps until the game is idle, so the next line may
    // rely on the screen that opened.
    void Tap(const char* name) {
        ++_presses;
        Click(name);
        StepUntilIdle();
    }
    // For rows and tiles that are reached through their screen's accessors and not by an object
    // name.
    void Tap(QAbstractButton* button) {
        ++_presses;
        Press(button);
    }
    void TapTab(MainMenuTab tab) {
        ++_presses;
        SelectTab(tab);
    }
    // Back to the menu's play tab from whatever is open over it.
    void BackToThePlayTab() {
        for (int i = 0; i < 5 && !IsTop(CanvasKey::MainMenu); ++i) {
            Tap("backButton");
        }
        ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
        // The menu can be on top with another tab open, so the top canvas alone does not prove
        // that the play tab's controls can be pressed.
        if (!PlayTab()->isVisible()) {
            TapTab(MainMenuTab::Play);
        }
    }
    // A label's whole text: an elided one keeps it as its tooltip.
    static std::string WholeText(const QLabel* label) {
        return (label->toolTip().isEmpty() ? label->text() : label->toolTip()).toStdString();
    }
    // The match preparation shows the user's own next match, never another team's.
    void ExpectTheUsersMatchInPreparation() {
        const QWidget* prematch = ScreenAs<QWidget>(CanvasKey::Prematch);
        const auto* home = prematch->findChild<QLabel*>(QStringLiteral("homeTeamName"));
        const auto* away = prematch->findChild<QLabel*>(QStringLiteral("awayTeamName"));
        // findChild gives null when no label has that name. The assertion leaves the method before
        // WholeText would read through the pointer.
        ASSERT_TRUE(home != nullptr && away != nullptr);
        const std::string user = UserTeam()->GetTeamName();
        EXPECT_TRUE(WholeText(home) == user || WholeText(away) == user)
            << "season " << Game().GetCurrentSeason() << " week " << Game().GetCurrentWeek()
            << ": " << WholeText(home) << " vs " << WholeText(away);
        // Counted so that the end of the test can tell a passed check from one that was never
        // reached.
        ++_preparationsChecked;
    }
    // The user's players keep the height their screen showed the first time.
    void ExpectTheHeightsSeenBefore() {
        for (const PlayerPtr& player : UserTeam()->GetPlayersFromTeam()) {
            Context().Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player, player);
            Step();
            // Copied as a string before the screen is closed. It is split at the apostrophe below:
            // 6'10" gives 6 * 12 + 10 = 82 inches, with std::stoi stopping at the closing quote.
            const std::string height =
                ScreenAs<screens::PlayerScreen>(CanvasKey::Player)->Label("height")->text().toStdString();
            // emplace leaves an existing entry alone, so `seen` points at the height from the
            // first visit. A player met for the first time is compared with himself and passes;
            // later visits are the real check.
            const auto [seen, isNew] = _heights.emplace(player->GetPlayerID(), height);
            EXPECT_EQ(seen->second, height) << player->GetFullName() << " changed height";
            // Plausible for his position: 6'10" and up for a center, never over 6'5" for a
            // point guard.
            const int inches = std::stoi(height.substr(0, height.find('\''))) * 12 +
                               std::stoi(height.substr(height.find('\'') + 1));
            const HeightRange range = HeightRangeFor(player->GetPosition());
            EXPECT_GE(inches, range.shortest) << player->GetFullName() << " " << height;
            EXPECT_LE(inches, range.tallest) << player->GetFullName() << " " << height;
            Tap("backButton");
        }
    }
    // Starts and ends on the menu. The preparation is checked before the lineup is chosen, while
    // the screen is as it opened.
    void SetTheLineupAutomatically() {
        Tap("prepareMatchButton");
        ASSERT_TRUE(IsTop(CanvasKey::Prematch));
        ExpectTheUsersMatchInPreparation();
        Tap("selectAutomaticallyButton");
        Tap("backButton");
        ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
    }
    // The play tab's simulate or skip control until the season reaches `stage`; the bracket,
    // which opens over the menu when the playoffs begin, is closed as a person would.
    void PlayUntil(SeasonStage stage) {
        // The stage is tested first, so nothing is played if it already holds. The limit of 400
        // advances stops a season that never gets there, and the assertion after the loop reports
        // it.
        for (int i = 0; i < 400 && Game().GetSeasonStage() != stage; ++i) {
            BackToThePlayTab();
            // A failed ASSERT leaves only the function it stands in, so the loop has to look for
            // the failure itself or it would press on.
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
            PressAdvance();
            // Comes right after each advance because the champion's screen is left by its continue
            // control, while BackToThePlayTab presses only back buttons.
            MeetTheChampion();
        }
        ASSERT_EQ(Game().GetSeasonStage(), stage);
        BackToThePlayTab();
    }
    // The champion's screen opens over the menu once, right after the final, and its
    // continue control leads back to the menu.
    void MeetTheChampion() {
        if (!IsTop(CanvasKey::Champion)) {
            return;
        }
        ++_championsMet;
        EXPECT_EQ(Game().GetSeasonStage(), SeasonStage::OffSeason);
        const auto* champion = ScreenAs<screens::ChampionScreen>(CanvasKey::Champion);
        // The newest entry of the history is the season just finished, so it must have been
        // recorded by the time this screen opens.
        const SeasonHistory& season = Context().History().GetSeasons().back();
        EXPECT_EQ(champion->Label("championName")->text().toStdString(),
                  League().GetTeam(season.ChampionID)->GetTeamName());
        EXPECT_FALSE(champion->GameRows().front()->text().isEmpty());
        EXPECT_EQ(champion->Label("mvpHeading")->text(), "Finals MVP");
        // Pictures are taken of the first champion only, at two sizes. The window then returns to
        // 1280 by 720, the size the other steps run at.
        if (_championsMet == 1) {
            Screenshot("champion");
            window->resize(1920, 1080);
            Step();
            Screenshot("champion_1080");
            window->resize(1280, 720);
            Step();
        }
        Tap("continueButton");
        EXPECT_TRUE(IsTop(CanvasKey::MainMenu));
    }

    // These accessors look the screen up at each call. A stored pointer would dangle after Reopen,
    // which destroys the window and builds a new one.
    screens::DraftScreen* DraftView() const {
        return ScreenAs<screens::DraftScreen>(CanvasKey::Draft);
    }
    screens::DraftPlayerScreen* ProspectView() const {
        return ScreenAs<screens::DraftPlayerScreen>(CanvasKey::Draft_Player);
    }
    screens::ContractNegotiationsScreen* Negotiation() const {
        return ScreenAs<screens::ContractNegotiationsScreen>(CanvasKey::ContractNegotiations);
    }
    screens::StaffScreen* StaffView() const {
        return ScreenAs<screens::StaffScreen>(CanvasKey::Staff);
    }

    // The draft from the checklist: the user scouts the best-ranked prospect at his first pick
    // and drafts him; later picks take the top of the list unscouted.
    PlayerPtr RunTheDraft() {
        Tap(PlayTab()->Checklist()->Items()[ChecklistView::kDraftItem]->Button());
        EXPECT_TRUE(IsTop(CanvasKey::Draft));
        PlayerPtr scouted;
        // Each round either simulates to the user's pick or makes one. The draft is over when no
        // upcoming class is left, and 20 rounds is the limit if that never happens.
        for (int step = 0; step < 20 && Draft().GetUpcomingDraftClass() != nullptr; ++step) {
            ExpectTheOrderWhileATeamIsOnTheClock();
            if (!Draft().UserNowPicking()) {
                Tap("simToMyPickButton");
                continue;
            }
            // The press on the top row opens that prospect's own screen, where the scout and draft
            // controls are.
            Tap(DraftView()->ProspectRows()[0]);
            if (!scouted) {
                // Kept before he is drafted, so the caller can follow this same player afterwards.
                // It stays null if the user never gets a pick, which the caller asserts against.
                scouted = ProspectView()->Model().GetPlayer();
                Tap("scoutButton");
                Tap("scoutButton");
            }
            Tap("draftButton");
        }
        EXPECT_EQ(Draft().GetUpcomingDraftClass(), nullptr);
        Tap("closeDraftButton");
        return scouted;
    }

    void ExpectTheOrderWhileATeamIsOnTheClock() {
        // With no picks left there is no order to show, so an empty list is right then and is not
        // counted as a check.
        if (Draft().GetTeamPicks().empty()) {
            return;
        }
        int shown = 0;
        for (const auto* row : DraftView()->OrderRows()) {
            // isVisibleTo asks whether the row would show if the draft screen did, so rows hidden
            // by the list itself are the ones left out.
            shown += row->isVisibleTo(DraftView()) ? 1 : 0;
        }
        EXPECT_GT(shown, 0) << Draft().GetTeamPicks().size() << " picks left";
        ++_draftOrdersChecked;
    }

    // The free agent a person would sign with the fewest presses, from another team, whose
    // demand keeps the payroll under the cap.
    int ChooseFreeAgent() const {
        // Returns an index into the free agency rows, not a player, because the caller needs it
        // for both the model's row and the widget to press. The result is -1 when nobody
        // qualifies.
        const ContractNegotiationsSystem& talks = Context().Contracts();
        // The rows in the order the list shows them.
        PlayerList pool;
        for (const FreeAgentRow& row : PlayTab()->FreeAgency()->Model().Rows()) {
            pool.push_back(row.player);
        }
        const int payroll = UserTeam()->GetTotalSalaryAmount();
        int best = -1;
        float fewest = 0.0f;
        for (size_t i = 0; i < pool.size(); ++i) {
            const Player& player = *pool[i];
            const float demand = talks.GetSalaryDemand(player);
            // The cap is tested with 1000000 added to the demand, so a player who would only just
            // fit is passed over.
            if (player.GetTeamID() == kUserTeamID ||
                !Context().Contracts().IsWithinSalaryCap(payroll + static_cast<int>(demand) +
                                                               1000000)) {
                continue;
            }
            // An estimate used for ranking: salary steps up from the present contract plus the
            // demanded length. A demand three steps above his salary with a length of 2 counts as
            // 5; a demand at or below his salary adds nothing for salary.
            const float presses =
                std::max(0.0f,
                         demand - static_cast<float>(player.GetContract().GetYearlySalary())) /
                    ContractNegotiationsModel::kSalaryStep +
                talks.GetLengthDemand(player);
            // The strict comparison keeps the earlier row on a tie, so the choice is the same on
            // every run with the same list.
            if (best < 0 || presses < fewest) {
                best = static_cast<int>(i);
                fewest = presses;
            }
        }
        return best;
    }

    PlayerPtr SignAFreeAgent() {
        const int row = ChooseFreeAgent();
        EXPECT_GE(row, 0);
        if (row < 0) {
            return nullptr;
        }
        // Fetched before the first press, since the row index only holds while the list stays as
        // it was when chosen.
        const PlayerPtr player =
            PlayTab()->FreeAgency()->Model().Rows()[static_cast<size_t>(row)].player;
        Tap(PlayTab()->FreeAgency()->Rows()[static_cast<size_t>(row)]);
        EXPECT_TRUE(IsTop(CanvasKey::Player));
        Tap("extendContractButton");
        EXPECT_TRUE(IsTop(CanvasKey::ContractNegotiations));
        const ContractNegotiationsSystem& talks = Context().Contracts();
        // Only the higher controls are pressed, one step at a time, so the offer stops at the
        // first salary that is accepted. The length follows in the same way.
        for (int i = 0; i < kMostPresses && !talks.IsSalaryAccepted(); ++i) {
            Tap(Negotiation()->SalaryTile()->HigherButton());
        }
        for (int i = 0; i < 10 && !talks.IsLengthAccepted(); ++i) {
            Tap(Negotiation()->ContractLengthTile()->HigherButton());
        }
        // Whether the signing worked is left to the caller, which checks the player's team.
        Tap("signContractButton");
        return player;
    }

    void HireTheFirstCandidate(int role) {
        Tap("staffButton");
        EXPECT_TRUE(IsTop(CanvasKey::Staff));
        // The post is chosen before a candidate is hired, because the role is given by the tile
        // and not by the candidate's row.
        Tap(StaffView()->PostTiles()[static_cast<size_t>(role)]);
        Tap(StaffView()->CandidateRows()[0]->HireButton());
        EXPECT_TRUE(IsTop(CanvasKey::Staff)) << "the hire keeps the user on the staff screen";
    }

    std::vector<std::string> RosterIDs() const {
        std::vector<std::string> ids;
        for (const PlayerPtr& player : UserTeam()->GetPlayersFromTeam()) {
            ids.push_back(player->GetPlayerID());
        }
        // Sorted, so two rosters compare equal whatever order their players are listed in.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    int _presses = 0;
    int _preparationsChecked = 0;
    int _championsMet = 0;
    int _draftOrdersChecked = 0;
    // Height text by player ID. IDs still match after a reload, when the player objects are new
    // ones.
    std::map<std::string, std::string> _heights;
};

TEST_F(SeasonsThroughScreensTest, TwoSeasonsWithTheirOffSeasonAndBackFromTheSave) {
    // A new account gets its welcome gems at the second start of the game; the first season
    // grants none, and the off-season's scouting and signing cost gems.
    Step(30);
    Reopen();
    Step(30);
    ASSERT_EQ(Game().GetGems(), 10);
    PressSlot(0);
    ASSERT_TRUE(IsTop(CanvasKey::Setup));
    Tap("selectTeamButton");
    ASSERT_TRUE(IsTop(CanvasKey::TeamOverview));
    // The rows are indexed by team ID here, so this press picks the team that the later checks
    // call the user's.
    Tap(ScreenAs<screens::TeamOverviewScreen>(CanvasKey::TeamOverview)
            ->TeamRows()[static_cast<size_t>(kUserTeamID)]);
    ASSERT_TRUE(IsTop(CanvasKey::Setup));
    Tap("rulesButtonClassic");
    Tap("startGameButton");
    ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
    TapTab(MainMenuTab::Play);
    SetTheLineupAutomatically();
    // This first call only fills the table and checks the range for each position. The later calls
    // compare with it.
    ExpectTheHeightsSeenBefore();
    BackToThePlayTab();

    // The first season and its playoffs.
    PlayUntil(SeasonStage::OffSeason);
    ASSERT_FALSE(HasFatalFailure());
    // Seasons count from 0, so the first one is still current during its off-season.
    EXPECT_EQ(Game().GetCurrentSeason(), 0);
    EXPECT_EQ(_championsMet, 1);
    ASSERT_TRUE(PlayTab()->FreeAgencyPanel()->isVisible());
    // The balance is unchanged since the start, so the scouting and signing below are paid from
    // these 10 gems.
    ASSERT_EQ(Game().GetGems(), 10);

    // The off-season, press by press.
    _presses = 0;
    const PlayerPtr scouted = RunTheDraft();
    ASSERT_NE(scouted, nullptr);
    EXPECT_EQ(scouted->GetTeamID(), kUserTeamID);
    // The value reached by the two scout presses in RunTheDraft; it also has to survive the
    // drafting that followed.
    EXPECT_FLOAT_EQ(scouted->GetPercentageScouted(), 0.4f);
    BackToThePlayTab();
    const int draftPresses = _presses;
    const PlayerPtr signed_ = SignAFreeAgent();
    ASSERT_NE(signed_, nullptr);
    EXPECT_EQ(signed_->GetTeamID(), kUserTeamID);
    BackToThePlayTab();
    // The way back to the menu is included in each share. The total further down also holds the
    // hiring and the next-season press, so it exceeds the two shares together.
    const int signingPresses = _presses - draftPresses;
    HireTheFirstCandidate(StaffSystem::kCoach);
    EXPECT_TRUE(Context().Staff().GetCoach().IsSet());
    BackToThePlayTab();
    screens::ChecklistPanel* checklist = PlayTab()->Checklist();
    for (const auto* item : checklist->Items()) {
        // Items the checklist hides do not apply now and may lack a checkmark. Every item it shows
        // must have one after the draft, the signing and the hiring.
        if (!item->isVisibleTo(checklist)) {
            continue;
        }
        EXPECT_FALSE(item->Checkmark()->text().isEmpty()) << item->ChecklistText()->Markup();
    }
    ASSERT_TRUE(checklist->NextSeasonButton()->isEnabled());
    Tap("nextSeasonButton");
    const int offSeasonPresses = _presses;
    RecordProperty("OffSeasonPresses", offSeasonPresses);
    std::cout << "[ presses  ] the off-season took " << offSeasonPresses
              << " presses: " << draftPresses << " for the draft, " << signingPresses
              << " for the signing\n";

    // The second season, to its playoffs.
    ASSERT_EQ(Game().GetSeasonStage(), SeasonStage::RegularSeason);
    EXPECT_EQ(Game().GetCurrentSeason(), 1);
    EXPECT_FALSE(Context().Staff().GetCoach().IsSet()) << "staff serve one season";
    BackToThePlayTab();
    // Week 0 of the second season: the preparation shows the user's first match.
    ASSERT_EQ(Game().GetCurrentWeek(), 0);
    SetTheLineupAutomatically();
    ExpectTheHeightsSeenBefore();
    BackToThePlayTab();
    // The coach is gone with the old season, so a new hire gives the save a staff member to bring
    // back.
    HireTheFirstCandidate(StaffSystem::kMascot);
    BackToThePlayTab();
    // Stops as the playoffs begin, before a second final, so the count of champions met must still
    // be 1 at the end.
    PlayUntil(SeasonStage::Playoffs);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(scouted->GetTeamID(), kUserTeamID);
    EXPECT_EQ(signed_->GetTeamID(), kUserTeamID);

    Tap("saveButton");
    const int week = Game().GetCurrentWeek();
    const std::vector<std::string> roster = RosterIDs();
    // A copy and not a reference, because Reopen destroys the game that holds the original. The
    // week and the roster IDs are taken as values for the same reason.
    const StaffMember mascot = Context().Staff().GetMascot();
    ASSERT_TRUE(mascot.IsSet());

    Reopen();
    PressSlot(0);
    // A slot with a saved game leads straight to the menu; the empty slot at the start led to the
    // set-up screen.
    ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
    EXPECT_EQ(Game().GetCurrentSeason(), 1);
    EXPECT_EQ(Game().GetSeasonStage(), SeasonStage::Playoffs);
    EXPECT_EQ(Game().GetCurrentWeek(), week);
    EXPECT_EQ(RosterIDs(), roster);
    Click("staffButton");
    ASSERT_TRUE(IsTop(CanvasKey::Staff));
    const auto* tile = StaffView()->PostTiles()[StaffSystem::kMascot];
    EXPECT_TRUE(tile->HiredOverlay()->isVisibleTo(StaffView()));
    // The expected text is built from the copy made before the reopening, so the tile must show
    // the same name and boost as the mascot that was saved.
    EXPECT_EQ(tile->BoostText()->text().toStdString(),
              StaffScreenModel::NameOf(mascot) + "\n" +
                  mascot.GetBoostTypeString(Context().Staff()));
    EXPECT_EQ(Context().Staff().GetMascot(), mascot);
    Tap("backButton");
    BackToThePlayTab();
    // The third visit compares heights read from the loaded game with those recorded before the
    // save.
    ExpectTheHeightsSeenBefore();
    EXPECT_EQ(_championsMet, 1) << "the champion shows once, after the final";
    // One preparation was checked in each season, through SetTheLineupAutomatically.
    EXPECT_GE(_preparationsChecked, 2);
    EXPECT_GT(_draftOrdersChecked, 1);
}

}  // namespace
}  // namespace cw::testing
