#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <vector>

#include "ui/StoryTable.h"

namespace cw::screens {

// The league tab's way into the league's story: one control per story screen, and the news feed
// of the latest five entries of the transactions log, each opening its player (or team).
class StoryBar final : public QFrame {
    Q_OBJECT

public:
    explicit StoryBar(QWidget* parent);

    // Reads the log again; the controls need the context, which the tab has by now.
    void Refresh();

    const std::vector<QPushButton*>& Buttons() const { return _buttons; }
    const std::vector<QLabel*>& FeedLines() const { return _feed; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int kFullFeedWindowHeight = 900;
    static constexpr size_t kShortFeedLines = 1;
    void ShowFeedLinesThatFit();

    std::vector<QPushButton*> _buttons;
    std::vector<QLabel*> _feed;
    std::vector<StoryRow> _rows;
};

}  // namespace cw::screens
