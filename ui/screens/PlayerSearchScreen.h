#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "ui/ISettable.h"
#include "ui/PlayerSearchModel.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

class StoryTableView;

// The player search: a name search and filters on position, rating, age and two season means,
// and the twenty best players that pass them in a table sortable by any column, each row
// opening its player (or, after the compare control, picking two players to compare). The
// screen takes any item and reads none; it searches afresh whenever it is shown.
class PlayerSearchScreen final : public ScreenCanvas, public ISettable<TeamPtr> {
    Q_OBJECT

public:
    explicit PlayerSearchScreen(QWidget* parent);

    void SetDetails(const TeamPtr& team) override;

    PlayerSearchModel& Model() const { return *_model; }
    QComboBox* Selector(PlayerSearchModel::Filter filter) const;
    QLineEdit* StatInput(int which) const { return which == 2 ? _statValue2 : _statValue1; }
    QLineEdit* NameInput() const { return _nameInput; }
    QPushButton* SearchButton() const { return _searchButton; }
    QPushButton* CompareButton() const { return _compareButton; }
    QLabel* ComparePrompt() const { return _comparePrompt; }
    QLabel* NoPlayersFoundText() const { return _noPlayersFoundText; }
    StoryTableView* ResultTable() const { return _resultTable; }

protected:
    void OnContextAttached() override;
    void OnShown() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* MakeFilters();
    void FillSelectors();
    void Redraw();

    std::unique_ptr<PlayerSearchModel> _model;
    engine::Subscription _modelChanged;
    std::array<QComboBox*, PlayerSearchModel::kFilterCount> _selectors{};
    QLineEdit* _statValue1 = nullptr;
    QLineEdit* _statValue2 = nullptr;
    QLineEdit* _nameInput = nullptr;
    QPushButton* _searchButton = nullptr;
    QPushButton* _compareButton = nullptr;
    QLabel* _comparePrompt = nullptr;
    StoryTableView* _resultTable = nullptr;
    QLabel* _noPlayersFoundText = nullptr;
    // Filling the selectors from the model must not write back into it.
    bool _filling = false;
};

}  // namespace cw::screens
