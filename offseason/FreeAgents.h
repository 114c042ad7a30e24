#pragma once

#include <vector>

#include "core/SeasonStage.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "model/Fwd.h"

namespace cw {

class GameContext;

// The free-agency list: every league player, the user's own included, who enters the last year
// of his contract and is young enough to sign again. It is taken from the league whenever it is
// rebuilt, never kept as a league record; the free agency screen draws GetFreeAgents() and
// forwards a row press to PressFreeAgent.
class FreeAgents final : public engine::SingletonComponent<FreeAgents> {
public:
    // Raised after every rebuild with the new list, so that the screen redraws its rows.
    static inline engine::Event<const PlayerList&> OnFreeAgentsLoaded;

    static constexpr int kYearsLeft = 1;
    // Free agents are younger than this.
    static constexpr int kAgeLimit = 39;

    explicit FreeAgents(GameContext& context);

    // Subscribes the rebuild to the off-season start, to a loaded game, to every signed
    // contract and to every change of team.
    void Awake() override;

    // The rebuilds of the off-season start or a load and of a signed contract; both ignore the
    // arguments.
    void LoadFreeAgents(SeasonStage seasonStage, int week);
    void LoadFreeAgents(const PlayerPtr& player);
    // The rebuild itself; the screen calls it when it is shown.
    void LoadFreeAgents();

    const PlayerList& GetFreeAgents() const { return _freeAgents; }
    // A row press: the player's screen, as an overlay, where a negotiation can start. An index
    // without a row is logged.
    void PressFreeAgent(int index) const;

    static bool IsFreeAgent(const Player& player);
    // The free agents among the players, in their order.
    static PlayerList CollectFreeAgents(const PlayerList& players);

private:
    PlayerList _freeAgents;
    std::vector<engine::Subscription> _subscriptions;
    GameContext& _context;
};

}  // namespace cw
