/*
 * Plays trades through the screens as a user would: from the trade tab, a roster, a player's
 * screen or the search onto the trade screen, and from there to the confirm control. Assets are
 * added from outside the trade screen, which sorts them onto the user's or the partner's side by
 * the team they come from. The tests then check the slots, the verdict and its bar. After a
 * confirmed trade they check the rosters, gems, menu and save as well. Helpers such as Press and
 * AddPlayer assert the screen they end on, so a wrong turn is reported where it happens.
 */
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TeamScreensFixture.h"
#include "economy/ChecklistView.h"
#include "economy/screens/ChecklistPanel.h"
#include "model/Contract.h"
#include "offseason/DraftPick.h"
#include "offseason/TradeOffer.h"
#include "offseason/TradingSystem.h"
#include "offseason/screens/TradeScreen.h"
#include "offseason/screens/TradeTabView.h"
#include "persistence/LocalSaveManager.h"
#include "ui/Notification.h"
#include "ui/screens/DraftPickItem.h"
#include "ui/screens/PickTeamItem.h"
#include "ui/screens/PlayerItem.h"
#include "ui/screens/PlayerScreen.h"
#include "ui/screens/PlayerSearchScreen.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/StatObject.h"
#include "ui/screens/StoryWidgets.h"
#include "ui/screens/TeamOverviewScreen.h"
#include "ui/screens/TeamScreen.h"

namespace cw::testing {
namespace {

using screens::TradeScreen;
using screens::TradeTabView;

// Neither ID is the user's, and they differ from each other, so a change of partner can be seen.
// They also serve as row indexes in the team overview.
constexpr int kPartnerID = 12;
constexpr int kThirdTeamID = 21;

class TradeScreenTest : public TeamScreensFixture {
protected:
    void SetUp() override {
        TeamScreensFixture::SetUp();
        // Offers the computer teams made at the start are not the test's.
        for (const TradeablePtr& asset : UserTeam()->GetTradeAssets()) {
            // Leftover offers would appear in the trade tab and spoil its counts and its empty
            // texts.
            asset->RemoveTradeOffers();
        }
        // Confirming a trade costs gems, and without them the confirm control leads to the store.
        Game().AddToGems(5);
    }

    TradeScreen* Trade() const { return ScreenAs<TradeScreen>(CanvasKey::Trade); }
    TradeTabView* TradeTab() const {
        return static_cast<TradeTabView*>(Menu()->Page(screens::MainMenuTab::Trade));
    }
    screens::TeamScreen* Roster() const { return ScreenAs<screens::TeamScreen>(CanvasKey::Team); }
    screens::TeamOverviewScreen* Overview() const {
        return ScreenAs<screens::TeamOverviewScreen>(CanvasKey::TeamOverview);
    }
    // The sides are kUser and kPartner, and slots count from 0. The index is not checked against
    // the number of slots.
    screens::TradeAssetSlotWidget* Slot(int side, int slot) const {
        return Trade()->Panel(side)->Slots()[static_cast<size_t>(slot)];
    }
    static constexpr int kUser = TradeScreenModel::kUserSide;
    static constexpr int kPartner = TradeScreenModel::kPartnerSide;

    // A disabled button ignores a click, so the state is checked first and the failure names the
    // button. The assertions end only this helper; the calling test goes on.
    void Press(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible() && button->isEnabled())
            << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        Step();
    }

    // The store belongs to the economy's screens; where none is built, a plain screen under its
    // key shows that the confirm control fell back to it.
    void EnsureStoreScreen() {
        // The second condition keeps a repeated call from registering another screen under the
        // same key.
        if (Screen(CanvasKey::Store) == nullptr && _standInStore == nullptr) {
            // The window is passed as the parent, and the member pointer only remembers that the
            // screen was made.
            _standInStore = new screens::ScreenCanvas(CanvasKey::Store, window.get());
            Context().Navigator().RegisterCanvas(*_standInStore);
        }
    }

    screens::PlayerScreen* PlayerView() const {
        return ScreenAs<screens::PlayerScreen>(CanvasKey::Player);
    }

    // Opens the player's screen over the others and presses its add-to-trade control.
    void AddPlayer(const PlayerPtr& player) {
        Context().Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player, player);
        Step();
        ASSERT_TRUE(IsTop(CanvasKey::Player));
        Press(PlayerView()->AddToTradeButton());
        // Adding an asset brings the trade screen to the top by itself; no further press is
        // needed.
        ASSERT_TRUE(IsTop(CanvasKey::Trade));
    }

    // From the trade tab: the overview of all teams, then a team's roster.
    void OpenRosterFromNewTrade(int teamID) {
        // The tab can be selected only from the main menu, so callers must return there first.
        SelectTab(screens::MainMenuTab::Trade);
        Press(TradeTab()->StartNewTradeButton());
        ASSERT_TRUE(IsTop(CanvasKey::TeamOverview));
        // The overview lists teams by ID, so the ID picks the row. The last assertion of this
        // helper confirms that the right roster opened.
        Press(Overview()->TeamRows()[static_cast<size_t>(teamID)]);
        ASSERT_TRUE(IsTop(CanvasKey::Team));
        ASSERT_EQ(Roster()->GetCurrentShowedTeam(), teamID);
    }

    // The roster's pick row that shows `pick`.
    screens::DraftPickItem* PickRow(const DraftPickPtr& pick) const {
        // Hidden rows are passed over, because what they hold is not on the screen. The result is
        // null when no visible row shows the pick.
        for (screens::DraftPickItem* row : Roster()->PickRows()) {
            if (row->isVisible() && row->GetPick() == pick) {
                return row;
            }
        }
        return nullptr;
    }

    // The team must have at least one asset, since the result of the search is dereferenced. Among
    // equal values the first in the team's order is returned.
    static TradeablePtr MostValuable(const TeamPtr& team) {
        std::vector<TradeablePtr> assets = team->GetTradeAssets();
        return *std::max_element(assets.begin(), assets.end(), ByValue);
    }
    static TradeablePtr LeastValuable(const TeamPtr& team) {
        std::vector<TradeablePtr> assets = team->GetTradeAssets();
        return *std::min_element(assets.begin(), assets.end(), ByValue);
    }
    static bool ByValue(const TradeablePtr& a, const TradeablePtr& b) {
        return a->CalculateTradeValue() < b->CalculateTradeValue();
    }
    // Assets are compared by pointer, so this asks for the very same object. After a load the IDs
    // have to be compared instead.
    static bool Holds(const TeamPtr& team, const TradeablePtr& asset) {
        const std::vector<TradeablePtr> assets = team->GetTradeAssets();
        return std::find(assets.begin(), assets.end(), asset) != assets.end();
    }
    static bool RowsShow(const PlayerList& shown, const PlayerPtr& player) {
        return std::find(shown.begin(), shown.end(), player) != shown.end();
    }
    // The menu's lists are fixed rows that may be hidden, so a player counts as shown only if his
    // row is visible too.
    static bool RowsShow(const std::vector<screens::PlayerItem*>& rows, const PlayerPtr& player) {
        return std::any_of(rows.begin(), rows.end(), [&player](screens::PlayerItem* row) {
            return row->isVisible() && row->GetPlayer() == player;
        });
    }
    static std::string WithPartner(std::string_view text, const TeamPtr& partner) {
        std::string expected(text);
        // Replaces the first team name token. A text without the token would make replace throw,
        // so the verdict passed in must contain it.
        expected.replace(expected.find(TradingSystem::kTeamNameToken),
                         TradingSystem::kTeamNameToken.size(), partner->GetTeamName());
        return expected;
    }

    // An offer of the partner's first player for the user's players `asked`.
    TradeOfferPtr MakeOffer(const PlayerList& asked, int offeringTeamID) {
        auto offer = std::make_shared<TradeOffer>(offeringTeamID);
        for (const PlayerPtr& player : asked) {
            offer->AddTeammate(*player);
        }
        offer->AddAsset(*League().GetTeam(offeringTeamID)->GetPlayersFromTeam().front());
        asked.front()->AddTradeOffer(offer);
        return offer;
    }

    screens::ScreenCanvas* _standInStore = nullptr;
};

TEST_F(TradeScreenTest, TheTradeTabShowsTheBlockAndTheOffers) {
    SelectTab(screens::MainMenuTab::Trade);
    EXPECT_TRUE(Menu()->Tabs()->GetTabMenuItems()[1]->isEnabled());
    EXPECT_TRUE(TradeTab()->NoPlayersTradingBlockText()->isVisible());
    EXPECT_TRUE(TradeTab()->NoTradeOffersText()->isVisible());
    EXPECT_FALSE(TradeTab()->TradeOfferCountText()->isVisible());

    // A copy of the roster, so the indexes below keep meaning the same players.
    const PlayerList players = UserTeam()->GetPlayersFromTeam();
    // The player screen's control puts a player on the block; the tab follows at once.
    Context().Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player, players[0]);
    Step();
    Press(PlayerView()->TradingBlockButton());
    Click("backButton");
    ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
    EXPECT_TRUE(TradeTab()->TradingBlockRows()[0]->isVisible());
    EXPECT_EQ(TradeTab()->TradingBlockRows()[0]->GetPlayer(), players[0]);
    EXPECT_FALSE(TradeTab()->NoPlayersTradingBlockText()->isVisible());
    // With player 0 already there, seven players are now on the block, two more than the tab has
    // rows for. The first five in roster order must be shown.
    for (size_t i = 1; i < 7; ++i) {
        players[i]->ToggleTradingBlockStatus();
    }
    MakeOffer({players[0], players[1]}, kPartnerID);
    MakeOffer({players[2]}, kThirdTeamID);
    // The block and the offers were changed directly on the players, so the menu is opened again
    // to show them.
    Context().Navigator().GoToScreen(Presentation::Replace, CanvasKey::MainMenu, UserTeam());
    Step();

    const auto& block = TradeTab()->TradingBlockRows();
    ASSERT_EQ(block.size(), 5u);
    for (size_t i = 0; i < block.size(); ++i) {
        EXPECT_TRUE(block[i]->isVisible()) << i;
        EXPECT_EQ(block[i]->NameText()->text().toStdString(), players[i]->GetFullName());
        EXPECT_FALSE(block[i]->PositionText()->isVisible());
        EXPECT_FALSE(block[i]->HasLink());
    }
    EXPECT_FALSE(TradeTab()->NoPlayersTradingBlockText()->isVisible());
    EXPECT_FALSE(TradeTab()->NoTradeOffersText()->isVisible());
    EXPECT_EQ(TradeTab()->TradeOfferCountText()->text(), "2");
    const auto& rows = TradeTab()->TradeOfferTexts();
    ASSERT_GE(rows.size(), 2u);
    // An offer for two players names the first and adds "+ more"; the offer for a single player
    // has no such ending.
    EXPECT_EQ(rows[0]->text().toStdString(), League().GetTeam(kPartnerID)->GetTeamName() +
                                                 " trade offer for " + players[0]->GetFullName() +
                                                 " + more");
    EXPECT_EQ(rows[1]->text().toStdString(), League().GetTeam(kThirdTeamID)->GetTeamName() +
                                                 " trade offer for " + players[2]->GetFullName());
    Screenshot("trade_tab");
    window->resize(1920, 1080);
    Step();
    Screenshot("trade_tab_1080");
}

// The partner's verdict as drawn: its text, the bar's fill and colour, and the confirm control.
struct VerdictCase {
    const char* name;
    bool accepted;
    std::string_view verdict;
};

// GoogleTest finds this function by its name and uses it in messages; without it a case would be
// printed as raw bytes.
void PrintTo(const VerdictCase& verdictCase, std::ostream* os) {
    *os << verdictCase.name;
}

class TradeVerdictScreenTest : public TradeScreenTest,
                               public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(TradeVerdictScreenTest, TheVerdictIsDrawnWithItsFillAndConfirmControl) {
    const std::string which = GetParam().name;
    const TeamPtr partner = League().GetTeam(kPartnerID);
    // To be accepted, the user gives his best asset for the partner's least. In the other cases
    // the exchange is the other way round, and the salary case replaces both assets below.
    TradeablePtr sent = which == "accepted" ? MostValuable(UserTeam()) : LeastValuable(UserTeam());
    TradeablePtr received = which == "accepted" ? LeastValuable(partner) : MostValuable(partner);
    if (which == "salary") {
        const PlayerPtr expensive = UserTeam()->GetPlayersFromTeam().front();
        // A salary as large as the partner's whole cap comes in, and only a pick goes back, so no
        // player's salary leaves the partner to make room for it.
        expensive->SetContract(
            Contract::WithTerms(static_cast<int>(Context().Trading().GetPartnerSalaryCap()), 2));
        sent = expensive;
        received = partner->GetDraftPicks().front();
    } else if (const auto player = std::dynamic_pointer_cast<Player>(sent)) {
        // A small one-year contract keeps the salary rule out of the cases that are about value.
        // If the asset sent is a pick, the cast gives null and nothing is changed.
        player->SetContract(Contract::WithTerms(500'000, 1));
    }
    const float sentValue = static_cast<float>(sent->CalculateTradeValue());
    const float receivedValue = static_cast<float>(received->CalculateTradeValue());
    // The team ID tells the trade which side the asset belongs to.
    sent->AddToTrade(Game().GetTeamID());
    received->AddToTrade(kPartnerID);
    ASSERT_TRUE(IsTop(CanvasKey::Trade));

    EXPECT_EQ(Trade()->VerdictText()->Markup(), WithPartner(GetParam().verdict, partner));
    // The confirm control can be pressed only when the partner accepts, though its text shows the
    // price in each case.
    EXPECT_EQ(Trade()->ConfirmButton()->isEnabled(), GetParam().accepted);
    EXPECT_EQ(Trade()->ConfirmText()->Markup(), "Confirm trade  1 <sprite name=\"Gem\">");
    EXPECT_EQ(Trade()->Bar()->FillColor(), GetParam().accepted
                                               ? TradeScreenModel::kAcceptFillColor
                                               : TradeScreenModel::kRefuseFillColor);
    // A refused trade fills the bar by the share of the asked value that is offered, at most all
    // of it. Offering 30 for 120 fills a quarter; offering 150 for 120, possible when only the
    // salary stands in the way, still gives 1.
    const float fill = GetParam().accepted ? 1.0f : std::min(1.0f, sentValue / receivedValue);
    EXPECT_FLOAT_EQ(Trade()->Bar()->Fill(), fill);
    if (which == "value") {
        // Guards the set-up: if the user's least valuable asset were worth as much as the
        // partner's best, this case would test nothing.
        EXPECT_LT(fill, 1.0f);
        Screenshot("trade_refused");
    }
    // A disabled control confirms nothing.
    QTest::mouseClick(Trade()->ConfirmButton(), Qt::LeftButton);
    Step();
    // The click is sent without Press, which would fail on a disabled button. In the accepted case
    // the same click does confirm, so the partner must then hold the asset that was sent.
    EXPECT_EQ(Holds(partner, sent), GetParam().accepted);
}

// The case's name replaces the running number at the end of each test's name, so a failure reads
// as "accepted", "value" or "salary".
INSTANTIATE_TEST_SUITE_P(
    Verdicts, TradeVerdictScreenTest,
    ::testing::Values(VerdictCase{"accepted", true, TradingSystem::kDefaultWillAcceptString},
                      VerdictCase{"value", false, TradingSystem::kDefaultTradeValueTooLowString},
                      VerdictCase{"salary", false, TradingSystem::kDefaultOverSalaryCapString}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

TEST_F(TradeScreenTest, APickIsAddedFromTheRosterScreenOfANewTrade) {
    OpenRosterFromNewTrade(kPartnerID);
    const TeamPtr partner = League().GetTeam(kPartnerID);
    const DraftPickPtr pick = partner->GetDraftPicks().front();
    Press(PickRow(pick)->AddToTradeButton());

    ASSERT_TRUE(IsTop(CanvasKey::Trade));
    EXPECT_EQ(Trade()->Panel(kPartner)->TeamNameText()->text().toStdString(),
              partner->GetTeamName());
    screens::TradeAssetSlotWidget* shown = Slot(kPartner, 0);
    // A slot shows one of its overlays at a time: the pick's here, while the next slot still shows
    // the empty one.
    EXPECT_TRUE(shown->PickOverlay()->isVisible());
    EXPECT_FALSE(shown->EmptyOverlay()->isVisible());
    EXPECT_EQ(shown->PickNumberText()->text().toStdString(), pick->GetPickDataString());
    EXPECT_TRUE(Slot(kPartner, 1)->EmptyOverlay()->isVisible());

    // The user's empty slot opens his own roster; his pick and a player go to his side.
    Press(Slot(kUser, 0)->AddAssetButton());
    ASSERT_TRUE(IsTop(CanvasKey::Team));
    EXPECT_EQ(Roster()->GetCurrentShowedTeam(), kUserTeamID);
    const DraftPickPtr mine = UserTeam()->GetDraftPicks().front();
    Press(PickRow(mine)->AddToTradeButton());
    ASSERT_TRUE(IsTop(CanvasKey::Trade));
    const PlayerPtr player = UserTeam()->GetPlayersFromTeam().front();
    // A fixed contract makes the yearly value and the length in the slot predictable.
    player->SetContract(Contract::WithTerms(3'450'000, 2));
    AddPlayer(player);

    // Slots fill in the order of adding: the pick came first and keeps slot 0, the player takes
    // slot 1.
    EXPECT_EQ(Slot(kUser, 0)->PickNumberText()->text().toStdString(), mine->GetPickDataString());
    screens::TradeAssetSlotWidget* playerSlot = Slot(kUser, 1);
    ASSERT_TRUE(playerSlot->PlayerOverlay()->isVisible());
    EXPECT_EQ(playerSlot->NameText()->text().toStdString(), player->GetFullName());
    EXPECT_EQ(playerSlot->PositionText()->text().toStdString(), player->GetPosition());
    EXPECT_EQ(playerSlot->AgeText()->text().toInt(), player->GetAge());
    EXPECT_EQ(playerSlot->RatingText()->text().toInt(), player->CalculateRatingForPosition());
    // 3.45 millions round to the even tenth.
    EXPECT_EQ(playerSlot->ContractYearlyValueText()->text(), "3.4M");
    EXPECT_EQ(playerSlot->ContractLengthText()->text(), "2 YRS");
    EXPECT_EQ(playerSlot->Portrait()->AssetPath(), player->GetPlayerPortrait());
    Screenshot("trade");
    window->resize(1920, 1080);
    Step();
    Screenshot("trade_1080");
    window->resize(1280, 720);
    Step();

    // A player's menu has the profile control, a pick's does not.
    Press(playerSlot->PlayerOverlay());
    EXPECT_TRUE(playerSlot->ButtonOverlay()->isVisible());
    EXPECT_TRUE(playerSlot->PlayerProfileButton()->isVisible());
    Screenshot("trade_asset_menu");
    Press(playerSlot->CloseOverlayButton());
    EXPECT_TRUE(playerSlot->PlayerOverlay()->isVisible());
    Press(playerSlot->PlayerOverlay());
    Press(playerSlot->PlayerProfileButton());
    ASSERT_TRUE(IsTop(CanvasKey::Player));
    EXPECT_EQ(PlayerView()->Model().GetPlayer(), player);
    Click("backButton");
    ASSERT_TRUE(IsTop(CanvasKey::Trade));
    // Going to the profile has closed the menu, so the slot shows the player again on return.
    EXPECT_TRUE(playerSlot->PlayerOverlay()->isVisible());
    Press(Slot(kUser, 0)->PickOverlay());
    EXPECT_FALSE(Slot(kUser, 0)->PlayerProfileButton()->isVisible());
    Press(Slot(kUser, 0)->RemoveFromTradeButton());
    // Removing the pick from slot 0 moves the player up from slot 1, so the filled slots stay
    // together without a gap.
    EXPECT_EQ(Slot(kUser, 0)->NameText()->text().toStdString(), player->GetFullName());
    EXPECT_TRUE(Slot(kUser, 1)->EmptyOverlay()->isVisible());

    // Removing the partner's only asset forgets the partner.
    Press(Slot(kPartner, 0)->PickOverlay());
    Press(Slot(kPartner, 0)->RemoveFromTradeButton());
    EXPECT_TRUE(Slot(kPartner, 0)->EmptyOverlay()->isVisible());
    // With no partner there is no name to show and nothing to confirm.
    EXPECT_TRUE(Trade()->Panel(kPartner)->TeamNameText()->text().isEmpty());
    EXPECT_FALSE(Trade()->ConfirmButton()->isEnabled());
    // Without a partner the empty slot leads to the overview of all teams, where one can be
    // chosen. The user's empty slot led straight to his own roster.
    Press(Slot(kPartner, 0)->AddAssetButton());
    EXPECT_TRUE(IsTop(CanvasKey::TeamOverview));
}

TEST_F(TradeScreenTest, APlayerFoundInTheSearchJoinsThePartnersSide) {
    SelectTab(screens::MainMenuTab::Trade);
    Press(TradeTab()->SearchPlayerButton());
    // The results are awaited before the table is read.
    StepUntilIdle();
    ASSERT_TRUE(IsTop(CanvasKey::PlayerSearch));
    auto* search = ScreenAs<screens::PlayerSearchScreen>(CanvasKey::PlayerSearch);
    screens::StoryTableView* table = search->ResultTable();
    // Looks for the first result that is not one of the user's own players, who would land on the
    // user's side of the trade. A row may carry no player, so the pointer is checked first.
    int found = -1;
    for (int row = 0; row < table->rowCount(); ++row) {
        const PlayerPtr& candidate = table->Shown().rows[static_cast<size_t>(row)].player;
        if (candidate != nullptr && candidate->GetTeamID() != kUserTeamID) {
            found = row;
            break;
        }
    }
    ASSERT_GE(found, 0);
    // The shared pointer is copied, so the player stays at hand whatever happens to the table's
    // rows.
    const PlayerPtr player = table->Shown().rows[static_cast<size_t>(found)].player;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(found, 0)).center());
    Step();
    ASSERT_TRUE(IsTop(CanvasKey::Player));
    Press(PlayerView()->AddToTradeButton());

    ASSERT_TRUE(IsTop(CanvasKey::Trade));
    // No partner was chosen beforehand: adding the player makes his team the partner.
    EXPECT_EQ(Trade()->Panel(kPartner)->TeamNameText()->text().toStdString(),
              League().GetTeam(player->GetTeamID())->GetTeamName());
    EXPECT_EQ(Slot(kPartner, 0)->NameText()->text().toStdString(), player->GetFullName());
    EXPECT_TRUE(Slot(kPartner, 0)->PlayerOverlay()->isVisible());
}

TEST_F(TradeScreenTest, AnotherTeamsAssetChangesThePartnerAndClearsHisSide) {
    OpenRosterFromNewTrade(kPartnerID);
    const TeamPtr partner = League().GetTeam(kPartnerID);
    // The partner gets two assets and the user one, so it can be told afterwards which side was
    // cleared.
    Press(PickRow(partner->GetDraftPicks().front())->AddToTradeButton());
    AddPlayer(partner->GetPlayersFromTeam().front());
    const PlayerPtr mine = UserTeam()->GetPlayersFromTeam().front();
    AddPlayer(mine);
    // The second slot must be filled now, or finding it empty later would prove nothing.
    ASSERT_FALSE(Slot(kPartner, 1)->EmptyOverlay()->isVisible());

    Click("backButton");
    // A new trade is started from the tab while the unfinished one still holds its assets.
    OpenRosterFromNewTrade(kThirdTeamID);
    const TeamPtr third = League().GetTeam(kThirdTeamID);
    const DraftPickPtr pick = third->GetDraftPicks().front();
    Press(PickRow(pick)->AddToTradeButton());

    ASSERT_TRUE(IsTop(CanvasKey::Trade));
    EXPECT_EQ(Trade()->Panel(kPartner)->TeamNameText()->text().toStdString(), third->GetTeamName());
    EXPECT_EQ(Slot(kPartner, 0)->PickNumberText()->text().toStdString(), pick->GetPickDataString());
    EXPECT_TRUE(Slot(kPartner, 0)->PickOverlay()->isVisible());
    // Slot 0 holds the new pick, and the rest must be empty: the old partner's second asset may
    // not stay behind.
    for (int i = 1; i < TradeScreenModel::kAssetSlots; ++i) {
        EXPECT_TRUE(Slot(kPartner, i)->EmptyOverlay()->isVisible()) << i;
    }
    // The user's own side survives the change of partner.
    EXPECT_EQ(Slot(kUser, 0)->NameText()->text().toStdString(), mine->GetFullName());
    EXPECT_NE(Trade()->VerdictText()->Markup().find(third->GetTeamName()), std::string::npos);
}

TEST_F(TradeScreenTest, AComputerOfferOpensFromTheTabAndIsConfirmed) {
    // A copy, so its size and indexes still describe the roster before the trade once players have
    // moved.
    const PlayerList players = UserTeam()->GetPlayersFromTeam();
    const PlayerPtr first = players[0];
    const PlayerPtr second = players[1];
    const PlayerPtr incoming = League().GetTeam(kPartnerID)->GetPlayersFromTeam().front();
    // A price no partner would take by value: the offer is accepted as it was made.
    first->SetContract(
        Contract::WithTerms(static_cast<int>(Context().Trading().GetPartnerSalaryCap()), 3));
    // The offer is made before the tab is opened, so that the tab is filled with it.
    MakeOffer({first, second}, kPartnerID);
    SelectTab(screens::MainMenuTab::Trade);
    ASSERT_TRUE(TradeTab()->TradeOfferRows()[0]->isVisible());
    const size_t rosterBefore = players.size();
    const size_t partnerBefore = League().GetTeam(kPartnerID)->GetPlayersFromTeam().size();

    Press(TradeTab()->TradeOfferRows()[0]);
    ASSERT_TRUE(IsTop(CanvasKey::Trade));
    // Opening the offer takes it off the tab's list, before anything is confirmed.
    EXPECT_TRUE(TradeTab()->NoTradeOffersText()->isVisible());
    EXPECT_EQ(Slot(kUser, 0)->NameText()->text().toStdString(), first->GetFullName());
    EXPECT_EQ(Slot(kUser, 1)->NameText()->text().toStdString(), second->GetFullName());
    EXPECT_EQ(Slot(kPartner, 0)->NameText()->text().toStdString(), incoming->GetFullName());
    EXPECT_EQ(Trade()->VerdictText()->Markup(),
              WithPartner(TradingSystem::kDefaultWillAcceptString, League().GetTeam(kPartnerID)));
    EXPECT_FLOAT_EQ(Trade()->Bar()->Fill(), 1.0f);
    EXPECT_TRUE(Trade()->ConfirmButton()->isEnabled());
    Screenshot("trade_offer");

    // Read just before the press, so that the difference is the price of the trade alone.
    const int gems = Game().GetGems();
    Press(Trade()->ConfirmButton());
    StepUntilIdle();

    EXPECT_EQ(Game().GetGems(), gems - TradingSystem::kConfirmTradeCost);
    EXPECT_EQ(Context().Notifications().GetText(), "Trade confirmed!");
    EXPECT_EQ(incoming->GetTeamID(), kUserTeamID);
    EXPECT_EQ(first->GetTeamID(), kPartnerID);
    EXPECT_EQ(second->GetTeamID(), kPartnerID);
    // Two players leave and one arrives, so the user's roster shrinks by one and the partner's
    // grows by one.
    EXPECT_EQ(UserTeam()->GetPlayersFromTeam().size(), rosterBefore - 1);
    EXPECT_EQ(League().GetTeam(kPartnerID)->GetPlayersFromTeam().size(), partnerBefore + 1);

    // Every screen shows the new rosters: the user's roster over the refilled menu.
    const auto& stack = Context().Navigator().GetOpenedCanvasses();
    // The trade screen is gone from the stack, so going back leads to the menu and not to a
    // finished trade.
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[0]->GetKey(), CanvasKey::MainMenu);
    ASSERT_TRUE(IsTop(CanvasKey::Team));
    EXPECT_EQ(Roster()->GetCurrentShowedTeam(), kUserTeamID);
    EXPECT_TRUE(RowsShow(Roster()->ShownPlayers(), incoming));
    EXPECT_FALSE(RowsShow(Roster()->ShownPlayers(), first));
    EXPECT_FALSE(RowsShow(Roster()->ShownPlayers(), second));
    EXPECT_FALSE(RowsShow(TeamTab()->TopPlayerRows(), first));
    // The lineup refers to players by ID, so the two who left must be gone from it as well as from
    // the roster.
    for (const std::string& id : UserTeam()->GetLineup()) {
        EXPECT_NE(id, first->GetPlayerID());
        EXPECT_NE(id, second->GetPlayerID());
    }
    const ChecklistItem& rosterLine =
        Context().Checklist().GetChecklistItems()[ChecklistView::kRosterItem];
    // The checklist line states the new size of the roster: from 15 players it would read
    // "Currently 14".
    EXPECT_NE(rosterLine.GetText().find("Currently " + std::to_string(rosterBefore - 1)),
              std::string::npos);
    // The check mark depends on the size after the trade and appears only above the limit.
    EXPECT_EQ(rosterLine.IsCheckmarkShown(),
              static_cast<int>(rosterBefore - 1) > ChecklistView::kMostPlayersStillTooFew);
    // The play tab's checklist draws the same line.
    const screens::ChecklistItemWidget* drawnLine =
        PlayTab()->Checklist()->Items()[ChecklistView::kRosterItem];
    EXPECT_EQ(drawnLine->ChecklistText()->Markup(), rosterLine.GetText());
    EXPECT_EQ(!drawnLine->Checkmark()->text().isEmpty(), rosterLine.IsCheckmarkShown());
    // The same roster screen is now opened for the partner, where the moved players must be found
    // the other way round.
    Context().Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Team,
                                     League().GetTeam(kPartnerID));
    Step();
    EXPECT_TRUE(RowsShow(Roster()->ShownPlayers(), first));
    EXPECT_FALSE(RowsShow(Roster()->ShownPlayers(), incoming));
    // The trade screen starts empty again.
    EXPECT_EQ(Trade()->Model()->Panel(kUser).slots[0].kind, TradeAssetSlot::Kind::Empty);
    EXPECT_TRUE(Trade()->Panel(kPartner)->TeamNameText()->text().isEmpty());
}

TEST_F(TradeScreenTest, WithoutGemsTheConfirmControlOpensTheStore) {
    // Needed before the confirm press, because navigation must find a screen under the store's
    // key.
    EnsureStoreScreen();
    const TeamPtr partner = League().GetTeam(kPartnerID);
    const TradeablePtr sent = MostValuable(UserTeam());
    const TradeablePtr received = LeastValuable(partner);
    if (const auto player = std::dynamic_pointer_cast<Player>(sent)) {
        // The low salary keeps the partner under his cap, so the trade is acceptable and only the
        // gems are missing.
        player->SetContract(Contract::WithTerms(500'000, 1));
    }
    sent->AddToTrade(kUserTeamID);
    received->AddToTrade(kPartnerID);
    ASSERT_TRUE(Trade()->ConfirmButton()->isEnabled());
    // Takes away exactly what the user has and leaves 0. The confirm control is not disabled by
    // this; the lack of gems shows when it is pressed.
    Game().AddToGems(-Game().GetGems());

    Press(Trade()->ConfirmButton());
    StepUntilIdle();

    EXPECT_TRUE(IsTop(CanvasKey::Store));
    // Neither asset has moved and the balance has not gone below zero: the press led to the store
    // and did nothing else.
    EXPECT_TRUE(Holds(UserTeam(), sent));
    EXPECT_TRUE(Holds(partner, received));
    EXPECT_EQ(Game().GetGems(), 0);
    // The trade waits on its screen under the store.
    Click("backButton");
    EXPECT_TRUE(IsTop(CanvasKey::Trade));
    EXPECT_TRUE(Trade()->ConfirmButton()->isEnabled());
}

TEST_F(TradeScreenTest, ATradeMadeOnScreenSurvivesASaveAndLoad) {
    OpenRosterFromNewTrade(kPartnerID);
    const TeamPtr partner = League().GetTeam(kPartnerID);
    std::vector<DraftPickPtr> picks = partner->GetDraftPicks();
    // The user's most valuable player goes for the partner's least valuable pick, and his salary
    // is made tiny, so neither value nor salary can make the partner refuse.
    const DraftPickPtr theirPick = *std::min_element(
        picks.begin(), picks.end(), [](const DraftPickPtr& a, const DraftPickPtr& b) {
            return a->CalculateTradeValue() < b->CalculateTradeValue();
        });
    // The IDs are kept as text because loading puts other objects in place of these, and the
    // pointers would no longer match.
    const std::string theirPickID = theirPick->GetPickID();
    Press(PickRow(theirPick)->AddToTradeButton());
    PlayerList roster = UserTeam()->GetPlayersFromTeam();
    const PlayerPtr mine =
        *std::max_element(roster.begin(), roster.end(), [](const PlayerPtr& a, const PlayerPtr& b) {
            return a->CalculateTradeValue() < b->CalculateTradeValue();
        });
    const std::string mineID = mine->GetPlayerID();
    mine->SetContract(Contract::WithTerms(10'000, 2));
    AddPlayer(mine);
    ASSERT_TRUE(Trade()->ConfirmButton()->isEnabled()) << Trade()->VerdictText()->Markup();
    Press(Trade()->ConfirmButton());
    StepUntilIdle();
    ASSERT_EQ(mine->GetTeamID(), kPartnerID);

    // A confirmed trade ends on the user's roster, so one step back reaches the menu and its save
    // button.
    Click("backButton");
    ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
    SelectTab(screens::MainMenuTab::Play);
    Click("saveButton");
    // The test stops here if the game was not saved, since a load would then tell nothing about
    // the trade.
    ASSERT_EQ(Context().Notifications().GetText(), LocalSaveManager::kSavedText);

    Reopen();
    // Slot 0 is the one the fixture started the game in.
    PressSlot(0);
    ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
    // Collects the IDs of players and picks together, so that one search serves both kinds of
    // asset.
    const auto ids = [](const TeamPtr& team) {
        std::vector<std::string> found;
        for (const TradeablePtr& asset : team->GetTradeAssets()) {
            found.push_back(asset->GetTradeableID());
        }
        return found;
    };
    const std::vector<std::string> user = ids(UserTeam());
    const std::vector<std::string> other = ids(League().GetTeam(kPartnerID));
    // Each asset is looked for on both sides: it must have arrived at the new team and be gone
    // from the old one, so a load that doubled it would fail.
    EXPECT_NE(std::find(user.begin(), user.end(), theirPickID), user.end());
    EXPECT_EQ(std::find(user.begin(), user.end(), mineID), user.end());
    EXPECT_NE(std::find(other.begin(), other.end(), mineID), other.end());
    EXPECT_EQ(std::find(other.begin(), other.end(), theirPickID), other.end());
}

}  // namespace
}  // namespace cw::testing
