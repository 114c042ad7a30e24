/*
 * Shows one team: its name, a sortable player table and a strip of its draft picks. Players go
 * through the roster model: SetDetails hands it the team, its change event puts a new table into
 * the view, and sort or row presses in the view go back to the model. Picks bypass the model and
 * are written straight into a pool of row widgets that is reused from team to team. The model is
 * made when the context is attached, so a team set earlier fills only the name and the picks.
 */
#include "ui/screens/TeamScreen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "model/Player.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "ui/screens/DraftPickItem.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/StoryWidgets.h"

namespace cw::screens {

namespace {

// Enough for a team's picks, so the usual case never makes rows on opening.
constexpr size_t kLaidOutPickRows = 4;

// A strip with a heading beside a row of items that scrolls sideways; returns the row's holder.
QWidget* AddStripCard(QVBoxLayout* layout, QWidget* screen, const char* heading,
                      const char* rootName, QBoxLayout*& listLayout) {
    auto* card = new QFrame(screen);
    card->setProperty("role", "card");
    auto* row = new QHBoxLayout(card);
    auto* caption = new QLabel(QString::fromLatin1(heading), card);
    caption->setProperty("role", "heading");
    row->addWidget(caption);
    // Made without a parent because setWidget below takes ownership and puts it inside the scroll
    // area's viewport. SizePickStrip relies on that nesting.
    auto* root = new QWidget();
    root->setObjectName(QString::fromLatin1(rootName));
    listLayout = new QHBoxLayout(root);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(8);
    // The stretch packs the items to the left and has to stay the last entry of the layout, since
    // EnsurePickRows inserts just before it.
    listLayout->addStretch(1);
    auto* scroll = new QScrollArea(card);
    scroll->setWidget(root);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    row->addWidget(scroll, 1);
    layout->addWidget(card);
    return root;
}

}  // namespace

TeamScreen::TeamScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::Team, parent), _noPicksText(nullptr) {
    setObjectName(QStringLiteral("teamScreen"));
    auto* layout = new QVBoxLayout(this);
    _teamNameText = AddScreenTitle(layout, this, "teamNameText", QString());
    layout->setSpacing(10);
    // The players' table is the screen's point: it takes the whole width, so every column and
    // the names stay readable; the picks are a strip beneath it.
    auto* playersCard = new QFrame(this);
    playersCard->setProperty("role", "card");
    auto* playersLayout = new QVBoxLayout(playersCard);
    auto* playersCaption = new QLabel(QStringLiteral("Players"), playersCard);
    playersCaption->setProperty("role", "heading");
    playersLayout->addWidget(playersCaption);
    _playerTable = new StoryTableView(playersCard, "playerTable");
    playersLayout->addWidget(_playerTable, 1);
    layout->addWidget(playersCard, 1);
    _pickRoot = AddStripCard(layout, this, "Draft picks", "pickRoot", _pickLayout);

    _noPicksText = new QLabel(QStringLiteral("No draft picks"), _pickRoot);
    _noPicksText->setObjectName(QStringLiteral("noPicksText"));
    _noPicksText->setProperty("role", "subtitle");
    // Index 0 puts the label ahead of the stretch, and rows added later land between the two.
    _pickLayout->insertWidget(0, _noPicksText);
    EnsurePickRows(kLaidOutPickRows);
    SizePickStrip();
}

void TeamScreen::OnContextAttached() {
    _model = std::make_unique<RosterModel>(Context());
    // The handler reads the table afresh at each change. The subscription is declared after the
    // model in the class, so it is destroyed first.
    _modelChanged = _model->OnChanged.Subscribe([this] { _playerTable->SetTable(_model->Table()); });
    _playerTable->OnSort([this](int column) { _model->PressSort(column); });
    // The view reports a row by content while the model wants an index, so the row is looked up by
    // its player. A player no longer in the model's table makes the press do nothing.
    _playerTable->OnRow([this](const StoryRow& row) {
        const auto& rows = _model->Table().rows;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].player == row.player) {
                _model->PressRow(i);
                return;
            }
        }
    });
}

// Reads the view's own table rather than the model's, so the result is what the user sees.
PlayerList TeamScreen::ShownPlayers() const {
    PlayerList players;
    for (const StoryRow& row : _playerTable->Shown().rows) {
        players.push_back(row.player);
    }
    return players;
}

void TeamScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
    SizePickStrip();
}

void TeamScreen::SizePickStrip() {
    // The strip is as tall as a pick row, and each row as wide as its text and control need,
    // whatever size the window's text has.
    int height = 0;
    // Hidden rows are measured too, so the strip doesn't change height with the number of picks on
    // show.
    for (DraftPickItem* row : _pickRows) {
        const QSize hint = row->sizeHint();
        // The pick's text gives way in a narrow list; here it has the room of the longest.
        const int text = row->fontMetrics().horizontalAdvance(QStringLiteral("Round 2 - Pick 30"));
        // With a text 120 wide and a button 90 wide the row gets at least 120 + 90 + 40 = 250.
        // Rows that together exceed the strip's width then make it scroll instead of being
        // squeezed.
        row->setMinimumWidth(text + row->AddToTradeButton()->sizeHint().width() + 40);
        height = std::max(height, hint.height());
    }
    // The root's parent is the viewport and the viewport's parent is the scroll area. Another
    // widget put between them would make the cast fail and leave the height unset.
    if (auto* scroll = qobject_cast<QScrollArea*>(_pickRoot->parentWidget()->parentWidget())) {
        // The scroll bar's height is added so that it doesn't cover the rows when it appears; the
        // vertical bar is off, so a covered part could not be scrolled to.
        scroll->setMinimumHeight(height + scroll->horizontalScrollBar()->sizeHint().height());
    }
}

// The pool only grows; surplus rows are hidden by SetDraftPicks, not deleted.
void TeamScreen::EnsurePickRows(size_t count) {
    while (_pickRows.size() < count) {
        auto* row = new DraftPickItem(_pickRoot);
        row->setObjectName(QStringLiteral("pickRow%1").arg(_pickRows.size()));
        row->hide();
        // The last index is the stretch's. With the label and the stretch in place the count is 2,
        // so the first row goes in at 1, after the label.
        _pickLayout->insertWidget(_pickLayout->count() - 1, row);
        _pickRows.push_back(row);
    }
}

void TeamScreen::SetDetails(const TeamPtr& team) {
    // A null team leaves the screen showing whatever it showed before.
    if (team == nullptr) {
        return;
    }
    _currentShowedTeam = team->GetTeamID();
    _teamNameText->setText(QString::fromStdString(team->GetTeamName()));

    if (_model != nullptr) {
        _model->SetTeam(team);
    }

    // A copy, so sorting doesn't disturb the order the team keeps its picks in.
    std::vector<DraftPickPtr> picks = team->GetDraftPicks();
    std::stable_sort(picks.begin(), picks.end(), [](const DraftPickPtr& a, const DraftPickPtr& b) {
        return a->GetTotalPickNumber() < b->GetTotalPickNumber();
    });
    // Has to come before SetDraftPicks, which makes no rows itself and would leave out picks
    // beyond the last one.
    EnsurePickRows(picks.size());
    SetDraftPicks(_currentShowedTeam, picks, _pickRows);
}

void TeamScreen::SetDraftPicks(int teamID, const std::vector<DraftPickPtr>& picks,
                               const std::vector<DraftPickItem*>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        // With 2 picks and 4 rows, rows 0 and 1 are filled and rows 2 and 3 hidden, which also
        // clears away a previous team's picks.
        if (i >= picks.size()) {
            rows[i]->hide();
            continue;
        }
        rows[i]->SetPickDetails(picks[i], teamID);
        rows[i]->show();
    }
    _noPicksText->setVisible(picks.empty());
}

COURTWISE_REGISTER_SCREEN_BUILT_WHEN_OPENED(CanvasKey::Team, TeamScreen)

}  // namespace cw::screens
