/*
 * Builds the game's style sheet as one text from a single number, the base font size, which
 * BasePixelsForHeight derives from the window height. GameStyleSheet works out the other sizes
 * from that base, has ButtonRules write the blocks for ordinary and store buttons from
 * ColorManager's colours, fills the sizes into the sheet and puts the two blocks in last. Widgets
 * pick their look through the properties the selectors name, such as role and density. Nothing is
 * stored between calls, so a new window height needs a new sheet.
 */
#include "ui/screens/Style.h"

#include <QColor>
#include <algorithm>

#include "ui/ColorManager.h"

namespace cw::screens {

namespace {

QString Css(const ui::Color& colour) {
    // Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, which is
    // written as 80 in hex. Values outside 0 to 1 are clamped, so 1.2 ends at 255.
    const auto channel = [](float v) {
        return std::clamp(static_cast<int>(v * 255.0f + 0.5f), 0, 255);
    };
    return QColor(channel(colour.r), channel(colour.g), channel(colour.b)).name(QColor::HexRgb);
}

// A button's own text and every text inside it (the labels of a button with markup) take its
// text colour. A disabled button disables its children, so `QLabel:disabled` follows it.
QString ButtonRules(const QString& button, const ui::Color& enabled, const ui::Color& enabledText,
                    const ui::Color& disabled, const ui::Color& disabledText) {
    // The selector must be a single one. In a comma list, ":disabled" and " QLabel" would attach
    // to the last entry alone and the rules would spill over to the others. Giving all five texts
    // to one arg() call fills them in a single pass, so a percent sign inside one of them is not
    // taken for a marker.
    return QStringLiteral("%1 { background: %2; color: %3; }\n"
                          "%1:disabled { background: %4; color: %5; }\n"
                          "%1 QLabel { color: %3; }\n"
                          "%1 QLabel:disabled { color: %5; }\n")
        .arg(button, Css(enabled), Css(enabledText), Css(disabled), Css(disabledText));
}

}  // namespace

int BasePixelsForHeight(int windowHeight) {
    // Whole-number division: 1000 gives 27. Below a height of 360 the floor of 10 takes over.
    return std::max(10, windowHeight / 36);
}

QString GameStyleSheet(int basePixels) {
    // Whole pixels, rounded down: a base of 20 gives 15, 30 and 10, a base of 15 gives 11, 22 and
    // 7. The lower limits keep small text and padding usable for a tiny base.
    const int small = std::max(8, basePixels * 3 / 4);
    const int large = basePixels * 3 / 2;
    const int pad = std::max(4, basePixels / 2);
    // The two kinds of button the game colours in its authored colours; the other roles (tabs,
    // secondary controls, slots) are the screens' own and weigh more than a plain button.
    const QString ordinary = ButtonRules(
        QStringLiteral("QPushButton"), ColorManager::kEnabledButtonColor,
        ColorManager::kEnabledButtonTextColor, ColorManager::kDisabledButtonColor,
        ColorManager::kDisabledButtonTextColor);
    // The role in the selector makes these rules weigh more than the plain QPushButton ones, so a
    // store button keeps its own colours.
    const QString store = ButtonRules(
        QStringLiteral("QPushButton[role=\"store\"]"), ColorManager::kEnabledStoreButtonColor,
        ColorManager::kEnabledStoreButtonTextColor, ColorManager::kDisabledStoreButtonColor,
        ColorManager::kDisabledStoreButtonTextColor);
    // Each arg() call below fills the lowest marker left, so the order of the calls is the
    // numbering: a base of 20 puts 20, 30, 15, 10, 20, 5, 60, 24 and 80 in %1 to %9. Between rules
    // of equal weight the later one wins, so moving lines can change the look: a tab both checked
    // and disabled gets the disabled colours, and the second QProgressBar rule overrides the first
    // one's background. Qt writes the :: of a namespaced class as -- in a selector. A property
    // changed on a widget already styled needs a fresh polish to show.
    QString sheet = QStringLiteral(R"(
QWidget { background: transparent; color: #F2F4F8; font-family: "DejaVu Sans"; font-size: %1px; }
cw--screens--ScreenCanvas[screen="true"] { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #13213A, stop:1 #0B1424); }
QLabel[role="title"] { font-size: %2px; font-weight: bold; color: #FFFFFF; }
QLabel[role="subtitle"] { font-size: %3px; color: #AFC0DA; }
QLabel[role="card"], QFrame[role="card"] { background: #1B2C4A; border: 1px solid #2C4470; border-radius: %4px; padding: %4px; }
QPushButton { border: none; border-radius: %4px; padding: %4px %5px; font-weight: bold; }
@ordinary buttons@
QPushButton:pressed { background: #E07F00; }
@store buttons@
QPushButton[role="store"]:pressed { background: #176B3A; }
QProgressBar { background: #2C4470; border: none; border-radius: %6px; }
QProgressBar::chunk { background: #FF9900; border-radius: %6px; }
QProgressBar[over="true"]::chunk { background: #E0342C; }
QLabel[role="notifier"] { background: #E0342C; color: #FFFFFF; font-weight: bold; border-radius: %6px; padding: 0px %6px; }
QPushButton[role="tab"] { background: #1B2C4A; color: #AFC0DA; border-radius: 0px; }
QPushButton[role="tab"]:checked { background: #FF9900; color: #13213A; }
QPushButton[role="tab"]:disabled { background: #15243F; color: #4E5D78; }
QPushButton[role="secondary"] { background: #2C4470; color: #F2F4F8; }
QPushButton[role="secondary"]:disabled { background: #3A4660; color: #7F8BA2; }
QPushButton[role="secondary"] QLabel { color: #F2F4F8; }
QPushButton[role="secondary"] QLabel:disabled { color: #7F8BA2; }
QPushButton[role="tab"] QLabel { color: #AFC0DA; }
QPushButton[role="slot"] QLabel { color: #F2F4F8; }
QLabel[role="link"] { color: #FFD27A; }
QLabel[role="link"]:disabled { color: #AFC0DA; }
QLabel[role="heading"] { font-weight: bold; color: #FF9900; }
QLabel[role="display"] { font-size: %7px; font-weight: bold; color: #FFFFFF; }
QPushButton[role="slot"] { background: #1B2C4A; border: 1px solid #2C4470; color: #F2F4F8; text-align: left; padding: %4px; }
QPushButton[role="slot"]:pressed { background: #22375C; }
QFrame[role="bracket"] { background: #1B2C4A; border: 1px solid #2C4470; border-radius: %6px; }
QFrame[role="bracket"] QLabel { font-size: %3px; }
QLabel[role="summary"] { color: #AFC0DA; }
QWidget[density="compact"] QLabel, QWidget[density="compact"] QAbstractButton { font-size: %3px; }
QWidget[density="compact"] QLabel[role="heading"] { font-size: %1px; }
*[role="row"] { background: #1F3254; border: 1px solid #2C4470; border-radius: %6px; }
QAbstractButton[role="row"]:hover { background: #27406A; border-color: #FF9900; }
QLabel[role="teamTitle"] { font-size: %8px; font-weight: bold; color: #FFFFFF; }
QLabel[role="rating"] { font-weight: bold; color: #FFFFFF; }
QLabel[role="slotPlus"] { font-size: %9px; color: #AFC0DA; }
QWidget[role="box"] QLabel, QWidget[role="rowHeader"] QLabel { font-size: %3px; }
QWidget[role="rowHeader"] QLabel { color: #AFC0DA; font-weight: bold; }
QComboBox::drop-down { border: none; width: %1px; }
QSlider::sub-page:horizontal { background: #C77700; border-radius: 3px; }
QSlider[role="meter"]::handle:horizontal { background: transparent; width: 0px; }
QSlider[role="meter"]::sub-page:horizontal { background: #FF9900; border-radius: 3px; }
QTableWidget, QListWidget, QTreeWidget { background: #15243F; alternate-background-color: #1A2B4A; gridline-color: #2C4470; border: 1px solid #2C4470; border-radius: %4px; }
QHeaderView::section { background: #22375C; color: #FFFFFF; border: none; padding: %6px; font-weight: bold; }
QScrollArea { border: none; }
QListWidget[role="feed"] { font-size: %3px; }
QScrollBar:vertical { background: #15243F; width: %6px; }
QScrollBar::handle:vertical { background: #3A5A8C; border-radius: 3px; }
QSlider::groove:horizontal { height: %6px; background: #2C4470; border-radius: 3px; }
QSlider::handle:horizontal { background: #FF9900; width: %1px; margin: -%6px 0; border-radius: %6px; }
QComboBox { combobox-popup: 0; background: #22375C; color: #F2F4F8; border: 1px solid #2C4470; border-radius: %6px; padding: %6px; }
QComboBoxPrivateContainer { background: #1B2C4A; border: none; }
QComboBox QAbstractItemView { background: #1B2C4A; color: #F2F4F8; border: 1px solid #FF9900; selection-background-color: #FF9900; selection-color: #13213A; outline: none; }
QComboBox QAbstractItemView::item { min-height: %1px; padding: %6px; }
QFrame[role="warning"] { background: #4A2A12; border: 1px solid #FF9900; border-radius: %4px; }
QFrame[role="warning"] QLabel { color: #FFE2B8; }
QLabel[role="injury"] { color: #FF6B5E; font-weight: bold; }
QFrame[role="overlayCard"] { background: #13213A; border: 2px solid #FF9900; border-radius: %4px; }
QProgressBar { background: #15243F; border: 1px solid #2C4470; border-radius: %6px; color: #FFFFFF; text-align: center; min-height: %1px; }
QProgressBar::chunk { background: #FF9900; border-radius: %6px; }
QToolTip { background: #0B1424; color: #F2F4F8; border: 1px solid #FF9900; padding: %6px; }
)")
        .arg(basePixels)
        .arg(large)
        .arg(small)
        .arg(pad)
        .arg(pad * 2)
        .arg(std::max(3, pad / 2))
        .arg(basePixels * 3)
        .arg(basePixels * 6 / 5)
        .arg(basePixels * 4);
    // The blocks go in after the sizes, so the numbering of the markers does not touch them. The
    // names between the @ signs must match the sheet letter for letter: replace() does nothing
    // when it finds no match, and the marker would stay in the sheet as a broken rule.
    return sheet.replace(QStringLiteral("@ordinary buttons@"), ordinary)
        .replace(QStringLiteral("@store buttons@"), store);
}

}  // namespace cw::screens
