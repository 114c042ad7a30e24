#pragma once

#include <QLabel>
#include <QScrollArea>
#include <vector>

#include "model/Fwd.h"
#include "ui/ISettable.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

class TeamItem;

// The full standings: one row per team in standings order, with the leader's wins as the mark
// for games behind.
class StandingsScreen final : public ScreenCanvas, public ISettable<TeamList> {
    Q_OBJECT

public:
    // Rows authored with the screen; a league with fewer teams hides the rest.
    static constexpr int kRows = 32;

    explicit StandingsScreen(QWidget* parent);

    // The league's teams in standings order.
    void SetDetails(const TeamList& teams) override;

    const std::vector<TeamItem*>& Rows() const { return _teamItems; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* _title = nullptr;
    QScrollArea* _scroll;
    QWidget* _teamItemsRoot;
    std::vector<TeamItem*> _teamItems;
};

}  // namespace cw::screens
