#pragma once

#include <QGridLayout>
#include <vector>

#include "model/Fwd.h"
#include "ui/ISettable.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

class PickTeamItem;

// Every team of the league as a tile. Before the user has a team a tile chooses that team for
// him and closes the overview; afterwards it opens the team's roster screen.
class TeamOverviewScreen final : public ScreenCanvas, public ISettable<TeamList> {
    Q_OBJECT

public:
    static constexpr int kColumns = 6;

    explicit TeamOverviewScreen(QWidget* parent);

    // The league's teams sorted by ID.
    void SetDetails(const TeamList& teams) override;
    void TeamOverviewActions(int index);

    const std::vector<PickTeamItem*>& TeamRows() const { return _teamItems; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PickTeamItem* RowAt(size_t index);

    QWidget* _teamItemsRoot;
    QGridLayout* _grid;
    std::vector<PickTeamItem*> _teamItems;
};

}  // namespace cw::screens
