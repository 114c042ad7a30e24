#pragma once

#include <functional>

#include "model/RuleSet.h"

#include <memory>
#include <vector>

#include "core/SeasonStage.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "model/Fwd.h"
#include "offseason/DraftClass.h"
#include "offseason/DraftOrderItemWrapper.h"

namespace cw {

class GameContext;

// The draft: owns the upcoming class, takes the order from the picks the teams hold when the
// off-season begins, lets the computer teams pick and the user pick for his team, and ends the
// draft when no pick is left. None of its state is saved; RestoreAfterLoad picks a loaded
// off-season's draft up again from the picks the teams still hold.
//
// Every pick that is made uses up its draft pick: the record leaves the team that holds it at
// that moment. An exercised right can then neither be traded nor counted as an asset, and a
// game saved during the draft still knows which picks are left.
class DraftSystem final : public engine::SingletonComponent<DraftSystem> {
public:
    // (the prospect, the team that picked him, the 0-based overall index of the pick)
    static inline engine::Event<const PlayerPtr&, const TeamPtr&, int> OnPlayerPicked;
    static inline engine::Event<const DraftOrderPtr&> OnGetDraftOrder;
    static inline engine::Event<const DraftClassPtr&> OnDraftClassUpdated;
    static inline engine::Event<> OnDraftEnded;

    // The class strength is drawn from [kLowestClassRating, kHighestClassRating].
    static constexpr int kLowestClassRating = 40;
    static constexpr int kHighestClassRating = 84;

    explicit DraftSystem(GameContext& context);

    // Subscribes to scouting, the prospect screen and its own end of the draft, then makes the
    // first class.
    void Awake() override;

    // Where the draft finds the league's rules (the scene points it at the game state's;
    // without that, Classic). The class made before a game chose its rules is made again when
    // the game starts under other rules.
    void SetRulesProvider(std::function<const RuleSet&()> provider) {
        _rulesProvider = std::move(provider);
    }
    const RuleSet& Rules() const { return _rulesProvider ? _rulesProvider() : ClassicRules(); }
    // Subscribes to the off-season start and the new season; made in the first frame so that
    // these run after the creation-time listeners of the same events.
    void Start() override;

    // The draft screen's initialise control: the order from the picks the teams hold, the
    // current pick after the picks already made (0 for a draft not yet begun), a new class.
    void InitializeDraft();
    // After a load: a new class and, in the off-season, the draft resumed as InitializeDraft
    // resumes it; in the other stages the draft starts over with no order.
    void RestoreAfterLoad(SeasonStage seasonStage, int week);
    // Takes the order from the league's teams (the arguments are those of the off-season start
    // and are not used).
    void UpdateDraftOrder(SeasonStage seasonStage, int week);
    // One entry per pick of every team, by round and then number within the round; raises
    // OnGetDraftOrder with the list before returning it.
    std::shared_ptr<DraftOrder> GetDraftOrder(const TeamList& teams);
    void GenerateDraftClass();
    // Raises OnDraftClassUpdated with the current class (the argument is not used).
    void UpdateDraftClass(const PlayerPtr& player);

    // Whether the user's team holds the pick on the clock.
    bool UserNowPicking() const;
    // Makes the pick on the clock for the team the order names; on an empty order it ends the
    // draft instead (every such call ends it again).
    void SimulatePick();
    // A computer team's choice: the best- or second-best-ranked prospect, the best for the last
    // two picks of the draft. Null (logged) when there is no class or no team.
    PlayerPtr DecidePick(const TeamPtr& team, int currentPick);
    void SimulateDraft(int picks);
    // Simulates until the user's next pick is on the clock; with no pick left for him, the rest
    // of the draft as SimEntireDraft does.
    void SimUntilUserPick();
    // Simulates one pick fewer than the draft has.
    void SimEntireDraft();
    // The user's choice for the pick on the clock (it does not check whose turn it is).
    void PickPlayer(const PlayerPtr& player);

    void ResetDraft() { _currentPick = 0; }
    void RemoveDraftClass() { _upcomingDraftClass = nullptr; }
    void RemoveDraftPicksFromTeams();

    // Null after the draft has ended, until the next class is made.
    const DraftClassPtr& GetUpcomingDraftClass() const { return _upcomingDraftClass; }
    // The picks still to be made, the one on the clock first.
    const DraftOrder& GetTeamPicks() const { return *_teamPicks; }
    // The number of picks made, which is also the 0-based overall index of the next one.
    int GetCurrentPick() const { return _currentPick; }

private:
    std::function<const RuleSet&()> _rulesProvider;
    // The rules the current class was made under.
    const RuleSet* _classRules = nullptr;
    TeamPtr FindTeam(int teamID) const;
    TeamPtr UserTeam() const;
    static int PlayersPerDraftRound();
    // Removes the pick of that place from whichever team holds it now.
    void UseUpPick(const DraftOrderItemWrapper& entry);
    // The picks made before the first one the order still holds.
    int PicksAlreadyMade() const;
    void RaiseDraftClassUpdated();

    DraftClassPtr _upcomingDraftClass;
    std::shared_ptr<DraftOrder> _teamPicks = std::make_shared<DraftOrder>();
    int _currentPick = 0;

    std::vector<engine::Subscription> _subscriptions;
    GameContext& _context;
};

}  // namespace cw
