#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <vector>

#include "ui/StoryTable.h"

namespace cw::screens {

// The league tab's way into the league's story: one control per story screen, and the news feed
// of the latest five entries of the transactions log, each opening its player (or team). The
// controls are the bar; the feed is a panel of its own that the tab places where a column has
// room (under the MVP race), so the standings above the bar keep their height.
class StoryBar final : public QFrame {
    Q_OBJECT

public:
    // The feed panel is made as a child of `feedParent`.
    StoryBar(QWidget* parent, QWidget* feedParent);

    // Reads the log again; the controls need the context, which the tab has by now.
    void Refresh();

    const std::vector<QPushButton*>& Buttons() const { return _buttons; }
    const std::vector<QLabel*>& FeedLines() const { return _feed; }
    QWidget* FeedPanel() const { return _feedPanel; }

private:
    std::vector<QPushButton*> _buttons;
    QWidget* _feedPanel = nullptr;
    std::vector<QLabel*> _feed;
    std::vector<StoryRow> _rows;
};

}  // namespace cw::screens
