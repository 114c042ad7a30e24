/*
 * Draws the playoffs as a grid with one column per round and one box per series. All boxes are
 * made once in the constructor and afterwards only refilled or emptied. SetDetails fills one
 * round's column and empties every later one, so several rounds have to be drawn in ascending
 * order, as ShowBracket does. Drawing happens when the screen is shown and whenever a round
 * announces an update.
 */
#include "ui/screens/PlayoffBracketScreen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>

#include <fmt/format.h>

#include "core/GameContext.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/ScreenCanvas.h"
#include "ui/screens/ScreenLayout.h"

namespace cw::screens {

namespace {

constexpr double kBoxLogoLines = 1.2;
// Rows of the bracket's grid: the first round's eight boxes take two rows each, and every
// later box spans the rows of the two boxes that feed it.
constexpr int kGridRows = 16;
// Indexed by round number. The array's length comes from kRoundCount, so a larger count would
// compile and leave the added titles empty.
const std::array<QString, PlayoffSystem::kRoundCount> kRoundTitles = {
    QStringLiteral("First round"), QStringLiteral("Second round"), QStringLiteral("Semifinals"),
    QStringLiteral("Final")};

// One line of a box: logo, name and series wins.
QHBoxLayout* MakeLine(QWidget* parent, const char* side, PictureBox*& logo, RichLabel*& name,
                      QLabel*& wins) {
    // The new widgets are handed back through the reference parameters, which are the box's own
    // members. The parent owns the widgets, while the line has no owner until the caller adds it
    // to a layout.
    auto* line = new QHBoxLayout();
    line->setContentsMargins(0, 0, 0, 0);
    logo = new PictureBox(parent, kBoxLogoLines);
    logo->setObjectName(QStringLiteral("%1TeamLogo").arg(QLatin1String(side)));
    name = new RichLabel(parent);
    name->setObjectName(QStringLiteral("%1TeamName").arg(QLatin1String(side)));
    // With its width hint ignored, a long team name cannot widen its column; the label just takes
    // what the logo and wins leave.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    wins = new QLabel(parent);
    wins->setObjectName(QStringLiteral("%1TeamWins").arg(QLatin1String(side)));
    wins->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    wins->setProperty("role", "heading");
    line->addWidget(logo);
    line->addWidget(name, 1);
    line->addWidget(wins);
    return line;
}

}  // namespace

MatchupItem::MatchupItem(QWidget* parent) : QFrame(parent) {
    setProperty("role", "bracket");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(0);
    layout->addLayout(MakeLine(this, "home", _homeTeamLogo, _homeTeamName, _homeTeamWins));
    layout->addLayout(MakeLine(this, "away", _awayTeamLogo, _awayTeamName, _awayTeamWins));
    // Hidden logos keep their space, so the names do not shift when a box changes between empty
    // and filled. Both logos are built alike, so one policy serves for both.
    QSizePolicy keep = _homeTeamLogo->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    _homeTeamLogo->setSizePolicy(keep);
    _awayTeamLogo->setSizePolicy(keep);
    // Keeps a box from growing beyond its natural height, however many grid rows it spans.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    EmptyMatchup();
}

// Returns rich-text markup with the seed in brackets after the name, smaller and in its own
// colour.
std::string MatchupItem::TeamTitle(const Team& team, bool isUser) {
    // The user's team stands out wherever it is in the bracket.
    if (isUser) {
        return fmt::format("<b><color=#FFD84D>\u2605 {0}</b> <size=75%><color=#FF9900>({1})",
                           team.GetTeamName(), team.GetSeed());
    }
    return fmt::format("{0} <size=75%><color=#FF9900>({1})", team.GetTeamName(), team.GetSeed());
}

// If either team cannot be found the whole box is emptied, so a series is never shown with one
// side. The logos are shown again explicitly because an earlier EmptyMatchup may have hidden them.
void MatchupItem::SetMatchup(const PlayoffMatchup& matchup) {
    const LeagueSystem& league = ContextOf(this).League();
    const TeamPtr home = league.GetTeam(matchup.GetHomeTeamID());
    const TeamPtr away = league.GetTeam(matchup.GetAwayTeamID());
    if (!home || !away) {
        EmptyMatchup();
        return;
    }
    _homeTeamLogo->SetPicture(home->GetTeamLogo());
    _awayTeamLogo->SetPicture(away->GetTeamLogo());
    _homeTeamLogo->show();
    _awayTeamLogo->show();
    const GameContext& context = ContextOf(this);
    _homeTeamName->SetMarkup(TeamTitle(*home, context.IsUserTeam(home)));
    _awayTeamName->SetMarkup(TeamTitle(*away, context.IsUserTeam(away)));
    const auto [homeWins, awayWins] = matchup.GetSeriesScore();
    _homeTeamWins->setText(QString::number(homeWins));
    _awayTeamWins->setText(QString::number(awayWins));
}

void MatchupItem::EmptyMatchup() {
    _homeTeamLogo->hide();
    _awayTeamLogo->hide();
    _homeTeamName->SetMarkup("TBD");
    _awayTeamName->SetMarkup("TBD");
    _homeTeamWins->clear();
    _awayTeamWins->clear();
}

PlayoffBracketScreen::PlayoffBracketScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::Playoffs, parent), _playoffRoot(new QWidget(this)) {
    setObjectName(QStringLiteral("playoffsScreen"));
    auto* layout = new QVBoxLayout(this);
    _title = AddScreenTitle(layout, this, "playoffsTitle", QStringLiteral("Playoffs"));

    _playoffRoot->setObjectName(QStringLiteral("playoffRoot"));
    auto* grid = new QGridLayout(_playoffRoot);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    for (int round = 0; round < PlayoffSystem::kRoundCount; ++round) {
        auto* heading = new QLabel(kRoundTitles[static_cast<size_t>(round)], _playoffRoot);
        heading->setProperty("role", "heading");
        heading->setAlignment(Qt::AlignCenter);
        grid->addWidget(heading, 0, round);
        const int slots = PlayoffSystem::kSlotsPerRound[static_cast<size_t>(round)];
        // Row 0 holds the headings, so boxes start at row 1. In the second round 4 slots give a
        // span of 4, and slot 1 covers rows 5 to 8, the same rows as first-round slots 2 and 3
        // with their span of 2.
        const int span = kGridRows / slots;
        for (int slot = 0; slot < slots; ++slot) {
            auto* box = new MatchupItem(_playoffRoot);
            box->setObjectName(QStringLiteral("matchupItem%1_%2").arg(round).arg(slot));
            grid->addWidget(box, 1 + slot * span, round, span, 1, Qt::AlignVCenter);
            _roundBoxes[static_cast<size_t>(round)].push_back(box);
            // The order of this list, round after round, is what lets SetDetails find the later
            // rounds by a plain count.
            _allBoxes.push_back(box);
        }
        grid->setColumnStretch(round, 1);
    }
    for (int row = 1; row <= kGridRows; ++row) {
        grid->setRowStretch(row, 1);
    }
    layout->addWidget(_playoffRoot, 1);

    // The event is shared by all rounds, so any round's update arrives here. When round 0 reports
    // while the playoffs are already at round 1, SetDetails empties column 1 and ShowBracket fills
    // it again.
    _roundUpdated = PlayoffRound::OnPlayoffRoundUpdated.Subscribe([this](PlayoffRound& round) {
        SetDetails(round);
        // A finished round announces itself after the next round has been filled, which would
        // leave the new series as empty boxes; the rounds reached since are drawn again.
        if (HasContext() &&
            round.GetPlayoffRoundNumber() < Context().Playoffs().GetPlayoffRound()) {
            ShowBracket();
        }
    });
}

// A round number outside the bracket is ignored. That check comes before the root is hidden, so an
// early return cannot leave the bracket invisible.
void PlayoffBracketScreen::SetDetails(const PlayoffRound& round) {
    const int r = round.GetPlayoffRoundNumber();
    if (r < 0 || r >= PlayoffSystem::kRoundCount) {
        return;
    }
    _playoffRoot->hide();
    // Counts the boxes up to and including this round. For round 1 that is 8 + 4 = 12, so the
    // boxes from index 12 on are emptied.
    size_t boxesUpToRound = 0;
    for (int i = 0; i <= r; ++i) {
        boxesUpToRound += _roundBoxes[static_cast<size_t>(i)].size();
    }
    for (size_t i = boxesUpToRound; i < _allBoxes.size(); ++i) {
        _allBoxes[i]->EmptyMatchup();
    }
    const PlayoffMatchupList& matchups = round.GetMatchups();
    const std::vector<MatchupItem*>& boxes = _roundBoxes[static_cast<size_t>(r)];
    // Once a missing or placeholder matchup is met, all later slots of the round are emptied too,
    // even if they hold a real one. A list shorter than the column counts as missing from its end
    // on.
    bool reachedPlaceholder = false;
    for (size_t slot = 0; slot < boxes.size(); ++slot) {
        const PlayoffMatchupPtr matchup = slot < matchups.size() ? matchups[slot] : nullptr;
        reachedPlaceholder = reachedPlaceholder || !matchup || matchup->IsPlaceholder();
        if (reachedPlaceholder) {
            boxes[slot]->EmptyMatchup();
        } else {
            boxes[slot]->SetMatchup(*matchup);
        }
    }
    _playoffRoot->show();
}

// Goes upwards because each SetDetails call empties the later rounds. The second bound covers a
// current round past the last column, and a round that does not exist is skipped.
void PlayoffBracketScreen::ShowBracket() {
    const PlayoffSystem& playoffs = Context().Playoffs();
    const int current = playoffs.GetPlayoffRound();
    for (int r = 0; r <= current && r < PlayoffSystem::kRoundCount; ++r) {
        if (const PlayoffRound* round = playoffs.GetRound(r)) {
            SetDetails(*round);
        }
    }
}

void PlayoffBracketScreen::OnShown() {
    ShowBracket();
}

void PlayoffBracketScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
    // The title row is as tall as the back control beside it, so the bracket starts below it.
    _title->setMinimumHeight(height() / 11);
}

COURTWISE_REGISTER_SCREEN(CanvasKey::Playoffs, PlayoffBracketScreen)

}  // namespace cw::screens
