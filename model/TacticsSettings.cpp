/*
 * Moves option indices between the stored list and the screen's selectors: SetDetails writes them
 * out, GetValues reads them in and tells the listener. Without selectors the count is 0 and both
 * loops are skipped.
 */
#include "model/TacticsSettings.h"

#include <fmt/format.h>

#include "engine/Log.h"

namespace cw {

int TacticsSettings::SelectorCount() const {
    return _dropdowns != nullptr ? _dropdowns->GetSelectorCount() : 0;
}

void TacticsSettings::CoverEverySelector() {
    const int count = SelectorCount();
    // Only grows the list, so the loops can index it by selector; surplus values from a longer
    // list stay.
    if (static_cast<int>(_dropdownValues.size()) < count) {
        _dropdownValues.resize(static_cast<size_t>(count), 0);
    }
}

void TacticsSettings::SetDropdowns(TacticSelectors* dropdowns) {
    _dropdowns = dropdowns;
    CoverEverySelector();
}

void TacticsSettings::SetDetails() {
    CoverEverySelector();
    for (int i = 0; i < SelectorCount(); ++i) {
        const int value = _dropdownValues[static_cast<size_t>(i)];
        engine::Log::Info(fmt::format("{}", value));
        _dropdowns->SetSelectedIndex(i, value);
    }
}

const std::vector<int>& TacticsSettings::GetValues() {
    CoverEverySelector();
    for (int i = 0; i < SelectorCount(); ++i) {
        _dropdownValues[static_cast<size_t>(i)] = _dropdowns->GetSelectedIndex(i);
    }
    if (_onStored) {
        _onStored(_dropdownValues);
    }
    return _dropdownValues;
}

void TacticsSettings::SetDropdownValuesAfterLoading(std::vector<int> values) {
    // SetDetails has to run before the next GetValues, which otherwise overwrites the loaded
    // values with what the selectors show.
    _dropdownValues = std::move(values);
    if (_onStored) {
        _onStored(_dropdownValues);
    }
}

}  // namespace cw
