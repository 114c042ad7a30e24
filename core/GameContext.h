#pragma once

#include "core/MatchSimulator.h"
#include "core/SalaryCap.h"
#include "core/SeasonStage.h"
#include "model/Fwd.h"
#include "model/RuleSet.h"

namespace cw {

class Analytics;
class BallSystem;
class ChecklistView;
class CloudSaveManager;
class ConfigManager;
class ContractNegotiationsSystem;
class DraftSystem;
class ForceWinToggle;
class FreeAgents;
class GameManager;
class ItemDatabase;
class LeagueChronicle;
class LeagueHistory;
class LeagueSystem;
class LocalSaveManager;
class Navigation;
class Notification;
class PlayoffSystem;
class RewardedAdsManager;
class RewardsView;
class Services;
class SimulateAhead;
class StaffSystem;
class TeamSelection;
class TradingSystem;
class TransitionAnimation;

// The one way for systems, screen models and screens to reach the game. The start-up scene
// fills it while it creates its systems, so once BuildGameScene has returned every reference is
// valid for the scene's lifetime and nobody needs a null check to find a system. The questions
// that every screen asks (whose team, which stage, which cap) are answered here once.
class GameContext {
public:
    GameContext() = default;
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    Services& ServiceHub() const { return *Require(_services); }
    ConfigManager& Configuration() const { return *Require(_configManager); }
    LeagueSystem& League() const { return *Require(_league); }
    GameManager& Game() const { return *Require(_game); }
    PlayoffSystem& Playoffs() const { return *Require(_playoffs); }
    ItemDatabase& Items() const { return *Require(_items); }
    Navigation& Navigator() const { return *Require(_navigation); }
    TransitionAnimation& Transition() const { return *Require(_transition); }
    Notification& Notifications() const { return *Require(_notification); }
    StaffSystem& Staff() const { return *Require(_staff); }
    BallSystem& Balls() const { return *Require(_balls); }
    DraftSystem& Draft() const { return *Require(_draft); }
    TradingSystem& Trading() const { return *Require(_trading); }
    ContractNegotiationsSystem& Contracts() const { return *Require(_contracts); }
    ChecklistView& Checklist() const { return *Require(_checklist); }
    FreeAgents& FreeAgency() const { return *Require(_freeAgents); }
    RewardsView& Rewards() const { return *Require(_rewards); }
    ForceWinToggle& ForceWin() const { return *Require(_forceWin); }
    TeamSelection& Selection() const { return *Require(_teamSelection); }
    CloudSaveManager& CloudSaves() const { return *Require(_cloudSaves); }
    LocalSaveManager& LocalSaves() const { return *Require(_localSaves); }
    RewardedAdsManager& RewardedAds() const { return *Require(_rewardedAds); }
    SimulateAhead& Ahead() const { return *Require(_simulateAhead); }
    LeagueHistory& History() const { return *Require(_history); }
    LeagueChronicle& Chronicle() const { return *Require(_chronicle); }
    // The game's analytics events, sent to the service hub's analytics service.
    Analytics Events() const;

    // The league's team with the game state's team ID. Null only before a team is picked (the
    // start-up and set-up screens), never during a game.
    TeamPtr UserTeam() const;
    bool IsUserTeam(const TeamPtr& team) const;
    SeasonStage Stage() const;
    int Season() const;
    int Week() const;
    // The configured cap and the bought increase; see SalaryCap for how each rule reads it.
    SalaryCap CapInForce() const;
    // What a match of the league is played under now: the user's team, the team the force-win
    // setting favours (none while it is off) and the hired staff's match boosts.
    MatchConditions MatchDay() const;

    // The rules the league plays under: the game state's choice. Systems ask its parts (and
    // pass them to the records that need them); nobody asks which rule set it is.
    const RuleSet& Rules() const;
    // The rule set of a kind, as the scene built them.
    const RuleSet& RulesOf(RuleSetKind kind) const;
    // A new game's or a loaded league's choice: the game state plays under it from now on.
    void UseRules(RuleSetKind kind) const;

private:
    friend class GameScene;

    // A reference that is asked for before the scene set it is a wiring fault of the start-up
    // order, not a state the game can be in: it stops the program at the place of the fault.
    template <class T>
    static T* Require(T* system) {
        if (system == nullptr) {
            MissingSystem();
        }
        return system;
    }
    [[noreturn]] static void MissingSystem();

    Services* _services = nullptr;
    ConfigManager* _configManager = nullptr;
    LeagueSystem* _league = nullptr;
    GameManager* _game = nullptr;
    PlayoffSystem* _playoffs = nullptr;
    ItemDatabase* _items = nullptr;
    Navigation* _navigation = nullptr;
    TransitionAnimation* _transition = nullptr;
    Notification* _notification = nullptr;
    StaffSystem* _staff = nullptr;
    BallSystem* _balls = nullptr;
    DraftSystem* _draft = nullptr;
    TradingSystem* _trading = nullptr;
    ContractNegotiationsSystem* _contracts = nullptr;
    ChecklistView* _checklist = nullptr;
    FreeAgents* _freeAgents = nullptr;
    RewardsView* _rewards = nullptr;
    ForceWinToggle* _forceWin = nullptr;
    TeamSelection* _teamSelection = nullptr;
    CloudSaveManager* _cloudSaves = nullptr;
    LocalSaveManager* _localSaves = nullptr;
    RewardedAdsManager* _rewardedAds = nullptr;
    SimulateAhead* _simulateAhead = nullptr;
    LeagueHistory* _history = nullptr;
    LeagueChronicle* _chronicle = nullptr;
    const RuleSet* _classicRules = nullptr;
    const RuleSet* _realisticRules = nullptr;
};

}  // namespace cw
