/*
 * Drives the tactics screen with key presses and checks that its dropdowns, the explanations under
 * them and the save settings agree with each other. Open reaches the screen through the Team tab,
 * so the main menu has to be on top when it is called. Shown turns the dropdowns into a list of
 * chosen indexes, one per tactic in screen order, which is the same shape the settings take and
 * return. The tests compare the two lists in both directions: screen to settings after key
 * presses, settings to screen after a load.
 */
#include <QAbstractItemView>
#include <QDir>
#include <QComboBox>
#include <QPainter>
#include <QPalette>

#include "TeamScreensFixture.h"
#include "persistence/LocalSaveManager.h"
#include "ui/screens/TacticsScreen.h"

namespace cw::testing {
namespace {

class TacticsScreenTest : public TeamScreensFixture {
protected:
    // A fatal assertion here ends only this helper, not the test that called it, so a failed open
    // shows up again in the caller's next checks.
    void Open() {
        SelectTab(screens::MainMenuTab::Team);
        Click("teamTacticsButton");
        ASSERT_TRUE(IsTop(CanvasKey::Tactics));
    }

    screens::TacticsScreen* Tactics() const {
        return ScreenAs<screens::TacticsScreen>(CanvasKey::Tactics);
    }
    TacticsSettings& Settings() const { return Context().LocalSaves().GetTacticsSettings(); }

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
    // In a new game the first option of each tactic is chosen.
    EXPECT_EQ(Shown(), std::vector<int>(count, 0));
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(Tactics()->Dropdowns()[i]->count(),
                  static_cast<int>(screens::TacticsScreen::Tactics()[i].options.size()));
    }

    // Each Down press moves a closed dropdown one option on: two presses take tactic 1 from 0 to
    // 2, one press takes tactic 3 from 0 to 1. The settings are then read while the screen is
    // still open.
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

// Every option says what it means, as a tooltip and in the line under its selector, and the open
// list is drawn light on dark like the rest of the game.
TEST_F(TacticsScreenTest, EachTacticAndEachOptionIsExplainedAndTheOpenListIsReadable) {
    Open();
    for (size_t i = 0; i < Tactics()->Dropdowns().size(); ++i) {
        QComboBox* dropdown = Tactics()->Dropdowns()[i];
        EXPECT_FALSE(dropdown->toolTip().isEmpty()) << i;
        for (int option = 0; option < dropdown->count(); ++option) {
            EXPECT_FALSE(dropdown->itemData(option, Qt::ToolTipRole).toString().isEmpty())
                << i << " " << option;
        }
        // Nothing has been chosen yet, so the line must show the meaning of option 0.
        EXPECT_EQ(Tactics()->Explanations()[i]->text(),
                  dropdown->itemData(0, Qt::ToolTipRole).toString());
    }
    QTest::keyClick(Tactics()->Dropdowns()[2], Qt::Key_Down);
    EXPECT_EQ(Tactics()->Explanations()[2]->text().toStdString(),
              screens::TacticsScreen::Tactics()[2].options[1].explanation);
    EXPECT_NE(Find<QLabel>("tacticsNote"), nullptr);

    QComboBox* dropdown = Tactics()->Dropdowns()[0];
    dropdown->showPopup();
    Step(2);
    QWidget* popup = dropdown->view();
    ASSERT_TRUE(popup->isVisible());
    const QPalette palette = popup->palette();
    const QColor text = palette.color(QPalette::Text);
    const QColor background = palette.color(QPalette::Base);
    // Light text on a dark list: the list that was white with near-white text fails this.
    EXPECT_GT(text.lightness() - background.lightness(), 100)
        << text.name().toStdString() << " on " << background.name().toStdString();
    // The popup is a window of its own, so it is drawn into the screenshot by hand, where the
    // toolkit opens it: over its selector.
    QPixmap shot = window->grab();
    QPainter painter(&shot);
    const QPoint at = dropdown->mapTo(window.get(), QPoint(0, 0));
    painter.drawPixmap(at, popup->window()->grab());
    // Painting has to end before the pixmap is saved.
    painter.end();
    const QString folder = QStringLiteral(COURTWISE_TEST_OUTPUT_DIR) + "/screens";
    // Saving a pixmap does not create missing folders.
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(folder + "/tactics_open.png"));
    dropdown->hidePopup();
}

// Whatever is chosen, the panel keeps its size and every meaning has room for all its lines.
TEST_F(TacticsScreenTest, ThePanelKeepsItsSizeWhenAMeaningWraps) {
    // Each pass ends on the main menu, so Open works again at the next size.
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        Open();
        Step(2);
        QWidget* panel = Tactics()->Explanations()[0]->parentWidget();
        // The reference is taken with the first options chosen; each later choice is measured
        // against it.
        const QRect first = panel->geometry();
        bool wrapped = false;
        for (size_t i = 0; i < Tactics()->Dropdowns().size(); ++i) {
            QComboBox* dropdown = Tactics()->Dropdowns()[i];
            QLabel* meaning = Tactics()->Explanations()[i];
            for (int option = 0; option < dropdown->count(); ++option) {
                dropdown->setCurrentIndex(option);
                // The layout settles before sizes are read.
                Step(2);
                EXPECT_EQ(panel->geometry(), first) << i << " " << option;
                const int needed = meaning->heightForWidth(meaning->width());
                EXPECT_GE(meaning->height(), needed) << meaning->text().toStdString();
                // A meaning counts as wrapped above one and a half line heights. With a line of 16
                // pixels the limit is 24: one line stays below it, two lines of 32 pass it.
                wrapped = wrapped || needed > meaning->fontMetrics().height() * 3 / 2;
            }
            // Back to the first option, so that each tactic varies alone and the next size starts
            // from the same state.
            dropdown->setCurrentIndex(0);
        }
        EXPECT_TRUE(wrapped) << "no meaning wraps: the check shows nothing";
        Screenshot(size.width() == 1280 ? "tactics_wrapped" : "tactics_wrapped_1080");
        Click("backButton");
    }
}

TEST_F(TacticsScreenTest, ALoadedGameShowsItsChoicesAndIsNotOverwrittenByTheOldOnes) {
    Open();
    // The old choice, 1 for tactic 0, differs from the loaded 3, so a leftover would be seen.
    QTest::keyClick(Tactics()->Dropdowns()[0], Qt::Key_Down);
    Click("backButton");

    const size_t count = screens::TacticsScreen::Tactics().size();
    std::vector<int> loaded(count, 0);
    loaded[0] = 3;
    loaded[2] = 2;
    // The values go straight into the settings, as a load would leave them, without a save being
    // read.
    Settings().SetDropdownValuesAfterLoading(loaded);
    // A save before the screen is opened again keeps what was loaded.
    EXPECT_EQ(Settings().GetValues(), loaded);

    Open();
    EXPECT_EQ(Shown(), loaded);
}

TEST_F(TacticsScreenTest, ChoiceTheScreenNoLongerOffersFallsBackToTheFirstOption) {
    const size_t count = screens::TacticsScreen::Tactics().size();
    std::vector<int> loaded(count, 1);
    // One value lies above the range and one below it. Both must become 0 while the other tactics
    // keep their 1, so the fallback works per tactic and does not reset the whole list.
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
