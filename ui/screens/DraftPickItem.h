#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "model/Fwd.h"

namespace cw::screens {

// A draft pick row of the team screens: "Round {0} - Pick {1}", the season caption as laid out,
// and an add-to-trade control that offers the pick as the given team's asset.
class DraftPickItem final : public QWidget {
    Q_OBJECT

public:
    explicit DraftPickItem(QWidget* parent);

    void SetPickDetails(const DraftPickPtr& pick, int teamID);

    QLabel* PickText() const { return _pickRoundAndNumber; }
    QLabel* SeasonText() const { return _pickSeason; }
    QPushButton* AddToTradeButton() const { return _addToTradeButton; }
    DraftPickPtr GetPick() const { return _pick.lock(); }

private:
    QLabel* _pickRoundAndNumber;
    QLabel* _pickSeason;
    QPushButton* _addToTradeButton;
    std::weak_ptr<DraftPick> _pick;
    QMetaObject::Connection _addToTrade;
};

}  // namespace cw::screens
