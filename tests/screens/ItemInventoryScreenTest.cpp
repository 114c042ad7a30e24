/*
 * Follows items from the inventory to a player's slot and on through the matches that use them up.
 * The inventory opens in two ways, from the office to browse and from an empty slot to assign, and
 * the tests compare what each shows. The fixture's helpers fill the inventory, open a player and
 * read his skill titles, so that the boost can be checked both on the screen and in the rating
 * used for matches.
 */
#include <gmock/gmock.h>

#include "EconomyScreensFixture.h"
#include "economy/CloudSaveData.h"
#include "economy/screens/ItemInventoryScreen.h"
#include "model/Player.h"
#include "model/Team.h"
#include "offseason/screens/OffSeasonWidgets.h"
#include "ui/screens/PlayerScreen.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/SkillBar.h"

namespace cw::testing {
namespace {

using ::testing::ElementsAre;

class ItemInventoryScreenTest : public EconomyScreensFixture {
protected:
    screens::ItemInventoryScreen* Inventory() const {
        return ScreenAs<screens::ItemInventoryScreen>(CanvasKey::ItemInventory);
    }
    screens::PlayerScreen* PlayerView() const {
        return ScreenAs<screens::PlayerScreen>(CanvasKey::Player);
    }
    // Gives the names in the order of the cards and skips hidden cards, so a comparison with
    // ElementsAre checks the filter and the order together.
    std::vector<std::string> ShownCardNames() const {
        std::vector<std::string> names;
        for (screens::InventoryGameItem* card : Inventory()->Cards()) {
            if (card->isVisible()) {
                names.push_back(card->NameText()->text().toStdString());
            }
        }
        return names;
    }
    // Replaces the whole inventory with one piece of each given item. Unlike adding items one by
    // one, it sets how many games each has left, so {{shoes, 2}} is a single pair that lasts two
    // games.
    void OwnItems(const std::vector<std::pair<int, int>>& idsAndGames) {
        std::vector<CloudInventoryItem> entries;
        for (const auto& [id, games] : idsAndGames) {
            CloudInventoryItem entry;
            entry.ItemID = id;
            entry.GamesRemaining = games;
            entry.AmountInInventory = 1;
            entries.push_back(entry);
        }
        Game().SetInventory(&entries);
    }
    void OpenPlayer(const PlayerPtr& player) {
        // Going to the menu first replaces what earlier steps left open, so the player's screen
        // always opens over the same base.
        Context().Navigator().GoToScreen(Presentation::Replace, CanvasKey::MainMenu, UserTeam());
        Context().Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player, player);
        Step(2);
        // The slots' buttons count as visible only while their tab is shown.
        PlayerView()->ShowTab(screens::PlayerScreen::Tab::Items);
        Step();
    }
    // The title of the skill bar of the skill, as the player screen shows it.
    std::string BarTitle(Skill skill) const {
        const PlayerPtr& player = PlayerView()->Model().GetPlayer();
        const auto& skills = player->GetSkills();
        // Skills and bars share the index, so the skill at index 3 has its title in bar 3. Index 0
        // is passed over because that skill has no bar.
        for (size_t k = 1; k < skills.size(); ++k) {
            if (skills[k].GetSkill() == skill) {
                return PlayerView()->SkillBars()[k]->TitleText()->Markup();
            }
        }
        // The failure has to be recorded here: the empty text returned next contains no "(+" and
        // would satisfy the checks that expect a title without a boost.
        ADD_FAILURE() << "no bar for the skill";
        return {};
    }
};

TEST_F(ItemInventoryScreenTest, BrowsingShowsEveryItemAndAnEmptySlotOnlyItsKind) {
    const int shoes = FirstItemOf(ItemType::Shoes);
    const int sleeves = FirstItemOf(ItemType::ArmSleeves);
    const int bands = FirstItemOf(ItemType::Sweatbands);
    const int shirt = FirstItemOf(ItemType::Undershirt);
    // Six pieces are added but only five cards are expected, since the shoes come twice and share
    // one card. The item after the first shoes must be a pair of shoes as well, which the filtered
    // list below depends on.
    for (int id : {shoes, sleeves, bands, shirt, shoes, shoes + 1}) {
        Game().AddItem(Item(id));
    }
    ShowOffice();
    Click("officeInventoryButton");
    Step(2);
    ASSERT_TRUE(IsTop(CanvasKey::ItemInventory));
    EXPECT_THAT(ShownCardNames(),
                ElementsAre(Item(shoes).GetItemName(), Item(sleeves).GetItemName(),
                            Item(bands).GetItemName(), Item(shirt).GetItemName(),
                            Item(shoes + 1).GetItemName()));
    // The amount is shown only where there is more than one piece.
    EXPECT_TRUE(Inventory()->Cards()[0]->AmountText()->isVisible());
    EXPECT_EQ(Inventory()->Cards()[0]->AmountText()->text().toStdString(), "2x");
    EXPECT_FALSE(Inventory()->Cards()[1]->AmountText()->isVisible());
    // When browsing there is no slot to fill, so no card offers to be assigned.
    EXPECT_FALSE(Inventory()->Cards()[0]->AssignButton()->isVisible());
    EXPECT_EQ(Inventory()->Cards()[0]->GamesRemainingText()->Markup(),
              "<sprite name=\"Time\"> 50 games");
    Screenshots("inventory");

    OpenPlayer(UserTeam()->GetPlayersFromTeam().front());
    // The first slot is the one for shoes, which the text of its button confirms.
    screens::PlayerItemSlot* shoesSlot = PlayerView()->ItemSlots()[0];
    ASSERT_TRUE(shoesSlot->AddButton()->isVisible());
    EXPECT_EQ(shoesSlot->AddButton()->text().toStdString(), "Add Shoes");
    QTest::mouseClick(shoesSlot->AddButton(), Qt::LeftButton);
    Step(2);
    ASSERT_TRUE(IsTop(CanvasKey::ItemInventory));
    EXPECT_THAT(ShownCardNames(),
                ElementsAre(Item(shoes).GetItemName(), Item(shoes + 1).GetItemName()));
    EXPECT_TRUE(Inventory()->Cards()[0]->AssignButton()->isVisible());

    // Opened from the office again, the filter is gone.
    ShowOffice();
    Click("officeInventoryButton");
    Step(2);
    EXPECT_EQ(ShownCardNames().size(), 5u);
}

TEST_F(ItemInventoryScreenTest, AnItemEquippedFromAnEmptySlotBoostsTheNextMatchesUntilItWearsOut) {
    const int shoes = FirstItemOf(ItemType::Shoes);
    const PlayerPtr player = UserTeam()->GetPlayersFromTeam().front();
    // A boost of a skill with a bar: the first skill of the list has none.
    SkillBoost boost = Item(shoes).GetSkillBoosts().front();
    // Takes the first boost whose skill is not the player's first one. If there were none, the
    // boost chosen above would stay, and BarTitle would report the failure.
    for (const SkillBoost& candidate : Item(shoes).GetSkillBoosts()) {
        if (candidate.GetSkill() != player->GetSkills().front().GetSkill()) {
            boost = candidate;
            break;
        }
    }
    OwnItems({{shoes, 2}});
    OpenPlayer(player);
    // Read before the item is worn, so that a "(+" found later can only have come with the item.
    const std::string plainTitle = BarTitle(boost.GetSkill());
    EXPECT_EQ(plainTitle.find("(+"), std::string::npos);

    QTest::mouseClick(PlayerView()->ItemSlots()[0]->AddButton(), Qt::LeftButton);
    Step(2);
    Click("assignButton");
    Step(2);
    // Assigning closes the inventory by itself and leads back to the player. The team's screen
    // lies between although OpenPlayer names only the menu and the player.
    EXPECT_THAT(Stack(), ElementsAre(CanvasKey::MainMenu, CanvasKey::Team, CanvasKey::Player));
    // The only piece has moved from the inventory to the player and is not in both places.
    EXPECT_TRUE(Game().GetItems().empty());
    ASSERT_EQ(player->GetEquippedItems().size(), 1u);
    PlayerView()->ShowTab(screens::PlayerScreen::Tab::Skills);
    Step();
    // A boost of 3 would have to appear as "(+3)" in the title.
    EXPECT_NE(BarTitle(boost.GetSkill()).find("(+" + std::to_string(boost.GetBoost()) + ")"),
              std::string::npos);
    EXPECT_EQ(PlayerView()->ItemSlots()[0]->NameText()->text().toStdString(),
              Item(shoes).GetItemName());

    // The simulator rates the player with the boost for as long as the item lasts.
    const PlayerSkill& skill = [&]() -> const PlayerSkill& {
        // Both the loop variable and the return type are references, so the result is the player's
        // own entry and not a copy, and reading it after the matches gives the rating of that
        // moment.
        for (const PlayerSkill& s : player->GetSkills()) {
            if (s.GetSkill() == boost.GetSkill()) {
                return s;
            }
        }
        return player->GetSkills().front();
    }();
    const int base = skill.GetRatingForSkill();
    EXPECT_EQ(player->GetRatingForSkillWithItem(skill, Context().Items()), base + boost.GetBoost());
    Context().Navigator().GoToScreen(Presentation::Replace, CanvasKey::MainMenu, UserTeam());
    Step();
    // Stops when one game is left or when the item is gone. The test for an empty list comes first
    // because the second part reads its first entry, and the check below then tells the two
    // endings apart.
    ASSERT_TRUE(AdvanceUntil(
        [&] {
            return player->GetEquippedItems().empty() ||
                   player->GetEquippedItems()[0].GetGamesRemaining() == 1;
        },
        4));
    ASSERT_EQ(player->GetEquippedItems().size(), 1u);
    // The item had two games, one of which is used by now, so the next match played has to remove
    // it.
    ASSERT_TRUE(AdvanceUntil([&] { return player->GetEquippedItems().empty(); }, 4));
    // The plain rating is read again and not taken from base, so a change of the skill itself
    // during these weeks does not disturb the comparison.
    EXPECT_EQ(player->GetRatingForSkillWithItem(skill, Context().Items()),
              skill.GetRatingForSkill());
    // Opened anew, as the matches were played from the menu and the slot and the title have to be
    // shown without the item.
    OpenPlayer(player);
    EXPECT_TRUE(PlayerView()->ItemSlots()[0]->AddButton()->isVisible());
    PlayerView()->ShowTab(screens::PlayerScreen::Tab::Skills);
    Step();
    EXPECT_EQ(BarTitle(boost.GetSkill()).find("(+"), std::string::npos);
}

}  // namespace
}  // namespace cw::testing
