#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/BallSystem.h"
#include "engine/Event.h"
#include "engine/Scene.h"
#include "ui/SpritePulse.h"

namespace cw {

class GameContext;

// One ball as the screen draws it: its picture and its place relative to the centre mark.
struct BallDrawing {
    std::string image;
    BallType ballType = BallType::Silver;
    // World units right of the centre mark.
    float x = 0.0f;
    bool winner = false;
};

// The ball game screen: the prize ball game's row as it stands this frame, the pulsing centre
// mark and the start and stop controls. The toolkit-free ball system moves the balls; this
// model steps the mark's pulse with the frame time and announces every frame while shown.
class BallGameModel {
public:
    explicit BallGameModel(GameContext& context);
    ~BallGameModel();
    BallGameModel(const BallGameModel&) = delete;
    BallGameModel& operator=(const BallGameModel&) = delete;

    // Raised once per frame while the screen is shown, after the balls have moved.
    engine::Event<> OnChanged;

    // The screen is shown: prepares a new spin and follows the frames.
    void Show();
    void Hide();

    std::vector<BallDrawing> GetBalls() const;
    float GetDistanceBetweenBalls() const;
    bool IsStartShown() const;
    bool IsStopShown() const;
    bool IsCentreMarkShown() const;
    // The centre mark's pulse: 0 (transparent) to SpritePulse::kPeakAlpha.
    float GetCentreMarkAlpha() const { return _pulse.GetAlpha(); }
    BallGameState GetState() const;

    void PressStart();
    void PressStop();

private:
    engine::Routine FollowFrames(engine::Scene* scene, std::weak_ptr<int> following);
    void Frame(float deltaSeconds);

    GameContext& _context;
    ui::SpritePulse _pulse;
    // Alive while the screen is shown; the frame routine follows only while it is.
    std::shared_ptr<int> _following;
};

}  // namespace cw
