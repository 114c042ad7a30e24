/*
 * Declares the staff screen and the two widgets it is made of, a tile per post and a row per
 * candidate. The tile and the row hold no game data: they expose their child widgets, and the
 * screen writes into them from its model. Widgets are held as plain pointers because their Qt
 * parents own them, while the model belongs to the screen.
 */
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw {
class StaffScreenModel;
}

namespace cw::screens {

class PictureBox;
class RichButton;
class RichLabel;

// One post: its holder with his boost, or the vacant overlay that lists candidates when pressed.
class StaffMemberHiredTile final : public QAbstractButton {
    Q_OBJECT

public:
    StaffMemberHiredTile(QWidget* parent, int role);

    // Redraw shows exactly one of the two overlays, depending on whether the post is filled.
    QWidget* HiredOverlay() const { return _hiredOverlay; }
    QWidget* NotHiredOverlay() const { return _notHiredOverlay; }
    QLabel* RoleText() const { return _roleText; }
    QLabel* BoostText() const { return _boostText; }
    PictureBox* Portrait() const { return _portrait; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* _roleText;
    // Must stay declared before _portrait and _boostText: members are initialised in declaration
    // order, and both take this overlay as their parent.
    QWidget* _hiredOverlay;
    QWidget* _notHiredOverlay;
    PictureBox* _portrait;
    QLabel* _boostText;
};

// One candidate: portrait, boost and the hire button with its price.
class StaffMemberRow final : public QFrame {
    Q_OBJECT

public:
    explicit StaffMemberRow(QWidget* parent);

    PictureBox* StaffImage() const { return _staffImage; }
    QLabel* StaffBoostText() const { return _staffBoostText; }
    RichLabel* SalaryText() const { return _salaryText; }
    RichButton* HireButton() const { return _hireButton; }

private:
    PictureBox* _staffImage;
    QLabel* _staffBoostText;
    RichLabel* _salaryText;
    RichButton* _hireButton;
};

// The four staff posts and the candidates for the vacant one the user chose.
class StaffScreen final : public ScreenCanvas {
    Q_OBJECT

public:
    explicit StaffScreen(QWidget* parent);
    ~StaffScreen() override;

    // Dereferences the pointer, so it may be called only after OnContextAttached.
    StaffScreenModel& Model() const { return *_model; }
    const std::vector<StaffMemberHiredTile*>& PostTiles() const { return _postTiles; }
    // Includes hidden rows left from a longer list, so its size is not the number of candidates.
    const std::vector<StaffMemberRow*>& CandidateRows() const { return _candidateRows; }
    QLabel* ListTitle() const { return _listTitle; }

protected:
    void OnContextAttached() override;
    void OnShown() override;
    void OnEnabledChanged(bool enabled) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();
    void EnsureCandidateRows(size_t count);

    // Declared before the subscriptions, so they are destroyed first, while the model still
    // exists.
    std::unique_ptr<StaffScreenModel> _model;
    std::vector<engine::Subscription> _subscriptions;
    std::vector<StaffMemberHiredTile*> _postTiles;
    std::vector<StaffMemberRow*> _candidateRows;
    QVBoxLayout* _candidateList;
    QLabel* _listTitle;
};

}  // namespace cw::screens
