#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "ui/StoreFallback.h"

namespace cw {

class GameContext;

// One skill bar: its title and either an exact value or the range the scouting allows.
struct ProspectSkillBar {
    bool shown = false;
    std::string title;
    bool isRange = false;
    int value = 0;
    int low = 0;
    int high = 0;
};

// The prospect screen: one prospect as far as he is scouted, the scout button with its price
// and the draft button that works only while the user's team is on the clock.
class DraftPlayerModel {
public:
    // The overall bar and one per skill after the first.
    static constexpr int kSkillBars = 18;

    DraftPlayerModel(GameContext& context, ScreenAvailability hasScreen);

    engine::Event<> OnChanged;

    void SetDetails(const PlayerPtr& player);
    // The height is the same every time the same prospect is shown.
    static std::string HeightText(const Player& player);
    static std::vector<ProspectSkillBar> MakeSkillBars(const Player& player, float scoutBonus);

    const PlayerPtr& GetPlayer() const { return _player; }
    const std::string& PlayerName() const { return _playerName; }
    const std::string& Portrait() const { return _portrait; }
    const std::string& AgeText() const { return _age; }
    const std::string& RatingText() const { return _rating; }
    const std::string& HeightTextShown() const { return _height; }
    const std::string& ScoutingText() const { return _scoutingPercentage; }
    const std::string& PotentialText() const { return _potential; }
    const std::string& PositionText() const { return _position; }
    const std::vector<ProspectSkillBar>& SkillBars() const { return _skillBars; }
    bool IsScoutEnabled() const;
    std::string ScoutLabel() const;
    bool IsDraftEnabled() const;

    void PressScout();
    void PressDraft();

private:
    GameContext& _context;
    ScreenAvailability _hasScreen;
    PlayerPtr _player;
    std::string _playerName;
    std::string _portrait;
    std::string _age;
    std::string _rating;
    std::string _height;
    std::string _scoutingPercentage;
    std::string _potential;
    std::string _position;
    std::vector<ProspectSkillBar> _skillBars;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace cw
