#pragma once

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "offseason/DraftOrderItemWrapper.h"
#include "ui/ISettable.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw {
class DraftScreenModel;
}

namespace cw::screens {

class InfoRow;
class RichLabel;

// One row of the draft order: the pick within its round and the team holding it.
class DraftOrderItem final : public QFrame {
    Q_OBJECT

public:
    explicit DraftOrderItem(QWidget* parent);

    QLabel* PickNumberText() const { return _pickNumberText; }
    QLabel* TeamNameText() const { return _teamNameText; }

private:
    QLabel* _pickNumberText;
    QLabel* _teamNameText;
};

// The draft: the order to come, the class with what the scouting shows of each prospect, the
// commentary of the last pick, and the controls that simulate it.
class DraftScreen final : public ScreenCanvas, public ISettable<DraftOrderPtr> {
    Q_OBJECT

public:
    explicit DraftScreen(QWidget* parent);
    ~DraftScreen() override;

    void SetDetails(const DraftOrderPtr& order) override;

    DraftScreenModel& Model() const { return *_model; }
    const std::vector<DraftOrderItem*>& OrderRows() const { return _orderRows; }
    const std::vector<InfoRow*>& ProspectRows() const { return _prospectRows; }
    QLabel* RoundText() const { return _roundText; }
    QLabel* ClockText() const { return _clockText; }
    RichLabel* DraftInfoText() const { return _draftInfoText; }
    QPushButton* CloseDraftButton() const { return _closeDraftButton; }

protected:
    void OnContextAttached() override;
    void OnShown() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();
    void EnsureProspectRows(size_t count);

    std::unique_ptr<DraftScreenModel> _model;
    std::vector<engine::Subscription> _subscriptions;
    std::vector<DraftOrderItem*> _orderRows;
    std::vector<InfoRow*> _prospectRows;
    QVBoxLayout* _playersRoot = nullptr;
    QLabel* _roundText;
    QLabel* _clockText;
    RichLabel* _draftInfoText;
    QPushButton* _simNextPickButton;
    QPushButton* _simToMyPickButton;
    QPushButton* _simEntireDraftButton;
    QPushButton* _closeDraftButton;
};

}  // namespace cw::screens
