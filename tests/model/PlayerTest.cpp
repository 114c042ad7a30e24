/*
 * Exercises a player's life in the league: generation at a rating, scouting, drafting, contracts,
 * trades, the yearly turnover and career means. Most tests run in a scene with a test
 * configuration, because ratings and trade values are worked out from the current configuration.
 * Players react to static league events, so tests raise those events by hand and then read the
 * player's state or count what he raised in return. Random generation is seeded where a test
 * checks many draws.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <vector>

#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "model/ConfigFixture.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/RandomIDGenerator.h"
#include "offseason/DraftSystem.h"
#include "offseason/TradeOffer.h"
#include "season/Match.h"

namespace cw {
namespace {

using testing::ConfigScene;
using testing::TestConfig;

// GoogleTest builds a new fixture for each test, so a configuration or game state changed in one
// test does not carry over to the next through the scene.
class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() : _scene(TestConfig()) {}

    // The name must exist in the current configuration, because the result is dereferenced even
    // after a failed expectation. The lookup is made on each call, so it follows a configuration
    // that a test has just set.
    const Position& PositionNamed(const char* name) {
        const Position* position =
            _scene.Context().Configuration().GetCurrentConfig().PositionConfig.GetPosition(name);
        EXPECT_NE(position, nullptr);
        return *position;
    }
    // A league player of the "Test" position (Speed and Passing at 0.5 each) with both skills at
    // `skill`, so his rating is `skill`.
    PlayerPtr TestPlayer(int skill = 60, int age = 30, Potential potential = Potential::Elite) {
        auto player = std::make_shared<Player>("First", "Last", PositionNamed("Test"), 60, 4);
        // The constructor has already drawn random skills, so these replace them. The rating is
        // worked out from the skills and has to be recalculated afterwards: 0.5 x 60 + 0.5 x 60 =
        // 60.
        player->SetSkills({PlayerSkill(Skill::Speed, skill), PlayerSkill(Skill::Passing, skill)});
        player->SetAge(age);
        player->AssignPotential(potential);
        player->CalculateRatingForPosition();
        return player;
    }

    ConfigScene _scene;
};

TEST_F(PlayerTest, LeaguePlayerIsGeneratedAroundTheTeamRating) {
    // The seed fixes the 200 draws below, so the range checks see the same players on each run.
    engine::Random::Seed(21);
    const Position& guard = PositionNamed("Point Guard");
    for (int i = 0; i < 200; ++i) {
        auto player = std::make_shared<Player>("A", "B", guard, 70, 5);
        EXPECT_EQ(player->GetPlayerID().size(), 36u);
        EXPECT_EQ(player->GetTeamID(), 5);
        EXPECT_EQ(player->GetPosition(), "Point Guard");
        EXPECT_GE(player->GetAge(), 20);
        EXPECT_LE(player->GetAge(), 38);
        // An assertion that ends the test, since the loop below indexes thirteen entries.
        ASSERT_EQ(player->GetSkills().size(), 13u);
        for (size_t s = 0; s < 13; ++s) {
            // A skill's place in the list equals its enumeration value, so code may index the list
            // by skill.
            EXPECT_EQ(player->GetSkills()[s].GetSkill(), static_cast<Skill>(s));
            EXPECT_GE(player->GetSkills()[s].GetRatingForSkill(), 0);
            // For this position the team rating of 70 is also the ceiling of each single skill,
            // not just of the average.
            EXPECT_LE(player->GetSkills()[s].GetRatingForSkill(), 70);
        }
        EXPECT_EQ(player->GetRating(),
                  guard.CalculateAverageRatingForPosition(player->GetSkills()));
        // The starting rating is set together with the first rating, so a new player shows no
        // improvement yet.
        EXPECT_EQ(player->GetStartSeasonRating(), player->GetRating());
        ASSERT_TRUE(player->HasContract());
        EXPECT_GE(player->GetContract().GetYearsOnContract(), 1);
        EXPECT_LE(player->GetContract().GetYearsOnContract(), 5);
        EXPECT_GE(player->GetPortraitID(), 0);
        EXPECT_LT(player->GetPortraitID(), 40);
        ASSERT_EQ(player->GetSeasonStats().size(), 1u);
        // The constructor opens one season record for the player's team, so the latest season can
        // be read at once.
        EXPECT_EQ(player->GetLatestSeason()->GetSeason(), 0);
        EXPECT_EQ(player->GetLatestSeason()->GetTeamID(), 5);
        EXPECT_EQ(player->GetTradeOffers(), nullptr);
        EXPECT_TRUE(player->GetEquippedItems().empty());
        EXPECT_FLOAT_EQ(player->GetPercentageScouted(), 0.0f);
        EXPECT_TRUE(player->IsSubscribedToLeagueEvents());
    }
}

// A prospect is built through the constructor taking the kDraftProspect tag. He belongs to no
// team, which is written as team -1, and already listens to league events although he has no
// season record.
TEST_F(PlayerTest, ProspectHasNoTeamContractOrSeason) {
    engine::Random::Seed(22);
    std::set<int> ages;
    for (int i = 0; i < 100; ++i) {
        auto prospect =
            std::make_shared<Player>(kDraftProspect, "A", "B", PositionNamed("Center"), 55);
        EXPECT_EQ(prospect->GetTeamID(), -1);
        EXPECT_FALSE(prospect->HasContract());
        // The contract can be read even when there is none, and then has a salary of zero.
        EXPECT_EQ(prospect->GetContract().GetYearlySalary(), 0);
        EXPECT_TRUE(prospect->GetSeasonStats().empty());
        EXPECT_EQ(prospect->GetLatestSeason(), nullptr);
        EXPECT_EQ(prospect->GetStartSeasonRating(), prospect->GetRating());
        EXPECT_TRUE(prospect->IsSubscribedToLeagueEvents());
        ages.insert(prospect->GetAge());
    }
    // Comparing whole sets checks two things: no other age occurs, and both ages do turn up within
    // 100 prospects.
    EXPECT_EQ(ages, (std::set<int>{20, 21}));
}

TEST_F(PlayerTest, KeySkillStaysNearTheRatingAndNeverAbove99) {
    engine::Random::Seed(23);
    const std::vector<PositionStat> stats = {PositionStat(Skill::Speed, 0.6f),
                                             PositionStat(Skill::Passing, 0.4f),
                                             PositionStat(Skill::Blocking, 0.0f)};
    for (int i = 0; i < 2000; ++i) {
        const int key = Player::CalculateRatingForSkill(80, stats[0], stats);
        EXPECT_GE(key, 77);  // 0.965 x 80 = 77.2
        EXPECT_LE(key, 83);  // 1.035 x 80 = 82.8
        // Even the lowest key value for 120, 0.965 x 120 = 115.8, lies above the cap, so this call
        // depends on the limit of 99.
        EXPECT_LE(Player::CalculateRatingForSkill(120, stats[0], stats), 99);
        EXPECT_LE(Player::CalculateRatingForSkill(120, stats[1], stats), 99);
        // A rating of zero stays zero for the key skill and for a skill of weight 0, so no minimum
        // is added on top.
        EXPECT_EQ(Player::CalculateRatingForSkill(0, stats[0], stats), 0);
        EXPECT_EQ(Player::CalculateRatingForSkill(0, stats[2], stats), 0);
        // A negative rating ends at 0 rather than giving a negative skill.
        EXPECT_EQ(Player::CalculateRatingForSkill(-10, stats[1], stats), 0);
    }
}

// With four equal weights none stands out as the key skill, so each skill is drawn from the wide
// range of 0.35 to 1 times the rating, here 28 to 80.
TEST_F(PlayerTest, NoKeySkillAmongFourStatsWeightedAlike) {
    engine::Random::Seed(24);
    const std::vector<PositionStat> stats = {
        PositionStat(Skill::Speed, 0.25f), PositionStat(Skill::Passing, 0.25f),
        PositionStat(Skill::Blocking, 0.25f), PositionStat(Skill::Dunking, 0.25f)};
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        // The index walks through the four stats in turn, giving each one 750 of the 3000 draws.
        const int value = Player::CalculateRatingForSkill(80, stats[i % 4], stats);
        EXPECT_GE(value, 28);  // 0.35 x 80
        EXPECT_LE(value, 80);
        seen.insert(value);
    }
    // A key skill would never fall below 77.
    EXPECT_LT(*seen.begin(), 40);
    // The set is sorted, so its last entry is the highest draw: the top of the range, the rating
    // itself, can be reached.
    EXPECT_EQ(*seen.rbegin(), 80);
}

// A limit belongs to the class above it: 0.049 is still Elite, while 0.05 is WorldClass. Filler
// lies between WorldClass and Bench, so the classes do not follow the order of quality their names
// may suggest.
TEST_F(PlayerTest, PotentialThresholds) {
    EXPECT_EQ(Player::PotentialForCurveValue(0.0f), Potential::Elite);
    EXPECT_EQ(Player::PotentialForCurveValue(0.049f), Potential::Elite);
    EXPECT_EQ(Player::PotentialForCurveValue(0.05f), Potential::WorldClass);
    EXPECT_EQ(Player::PotentialForCurveValue(0.149f), Potential::WorldClass);
    EXPECT_EQ(Player::PotentialForCurveValue(0.15f), Potential::Filler);
    EXPECT_EQ(Player::PotentialForCurveValue(0.199f), Potential::Filler);
    EXPECT_EQ(Player::PotentialForCurveValue(0.2f), Potential::Bench);
    EXPECT_EQ(Player::PotentialForCurveValue(0.249f), Potential::Bench);
    EXPECT_EQ(Player::PotentialForCurveValue(0.25f), Potential::Starter);
    EXPECT_EQ(Player::PotentialForCurveValue(0.9f), Potential::Starter);
}

TEST_F(PlayerTest, SetPotentialReadsTheDistributionCurve) {
    Config config = TestConfig();
    for (const auto& [value, expected] : std::vector<std::pair<float, Potential>>{
             {0.15f, Potential::Filler}, {0.2f, Potential::Bench}, {0.25f, Potential::Starter}}) {
        // Both ends of the curve have the same value, so it is flat and the random point at which
        // it is read makes no difference to the result.
        config.DistributionOfPotential = engine::Curve({{0.0f, value}, {1.0f, value}});
        // The configuration has to be in place before the player is made and asked, since the
        // curve is read from the current one.
        _scene.Manager().SetConfig(config);
        EXPECT_EQ(TestPlayer()->SetPotential(), expected) << value;
    }
}

TEST_F(PlayerTest, TradeValueFactorsOfAgeContractAndPotential) {
    // Rating 60: base 216,000. Ages up to 40 take factor 1.15, older ones 0.85; the contract
    // curve (1 at 0, 0.5 at 1) is read at 0 below 40 and at 1 from 40 on.
    EXPECT_EQ(TestPlayer(60, 30)->CalculateTradeValue(), 31050);
    // At 40 the age factor is still 1.15 but the contract curve gives 0.5, which halves 31,050 to
    // 15,525. At 41 the age factor falls as well: 15,525 / 1.15 x 0.85 = 11,475.
    EXPECT_EQ(TestPlayer(60, 40)->CalculateTradeValue(), 15525);
    EXPECT_EQ(TestPlayer(60, 41)->CalculateTradeValue(), 11475);
    // Potential acts as a divisor on 62,100: 2 for Elite gives 31,050, and 2.4 for Filler gives
    // 25,875.
    EXPECT_EQ(TestPlayer(60, 30, Potential::Filler)->CalculateTradeValue(), 25875);
    auto player = TestPlayer(60, 30, Potential::Starter);
    EXPECT_EQ(player->CalculateTradeValue(), 28227);  // 62,100 / 2.2 = 28,227.27
    // The calculation also stores its result, which the getter returns without working it out
    // again.
    EXPECT_EQ(player->GetTradeValue(), 28227);
}

// Names may carry a trailing carriage return, as text split from files with Windows line ends
// does. It is dropped from both parts, while the space between them stays.
TEST_F(PlayerTest, FullNameDropsCarriageReturns) {
    auto player = std::make_shared<Player>("Ann\r", "Lee\r", PositionNamed("Test"), 50, 1);
    EXPECT_EQ(player->GetFullName(), "Ann Lee");
    auto plain = std::make_shared<Player>("Ann", "Lee", PositionNamed("Test"), 50, 1);
    EXPECT_EQ(plain->GetFullName(), "Ann Lee");
}

// Five calls complete the scouting, and each raises the event. A call on a fully scouted player
// changes nothing and raises nothing, so listeners can count real progress.
TEST_F(PlayerTest, ScoutingStopsAtExactlyOne) {
    auto prospect = std::make_shared<Player>(kDraftProspect, "A", "B", PositionNamed("Test"), 50);
    int raised = 0;
    auto subscription = Player::OnPlayerScouted.Subscribe([&](const PlayerPtr& scouted) {
        EXPECT_EQ(scouted, prospect);
        ++raised;
    });
    for (int i = 0; i < 5; ++i) {
        prospect->ScoutPlayer();
    }
    // Compared exactly, not within a tolerance: the sum of the steps must end at 1 itself, so that
    // a test for a full report can rely on it.
    EXPECT_EQ(prospect->GetPercentageScouted(), 1.0f);
    EXPECT_EQ(raised, 5);
    prospect->ScoutPlayer();
    EXPECT_EQ(prospect->GetPercentageScouted(), 1.0f);
    EXPECT_EQ(raised, 5);
    // Once scouting is complete the answer is 1 even for an argument of 0.
    EXPECT_EQ(prospect->GetScoutingPercentage(0.0f), 1.0f);
}

TEST_F(PlayerTest, MinutesTradingBlockAndPortrait) {
    auto player = TestPlayer();
    player->SetMinutes(34);
    EXPECT_EQ(player->GetMinutes(), 34);
    EXPECT_FALSE(player->GetTradingBlockStatus());
    player->ToggleTradingBlockStatus();
    EXPECT_TRUE(player->GetTradingBlockStatus());
    // The portrait path is built from the portrait ID, so the ID alone is enough to find the
    // picture again.
    EXPECT_EQ(player->GetPlayerPortrait(), "Faces/" + std::to_string(player->GetPortraitID()));
}

// A move between teams within a season rewrites the team on the current record instead of opening
// a second one, so the count stays at one. The event is raised once, with the player himself.
TEST_F(PlayerTest, ChangeTeamMovesTheCurrentSeason) {
    auto player = TestPlayer();
    std::vector<PlayerPtr> changed;
    auto subscription =
        Player::OnPlayerTeamChanged.Subscribe([&](const PlayerPtr& p) { changed.push_back(p); });
    player->ChangeTeam(9);
    EXPECT_EQ(player->GetTeamID(), 9);
    EXPECT_EQ(player->GetSeasonStats().size(), 1u);
    EXPECT_EQ(player->GetLatestSeason()->GetTeamID(), 9);
    EXPECT_EQ(changed, (std::vector<PlayerPtr>{player}));
}

TEST_F(PlayerTest, DraftingGivesTeamRookieContractAndSeason) {
    auto prospect = std::make_shared<Player>(kDraftProspect, "A", "B", PositionNamed("Test"), 50);
    int changed = 0;
    auto subscription = Player::OnPlayerTeamChanged.Subscribe([&](const PlayerPtr&) { ++changed; });
    // The form with two arguments is the one for a prospect: besides the team it gives him a
    // two-year contract and his first season record, and still raises the team event just once.
    prospect->ChangeTeam(2, 0);
    EXPECT_EQ(prospect->GetTeamID(), 2);
    ASSERT_TRUE(prospect->HasContract());
    EXPECT_EQ(prospect->GetContract().GetYearsOnContract(), 2);
    EXPECT_EQ(prospect->GetContract().GetYearlySalary(), 4500000);
    ASSERT_EQ(prospect->GetSeasonStats().size(), 1u);
    EXPECT_EQ(prospect->GetLatestSeason()->GetSeason(), 0);
    EXPECT_EQ(prospect->GetLatestSeason()->GetTeamID(), 2);
    EXPECT_EQ(changed, 1);
}

// Signing writes salary and years in the order they are passed and raises the event once. A rookie
// contract instead takes its salary from the pick and always runs two years here.
TEST_F(PlayerTest, SignContractAndRookieContract) {
    auto player = TestPlayer();
    int signedCount = 0;
    auto subscription =
        Player::OnPlayerContractSigned.Subscribe([&](const PlayerPtr&) { ++signedCount; });
    player->SignContract(2000000, 3);
    EXPECT_EQ(player->GetContract().GetYearlySalary(), 2000000);
    EXPECT_EQ(player->GetContract().GetYearsOnContract(), 3);
    EXPECT_EQ(signedCount, 1);
    EXPECT_EQ(player->SetRookieContract(45).GetYearsOnContract(), 2);
    // Pick 45 is paid like pick 30, so picks past the thirtieth share the lowest entry instead of
    // reading beyond it.
    EXPECT_EQ(player->GetContract().GetYearlySalary(), Contract::RookieSalaryForPick(30));
}

TEST_F(PlayerTest, NewSeasonAgesAndOpensASeasonRecord) {
    auto player = TestPlayer(60, 30);
    player->SetContract(Contract::WithTerms(1000000, 2));
    player->AddTradeOffer(std::make_shared<TradeOffer>(3));
    // Speed goes from 60 to 64, and with equal weights the rating becomes 0.5 x 64 + 0.5 x 60 =
    // 62. The starting rating has to catch up with it at the new season.
    player->GetSkills()[0].EditRating(4);
    player->CalculateRatingForPosition();
    int expired = 0;
    auto subscription = Player::OnContractExpired.Subscribe([&](const PlayerPtr&) { ++expired; });

    // The player subscribed when he was made, so raising the event is enough to run his yearly
    // turnover: age, contract, trade offers, starting rating and season record.
    GameManager::OnNewSeasonStarted.Raise();

    EXPECT_EQ(player->GetAge(), 31);
    EXPECT_EQ(player->GetContract().GetYearsOnContract(), 1);
    EXPECT_EQ(player->GetTradeOffers(), nullptr);
    EXPECT_EQ(player->GetStartSeasonRating(), 62);
    // Improvement is measured against the starting rating, which has just been set to the current
    // 62.
    EXPECT_EQ(player->GetSeasonImprovement(), 0);
    ASSERT_EQ(player->GetSeasonStats().size(), 2u);
    EXPECT_EQ(player->GetLatestSeason()->GetSeason(), 0);  // no game state: season 0
    EXPECT_EQ(player->GetLatestSeason()->GetTeamID(), 4);
    // One year is left, and a contract expires only when its count reaches zero.
    EXPECT_EQ(expired, 0);

    // The second turnover takes the contract from 1 year to 0, which raises the expiry event.
    GameManager::OnNewSeasonStarted.Raise();
    EXPECT_EQ(player->GetContract().GetYearsOnContract(), 0);
    EXPECT_EQ(expired, 1);
}

TEST_F(PlayerTest, NewSeasonRecordTakesTheGameStateSeason) {
    // Puts the game state into season 3, so the new record cannot pass by holding the default of
    // 0.
    _scene.Context().Game().SetLoadData(SeasonStage::OffSeason, 3, 0, 0);
    auto player = TestPlayer();
    player->SetContract(Contract::WithTerms(1000000, 1));
    PlayerPtr expiredPlayer;
    auto subscription =
        Player::OnContractExpired.Subscribe([&](const PlayerPtr& p) { expiredPlayer = p; });
    // Called directly with the season number, without the event. The one-year contract runs out in
    // the same call, and the listener receives this very player.
    player->ResetForNewSeason(_scene.Context().Game().GetCurrentSeason());
    EXPECT_EQ(player->GetLatestSeason()->GetSeason(), 3);
    EXPECT_EQ(expiredPlayer, player);
}

// The roster holds the test's pointer to the player, and the listener drops it while his own
// turnover is still running. The player must keep himself alive until that call ends, or the rest
// of it would work on a destroyed object.
TEST_F(PlayerTest, ExpiredPlayerDroppedByAListenerSurvivesTheCall) {
    PlayerList roster{TestPlayer()};
    roster[0]->SetContract(Contract::WithTerms(1000000, 1));
    auto subscription =
        Player::OnContractExpired.Subscribe([&](const PlayerPtr&) { roster.clear(); });
    GameManager::OnNewSeasonStarted.Raise();
    EXPECT_TRUE(roster.empty());
}

TEST_F(PlayerTest, UndraftedProspectLeavesTheLeagueAtTheNewSeason) {
    // The scene's own draft class would leave with him; without it he is the only prospect.
    _scene.Context().Draft().RemoveDraftClass();
    auto prospect = std::make_shared<Player>(kDraftProspect, "A", "B", PositionNamed("Test"), 50);
    const int age = prospect->GetAge();
    // Counted after the prospect was made, so his own listener is included and has to be missing
    // after the new season.
    const size_t advanceListeners = GameManager::OnAdvance.ListenerCount();
    GameManager::OnNewSeasonStarted.Raise();
    EXPECT_FALSE(prospect->IsSubscribedToLeagueEvents());
    EXPECT_EQ(GameManager::OnAdvance.ListenerCount(), advanceListeners - 1);
    // He leaves before the turnover would age him or open a season record.
    EXPECT_EQ(prospect->GetAge(), age);
    EXPECT_TRUE(prospect->GetSeasonStats().empty());
    // A second season start shows that he no longer hears the event: his age still does not move.
    GameManager::OnNewSeasonStarted.Raise();
    EXPECT_EQ(prospect->GetAge(), age);
}

TEST_F(PlayerTest, SubscriptionsAreMadeOnceAndEndWithThePlayer) {
    // The scene's systems and its draft class listen as well; he adds one listener to each.
    const size_t before = Match::OnMatchPlayed.ListenerCount();
    const size_t newSeasonBefore = GameManager::OnNewSeasonStarted.ListenerCount();
    const size_t advanceBefore = GameManager::OnAdvance.ListenerCount();
    {
        // The default constructor, used for a player about to be loaded, subscribes to nothing.
        // ResetEventsFromLoad does it afterwards, and calling it twice must not add a second
        // listener, or he would age twice a year.
        auto loaded = std::make_shared<Player>();
        EXPECT_FALSE(loaded->IsSubscribedToLeagueEvents());
        loaded->ResetEventsFromLoad();
        loaded->ResetEventsFromLoad();
        EXPECT_TRUE(loaded->IsSubscribedToLeagueEvents());
        EXPECT_EQ(GameManager::OnNewSeasonStarted.ListenerCount(), newSeasonBefore + 1);
        EXPECT_EQ(GameManager::OnAdvance.ListenerCount(), advanceBefore + 1);
        // Finished matches reach him through the booking step, never as a listener of his own.
        loaded->AssignItem(OwnedGameItem(0, 1, 1));
        EXPECT_EQ(Match::OnMatchPlayed.ListenerCount(), before);
    }
    // The last pointer to the player went with the block above, and his listeners with it, so both
    // counts are back where they started.
    EXPECT_EQ(GameManager::OnNewSeasonStarted.ListenerCount(), newSeasonBefore);
    EXPECT_EQ(GameManager::OnAdvance.ListenerCount(), advanceBefore);
}

TEST_F(PlayerTest, TradeableOperations) {
    auto player = TestPlayer();
    EXPECT_EQ(player->GetTradeableID(), player->GetPlayerID());

    std::vector<std::pair<int, PlayerPtr>> added;
    auto addedSub = Player::OnAddedToTrade.Subscribe(
        [&](int teamID, const PlayerPtr& p) { added.emplace_back(teamID, p); });
    player->AddToTrade(99);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].first, 4);  // his own team, not the argument
    EXPECT_EQ(added[0].second, player);

    int received = 0;
    auto receivedSub =
        Player::OnTradeOfferReceived.Subscribe([&](const PlayerPtr&) { ++received; });
    // No offers is written as a null pointer, not an empty list, so callers must check before they
    // read it.
    EXPECT_EQ(player->GetTradeOffers(), nullptr);
    auto first = std::make_shared<TradeOffer>(1);
    auto second = std::make_shared<TradeOffer>(2);
    player->AddTradeOffer(first);
    player->AddTradeOffer(second);
    // The same offer may be added again: the list does not filter duplicates, and each addition
    // raises the event.
    player->AddTradeOffer(first);
    EXPECT_EQ(received, 3);
    ASSERT_NE(player->GetTradeOffers(), nullptr);
    EXPECT_EQ(player->GetTradeOffers()->size(), 3u);

    engine::LogCapture log;
    player->RemoveTradeOffer(first);
    // One removal takes out the first match alone: first, second, first becomes second, first.
    EXPECT_EQ(*player->GetTradeOffers(), (std::vector<TradeOfferPtr>{second, first}));
    EXPECT_TRUE(log.Contains("Trade offer removed"));
    // A different offer object for the same team matches nothing, because offers are told apart by
    // identity and not by content.
    player->RemoveTradeOffer(std::make_shared<TradeOffer>(1));
    EXPECT_EQ(player->GetTradeOffers()->size(), 2u);
    player->RemoveTradeOffers();
    EXPECT_EQ(player->GetTradeOffers(), nullptr);
}

// A player on the stack has no shared pointer to hand to listeners. Events that carry one are then
// left out, so the count stays at 0, and the calls return normally.
TEST_F(PlayerTest, PlayerOutsideASharedPointerDoesNotCrashOnEvents) {
    Player player("A", "B", PositionNamed("Test"), 50, 1);
    int raised = 0;
    auto subscription = Player::OnAddedToTrade.Subscribe([&](int, const PlayerPtr&) { ++raised; });
    engine::LogCapture log;
    player.AddToTrade(1);
    player.ScoutPlayer();
    EXPECT_EQ(raised, 0);
}

TEST_F(PlayerTest, CareerMeansWeighSeasonsByMatches) {
    auto player = TestPlayer();
    for (int match = 0; match < 10; ++match) {
        player->GetLatestSeason()->UpdateMatch(match, Stat::TwoPointersMade, 10);
    }
    // Opens a second season record, so the 30 matches below are kept apart from the first 10.
    GameManager::OnNewSeasonStarted.Raise();
    for (int match = 10; match < 40; ++match) {
        player->GetLatestSeason()->UpdateMatch(match, Stat::TwoPointersMade, 5);
    }
    // Ten matches of 20 points and thirty of 10 give 500 / 40 = 12.5. Averaging the two season
    // means would give 15. The made shots follow the same rule: 250 / 40 = 6.25.
    EXPECT_FLOAT_EQ(player->GetAllTimePoints(), 12.5f);
    EXPECT_FLOAT_EQ(player->GetAllTimeStats(Stat::TwoPointersMade), 6.25f);
    EXPECT_FLOAT_EQ(player->GetAllTimeStats("twoPointersMade"), 6.25f);
    // A career without a match gives 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(TestPlayer()->GetAllTimePoints(), 0.0f);
}

TEST_F(PlayerTest, UnknownPositionKeepsTheRatingAndWarns) {
    // The capture must exist before the player is made, since the warning comes from his
    // constructor.
    engine::LogCapture log;
    // The position has usable weights of its own, but the rating looks it up by name in the
    // configuration. Without an entry there, the rating stays at its initial 0.
    Position loose("Nowhere", 1, {PositionStat(Skill::Speed, 1.0f)});
    auto player = std::make_shared<Player>("A", "B", loose, 50, 1);
    EXPECT_EQ(player->GetRating(), 0);
    EXPECT_TRUE(log.Contains("No position found with name Nowhere"));
}

TEST(PlayerWithoutConfigTest, PlayerIsMadeWithoutRatingAndOneWarning) {
    {
        // A holder resets the one-warning memory, so this test does not depend on test order.
        engine::Scene scene;
        scene.Add<ConfigManager>(Config());
    }
    // Capturing starts after the scene above is gone, so no holder exists and only messages from
    // here on are counted.
    engine::LogCapture log;
    const Position position = Position::Uniform("Guard", 1);
    auto player = std::make_shared<Player>("A", "B", position, 50, 1);
    EXPECT_EQ(player->GetRating(), 0);
    // Skills come from the position passed to the constructor, so all thirteen are made even
    // without a configuration.
    EXPECT_EQ(player->GetSkills().size(), 13u);
    EXPECT_EQ(player->CalculateTradeValue(), 0);
    // Making the player and asking for his trade value both need the configuration, yet the
    // warning appears once.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("No configuration holder"));
}

TEST(PlayerIDTest, IDsAreLowercaseGuidTexts) {
    std::set<std::string> ids;
    for (int i = 0; i < 500; ++i) {
        const std::string id = RandomIDGenerator::GenerateRandomID();
        // Stops the test on a wrong length, because fixed positions up to 23 are read below.
        ASSERT_EQ(id.size(), 36u);
        for (size_t c = 0; c < id.size(); ++c) {
            // The groups have 8, 4, 4, 4 and 12 digits, which puts the hyphens at these four
            // indexes.
            if (c == 8 || c == 13 || c == 18 || c == 23) {
                EXPECT_EQ(id[c], '-');
            } else {
                // The cast is needed because the character functions are undefined for negative
                // values, which a plain char may hold.
                EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(id[c])) &&
                            !std::isupper(static_cast<unsigned char>(id[c])))
                    << id;
            }
        }
        // The first digit of the third group is the version, 4 for a random GUID.
        EXPECT_EQ(id[14], '4');
        ids.insert(id);
    }
    // The set drops repeated texts, so a full count means that all 500 IDs differ.
    EXPECT_EQ(ids.size(), 500u);
}

}  // namespace
}  // namespace cw
