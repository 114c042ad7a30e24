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

class StatObject;

// The player search: filters on position, rating, age and two season means, and the twenty
// best-rated players that pass them, each row opening its player. The screen takes any item
// and reads none; it searches afresh whenever it is shown.
class PlayerSearchScreen final : public ScreenCanvas, public ISettable<TeamPtr> {
    Q_OBJECT

public:
    // Rating, age, points, assists, rebounds.
    static constexpr int kResultValues = 5;

    explicit PlayerSearchScreen(QWidget* parent);

    void SetDetails(const TeamPtr& team) override;

    PlayerSearchModel& Model() const { return *_model; }
    QComboBox* Selector(PlayerSearchModel::Filter filter) const;
    QLineEdit* StatInput(int which) const { return which == 2 ? _statValue2 : _statValue1; }
    QPushButton* SearchButton() const { return _searchButton; }
    QLabel* NoPlayersFoundText() const { return _noPlayersFoundText; }
    const std::vector<StatObject*>& ResultRows() const { return _statObjects; }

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
    QPushButton* _searchButton = nullptr;
    QWidget* _statObjectRoot = nullptr;
    QLabel* _noPlayersFoundText = nullptr;
    std::vector<StatObject*> _statObjects;
    // Filling the selectors from the model must not write back into it.
    bool _filling = false;
};

}  // namespace cw::screens
