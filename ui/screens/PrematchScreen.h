#pragma once

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "ui/ISettable.h"
#include "ui/PrematchModel.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

class BenchItem;
class LineupItem;
class PictureBox;

// The match preparation: the two teams of the user's next match, the five starting slots of his
// team and its bench, from which he drags players onto the slots of their positions.
class PrematchScreen final : public ScreenCanvas, public ISettable<TeamPtr> {
    Q_OBJECT

public:
    // The rows made at once; a longer bench gets more, and the bench scrolls.
    static constexpr int kBenchRows = 12;
    static constexpr int kBenchColumns = 3;
    static constexpr const char* kLeagueGameText = PrematchModel::kLeagueGameText;
    static constexpr const char* kPlayoffGameText = PrematchModel::kPlayoffGameText;

    explicit PrematchScreen(QWidget* parent);

    // Draws the screen for the user's team; any other team is ignored.
    void SetDetails(const TeamPtr& team) override;
    // Opens this screen behind the doors, as an overlay for the user's team.
    void GoToPrematchView();

    const std::vector<LineupItem*>& LineupSlots() const { return _lineupItems; }
    const std::vector<BenchItem*>& BenchRows() const { return _benchItems; }
    QPushButton* SelectAutomaticallyButton() const { return _selectAutomaticallyButton; }
    QPushButton* ClearButton() const { return _clearButton; }
    QPushButton* GoToGameButton() const { return _goToGameButton; }
    QLabel* GameTypeText() const { return _gameTypeText; }
    QWidget* BenchScroll() const { return _benchScroll; }
    QWidget* MinutesWarning() const { return _minutesWarning; }
    QPushButton* AutoAssignButton() const { return _autoAssignButton; }

protected:
    void OnContextAttached() override;
    void OnShown() override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Side {
        PictureBox* logo = nullptr;
        QLabel* name = nullptr;
        QLabel* position = nullptr;
        QLabel* record = nullptr;
        QLabel* bestPlayer = nullptr;
    };

    QWidget* MakeSideCard(const char* prefix, Side& side);
    void Redraw();
    void SetLineup(const PlayerList& lineup);
    void SetBench(const PlayerList& bench);
    void EnsureBenchRows(size_t rows);
    static void ShowSide(const Side& side, const PrematchModel::Side& shown);

    QSpacerItem* _headerLeftSpace = nullptr;
    QSpacerItem* _headerRightSpace = nullptr;
    QWidget* _lineupItemsRoot;
    QWidget* _benchItemsRoot;
    std::vector<LineupItem*> _lineupItems;
    std::vector<BenchItem*> _benchItems;
    QPushButton* _selectAutomaticallyButton;
    QPushButton* _clearButton;
    QPushButton* _goToGameButton;
    QLabel* _gameTypeText;
    QScrollArea* _benchScroll = nullptr;
    QWidget* _minutesWarning = nullptr;
    QLabel* _minutesWarningText = nullptr;
    QPushButton* _autoAssignButton = nullptr;
    Side _home;
    Side _away;
    std::unique_ptr<PrematchModel> _model;
    engine::Subscription _modelChanged;
    engine::Subscription _lineupChanged;
};

}  // namespace cw::screens
