/*
 * Builds a fixed pool of team rows once, in a scroll area under a title and a caption row, then
 * refills that pool from each list of teams. SetDetails works out the leader's record first,
 * because each row needs it to count games behind, and then numbers the rows by list position. The
 * caption row sits outside the scroll area, so it stays in place while the rows move.
 */
#include "ui/screens/StandingsScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "model/Team.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/StandingsRow.h"

namespace cw::screens {

StandingsScreen::StandingsScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::Standings, parent),
      _scroll(new QScrollArea(this)),
      _teamItemsRoot(new QWidget()) {
    setObjectName(QStringLiteral("standingsScreen"));
    auto* layout = new QVBoxLayout(this);
    _title = AddScreenTitle(layout, this, "standingsTitle", QStringLiteral("Standings"));
    layout->addWidget(CreateStandingsHeader(this));

    _teamItemsRoot->setObjectName(QStringLiteral("teamItemsRoot"));
    auto* rows = new QVBoxLayout(_teamItemsRoot);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    for (int k = 0; k < kRows; ++k) {
        auto* row = new TeamItem(_teamItemsRoot);
        row->setObjectName(QStringLiteral("standingsRow%1").arg(k));
        rows->addWidget(row);
        _teamItems.push_back(row);
    }
    // The stretch takes up spare height, so a short table stays packed at the top.
    rows->addStretch(1);
    _scroll->setWidget(_teamItemsRoot);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(_scroll, 1);
}

void StandingsScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
    // The title row is as tall as the back control beside it, so the table starts below it.
    _title->setMinimumHeight(height() / 11);
}

void StandingsScreen::SetDetails(const TeamList& teams) {
    const TeamSeason leader = TeamItem::LeaderRecord(teams);
    for (size_t k = 0; k < _teamItems.size(); ++k) {
        TeamItem* row = _teamItems[k];
        // A null entry hides its row but still uses up its place: with teams[2] null, the visible
        // rows read 1, 2, 4.
        if (k < teams.size() && teams[k]) {
            row->SetTeamDetails(static_cast<int>(k) + 1, teams[k], leader);
            row->show();
        } else {
            row->hide();
        }
    }
    // Hiding and showing rows changes the content height, so the layout is run now and not left to
    // a later event before the view goes back to the top.
    _teamItemsRoot->layout()->activate();
    _scroll->verticalScrollBar()->setValue(0);
}

COURTWISE_REGISTER_SCREEN_BUILT_WHEN_OPENED(CanvasKey::Standings, StandingsScreen)

}  // namespace cw::screens
