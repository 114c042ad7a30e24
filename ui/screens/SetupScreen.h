#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "ui/ISettable.h"
#include "ui/LeagueFileModel.h"
#include "ui/SetupModel.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

class PictureBox;
class PlayerItem;
class RichLabel;

// The set-up of a new game: the user chooses his team from the team overview or at random,
// sees its summary (rating, payroll against the cap, what the media expect, its first two
// draft picks, its best players) and starts the game.
class SetupScreen final : public ScreenCanvas, public ISettable<TeamPtr> {
    Q_OBJECT

public:
    static constexpr int kBestPlayerRows = SetupModel::kBestPlayerRows;

    explicit SetupScreen(QWidget* parent);

    // The chosen team.
    void SetDetails(const TeamPtr& team) override;

    QWidget* TeamPanel() const { return _teamDataObject; }
    QWidget* NoTeamPanel() const { return _noTeamSelectedObject; }
    QPushButton* SelectTeamButton() const { return _selectTeamButton; }
    QPushButton* RandomTeamButton() const { return _randomTeamButton; }
    QPushButton* StartGameButton() const { return _startGameButton; }
    RichLabel* RatingLabel() const { return _ratingText; }
    RichLabel* SalaryLabel() const { return _salaryText; }
    RichLabel* MediaExpectationLabel() const { return _mediaExpectationText; }
    RichLabel* DraftPickOneLabel() const { return _draftPickOneText; }
    RichLabel* DraftPickTwoLabel() const { return _draftPickTwoText; }
    const std::vector<PlayerItem*>& BestPlayerRows() const { return _bestPlayerRows; }
    // The two rules choices, in the model's order (Realistic first), and their lines.
    const std::vector<QPushButton*>& RulesButtons() const { return _rulesButtons; }
    const std::vector<QLabel*>& RulesLines() const { return _rulesLines; }
    QPushButton* LeagueFileButton() const { return _leagueFileButton; }
    QLabel* LeagueFileLine() const { return _leagueFileLine; }

    // How the "Start from a league file" control asks for the file: Qt's file dialog unless a
    // test sets another; an empty path means the user cancelled.
    using LeagueFileChooser = std::function<QString(QWidget* parent)>;
    static void SetLeagueFileChooser(LeagueFileChooser chooser);

protected:
    void OnContextAttached() override;
    void OnShown() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();
    void SetDraftPicks();
    void SetBestPlayers();
    // The rules choice: a titled box of one checkable button and one line per rule set.
    QWidget* BuildRulesChoice();
    void SetRulesChoice();
    void BuildLeagueFileChoice();
    void PressLeagueFile();

    PictureBox* _teamLogo;
    QWidget* _teamDataObject;
    QWidget* _noTeamSelectedObject;
    QWidget* _bestPlayersRoot;
    std::vector<PlayerItem*> _bestPlayerRows;
    QLabel* _teamNameText;
    RichLabel* _ratingText;
    RichLabel* _salaryText;
    RichLabel* _mediaExpectationText;
    RichLabel* _draftPickOneText;
    RichLabel* _draftPickTwoText;
    QPushButton* _selectTeamButton;
    QPushButton* _randomTeamButton;
    QPushButton* _startGameButton;
    QWidget* _rulesChoice = nullptr;
    std::vector<QPushButton*> _rulesButtons;
    std::vector<QLabel*> _rulesLines;
    QPushButton* _leagueFileButton = nullptr;
    QLabel* _leagueFileLine = nullptr;
    std::unique_ptr<LeagueFileModel> _leagueFile;
    engine::Subscription _leagueFileChanged;
    std::unique_ptr<SetupModel> _model;
    engine::Subscription _modelChanged;
    engine::Subscription _selectedTeam;
};

}  // namespace cw::screens
