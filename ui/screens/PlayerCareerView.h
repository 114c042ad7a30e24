#pragma once

#include <QLabel>
#include <QWidget>
#include <vector>

#include "ui/PlayerCareerModel.h"
#include "ui/screens/StoryWidgets.h"

namespace cw::screens {

// A line chart of a player's rating season by season; seasons without a kept rating are left
// out.
class RatingChart final : public QWidget {
    Q_OBJECT

public:
    explicit RatingChart(QWidget* parent);

    void SetRatings(std::vector<std::pair<int, int>> seasonRatings);
    const std::vector<std::pair<int, int>>& Ratings() const { return _ratings; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::pair<int, int>> _ratings;
};

// The player screen's career tab: his awards, one line per season (season, team, matches and
// the per-match minutes, points, assists and rebounds, rating at the season's end) in the
// game's table, as the league's stat tables show theirs, the chart of his rating and the chart of
// his points per match, one point per season he played.
class PlayerCareerView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kColumns = 8;

    explicit PlayerCareerView(QWidget* parent);

    void Show(const PlayerCareerModel& model);

    QLabel* AwardsText() const { return _awards; }
    // The texts of the shown lines, column by column, for tests.
    std::vector<std::vector<QString>> RowTexts() const;
    RatingChart* Chart() const { return _chart; }
    StoryTableView* Table() const { return _table; }
    StoryChart* PointsChart() const { return _points; }

private:
    QLabel* _awards;
    StoryTableView* _table;
    RatingChart* _chart;
    StoryChart* _points;
};

}  // namespace cw::screens
