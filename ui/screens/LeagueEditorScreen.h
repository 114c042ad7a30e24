#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "ui/LeagueEditorModel.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

// The league editor: the teams on the left, the chosen team's name, abbreviation, colours and
// roster in the middle, the chosen player's name, age, position, potential, skills and the move
// to another team on the right; the editor mode switch and its line above them all.
class LeagueEditorScreen final : public ScreenCanvas {
    Q_OBJECT

public:
    explicit LeagueEditorScreen(QWidget* parent);

    LeagueEditorModel& Model() const { return *_model; }
    QCheckBox* ModeSwitch() const { return _mode; }
    QLabel* ModeLine() const { return _modeLine; }
    QLabel* ProblemLine() const { return _problem; }
    QListWidget* TeamList() const { return _teams; }
    QListWidget* RosterList() const { return _roster; }

protected:
    void OnContextAttached() override;
    void OnShown() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* BuildTeamCard();
    QWidget* BuildPlayerCard();
    void Redraw();
    void ApplyTeam();
    void ApplyPlayer();

    QCheckBox* _mode;
    QLabel* _modeLine;
    QLabel* _problem;
    QListWidget* _teams;
    QListWidget* _roster;
    QLineEdit* _teamName = nullptr;
    QLineEdit* _abbreviation = nullptr;
    QLineEdit* _primary = nullptr;
    QLineEdit* _secondary = nullptr;
    QLabel* _swatch = nullptr;
    QPushButton* _applyTeam = nullptr;
    QLineEdit* _firstName = nullptr;
    QLineEdit* _lastName = nullptr;
    QSpinBox* _age = nullptr;
    QComboBox* _position = nullptr;
    QComboBox* _potential = nullptr;
    std::vector<QSpinBox*> _skills;
    std::vector<QLabel*> _skillNames;
    QLabel* _rating = nullptr;
    QComboBox* _moveTo = nullptr;
    QPushButton* _move = nullptr;
    QPushButton* _applyPlayer = nullptr;
    bool _redrawing = false;
    std::unique_ptr<LeagueEditorModel> _model;
    engine::Subscription _changed;
};

}  // namespace cw::screens
