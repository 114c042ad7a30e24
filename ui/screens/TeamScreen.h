#pragma once

#include <QLabel>
#include <QVBoxLayout>
#include <vector>

#include "model/Fwd.h"
#include "ui/ISettable.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

class DraftPickItem;
class PlayerItem;

// The roster screen of any team: its players by position, each opening the player screen, and
// the draft picks it holds, each of which can be put into a trade as that team's asset.
class TeamScreen final : public ScreenCanvas, public ISettable<TeamPtr> {
    Q_OBJECT

public:
    explicit TeamScreen(QWidget* parent);

    void SetDetails(const TeamPtr& team) override;
    void SetPlayers(const PlayerList& players, const std::vector<PlayerItem*>& rows);
    void SetDraftPicks(int teamID, const std::vector<DraftPickPtr>& picks,
                       const std::vector<DraftPickItem*>& rows);

    int GetCurrentShowedTeam() const { return _currentShowedTeam; }
    QLabel* TeamNameText() const { return _teamNameText; }
    const std::vector<PlayerItem*>& PlayerRows() const { return _playerRows; }
    const std::vector<DraftPickItem*>& PickRows() const { return _pickRows; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Makes rows until there are at least `count`.
    void EnsurePlayerRows(size_t count);
    void EnsurePickRows(size_t count);

    int _currentShowedTeam = -1;
    QLabel* _teamNameText;
    QWidget* _playerRoot;
    QWidget* _pickRoot;
    QVBoxLayout* _playerLayout;
    QVBoxLayout* _pickLayout;
    QLabel* _noPicksText;
    std::vector<PlayerItem*> _playerRows;
    std::vector<DraftPickItem*> _pickRows;
};

}  // namespace cw::screens
