#pragma once

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <vector>

#include "engine/Event.h"

namespace cw {
class GameContext;
class ResignModel;
}  // namespace cw

namespace cw::screens {

class InfoRow;

// The expiring contracts of the off-season panel: one row per player of the user's team on his
// last year, with what he asks and the re-sign and let-go controls (or, when the extension
// decided, what it decided).
class ResignView final : public QWidget {
    Q_OBJECT

public:
    explicit ResignView(QWidget* parent);
    ~ResignView() override;

    // Builds the model once the screen's game is known; later calls do nothing.
    void Attach(GameContext& context);
    void Refresh();

    bool IsAttached() const { return _model != nullptr; }
    ResignModel& Model() const { return *_model; }
    const std::vector<InfoRow*>& Rows() const { return _rows; }
    const std::vector<QPushButton*>& ResignButtons() const { return _resignButtons; }
    const std::vector<QPushButton*>& LetGoButtons() const { return _letGoButtons; }
    QLabel* Caption() const { return _caption; }
    QLabel* EmptyText() const { return _emptyText; }

private:
    void Redraw();
    void EnsureRows(size_t count);

    std::unique_ptr<ResignModel> _model;
    std::vector<engine::Subscription> _subscriptions;
    QVBoxLayout* _root;
    QLabel* _caption;
    QLabel* _emptyText;
    std::vector<QWidget*> _lines;
    std::vector<InfoRow*> _rows;
    std::vector<QPushButton*> _resignButtons;
    std::vector<QPushButton*> _letGoButtons;
};

}  // namespace cw::screens
