#pragma once

#include <QLabel>
#include <QPushButton>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "ui/ChampionModel.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

class PictureBox;

// The champion's screen: the winner's logo and name, the final series game by game, the
// final's (or the season's) most valuable player and the user's season, over the main menu.
class ChampionScreen final : public ScreenCanvas {
    Q_OBJECT

public:
    explicit ChampionScreen(QWidget* parent);

    ChampionModel& Model() const { return *_model; }
    QLabel* Label(const char* name) const;
    QPushButton* ContinueButton() const { return _continueButton; }
    QPushButton* MVPButton() const { return _mvpButton; }
    const std::vector<QLabel*>& GameRows() const { return _gameRows; }

protected:
    void OnContextAttached() override;
    void OnShown() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();

    std::unique_ptr<ChampionModel> _model;
    engine::Subscription _changed;
    PictureBox* _logo = nullptr;
    QLabel* _title = nullptr;
    QLabel* _championName = nullptr;
    QLabel* _seriesText = nullptr;
    QLabel* _mvpHeading = nullptr;
    QLabel* _mvpName = nullptr;
    QLabel* _mvpFigures = nullptr;
    QLabel* _userText = nullptr;
    QPushButton* _mvpButton = nullptr;
    QPushButton* _continueButton = nullptr;
    QWidget* _gamesCard = nullptr;
    std::vector<QLabel*> _gameRows;
};

}  // namespace cw::screens
