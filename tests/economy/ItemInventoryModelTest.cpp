/*
 * Checks the inventory screen's model in its two uses: browsing the team's items and choosing one
 * for a player. What SetDetails receives decides between them, a player for equipping or a team
 * for browsing, and a slot's filter narrows the first to one kind. Assigning an item moves one
 * piece from the wallet's entry to the player and leads back to the player's screen. When nothing
 * is left to show, the model offers a paid spin, and its text depends on whether items are already
 * worn.
 */
#include "economy/ItemInventoryModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "economy/EconomySceneFixture.h"
#include "economy/EquippedItems.h"
#include "economy/ItemSlot.h"
#include "model/Player.h"
#include "model/Team.h"
#include "ui/PlayerScreenModel.h"

namespace cw {
namespace {

using ::testing::ElementsAre;

class ItemInventoryModelTest : public testing::EconomySceneTest {
protected:
    // The base class goes first, because the lines after it need its context. The inventory is
    // created here, before a test sets a slot filter.
    void SetUp() override {
        EconomySceneTest::SetUp();
        inventory = std::make_unique<ItemInventoryModel>(Context());
        player = Context().UserTeam()->GetPlayersFromTeam().front();
        shoes = FirstItemOf(ItemType::Shoes);
        sleeves = FirstItemOf(ItemType::ArmSleeves);
    }

    // Names in card order, so tests can compare the order as well as the content.
    std::vector<std::string> CardNames() const {
        std::vector<std::string> names;
        for (const InventoryCard& card : inventory->GetCards()) {
            names.push_back(card.name);
        }
        return names;
    }

    // The player screen's slot of a kind.
    static size_t SlotOf(const PlayerScreenModel& screen, ItemType type) {
        for (size_t i = 0; i < screen.ItemSlots().size(); ++i) {
            if (screen.ItemSlots()[i].type == type) {
                return i;
            }
        }
        // Records a failure without leaving the function, since gtest's ASSERT macros cannot be
        // used where a value is returned. The 0 only lets the caller carry on.
        ADD_FAILURE() << "no slot of the kind";
        return 0;
    }

    std::unique_ptr<ItemInventoryModel> inventory;
    PlayerPtr player;
    // These two hold item IDs, which Item turns into the item itself.
    int shoes = 0;
    int sleeves = 0;
};

TEST_F(ItemInventoryModelTest, AnEmptySlotFiltersTheInventoryToItsKindAndBrowsingClearsIt) {
    Wallet().AddItem(Item(sleeves));
    Wallet().AddItem(Item(shoes));
    // The second pair of the same shoes joins the first entry, which later shows as one card with
    // "2x".
    Wallet().AddItem(Item(shoes));
    PlayerScreenModel screen(Context());
    screen.SetPlayer(player);
    const size_t shoesSlot = SlotOf(screen, ItemType::Shoes);
    EXPECT_EQ(screen.ItemSlots()[shoesSlot].name, "Add Shoes");
    ASSERT_TRUE(screen.ItemSlots()[shoesSlot].add.enabled);

    // The slot is pressed before the inventory is filled, so the filter is already set when the
    // cards are made and the sleeves are left out.
    screen.PressItemSlot(shoesSlot);
    inventory->SetDetails(player);
    EXPECT_TRUE(inventory->IsEquipMode());
    EXPECT_THAT(CardNames(), ElementsAre(Item(shoes).GetItemName()));
    const InventoryCard& card = inventory->GetCards()[0];
    EXPECT_TRUE(card.assignShown);
    EXPECT_TRUE(card.amountShown);
    EXPECT_EQ(card.amountText, "2x");
    EXPECT_EQ(card.gamesRemaining, "<sprite name=\"Time\"> 50 games");
    EXPECT_EQ(card.boosts, Item(shoes).GetSkillBoostsString());

    inventory->SetDetails(Context().UserTeam());
    EXPECT_FALSE(inventory->IsEquipMode());
    // Without the filter the cards follow the order in which the items were added: sleeves, then
    // shoes.
    EXPECT_THAT(CardNames(), ElementsAre(Item(sleeves).GetItemName(), Item(shoes).GetItemName()));
    EXPECT_FALSE(inventory->GetCards()[0].assignShown);
    EXPECT_FALSE(inventory->GetCards()[0].amountShown);
}

TEST_F(ItemInventoryModelTest, EquippingTakesOneFromTheEntryAndLeadsBackToThePlayer) {
    for (int i = 0; i < 3; ++i) {
        Wallet().AddItem(Item(shoes));
    }
    // Sets the filter by raising the event directly, so no player screen is needed at this point.
    ItemSlot::OnFilterUpdated.Raise(true, ItemType::Shoes);
    inventory->SetDetails(player);
    inventory->PressAssign(0);

    ASSERT_EQ(player->GetEquippedItems().size(), 1u);
    EXPECT_EQ(player->GetEquippedItems()[0].GetItemID(), shoes);
    EXPECT_EQ(player->GetEquippedItems()[0].GetGamesRemaining(), 50);
    // The worn item counts 1 by itself and does not carry over the entry's 3, while the wallet's
    // entry drops to 2.
    EXPECT_EQ(player->GetEquippedItems()[0].GetAmountInInventory(), 1);
    ASSERT_EQ(Wallet().GetItems().size(), 1u);
    EXPECT_EQ(Wallet().GetItems()[0].GetAmountInInventory(), 2);
    // Lists the open screens from the bottom up, which shows that Back from the player still
    // passes through the team.
    std::vector<CanvasKey> stack;
    for (const ui::Canvas* canvas : Context().Navigator().GetOpenedCanvasses()) {
        stack.push_back(*canvas->GetKey());
    }
    EXPECT_THAT(stack, ElementsAre(CanvasKey::MainMenu, CanvasKey::Team, CanvasKey::Player));

    // The slot of that kind now shows the worn item.
    PlayerScreenModel screen(Context());
    screen.SetPlayer(player);
    const PlayerScreenModel::ItemSlot& slot = screen.ItemSlots()[SlotOf(screen, ItemType::Shoes)];
    EXPECT_EQ(slot.name, Item(shoes).GetItemName());
    EXPECT_EQ(slot.gamesRemaining, "<sprite name=\"Time\"> 50 games");
    EXPECT_FALSE(slot.add.shown);
}

TEST_F(ItemInventoryModelTest, EquippingTheLastOfAnItemRemovesItsEntry) {
    inventory->SetDetails(Context().UserTeam());
    // rfind with position 0 can match only at the very start, so this checks how the text begins
    // and leaves its ending open.
    EXPECT_EQ(inventory->GetNoItemsText().rfind("No items yet. Spin", 0), 0u);
    Wallet().AddItem(Item(shoes));
    inventory->SetDetails(player);
    inventory->PressAssign(0);
    // An entry that reaches zero is removed and not kept with an amount of 0.
    EXPECT_TRUE(Wallet().GetItems().empty());
    EXPECT_TRUE(inventory->IsNoItemsAreaShown());
    // The item is on a player now: the empty inventory says so instead of "No items yet".
    inventory->SetDetails(Context().UserTeam());
    EXPECT_EQ(inventory->GetNoItemsText().rfind(
                  "No spare items: your one item is equipped on a player. Spin", 0),
              0u)
        << inventory->GetNoItemsText();
    // The wording turns on the number of worn items: one and several have their own sentence, and
    // 0 falls back to "No items yet".
    EXPECT_EQ(EmptyInventoryText(EquippedItemCount(Context())),
              "No spare items: your one item is equipped on a player");
    EXPECT_EQ(EmptyInventoryText(3), "No spare items: all 3 are equipped on your players");
    EXPECT_EQ(EmptyInventoryText(0), "No items yet");
}

TEST_F(ItemInventoryModelTest, AnEmptyInventoryOffersAPaidSpinThatFallsBackOnTheStore) {
    inventory->SetDetails(Context().UserTeam());
    EXPECT_TRUE(inventory->IsNoItemsAreaShown());
    EXPECT_EQ(inventory->GetSpinText(), "Spin wheel    <color=\"white\">12 <sprite name=\"Gem\">");
    // Brings the balance to exactly 3 whatever the scene started with, which is 9 short of a spin.
    Wallet().AddToGems(3 - Wallet().GetGems());
    inventory->PressSpin();
    Frames(3);
    EXPECT_EQ(TopKey(), CanvasKey::Store);
    EXPECT_EQ(Wallet().GetGems(), 3);
    // A press that only opens the store must not be logged as spending.
    EXPECT_TRUE(play->EventNames().empty());

    // 3 + 12 = 15 gems pay for the spin and leave 3 again. The single event shows that only this
    // second press counted.
    Wallet().AddToGems(12);
    inventory->PressSpin();
    Frames(3);
    EXPECT_EQ(TopKey(), CanvasKey::BallGame);
    EXPECT_EQ(Wallet().GetGems(), 3);
    EXPECT_THAT(play->EventNames(), ElementsAre("spend_virtual_currency"));
}

}  // namespace
}  // namespace cw
