/*
 * Fills a scrolling grid with one tile per team and decides what a tile does at the moment it is
 * pressed. SetDetails reuses the tiles it already has, asks RowAt for more when the list grows and
 * hides the surplus when it shrinks. Each tile passes its list position to TeamOverviewActions, so
 * the order of the list carries meaning.
 */
#include "ui/screens/TeamOverviewScreen.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"
#include "ui/TeamSelection.h"
#include "ui/screens/PickTeamItem.h"
#include "ui/screens/ScreenLayout.h"

namespace cw::screens {

TeamOverviewScreen::TeamOverviewScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::TeamOverview, parent), _teamItemsRoot(new QWidget()) {
    setObjectName(QStringLiteral("teamOverviewScreen"));
    auto* layout = new QVBoxLayout(this);
    AddScreenTitle(layout, this, "teamOverviewTitle", QStringLiteral("Teams"));
    _teamItemsRoot->setObjectName(QStringLiteral("teamItemsRoot"));
    _grid = new QGridLayout(_teamItemsRoot);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setSpacing(8);
    auto* scroll = new QScrollArea(this);
    // The scroll area takes ownership of the holder, which was created without a parent.
    scroll->setWidget(_teamItemsRoot);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(scroll, 1);
}

// Creates the tiles up to the index, filling the grid row by row: with six columns, tile 7 lands
// in row 1, column 1.
PickTeamItem* TeamOverviewScreen::RowAt(size_t index) {
    while (_teamItems.size() <= index) {
        const int at = static_cast<int>(_teamItems.size());
        auto* row = new PickTeamItem(_teamItemsRoot);
        row->setObjectName(QStringLiteral("teamRow%1").arg(at));
        _grid->addWidget(row, at / kColumns, at % kColumns);
        _teamItems.push_back(row);
    }
    return _teamItems[index];
}

void TeamOverviewScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
}

void TeamOverviewScreen::SetDetails(const TeamList& teams) {
    for (size_t i = 0; i < teams.size(); ++i) {
        PickTeamItem* row = RowAt(i);
        const int index = static_cast<int>(i);
        // The position is captured rather than the team, so the press looks the team up afresh.
        row->SetTeamDetails(teams[i], [this, index] { TeamOverviewActions(index); });
        row->show();
    }
    for (size_t i = teams.size(); i < _teamItems.size(); ++i) {
        _teamItems[i]->hide();
    }
}

// The picked status is read on each press, so the same tiles switch from choosing to browsing
// without being rebuilt. Both branches use the position as a team ID, which needs IDs that run
// from 0 without gaps.
void TeamOverviewScreen::TeamOverviewActions(int index) {
    GameContext& context = Context();
    if (context.Game().GetTeamPickedStatus()) {
        // The list is sorted by ID, so the row's place is the team's ID.
        context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Team,
                                       context.League().GetTeam(index));
        return;
    }
    context.Selection().SelectTeam(index);
    context.Navigator().CloseCanvas(this);
}

COURTWISE_REGISTER_SCREEN(CanvasKey::TeamOverview, TeamOverviewScreen)

}  // namespace cw::screens
