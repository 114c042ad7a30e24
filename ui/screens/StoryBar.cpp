#include "ui/screens/StoryBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <functional>

#include "core/GameContext.h"
#include "ui/CanvasKey.h"
#include "ui/Navigation.h"
#include "ui/NewsModel.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

namespace {

// A feed line: it shows as much of its sentence as fits and opens its entry when pressed.
class FeedLine final : public QLabel {
public:
    FeedLine(QWidget* parent, std::function<void()> press) : QLabel(parent), _press(std::move(press)) {
        setProperty("role", "link");
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    void SetFull(const QString& text) {
        _full = text;
        setToolTip(text);
        setText(fontMetrics().elidedText(_full, Qt::ElideRight, width()));
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        setText(fontMetrics().elidedText(_full, Qt::ElideRight, width()));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (isEnabled() && rect().contains(event->position().toPoint()) && _press) {
            _press();
        }
    }

private:
    QString _full;
    std::function<void()> _press;
};

struct Door {
    const char* name;
    const char* text;
    CanvasKey key;
};

constexpr Door kDoors[] = {
    {"storyScheduleButton", "Schedule", CanvasKey::Schedule},
    {"storyStatsButton", "Stats", CanvasKey::StatTables},
    {"storyTeamHistoryButton", "Team history", CanvasKey::TeamHistory},
    {"storyRecordsButton", "Records", CanvasKey::Records},
    {"storyHallOfFameButton", "Hall of fame", CanvasKey::HallOfFame},
    {"storyNewsButton", "News", CanvasKey::News},
};

}  // namespace

StoryBar::StoryBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("storyBar"));
    setProperty("role", "card");
    setProperty("density", "compact");
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(4, 4, 4, 4);
    auto* doors = new QGridLayout();
    for (size_t i = 0; i < std::size(kDoors); ++i) {
        auto* button = new QPushButton(QString::fromLatin1(kDoors[i].text), this);
        button->setObjectName(QString::fromLatin1(kDoors[i].name));
        button->setProperty("role", "secondary");
        const CanvasKey key = kDoors[i].key;
        connect(button, &QPushButton::clicked, this,
                [this, key] { ContextOf(this).Navigator().GoToScreen(Presentation::Overlay, key); });
        // One row of doors: the league tab above the bar keeps the height its tables need.
        doors->addWidget(button, 0, static_cast<int>(i));
        _buttons.push_back(button);
    }
    columns->addLayout(doors, 3);
    auto* feed = new QVBoxLayout();
    feed->setSpacing(0);
    auto* heading = new QLabel(QStringLiteral("News"), this);
    heading->setProperty("role", "heading");
    feed->addWidget(heading);
    for (size_t i = 0; i < NewsModel::kFeedLength; ++i) {
        auto* line = new FeedLine(this, [this, i] {
            if (i < _rows.size()) {
                NewsModel(ContextOf(this)).PressRow(_rows[i]);
            }
        });
        line->setObjectName(QStringLiteral("storyFeedLine%1").arg(i));
        feed->addWidget(line);
        _feed.push_back(line);
    }
    columns->addLayout(feed, 2);
}

void StoryBar::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    ShowFeedLinesThatFit();
}

void StoryBar::ShowFeedLinesThatFit() {
    // In a short window the feed keeps its latest line and the standings above keep their rows;
    // the whole log is one press away on the news screen.
    const size_t shown = window()->height() >= kFullFeedWindowHeight ? _feed.size() : kShortFeedLines;
    for (size_t i = 0; i < _feed.size(); ++i) {
        _feed[i]->setVisible(i < shown);
    }
}

void StoryBar::Refresh() {
    _rows = NewsModel(ContextOf(this)).Feed();
    for (size_t i = 0; i < _feed.size(); ++i) {
        auto* line = static_cast<FeedLine*>(_feed[i]);
        if (i < _rows.size()) {
            line->SetFull(QString::fromStdString(_rows[i].cells[0] + ": " + _rows[i].cells[2]));
            line->setEnabled(true);
        } else {
            line->SetFull(i == 0 ? QString::fromLatin1(NewsModel::kEmptyText) : QString());
            line->setEnabled(false);
        }
    }
}

}  // namespace cw::screens
