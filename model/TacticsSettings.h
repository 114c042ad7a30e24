#pragma once

#include <functional>
#include <vector>

namespace cw {

// The tactic selectors of the tactics screen, as the settings see them: how many there are and
// which option each one shows. The screen implements it over its drop-down widgets.
class TacticSelectors {
public:
    virtual ~TacticSelectors() = default;

    virtual int GetSelectorCount() const = 0;
    virtual int GetSelectedIndex(int selector) const = 0;
    virtual void SetSelectedIndex(int selector, int optionIndex) = 0;
};

// The user's tactic choices: the selected option index of each selector, in screen order. They
// are recorded and restored with the game, and handed to whoever plays the user's matches each
// time they change (the realistic rules play them).
class TacticsSettings {
public:
    // The screen hands in its selectors when it is created; without stored values every selector
    // starts at its first option. The selectors must outlive the settings or be replaced first.
    void SetDropdowns(TacticSelectors* dropdowns);
    // Shows the stored choices on the selectors.
    void SetDetails();
    // Reads the selectors' current options into the stored values and returns them; without
    // selectors the stored values are returned as they are. Called when the game is saved.
    const std::vector<int>& GetValues();
    // Called when a game is loaded.
    void SetDropdownValuesAfterLoading(std::vector<int> values);

    const std::vector<int>& GetStoredValues() const { return _dropdownValues; }
    // Told the stored choices whenever they are read from the screen or loaded.
    void SetOnStored(std::function<void(const std::vector<int>&)> onStored) {
        _onStored = std::move(onStored);
    }

private:
    int SelectorCount() const;
    // A save made with fewer selectors than the screen now has leaves the new ones at 0.
    void CoverEverySelector();

    TacticSelectors* _dropdowns = nullptr;
    std::vector<int> _dropdownValues;
    std::function<void(const std::vector<int>&)> _onStored;
};

}  // namespace cw
