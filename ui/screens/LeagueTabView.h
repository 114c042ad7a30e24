#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "model/Fwd.h"
#include "ui/ISettable.h"
#include "ui/LeagueLeadersModel.h"

namespace cw::screens {

class StatObject;
class StoryBar;
class TeamItem;

// The league tab of the main menu: five standings rows around the user's team, the leaders in
// points, assists and rebounds per game, the MVP race, and the ways to the full standings, the
// playoff bracket and the statistics centre.
class LeagueTabView final : public QWidget, public ISettable<TeamList> {
    Q_OBJECT

public:
    static constexpr int kPreviewRows = 5;
    static constexpr int kLeaderRows = LeagueLeadersModel::kLeaderRows;

    explicit LeagueTabView(QWidget* parent);

    // The league's teams in standings order.
    void SetDetails(const TeamList& teams) override;

    // The first standings place (from 0) of the five preview rows for the user's team at
    // `place`, in a league of `teamCount` teams.
    static int PreviewStart(int place, int teamCount);

    const std::vector<TeamItem*>& PreviewRows() const { return _leaguePreviewRows; }
    const std::vector<StatObject*>& TopScorerRows() const { return _topScorersRows; }
    const std::vector<StatObject*>& TopAssisterRows() const { return _topAssistersRows; }
    const std::vector<StatObject*>& TopRebounderRows() const { return _topReboundersRows; }
    const std::vector<StatObject*>& MvpRaceRows() const { return _mvpRaceRows; }
    QPushButton* StandingsButton() const { return _standingsButton; }
    QPushButton* PlayoffsButton() const { return _playoffsButton; }
    QPushButton* StatsCenterButton() const { return _statsCenterButton; }
    QPushButton* HistoryButton() const { return _historyButton; }
    StoryBar* Story() const { return _storyBar; }

private:
    void SetLeaguePreview(const TeamList& teams);
    static void SetLeaders(const std::vector<StatObject*>& rows,
                           const std::vector<LeagueLeadersModel::Row>& leaders);
    void SetButtons(const TeamList& teams);

    std::vector<TeamItem*> _leaguePreviewRows;
    std::vector<StatObject*> _topScorersRows;
    std::vector<StatObject*> _topAssistersRows;
    std::vector<StatObject*> _topReboundersRows;
    std::vector<StatObject*> _mvpRaceRows;
    StoryBar* _storyBar = nullptr;
    QPushButton* _standingsButton;
    QPushButton* _playoffsButton;
    QPushButton* _statsCenterButton;
    QPushButton* _historyButton;
    QMetaObject::Connection _standingsAction;
    QMetaObject::Connection _playoffsAction;
    QMetaObject::Connection _statsCenterAction;
    QMetaObject::Connection _historyAction;
};

}  // namespace cw::screens
