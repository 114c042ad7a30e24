#pragma once

#include <QLabel>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "ui/ISettable.h"
#include "ui/RosterModel.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

class DraftPickItem;
class StoryTableView;

// The roster screen of any team: the table of its players (sortable by every column, each row
// opening the player screen) and the draft picks it holds, each of which can be put into a
// trade as that team's asset.
class TeamScreen final : public ScreenCanvas, public ISettable<TeamPtr> {
    Q_OBJECT

public:
    explicit TeamScreen(QWidget* parent);

    void SetDetails(const TeamPtr& team) override;
    void SetDraftPicks(int teamID, const std::vector<DraftPickPtr>& picks,
                       const std::vector<DraftPickItem*>& rows);

    int GetCurrentShowedTeam() const { return _currentShowedTeam; }
    QLabel* TeamNameText() const { return _teamNameText; }
    StoryTableView* PlayerTable() const { return _playerTable; }
    // The players in the order the table shows them.
    PlayerList ShownPlayers() const;
    RosterModel& Model() const { return *_model; }
    const std::vector<DraftPickItem*>& PickRows() const { return _pickRows; }

protected:
    void OnContextAttached() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Makes rows until there are at least `count`.
    void EnsurePickRows(size_t count);
    void SizePickStrip();

    int _currentShowedTeam = -1;
    QLabel* _teamNameText;
    StoryTableView* _playerTable;
    QWidget* _pickRoot;
    QBoxLayout* _pickLayout;
    QLabel* _noPicksText;
    std::unique_ptr<RosterModel> _model;
    engine::Subscription _modelChanged;
    std::vector<DraftPickItem*> _pickRows;
};

}  // namespace cw::screens
