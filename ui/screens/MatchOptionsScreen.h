#pragma once

#include <QLabel>
#include <QPushButton>
#include <memory>

#include "engine/Event.h"
#include "ui/MatchOptionsModel.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

class RichLabel;

// The match options over the match preparation: the force-win toggle with its price, and
// "Simulate" or "Watch" for the user's next match.
class MatchOptionsScreen final : public ScreenCanvas {
    Q_OBJECT

public:
    explicit MatchOptionsScreen(QWidget* parent);

    MatchOptionsModel& Model() const { return *_model; }
    QPushButton* ForceWinToggle() const { return _forceWinToggle; }
    RichLabel* ForceWinText() const { return _forceWinText; }
    QLabel* Checkmark() const { return _checkmarkImage; }
    QPushButton* SimulateButton() const { return _simulateButton; }
    QPushButton* WatchButton() const { return _watchButton; }

protected:
    void OnContextAttached() override;
    void OnShown() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();

    std::unique_ptr<MatchOptionsModel> _model;
    engine::Subscription _modelChanged;
    QLabel* _gameTypeText;
    QLabel* _matchupText;
    QPushButton* _forceWinToggle;
    QLabel* _checkmarkImage;
    RichLabel* _forceWinText;
    QPushButton* _simulateButton;
    QPushButton* _watchButton;
};

}  // namespace cw::screens
