#pragma once

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <vector>

#include "engine/Event.h"

namespace cw {
class FreeAgencyModel;
class GameContext;
}  // namespace cw

namespace cw::screens {

class InfoRow;

// The free-agency list of the off-season panel: one row per free agent, each opening the player
// (and from there the negotiation).
class FreeAgencyView final : public QWidget {
    Q_OBJECT

public:
    explicit FreeAgencyView(QWidget* parent);
    ~FreeAgencyView() override;

    // Builds the model once the screen's game is known; later calls do nothing.
    void Attach(GameContext& context);
    // Takes the pool again and redraws.
    void LoadFreeAgents();

    bool IsAttached() const { return _model != nullptr; }
    FreeAgencyModel& Model() const { return *_model; }
    const std::vector<InfoRow*>& Rows() const { return _rows; }
    QLabel* EmptyText() const { return _emptyText; }
    // The sort controls: name, position, age, salary, rating.
    const std::vector<QPushButton*>& SortButtons() const { return _sortButtons; }

private:
    void ShowFreeAgents();
    void EnsureRows(size_t count);
    void DrawSortButtons();

    std::unique_ptr<FreeAgencyModel> _model;
    std::vector<engine::Subscription> _subscriptions;
    QVBoxLayout* _freeAgentRoot;
    QLabel* _emptyText;
    std::vector<InfoRow*> _rows;
    std::vector<QPushButton*> _sortButtons;
};

}  // namespace cw::screens
