#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <memory>

#include "model/Fwd.h"
#include "model/TeamSeason.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/RichLabel.h"

namespace cw::screens {

// One row of the league tables (`TeamItem`): place, logo, name (the user's team carries a star),
// wins, losses, win percentage and games behind the leader. Pressing the row opens that team's
// roster screen as an overlay.
//
// The standings screen and the league tab's preview build them as they are:
//   auto* row = new TeamItem(parent);
//   row->SetTeamDetails(place, team, TeamItem::LeaderRecord(standings));
// CreateStandingsHeader gives a caption row whose columns line up with the rows.
class TeamItem final : public QAbstractButton {
    Q_OBJECT

public:
    explicit TeamItem(QWidget* parent);

    // `place` from 1; `leader` is the record of the team on top, whom games behind count from.
    void SetTeamDetails(int place, const TeamPtr& team, const TeamSeason& leader);
    // The record games behind count from: the best difference of wins and losses (the first of
    // equals in list order), which need not be the team ranked first by wins.
    static TeamSeason LeaderRecord(const TeamList& teams);
    // Replaces the row's press actions by one that opens the roster screen for the team.
    void SetButton(const TeamPtr& team);
    TeamPtr GetTeam() const { return _team.lock(); }

    QLabel* PlaceText() const { return _placeText; }
    RichLabel* TeamNameText() const { return _teamNameText; }
    QLabel* WinsText() const { return _winsText; }
    QLabel* LossesText() const { return _lossesText; }
    QLabel* PercentageText() const { return _percentageText; }
    QLabel* GamesBackText() const { return _gamesBackText; }
    PictureBox* TeamLogo() const { return _teamLogo; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* _placeText;
    PictureBox* _teamLogo;
    RichLabel* _teamNameText;
    QLabel* _winsText;
    QLabel* _lossesText;
    QLabel* _percentageText;
    QLabel* _gamesBackText;
    std::weak_ptr<Team> _team;
    QMetaObject::Connection _action;
};

// A caption row ("W", "L", "PCT", "GB") with the same columns as TeamItem.
QWidget* CreateStandingsHeader(QWidget* parent);

}  // namespace cw::screens
