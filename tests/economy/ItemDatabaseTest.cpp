/*
 * Checks how item text becomes the catalogue, and how items are then looked up, drawn as rewards
 * and described. The fixture's tests load short texts under the name items.txt and compare the
 * returned report, the stored items and the captured log. Two parameterised suites share that
 * fixture, one for lines that parse and one for lines that stop the reading. The last tests leave
 * the fixture and read from the file named in the configuration, once as shipped and once with a
 * name that does not exist.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Config.h"
#include "core/ConfigManager.h"
#include "economy/ItemDatabase.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "support/GameSceneFixture.h"

namespace cw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The log capture is declared last, so it begins after the scene has been built and start-up
// messages do not disturb the tests that count lines.
class ItemDatabaseTest : public ::testing::Test {
protected:
    // Replaces the catalogue with the items of this text. The second argument is the source name
    // that error messages quote, as in "items.txt:2:".
    ItemFileReport Load(std::string_view text) {
        return database->InitializeItemDatabase(text, "items.txt");
    }

    testing::PlayScene play{Config::WithPositions(Config::UniformBasketballPositions())};
    ItemDatabase* database = &play.Context().Items();
    engine::LogCapture log;
};

// IDs count from 0 in line order, so the second line gets ID 1 although its image number is 3.
TEST_F(ItemDatabaseTest, ItemIDsAreLineNumbersWhateverTheImageNumbers) {
    const ItemFileReport report = Load(
        "7,Shoes,Gold,A,Speed +1\n"
        "3,ArmSleeves,Ruby,B,Passing +1\n"
        "99,Undershirt,Silver,C,Blocking +1");
    EXPECT_TRUE(report.Complete());
    EXPECT_EQ(report.ItemCount, 3);
    const auto& items = database->GetGameItems();
    ASSERT_EQ(items.size(), 3u);
    std::vector<std::pair<int, int>> idsAndImages;
    for (const GameItem& item : items) {
        idsAndImages.emplace_back(item.GetItemID(), item.GetItemImageID());
    }
    EXPECT_THAT(idsAndImages, ElementsAre(std::pair(0, 7), std::pair(1, 3), std::pair(2, 99)));
    EXPECT_EQ(database->GetGameItemByID(1)->GetItemName(), "B");
}

TEST_F(ItemDatabaseTest, LineGivesEveryFieldAndFiftyGames) {
    // The second boost has no plus sign and still reads as 1.
    Load("12,Shoes,Gold,Court Runner,Speed +2,Dunking 1");
    const GameItem* item = database->GetGameItemByID(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemImageID(), 12);
    EXPECT_EQ(item->GetItemImage(), "Items/12");
    EXPECT_EQ(item->GetItemType(), ItemType::Shoes);
    EXPECT_EQ(item->GetBallType(), BallType::Gold);
    EXPECT_EQ(item->GetItemName(), "Court Runner");
    EXPECT_THAT(item->GetSkillBoosts(),
                ElementsAre(SkillBoost(Skill::Speed, 2), SkillBoost(Skill::Dunking, 1)));
    EXPECT_EQ(item->GetGamesRemaining(), 50);
}

// One line of item text with the fields expected from it. The line becomes item 0, being the only
// one loaded.
struct LineCase {
    const char* line;
    int imageID;
    const char* name;
    std::vector<SkillBoost> boosts;
};

// Inherits the loaded scene and adds the parameter, so each case gets a fresh database.
class ItemDatabaseLineTest : public ItemDatabaseTest,
                             public ::testing::WithParamInterface<LineCase> {};

TEST_P(ItemDatabaseLineTest, ParsesAsTheFileFormatSays) {
    const LineCase& c = GetParam();
    const ItemFileReport report = Load(c.line);
    // Stops here with the parser's message if the line was refused, since there would be no item
    // to compare.
    ASSERT_TRUE(report.Complete()) << report.Error;
    const GameItem* item = database->GetGameItemByID(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemImageID(), c.imageID);
    EXPECT_EQ(item->GetItemName(), c.name);
    EXPECT_EQ(item->GetSkillBoosts(), c.boosts);
}

// The boost field is cut at single spaces and the second piece is the value. "Speed  +2" gives
// "Speed", an empty piece and "+2", so the boost is 0, while "Speed +2 extra words" still gives 2.
// A tab does not separate pieces: "Speed\t +2" has "+2" as its second piece and the tab after the
// name is tolerated. 99999999999 is beyond the 32-bit maximum of 2147483647 and reads as 0.
INSTANTIATE_TEST_SUITE_P(
    File, ItemDatabaseLineTest,
    ::testing::Values(
        // An empty or blank field ends the boosts; what follows it is ignored.
        LineCase{"1,Undershirt,Silver,Plain Tee,,Speed +3", 1, "Plain Tee", {}},
        LineCase{"1,Undershirt,Silver,Plain Tee,  \t,Speed +3", 1, "Plain Tee", {}},
        LineCase{"1,Shoes,Ruby,Mixed,Speed +1, ,Dunking +2", 1, "Mixed", {{Skill::Speed, 1}}},
        LineCase{"1,Shoes,Ruby,Bare", 1, "Bare", {}},
        // Negative boosts, repeated plus signs, and pieces after the value.
        LineCase{
            "3,Sweatbands,Silver,Heavy Bands,Speed -2", 3, "Heavy Bands", {{Skill::Speed, -2}}},
        LineCase{"3,Sweatbands,Silver,Odd,Passing ++3,Speed +-1",
                 3,
                 "Odd",
                 {{Skill::Passing, 3}, {Skill::Speed, -1}}},
        LineCase{"3,Shoes,Gold,Long,Speed +2 extra words", 3, "Long", {{Skill::Speed, 2}}},
        // A value that does not parse counts 0; so does the empty piece between two spaces.
        LineCase{"3,Shoes,Gold,Vague,Speed +x", 3, "Vague", {{Skill::Speed, 0}}},
        LineCase{"3,Shoes,Gold,Gap,Speed  +2", 3, "Gap", {{Skill::Speed, 0}}},
        LineCase{"3,Shoes,Gold,Tabbed,Speed\t +2", 3, "Tabbed", {{Skill::Speed, 2}}},
        LineCase{"3,ArmSleeves,Ruby,Sleeve,Three_Point_Shooting +3",
                 3,
                 "Sleeve",
                 {{Skill::Three_Point_Shooting, 3}}},
        // The image number reads like an integer field; text that does not parse gives 0.
        LineCase{" 12 ,Shoes,Gold,Padded,Speed +1", 12, "Padded", {{Skill::Speed, 1}}},
        LineCase{"+5,Shoes,Gold,Signed,Speed +1", 5, "Signed", {{Skill::Speed, 1}}},
        LineCase{
            "abc,Shoes,Gold,Nameless Image,Speed +1", 0, "Nameless Image", {{Skill::Speed, 1}}},
        LineCase{"99999999999,Shoes,Gold,Huge,Speed +1", 0, "Huge", {{Skill::Speed, 1}}},
        // The name is taken as it stands.
        LineCase{"0,Shoes,Gold,  Spaced Name ,Speed +1", 0, "  Spaced Name ", {{Skill::Speed, 1}}},
        LineCase{"0,Shoes,Gold,,Speed +1", 0, "", {{Skill::Speed, 1}}}));

// A refused line and a part of the message that must explain it. The check is for a substring, so
// wording around it may change.
struct MalformedCase {
    const char* line;
    const char* reason;
};

class ItemDatabaseMalformedLineTest : public ItemDatabaseTest,
                                      public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(ItemDatabaseMalformedLineTest, StopsTheCatalogueAtThatLineAndNamesFileAndLine) {
    const MalformedCase& c = GetParam();
    // Puts the bad line between two good ones. The first shows that items read before the error
    // are kept, the third that reading does not resume after it.
    const std::string text =
        std::string("0,Shoes,Gold,First,Speed +1\n") + c.line + "\n2,Shoes,Gold,Third,Speed +1";
    const ItemFileReport report = Load(text);
    EXPECT_FALSE(report.Complete());
    EXPECT_EQ(report.ItemCount, 1);
    ASSERT_EQ(database->GetGameItems().size(), 1u);
    EXPECT_EQ(database->GetGameItems()[0].GetItemName(), "First");
    // Line numbers in messages count from 1, unlike item IDs: the second line is reported as 2.
    EXPECT_THAT(report.Error, ::testing::HasSubstr("items.txt:2:"));
    EXPECT_THAT(report.Error, ::testing::HasSubstr(c.reason));
    // One error is logged, with the same text as the report, so the message is the same wherever
    // it is read.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, report.Error);
}

// An empty line still counts as one field. Type and ball names must match exactly: case matters, a
// leading space is not trimmed, and a number is not taken for an enum value. In "Three Point
// Shooting +2" the first space ends the name at "Three", which is why the file writes skills with
// underscores. A leading space likewise leaves nothing before the first cut.
INSTANTIATE_TEST_SUITE_P(
    File, ItemDatabaseMalformedLineTest,
    ::testing::Values(MalformedCase{"5,Shoes,Gold", "3 fields"}, MalformedCase{"", "1 fields"},
                      MalformedCase{"5,shoes,Gold,Low", "item type \"shoes\""},
                      MalformedCase{"5,0,Gold,Numbered", "item type \"0\""},
                      MalformedCase{"5,Shoes, Gold,Spaced", "ball type \" Gold\""},
                      MalformedCase{"5,Shoes,Bronze,Cheap", "ball type \"Bronze\""},
                      MalformedCase{"5,Shoes,Gold,X,Sped +2", "\"Sped +2\" names no skill"},
                      MalformedCase{"5,Shoes,Gold,X,Three Point Shooting +2", "names no skill"},
                      MalformedCase{"5,Shoes,Gold,X,Speed+2", "no space"},
                      MalformedCase{"5,Shoes,Gold,X, Speed +2", "\" Speed +2\" names no skill"}));

// A line feed after the last item ends that line, as editors save files; only an empty line
// before other lines is malformed.
TEST_F(ItemDatabaseTest, FinalLineFeedEndsTheLastLine) {
    // Two lines with a final line feed give two items, without a third empty line being reported.
    const ItemFileReport report = Load("0,Shoes,Gold,A,Speed +1\n1,Shoes,Gold,B,Speed +1\n");
    EXPECT_EQ(report.ItemCount, 2);
    EXPECT_TRUE(report.Complete()) << report.Error;
    EXPECT_EQ(log.Count("malformed item line"), 0);

    const ItemFileReport blank = Load("0,Shoes,Gold,A,Speed +1\n\n1,Shoes,Gold,B,Speed +1\n");
    EXPECT_EQ(blank.ItemCount, 1);
    EXPECT_THAT(blank.Error, ::testing::HasSubstr("items.txt:2:"));
}

TEST_F(ItemDatabaseTest, RebuildingStartsFromAnEmptyCatalogue) {
    Load("0,Shoes,Gold,A,Speed +1\n1,Shoes,Gold,B,Speed +1");
    Load("0,Shoes,Ruby,Only,Speed +1");
    EXPECT_EQ(database->GetGameItems().size(), 1u);
    // ID 1 existed after the first load. Finding nothing now shows that the old items are gone,
    // not merely overwritten from the front.
    EXPECT_EQ(database->GetGameItemByID(1), nullptr);
}

TEST_F(ItemDatabaseTest, UnknownIDGivesNothingAndOneWarningPerID) {
    Load("0,Shoes,Gold,A,Speed +1");
    EXPECT_EQ(database->GetGameItemByID(1), nullptr);
    // Repeats the lookup on purpose: the result is null again, but the warning for this ID must
    // not be logged twice.
    EXPECT_EQ(database->GetGameItemByID(1), nullptr);
    EXPECT_EQ(database->GetGameItemByID(-1), nullptr);
    EXPECT_EQ(log.Count("No item found with id 1"), 1);
    EXPECT_EQ(log.Count("No item found with id -1"), 1);
}

// Three of the four items are gold, so 3000 draws should give about 1000 for each of them and none
// for item 1, the ruby one.
TEST_F(ItemDatabaseTest, RewardIsDrawnUniformlyAmongItemsOfTheBallType) {
    Load(
        "0,Shoes,Gold,G0,Speed +1\n"
        "1,Shoes,Ruby,R0,Speed +1\n"
        "2,Shoes,Gold,G1,Speed +1\n"
        "3,Shoes,Gold,G2,Speed +1");
    std::map<int, int> draws;
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        const GameItem* reward = database->DecideReward(BallType::Gold);
        ASSERT_NE(reward, nullptr);
        ++draws[reward->GetItemID()];
    }
    EXPECT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws.count(1), 0u);
    for (const auto& [id, count] : draws) {
        // The standard deviation of one count is the square root of 3000 * 1/3 * 2/3, about 26.
        // The margin of 150 is more than five times that, so chance alone hardly ever fails the
        // test.
        EXPECT_NEAR(count, kDraws / 3, 150) << "item " << id;
    }
}

TEST_F(ItemDatabaseTest, RewardOfABallTypeWithoutItemsIsNothingAndDrawsNoNumber) {
    Load("0,Shoes,Gold,G0,Speed +1");
    // The same seed is set twice. If the failed draw had used a number, the value read after it
    // would be the second of the sequence and would differ from the first one read after
    // reseeding.
    engine::Random::Seed(7);
    EXPECT_EQ(database->DecideReward(BallType::Silver), nullptr);
    EXPECT_TRUE(log.Contains("No item of ball type Silver"));
    const uint32_t next = engine::Random::NextUInt32();
    engine::Random::Seed(7);
    EXPECT_EQ(engine::Random::NextUInt32(), next);
}

// The plus is put in front of the value whatever its sign, so -2 shows as "+-2". Underscores in
// skill names become spaces, each boost ends with a line feed, and an item without boosts gives an
// empty string.
TEST_F(ItemDatabaseTest, BoostTextIsOneWhiteLinePerBoostWithAPlusAlways) {
    Load(
        "0,ArmSleeves,Ruby,Sleeve,Three_Point_Shooting +3,Speed -2\n"
        "1,Shoes,Gold,Plain");
    EXPECT_EQ(database->GetGameItemByID(0)->GetSkillBoostsString(),
              "<color=\"white\">+3 Three Point Shooting</color>\n"
              "<color=\"white\">+-2 Speed</color>\n");
    EXPECT_EQ(database->GetGameItemByID(1)->GetSkillBoostsString(), "");
}

TEST(ItemDatabaseShippedFile, LoadsAllItemsWithEveryTypeAndRarityFromTheConfiguredFile) {
    GameSceneOptions options =
        testing::PlayScene::Options(Config::WithPositions(Config::UniformBasketballPositions()));
    // With the first frame left to run by itself, the uninitialised state checked below could not
    // be seen.
    options.runFirstFrame = false;
    testing::PlayScene play(std::move(options));
    ItemDatabase* database = &play.Context().Items();
    EXPECT_FALSE(database->IsInitialized());
    // The catalogue is built in the first frame, once every system exists.
    play.Scene().Scene().Tick(0.1f);
    ASSERT_TRUE(database->IsInitialized());

    // Other systems speak in the first frame too; reading the file again shows it says nothing.
    engine::LogCapture log;
    EXPECT_TRUE(database->InitializeItemDatabase().Complete());
    // The text after << is evaluated only when the check fails, so the first line is not read
    // while the log is empty.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
    const auto& items = database->GetGameItems();
    ASSERT_EQ(items.size(), 48u);
    // Collects the distinct pairs of item type and ball type; duplicates collapse in the set.
    std::set<std::pair<ItemType, BallType>> kinds;
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].GetItemID(), static_cast<int>(i));
        EXPECT_THAT(items[i].GetSkillBoosts(), ::testing::Not(IsEmpty())) << items[i].GetItemName();
        kinds.emplace(items[i].GetItemType(), items[i].GetBallType());
    }
    // The set can reach types times ball types only if no combination is missing.
    EXPECT_EQ(kinds.size(), static_cast<size_t>(kItemTypeCount * kBallTypeCount));
    // Casting the counter relies on the ball types being numbered from 0 without gaps.
    for (int rarity = 0; rarity < kBallTypeCount; ++rarity) {
        EXPECT_NE(database->DecideReward(static_cast<BallType>(rarity)), nullptr);
    }
}

// A missing file is reported through the return value and the log, both naming the path, and
// leaves no items.
TEST(ItemDatabaseShippedFile, MissingItemFileLeavesAnEmptyCatalogueAndSaysWhich) {
    Config config = Config::WithPositions(Config::UniformBasketballPositions());
    config.ItemFile = "Data/no_such_items";
    testing::PlayScene play(std::move(config));
    ItemDatabase* database = &play.Context().Items();
    // Starts after the scene is built, so the message found below comes from the explicit call
    // that follows.
    engine::LogCapture log;
    const ItemFileReport report = database->InitializeItemDatabase();
    EXPECT_EQ(report.ItemCount, 0);
    EXPECT_THAT(report.Error, ::testing::HasSubstr("Data/no_such_items"));
    EXPECT_TRUE(log.Contains("Data/no_such_items"));
    EXPECT_THAT(database->GetGameItems(), IsEmpty());
}

}  // namespace
}  // namespace cw
