/*
 * Checks how the tactics settings pass option indices between a save and the selectors on screen.
 * Loaded values are stored first, SetDropdowns then attaches the selectors and fits the stored
 * list to their number, and SetDetails shows the values. GetValues goes the other way, reading the
 * selectors back into the store, or returning the stored values when no screen is attached.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"
#include "model/TacticsSettings.h"

namespace cw {
namespace {

using ::testing::ElementsAre;

// Stands in for the tactics screen's drop-down widgets.
class FakeSelectors final : public TacticSelectors {
public:
    // Selectors start at -1, which is no option, so a test can tell one set to option 0 from one
    // left untouched.
    explicit FakeSelectors(int count) : selected(static_cast<size_t>(count), -1) {}

    int GetSelectorCount() const override { return static_cast<int>(selected.size()); }
    int GetSelectedIndex(int selector) const override {
        return selected[static_cast<size_t>(selector)];
    }
    void SetSelectedIndex(int selector, int optionIndex) override {
        selected[static_cast<size_t>(selector)] = optionIndex;
    }

    std::vector<int> selected;
};

TEST(TacticsSettings, NewScreenStartsEverySelectorAtItsFirstOption) {
    FakeSelectors selectors(3);
    TacticsSettings settings;
    settings.SetDropdowns(&selectors);
    // Attaching three selectors already fills the store with three zeros; the widgets follow when
    // SetDetails runs.
    EXPECT_THAT(settings.GetStoredValues(), ElementsAre(0, 0, 0));
    settings.SetDetails();
    EXPECT_THAT(selectors.selected, ElementsAre(0, 0, 0));
}

TEST(TacticsSettings, LoadedValuesAreShownAndChoicesReadBackOnSave) {
    FakeSelectors selectors(3);
    TacticsSettings settings;
    settings.SetDropdownValuesAfterLoading({2, 1, 3});
    settings.SetDropdowns(&selectors);
    // Capturing starts after SetDropdowns, so the three lines counted below come from SetDetails,
    // one per selector.
    engine::LogCapture log;
    settings.SetDetails();
    EXPECT_THAT(selectors.selected, ElementsAre(2, 1, 3));
    EXPECT_EQ(log.Lines().size(), 3u);

    // Changes the widget directly, as a user's choice would, without telling the settings;
    // GetValues must pick it up.
    selectors.selected[1] = 4;
    EXPECT_THAT(settings.GetValues(), ElementsAre(2, 4, 3));
    EXPECT_THAT(settings.GetStoredValues(), ElementsAre(2, 4, 3));
}

TEST(TacticsSettings, SaveWithoutAScreenKeepsTheLoadedValues) {
    TacticsSettings settings;
    EXPECT_TRUE(settings.GetValues().empty());
    settings.SetDropdownValuesAfterLoading({1, 0, 2});
    EXPECT_THAT(settings.GetValues(), ElementsAre(1, 0, 2));
}

TEST(TacticsSettings, OlderSaveWithFewerValuesLeavesNewSelectorsAtZero) {
    FakeSelectors selectors(4);
    TacticsSettings settings;
    settings.SetDropdownValuesAfterLoading({3, 2});
    settings.SetDropdowns(&selectors);
    settings.SetDetails();
    // Two saved values meet four selectors: the saved ones keep their places and the rest become
    // 0.
    EXPECT_THAT(selectors.selected, ElementsAre(3, 2, 0, 0));
    EXPECT_THAT(settings.GetValues(), ElementsAre(3, 2, 0, 0));
}

}  // namespace
}  // namespace cw
