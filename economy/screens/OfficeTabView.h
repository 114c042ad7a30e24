#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "economy/OfficeTabModel.h"
#include "ui/LeagueFileModel.h"
#include "model/Fwd.h"
#include "ui/ISettable.h"
#include "ui/screens/MainMenuTabs.h"

namespace cw::screens {

class PictureBox;
class RichButton;
class RichLabel;

// The office tab of the main menu; it draws an OfficeTabModel and forwards the presses.
class OfficeTabView final : public QWidget, public ISettable<TeamPtr>, public ContextPage {
    Q_OBJECT

public:
    explicit OfficeTabView(QWidget* parent);
    ~OfficeTabView() override;

    // Makes the model; the main menu hands the context on before the scene's systems exist.
    void AttachContext(GameContext& context) override;
    void SetDetails(const TeamPtr& team) override;

    // Null until the main menu has handed the context on.
    OfficeTabModel* Model() const { return _model.get(); }
    QPushButton* ExportLeagueButton() const { return _exportLeagueButton; }
    QPushButton* LeagueEditorButton() const { return _leagueEditorButton; }
    // How "Export league" asks where to write: Qt's save dialog unless a test sets another; an
    // empty path means the user cancelled.
    using ExportPathChooser = std::function<QString(QWidget* parent)>;
    static void SetExportPathChooser(ExportPathChooser chooser);
    QProgressBar* PayrollBar() const { return _payrollBar; }
    RichLabel* PayrollText() const { return _payrollText; }
    RichButton* SalaryCapButton() const { return _salaryCapButton; }
    RichLabel* BalanceText() const { return _balanceText; }
    QLabel* FreeSpinNotifier() const { return _freeSpinNotifier; }
    QPushButton* FreeSpinButton() const { return _freeSpinButton; }
    QLabel* TimeLeftText() const { return _timeLeftText; }
    RichButton* PaidSpinButton() const { return _paidSpinButton; }
    QPushButton* StoreButton() const { return _storeButton; }
    PictureBox* Preview(size_t i) const { return _previews[i]; }
    QLabel* NoItemsText() const { return _noItemsText; }
    QPushButton* InventoryButton() const { return _inventoryButton; }

private:
    void Redraw();

    std::unique_ptr<OfficeTabModel> _model;
    std::unique_ptr<LeagueFileModel> _leagueFile;
    QPushButton* _exportLeagueButton = nullptr;
    QPushButton* _leagueEditorButton = nullptr;
    engine::Subscription _modelChanged;
    QProgressBar* _payrollBar;
    RichLabel* _payrollText;
    RichButton* _salaryCapButton;
    RichLabel* _balanceText;
    QLabel* _freeSpinNotifier;
    QPushButton* _freeSpinButton;
    QLabel* _timeLeftText;
    RichButton* _paidSpinButton;
    QPushButton* _storeButton;
    std::array<PictureBox*, OfficeTabModel::kPreviewCount> _previews{};
    QLabel* _noItemsText;
    QPushButton* _inventoryButton;
};

}  // namespace cw::screens
