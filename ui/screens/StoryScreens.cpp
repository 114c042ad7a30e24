#include "ui/screens/StoryScreens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <fmt/format.h>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "model/Player.h"
#include "model/StartingLineup.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"

namespace cw::screens {

namespace {

QString SeasonText(int season) {
    return QStringLiteral("Season %1").arg(season + 1);
}

std::vector<std::pair<QString, int>> SeasonEntries(const std::vector<int>& seasons, int current) {
    std::vector<std::pair<QString, int>> entries;
    for (const int season : seasons) {
        entries.emplace_back(SeasonText(season) + (season == current ? QStringLiteral(" (now)") : QString()),
                             season);
    }
    return entries;
}

std::vector<std::pair<QString, int>> TeamEntries(GameContext& context, const char* allText) {
    std::vector<std::pair<QString, int>> entries;
    if (allText != nullptr) {
        entries.emplace_back(QString::fromLatin1(allText), -1);
    }
    for (const TeamPtr& team : context.League().TeamsByID()) {
        entries.emplace_back(StoryText(team->GetTeamName()), team->GetTeamID());
    }
    return entries;
}

QLabel* Heading(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setProperty("role", "heading");
    return label;
}

}  // namespace

// --- Schedule ---

ScheduleScreen::ScheduleScreen(QWidget* parent)
    : StoryScreen(CanvasKey::Schedule, parent, "scheduleScreen", QStringLiteral("Schedule and results")) {
    _seasonChoice = AddChoice("scheduleSeasonChoice", QStringLiteral("Season"));
    _weekChoice = AddChoice("scheduleWeekChoice", QStringLiteral("League week"));
    _summary = AddNote("scheduleSummary");
    auto* columns = new QHBoxLayout();
    auto* left = new QVBoxLayout();
    auto* right = new QVBoxLayout();
    left->addWidget(Heading(this, QStringLiteral("Your season")));
    _user = new StoryTableView(this, "scheduleUserTable");
    left->addWidget(_user, 1);
    right->addWidget(Heading(this, QStringLiteral("League results")));
    _week = new StoryTableView(this, "scheduleWeekTable");
    right->addWidget(_week, 1);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    _layout->addLayout(columns, 1);
}

void ScheduleScreen::OnContextAttached() {
    _model = std::make_unique<ScheduleModel>(Context());
    _user->OnRow([this](const StoryRow& row) { _model->PressMatch(row); });
    _week->OnRow([this](const StoryRow& row) { _model->PressMatch(row); });
    connect(_seasonChoice, &QComboBox::currentIndexChanged, this, [this](int) {
        _model->SetSeason(_seasonChoice->currentData().toInt());
        Redraw();
    });
    connect(_weekChoice, &QComboBox::currentIndexChanged, this, [this](int) {
        _model->SetWeek(_weekChoice->currentData().toInt());
        Redraw();
    });
}

void ScheduleScreen::OnShown() {
    if (_model) {
        _model->Refresh();
    }
    Redraw();
}

void ScheduleScreen::Redraw() {
    if (!_model) {
        return;
    }
    FillChoice(_seasonChoice, SeasonEntries(_model->Seasons(), Context().Season()), _model->Season());
    std::vector<std::pair<QString, int>> weeks;
    for (const int week : _model->Weeks()) {
        weeks.emplace_back(QStringLiteral("Week %1").arg(week), week);
    }
    FillChoice(_weekChoice, weeks, _model->Week());
    _summary->setText(StoryText(_model->Summary()));
    _user->SetTable(_model->UserSchedule());
    _week->SetTable(_model->WeekResults());
}

COURTWISE_REGISTER_SCREEN_BUILT_WHEN_OPENED(CanvasKey::Schedule, ScheduleScreen)

// --- Box score ---

BoxScoreScreen::BoxScoreScreen(QWidget* parent)
    : StoryScreen(CanvasKey::BoxScore, parent, "boxScoreScreen", QStringLiteral("Box score")) {
    _matchTitle = AddNote("boxScoreMatchTitle");
    _score = new QLabel(this);
    _score->setObjectName(QStringLiteral("boxScoreScore"));
    _score->setProperty("role", "heading");
    _score->setAlignment(Qt::AlignCenter);
    _layout->addWidget(_score);
    _awayHeading = Heading(this, QString());
    _layout->addWidget(_awayHeading);
    _away = new StoryTableView(this, "boxScoreAwayTable");
    _layout->addWidget(_away, 1);
    _homeHeading = Heading(this, QString());
    _layout->addWidget(_homeHeading);
    _home = new StoryTableView(this, "boxScoreHomeTable");
    _layout->addWidget(_home, 1);
}

void BoxScoreScreen::OnContextAttached() {
    _model = std::make_unique<BoxScoreModel>(Context());
    _home->OnRow([this](const StoryRow& row) { _model->PressRow(row); });
    _away->OnRow([this](const StoryRow& row) { _model->PressRow(row); });
}

void BoxScoreScreen::SetDetails(const MatchRef& match) {
    if (_model) {
        _model->SetMatch(match);
    }
    Redraw();
}

void BoxScoreScreen::Redraw() {
    if (!_model) {
        return;
    }
    _matchTitle->setText(StoryText(_model->Title()));
    const bool found = _model->Found();
    _score->setVisible(found);
    _awayHeading->setVisible(found);
    _homeHeading->setVisible(found);
    if (found) {
        const ArchivedMatch& match = _model->Match();
        _score->setText(StoryText(fmt::format("{0} {1}  @  {2} {3}", _model->AwayName(), match.awayPoints,
                                              _model->HomeName(), match.homePoints)));
        _awayHeading->setText(StoryText(_model->AwayName()));
        _homeHeading->setText(StoryText(_model->HomeName()));
    }
    _away->SetTable(_model->Away());
    _home->SetTable(_model->Home());
}

COURTWISE_REGISTER_SCREEN_BUILT_WHEN_OPENED(CanvasKey::BoxScore, BoxScoreScreen)

// --- Stat tables and leaders ---

StatTablesScreen::StatTablesScreen(QWidget* parent)
    : StoryScreen(CanvasKey::StatTables, parent, "statTablesScreen", QStringLiteral("League stats")) {
    _showChoice = AddChoice("statShowChoice", QStringLiteral("Show"));
    FillChoice(_showChoice,
               {{QStringLiteral("Players"), Players}, {QStringLiteral("Teams"), Teams},
                {QStringLiteral("Leaders"), Leaders}},
               Players);
    _modeChoice = AddChoice("statModeChoice", QStringLiteral("Figures"));
    FillChoice(_modeChoice, {{QStringLiteral("Per game"), 0}, {QStringLiteral("Totals"), 1}}, 0);
    _seasonChoice = AddChoice("statSeasonChoice", QStringLiteral("Season"));
    _positionChoice = AddChoice("statPositionChoice", QStringLiteral("Position"));
    std::vector<std::pair<QString, int>> positions = {{QStringLiteral("All"), -1}};
    for (size_t i = 0; i < kLineupPositions.size(); ++i) {
        positions.emplace_back(QString::fromLatin1(kLineupPositions[i].data(),
                                                   static_cast<int>(kLineupPositions[i].size())),
                               static_cast<int>(i));
    }
    FillChoice(_positionChoice, positions, -1);
    _teamChoice = AddChoice("statTeamChoice", QStringLiteral("Team"));
    _table = new StoryTableView(this, "statTable");
    _layout->addWidget(_table, 1);
    _leadersArea = new QScrollArea(this);
    _leadersArea->setObjectName(QStringLiteral("statLeadersArea"));
    _leadersArea->setWidgetResizable(true);
    _leadersArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* grid = new QWidget(_leadersArea);
    auto* gridLayout = new QGridLayout(grid);
    const auto& columns = StatTableModel::StatColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        auto* cell = new QVBoxLayout();
        cell->addWidget(Heading(grid, QString::fromLatin1(columns[i].title) + QStringLiteral(" per game")));
        auto* table = new StoryTableView(grid, "statLeaderTable");
        table->setMinimumHeight(table->fontMetrics().height() * 17);
        cell->addWidget(table);
        _leaders.push_back(table);
        gridLayout->addLayout(cell, static_cast<int>(i / 3), static_cast<int>(i % 3));
    }
    _leadersArea->setWidget(grid);
    _layout->addWidget(_leadersArea, 1);
    _leadersArea->hide();
}

void StatTablesScreen::OnContextAttached() {
    _model = std::make_unique<StatTableModel>(Context());
    _table->OnSort([this](int column) {
        _model->PressSort(column);
        Redraw();
    });
    _table->OnRow([this](const StoryRow& row) {
        const auto& rows = _model->Table().rows;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].player == row.player && rows[i].teamID == row.teamID) {
                _model->PressRow(i);
                return;
            }
        }
    });
    for (StoryTableView* table : _leaders) {
        table->OnRow([this](const StoryRow& row) {
            if (row.player) {
                Context().Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player, row.player);
            }
        });
    }
    const auto changed = [this](int) {
        const int show = _showChoice->currentData().toInt();
        _model->SetSubject(show == Teams ? StatTableModel::Subject::Teams : StatTableModel::Subject::Players);
        _model->SetMode(_modeChoice->currentData().toInt() == 1 ? StatTableModel::Mode::Totals
                                                                 : StatTableModel::Mode::PerGame);
        _model->SetSeason(_seasonChoice->currentData().toInt());
        const int position = _positionChoice->currentData().toInt();
        _model->SetPosition(position >= 0 ? std::string(kLineupPositions[static_cast<size_t>(position)])
                                          : std::string());
        _model->SetTeamFilter(_teamChoice->currentData().toInt());
        Redraw();
    };
    for (QComboBox* box : {_showChoice, _modeChoice, _seasonChoice, _positionChoice, _teamChoice}) {
        connect(box, &QComboBox::currentIndexChanged, this, changed);
    }
}

void StatTablesScreen::OnShown() {
    if (_model) {
        _model->Refresh();
    }
    Redraw();
}

void StatTablesScreen::Redraw() {
    if (!_model) {
        return;
    }
    FillChoice(_seasonChoice, SeasonEntries(_model->Seasons(), Context().Season()), _model->Season());
    FillChoice(_teamChoice, TeamEntries(Context(), "All"), _model->TeamFilter());
    const bool leaders = _showChoice->currentData().toInt() == Leaders;
    _table->setVisible(!leaders);
    _leadersArea->setVisible(leaders);
    _modeChoice->setEnabled(!leaders);
    _positionChoice->setEnabled(!leaders && _model->GetSubject() == StatTableModel::Subject::Players);
    _teamChoice->setEnabled(!leaders);
    if (leaders) {
        const std::vector<StatTableModel::Leaders> lists = _model->BuildLeaders();
        for (size_t i = 0; i < _leaders.size() && i < lists.size(); ++i) {
            StoryTable table;
            table.columns = {"Player", lists[i].title};
            table.rows = lists[i].rows;
            _leaders[i]->SetTable(table);
        }
    } else {
        _table->SetTable(_model->Table());
    }
}

COURTWISE_REGISTER_SCREEN_BUILT_WHEN_OPENED(CanvasKey::StatTables, StatTablesScreen)

// --- Team history ---

TeamHistoryScreen::TeamHistoryScreen(QWidget* parent)
    : StoryScreen(CanvasKey::TeamHistory, parent, "teamHistoryScreen", QStringLiteral("Team history")) {
    _teamChoice = AddChoice("teamHistoryChoice", QStringLiteral("Team"));
    _empty = AddNote("teamHistoryEmpty");
    _empty->setText(QString::fromLatin1(TeamHistoryModel::kEmptyText));
    auto* columns = new QHBoxLayout();
    auto* left = new QVBoxLayout();
    left->addWidget(Heading(this, QStringLiteral("Seasons")));
    _seasons = new StoryTableView(this, "teamHistorySeasons");
    left->addWidget(_seasons, 1);
    auto* right = new QVBoxLayout();
    right->addWidget(Heading(this, QStringLiteral("Franchise records")));
    _records = new StoryTableView(this, "teamHistoryRecords");
    right->addWidget(_records, 1);
    _chart = new StoryChart(this, "teamHistoryWinsChart", QStringLiteral("Wins by season"));
    right->addWidget(_chart, 1);
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    _layout->addLayout(columns, 1);
}

void TeamHistoryScreen::OnContextAttached() {
    _model = std::make_unique<TeamHistoryModel>(Context());
    _seasons->OnRow([this](const StoryRow& row) { _model->PressRow(row); });
    connect(_teamChoice, &QComboBox::currentIndexChanged, this, [this](int) {
        _model->SetTeam(_teamChoice->currentData().toInt());
        Redraw();
    });
}

void TeamHistoryScreen::SetDetails(const TeamPtr& team) {
    if (_model && team) {
        _model->SetTeam(team->GetTeamID());
    }
    Redraw();
}

void TeamHistoryScreen::OnShown() {
    if (_model) {
        _model->Refresh();
    }
    Redraw();
}

void TeamHistoryScreen::Redraw() {
    if (!_model) {
        return;
    }
    FillChoice(_teamChoice, TeamEntries(Context(), nullptr), _model->TeamID());
    _empty->setVisible(_model->Seasons().rows.empty());
    _seasons->SetTable(_model->Seasons());
    StoryTable records;
    records.columns = {"Record", "Holder"};
    for (const TeamHistoryModel::Record& record : _model->Records()) {
        StoryRow row;
        row.cells = {record.title, record.text};
        row.values = {StoryTable::kText, StoryTable::kText};
        records.rows.push_back(std::move(row));
    }
    _records->SetTable(records);
    StoryChart::Series wins{QString(), QColor(0xFF, 0x99, 0x00), {}};
    for (const auto& [season, count] : _model->WinsBySeason()) {
        wins.points.emplace_back(season, count);
    }
    _chart->SetSeries({wins});
}

COURTWISE_REGISTER_SCREEN_BUILT_WHEN_OPENED(CanvasKey::TeamHistory, TeamHistoryScreen)

// --- Records ---

RecordsScreen::RecordsScreen(QWidget* parent)
    : StoryScreen(CanvasKey::Records, parent, "recordsScreen", QStringLiteral("League records")) {
    _empty = AddNote("recordsEmpty");
    _empty->setText(QString::fromLatin1(RecordsModel::kEmptyText));
    _table = new StoryTableView(this, "recordsTable");
    _layout->addWidget(_table, 1);
}

void RecordsScreen::OnContextAttached() {
    _model = std::make_unique<RecordsModel>(Context());
    _table->OnRow([this](const StoryRow& row) { _model->PressRow(row); });
}

void RecordsScreen::Redraw() {
    if (!_model) {
        return;
    }
    _model->Refresh();
    _empty->setVisible(_model->Table().rows.empty());
    _table->SetTable(_model->Table());
}

COURTWISE_REGISTER_SCREEN_BUILT_WHEN_OPENED(CanvasKey::Records, RecordsScreen)

// --- Hall of fame ---

HallOfFameScreen::HallOfFameScreen(QWidget* parent)
    : StoryScreen(CanvasKey::HallOfFame, parent, "hallOfFameScreen", QStringLiteral("Hall of fame")) {
    QLabel* rule = AddNote("hallOfFameRule");
    rule->setText(StoryText(HallOfFameModel::RuleText()));
    _empty = AddNote("hallOfFameEmpty");
    _empty->setText(QString::fromLatin1(HallOfFameModel::kEmptyText));
    _table = new StoryTableView(this, "hallOfFameTable");
    _layout->addWidget(_table, 1);
}

void HallOfFameScreen::OnContextAttached() {
    _model = std::make_unique<HallOfFameModel>(Context());
}

void HallOfFameScreen::Redraw() {
    if (!_model) {
        return;
    }
    _model->Refresh();
    _empty->setVisible(_model->Table().rows.empty());
    _table->SetTable(_model->Table());
}

COURTWISE_REGISTER_SCREEN_BUILT_WHEN_OPENED(CanvasKey::HallOfFame, HallOfFameScreen)

// --- News ---

NewsScreen::NewsScreen(QWidget* parent)
    : StoryScreen(CanvasKey::News, parent, "newsScreen", QStringLiteral("Transactions and news")) {
    _seasonChoice = AddChoice("newsSeasonChoice", QStringLiteral("Season"));
    _kindChoice = AddChoice("newsKindChoice", QStringLiteral("Kind"));
    std::vector<std::pair<QString, int>> kinds = {{QStringLiteral("All"), -1}};
    for (int kind = 0; kind < kTransactionKindCount; ++kind) {
        const std::string_view text = TransactionKindText(static_cast<TransactionKind>(kind));
        kinds.emplace_back(QString::fromLatin1(text.data(), static_cast<int>(text.size())), kind);
    }
    FillChoice(_kindChoice, kinds, -1);
    _empty = AddNote("newsEmpty");
    _empty->setText(QString::fromLatin1(NewsModel::kEmptyText));
    _table = new StoryTableView(this, "newsTable");
    _layout->addWidget(_table, 1);
}

void NewsScreen::OnContextAttached() {
    _model = std::make_unique<NewsModel>(Context());
    _table->OnRow([this](const StoryRow& row) { _model->PressRow(row); });
    connect(_kindChoice, &QComboBox::currentIndexChanged, this, [this](int) {
        _model->SetKind(_kindChoice->currentData().toInt());
        Redraw();
    });
    connect(_seasonChoice, &QComboBox::currentIndexChanged, this, [this](int) {
        _model->SetSeason(_seasonChoice->currentData().toInt());
        Redraw();
    });
}

void NewsScreen::OnShown() {
    if (_model) {
        _model->Refresh();
    }
    Redraw();
}

void NewsScreen::Redraw() {
    if (!_model) {
        return;
    }
    std::vector<std::pair<QString, int>> seasons = SeasonEntries(_model->Seasons(), Context().Season());
    seasons.insert(seasons.begin(), {QStringLiteral("All seasons"), NewsModel::kAllSeasons});
    FillChoice(_seasonChoice, seasons, _model->Season());
    _empty->setVisible(_model->Table().rows.empty());
    _table->SetTable(_model->Table());
}

COURTWISE_REGISTER_SCREEN_BUILT_WHEN_OPENED(CanvasKey::News, NewsScreen)

// --- Compare ---

CompareScreen::CompareScreen(QWidget* parent)
    : StoryScreen(CanvasKey::Compare, parent, "compareScreen", QStringLiteral("Compare players")) {
    _secondChoice = AddChoice("compareSecondChoice", QStringLiteral("Compare with"));
    auto* columns = new QHBoxLayout();
    _skills = new StoryTableView(this, "compareSkills");
    _figures = new StoryTableView(this, "compareFigures");
    // The skills' names are longer than the figures' captions.
    columns->addWidget(_skills, 10);
    columns->addWidget(_figures, 9);
    _layout->addLayout(columns, 1);
}

void CompareScreen::OnContextAttached() {
    _model = std::make_unique<CompareModel>(Context());
    connect(_secondChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        const auto& candidates = _model->Candidates();
        if (index >= 0 && index < static_cast<int>(candidates.size())) {
            _model->SetSecond(candidates[static_cast<size_t>(index)]);
            Redraw();
        }
    });
}

void CompareScreen::SetDetails(const PlayerPair& pair) {
    if (_model) {
        _model->SetPlayers(pair);
    }
    Redraw();
}

void CompareScreen::SetDetails(const PlayerPtr& player) {
    SetDetails(PlayerPair{player, nullptr});
}

void CompareScreen::Redraw() {
    if (!_model) {
        return;
    }
    {
        const QSignalBlocker blocker(_secondChoice);
        _secondChoice->clear();
        int chosen = 0;
        const auto& candidates = _model->Candidates();
        for (size_t i = 0; i < candidates.size() && i < static_cast<size_t>(kCandidates); ++i) {
            _secondChoice->addItem(StoryText(fmt::format("{0} ({1}, {2})", candidates[i]->GetFullName(),
                                                         candidates[i]->GetPosition(), candidates[i]->GetRating())));
            if (candidates[i] == _model->Second()) {
                chosen = static_cast<int>(i);
            }
        }
        _secondChoice->setCurrentIndex(chosen);
    }
    const auto table = [this](const char* caption, const std::vector<const std::vector<CompareModel::Line>*>& parts,
                              const std::vector<std::string>& headings) {
        StoryTable shown;
        // Each name on two lines, first name over surname: the figures under them are short.
        const auto name = [](const PlayerPtr& player) {
            if (!player) {
                return std::string("-");
            }
            std::string text = player->GetFullName();
            if (const size_t space = text.find(' '); space != std::string::npos) {
                text[space] = '\n';
            }
            return text;
        };
        shown.columns = {caption, name(_model->First()), name(_model->Second())};
        for (size_t p = 0; p < parts.size(); ++p) {
            if (!headings[p].empty()) {
                StoryRow heading;
                heading.cells = {headings[p], "", ""};
                heading.values = {StoryTable::kText, StoryTable::kText, StoryTable::kText};
                heading.marked = true;
                shown.rows.push_back(std::move(heading));
            }
            for (const CompareModel::Line& line : *parts[p]) {
                StoryRow row;
                // The better figure carries a mark.
                row.cells = {line.title, line.first + (line.ahead < 0 ? " \u25B2" : ""),
                             line.second + (line.ahead > 0 ? " \u25B2" : "")};
                row.values = {StoryTable::kText, 0.0, 0.0};
                shown.rows.push_back(std::move(row));
            }
        }
        return shown;
    };
    _skills->SetTable(table("Skills", {&_model->Skills()}, {""}));
    _figures->SetTable(table("Per game", {&_model->SeasonFigures(), &_model->CareerFigures()},
                             {"This season", "Career"}));
}

COURTWISE_REGISTER_SCREEN_BUILT_WHEN_OPENED(CanvasKey::Compare, CompareScreen)

}  // namespace cw::screens
