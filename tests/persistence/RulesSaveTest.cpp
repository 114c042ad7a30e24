// A league keeps the rules it was started under: the save names them (only when they are not
// the Classic ones, so a Classic save is what it always was) and a load puts the game under them,
// whatever the scene that loads it would have chosen for a new game.

#include <gtest/gtest.h>

#include <string>

#include "core/GameContext.h"
#include "model/Player.h"
#include "model/RuleSet.h"
#include "model/Team.h"
#include "persistence/SaveTestSupport.h"
#include "season/LeagueSystem.h"

namespace cw {
namespace {

using testing::SaveRun;
using testing::TemporaryDataDirectory;

class RulesSaveTest : public ::testing::Test {
protected:
    std::string Slot() const { return data.File("save_0"); }

    // A new game under `rules`, a few weeks in, saved into the slot; returns the save's text.
    std::string PlayAndSave(RuleSetKind rules) {
        SaveRun run;
        run.play.Scene().Context().UseRules(rules);
        run.StartNewGame();
        run.play.Advance();
        run.play.Advance();
        EXPECT_EQ(run.Game().GetRules().Kind(), rules);
        return run.SaveTo(Slot());
    }

    TemporaryDataDirectory data;
};

TEST_F(RulesSaveTest, EachRuleSetLoadsBackAsItWasSaved) {
    struct Case {
        RuleSetKind saved;
        RuleSetKind loadingSceneHad;
        bool namedInSave;
    };
    const Case cases[] = {
        {RuleSetKind::Realistic, RuleSetKind::Classic, true},
        {RuleSetKind::Classic, RuleSetKind::Realistic, false},
    };
    for (const Case& c : cases) {
        const std::string text = PlayAndSave(c.saved);
        EXPECT_EQ(text.find("\"Rules\"") != std::string::npos, c.namedInSave) << text.size();
        if (c.namedInSave) {
            EXPECT_NE(text.find("\"Rules\":\"Realistic\""), std::string::npos);
        }
        SaveRun later;
        later.ReadStartUpLeague();
        later.play.Scene().Context().UseRules(c.loadingSceneHad);
        ASSERT_TRUE(later.Saves().LoadGame(Slot()).Loaded());
        EXPECT_EQ(later.Game().GetRules().Kind(), c.saved);
        EXPECT_EQ(&later.play.Scene().Context().Rules(),
                  &later.play.Scene().Context().RulesOf(c.saved));
        // Saved again, the league says the same about its rules.
        EXPECT_EQ(later.Snapshot().find("\"Rules\"") != std::string::npos, c.namedInSave);
    }
}

// The players waiting for a team are part of the league: a Realistic save keeps them and a
// load brings them back, waiting still; a Classic league has none and its save no such field.
TEST_F(RulesSaveTest, TheUnattachedPlayersComeBackWithTheirLeague) {
    struct Case {
        RuleSetKind rules;
        bool letOneGo;
    };
    const Case cases[] = {{RuleSetKind::Realistic, true}, {RuleSetKind::Classic, false}};
    for (const Case& c : cases) {
        std::string goneID;
        {
            SaveRun run;
            run.play.Scene().Context().UseRules(c.rules);
            run.StartNewGame();
            run.play.Advance();
            if (c.letOneGo) {
                const PlayerPtr gone = run.UserTeam()->GetPlayersFromTeam().front();
                goneID = gone->GetPlayerID();
                ASSERT_TRUE(run.play.League().LetPlayerGo(gone));
                EXPECT_EQ(run.play.League().GetUnattachedPlayers().size(), 1u);
            }
            const std::string text = run.SaveTo(Slot());
            EXPECT_EQ(text.find("\"Unattached\"") != std::string::npos, c.letOneGo);
        }

        SaveRun later;
        later.ReadStartUpLeague();
        ASSERT_TRUE(later.Saves().LoadGame(Slot()).Loaded());
        const PlayerList& waiting = later.play.League().GetUnattachedPlayers();
        ASSERT_EQ(waiting.size(), c.letOneGo ? 1u : 0u);
        if (c.letOneGo) {
            EXPECT_EQ(waiting.front()->GetPlayerID(), goneID);
            EXPECT_FALSE(waiting.front()->HasContract() &&
                         waiting.front()->GetContract().GetYearsOnContract() > 0);
            const PlayerList& roster = later.UserTeam()->GetPlayersFromTeam();
            for (const PlayerPtr& player : roster) {
                EXPECT_NE(player->GetPlayerID(), goneID);
            }
        }
    }
}

}  // namespace
}  // namespace cw
