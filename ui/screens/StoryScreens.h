#pragma once

#include <QComboBox>
#include <QLabel>
#include <memory>
#include <vector>

#include "model/Fwd.h"
#include "ui/BoxScoreModel.h"
#include "ui/CompareModel.h"
#include "ui/HallOfFameModel.h"
#include "ui/ISettable.h"
#include "ui/NewsModel.h"
#include "ui/RecordsModel.h"
#include "ui/ScheduleModel.h"
#include "ui/StatTableModel.h"
#include "ui/StoryTable.h"
#include "ui/TeamHistoryModel.h"
#include "ui/screens/StoryWidgets.h"

class QGridLayout;
class QScrollArea;

namespace cw::screens {

// The user's season (each played match opens its box score) and the league's results by week.
class ScheduleScreen final : public StoryScreen, public ISettable<TeamPtr> {
    Q_OBJECT
public:
    explicit ScheduleScreen(QWidget* parent);
    void SetDetails(const TeamPtr&) override { Redraw(); }
    ScheduleModel& Model() const { return *_model; }
    StoryTableView* UserTable() const { return _user; }
    StoryTableView* WeekTable() const { return _week; }

protected:
    void OnContextAttached() override;
    void OnShown() override;

private:
    void Redraw();
    std::unique_ptr<ScheduleModel> _model;
    QComboBox* _seasonChoice = nullptr;
    QComboBox* _weekChoice = nullptr;
    QLabel* _summary = nullptr;
    StoryTableView* _user = nullptr;
    StoryTableView* _week = nullptr;
};

// Any played match's box score, of this season or a past one.
class BoxScoreScreen final : public StoryScreen, public ISettable<MatchRef> {
    Q_OBJECT
public:
    explicit BoxScoreScreen(QWidget* parent);
    void SetDetails(const MatchRef& match) override;
    BoxScoreModel& Model() const { return *_model; }
    StoryTableView* HomeTable() const { return _home; }
    StoryTableView* AwayTable() const { return _away; }

protected:
    void OnContextAttached() override;

private:
    void Redraw();
    std::unique_ptr<BoxScoreModel> _model;
    QLabel* _matchTitle = nullptr;
    QLabel* _score = nullptr;
    QLabel* _awayHeading = nullptr;
    QLabel* _homeHeading = nullptr;
    StoryTableView* _home = nullptr;
    StoryTableView* _away = nullptr;
};

// Players and teams, per game and totals, of any season; or the top ten of each stat.
class StatTablesScreen final : public StoryScreen, public ISettable<TeamPtr> {
    Q_OBJECT
public:
    enum Show { Players = 0, Teams = 1, Leaders = 2 };
    explicit StatTablesScreen(QWidget* parent);
    void SetDetails(const TeamPtr&) override { Redraw(); }
    StatTableModel& Model() const { return *_model; }
    StoryTableView* Table() const { return _table; }
    QComboBox* ShowChoice() const { return _showChoice; }
    const std::vector<StoryTableView*>& LeaderTables() const { return _leaders; }

protected:
    void OnContextAttached() override;
    void OnShown() override;

private:
    void Redraw();
    std::unique_ptr<StatTableModel> _model;
    QComboBox* _showChoice = nullptr;
    QComboBox* _modeChoice = nullptr;
    QComboBox* _seasonChoice = nullptr;
    QComboBox* _positionChoice = nullptr;
    QComboBox* _teamChoice = nullptr;
    StoryTableView* _table = nullptr;
    QScrollArea* _leadersArea = nullptr;
    std::vector<StoryTableView*> _leaders;
};

// One team's seasons, its wins by season and the franchise's records.
class TeamHistoryScreen final : public StoryScreen, public ISettable<TeamPtr> {
    Q_OBJECT
public:
    explicit TeamHistoryScreen(QWidget* parent);
    void SetDetails(const TeamPtr& team) override;
    TeamHistoryModel& Model() const { return *_model; }
    StoryTableView* SeasonsTable() const { return _seasons; }
    StoryChart* WinsChart() const { return _chart; }

protected:
    void OnContextAttached() override;
    void OnShown() override;

private:
    void Redraw();
    std::unique_ptr<TeamHistoryModel> _model;
    QComboBox* _teamChoice = nullptr;
    QLabel* _empty = nullptr;
    StoryTableView* _seasons = nullptr;
    StoryTableView* _records = nullptr;
    StoryChart* _chart = nullptr;
};

// The league's records.
class RecordsScreen final : public StoryScreen, public ISettable<TeamPtr> {
    Q_OBJECT
public:
    explicit RecordsScreen(QWidget* parent);
    void SetDetails(const TeamPtr&) override { Redraw(); }
    RecordsModel& Model() const { return *_model; }
    StoryTableView* Table() const { return _table; }

protected:
    void OnContextAttached() override;
    void OnShown() override { Redraw(); }

private:
    void Redraw();
    std::unique_ptr<RecordsModel> _model;
    QLabel* _empty = nullptr;
    StoryTableView* _table = nullptr;
};

// The retired players whose careers qualify, with the rule.
class HallOfFameScreen final : public StoryScreen, public ISettable<TeamPtr> {
    Q_OBJECT
public:
    explicit HallOfFameScreen(QWidget* parent);
    void SetDetails(const TeamPtr&) override { Redraw(); }
    HallOfFameModel& Model() const { return *_model; }
    StoryTableView* Table() const { return _table; }

protected:
    void OnContextAttached() override;
    void OnShown() override { Redraw(); }

private:
    void Redraw();
    std::unique_ptr<HallOfFameModel> _model;
    QLabel* _empty = nullptr;
    StoryTableView* _table = nullptr;
};

// The transactions and news log, newest first: one season or all, one kind or all.
class NewsScreen final : public StoryScreen, public ISettable<TeamPtr> {
    Q_OBJECT
public:
    explicit NewsScreen(QWidget* parent);
    void SetDetails(const TeamPtr&) override { Redraw(); }
    NewsModel& Model() const { return *_model; }
    StoryTableView* Table() const { return _table; }

protected:
    void OnContextAttached() override;
    void OnShown() override;

private:
    void Redraw();
    std::unique_ptr<NewsModel> _model;
    QComboBox* _seasonChoice = nullptr;
    QComboBox* _kindChoice = nullptr;
    QLabel* _empty = nullptr;
    StoryTableView* _table = nullptr;
};

// Two players side by side.
class CompareScreen final : public StoryScreen, public ISettable<PlayerPair>, public ISettable<PlayerPtr> {
    Q_OBJECT
public:
    explicit CompareScreen(QWidget* parent);
    void SetDetails(const PlayerPair& pair) override;
    void SetDetails(const PlayerPtr& player) override;
    CompareModel& Model() const { return *_model; }
    StoryTableView* SkillsTable() const { return _skills; }
    StoryTableView* FiguresTable() const { return _figures; }
    QComboBox* SecondChoice() const { return _secondChoice; }

    // How many of the league's best-rated players the second choice offers.
    static constexpr int kCandidates = 120;

protected:
    void OnContextAttached() override;

private:
    void Redraw();
    std::unique_ptr<CompareModel> _model;
    QComboBox* _secondChoice = nullptr;
    StoryTableView* _skills = nullptr;
    StoryTableView* _figures = nullptr;
};

}  // namespace cw::screens
