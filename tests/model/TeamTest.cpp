/*
 * Exercises teams end to end: rosters, lineups, seeds, matchdays, contracts and trade offers. A
 * test builds its teams, then either calls them directly or raises one of the static league events
 * and checks how the living teams react. Those events are shared by all teams alive at that
 * moment, which is why some tests keep a second team as a bystander and others compare listener
 * counts with a baseline. Log captures are opened after the setup, so their counts cover just the
 * calls under test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/Log.h"
#include "model/Contract.h"
#include "model/Player.h"
#include "model/RecordsFixture.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "offseason/FreeAgents.h"
#include "offseason/TradeOffer.h"
#include "season/LeagueSystem.h"

namespace cw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::MakePlayer;

class TeamTest : public ::testing::Test {
protected:
    // The list is moved into the team, but its entries are shared pointers. A test that keeps its
    // own copy of the list therefore sees the changes the team makes to the same players.
    TeamPtr MakeTeam(int id, PlayerList players = {}) {
        return std::make_shared<Team>(id, "Team " + std::to_string(id), 60, std::move(players));
    }

    // Supplies the configuration from which a team derives its calendar weeks. A team built
    // without such a scene has no free weeks at all.
    testing::RecordsScene records;
};

TEST_F(TeamTest, FullTeamStartsSeededByIDWithoutPicksOrRecord) {
    const TeamPtr team = MakeTeam(4, {MakePlayer("Center", 60, 4)});
    EXPECT_EQ(team->GetSeed(), 4);
    EXPECT_THAT(team->GetDraftPicks(), IsEmpty());
    // The lineup has five slots and an empty string marks a vacant one. Having a center on the
    // roster does not fill his slot; that takes a lineup generation or an explicit assignment.
    EXPECT_THAT(team->GetLineup(), ElementsAre("", "", "", "", ""));
    EXPECT_EQ(team->GetCurrentSeasonStats().GetRecord(), std::make_pair(0, 0));
    EXPECT_EQ(team->GetTeamLogo(), "Logos/4");
}

TEST_F(TeamTest, Abbreviations) {
    struct Case {
        const char* name;
        const char* abbreviation;
    };
    // The first character of each word is taken with its case unchanged, so "Port of Grey Gulls"
    // gives "PoGG". The last name begins with a two-byte UTF-8 letter, which must be copied whole;
    // taking one byte would leave invalid text. The hex escapes end correctly because the letters
    // after them are not hex digits.
    for (const Case& c : {Case{"Ashcombe", "A"}, Case{"Brackwater Muskrats", "BM"},
                          Case{"Port of Grey Gulls", "PoGG"}, Case{"", ""},
                          Case{"\xC3\x89lan Vital", "\xC3\x89V"}}) {
        EXPECT_EQ(Team(0, c.name).GetTeamAbbreviation(), c.abbreviation) << c.name;
    }
}

TEST_F(TeamTest, EmptyRosterHasRatingAndSalaryZero) {
    // With no players the average has a divisor of zero, so this case needs an answer of its own.
    const TeamPtr team = MakeTeam(0);
    EXPECT_EQ(team->GetAverageTeamRating(), 0);
    EXPECT_EQ(team->GetTotalSalaryAmount(), 0);
}

TEST_F(TeamTest, AverageRatingIsTruncatedAndSalariesAdd) {
    const PlayerList players = {MakePlayer("Center", 70), MakePlayer("Point Guard", 71)};
    players[0]->SetContract(Contract::WithTerms(5000000, 2));
    players[1]->SetContract(Contract::WithTerms(7250000, 1));
    const TeamPtr team = MakeTeam(0, players);
    // (70 + 71) / 2 is 70.5, and the fraction is dropped rather than rounded up to 71.
    EXPECT_EQ(team->GetAverageTeamRating(), 70);
    EXPECT_EQ(team->GetTotalSalaryAmount(), 12250000);
}

TEST_F(TeamTest, SeedIsThePlaceInTheGivenListOrZero) {
    const TeamPtr a = MakeTeam(0);
    const TeamPtr b = MakeTeam(1);
    const TeamPtr missing = MakeTeam(2);
    // Seeds count from one in list order, so b gets 1 and a gets 2 although their ids run the
    // other way.
    const TeamList standings = {b, a};
    for (const TeamPtr& team : {a, b, missing}) {
        team->SetSeed(standings, SeasonStage::Playoffs);
    }
    EXPECT_EQ(a->GetSeed(), 2);
    EXPECT_EQ(b->GetSeed(), 1);
    // This team started with seed 2, taken from its id. The zero shows that absence from the list
    // overwrites the old seed instead of leaving it in place.
    EXPECT_EQ(missing->GetSeed(), 0);
}

TEST_F(TeamTest, MatchdayTakenTwiceIsBookedTwice) {
    const TeamPtr team = MakeTeam(0);
    const size_t available = team->GetAvailableMatchdays().size();
    team->AddMatchdayAsTaken(5);
    team->AddMatchdayAsTaken(5);
    EXPECT_EQ(team->GetMatchdayCount(), 2);
    EXPECT_THAT(team->GetMatchdays(), ElementsAre(5, 5));
    // The first booking already removed week 5 from the free weeks. The second finds nothing to
    // remove, so the list is one shorter, not two.
    EXPECT_EQ(team->GetAvailableMatchdays().size(), available - 1);
    // A week outside the calendar is booked too, without touching the free weeks.
    team->AddMatchdayAsTaken(999);
    EXPECT_EQ(team->GetMatchdayCount(), 3);
    EXPECT_EQ(team->GetAvailableMatchdays().size(), available - 1);
}

TEST(TeamMatchdays, WeeksBelowTwoAndAHalfTimesTheGames) {
    struct Case {
        int games;
        int lastWeek;
    };
    // The last week is the largest whole number strictly below 2.5 times the games: 82 games give
    // 205 and so 204, 10 give 25 and so 24, and 1 gives 2.5 and so 2.
    for (const Case& c : {Case{82, 204}, Case{10, 24}, Case{1, 2}}) {
        Config config = testing::UniformConfig();
        config.GamesPerTeamInRegularSeason = c.games;
        // The scene must come before the team, which needs the altered configuration to get its
        // weeks.
        testing::RecordsScene records(config);
        const Team team(0, "Team", 50, {});
        ASSERT_EQ(team.GetAvailableMatchdays().size(), static_cast<size_t>(c.lastWeek));
        EXPECT_EQ(team.GetAvailableMatchdays().front(), 1);
        EXPECT_EQ(team.GetAvailableMatchdays().back(), c.lastWeek);
        EXPECT_EQ(team.GetMatchdayCount(), 0);
    }
}

TEST(TeamMatchdays, NoConfigurationGivesNoWeeksRatherThanACrash) {
    // A plain test is used here on purpose of scope: the fixture would bring a scene and with it a
    // configuration.
    const Team team(0, "Team", 50, {});
    EXPECT_THAT(team.GetAvailableMatchdays(), IsEmpty());
}

TEST_F(TeamTest, ExtendContractsTouchesOnlyOneYearContractsAndAboutSixtyPercent) {
    PlayerList players;
    for (int i = 0; i < 400; ++i) {
        players.push_back(MakePlayer("Center", 60));
        players.back()->SetContract(Contract::WithTerms(1000000, i % 4));  // 0, 1, 2, 3 years
    }
    const TeamPtr team = MakeTeam(0, players);
    // No team has id -1, so team 0 counts as computer-run. The 200 players with two or three years
    // left are more than enough to field a team, which leaves the 100 one-year contracts to chance
    // alone.
    team->ExtendContracts({}, SeasonStage::Playoffs, -1);
    int extended = 0;
    for (int i = 0; i < 400; ++i) {
        const Contract& contract = players[i]->GetContract();
        if (i % 4 != 1) {
            EXPECT_EQ(contract.GetYearsOnContract(), i % 4);
            // Contracts with zero, two or three years must come through with both their length and
            // their salary unchanged.
            EXPECT_EQ(contract.GetYearlySalary(), 1000000);
        } else if (contract.GetYearsOnContract() != 1) {
            ++extended;
            // An extension leaves two to four years, never one, so a length other than one is
            // enough to recognise it. The new salary lies within half to one and a half times the
            // old million.
            EXPECT_GE(contract.GetYearsOnContract(), 2);
            EXPECT_LE(contract.GetYearsOnContract(), 4);
            EXPECT_GE(contract.GetYearlySalary(), 500000);
            EXPECT_LE(contract.GetYearlySalary(), 1500000);
        } else {
            EXPECT_EQ(contract.GetYearlySalary(), 1000000);
        }
    }
    // For 100 independent draws at 60 percent the standard deviation is about 4.9, so both bounds
    // lie roughly three deviations from the expected 60. Narrower bounds would make the test fail
    // by chance more often.
    EXPECT_GE(extended, 45);  // of 100, expected 60
    EXPECT_LE(extended, 75);
}

// Without free agency of their own, the computer-run teams would otherwise drain over the seasons
// until one had nobody left to play its matches.
TEST_F(TeamTest, AComputerTeamThatCouldNotFieldATeamKeepsItsExpiringPlayers) {
    constexpr int kUserTeamID = 1;
    records.SetGameState(SeasonStage::RegularSeason, kUserTeamID);
    struct Case {
        int teamID;
        int staying;
        int expiring;
        int age;
        // How many of the first expiring players in roster order must be extended, and the
        // bounds of the total.
        int surelyExtended;
        int fewest;
        int most;
    };
    // A computer team is brought up to ten players before chance decides. With 6 staying, the
    // first 4 of 20 expiring players are certain and the other 16 are drawn, hence 4 to 20. Where
    // chance alone decides over 40 players, 24 extensions are expected with a deviation of about
    // 3.1, so 12 and 36 leave wide room.
    const std::vector<Case> cases = {
        {0, 0, 10, 30, 10, 10, 10},  // two players for each of the five positions
        {0, 6, 20, 30, 4, 4, 20},
        {0, 10, 40, 30, 0, 12, 36},                    // enough already: chance alone
        {0, 0, 40, FreeAgents::kAgeLimit, 0, 12, 36},  // too old to sign again
        {kUserTeamID, 0, 40, 30, 0, 12, 36},
        // From the retirement age nobody signs again, on any team and however short it is.
        {0, 0, 40, Player::kRetirementAge - 1, 0, 12, 36},
        {0, 0, 40, Player::kRetirementAge, 0, 0, 0},
        {0, 0, 40, 56, 0, 0, 0},
        {kUserTeamID, 0, 40, Player::kRetirementAge, 0, 0, 0},
    };
    for (const Case& c : cases) {
        PlayerList players;
        for (int i = 0; i < c.staying + c.expiring; ++i) {
            players.push_back(MakePlayer("Center", 60, c.teamID));
            // The staying players come first in the roster, so the expiring ones start at index
            // c.staying. The loop that counts extensions relies on this order.
            players.back()->SetContract(Contract::WithTerms(1000000, i < c.staying ? 3 : 1));
            players.back()->SetAge(c.age);
        }
        const TeamPtr team = MakeTeam(c.teamID, players);
        team->ExtendContracts({}, SeasonStage::Playoffs, kUserTeamID);
        int extended = 0;
        for (int i = c.staying; i < c.staying + c.expiring; ++i) {
            const bool wasExtended = players[i]->GetContract().GetYearsOnContract() > 1;
            extended += wasExtended ? 1 : 0;
            // The guarantee follows roster order, so it is checked player by player; the total
            // alone would not show who was kept.
            if (i - c.staying < c.surelyExtended) {
                EXPECT_TRUE(wasExtended) << "team " << c.teamID << ", player " << i;
            }
        }
        EXPECT_GE(extended, c.fewest) << "team " << c.teamID << " with " << c.staying;
        EXPECT_LE(extended, c.most) << "team " << c.teamID << " with " << c.staying;
    }
}

TEST_F(TeamTest, TradeOffersAreCollectedPicksFirst) {
    const PlayerList players = {MakePlayer("Center", 60), MakePlayer("Point Guard", 60)};
    const TeamPtr team = MakeTeam(0, players);
    const auto pick = std::make_shared<DraftPick>(1, 3);
    team->AddDraftPick(pick);
    EXPECT_THAT(team->GetAllTradeOffers(), IsEmpty());

    const auto forPlayer = std::make_shared<TradeOffer>(5);
    const auto forPick = std::make_shared<TradeOffer>(6);
    const auto secondForPlayer = std::make_shared<TradeOffer>(7);
    // The offers for the player are added before the one for the pick, so the expected order
    // cannot come from the time of arrival.
    players[1]->AddTradeOffer(forPlayer);
    players[1]->AddTradeOffer(secondForPlayer);
    pick->AddTradeOffer(forPick);
    const std::vector<TradeOfferEntry> offers = team->GetAllTradeOffers();
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(offers[0], TradeOfferEntry(forPick, pick->GetPickID()));
    EXPECT_EQ(offers[1], TradeOfferEntry(forPlayer, players[1]->GetPlayerID()));
    // Two offers on the same player stay separate entries and keep the order in which they were
    // added.
    EXPECT_EQ(offers[2], TradeOfferEntry(secondForPlayer, players[1]->GetPlayerID()));

    team->RemoveDraftPicksAndTradeOffers();
    EXPECT_THAT(team->GetDraftPicks(), IsEmpty());
    // Dropping the pick would remove just its own offer. The empty result also requires the two
    // offers on the player to be cleared.
    EXPECT_THAT(team->GetAllTradeOffers(), IsEmpty());
}

TEST_F(TeamTest, TradeAssetsArePicksThenPlayers) {
    const PlayerList players = {MakePlayer("Center", 60)};
    const TeamPtr team = MakeTeam(0, players);
    const auto pick = std::make_shared<DraftPick>(2, 9);
    team->AddDraftPick(pick);
    const std::vector<TradeablePtr> assets = team->GetTradeAssets();
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets[0]->GetTradeableID(), pick->GetPickID());
    EXPECT_EQ(assets[1]->GetTradeableID(), players[0]->GetPlayerID());
}

TEST_F(TeamTest, RemovingUnknownPlayersAndPicksOnlyWarns) {
    const TeamPtr team = MakeTeam(0, {MakePlayer("Center", 60)});
    team->AddDraftPick(std::make_shared<DraftPick>(1, 1));
    // The stranger has the same position and rating as the rostered player, so a removal that
    // matched on such traits instead of identity would drop the wrong man.
    const PlayerPtr stranger = MakePlayer("Center", 60);
    const auto strangePick = std::make_shared<DraftPick>(1, 2);
    engine::LogCapture log;
    team->RemovePlayer(stranger);
    team->RemoveDraftPick(strangePick);
    EXPECT_EQ(team->GetPlayersFromTeam().size(), 1u);
    EXPECT_EQ(team->GetDraftPicks().size(), 1u);
    EXPECT_TRUE(log.Contains("No player found with id " + stranger->GetPlayerID()));
    EXPECT_TRUE(log.Contains("No draft pick found with id " + strangePick->GetPickID()));
}

TEST_F(TeamTest, MissingPlayersAndPicksAreRefusedRatherThanStored) {
    const TeamPtr team = MakeTeam(0, {MakePlayer("Center", 60)});
    engine::LogCapture log;
    team->AddPlayer(nullptr);
    team->AddPlayer(nullptr, 3);
    team->RemovePlayer(nullptr);
    team->AddDraftPick(nullptr);
    team->RemoveDraftPick(nullptr);
    EXPECT_EQ(team->GetPlayersFromTeam().size(), 1u);
    EXPECT_THAT(team->GetDraftPicks(), IsEmpty());
    // Both ways of adding a player and the removal warn once each, which makes three; adding and
    // removing a pick make the two below.
    EXPECT_EQ(log.Count("No player given"), 3);
    EXPECT_EQ(log.Count("No draft pick given"), 2);
}

TEST_F(TeamTest, RemovePlayerRegeneratesTheLineupWithoutHim) {
    const PlayerList players = {MakePlayer("Center", 90), MakePlayer("Center", 40)};
    const TeamPtr team = MakeTeam(0, players);
    team->GenerateLineup();
    EXPECT_EQ(team->GetLineup()[4], players[0]->GetPlayerID());
    // No lineup is generated by hand after this call, so the new one checked below must come from
    // the removal itself.
    team->RemovePlayer(players[0]);
    EXPECT_THAT(team->GetPlayersFromTeam(), ElementsAre(players[1]));
    // He alone is left: he holds the center slot and no other.
    EXPECT_THAT(team->GetLineup(), ElementsAre("", "", "", "", players[1]->GetPlayerID()));
}

TEST_F(TeamTest, AddPlayerMovesHimWithoutANewLineup) {
    const TeamPtr team = MakeTeam(3);
    // He arrives with team id 8, so both his own id and the one in his latest season have to
    // change to 3.
    const PlayerPtr player = MakePlayer("Center", 60, 8);
    engine::LogCapture log;
    team->AddPlayer(player);
    EXPECT_TRUE(log.Contains("Player moved!"));
    EXPECT_EQ(player->GetTeamID(), 3);
    EXPECT_EQ(player->GetLatestSeason()->GetTeamID(), 3);
    EXPECT_THAT(team->GetLineup(), ElementsAre("", "", "", "", ""));
}

TEST_F(TeamTest, DraftedPlayerGetsARookieContractAndALineupPlace) {
    const TeamPtr team = MakeTeam(3);
    const PlayerPtr player = MakePlayer("Center", 60, -1);
    // Unlike the call with the player alone, this overload also hands out a contract and generates
    // a lineup.
    team->AddPlayer(player, 0);
    EXPECT_EQ(player->GetTeamID(), 3);
    EXPECT_EQ(player->GetContract().GetYearsOnContract(), 2);
    EXPECT_EQ(team->GetLineup()[4], player->GetPlayerID());
}

TEST_F(TeamTest, PlayersFromIDsKeepOrderAndLeaveGapsEmpty) {
    const PlayerList players = {MakePlayer("Center", 60), MakePlayer("Point Guard", 60)};
    const TeamPtr team = MakeTeam(0, players);
    engine::LogCapture log;
    // Results line up with the requested ids by index. A vacant slot and an unknown id both yield
    // null, so callers must check each entry before using it.
    const PlayerList found = team->GetPlayersFromIDs(
        {players[1]->GetPlayerID(), "", "not-on-roster", players[0]->GetPlayerID()});
    EXPECT_THAT(found, ElementsAre(players[1], nullptr, nullptr, players[0]));
    EXPECT_TRUE(log.Contains("No player found with id not-on-roster"));
}

TEST_F(TeamTest, LineupChangesAreAnnounced) {
    const PlayerList players = {MakePlayer("Center", 60), MakePlayer("Point Guard", 60)};
    const TeamPtr team = MakeTeam(0, players);
    std::vector<Team*> announced;
    // The callback writes to the list by reference, so the list is declared first and outlives the
    // subscription. Listening ends when this handle is destroyed.
    engine::Subscription listening =
        Team::OnLineupChanged.Subscribe([&](Team& changed) { announced.push_back(&changed); });
    engine::LogCapture log;

    // "Guard" names none of the five positions, so no slot changes, yet the call is still logged
    // and announced like a successful one.
    team->SetPositionInLineup(players[0], "Guard");
    EXPECT_THAT(team->GetLineup(), ElementsAre("", "", "", "", ""));
    team->SetPositionInLineup(players[0], "Shooting Guard");
    EXPECT_EQ(team->GetLineup()[2], players[0]->GetPlayerID());
    EXPECT_EQ(log.Count("Lineup changed"), 2);
    team->GenerateLineup();
    team->EmptyLineup();
    EXPECT_THAT(team->GetLineup(), ElementsAre("", "", "", "", ""));
    // Two assignments, one generation and one clearing give four announcements.
    EXPECT_EQ(announced.size(), 4u);
    EXPECT_EQ(announced.front(), team.get());
}

TEST_F(TeamTest, UsersTeamChoosesByMinutesOthersByRating) {
    records.SetGameState(SeasonStage::RegularSeason, 1);
    // The star has no planned minutes; only the user's team follows the plan.
    auto roster = [] {
        return PlayerList{MakePlayer("Center", 95, 0, 0), MakePlayer("Center", 40, 0, 48)};
    };
    // The roster is built twice so that the two teams share no player objects.
    const PlayerList computerPlayers = roster();
    const PlayerList userPlayers = roster();
    const TeamPtr computer = MakeTeam(0, computerPlayers);
    const TeamPtr user = MakeTeam(1, userPlayers);
    for (int draw = 0; draw < 20; ++draw) {
        computer->GenerateLineup();
        user->GenerateLineup();
        EXPECT_EQ(computer->GetLineup()[4], computerPlayers[0]->GetPlayerID());
        EXPECT_EQ(user->GetLineup()[4], userPlayers[1]->GetPlayerID());
    }
}

TEST_F(TeamTest, NewSeasonClearsRecordLineupAndMatchdays) {
    const TeamPtr team = MakeTeam(0, {MakePlayer("Center", 60)});
    team->GetCurrentSeasonStats().AddResult(100, 90);
    team->GenerateLineup();
    team->AddMatchdayAsTaken(1);
    // Listeners run before Raise returns, so the results can be checked at once. Record, lineup
    // and matchdays were all changed beforehand; otherwise the reset would have nothing to prove.
    GameManager::OnNewSeasonStarted.Raise();
    EXPECT_EQ(team->GetCurrentSeasonStats().GetRecord(), std::make_pair(0, 0));
    EXPECT_THAT(team->GetLineup(), ElementsAre("", "", "", "", ""));
    EXPECT_EQ(team->GetMatchdayCount(), 0);
    EXPECT_EQ(team->GetAvailableMatchdays().front(), 1);
}

TEST_F(TeamTest, ExpiredContractDropsThePlayerFromHisTeamOnly) {
    const PlayerPtr leaving = MakePlayer("Center", 60);
    const PlayerPtr staying = MakePlayer("Center", 60);
    const TeamPtr team = MakeTeam(0, {leaving, staying});
    const TeamPtr other = MakeTeam(1, {MakePlayer("Center", 60)});
    // Both teams hear the event, and the one without this player must leave its roster alone.
    Player::OnContractExpired.Raise(leaving);
    EXPECT_THAT(team->GetPlayersFromTeam(), ElementsAre(staying));
    EXPECT_EQ(other->GetPlayersFromTeam().size(), 1u);
}

TEST_F(TeamTest, RegularSeasonEndSeedsTheTeams) {
    const TeamPtr a = MakeTeam(0);
    const TeamPtr b = MakeTeam(1);
    LeagueSystem::OnRegularSeasonFinished.Raise({b, a}, SeasonStage::Playoffs);
    EXPECT_EQ(b->GetSeed(), 1);
    // This is the telling check: b already had seed 1 from its id, while a has to go from 0 to 2.
    EXPECT_EQ(a->GetSeed(), 2);
}

TEST_F(TeamTest, SubscriptionsAreMadeOnceAndEndWithTheTeam) {
    // Baselines are taken because other objects may already be listening; the checks below compare
    // differences, not absolute counts.
    const size_t seasonEnd = LeagueSystem::OnRegularSeasonFinished.ListenerCount();
    const size_t newSeason = GameManager::OnNewSeasonStarted.ListenerCount();
    const size_t expired = Player::OnContractExpired.ListenerCount();
    const size_t contractsDue = LeagueSystem::OnContractsDue.ListenerCount();
    {
        // A team made from just an id and a name does not subscribe to the season end.
        const Team nameOnly(7, "Name Only");
        EXPECT_EQ(LeagueSystem::OnRegularSeasonFinished.ListenerCount(), seasonEnd);
        TeamPtr team = MakeTeam(0);
        // The constructor has already subscribed the team, so two resets must replace those
        // subscriptions. Adding to them would make the team handle each event several times.
        team->ResetEventsFromLoad();
        team->ResetEventsFromLoad();
        EXPECT_EQ(LeagueSystem::OnRegularSeasonFinished.ListenerCount(), seasonEnd + 1);
        EXPECT_EQ(LeagueSystem::OnContractsDue.ListenerCount(), contractsDue + 1);
        EXPECT_EQ(GameManager::OnNewSeasonStarted.ListenerCount(), newSeason + 1);
        EXPECT_EQ(Player::OnContractExpired.ListenerCount(), expired + 1);
    }
    // Leaving the block released the last pointer to the team, and its destruction must take its
    // listeners along.
    EXPECT_EQ(LeagueSystem::OnRegularSeasonFinished.ListenerCount(), seasonEnd);
    EXPECT_EQ(GameManager::OnNewSeasonStarted.ListenerCount(), newSeason);
    EXPECT_EQ(Player::OnContractExpired.ListenerCount(), expired);
    EXPECT_EQ(LeagueSystem::OnContractsDue.ListenerCount(), contractsDue);
}

TEST_F(TeamTest, LoadedTeamSubscribesItselfAndItsPlayers) {
    const PlayerPtr player = std::make_shared<Player>();
    const auto team = std::make_shared<Team>();
    // The roster is written straight into the private field, as a load would leave it, so neither
    // constructor logic nor AddPlayer has run. The field is found by its name as text, so renaming
    // the member means changing this string too.
    testing::SetField(*team, "_players", PlayerList{player});
    EXPECT_FALSE(player->IsSubscribedToLeagueEvents());
    const size_t seasonEnd = LeagueSystem::OnRegularSeasonFinished.ListenerCount();
    const size_t contractsDue = LeagueSystem::OnContractsDue.ListenerCount();
    // After a load this call has to come before any league event is raised, since until then
    // neither the player nor the team is listening.
    team->ResetEventsFromLoad();
    EXPECT_TRUE(player->IsSubscribedToLeagueEvents());
    EXPECT_EQ(LeagueSystem::OnRegularSeasonFinished.ListenerCount(), seasonEnd + 1);
    EXPECT_EQ(LeagueSystem::OnContractsDue.ListenerCount(), contractsDue + 1);
}

}  // namespace
}  // namespace cw
