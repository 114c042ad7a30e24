/*
 * Feeds a MatchRecorder the simulator's callbacks by hand and checks the recording it returns.
 * Within a match, minutes and actions are credited first and the possession record that closes
 * them comes after, so the tests keep that order of calls. Finish then hands over the recording,
 * whose possessions, box scores and lines of text are read back. The last test skips the recorder
 * and checks the wording on possessions filled in directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ConfigManager.h"
#include "model/Player.h"
#include "model/RecordsFixture.h"
#include "sim/MatchRecording.h"
#include "sim/PlayByPlay.h"

namespace cw {
namespace {

// The other matches use teams 1, 2 and 3, so this ID must differ from those.
constexpr int kUser = 4;

// Events as the simulator sends them, for three matches of a week: two of other teams around
// the user's.
class MatchRecorderTest : public ::testing::Test {
protected:
    PlayerPtr MakePlayer(const std::string& name, int teamID) {
        // The result is dereferenced unchecked, so the scene's configuration must have a "Center".
        // Every player gets that position, as no check here depends on it.
        const Position* center =
            records.play.Context().Configuration().GetCurrentConfig().PositionConfig.GetPosition(
                "Center");
        // "Test" is the second name of every player, which is why the expected sentences read
        // "Shooter Test" or "Ada Test".
        auto player = std::make_shared<Player>(name, "Test", *center, 50, teamID);
        players.push_back(player);
        return player;
    }

    testing::RecordsScene records;

    static PossessionRecord Possession(int matchID, int home, int away, ResultAction action,
                                       const Player* credited, int homePoints, int awayPoints) {
        PossessionRecord record;
        record.matchID = matchID;
        record.homeTeamID = home;
        record.awayTeamID = away;
        // The home side always attacks here; a test that needs the visitors on the ball has to
        // change the record afterwards.
        record.attackingTeamID = home;
        record.action = action;
        record.credited = credited;
        // Points are the running score after the possession, not what it added: the missed shot of
        // match 11 still carries 3-0.
        record.homePoints = homePoints;
        record.awayPoints = awayPoints;
        record.secondsLeft = 700;
        return record;
    }

    // Keeps a reference to each player made, because the possession records hold only raw pointers
    // to them.
    std::vector<PlayerPtr> players;
};

TEST_F(MatchRecorderTest, KeepsOnlyTheFirstMatchOfTheTeamWithEveryCreditInOrder) {
    const PlayerPtr other = MakePlayer("Other", 1);
    const PlayerPtr shooter = MakePlayer("Shooter", kUser);
    const PlayerPtr passer = MakePlayer("Passer", kUser);
    const PlayerPtr rebounder = MakePlayer("Rebounder", 2);
    MatchRecorder recorder(kUser);

    // Match 10: teams 1 and 3 only.
    recorder.OnMinutesCredited(10, *other, 2);
    // A credit carries the match ID but not the two teams, which only the possession record names.
    // Credits that arrive before it must therefore be kept for the user's match and dropped for
    // this one.
    recorder.OnActionCredited(10, *other, ResultAction::TwoPointerMade, 0);
    recorder.OnPossessionPlayed(Possession(10, 1, 3, ResultAction::TwoPointerMade, other.get(), 2, 0));
    EXPECT_FALSE(recorder.HasMatch());

    // Match 11: the user's team at home against team 2.
    recorder.OnMinutesCredited(11, *shooter, 2);
    recorder.OnMinutesCredited(11, *passer, 2);
    // Sent before the basket it led to, this pass has to come back as the first possession's
    // assistedBy and as the passer's one assist.
    recorder.OnActionCredited(11, *passer, ResultAction::Pass, 1);
    recorder.OnActionCredited(11, *shooter, ResultAction::ThreePointerMade, 0);
    recorder.OnPossessionPlayed(
        Possession(11, kUser, 2, ResultAction::ThreePointerMade, shooter.get(), 3, 0));
    recorder.OnActionCredited(11, *shooter, ResultAction::TwoPointerMissed, 0);
    recorder.OnActionCredited(11, *rebounder, ResultAction::Rebound, 0);
    recorder.OnPossessionPlayed(
        Possession(11, kUser, 2, ResultAction::TwoPointerMissed, shooter.get(), 3, 0));
    // A lineup drawn after the last possession still counts for the box score.
    recorder.OnMinutesCredited(11, *passer, 2);
    EXPECT_TRUE(recorder.HasMatch());

    // Match 12: the user's team again (a later match of the same run) is not recorded.
    recorder.OnMinutesCredited(12, *shooter, 2);
    // If this match were recorded, the ID would no longer be 11, nor the possessions two, nor the
    // final score 3-0.
    recorder.OnPossessionPlayed(Possession(12, 2, kUser, ResultAction::Steal, shooter.get(), 0, 0));

    const MatchRecordingPtr recording = recorder.Finish("Home", "Away");
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(recording->GetMatchID(), 11);
    ASSERT_EQ(recording->GetPossessions().size(), 2u);
    EXPECT_EQ(recording->GetFinalScore(), std::make_pair(3, 0));
    const auto& first = recording->GetPossessions()[0];
    EXPECT_EQ(first.assistedBy, passer);
    EXPECT_EQ(first.rebounder, nullptr);
    const auto& second = recording->GetPossessions()[1];
    EXPECT_EQ(second.assistedBy, nullptr);
    EXPECT_EQ(second.rebounder, rebounder);

    // A missed shot adds nothing to the box score, so it is no credit.
    EXPECT_EQ(recording->GetCredits().size(), 6u);
    // The four are two credits of minutes, the pass and the three-pointer. The rebound and the
    // passer's late minutes bring the total to six.
    EXPECT_EQ(recording->GetPossessions()[0].creditsEnd, 4u);
    // After the first possession: 3 points, 1 assist and no minute yet (nobody was on court on
    // the clock); at the end every credited minute, the last lineup's too, and the other team's
    // rebound on its own line.
    const auto afterFirst = recording->BoxScoreAfter(1, kUser);
    ASSERT_EQ(afterFirst.size(), 2u);
    EXPECT_EQ(afterFirst[0].player, shooter);
    EXPECT_EQ(afterFirst[0].points, 3);
    EXPECT_EQ(afterFirst[1].assists, 1);
    EXPECT_EQ(afterFirst[1].minutes, 0);
    const auto atTheEnd = recording->BoxScoreAfter(2, kUser);
    // 2 minutes from the first lineup and 2 from the one drawn after the last possession.
    EXPECT_EQ(atTheEnd[1].minutes, 4);
    const auto visitors = recording->BoxScoreAfter(2, 2);
    ASSERT_EQ(visitors.size(), 1u);
    EXPECT_EQ(visitors[0].rebounds, 1);
    EXPECT_TRUE(recording->BoxScoreAfter(0, kUser).empty());
    // 700 seconds left are 11 minutes and 40 seconds on the clock.
    EXPECT_EQ(recording->Line(0), "Q1 11:40  3-0  Shooter Test hits a three-pointer, assisted by Passer Test");
}

// A lineup's minutes are credited a whole stint at a time when it is drawn; while the match is
// being shown a line counts only the whole minutes its player has been on court.
TEST_F(MatchRecorderTest, TheBoxScoreShowsTheMinutesPlayedSoFar) {
    const PlayerPtr starter = MakePlayer("Starter", kUser);
    const PlayerPtr reserve = MakePlayer("Reserve", kUser);
    MatchRecorder recorder(kUser);
    recorder.OnMinutesCredited(11, *starter, 6);
    const auto play = [&](const PlayerPtr& onCourt, int seconds, int secondsLeft) {
        PossessionRecord record =
            Possession(11, kUser, 2, ResultAction::Steal, onCourt.get(), 0, 0);
        record.seconds = seconds;
        record.secondsLeft = secondsLeft;
        // Only this slot is filled, so the possession's seconds count for this player alone.
        record.homeOnCourt[0] = onCourt.get();
        recorder.OnPossessionPlayed(record);
    };
    play(starter, 50, 670);
    play(starter, 50, 620);
    play(starter, 65, 555);  // 165 seconds: 2 whole minutes
    // Credited between the third and fourth possessions, so the reserve has no line in the box
    // score until the fourth.
    recorder.OnMinutesCredited(11, *reserve, 6);
    play(reserve, 20, 535);
    const MatchRecordingPtr recording = recorder.Finish("Home", "Away");
    ASSERT_NE(recording, nullptr);

    // A reserveMinutes of -1 means that the reserve must have no line at all, which differs from a
    // line with 0 minutes.
    struct Case {
        size_t possessions;
        int starterMinutes;
        int reserveMinutes;
    };
    // The starter's seconds add up to 50, 100 and 165, giving 0, 1 and 2 whole minutes. After the
    // last possession the credited 6 replace the count for both, even though the reserve played
    // only 20 seconds.
    const Case cases[] = {{1, 0, -1}, {2, 1, -1}, {3, 2, -1}, {4, 6, 6}};
    for (const Case& c : cases) {
        const auto lines = recording->BoxScoreAfter(c.possessions, kUser);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].minutes, c.starterMinutes) << c.possessions << " possessions";
        if (c.reserveMinutes >= 0) {
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[1].minutes, c.reserveMinutes) << "at the end: the credited minutes";
        } else {
            EXPECT_EQ(lines.size(), 1u);
        }
    }
}

TEST_F(MatchRecorderTest, NothingIsRecordedWhenTheTeamDidNotPlay) {
    const PlayerPtr other = MakePlayer("Other", 1);
    MatchRecorder recorder(kUser);
    recorder.OnMinutesCredited(10, *other, 2);
    recorder.OnPossessionPlayed(Possession(10, 1, 3, ResultAction::Steal, other.get(), 0, 0));
    EXPECT_FALSE(recorder.HasMatch());
    // Without a match of the team the result is null, so a caller must check it before reading.
    EXPECT_EQ(recorder.Finish("A", "B"), nullptr);
}

TEST_F(MatchRecorderTest, ASentenceForEveryWayAPossessionEnds) {
    const PlayerPtr ada = MakePlayer("Ada", kUser);
    const PlayerPtr ben = MakePlayer("Ben", kUser);
    const PlayerPtr cy = MakePlayer("Cy", 2);
    // Ada is always the credited player and her team always attacks; only the action and the two
    // helpers vary.
    const auto say = [&](ResultAction action, PlayerPtr assist = nullptr, PlayerPtr rebound = nullptr) {
        MatchRecording::Possession p;
        p.attackingTeamID = kUser;
        p.action = action;
        p.credited = ada;
        p.assistedBy = std::move(assist);
        p.rebounder = std::move(rebound);
        return PlayByPlay::Describe(p, "Foxes");
    };
    EXPECT_EQ(say(ResultAction::ThreePointerMade, ben),
              "Ada Test hits a three-pointer, assisted by Ben Test");
    EXPECT_EQ(say(ResultAction::TwoPointerMade), "Ada Test hits a two-pointer");
    EXPECT_EQ(say(ResultAction::TwoPointerMissed, nullptr, cy),
              "Ada Test misses a two-pointer; Cy Test grabs the rebound");
    // Ben belongs to the attacking team, which makes the rebound offensive; Cy of team 2 above
    // gets the plain wording.
    EXPECT_EQ(say(ResultAction::ThreePointerMissed, nullptr, ben),
              "Ada Test misses a three-pointer; Ben Test grabs the offensive rebound");
    EXPECT_EQ(say(ResultAction::Steal), "Ada Test steals the ball");
    EXPECT_EQ(say(ResultAction::Block), "Ada Test blocks the shot");
    // A possession whose final action is a dribble ended without a shot, so the sentence names the
    // team and not the credited player.
    EXPECT_EQ(say(ResultAction::Dribble), "Foxes run out the shot clock");
    // Left without a credited player, which selects the sentence about an empty court.
    MatchRecording::Possession nobody;
    EXPECT_EQ(PlayByPlay::Describe(nobody, "Foxes"), "Foxes have nobody on court and lose the ball");
    EXPECT_EQ(PlayByPlay::PeriodText(3), "Q3");
    EXPECT_EQ(PlayByPlay::ClockText(720), "12:00");
    // Seconds are padded to two digits, minutes are not.
    EXPECT_EQ(PlayByPlay::ClockText(9), "0:09");
}

}  // namespace
}  // namespace cw
