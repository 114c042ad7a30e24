#pragma once

#include <QLabel>
#include <QPushButton>
#include <array>

#include "model/Fwd.h"
#include "ui/ISettable.h"
#include "ui/screens/MainMenuTabs.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

class PictureBox;
class TabMenu;

// The home of a running game: the user's team logo and name over the tab strip with the team,
// trade, office, league and play pages. Every fill passes the user's team on to the pages.
class MainMenuScreen final : public ScreenCanvas, public ISettable<TeamPtr> {
    Q_OBJECT

public:
    explicit MainMenuScreen(QWidget* parent);

    // The user's team.
    void SetDetails(const TeamPtr& team) override;

    TabMenu* Tabs() const { return _tabMenu; }
    QPushButton* LeaveButton() const { return _leaveButton; }
    // The leave control (and Escape on the main menu): quit, with the window's confirmation
    // when progress is not saved, or go to the start-up screen.
    void AskToLeave();
    // The page of a tab, or none when no page is registered for it.
    QWidget* Page(MainMenuTab tab) const { return _pages[static_cast<size_t>(tab)]; }

protected:
    void OnContextAttached() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void AskToLeaveUnsaved();
    void GoToStartup();

    PictureBox* _teamLogo;
    QLabel* _teamName;
    QLabel* _seasonText;
    TabMenu* _tabMenu;
    QPushButton* _leaveButton;
    std::array<QWidget*, kMainMenuTabCount> _pages{};
};

}  // namespace cw::screens
