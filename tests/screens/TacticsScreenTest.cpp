#include <QComboBox>

#include "TeamScreensFixture.h"
#include "persistence/LocalSaveManager.h"
#include "ui/screens/TacticsScreen.h"

namespace cw::testing {
namespace {

class TacticsScreenTest : public TeamScreensFixture {
protected:
    void Open() {
        SelectTab(screens::MainMenuTab::Team);
        Click("teamTacticsButton");
        ASSERT_TRUE(IsTop(CanvasKey::Tactics));
    }

    screens::TacticsScreen* Tactics() const {
        return ScreenAs<screens::TacticsScreen>(CanvasKey::Tactics);
    }
    TacticsSettings& Settings() const { return LocalSaveManager::Instance->GetTacticsSettings(); }

    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (QComboBox* dropdown : Tactics()->Dropdowns()) {
            shown.push_back(dropdown->currentIndex());
        }
        return shown;
    }
};

TEST_F(TacticsScreenTest, ChoicesMadeOnTheScreenAreWhatTheSaveReads) {
    Open();
    const size_t count = screens::TacticsScreen::Tactics().size();
    ASSERT_EQ(Tactics()->Dropdowns().size(), count);
    EXPECT_EQ(Shown(), std::vector<int>(count, 0));
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(Tactics()->Dropdowns()[i]->count(),
                  static_cast<int>(screens::TacticsScreen::Tactics()[i].options.size()));
    }

    QTest::keyClick(Tactics()->Dropdowns()[1], Qt::Key_Down);
    QTest::keyClick(Tactics()->Dropdowns()[1], Qt::Key_Down);
    QTest::keyClick(Tactics()->Dropdowns()[3], Qt::Key_Down);
    std::vector<int> chosen(count, 0);
    chosen[1] = 2;
    chosen[3] = 1;
    EXPECT_EQ(Settings().GetValues(), chosen);
    Screenshot("tactics");

    // Closed, the screen leaves the choices to the settings.
    Click("backButton");
    EXPECT_EQ(Settings().GetStoredValues(), chosen);
    EXPECT_EQ(Settings().GetValues(), chosen);
}

TEST_F(TacticsScreenTest, ALoadedGameShowsItsChoicesAndIsNotOverwrittenByTheOldOnes) {
    Open();
    QTest::keyClick(Tactics()->Dropdowns()[0], Qt::Key_Down);
    Click("backButton");

    const size_t count = screens::TacticsScreen::Tactics().size();
    std::vector<int> loaded(count, 0);
    loaded[0] = 3;
    loaded[2] = 2;
    Settings().SetDropdownValuesAfterLoading(loaded);
    // A save before the screen is opened again keeps what was loaded.
    EXPECT_EQ(Settings().GetValues(), loaded);

    Open();
    EXPECT_EQ(Shown(), loaded);
}

TEST_F(TacticsScreenTest, ChoiceTheScreenNoLongerOffersFallsBackToTheFirstOption) {
    const size_t count = screens::TacticsScreen::Tactics().size();
    std::vector<int> loaded(count, 1);
    loaded[0] = 99;
    loaded[1] = -4;
    Settings().SetDropdownValuesAfterLoading(loaded);
    Open();
    std::vector<int> expected(count, 1);
    expected[0] = 0;
    expected[1] = 0;
    EXPECT_EQ(Shown(), expected);
}

}  // namespace
}  // namespace cw::testing
