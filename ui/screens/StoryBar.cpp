/*
 * Builds a bar of buttons that open other screens as overlays, and a news panel that lives under a
 * separate parent. The feed lines are created once, and Refresh reloads _rows and writes each row
 * into the line with the same index. A pressed line looks up its row by that index at that moment,
 * so _feed and _rows must keep the same order. Each line shortens its text to its width, while the
 * panel hides the lines that don't fit its height.
 */
#include "ui/screens/StoryBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>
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
    FeedLine(QWidget* parent, std::function<void()> press)
        : QLabel(parent), _press(std::move(press)) {
        setProperty("role", "link");
        setCursor(Qt::PointingHandCursor);
        // Ignoring the width hint keeps a long sentence from widening the panel, and keeps the
        // shortened text set on each resize from changing the line's width in turn.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    void SetFull(const QString& text) {
        // The full text is kept because the shortened one could not grow back when the line gets
        // wider.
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
        // Only a release inside the line counts, so dragging off it cancels the press. The handler
        // is tested too, because calling an empty std::function throws.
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

// The order here is the order of the buttons on screen and in _buttons.
constexpr Door kDoors[] = {
    {"storyScheduleButton", "Schedule", CanvasKey::Schedule},
    {"storyStatsButton", "Stats", CanvasKey::StatTables},
    {"storyTeamHistoryButton", "Team history", CanvasKey::TeamHistory},
    {"storyRecordsButton", "Records", CanvasKey::Records},
    {"storyHallOfFameButton", "Hall of fame", CanvasKey::HallOfFame},
    {"storyNewsButton", "News", CanvasKey::News},
};

// The feed's panel: the heading and the lines, newest first. In a short window it shows the
// newest lines that fit its height; the whole log is one press away on the news screen.
class NewsFeedPanel final : public QWidget {
public:
    explicit NewsFeedPanel(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("storyFeed"));
        // The height hint is ignored, so the panel takes the height its surroundings give it and
        // resizeEvent fits the lines to that.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    }
    // Keeps only pointers; the widgets belong to the panel as its Qt children. Lines are shown or
    // hidden on resize, not here.
    void SetLines(std::vector<QLabel*> lines, QLabel* heading) {
        _lines = std::move(lines);
        _heading = heading;
    }
    QSize sizeHint() const override {
        const int line = fontMetrics().height();
        return {line * 12, (_heading ? _heading->sizeHint().height() : line) +
                               line * static_cast<int>(_lines.size())};
    }
    // Asks for room for the heading and one line, which matches the one line that resizeEvent
    // always keeps.
    QSize minimumSizeHint() const override {
        return {fontMetrics().height() * 6,
                (_heading ? _heading->sizeHint().height() : 0) + fontMetrics().height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const int line = std::max(1, fontMetrics().height());
        const int room = height() - (_heading ? _heading->sizeHint().height() : 0);
        // With a height of 130, a heading of 30 and lines of 20, the room is 100 and 5 lines show.
        // The lower bound of 1 keeps the newest line in a tiny panel and stops a negative room
        // from turning into a huge unsigned count.
        const size_t fits = static_cast<size_t>(std::max(1, room / line));
        for (size_t i = 0; i < _lines.size(); ++i) {
            _lines[i]->setVisible(i < fits);
        }
    }

private:
    std::vector<QLabel*> _lines;
    QLabel* _heading = nullptr;
};

}  // namespace

StoryBar::StoryBar(QWidget* parent, QWidget* feedParent) : QFrame(parent) {
    setObjectName(QStringLiteral("storyBar"));
    setProperty("role", "card");
    setProperty("density", "compact");
    auto* doors = new QHBoxLayout(this);
    doors->setContentsMargins(0, 0, 0, 0);
    for (size_t i = 0; i < std::size(kDoors); ++i) {
        auto* button = new QPushButton(QString::fromLatin1(kDoors[i].text), this);
        button->setObjectName(QString::fromLatin1(kDoors[i].name));
        button->setProperty("role", "secondary");
        const CanvasKey key = kDoors[i].key;
        connect(button, &QPushButton::clicked, this, [this, key] {
            ContextOf(this).Navigator().GoToScreen(Presentation::Overlay, key);
        });
        doors->addWidget(button);
        _buttons.push_back(button);
    }
    // The panel is parented to feedParent and not to the bar, so its place and lifetime follow
    // that widget. Its lines call back into this bar, which therefore has to exist whenever a line
    // can be pressed.
    auto* panel = new NewsFeedPanel(feedParent);
    _feedPanel = panel;
    auto* feed = new QVBoxLayout(panel);
    feed->setContentsMargins(0, 0, 0, 0);
    feed->setSpacing(0);
    auto* heading = new QLabel(QStringLiteral("News"), panel);
    heading->setProperty("role", "heading");
    feed->addWidget(heading);
    for (size_t i = 0; i < NewsModel::kFeedLength; ++i) {
        auto* line = new FeedLine(panel, [this, i] {
            // _rows is empty until the first Refresh and may be shorter than the feed, so a line
            // with no row behind it does nothing.
            if (i < _rows.size()) {
                NewsModel(ContextOf(this)).PressRow(_rows[i]);
            }
        });
        line->setObjectName(QStringLiteral("storyFeedLine%1").arg(i));
        feed->addWidget(line);
        _feed.push_back(line);
    }
    feed->addStretch(1);
    panel->SetLines(_feed, heading);
}

void StoryBar::Refresh() {
    _rows = NewsModel(ContextOf(this)).Feed();
    for (size_t i = 0; i < _feed.size(); ++i) {
        // The cast holds because the constructor puts only FeedLine objects into _feed. The list
        // is typed as QLabel since FeedLine is local to this source file.
        auto* line = static_cast<FeedLine*>(_feed[i]);
        if (i < _rows.size()) {
            // Joins the first and third cells, so each row of the feed needs at least three.
            line->SetFull(QString::fromStdString(_rows[i].cells[0] + ": " + _rows[i].cells[2]));
            line->setEnabled(true);
        } else {
            // Index 0 gets here only when the feed is empty, so the empty message appears just
            // then. Other unused lines are blanked, and disabling them keeps old entries from
            // being pressed.
            line->SetFull(i == 0 ? QString::fromLatin1(NewsModel::kEmptyText) : QString());
            line->setEnabled(false);
        }
    }
}

}  // namespace cw::screens
