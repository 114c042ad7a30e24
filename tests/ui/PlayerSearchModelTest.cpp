/*
 * Runs the player search over a small league built by hand and checks which players it finds and
 * in what order. Each player has one letter as first name, so a result list reads as a short
 * string such as "HCFAGDBE". Tests open the model, choose filters or a sort column, search and
 * compare that string. The rest covers the limit on rows, the name search, opening a result and
 * picking two players to compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ConfigManager.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/Team.h"
#include "support/GameSceneFixture.h"
#include "ui/Navigation.h"
#include "ui/PlayerSearchModel.h"

namespace cw::testing {
namespace {

using Filter = PlayerSearchModel::Filter;

// One player of the small league: every skill at `rating` (so that is his rating), and one
// match with these totals.
struct LeaguePlayer {
    // Becomes the first name; the last name is "Test" for each player, so searching for "test"
    // finds everyone.
    const char* name;
    const char* position;
    int rating;
    int age;
    // A negative value means that no match is recorded, as for G. The other values are even, since
    // they are split into two-pointers.
    int points;
    int assists;
    int rebounds;
};

// Eight hand-made players on two teams; G has not played this season.
constexpr LeaguePlayer kLeague[] = {
    {"A", "Point Guard", 70, 25, 20, 8, 3},   {"B", "Point Guard", 55, 31, 8, 5, 2},
    {"C", "Shooting Guard", 80, 22, 24, 3, 4}, {"D", "Small Forward", 62, 35, 12, 2, 6},
    {"E", "Power Forward", 48, 28, 4, 1, 9},  {"F", "Center", 75, 40, 16, 1, 12},
    {"G", "Center", 66, 20, -1, 0, 0},        {"H", "Shooting Guard", 90, 33, 18, 4, 1},
};

class PlayerSearchModelTest : public ::testing::Test {
protected:
    // Players go to the two teams in turn: A, C, E, G to team 0 and B, D, F, H to team 1. The sort
    // test relies on this order for its ties. The teams are set straight into the league, without
    // ReadLeague or StartGame.
    PlayerSearchModelTest() {
        PlayerList rosters[2];
        int index = 0;
        for (const LeaguePlayer& entry : kLeague) {
            rosters[index % 2].push_back(MakePlayer(entry, index % 2));
            ++index;
        }
        play.League().SetTeams({std::make_shared<Team>(0, "Team 0", 60, rosters[0]),
                                std::make_shared<Team>(1, "Team 1", 60, rosters[1])},
                               0, {});
    }

    PlayerPtr MakePlayer(const LeaguePlayer& entry, int teamID) {
        const Position* position =
            play.Context().Configuration().GetCurrentConfig().PositionConfig.GetPosition(
                entry.position);
        EXPECT_NE(position, nullptr) << entry.position;
        auto player = std::make_shared<Player>(entry.name, "Test", *position, 60, teamID);
        std::vector<PlayerSkill> skills;
        // Keeps the kinds of skill the player was created with and replaces their ratings. With
        // equal skills the weighted rating must equal that value for any position, which the check
        // below confirms.
        for (const PlayerSkill& skill : player->GetSkills()) {
            skills.emplace_back(skill.GetSkill(), entry.rating);
        }
        player->SetSkills(std::move(skills));
        player->SetAge(entry.age);
        EXPECT_EQ(player->CalculateRatingForPosition(), entry.rating) << entry.name;
        if (entry.points >= 0) {
            // One match alone, so the season's means equal these totals. A's 20 points are
            // recorded as 10 two-pointers made.
            player->GetLatestSeason()->UpdateMatch(1, {{Stat::Minutes, 30},
                                                       {Stat::TwoPointersMade, entry.points / 2},
                                                       {Stat::TwoPointersPoints, entry.points},
                                                       {Stat::Assists, entry.assists},
                                                       {Stat::Rebounds, entry.rebounds}});
        }
        return player;
    }

    // Looks the option up by its text, so tests do not depend on its place in the list. An unknown
    // text stops here, before an index past the end could be selected.
    void Choose(Filter filter, const std::string& text) {
        const auto& options = model->GetSelector(filter).options;
        const auto found = std::find(options.begin(), options.end(), text);
        ASSERT_NE(found, options.end()) << text;
        model->Select(filter, static_cast<size_t>(found - options.begin()));
    }

    // Joins the first names in the order of the rows, so one comparison covers both who was found
    // and how they are sorted.
    std::string Found() const {
        std::string names;
        for (const auto& row : model->Results()) {
            names += row.player->GetFirstName();
        }
        return names;
    }

    PlayScene play{PlayConfig(4, 1, std::make_shared<ScriptedSimulator>())};
    // Held by pointer so that a test can replace it with a fresh model between cases.
    std::unique_ptr<PlayerSearchModel> model =
        std::make_unique<PlayerSearchModel>(play.Scene().Context());
};

TEST_F(PlayerSearchModelTest, FiltersKeepThePlayersThatPassEveryOneBestRatedFirst) {
    // By rating the order is H 90, C 80, F 75, A 70, G 66, D 62, B 55, E 48, and each result is a
    // part of it. Stat inputs are minimums that include their value: 12 points keeps D, who has
    // exactly 12. With 4.5 assists A (8) and B (5) pass, while H misses with 4.
    const struct {
        const char* name;
        std::vector<std::pair<Filter, std::string>> choices;
        std::string input1, input2;
        std::string found;
    } cases[] = {
        {"nothing chosen", {}, "", "", "HCFAGDBE"},
        {"position", {{Filter::Position, "Point Guard"}}, "", "", "AB"},
        {"rating range", {{Filter::OverallMinimum, "60"}, {Filter::OverallMaximum, "75"}}, "", "",
         "FAGD"},
        {"rating bounds are inclusive", {{Filter::OverallMinimum, "62"}, {Filter::OverallMaximum, "62"}},
         "", "", "D"},
        {"age range", {{Filter::AgeMinimum, "30"}, {Filter::AgeMaximum, "40"}}, "", "", "HFDB"},
        {"minimum age only", {{Filter::AgeMinimum, "33"}}, "", "", "HFD"},
        {"points", {{Filter::Stat1, "points"}}, "12", "", "HCFAD"},
        {"points and rebounds",
         {{Filter::Stat1, "points"}, {Filter::Stat2, "rebounds"}}, "10", "5", "FD"},
        {"a decimal threshold", {{Filter::Stat1, "assists"}}, "4.5", "", "AB"},
        {"an empty input filters nothing", {{Filter::Stat1, "assists"}}, "", "", "HCFAGDBE"},
        {"text that is no number filters nothing", {{Filter::Stat1, "assists"}}, "lots", "",
         "HCFAGDBE"},
        {"a number beside the first option is ignored", {}, "99", "99", "HCFAGDBE"},
        {"position and rating", {{Filter::Position, "Center"}, {Filter::OverallMinimum, "70"}}, "",
         "", "F"},
        {"nothing found", {{Filter::Position, "Center"}, {Filter::Stat1, "assists"}}, "3", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each row, so no choice or input carries over from the row before.
        model = std::make_unique<PlayerSearchModel>(play.Scene().Context());
        // Opening comes before the choices because it sets the maxima itself and would undo one
        // chosen earlier.
        model->Open();
        for (const auto& [filter, text] : c.choices) {
            Choose(filter, text);
        }
        model->SetStatInput(1, c.input1);
        model->SetStatInput(2, c.input2);
        model->SearchPlayers();
        EXPECT_EQ(Found(), c.found);
        EXPECT_EQ(model->NoPlayersFoundShown(), c.found.empty());
    }
}

TEST_F(PlayerSearchModelTest, OpeningSetsTheMaximaToTheirLastOptionAndListsEveryone) {
    model->Open();
    EXPECT_EQ(model->GetSelector(Filter::OverallMaximum).Text(), "99");
    EXPECT_EQ(model->GetSelector(Filter::AgeMaximum).Text(),
              std::to_string(PlayerSearchModel::kMaxAgeOption));
    EXPECT_EQ(model->GetSelector(Filter::Position).selected, 0u);
    ASSERT_EQ(model->Results().size(), 8u);
    const auto& best = model->Results().front();
    EXPECT_EQ(best.title, "H Test <size=75%>(Shooting Guard)");
    // The order is rating, age, points, assists, rebounds.
    EXPECT_EQ(best.stats, (std::vector<float>{90, 33, 18, 4, 1}));
    // A player without a match this season shows means of 0.
    const auto& unplayed = model->Results()[4];
    EXPECT_EQ(unplayed.player->GetFirstName(), "G");
    EXPECT_EQ(unplayed.stats, (std::vector<float>{66, 20, 0, 0, 0}));
}

TEST_F(PlayerSearchModelTest, ALongListShowsTheTwentyBestRated) {
    PlayerList many;
    for (int i = 0; i < 35; ++i) {
        // Ratings run from 40 to 74, weakest first, so keeping the first twenty of the roster
        // would give the wrong ones.
        many.push_back(MakePlayer({"P", "Center", 40 + i, 25, 2, 0, 0}, 0));
    }
    play.League().SetTeams({std::make_shared<Team>(0, "Team 0", 60, many)}, 0, {});
    model->Open();
    ASSERT_EQ(model->Results().size(), PlayerSearchModel::kResultRows);
    EXPECT_EQ(model->Results().front().stats[0], 74.0f);
    // The twentieth best is 74 - 19 = 55.
    EXPECT_EQ(model->Results().back().stats[0], 55.0f);
}

TEST_F(PlayerSearchModelTest, PressingAResultOpensThatPlayer) {
    model->Open();
    model->PressResult(2);
    Navigation& navigator = play.Scene().Navigator();
    EXPECT_EQ(navigator.GetTopCanvas(), navigator.GetCanvas(CanvasKey::Player));
    // Spaces around a number are dropped, but the whole text must be a number: "2,5" gives 0, not
    // the 2 before the comma.
    EXPECT_FLOAT_EQ(PlayerSearchModel::ParseInput(" 2.5 "), 2.5f);
    EXPECT_FLOAT_EQ(PlayerSearchModel::ParseInput("2,5"), 0.0f);
}

TEST_F(PlayerSearchModelTest, TheNameSearchKeepsMatchingNamesWhateverTheirCase) {
    // The input is trimmed and may match any stretch of the full name, so " C TE " finds "C Test".
    // An input of spaces counts as empty and filters nothing.
    const struct {
        const char* input;
        std::string found;
    } cases[] = {
        {"", "HCFAGDBE"},      {"   ", "HCFAGDBE"}, {"test", "HCFAGDBE"},
        {"h test", "H"},       {" C TE ", "C"},    {"zzz", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        model->SetNameInput(c.input);
        model->SearchPlayers();
        EXPECT_EQ(Found(), c.found);
        EXPECT_EQ(model->NoPlayersFoundShown(), c.found.empty());
    }
}

TEST_F(PlayerSearchModelTest, ResultsSortByEveryColumnBeforeTheBestTwentyAreKept) {
    model->Open();
    // `first` is the order after one press on the column, `second` after another. Equal players
    // keep the league's order both ways, so `second` is not always `first` reversed: E and F, with
    // one assist each, stay E before F. Positions sort by full name, which puts Point Guard (A, B)
    // before Power Forward (E); their abbreviations would sort the other way.
    const struct {
        int column;
        std::string first;
        std::string second;
    } cases[] = {
        // Texts sort from A, figures highest first; ties keep the league's order, which is
        // "Team 0" (A C E G) then "Team 1" (B D F H).
        {PlayerSearchModel::kName, "ABCDEFGH", "HGFEDCBA"},
        {PlayerSearchModel::kTeam, "ACEGBDFH", "BDFHACEG"},
        {PlayerSearchModel::kPosition, "GFABECHD", "DCHEABGF"},
        {PlayerSearchModel::kRating, "HCFAGDBE", "EBDGAFCH"},
        {PlayerSearchModel::kAge, "FDHBEACG", "GCAEBHDF"},
        {PlayerSearchModel::kPoints, "CAHFDBEG", "GEBDFHAC"},
        {PlayerSearchModel::kAssists, "ABHCDEFG", "GEFDCHBA"},
        {PlayerSearchModel::kRebounds, "FEDCABHG", "GHBACDEF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // Sorts by a different column first, so the next press counts as a first press on the
        // column and not as a reversal.
        model->PressSort(c.column == PlayerSearchModel::kAge ? PlayerSearchModel::kName
                                                             : PlayerSearchModel::kAge);
        model->PressSort(c.column);
        EXPECT_EQ(Found(), c.first);
        EXPECT_EQ(model->Table().sortColumn, c.column);
        model->PressSort(c.column);
        EXPECT_EQ(Found(), c.second);
    }
    // The table shows what the rows hold.
    model->PressSort(PlayerSearchModel::kRating);
    const StoryTable table = model->Table();
    ASSERT_EQ(table.rows.size(), 8u);
    // The table shortens the position to "SG" and gives the means one decimal, while rating and
    // age stay whole numbers.
    EXPECT_EQ(table.rows[0].cells,
              (std::vector<std::string>{"H Test", "Team 1", "SG", "90", "33", "18.0", "4.0", "1.0"}));
}

TEST_F(PlayerSearchModelTest, TwoPicksAfterTheCompareControlOpenTheComparison) {
    model->Open();
    Navigation& navigator = play.Scene().Navigator();
    model->PressCompare();
    EXPECT_TRUE(model->IsPickingToCompare());
    EXPECT_EQ(model->ComparePrompt(), "Pick the first player to compare");
    // While picking, a press on a row chooses that player instead of opening his screen. Row 1 is
    // C, the second best rated.
    model->PressResult(1);
    EXPECT_EQ(model->FirstToCompare(), model->Results()[1].player);
    EXPECT_TRUE(model->Table().rows[1].marked);
    EXPECT_EQ(model->ComparePrompt(), "Pick a player to compare with C Test");
    // The same player again is no pair.
    model->PressResult(1);
    // The first pick stays and the model goes on waiting for a different player.
    EXPECT_TRUE(model->IsPickingToCompare());
    EXPECT_NE(navigator.GetTopCanvas(), navigator.GetCanvas(CanvasKey::Compare));
    model->PressResult(0);
    EXPECT_EQ(navigator.GetTopCanvas(), navigator.GetCanvas(CanvasKey::Compare));
    EXPECT_FALSE(model->IsPickingToCompare());
    EXPECT_EQ(model->ComparePrompt(), "");
    // A second press on the control gives the picking up.
    model->PressCompare();
    // Makes a first pick, so that giving up has something to clear.
    model->PressResult(2);
    model->PressCompare();
    EXPECT_FALSE(model->IsPickingToCompare());
    EXPECT_EQ(model->FirstToCompare(), nullptr);
}

}  // namespace
}  // namespace cw::testing
