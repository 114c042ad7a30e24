/*
 * Draws the staff posts as a row of tiles above a scrolling list of candidates, and turns presses
 * into calls on the model. The constructor builds the widgets; OnContextAttached adds the model,
 * the change subscription and the tile connections. A change redraws at once if the screen is
 * visible, and otherwise waits for OnShown. Redraw reads everything from the model and fills the
 * tiles and a growing pool of candidate rows. Disabling the screen clears the candidates.
 */
#include "offseason/screens/StaffScreen.h"

#include <QHBoxLayout>

#include "core/GameContext.h"
#include "offseason/StaffScreenModel.h"
#include "offseason/screens/OffSeasonWidgets.h"
#include "ui/Navigation.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/ScreenActions.h"
#include "ui/screens/ScreenLayout.h"

namespace cw::screens {

namespace {
// Sizes handed to PictureBox: the portrait on a post tile gets 3.5 against 1.8 in a candidate row,
// nearly double.
constexpr double kPostPortraitLines = 3.5;
constexpr double kRowPortraitLines = 1.8;
}  // namespace

// The tile carries both of its states as overlays, filled or vacant, and Redraw switches between
// them instead of rebuilding the tile. The role is used here for the object name alone, so role 2
// gives "postTile2".
StaffMemberHiredTile::StaffMemberHiredTile(QWidget* parent, int role)
    : QAbstractButton(parent),
      _roleText(new QLabel(this)),
      _hiredOverlay(new QWidget(this)),
      _notHiredOverlay(new QWidget(this)),
      _portrait(new PictureBox(_hiredOverlay, kPostPortraitLines)),
      _boostText(new QLabel(_hiredOverlay)) {
    setObjectName(QStringLiteral("postTile%1").arg(role));
    setProperty("role", "row");
    setAttribute(Qt::WA_StyledBackground, true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(this);
    _roleText->setProperty("role", "heading");
    _roleText->setAlignment(Qt::AlignCenter);
    layout->addWidget(_roleText);
    _hiredOverlay->setObjectName(QStringLiteral("hiredOverlay"));
    auto* hired = new QVBoxLayout(_hiredOverlay);
    hired->setContentsMargins(0, 0, 0, 0);
    _portrait->setObjectName(QStringLiteral("portrait"));
    hired->addWidget(_portrait, 0, Qt::AlignHCenter);
    _boostText->setObjectName(QStringLiteral("boostText"));
    _boostText->setWordWrap(true);
    _boostText->setAlignment(Qt::AlignCenter);
    hired->addWidget(_boostText);
    _notHiredOverlay->setObjectName(QStringLiteral("notHiredOverlay"));
    auto* vacant = new QVBoxLayout(_notHiredOverlay);
    auto* vacantText = new QLabel(QStringLiteral("Vacant"), _notHiredOverlay);
    vacantText->setProperty("role", "title");
    vacantText->setAlignment(Qt::AlignCenter);
    auto* hint = new QLabel(QStringLiteral("Tap to see candidates"), _notHiredOverlay);
    hint->setProperty("role", "subtitle");
    hint->setAlignment(Qt::AlignCenter);
    // Equal stretches above and below keep the two lines centred vertically.
    vacant->addStretch(1);
    vacant->addWidget(vacantText);
    vacant->addWidget(hint);
    vacant->addStretch(1);
    // The labels and overlays cover the tile, so mouse events must pass through them for the
    // button to be pressed. The search includes nested children but just those that exist now, so
    // a child added later needs the attribute set as well.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }
    // Both overlays have the same stretch, and a hidden widget takes no space in a layout, so the
    // visible one fills the tile below the role name.
    layout->addWidget(_hiredOverlay, 1);
    layout->addWidget(_notHiredOverlay, 1);
}

// Relies on the layout that the constructor installs.
QSize StaffMemberHiredTile::sizeHint() const {
    return layout()->sizeHint();
}

// QAbstractButton leaves painting to its subclasses. The text and the picture are child widgets
// that paint themselves, so just the background is drawn here.
void StaffMemberHiredTile::paintEvent(QPaintEvent*) {
    PaintStyledBackground(this);
}

StaffMemberRow::StaffMemberRow(QWidget* parent)
    : QFrame(parent),
      _staffImage(new PictureBox(this, kRowPortraitLines)),
      _staffBoostText(new QLabel(this)),
      _salaryText(new RichLabel(this)),
      _hireButton(new RichButton(this)) {
    setProperty("role", "row");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    _staffImage->setObjectName(QStringLiteral("staffImage"));
    _staffBoostText->setObjectName(QStringLiteral("staffBoostText"));
    _staffBoostText->setWordWrap(true);
    // Ignoring the text's preferred width stops a long boost from widening the row. The label
    // takes what the stretch below leaves it and wraps.
    _staffBoostText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _salaryText->setObjectName(QStringLiteral("salaryText"));
    _salaryText->setProperty("role", "summary");
    _salaryText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _hireButton->setObjectName(QStringLiteral("hireButton"));
    layout->addWidget(_staffImage);
    layout->addWidget(_staffBoostText, 1);
    layout->addWidget(_salaryText);
    layout->addSpacing(12);
    layout->addWidget(_hireButton);
}

StaffScreen::StaffScreen(QWidget* parent) : ScreenCanvas(CanvasKey::Staff, parent) {
    setObjectName(QStringLiteral("staffScreen"));
    auto* layout = new QVBoxLayout(this);
    AddScreenTitle(layout, this, "staffTitle", QStringLiteral("Staff"));
    auto* posts = new QHBoxLayout();
    // The position of a tile is its role number: the same index is sent to PressPostTile and read
    // from the model's PostTiles, which must therefore supply at least four entries.
    for (int role = 0; role < 4; ++role) {
        auto* tile = new StaffMemberHiredTile(this, role);
        posts->addWidget(tile, 1);
        _postTiles.push_back(tile);
    }
    // Stretch 2 here against 3 for the card below: of 500 spare pixels the tiles get about 200 and
    // the candidates 300, if minimum sizes allow.
    layout->addLayout(posts, 2);
    QVBoxLayout* candidates = AddCard(layout, this, QString(), 3, "candidatesCard");
    _listTitle = new QLabel(this);
    _listTitle->setObjectName(QStringLiteral("listTitle"));
    _listTitle->setProperty("role", "heading");
    candidates->addWidget(_listTitle);
    _candidateList = AddScrollList(candidates, "staffMemberRoot");
}

StaffScreen::~StaffScreen() = default;

void StaffScreen::OnContextAttached() {
    _model = std::make_unique<StaffScreenModel>(
        Context(), [this](CanvasKey key) { return Context().Navigator().HasScreen(key); });
    // Work is skipped while the screen is hidden; OnShown catches up, so no change is lost.
    _subscriptions.push_back(_model->OnChanged.Subscribe([this] {
        if (isVisible()) {
            Redraw();
        }
    }));
    // Connected here rather than in the constructor, so that a model exists before a tile can call
    // it.
    for (size_t role = 0; role < _postTiles.size(); ++role) {
        connect(_postTiles[role], &QAbstractButton::clicked, this,
                [this, role] { _model->PressPostTile(static_cast<int>(role)); });
    }
}

// Redraws on every showing, since changes made while hidden were not drawn. The check covers a
// showing before the context is attached.
void StaffScreen::OnShown() {
    if (_model) {
        Redraw();
    }
}

// The candidates of one visit are not offered on the next: the list is made anew each time a
// post is chosen.
void StaffScreen::OnEnabledChanged(bool enabled) {
    // A screen can be disabled before it has a model, hence the second test.
    if (!enabled && _model) {
        _model->ClearCandidates();
    }
    ScreenCanvas::OnEnabledChanged(enabled);
}

void StaffScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    // Applied again on each resize, after the base class has handled the new size.
    ApplyScreenMargins(this);
}

// Grows the pool to the count and does not shrink it. The index captured for the hire button is a
// position in the model's candidate list, so a reused row hires whoever it currently shows.
void StaffScreen::EnsureCandidateRows(size_t count) {
    while (_candidateRows.size() < count) {
        auto* row = new StaffMemberRow(this);
        const int index = static_cast<int>(_candidateRows.size());
        row->setObjectName(QStringLiteral("candidateRow%1").arg(index));
        connect(row->HireButton(), &QPushButton::clicked, this,
                [this, index] { _model->PressHire(index); });
        InsertRow(_candidateList, row);
        _candidateRows.push_back(row);
    }
}

// Needs the model: the subscription exists only once there is one, and OnShown checks for it.
void StaffScreen::Redraw() {
    const auto tiles = _model->PostTiles();
    for (size_t role = 0; role < _postTiles.size(); ++role) {
        const StaffPostTile& shown = tiles[role];
        StaffMemberHiredTile* tile = _postTiles[role];
        tile->RoleText()->setText(QString::fromStdString(shown.roleName));
        // A disabled button emits no clicks, so this is what blocks a press on a post that is not
        // pressable. The cursor is set to match.
        tile->setEnabled(shown.pressable);
        tile->setCursor(shown.pressable ? Qt::PointingHandCursor : Qt::ArrowCursor);
        tile->HiredOverlay()->setVisible(shown.hired);
        tile->NotHiredOverlay()->setVisible(!shown.hired);
        tile->Portrait()->SetPicture(shown.portrait);
        // Without a name the boost text stands alone, which avoids an empty first line; with one,
        // the name goes on the first line and the boost below it.
        tile->BoostText()->setText(
            QString::fromStdString(shown.name.empty() ? shown.boostText
                                                      : shown.name + "\n" + shown.boostText));
    }
    _listTitle->setText(QString::fromStdString(_model->ListTitle()));
    const std::vector<StaffCandidateRow> rows = _model->CandidateRows();
    // Has to come before the loop, which expects at least one widget per candidate.
    EnsureCandidateRows(rows.size());
    for (size_t i = 0; i < _candidateRows.size(); ++i) {
        StaffMemberRow* row = _candidateRows[i];
        // After a list of 6, a list of 4 leaves rows 4 and 5 hidden; an empty list hides them all.
        if (i >= rows.size()) {
            row->hide();
            continue;
        }
        row->StaffImage()->SetPicture(rows[i].portrait);
        row->StaffBoostText()->setText(
            QString::fromStdString(rows[i].name + "\n" + rows[i].boostText));
        // Salary and price are markup, so they go through SetMarkup and not setText.
        row->SalaryText()->SetMarkup(rows[i].salaryText);
        row->HireButton()->SetMarkup(rows[i].priceText);
        row->show();
    }
}

// Uses the same key that the constructor passes to ScreenCanvas; the two have to stay equal.
COURTWISE_REGISTER_SCREEN(CanvasKey::Staff, StaffScreen)

}  // namespace cw::screens
