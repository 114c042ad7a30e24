/*
 * Declares the prospect page, a screen that accepts a player through ISettable and leaves the
 * decision of what to show to a DraftPlayerModel. It is set up in two stages: the constructor
 * creates the widgets and OnContextAttached creates the model, so Model() may be called only after
 * the second.
 */
#pragma once

#include <QLabel>
#include <QPushButton>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "ui/ISettable.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw {
class DraftPlayerModel;
}

namespace cw::screens {

class PictureBox;
class RichButton;
class SkillBar;

// One prospect: what the scouting shows of him, the scout button with its price and the draft
// button for when the user's team is on the clock.
class DraftPlayerScreen final : public ScreenCanvas, public ISettable<PlayerPtr> {
    Q_OBJECT

public:
    explicit DraftPlayerScreen(QWidget* parent);
    ~DraftPlayerScreen() override;

    void SetDetails(const PlayerPtr& player) override;

    DraftPlayerModel& Model() const { return *_model; }
    QLabel* PlayerName() const { return _playerName; }
    QLabel* RatingText() const { return _rating; }
    QLabel* PotentialText() const { return _potential; }
    QLabel* ScoutingText() const { return _scoutingPercentage; }
    QLabel* HeightText() const { return _height; }
    QLabel* AgeText() const { return _age; }
    RichButton* ScoutButton() const { return _scoutButton; }
    QPushButton* DraftButton() const { return _draftButton; }
    const std::vector<SkillBar*>& SkillBars() const { return _skillBars; }

protected:
    void OnContextAttached() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();

    std::unique_ptr<DraftPlayerModel> _model;
    // Declared after _model and therefore destroyed before it, while the model that raises the
    // event still exists.
    std::vector<engine::Subscription> _subscriptions;
    // The widget pointers do not own anything: Qt's parent tree deletes the widgets together with
    // the screen.
    PictureBox* _playerPortrait;
    QLabel* _playerName;
    QLabel* _age;
    QLabel* _rating;
    QLabel* _height;
    QLabel* _scoutingPercentage;
    QLabel* _potential;
    QLabel* _position;
    RichButton* _scoutButton;
    QPushButton* _draftButton;
    // Position i matches entry i of the model's SkillBars(), so the order must stay as built.
    std::vector<SkillBar*> _skillBars;
};

}  // namespace cw::screens
