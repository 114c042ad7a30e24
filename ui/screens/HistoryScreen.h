#pragma once

#include <QLabel>
#include <QPushButton>
#include <memory>
#include <vector>

#include "model/Fwd.h"
#include "ui/HistoryScreenModel.h"
#include "ui/ISettable.h"
#include "ui/screens/ScreenCanvas.h"

class QVBoxLayout;

namespace cw::screens {

// The league's history: a card per finished season, newest first, with the champion's logo,
// the final, the user's season, the award winners (each opens his player screen while he is in
// the league) and the season's retirements. It takes any item and reads the history afresh
// whenever it is shown.
class HistoryScreen final : public ScreenCanvas, public ISettable<TeamPtr> {
    Q_OBJECT

public:
    explicit HistoryScreen(QWidget* parent);

    void SetDetails(const TeamPtr& team) override;

    HistoryScreenModel& Model() const { return *_model; }
    QLabel* EmptyText() const { return _emptyText; }
    // The award lines of all cards in card order: MVP, scorer, passer, rebounder; a press on an
    // enabled one opens that player.
    const std::vector<QLabel*>& AwardLinks() const { return _awardLinks; }
    int CardCount() const { return static_cast<int>(_cards.size()); }

protected:
    void OnContextAttached() override;
    void OnShown() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();
    QWidget* MakeCard(const HistoryScreenModel::SeasonCard& card);

    std::unique_ptr<HistoryScreenModel> _model;
    QWidget* _cardsRoot = nullptr;
    QVBoxLayout* _cardsLayout = nullptr;
    QLabel* _emptyText = nullptr;
    std::vector<QWidget*> _cards;
    std::vector<QLabel*> _awardLinks;
};

}  // namespace cw::screens
