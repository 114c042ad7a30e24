#pragma once

// The team tab of the main menu (its team page). It registers itself for MainMenuTab::Team, so
// the main menu builds it and gives it the user's roster whenever the menu is filled
// (ISettable<PlayerList>). Its three controls open the roster, rotation and tactics screens as
// overlays for the user's team.

#include <QPushButton>
#include <QWidget>
#include <vector>

#include "model/Fwd.h"
#include "ui/ISettable.h"

namespace cw::screens {

class PlayerItem;
class StatObject;

class TeamTabView final : public QWidget, public ISettable<PlayerList> {
    Q_OBJECT

public:
    static constexpr int kTopScorerRows = 3;
    static constexpr int kTopAssisterRows = 3;
    static constexpr int kTopPlayerRows = 5;

    explicit TeamTabView(QWidget* parent);

    // The user's roster.
    void SetDetails(const PlayerList& players) override;
    void SetTopScorers(const std::vector<StatObject*>& rows, const PlayerList& players);
    void SetTopAssisters(const std::vector<StatObject*>& rows, const PlayerList& players);
    void SetTopPlayers(const std::vector<PlayerItem*>& rows, const PlayerList& players);

    const std::vector<StatObject*>& TopScoringRows() const { return _topScoringRows; }
    const std::vector<StatObject*>& TopAssistsRows() const { return _topAssistsRows; }
    const std::vector<PlayerItem*>& TopPlayerRows() const { return _topPlayerRows; }

private:
    void SetButtons();

    std::vector<StatObject*> _topScoringRows;
    std::vector<StatObject*> _topAssistsRows;
    std::vector<PlayerItem*> _topPlayerRows;
    QPushButton* _teamManagementButton;
    QPushButton* _rotationButton;
    QPushButton* _teamTacticsButton;
    QMetaObject::Connection _teamManagementAction;
    QMetaObject::Connection _rotationAction;
    QMetaObject::Connection _teamTacticsAction;
};

}  // namespace cw::screens
