#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <functional>
#include <memory>

#include "model/Fwd.h"
#include "ui/screens/PictureBox.h"

namespace cw::screens {

// One team of the team overview: its logo over its name; pressing the tile runs the action the
// overview gave it.
class PickTeamItem final : public QAbstractButton {
    Q_OBJECT

public:
    explicit PickTeamItem(QWidget* parent);

    // Shows the team and replaces the tile's press actions by `onClickActions`.
    void SetTeamDetails(const TeamPtr& team, std::function<void()> onClickActions);
    TeamPtr GetTeam() const { return _team.lock(); }

    PictureBox* TeamLogo() const { return _teamLogo; }
    QLabel* TeamName() const { return _teamName; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PictureBox* _teamLogo;
    QLabel* _teamName;
    std::weak_ptr<Team> _team;
    QMetaObject::Connection _onSelectButton;
};

}  // namespace cw::screens
