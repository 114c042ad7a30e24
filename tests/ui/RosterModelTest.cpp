/*
 * Tests the roster table: the text in its cells, its sort order and the opening of a player from a
 * row. A fixed set of six players is turned into real players with skills, contracts and match
 * statistics, and forms the only team of the league. Tests hand that team to the model, press
 * columns or rows, and compare the result with figures worked out from the set. Sort orders are
 * written as strings of first-name initials.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ConfigManager.h"
#include "model/Contract.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/Team.h"
#include "support/GameSceneFixture.h"
#include "ui/Navigation.h"
#include "ui/RosterModel.h"

namespace cw::testing {
namespace {

// One player of the roster: every skill at `rating`, a contract, and (unless points is -1) one
// match with these totals.
struct RosterPlayer {
    const char* name;
    // Has to be a position name the configuration knows, since the player is built from the
    // position found under it.
    const char* position;
    int rating;
    int age;
    int salary;
    int years;
    int points;
    int rebounds;
    int assists;
};

// The initials are all different, so a string of them identifies an order. The sequence matters
// too, because sorting falls back on it among equals: Eve and Gus share a position and a contract
// length, Ann and Bob a position.
constexpr RosterPlayer kRoster[] = {
    {"Dee", "Small Forward", 62, 35, 4'000'000, 1, 12, 6, 2},
    {"Ann", "Point Guard", 70, 25, 9'000'000, 3, 20, 3, 8},
    {"Eve", "Center", 75, 40, 12'000'000, 2, 16, 12, 1},
    {"Bob", "Point Guard", 55, 31, 1'500'000, 5, 8, 2, 5},
    {"Cal", "Shooting Guard", 80, 22, 20'000'000, 4, 24, 4, 3},
    {"Gus", "Center", 66, 20, 900'000, 2, -1, 0, 0},
};

class RosterModelTest : public ::testing::Test {
protected:
    RosterModelTest() {
        PlayerList players;
        for (const RosterPlayer& entry : kRoster) {
            players.push_back(MakePlayer(entry));
        }
        // The players are passed in the order of the table above, which becomes the roster order
        // that ties rely on.
        team = std::make_shared<Team>(0, "Team 0", 60, players);
        play.League().SetTeams({team}, 0, {});
    }

    PlayerPtr MakePlayer(const RosterPlayer& entry) {
        const Position* position =
            play.Context().Configuration().GetCurrentConfig().PositionConfig.GetPosition(
                entry.position);
        EXPECT_NE(position, nullptr) << entry.position;
        auto player = std::make_shared<Player>(entry.name, "Test", *position, 60, 0);
        std::vector<PlayerSkill> skills;
        // Keeps each skill the player was created with and replaces only its value. With every
        // skill equal, the overall rating comes out as that value, as in the 75 shown for Eve.
        for (const PlayerSkill& skill : player->GetSkills()) {
            skills.emplace_back(skill.GetSkill(), entry.rating);
        }
        player->SetSkills(std::move(skills));
        player->SetAge(entry.age);
        Contract contract;
        contract.SetNewContract(entry.salary, entry.years);
        player->SetContract(contract);
        // Skipping both updates leaves the season without a match, which is the case the zero
        // means are tested with.
        if (entry.points >= 0) {
            player->GetLatestSeason()->UpdateMatch(1, {{Stat::Minutes, 30},
                                                       {Stat::TwoPointersMade, entry.points / 2},
                                                       {Stat::TwoPointersPoints, entry.points},
                                                       {Stat::Assists, entry.assists},
                                                       {Stat::Rebounds, entry.rebounds}});
            // A second match, so the means are halves and not the totals.
            player->GetLatestSeason()->UpdateMatch(2, {{Stat::Minutes, 10}, {Stat::Rebounds, 1}});
        }
        return player;
    }

    // Reduces the shown rows to initials from top to bottom, so a whole order can be compared as
    // one string such as "CEAGDB".
    std::string Order() const {
        std::string names;
        for (const PlayerPtr& player : model.ShownPlayers()) {
            names += player->GetFirstName().substr(0, 1);
        }
        return names;
    }

    PlayScene play{PlayConfig(4, 1, std::make_shared<ScriptedSimulator>())};
    TeamPtr team;
    RosterModel model{play.Scene().Context()};
};

TEST_F(RosterModelTest, EveryColumnShowsItsFigureAndTheSeasonsMeansPerGame) {
    model.SetTeam(team);
    const StoryTable& table = model.Table();
    ASSERT_EQ(table.columns.size(), static_cast<size_t>(RosterModel::kColumnCount));
    EXPECT_EQ(table.columns, (std::vector<std::string>{"Player", "Pos", "OVR", "Age", "Salary",
                                                       "Yrs", "PPG", "RPG", "APG"}));
    // Found by name because the row's index depends on the current sort.
    const auto row = std::find_if(table.rows.begin(), table.rows.end(), [](const StoryRow& r) {
        return r.player->GetFirstName() == "Eve";
    });
    ASSERT_NE(row, table.rows.end());
    // 16 points, 12 + 1 rebounds and 1 assist over two matches.
    EXPECT_EQ(row->cells, (std::vector<std::string>{"Eve Test", "C", "75", "40",
                                                    Extensions::ConvertToMonetaryString(12'000'000),
                                                    "2", "8.0", "6.5", "0.5"}));
    // A player without a match this season shows zeros in the same format.
    const auto idle = std::find_if(table.rows.begin(), table.rows.end(), [](const StoryRow& r) {
        return r.player->GetFirstName() == "Gus";
    });
    ASSERT_NE(idle, table.rows.end());
    // Points is the first of the last three columns, so the range from it to the end covers the
    // three means.
    EXPECT_EQ(std::vector<std::string>(idle->cells.begin() + RosterModel::kPoints, idle->cells.end()),
              (std::vector<std::string>{"0.0", "0.0", "0.0"}));
}

TEST_F(RosterModelTest, OpensByPositionAndSortsByEveryColumnBothWays) {
    model.SetTeam(team);
    // Position names from A, the roster's order kept among equals.
    EXPECT_EQ(Order(), "EGABCD");
    EXPECT_EQ(model.Table().sortColumn, RosterModel::kPosition);

    // The first press sorts text upwards and numbers downwards; the second reverses the direction
    // but not the ties. Years give B5 C4 A3 E2 G2 D1 and then D E G A C B, with Eve still ahead of
    // Gus, so the second string is not always the first one read backwards.
    const struct {
        int column;
        std::string first;   // the first press
        std::string second;  // the same column again
    } cases[] = {
        {RosterModel::kName, "ABCDEG", "GEDCBA"},
        {RosterModel::kPosition, "EGABCD", "DCABEG"},
        {RosterModel::kRating, "CEAGDB", "BDGAEC"},
        {RosterModel::kAge, "EDBACG", "GCABDE"},
        {RosterModel::kSalary, "CEADBG", "GBDAEC"},
        {RosterModel::kYears, "BCAEGD", "DEGACB"},
        {RosterModel::kPoints, "CAEDBG", "GBDEAC"},
        {RosterModel::kRebounds, "EDCABG", "GBACDE"},
        {RosterModel::kAssists, "ABCDEG", "GEDCBA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(model.Table().columns[static_cast<size_t>(c.column)]);
        model.SetTeam(team);
        // Start from a column of its own, so the first press is a fresh sort.
        model.PressSort(c.column == RosterModel::kAge ? RosterModel::kName : RosterModel::kAge);
        model.PressSort(c.column);
        EXPECT_EQ(Order(), c.first);
        EXPECT_EQ(model.Table().sortColumn, c.column);
        model.PressSort(c.column);
        EXPECT_EQ(Order(), c.second);
    }
    // Drawing the same team again (a trade, a signing) keeps the order the user chose.
    model.PressSort(RosterModel::kRating);
    model.SetTeam(team);
    EXPECT_EQ(model.Table().sortColumn, RosterModel::kRating);
    EXPECT_EQ(Order(), "CEAGDB");
    // A column that does not exist changes nothing.
    model.PressSort(RosterModel::kColumnCount);
    EXPECT_EQ(Order(), "CEAGDB");
}

TEST_F(RosterModelTest, ARowOpensItsPlayer) {
    model.SetTeam(team);
    model.PressSort(RosterModel::kRating);
    model.PressRow(0);
    // The table has six rows, so this index is out of range. The press has to be harmless and
    // leave the player opened by the previous one on top.
    model.PressRow(99);
    Navigation& navigator = play.Scene().Navigator();
    EXPECT_EQ(navigator.GetTopCanvas(), navigator.GetCanvas(CanvasKey::Player));
}

}  // namespace
}  // namespace cw::testing
