/*
 * Checks how a starting lineup is chosen and how playing time is shared out. A lineup holds one
 * player ID per position, with an empty string for a free slot. Players are chosen by rating with
 * random noise or by planned minutes, so those cases repeat the draw and check either a certain
 * outcome or a count. The minutes cases split the 48 minutes of a position by rating.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "model/Player.h"
#include "model/RecordsFixture.h"
#include "model/StartingLineup.h"

namespace cw {
namespace {

using ::testing::ElementsAre;
using testing::MakePlayer;

class LineupTest : public ::testing::Test {
protected:
    // No test uses it by name; as a member it lasts for the whole test.
    testing::RecordsScene records;
};

TEST_F(LineupTest, NewLineupIsFiveEmptySlots) {
    EXPECT_THAT(StartingLineup().GetStartingLineup(), ElementsAre("", "", "", "", ""));
}

TEST_F(LineupTest, GetStartingLineupOrderIsPowerSmallShootingPointCenter) {
    StartingLineup lineup;
    // The calls come in another order than the slots are read, so the result shows the fixed slot
    // order and not the order of setting.
    lineup.SetPosition("pg", "Point Guard");
    lineup.SetPosition("sg", "Shooting Guard");
    lineup.SetPosition("sf", "Small Forward");
    lineup.SetPosition("pf", "Power Forward");
    lineup.SetPosition("c", "Center");
    EXPECT_THAT(lineup.GetStartingLineup(), ElementsAre("pf", "sf", "sg", "pg", "c"));
}

TEST_F(LineupTest, SetPositionNeedsTheExactPositionName) {
    StartingLineup lineup;
    // A partial name, wrong case, a trailing space and an empty name are each ignored and leave
    // the slots as they were.
    for (const char* name : {"Guard", "center", "Point Guard ", ""}) {
        lineup.SetPosition("x", name);
    }
    EXPECT_THAT(lineup.GetStartingLineup(), ElementsAre("", "", "", "", ""));
}

TEST_F(LineupTest, RatingChoiceTakesTheClearlyBestOfEachPosition) {
    // 80 x 0.9 beats 60 x 1.1, so the noise can never overturn these gaps.
    const PlayerList roster = {MakePlayer("Point Guard", 60),    MakePlayer("Point Guard", 80),
                               MakePlayer("Shooting Guard", 75), MakePlayer("Small Forward", 70),
                               MakePlayer("Power Forward", 50),  MakePlayer("Power Forward", 72),
                               MakePlayer("Center", 65)};
    // Each lineup draws new noise, so a single run could pass by luck.
    for (int draw = 0; draw < 50; ++draw) {
        const StartingLineup lineup(roster);
        EXPECT_THAT(lineup.GetStartingLineup(),
                    ElementsAre(roster[5]->GetPlayerID(), roster[3]->GetPlayerID(),
                                roster[2]->GetPlayerID(), roster[1]->GetPlayerID(),
                                roster[6]->GetPlayerID()));
    }
}

TEST_F(LineupTest, RatingNoiseLetsANearEqualPlayerStartSometimes) {
    const PlayerList roster = {MakePlayer("Center", 70), MakePlayer("Center", 68)};
    std::map<std::string, int> starts;
    for (int draw = 0; draw < 300; ++draw) {
        ++starts[StartingLineup::GetBestPlayerFromPosition(roster, "Center")->GetPlayerID()];
    }
    EXPECT_GT(starts[roster[0]->GetPlayerID()], starts[roster[1]->GetPlayerID()]);
    // With noise from 0.9 to 1.1 the 68 can reach 74.8 while the 70 can fall to 63, so the weaker
    // center must win a fair part of the 300 draws.
    EXPECT_GT(starts[roster[1]->GetPlayerID()], 30);
}

TEST_F(LineupTest, AMissingPositionGoesToTheBestPlayerNotAlreadyInASlot) {
    // No center. The point guard and power forward slots are clear-cut, so the bench is the
    // 50-rated guard and the 60-rated forward; the forward fills the center slot, whichever way
    // the lineup is chosen, and nobody holds two slots.
    const PlayerList roster = {
        MakePlayer("Point Guard", 50, 0, 0),     MakePlayer("Point Guard", 65, 0, 38),
        MakePlayer("Shooting Guard", 70, 0, 48), MakePlayer("Small Forward", 50, 0, 48),
        MakePlayer("Power Forward", 80, 0, 48),  MakePlayer("Power Forward", 60, 0, 0)};
    for (LineupChoice choice : {LineupChoice::ByRating, LineupChoice::ByMinutes}) {
        for (int draw = 0; draw < 20; ++draw) {
            const StartingLineup lineup(roster, choice);
            const std::vector<std::string> ids = lineup.GetStartingLineup();
            EXPECT_EQ(ids[4], roster[5]->GetPlayerID());
            // A player in two slots would repeat an ID and shrink the set below five.
            EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 5u);
        }
    }
}

TEST_F(LineupTest, APositionIsLeftEmptyWhenEveryPlayerHoldsASlot) {
    // The spare players fill the missing slots in the order the lineup fills them (point guard,
    // shooting guard, center, small forward, power forward), the earlier entry on equal ratings.
    struct Case {
        PlayerList roster;
        std::vector<int> expected;  // roster entry per slot, -1 for empty
    };
    // In the first case four players fill their own positions and nobody is left for center. In
    // the second, entry 0 takes point guard, by rating because 80 x 0.9 = 72 still beats 55 x 1.1
    // = 60.5, and by minutes as the first listed. Entry 1 then goes to shooting guard and entry 2
    // to center, which leaves both forward slots empty.
    const std::vector<Case> cases = {
        {{MakePlayer("Point Guard", 50), MakePlayer("Shooting Guard", 70),
          MakePlayer("Small Forward", 50), MakePlayer("Power Forward", 80)},
         {3, 2, 1, 0, -1}},
        {{MakePlayer("Point Guard", 80), MakePlayer("Point Guard", 55),
          MakePlayer("Point Guard", 55)},
         {-1, -1, 1, 0, 2}},
    };
    for (const Case& c : cases) {
        for (LineupChoice choice : {LineupChoice::ByRating, LineupChoice::ByMinutes}) {
            const std::vector<std::string> ids =
                StartingLineup(c.roster, choice).GetStartingLineup();
            for (size_t slot = 0; slot < ids.size(); ++slot) {
                const int entry = c.expected[slot];
                // The sign is tested before the cast, which would turn -1 into a huge index.
                EXPECT_EQ(ids[slot],
                          entry < 0 ? "" : c.roster[static_cast<size_t>(entry)]->GetPlayerID())
                    << "slot " << slot;
            }
        }
    }
}

TEST_F(LineupTest, EmptyRosterGivesEmptySlots) {
    EXPECT_THAT(StartingLineup(PlayerList{}).GetStartingLineup(), ElementsAre("", "", "", "", ""));
    EXPECT_THAT(StartingLineup(PlayerList{}, LineupChoice::ByMinutes).GetStartingLineup(),
                ElementsAre("", "", "", "", ""));
}

TEST_F(LineupTest, MinutesChoiceFollowsPlannedMinutes) {
    const PlayerList roster = {MakePlayer("Point Guard", 90, 0, 36),
                               MakePlayer("Point Guard", 40, 0, 12),
                               MakePlayer("Point Guard", 99, 0, 0)};
    // Drawing in proportion to 36 and 12 minutes gives about 300 and 100 starts in 400, and the
    // limits below leave room for chance. The third player has the best rating but no minutes, so
    // he must never start.
    std::map<std::string, int> starts;
    for (int draw = 0; draw < 400; ++draw) {
        ++starts[StartingLineup::ChoosePlayerWithMinutes(roster, "Point Guard")->GetPlayerID()];
    }
    EXPECT_EQ(starts[roster[2]->GetPlayerID()], 0);
    EXPECT_GT(starts[roster[0]->GetPlayerID()], 250);
    EXPECT_GT(starts[roster[1]->GetPlayerID()], 60);
}

TEST_F(LineupTest, MinutesChoiceWithoutMinutesTakesTheFirstOfThePosition) {
    const PlayerList roster = {MakePlayer("Center", 40), MakePlayer("Point Guard", 90),
                               MakePlayer("Point Guard", 95), MakePlayer("Point Guard", 99)};
    // With no minutes there are no weights to draw by, so the first point guard is taken although
    // better rated ones follow. Repeating the draw shows that chance plays no part.
    for (int draw = 0; draw < 20; ++draw) {
        EXPECT_EQ(StartingLineup::ChoosePlayerWithMinutes(roster, "Point Guard"), roster[1]);
    }
}

TEST_F(LineupTest, MinutesSharesOfFortyEightAddUpExactly) {
    struct Case {
        std::vector<int> ratings;
        std::vector<int> minutes;
    };
    // A share is 48 x rating / sum, cut to a whole number, and the minutes left over go to the
    // best rated player, the first one on a tie. For 10 and 90 that is 4.8 and 43.2, cut to 4 and
    // 43, and the last minute makes 44.
    const std::vector<Case> cases = {
        {{60, 70, 70}, {14, 18, 16}},  // the first 70 gets the 2 left over
        {{55}, {48}},
        {{30, 30, 30}, {16, 16, 16}},
        {{10, 90}, {4, 44}},
        // All rated 0: no shares, so the first player takes the whole position.
        {{0, 0}, {48, 0}},
    };
    for (const Case& c : cases) {
        PlayerList players;
        for (int rating : c.ratings) {
            // Everyone starts with 7 minutes, so an old value that is not overwritten shows up,
            // above all where 0 is expected.
            players.push_back(MakePlayer("Small Forward", rating, 0, 7));
        }
        StartingLineup::AssignMinutesPerPosition(players);
        std::vector<int> minutes;
        for (const PlayerPtr& player : players) {
            minutes.push_back(player->GetMinutes());
        }
        EXPECT_EQ(minutes, c.minutes) << ::testing::PrintToString(c.ratings);
    }
}

TEST_F(LineupTest, MinutesShareIsLogged) {
    engine::LogCapture log;
    // 60 and 140 out of 200 give 0.3 and 0.7; the rating above 100 is not cut off.
    const PlayerList players = {MakePlayer("Center", 60), MakePlayer("Center", 140)};
    StartingLineup::AssignMinutesPerPosition(players);
    EXPECT_TRUE(
        log.Contains("Test Center on position Center has a rating of 60, so has a share of 0.3"));
    EXPECT_TRUE(
        log.Contains("Test Center on position Center has a rating of 140, so has a share of 0.7"));
}

TEST_F(LineupTest, AutoAssignGivesEveryPositionFortyEightMinutes) {
    PlayerList roster;
    const std::vector<std::string> positions = {"Point Guard", "Shooting Guard", "Small Forward",
                                                "Power Forward", "Center"};
    for (size_t i = 0; i < positions.size(); ++i) {
        // The smallest share is 45 x 48 / (45 + 61 + 77), about 11.8, so each player must end up
        // with some minutes.
        for (int rating : {45, 61, 77}) {
            roster.push_back(MakePlayer(positions[i], rating + static_cast<int>(i)));
        }
    }
    StartingLineup::AutoAssignMinutes(roster);
    std::map<std::string, int> perPosition;
    for (const PlayerPtr& player : roster) {
        perPosition[player->GetPosition()] += player->GetMinutes();
        EXPECT_GT(player->GetMinutes(), 0);
    }
    for (const std::string& position : positions) {
        EXPECT_EQ(perPosition[position], 48) << position;
    }
}

}  // namespace
}  // namespace cw
