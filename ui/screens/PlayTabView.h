#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "ui/ISettable.h"
#include "ui/PlayTabModel.h"
#include "ui/screens/MainMenuTabs.h"

namespace cw::screens {

class ChecklistPanel;
class FreeAgencyView;
class ResignView;
class PictureBox;

// The strip that warns while the planned minutes leave the rotation short, with the control
// that assigns them; the play tab and the match preparation both show it.
QWidget* MakeMinutesWarning(QWidget* parent, QLabel*& text, QPushButton*& button);

// One box of the user's playoff series: the logo of the game's winner once it is played.
class PlayoffGameItem final : public QFrame {
    Q_OBJECT

public:
    PlayoffGameItem(QWidget* parent, int gameNumber);

    // Shows the logo of the game's winner; without one the box is empty.
    void SetItem(const std::string& winnerLogo);
    PictureBox* LogoImage() const { return _logoImage; }

private:
    PictureBox* _logoImage;
};

// The user's next league match: both teams with their logos.
class RegularSeasonPlayView final : public QFrame {
    Q_OBJECT

public:
    explicit RegularSeasonPlayView(QWidget* parent);

    void Show(const PlayTabModel& model);

    QLabel* HomeTeamText() const { return _homeTeamText; }
    QLabel* AwayTeamText() const { return _awayTeamText; }
    PictureBox* HomeTeamImage() const { return _homeTeamImage; }
    PictureBox* AwayTeamImage() const { return _awayTeamImage; }

private:
    PictureBox* _homeTeamImage;
    QLabel* _homeTeamText;
    PictureBox* _awayTeamImage;
    QLabel* _awayTeamText;
    QLabel* _weekText;
};

// The user's playoff series: both teams, the series score in words and one box per game.
class PlayoffsPlayView final : public QFrame {
    Q_OBJECT

public:
    explicit PlayoffsPlayView(QWidget* parent);

    void Show(const PlayTabModel& model);

    QLabel* LeadText() const { return _leadText; }
    QLabel* HomeTeamText() const { return _homeTeamText; }
    QLabel* AwayTeamText() const { return _awayTeamText; }
    const std::vector<PlayoffGameItem*>& GameItems() const { return _playoffGameItems; }

private:
    // One box per game a series can need.
    void EnsureGameItems(size_t games);

    std::vector<PlayoffGameItem*> _playoffGameItems;
    QWidget* _gameItemsRoot;
    QLabel* _leadText;
    PictureBox* _homeTeamImage;
    QLabel* _homeTeamText;
    PictureBox* _awayTeamImage;
    QLabel* _awayTeamText;
};

// The play tab of the main menu: what the user's team plays next (a league match, a playoff
// series, nothing), the controls that move the season on, and the save control. It draws its
// model, which decides all of it.
class PlayTabView final : public QWidget, public ISettable<TeamPtr>, public ContextPage {
    Q_OBJECT

public:
    explicit PlayTabView(QWidget* parent);

    // Every fill of the main menu rereads the game.
    void SetDetails(const TeamPtr& team) override;
    void AttachContext(GameContext& context) override;

    RegularSeasonPlayView* RegularSeasonPanel() const { return _regularSeasonPanel; }
    PlayoffsPlayView* PlayoffsPanel() const { return _playoffsPanel; }
    QWidget* NoGamePanel() const { return _noGamePanel; }
    QWidget* WaitingPanel() const { return _waitingPanel; }
    QWidget* FreeAgencyPanel() const { return _freeAgencyPanel; }
    QWidget* SimButtons() const { return _simButtons; }
    QWidget* SkipButtons() const { return _skipButtons; }
    QPushButton* SaveButton() const { return _saveButton; }
    QPushButton* StaffButton() const { return _staffButton; }
    QWidget* MinutesWarning() const { return _minutesWarning; }
    QLabel* MinutesWarningText() const { return _minutesWarningText; }
    QPushButton* AutoAssignButton() const { return _autoAssignButton; }
    QPushButton* SimulateAheadButton() const { return _simulateAheadButton; }
    FreeAgencyView* FreeAgency() const { return _freeAgencyView; }
    ResignView* Resign() const { return _resignView; }
    ChecklistPanel* Checklist() const { return _checklistPanel; }

private:
    QWidget* MakeMessagePanel(const char* name, const QString& title, const QString& text);
    // The off-season: the free agents beside the checklist that leads to the next season.
    QWidget* MakeOffSeasonPanel();
    void HideAll();
    void Redraw();
    QWidget* PanelOf(PlayTabModel::Panel panel) const;

    std::unique_ptr<PlayTabModel> _model;
    engine::Subscription _modelChanged;

    QWidget* _simButtons;
    QWidget* _skipButtons;
    RegularSeasonPlayView* _regularSeasonPanel;
    PlayoffsPlayView* _playoffsPanel;
    QWidget* _noGamePanel;
    QWidget* _waitingPanel;
    QWidget* _freeAgencyPanel;
    QPushButton* _prepareButton;
    QPushButton* _simulateButton;
    QPushButton* _skipButton;
    QPushButton* _saveButton;
    QPushButton* _staffButton;
    QWidget* _minutesWarning;
    QLabel* _minutesWarningText;
    QPushButton* _autoAssignButton;
    QPushButton* _simulateAheadButton;
    engine::Subscription _aheadChanged;
    engine::Subscription _screensChanged;
    FreeAgencyView* _freeAgencyView = nullptr;
    ResignView* _resignView = nullptr;
    ChecklistPanel* _checklistPanel = nullptr;
};

}  // namespace cw::screens
