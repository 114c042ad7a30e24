#include "ui/screens/HistoryScreen.h"

#include <QFrame>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "ui/screens/PictureBox.h"
#include "ui/screens/ScreenLayout.h"

namespace cw::screens {

namespace {

constexpr double kLogoLines = 3.0;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A line that shows as much of its text as fits, ending in "…", with the whole text as its
// tooltip: a card keeps one line per fact, so its height never depends on the names in it.
class ElidedLabel : public QLabel {
public:
    ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent), _full(text) {
        setToolTip(text);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setText(text);
    }
    QSize minimumSizeHint() const override {
        return {0, fontMetrics().height() * 3 / 2};
    }
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        setText(fontMetrics().elidedText(_full, Qt::ElideRight, width()));
    }
    // The game's style sheet sets the type size when the line is first shown, after the card
    // has been laid out with the default one.
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            updateGeometry();
        }
    }

private:
    QString _full;
};

// An award winner's line: pressing it opens his player screen while he is in the league.
class LinkLabel final : public ElidedLabel {
public:
    LinkLabel(const QString& text, QWidget* parent, std::function<void()> press)
        : ElidedLabel(text, parent), _press(std::move(press)) {
        setProperty("role", "link");
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (isEnabled() && rect().contains(event->position().toPoint()) && _press) {
            _press();
        }
    }

private:
    std::function<void()> _press;
};

QLabel* AddLabel(QWidget* parent, QBoxLayout* layout, const std::string& text,
                 const char* role = nullptr) {
    auto* label = new ElidedLabel(Text(text), parent);
    if (role != nullptr) {
        label->setProperty("role", role);
    }
    layout->addWidget(label);
    return label;
}

}  // namespace

HistoryScreen::HistoryScreen(QWidget* parent) : ScreenCanvas(CanvasKey::History, parent) {
    setObjectName(QStringLiteral("historyScreen"));
    auto* layout = new QVBoxLayout(this);
    AddScreenTitle(layout, this, "historyTitle", QStringLiteral("League history"));
    _emptyText = new QLabel(QString::fromLatin1(HistoryScreenModel::kEmptyText), this);
    _emptyText->setObjectName(QStringLiteral("historyEmptyText"));
    _emptyText->setProperty("role", "summary");
    _emptyText->setAlignment(Qt::AlignCenter);
    _emptyText->setWordWrap(true);
    layout->addWidget(_emptyText);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("historyScroll"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _cardsRoot = new QWidget(scroll);
    _cardsRoot->setObjectName(QStringLiteral("historyCardsRoot"));
    _cardsLayout = new QVBoxLayout(_cardsRoot);
    // The cards keep the height their lines need however many seasons there are: the list
    // grows and scrolls instead of squeezing them.
    _cardsLayout->setSizeConstraint(QLayout::SetMinimumSize);
    _cardsLayout->addStretch(1);
    scroll->setWidget(_cardsRoot);
    layout->addWidget(scroll, 1);
}

void HistoryScreen::OnContextAttached() {
    _model = std::make_unique<HistoryScreenModel>(Context());
}

void HistoryScreen::SetDetails(const TeamPtr&) {
    Redraw();
}

void HistoryScreen::OnShown() {
    Redraw();
}

QWidget* HistoryScreen::MakeCard(const HistoryScreenModel::SeasonCard& card) {
    auto* frame = new QFrame(_cardsRoot);
    frame->setProperty("role", "card");
    // Cards keep the height their wrapped lines need; the list scrolls instead.
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto* columns = new QHBoxLayout(frame);
    auto* logo = new PictureBox(frame, kLogoLines);
    logo->SetPicture(card.championLogo);
    columns->addWidget(logo, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout();
    columns->addLayout(text, 1);
    AddLabel(frame, text, card.title + " - " + card.championName, "heading");
    if (!card.finalText.empty()) {
        AddLabel(frame, text, card.finalText);
    }
    AddLabel(frame, text, card.userText, "summary");
    const struct {
        const char* caption;
        const HistoryScreenModel::PlayerLine* line;
    } awards[] = {{"MVP", &card.mvp},
                  {"Top scorer", &card.topScorer},
                  {"Top passer", &card.topPasser},
                  {"Top rebounder", &card.topRebounder},
                  {"Rookie of the year", &card.rookie},
                  {"Best defender", &card.defender},
                  {"Most improved", &card.improved}};
    // One award a line: two side by side cut the winner's figure off at the phone's width.
    for (const auto& award : awards) {
        const HistoryScreenModel::PlayerLine line = *award.line;
        auto* link = new LinkLabel(
            QStringLiteral("%1: %2").arg(QString::fromLatin1(award.caption), Text(line.text)),
            frame, [this, line] { _model->PressPlayer(line); });
        link->setEnabled(line.player != nullptr);
        text->addWidget(link);
        _awardLinks.push_back(link);
    }
    AddLabel(frame, text, card.firstTeam);
    AddLabel(frame, text, card.secondTeam);
    AddLabel(frame, text, card.retiredText, "summary");
    return frame;
}

void HistoryScreen::Redraw() {
    if (!_model) {
        return;
    }
    _model->Refresh();
    for (QWidget* card : _cards) {
        card->deleteLater();
        card->hide();
    }
    _cards.clear();
    _awardLinks.clear();
    _emptyText->setVisible(_model->IsEmpty());
    int at = 0;
    for (const HistoryScreenModel::SeasonCard& card : _model->Cards()) {
        QWidget* widget = MakeCard(card);
        _cardsLayout->insertWidget(at++, widget);
        _cards.push_back(widget);
    }
}

void HistoryScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
}

COURTWISE_REGISTER_SCREEN(CanvasKey::History, HistoryScreen)

}  // namespace cw::screens
