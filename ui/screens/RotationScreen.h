/*
 * Declares the screen that lays a team out as rows of planned minutes, with a slider and a text
 * for the minutes remaining. The screen keeps its own RotationModel and three subscriptions, while
 * the rows and the two minutes widgets are open to callers as plain pointers.
 */
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "ui/ISettable.h"
#include "ui/RotationModel.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

class PlayerMinutes;

// The rotation: the planned minutes of every player of the user's team, 48 per position, with
// the minutes the team has left to hand out.
class RotationScreen final : public ScreenCanvas, public ISettable<TeamPtr> {
    Q_OBJECT

public:
    // (minutes the position has left, position)
    static inline engine::Event<int, const std::string&> OnMinutesForPositionRemainingUpdated;

    // Taken from the model, so that screen and model can't disagree on the total.
    static constexpr int kTeamMinutes = RotationModel::kTeamMinutes;
    static constexpr int kRows = 20;

    explicit RotationScreen(QWidget* parent);

    void SetDetails(const TeamPtr& team) override;
    void SetPlayers(const PlayerList& players, const std::vector<PlayerMinutes*>& rows);
    void UpdateMinutesRemaining(const std::string& position);
    void AutoAssignMinutes();

    const std::vector<PlayerMinutes*>& Rows() const { return _rows; }
    QSlider* MinutesRemainingSlider() const { return _minutesRemainingSlider; }
    QLabel* MinutesRemainingText() const { return _minutesRemainingText; }

protected:
    void OnContextAttached() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();
    void RedrawMinutesRemaining();

    // Without a default value, unlike _positionMinutesText: the constructor has to set these four
    // pointers.
    QSlider* _minutesRemainingSlider;
    QLabel* _minutesRemainingText;
    QWidget* _playerMinutesRoot;
    QPushButton* _autoAssignButton;
    QLabel* _positionMinutesText = nullptr;
    std::vector<PlayerMinutes*> _rows;
    // Declared before the subscriptions, so it is destroyed after them.
    std::unique_ptr<RotationModel> _model;
    engine::Subscription _modelChanged;
    engine::Subscription _remainingChanged;
    engine::Subscription _minutesChanged;
};

}  // namespace cw::screens
