/*
 * Answers questions that draw on several systems, reading them afresh at each call and keeping no
 * result here. The user's team and the match conditions both start from the game state's team ID,
 * and the rules in force are the game state's choice, set through UseRules. An accessor whose
 * pointer is unset ends in MissingSystem, so the start-up scene must have set the systems a call
 * needs.
 */
#include "core/GameContext.h"

#include <cstdlib>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "model/Team.h"
#include "offseason/StaffSystem.h"
#include "season/LeagueSystem.h"
#include "services/Analytics.h"

namespace cw {

TeamPtr GameContext::UserTeam() const {
    const GameManager& game = Game();
    // A team can be selected before the game starts, so the picked flag decides here, not the ID.
    if (!game.GetTeamPickedStatus()) {
        return nullptr;
    }
    return League().GetTeam(game.GetTeamID());
}

Analytics GameContext::Events() const {
    return Analytics(ServiceHub());
}

bool GameContext::IsUserTeam(const TeamPtr& team) const {
    // UserTeam is null before a pick, so without the first test a null team would count as the
    // user's.
    return team != nullptr && team == UserTeam();
}

SeasonStage GameContext::Stage() const {
    return Game().GetSeasonStage();
}

int GameContext::Season() const {
    return Game().GetCurrentSeason();
}

int GameContext::Week() const {
    return Game().GetCurrentWeek();
}

SalaryCap GameContext::CapInForce() const {
    return SalaryCap{Configuration().GetCurrentConfig().SalaryCap, Game().GetSalaryCapIncrease()};
}

const RuleSet& GameContext::Rules() const {
    return Game().GetRules();
}

const RuleSet& GameContext::RulesOf(RuleSetKind kind) const {
    switch (kind) {
        case RuleSetKind::Classic:
            return *Require(_classicRules);
        case RuleSetKind::Realistic:
            return *Require(_realisticRules);
    }
    return *Require(_classicRules);
}

void GameContext::UseRules(RuleSetKind kind) const {
    Game().SetRules(RulesOf(kind));
}

MatchConditions GameContext::MatchDay() const {
    const GameManager& game = Game();
    const StaffSystem& staff = Staff();
    MatchConditions conditions;
    conditions.userTeamID = game.GetTeamID();
    conditions.teamToForceWin = game.GetCurrentForceWinState() ? game.GetTeamID() : -1;
    conditions.gameBoost = staff.GetGameBoost();
    conditions.shootingBoost = staff.GetShootingBoost();
    conditions.policy = Rules().Matches().Policy();
    conditions.userTactics = game.GetUserTactics();
    // Points at the database itself, so the conditions must not outlive it.
    conditions.items = &Items();
    return conditions;
}

void GameContext::MissingSystem() {
    engine::Log::Error("A system was asked for before the start-up scene created it");
    std::abort();
}

}  // namespace cw
