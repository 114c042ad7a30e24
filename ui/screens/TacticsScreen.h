#pragma once

#include <QComboBox>
#include <QLabel>
#include <vector>

#include "model/Fwd.h"
#include "model/TacticsSettings.h"
#include "ui/ISettable.h"
#include "ui/TacticsCatalog.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

// The user's tactic choices, one drop-down per tactic. The choices belong to the saved game;
// while the screen is shown its drop-downs are what the save reads.
class TacticsScreen final : public ScreenCanvas, public TacticSelectors, public ISettable<TeamPtr> {
    Q_OBJECT

public:
    static const std::vector<Tactic>& Tactics() { return TacticsCatalog(); }

    explicit TacticsScreen(QWidget* parent);
    ~TacticsScreen() override;

    // The team is not read: the choices are the user's whichever team he runs.
    void SetDetails(const TeamPtr& team) override;

    int GetSelectorCount() const override;
    int GetSelectedIndex(int selector) const override;
    void SetSelectedIndex(int selector, int optionIndex) override;

    const std::vector<QComboBox*>& Dropdowns() const { return _dropdowns; }
    // The line under each selector that says what its chosen option means.
    const std::vector<QLabel*>& Explanations() const { return _explanations; }

protected:
    void OnShown() override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TacticsSettings* Settings() const;
    TacticsSettings* LiveSettings() const;
    void ShowStoredChoices();

    std::vector<QComboBox*> _dropdowns;
    std::vector<QLabel*> _explanations;
    TacticsSettings* _registeredWith = nullptr;
};

}  // namespace cw::screens
