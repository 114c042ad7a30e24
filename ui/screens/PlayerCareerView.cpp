/*
 * Shows a player's career out of a PlayerCareerModel: a line of awards, a table with one line per
 * season and two charts beside it. Show walks the model's rows once and fills the table, the
 * rating pairs and the points series in that single pass, leaving a season out of a chart where it
 * has nothing to plot. The rating chart keeps its pairs and paints them itself, on a scale fitted
 * to the ratings it holds, while the points chart is handed a finished series.
 */
#include "ui/screens/PlayerCareerView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <utility>

#include "ui/StoryTable.h"
#include "ui/screens/StoryWidgets.h"

namespace cw::screens {

namespace {

const QColor kLine(0xFF, 0x99, 0x00);
const QColor kGrid(0x2C, 0x44, 0x70);
const QColor kText(0xAF, 0xC0, 0xDA);

}  // namespace

RatingChart::RatingChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ratingChart"));
    setMinimumHeight(fontMetrics().height() * 5);
}

// The pairs are season first, rating second, in the order they are drawn from left to right;
// update() leaves the drawing to the next paint event.
void RatingChart::SetRatings(std::vector<std::pair<int, int>> seasonRatings) {
    _ratings = std::move(seasonRatings);
    update();
}

QSize RatingChart::sizeHint() const {
    const int line = fontMetrics().height();
    return {line * 16, line * 7};
}

void RatingChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int line = fontMetrics().height();
    // The margins hold the texts: with a line height of 20 the plot starts 44 pixels from the left
    // for the scale and ends 28 above the bottom for the seasons.
    const QRectF plot = QRectF(rect()).adjusted(line * 2.2, line * 0.6, -line * 0.8, -line * 1.4);
    // Past this point the code reads front() and divides by the number of seasons less one, so an
    // empty list must leave here; the widget then shows no axes either.
    if (_ratings.empty() || plot.width() <= 0 || plot.height() <= 0) {
        return;
    }
    int low = _ratings.front().second;
    int high = low;
    for (const auto& [season, rating] : _ratings) {
        low = std::min(low, rating);
        high = std::max(high, rating);
    }
    // A little room above and below, and never a flat scale.
    low = std::max(0, low - 5);
    high = std::min(99, high + 5);
    // y() divides by high - low, so the two must differ even when the limits 0 and 99 push them
    // together.
    if (high <= low) {
        high = low + 1;
    }
    painter.setPen(kText);
    painter.drawText(QRectF(0, plot.top() - line / 2.0, plot.left() - 4, line),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(high));
    painter.drawText(QRectF(0, plot.bottom() - line / 2.0, plot.left() - 4, line),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(low));
    painter.setPen(QPen(kGrid, 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.topLeft(), plot.bottomLeft());
    // Spreads the seasons evenly by index, not by year: three of them stand at the left edge, the
    // middle and the right edge. A single one is centred, which also avoids dividing by zero.
    const auto x = [&](size_t i) {
        return _ratings.size() == 1
                   ? plot.center().x()
                   : plot.left() + plot.width() * static_cast<double>(i) /
                                       static_cast<double>(_ratings.size() - 1);
    };
    // Ratings of 70 and 78 give a scale from 65 to 83, so a 74 lies 9/18 up, at half the height.
    // Widget y grows downwards, hence the subtraction from the bottom.
    const auto y = [&](int rating) {
        return plot.bottom() - plot.height() * (rating - low) / static_cast<double>(high - low);
    };
    QPainterPath path;
    for (size_t i = 0; i < _ratings.size(); ++i) {
        const QPointF point(x(i), y(_ratings[i].second));
        if (i == 0) {
            path.moveTo(point);
        } else {
            path.lineTo(point);
        }
    }
    painter.setPen(QPen(kLine, 2.5));
    // Drawn before the brush is set, since a brush would fill the area under the line. A single
    // season gives a path without a segment, and its dot alone shows.
    painter.drawPath(path);
    painter.setBrush(kLine);
    for (size_t i = 0; i < _ratings.size(); ++i) {
        painter.drawEllipse(QPointF(x(i), y(_ratings[i].second)), 3.0, 3.0);
        painter.setPen(kText);
        // The label is the stored season plus one, so season 2024 reads 2025; Show adds the same
        // one for the points chart.
        painter.drawText(QRectF(x(i) - line * 1.5, plot.bottom() + 2, line * 3, line),
                         Qt::AlignCenter, QString::number(_ratings[i].first + 1));
        // The label changed the pen; without this the next dot would get an outline in the text
        // colour.
        painter.setPen(QPen(kLine, 2.5));
    }
}

PlayerCareerView::PlayerCareerView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("careerPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _awards = new QLabel(this);
    _awards->setObjectName(QStringLiteral("awardsText"));
    _awards->setProperty("role", "heading");
    layout->addWidget(_awards);
    auto* columns = new QHBoxLayout();
    layout->addLayout(columns, 1);
    _table = new StoryTableView(this, "careerTable");
    // The team's name takes what the figures leave, and ends in "…" when it does not fit.
    _table->SetStretchColumn(1);
    columns->addWidget(_table, 3);
    auto* charts = new QVBoxLayout();
    auto* ratingHeading = new QLabel(QStringLiteral("Rating by season"), this);
    ratingHeading->setProperty("role", "summary");
    charts->addWidget(ratingHeading);
    _chart = new RatingChart(this);
    charts->addWidget(_chart, 1);
    _points = new StoryChart(this, "pointsChart", QStringLiteral("Points per game by season"));
    charts->addWidget(_points, 1);
    columns->addLayout(charts, 2);
}

// Builds everything anew on each call, so nothing of a player shown before remains. Cells and
// values below must keep the order of these eight columns.
void PlayerCareerView::Show(const PlayerCareerModel& model) {
    _awards->setText(QString::fromStdString(model.AwardsText()));
    StoryTable table;
    table.columns = {"Season", "Team", "G", "MIN", "PTS", "AST", "REB", "Rating"};
    std::vector<std::pair<int, int>> ratings;
    StoryChart::Series points{QString(), kLine, {}};
    for (const PlayerCareerModel::SeasonRow& season : model.Rows()) {
        StoryRow row;
        row.cells = {season.seasonText, season.teamName,     std::to_string(season.matches),
                     season.minutes,    season.points,       season.assists,
                     season.rebounds,   season.ratingText};
        // The figures sit against the right edge of their columns, the names against the left.
        row.values = {StoryTable::kText, StoryTable::kText, 0, 0, 0, 0, 0, 0};
        table.rows.push_back(std::move(row));
        // A dash as the rating text marks a season without a kept rating; its line stays in the
        // table but the chart gets no point.
        if (season.ratingText != "-") {
            ratings.emplace_back(season.season, season.rating);
        }
        // The season under way before his first match would draw a drop to nothing.
        if (season.matches > 0) {
            points.points.emplace_back(season.season + 1, season.pointsPerGame);
        }
    }
    _table->SetTable(table);
    _chart->SetRatings(std::move(ratings));
    _points->SetSeries({std::move(points)});
}

// Reads the texts back from the table widget, not from the model, so the result is what the table
// really holds.
std::vector<std::vector<QString>> PlayerCareerView::RowTexts() const {
    std::vector<std::vector<QString>> texts;
    for (int row = 0; row < _table->rowCount(); ++row) {
        std::vector<QString> shown;
        for (const std::string& text : _table->RowTexts(row)) {
            shown.push_back(QString::fromStdString(text));
        }
        texts.push_back(std::move(shown));
    }
    return texts;
}

}  // namespace cw::screens
