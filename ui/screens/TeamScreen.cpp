/*
 * Shows one team's players and draft picks in two scrolling lists side by side. The constructor
 * lays out a stock of hidden rows; SetDetails then sorts copies of the team's lists, makes sure
 * there are enough rows and fills them, hiding the rest. Rows are kept and reused from one team to
 * the next, so their number grows to the longest list shown and does not shrink.
 */
#include "ui/screens/TeamScreen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <algorithm>

#include "model/Player.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "ui/screens/DraftPickItem.h"
#include "ui/screens/PlayerItem.h"
#include "ui/screens/ScreenLayout.h"

namespace cw::screens {

namespace {

// Enough for a full roster and a team's picks, so the usual case never makes rows on opening.
constexpr size_t kLaidOutPlayerRows = 18;
// A starting stock, not a limit: EnsurePickRows adds more when a team holds more picks.
constexpr size_t kLaidOutPickRows = 4;

// A card with a heading over a scrolling list; returns the list's holder.
QWidget* AddListCard(QHBoxLayout* columns, QWidget* screen, const char* heading,
                     const char* rootName, int stretch, QVBoxLayout*& listLayout) {
    auto* card = new QFrame(screen);
    card->setProperty("role", "card");
    auto* layout = new QVBoxLayout(card);
    auto* caption = new QLabel(QString::fromLatin1(heading), card);
    caption->setProperty("role", "heading");
    layout->addWidget(caption);
    auto* root = new QWidget();
    root->setObjectName(QString::fromLatin1(rootName));
    listLayout = new QVBoxLayout(root);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(3);
    // The closing stretch takes the spare height and keeps a short list at the top. It must stay
    // the last item, because new rows are inserted at count - 1.
    listLayout->addStretch(1);
    auto* scroll = new QScrollArea(card);
    // The holder has no parent until this call, which hands its ownership to the scroll area.
    scroll->setWidget(root);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(scroll, 1);
    columns->addWidget(card, stretch);
    return root;
}

}  // namespace

TeamScreen::TeamScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::Team, parent), _noPicksText(nullptr) {
    setObjectName(QStringLiteral("teamScreen"));
    auto* layout = new QVBoxLayout(this);
    _teamNameText = AddScreenTitle(layout, this, "teamNameText", QString());
    auto* columns = new QHBoxLayout();
    columns->setSpacing(12);
    _playerRoot = AddListCard(columns, this, "Players", "playerRoot", 4, _playerLayout);
    _pickRoot = AddListCard(columns, this, "Draft picks", "pickRoot", 3, _pickLayout);
    layout->addLayout(columns, 1);

    // The label needs _pickRoot and _pickLayout, so it follows the second AddListCard call. At
    // position 0 it sits above the stretch, and the pick rows made afterwards go between the two.
    _noPicksText = new QLabel(QStringLiteral("No draft picks"), _pickRoot);
    _noPicksText->setObjectName(QStringLiteral("noPicksText"));
    _noPicksText->setProperty("role", "subtitle");
    _pickLayout->insertWidget(0, _noPicksText);
    EnsurePlayerRows(kLaidOutPlayerRows);
    EnsurePickRows(kLaidOutPickRows);
}

void TeamScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
}

// Only ever adds rows: asking for 20 with 18 present makes two, and asking for 15 makes none.
void TeamScreen::EnsurePlayerRows(size_t count) {
    while (_playerRows.size() < count) {
        auto* row = new PlayerItem(_playerRoot);
        row->setObjectName(QStringLiteral("playerRow%1").arg(_playerRows.size()));
        // Rows start hidden so that an unfilled one takes no space in the list; SetPlayers shows
        // those it fills.
        row->hide();
        // Rows go above the list's closing stretch.
        _playerLayout->insertWidget(_playerLayout->count() - 1, row);
        _playerRows.push_back(row);
    }
}

void TeamScreen::EnsurePickRows(size_t count) {
    while (_pickRows.size() < count) {
        auto* row = new DraftPickItem(_pickRoot);
        row->setObjectName(QStringLiteral("pickRow%1").arg(_pickRows.size()));
        row->hide();
        _pickLayout->insertWidget(_pickLayout->count() - 1, row);
        _pickRows.push_back(row);
    }
}

// Without a team the screen keeps what it showed before. Otherwise each list goes through the same
// order of steps: sort, ensure rows, fill.
void TeamScreen::SetDetails(const TeamPtr& team) {
    if (team == nullptr) {
        return;
    }
    _currentShowedTeam = team->GetTeamID();
    _teamNameText->setText(QString::fromStdString(team->GetTeamName()));

    // The list is a local copy, so sorting it leaves the team's own order alone. The stable sort
    // keeps players of equal position in the order the team gave them. The comparison dereferences
    // both entries, so none may be null.
    PlayerList players = team->GetPlayersFromTeam();
    std::stable_sort(players.begin(), players.end(), [](const PlayerPtr& a, const PlayerPtr& b) {
        return a->GetPosition() < b->GetPosition();
    });
    // SetPlayers walks the rows and not the players, so a player beyond the last row would be left
    // out if the rows were not added first.
    EnsurePlayerRows(players.size());
    SetPlayers(players, _playerRows);

    std::vector<DraftPickPtr> picks = team->GetDraftPicks();
    // Picks are listed by ascending total pick number, and equal numbers keep their given order.
    std::stable_sort(picks.begin(), picks.end(), [](const DraftPickPtr& a, const DraftPickPtr& b) {
        return a->GetTotalPickNumber() < b->GetTotalPickNumber();
    });
    EnsurePickRows(picks.size());
    SetDraftPicks(_currentShowedTeam, picks, _pickRows);
}

// Visits every row so that leftovers from a longer list vanish: with 18 rows and 15 players, rows
// 0 to 14 are filled and shown and rows 15 to 17 are hidden.
void TeamScreen::SetPlayers(const PlayerList& players, const std::vector<PlayerItem*>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i >= players.size()) {
            rows[i]->hide();
            continue;
        }
        rows[i]->SetPlayerDetails(players[i], PlayerItem::Link::ToPlayerScreen,
                                  PlayerItem::Position::Shown);
        rows[i]->show();
    }
}

// Works like SetPlayers, but each row also receives the ID of the team on show along with its
// pick.
void TeamScreen::SetDraftPicks(int teamID, const std::vector<DraftPickPtr>& picks,
                               const std::vector<DraftPickItem*>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i >= picks.size()) {
            rows[i]->hide();
            continue;
        }
        rows[i]->SetPickDetails(picks[i], teamID);
        rows[i]->show();
    }
    // Set on each call in both directions, so the label also disappears when a team with picks
    // follows one without.
    _noPicksText->setVisible(picks.empty());
}

COURTWISE_REGISTER_SCREEN(CanvasKey::Team, TeamScreen)

}  // namespace cw::screens
