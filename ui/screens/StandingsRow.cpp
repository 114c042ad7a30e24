/*
 * Builds the rows and the caption row of a league table and fills a row from a team's season
 * record. Both kinds of row go through the same layout helper and column stretches, which is what
 * keeps them aligned. A caller takes one record from LeaderRecord for the whole list and passes it
 * to SetTeamDetails for each row, which writes the texts and then hands the team to SetButton. The
 * row holds its team weakly, so a press looks the team up again at that moment.
 */
#include "ui/screens/StandingsRow.h"

#include <QHBoxLayout>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "model/Team.h"
#include "ui/Navigation.h"
#include "ui/screens/ScreenActions.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

namespace {

// Column stretches shared by the rows and the caption row, so the columns line up.
constexpr int kPlaceStretch = 2;
constexpr int kNameStretch = 12;
constexpr int kWinsStretch = 2;
constexpr int kLossesStretch = 2;
constexpr int kPercentageStretch = 3;
constexpr int kGamesBackStretch = 2;
constexpr double kLogoLines = 1.6;

// The Ignored policy takes the text's width out of the layout, so the stretches alone share out
// the space. They add up to 23: with 460 pixels left after logo, margins and spacing, the name
// gets 240 and the wins 40 in each row, however long the texts are. The labels let mouse events
// through, so a press on a number still reaches the row button behind it.
QLabel* AddColumn(QHBoxLayout* layout, QWidget* parent, const char* name, int stretch,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    layout->addWidget(label, stretch);
    return label;
}

QHBoxLayout* RowLayout(QWidget* row) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 2, 10, 2);
    layout->setSpacing(8);
    return layout;
}

}  // namespace

// The order of the additions is the column order, and CreateStandingsHeader repeats it; a column
// added or moved here must change there too.
TeamItem::TeamItem(QWidget* parent) : QAbstractButton(parent) {
    setProperty("role", "row");
    setAttribute(Qt::WA_StyledBackground, true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    QHBoxLayout* layout = RowLayout(this);
    _placeText = AddColumn(layout, this, "placeText", kPlaceStretch, Qt::AlignRight);
    _teamLogo = new PictureBox(this, kLogoLines);
    _teamLogo->setObjectName(QStringLiteral("teamLogo"));
    layout->addWidget(_teamLogo);
    _teamNameText = new RichLabel(this);
    _teamNameText->setObjectName(QStringLiteral("teamNameText"));
    _teamNameText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _teamNameText->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    layout->addWidget(_teamNameText, kNameStretch);
    _winsText = AddColumn(layout, this, "winsText", kWinsStretch, Qt::AlignRight);
    _lossesText = AddColumn(layout, this, "lossesText", kLossesStretch, Qt::AlignRight);
    _percentageText = AddColumn(layout, this, "percentageText", kPercentageStretch, Qt::AlignRight);
    _gamesBackText = AddColumn(layout, this, "gamesBackText", kGamesBackStretch, Qt::AlignRight);
}

// A null team leaves the row as it was, with its old texts and press action, so a caller that
// reuses rows has to hide it itself.
void TeamItem::SetTeamDetails(int place, const TeamPtr& team, const TeamSeason& leader) {
    if (team == nullptr) {
        return;
    }
    std::string name = team->GetTeamName();
    if (team->GetTeamID() == ContextOf(this).Game().GetTeamID()) {
        // The star is a markup tag, which is why the name is a RichLabel filled through SetMarkup
        // and not a plain label like the numbers.
        name += " <sprite name=\"star\">";
    }
    _teamNameText->SetMarkup(std::move(name));
    _placeText->setText(QString::number(place));
    _teamLogo->SetPicture(team->GetTeamLogo());
    const TeamSeason& season = team->GetCurrentSeasonStats();
    _winsText->setText(QString::number(season.GetWins()));
    _lossesText->setText(QString::number(season.GetLosses()));
    _percentageText->setText(
        QString::fromStdString(TeamSeason::WinPercentageText(season.GetWinPercentage())));
    _gamesBackText->setText(
        QString::fromStdString(TeamSeason::GamesBehindText(season.HalfGamesBehind(leader))));
    SetButton(team);
}

// A negative result from HalfGamesBehind means the record is ahead of the best so far. With 11-4
// first and 10-2 second, the differences are 7 and 8, so 10-2 takes over despite fewer wins. The
// strict comparison keeps the earlier of two equals. An empty list gives a default record.
TeamSeason TeamItem::LeaderRecord(const TeamList& teams) {
    const TeamSeason* leader = nullptr;
    for (const TeamPtr& team : teams) {
        const TeamSeason& record = team->GetCurrentSeasonStats();
        if (leader == nullptr || record.HalfGamesBehind(*leader) < 0) {
            leader = &record;
        }
    }
    return leader != nullptr ? *leader : TeamSeason();
}

// The handler reads _team when pressed, so it opens the team set last, and does nothing if that
// team no longer exists. Replacing the action matters because rows are refilled: added connections
// would open the screen once per refill.
void TeamItem::SetButton(const TeamPtr& team) {
    _team = team;
    ReplaceActions(_action, this, [this] {
        TeamPtr shown = _team.lock();
        if (shown != nullptr) {
            ContextOf(this).Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Team, shown);
        }
    });
}

// A font height of 16 asks for 288 by 32. The fixed vertical policy keeps spare height in the
// table from stretching the row.
QSize TeamItem::sizeHint() const {
    const int line = fontMetrics().height();
    return {line * 18, static_cast<int>(line * 2.0)};
}

// QAbstractButton leaves painting to its subclasses. Only the background is drawn here, as the
// texts and logo are child widgets that paint themselves.
void TeamItem::paintEvent(QPaintEvent*) {
    PaintStyledBackground(this);
}

QWidget* CreateStandingsHeader(QWidget* parent) {
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("standingsHeader"));
    header->setProperty("role", "rowHeader");
    QHBoxLayout* layout = RowLayout(header);
    AddColumn(layout, header, "placeCaption", kPlaceStretch, Qt::AlignRight)->setText("#");
    // An empty picture box with the rows' logo size stands in for the logo column, so the captions
    // after it start where the row texts do. Its height is cut to one text line to keep the
    // caption row low.
    auto* logoSpace = new PictureBox(header, kLogoLines);
    logoSpace->setFixedHeight(logoSpace->fontMetrics().height());
    layout->addWidget(logoSpace);
    AddColumn(layout, header, "teamCaption", kNameStretch, Qt::AlignLeft)->setText("Team");
    AddColumn(layout, header, "winsCaption", kWinsStretch, Qt::AlignRight)->setText("W");
    AddColumn(layout, header, "lossesCaption", kLossesStretch, Qt::AlignRight)->setText("L");
    AddColumn(layout, header, "percentageCaption", kPercentageStretch, Qt::AlignRight)
        ->setText("PCT");
    AddColumn(layout, header, "gamesBackCaption", kGamesBackStretch, Qt::AlignRight)->setText("GB");
    return header;
}

}  // namespace cw::screens
