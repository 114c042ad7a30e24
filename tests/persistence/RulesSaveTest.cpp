// A league keeps the rules it was started under: the save names them (only when they are not
// the Classic ones, so a Classic save is what it always was) and a load puts the game under them,
// whatever the scene that loads it would have chosen for a new game.

#include <gtest/gtest.h>

#include <string>

#include "core/GameContext.h"
#include "model/RuleSet.h"
#include "persistence/SaveTestSupport.h"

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

}  // namespace
}  // namespace cw
