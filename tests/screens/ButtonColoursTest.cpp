/*
 * Switches two real buttons, one plain and one with markup, through the ordinary and store colours
 * and compares what is drawn with ColorManager's constants. Backgrounds are read from a grabbed
 * image, the plain text by counting pixels, and the markup text from its label's palette.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QWidget>

#include "offseason/screens/OffSeasonWidgets.h"
#include "ui/ColorManager.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/ScreenActions.h"
#include "ui/screens/Style.h"

namespace cw::testing {
namespace {

// Alpha is not passed on, so the result is opaque.
QColor ToQColor(const ui::Color& colour) {
    return QColor::fromRgbF(colour.r, colour.g, colour.b);
}

// Counts exact matches; the blended pixels at the smoothed edges of letters are not counted, so
// callers should ask for a minimum and not a precise number.
int CountPixels(const QImage& image, const QColor& colour) {
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            found += image.pixelColor(x, y).rgb() == colour.rgb() ? 1 : 0;
        }
    }
    return found;
}

// A toggled button is drawn in ColorManager's colours of its kind and state, its own text and
// the texts of a button with markup alike, also when one button goes from one kind to the other.
TEST(ButtonColoursTest, AToggledButtonShowsTheColourManagersColours) {
    QWidget window;
    window.setStyleSheet(screens::GameStyleSheet(20));
    auto* layout = new QHBoxLayout(&window);
    auto* plain = new QPushButton(QStringLiteral("Simulate week"), &window);
    // Both buttons have the window as parent, which deletes them when it goes out of scope.
    auto* rich = new screens::RichButton(&window);
    rich->SetMarkup("Sign contract");
    layout->addWidget(plain);
    layout->addWidget(rich);
    window.resize(700, 120);
    window.show();

    using Toggle = void (*)(QAbstractButton*, bool);
    // The order matters, because the same two buttons go through the rows one after another: the
    // last row repeats the first after the store colours, and would fail if any of those stayed
    // behind.
    const struct {
        const char* name;
        Toggle toggle;
        bool status;
        ui::Color background;
        ui::Color text;
    } cases[] = {
        {"ordinary, enabled", screens::ToggleButtonStatus, true,
         ColorManager::kEnabledButtonColor, ColorManager::kEnabledButtonTextColor},
        {"ordinary, disabled", screens::ToggleButtonStatus, false,
         ColorManager::kDisabledButtonColor, ColorManager::kDisabledButtonTextColor},
        {"store, disabled", screens::ToggleStoreButtonStatus, false,
         ColorManager::kDisabledStoreButtonColor, ColorManager::kDisabledStoreButtonTextColor},
        {"store, enabled", screens::ToggleStoreButtonStatus, true,
         ColorManager::kEnabledStoreButtonColor, ColorManager::kEnabledStoreButtonTextColor},
        {"ordinary again, enabled", screens::ToggleButtonStatus, true,
         ColorManager::kEnabledButtonColor, ColorManager::kEnabledButtonTextColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.toggle(plain, c.status);
        c.toggle(rich, c.status);
        // Lets events queued by the toggles run before the buttons are grabbed.
        QApplication::processEvents();
        EXPECT_EQ(plain->isEnabled(), c.status);
        const QImage drawn = plain->grab().toImage();
        // The padding above the text is the button's background.
        EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, 3).rgb(), ToQColor(c.background).rgb());
        EXPECT_GT(CountPixels(drawn, ToQColor(c.text)), 10) << "no pixel of the text colour";

        const QImage richDrawn = rich->grab().toImage();
        EXPECT_EQ(richDrawn.pixelColor(richDrawn.width() / 2, 2).rgb(), ToQColor(c.background).rgb());
        const auto* label = rich->findChild<screens::RichLabel*>();
        // findChild gives null when there is no such child, and the label is dereferenced next.
        ASSERT_NE(label, nullptr);
        // A palette keeps separate colours for enabled and disabled widgets, so the group has to
        // follow the status or the check would read the other state's colour.
        const QPalette::ColorGroup group = c.status ? QPalette::Active : QPalette::Disabled;
        EXPECT_EQ(label->palette().color(group, label->foregroundRole()).rgb(), ToQColor(c.text).rgb());
    }
}

}  // namespace
}  // namespace cw::testing
