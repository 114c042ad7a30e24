/*
 * Opens the game's screens one after another at two window sizes and gathers their layout
 * problems: label text cut at its edge, controls on top of each other, labels under the back
 * control, and a notification banner that moves a screen or covers its headings and controls. The
 * test navigates, Check measures whatever screen is on top through LayoutProblems and
 * BannerProblems, and the findings travel back as lines of one string that must stay empty. Steps
 * are run before measuring so that the layout has settled, and a week is played first because the
 * match result and box score screens need a finished match.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QTextDocument>

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SeasonScreenFixture.h"
#include "model/Player.h"
#include "season/Match.h"
#include "ui/Notification.h"
#include "ui/screens/PermanentLayers.h"
#include "ui/StoryTable.h"

namespace cw::testing {
namespace {

// Where a widget can be seen in the window: its rectangle cut by every parent's (a row scrolled
// out of its list is not seen).
QRect SeenRect(const QWidget* widget, const QWidget* window) {
    // The widget has to be a descendant of the window, since mapTo only works towards an ancestor.
    QRect seen(widget->mapTo(window, QPoint(0, 0)), widget->size());
    // The walk stops before the window itself, so the window's own edge does not cut the
    // rectangle. BannerProblems relies on this to notice a banner that runs out of the window. For
    // example, a row at y 300 that is 40 high, in a list ending at y 320, is seen 20 high; one
    // wholly outside its list gives an empty rectangle.
    for (const QWidget* parent = widget->parentWidget(); parent != nullptr && parent != window;
         parent = parent->parentWidget()) {
        seen &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
    }
    return seen;
}

// Builds a readable path for the problem messages by walking from the widget up through its
// parents and putting the names found in front, as in "screen/panel/label". Parents without an
// object name are left out, and a widget with no named ancestor on the way is given by its class
// name.
std::string NameOf(const QWidget* widget) {
    std::string path;
    // The length is tested before a name is added, so the path can end up somewhat longer than 120
    // characters.
    for (const QWidget* w = widget; w != nullptr && path.size() < 120; w = w->parentWidget()) {
        const QString name = w->objectName();
        if (!name.isEmpty()) {
            path = name.toStdString() + (path.empty() ? "" : "/" + path);
        }
        // The screen's own name is already in the path here; what lies above it would not help to
        // find the widget.
        if (w->property("screen").toBool()) {
            break;
        }
    }
    return path.empty() ? widget->metaObject()->className() : path;
}

// The width the label's text needs on one line, and the text a reader sees.
std::pair<int, QString> NeededWidth(const QLabel* label) {
    // Markup must be laid out as a document, because measuring the raw string would count the tags
    // as text.
    if (Qt::mightBeRichText(label->text()) || label->textFormat() == Qt::RichText) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        // A text document has a margin of its own by default, which would be added to the width
        // and report labels that fit.
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        // The fractional width is rounded up so that a text is not judged narrower than it is. The
        // plain text is returned so that the caller looks for "…" in what is read and not in the
        // markup.
        return {static_cast<int>(std::ceil(document.idealWidth())), document.toPlainText()};
    }
    int widest = 0;
    // A plain label needs only the width of its longest line, as the line breaks in it are kept.
    for (const QString& line : label->text().split('\n')) {
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    }
    return {widest, label->text()};
}

// Collects the descendants of type T at any depth. A layer itself is not among them, as
// findChildren looks only below it. The layers must not be null or lie inside one another, or a
// shared child would be listed twice.
template <class T>
std::vector<T*> ChildrenOf(const std::vector<QWidget*>& layers) {
    std::vector<T*> found;
    for (QWidget* layer : layers) {
        for (T* child : layer->findChildren<T*>()) {
            found.push_back(child);
        }
    }
    return found;
}

// Labels whose text runs past their edge without "…", and pairs of controls on top of each
// other, among the widgets seen in the window on the given layers (the top screen and the back
// control: the screens under an overlay are covered).
std::vector<std::string> LayoutProblems(QWidget* window, const std::vector<QWidget*>& layers) {
    std::vector<std::string> problems;
    for (QLabel* label : ChildrenOf<QLabel>(layers)) {
        // A wrapping label grows downwards instead of being cut, and one with the "elides"
        // property is taken to shorten its own text, so neither is measured. A label scrolled out
        // of sight is left out as well.
        if (!label->isVisibleTo(window) || label->text().isEmpty() || label->wordWrap() ||
            label->property("elides").toBool() || SeenRect(label, window).isEmpty()) {
            continue;
        }
        const auto [needed, seen] = NeededWidth(label);
        // The margin takes room on both sides of the text, the indent on one side only.
        const int room = label->contentsRect().width() - 2 * label->margin() - label->indent();
        // One pixel of slack absorbs rounding: with 120 px of room, a text of 121 px passes and
        // one of 122 px is reported. A text already holding "…" counts as shortened on purpose.
        if (needed > room + 1 && !seen.contains(QChar(0x2026))) {
            problems.push_back(fmt::format("label {} cut: \"{}\" needs {} px, has {}",
                                           NameOf(label), seen.toStdString(), needed, room));
        }
    }
    // Nothing written lies under the back control.
    if (auto* back = window->findChild<QAbstractButton*>(QStringLiteral("backButton"));
        back != nullptr && back->isVisibleTo(window)) {
        for (QLabel* label : ChildrenOf<QLabel>(layers)) {
            // A label inside the back control is its own caption and naturally lies under its
            // rectangle.
            if (back->isAncestorOf(label) || !label->isVisibleTo(window) ||
                label->text().isEmpty()) {
                continue;
            }
            const QRect both = SeenRect(back, window) & SeenRect(label, window);
            // An overlap counts only when it is more than 2 px both ways, so touching edges and
            // borders are let through: 2 by 40 px passes, 3 by 3 px is reported. The same limit is
            // used for pairs of controls and for the banner.
            if (both.width() > 2 && both.height() > 2) {
                problems.push_back("the back control covers the label " + NameOf(label));
            }
        }
    }
    // Filtering first keeps hidden and scrolled-out controls from being compared with the ones in
    // sight, as the loops below look at each pair.
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* button : ChildrenOf<QAbstractButton>(layers)) {
        if (button->isVisibleTo(window) && !SeenRect(button, window).isEmpty()) {
            buttons.push_back(button);
        }
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Starting at i + 1 compares each pair once and no button with itself.
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            // A button placed inside another overlaps it by design.
            if (buttons[i]->isAncestorOf(buttons[j]) || buttons[j]->isAncestorOf(buttons[i])) {
                continue;
            }
            const QRect both = SeenRect(buttons[i], window) & SeenRect(buttons[j], window);
            if (both.width() > 2 && both.height() > 2) {
                const QRect a = SeenRect(buttons[i], window);
                const QRect b = SeenRect(buttons[j], window);
                problems.push_back(fmt::format("controls {} ({},{} {}x{}) and {} ({},{} {}x{}) overlap",
                                               NameOf(buttons[i]), a.x(), a.y(), a.width(),
                                               a.height(), NameOf(buttons[j]), b.x(), b.y(),
                                               b.width(), b.height()));
            }
        }
    }
    return problems;
}

// Runs its tests once for each window size given as the parameter.
class LayoutCheckTest : public SeasonScreenFixture,
                        public ::testing::WithParamInterface<QSize> {
protected:
    // The fixture's own set-up comes first because the resize needs its window. The steps after it
    // let the new size reach the layout.
    void SetUp() override {
        SeasonScreenFixture::SetUp();
        window->resize(GetParam());
        Step(2);
    }

    // Measures the screen on top and returns one line for each problem, marked with the given name
    // and the window size, or an empty string if there is none. It shows a banner and waits for it
    // to go, so calling it also moves the running game's time on by several hundred steps.
    std::string Check(const char* where) {
        Step(2);
        std::string found;
        std::vector<QWidget*> layers = {window->BackButton()};
        if (const ui::Canvas* top = Context().Navigator().GetTopCanvas()) {
            // When there is no top canvas, or it has no key, only the back control's layer is
            // checked.
            if (top->GetKey()) {
                layers.push_back(window->Screen(*top->GetKey()));
            }
        }
        // The plain layout is measured before BannerProblems brings up the banner, so these
        // findings describe the screen without it.
        std::vector<std::string> found_ = LayoutProblems(window.get(), layers);
        for (const std::string& problem : BannerProblems(layers, where)) {
            found_.push_back(problem);
        }
        for (const std::string& problem : found_) {
            found += fmt::format("{} at {}x{}: {}\n", where, GetParam().width(),
                                 GetParam().height(), problem);
        }
        return found;
    }

    // The banner lies over the screen without moving it, and covers none of its controls and
    // none of the text of its headings.
    std::vector<std::string> BannerProblems(const std::vector<QWidget*>& layers,
                                            const std::string& where) {
        // The geometries are kept in the order of the layers, since they are compared by index
        // once the banner is up.
        std::vector<QRect> before;
        for (QWidget* layer : layers) {
            before.push_back(layer->geometry());
        }
        window->Game().Context().Notifications().ShowNotification(
            "Reminder: Save your game to not lose any progress when closing the game. Go to the "
            "play tab to save your game.",
            NotificationType::Reminder, 5.0f);
        // The banner gets some steps to appear before its place is measured.
        Step(20);
        std::vector<std::string> problems;
        QLabel* banner = window->Banner()->Label();
        // Without a banner there is nothing to measure, so this is reported as the only problem.
        if (!banner->isVisible()) {
            return {"the banner is not shown"};
        }
        for (size_t i = 0; i < layers.size(); ++i) {
            if (layers[i]->geometry() != before[i]) {
                problems.push_back("the banner moves " + NameOf(layers[i]));
            }
        }
        // Where the banner goes on a few busy screens, to look at.
        static const std::set<std::string> kShown = {"MainMenu Play", "Player", "TeamOverview",
                                                     "Trade", "Staff"};
        // The names must match what the test passes to Check, letter for letter. "MainMenu Play"
        // at 1280x720 gives the picture name "banner_MainMenu_Play_720".
        if (kShown.contains(where)) {
            std::string name = "banner_" + where;
            std::replace(name.begin(), name.end(), ' ', '_');
            Screenshot(QString::fromStdString(
                fmt::format("{}_{}", name, GetParam().height() == 720 ? "720" : "1080")));
        }
        const QRect covered = SeenRect(banner, window.get());
        if (!window->rect().contains(covered)) {
            problems.push_back("the banner runs out of the window");
        }
        for (QWidget* layer : layers) {
            for (QWidget* widget : layer->findChildren<QWidget*>()) {
                const QString role = widget->property("role").toString();
                auto* label = qobject_cast<QLabel*>(widget);
                // Headings are known by the "role" property of the label, so a label with another
                // role may lie under the banner without being reported.
                const bool heading = label != nullptr &&
                                     (role == "title" || role == "heading" ||
                                      role == "teamTitle" || role == "display");
                const bool control = qobject_cast<QAbstractButton*>(widget) != nullptr ||
                                     qobject_cast<QComboBox*>(widget) != nullptr;
                if ((!heading && !control) || !widget->isVisibleTo(window.get())) {
                    continue;
                }
                const QRect seen = SeenRect(widget, window.get());
                // A heading's label can be far wider than its words, so only the part with drawn
                // text counts; the banner may lie over the blank rest. A control counts with its
                // whole visible rectangle, as all of it can be clicked.
                const QRect both = covered & (heading ? DrawnTextRect(label) & seen : seen);
                if (both.width() > 2 && both.height() > 2) {
                    problems.push_back("the banner covers " + NameOf(widget));
                }
            }
        }
        // The banner fades away before the next screen.
        Step(400);
        return problems;
    }

    // Where a label's text is drawn in the window: the pixels its own painting touches.
    QRect DrawnTextRect(QLabel* label) const {
        // Finds the text by painting the label onto a transparent picture and taking the smallest
        // rectangle around the pixels that are no longer transparent. A label that paints nothing
        // gives an empty rectangle, which overlaps nothing.
        QPixmap drawn(label->size());
        drawn.fill(Qt::transparent);
        // Leaving DrawWindowBackground out of the flags keeps the background from being painted,
        // which would otherwise make the whole label count as text.
        label->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        const QImage image = drawn.toImage();
        QRect ink;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 0) {
                    ink |= QRect(x, y, 1, 1);
                }
            }
        }
        // The pixels were counted from the label's own corner, so they are moved to window
        // coordinates to be compared with the banner.
        return ink.translated(label->mapTo(window.get(), QPoint(0, 0)));
    }

    // Gives the last match in the league's list that is played and involves the user's team, or
    // null when there is none. The box score opener below uses the result without a test, so a
    // week must have been played before.
    MatchPtr LastUserMatch() const {
        MatchPtr last;
        for (const MatchPtr& match : League().GetMatches()) {
            if (match->GetMatchStatus() && match->IsMyTeamMatch(Game().GetTeamID())) {
                last = match;
            }
        }
        return last;
    }
};

// Problems are added up over all screens and judged at the end, so one run lists them together
// instead of stopping at the first bad screen.
TEST_P(LayoutCheckTest, NoScreenCutsATextOrStacksTwoControls) {
    std::string problems = Check("Startup");
    StartNewGame(0, 7);
    SelectTab(screens::MainMenuTab::Play);
    // Advancing plays the user's first match, which the match result and box score screens show.
    PressAdvance();
    for (int i = 0; i < screens::kMainMenuTabCount; ++i) {
        // The tab's object name is "tab" followed by its title, as in "tabLeague", so the titles
        // and the object names have to stay in step.
        const QString title = screens::MainMenuTabTitles()[static_cast<size_t>(i)];
        // A page this build lacks has its tab switched off.
        if (!Find<QAbstractButton>(("tab" + title.toStdString()).c_str())->isEnabled()) {
            continue;
        }
        SelectTab(static_cast<screens::MainMenuTab>(i));
        problems += Check(("MainMenu " + title.toStdString()).c_str());
    }
    const TeamPtr team = window->Game().Context().UserTeam();
    const PlayerPtr player = team->GetPlayersFromTeam().front();
    // The openers below capture by reference and run only in the loop further down, so the matches
    // and teams they ask for are looked up at the moment the screen opens.
    Navigation& navigator = Context().Navigator();
    // How each screen is opened in a game a week old; the rest are named with the reason.
    const std::map<CanvasKey, std::function<void()>> open = {
        {CanvasKey::Team, [&] { navigator.GoToScreen(Presentation::Overlay, CanvasKey::Team, team); }},
        {CanvasKey::Player,
         [&] { navigator.GoToScreen(Presentation::Overlay, CanvasKey::Player, player); }},
        {CanvasKey::Standings,
         [&] {
             navigator.GoToScreen(Presentation::Overlay, CanvasKey::Standings, League().GetTeams());
         }},
        {CanvasKey::TeamOverview,
         [&] {
             navigator.GoToScreen(Presentation::Overlay, CanvasKey::TeamOverview,
                                  League().GetTeamsSortedByID());
         }},
        {CanvasKey::Prematch,
         [&] { navigator.GoToScreen(Presentation::Overlay, CanvasKey::Prematch, team); }},
        {CanvasKey::Rotation,
         [&] { navigator.GoToScreen(Presentation::Overlay, CanvasKey::Rotation, team); }},
        {CanvasKey::Tactics, [&] { navigator.GoToScreen(Presentation::Overlay, CanvasKey::Tactics); }},
        {CanvasKey::MatchResult,
         [&] {
             navigator.GoToScreen(Presentation::Overlay, CanvasKey::MatchResult, LastUserMatch());
         }},
        {CanvasKey::PlayerSearch,
         [&] { navigator.GoToScreen(Presentation::Overlay, CanvasKey::PlayerSearch); }},
        {CanvasKey::Staff, [&] { navigator.GoToScreen(Presentation::Overlay, CanvasKey::Staff); }},
        {CanvasKey::Trade, [&] { navigator.GoToScreen(Presentation::Overlay, CanvasKey::Trade, team); }},
        {CanvasKey::Store, [&] { navigator.GoToScreen(Presentation::Overlay, CanvasKey::Store); }},
        {CanvasKey::ItemInventory,
         [&] { navigator.GoToScreen(Presentation::Overlay, CanvasKey::ItemInventory); }},
        {CanvasKey::History, [&] { navigator.GoToScreen(Presentation::Overlay, CanvasKey::History); }},
        {CanvasKey::Schedule, [&] { navigator.GoToScreen(Presentation::Overlay, CanvasKey::Schedule); }},
        {CanvasKey::BoxScore,
         [&] {
             navigator.GoToScreen(Presentation::Overlay, CanvasKey::BoxScore,
                                  MatchRef{Game().GetCurrentSeason(), LastUserMatch()->GetMatchID()});
         }},
        {CanvasKey::StatTables,
         [&] { navigator.GoToScreen(Presentation::Overlay, CanvasKey::StatTables); }},
        {CanvasKey::TeamHistory,
         [&] { navigator.GoToScreen(Presentation::Overlay, CanvasKey::TeamHistory, team); }},
        {CanvasKey::Records, [&] { navigator.GoToScreen(Presentation::Overlay, CanvasKey::Records); }},
        {CanvasKey::HallOfFame,
         [&] { navigator.GoToScreen(Presentation::Overlay, CanvasKey::HallOfFame); }},
        {CanvasKey::News, [&] { navigator.GoToScreen(Presentation::Overlay, CanvasKey::News); }},
        {CanvasKey::Compare,
         [&] { navigator.GoToScreen(Presentation::Overlay, CanvasKey::Compare, PlayerPair{player, nullptr}); }},
        {CanvasKey::Playoffs,
         [&] { navigator.GoToScreen(Presentation::Overlay, CanvasKey::Playoffs); }},
        {CanvasKey::Champion,
         [&] { navigator.GoToScreen(Presentation::Overlay, CanvasKey::Champion); }},
        {CanvasKey::LeagueEditor,
         [&] { navigator.GoToScreen(Presentation::Overlay, CanvasKey::LeagueEditor); }},
        {CanvasKey::MatchOptions,
         [&] { navigator.GoToScreen(Presentation::Overlay, CanvasKey::MatchOptions); }},
    };
    // Only the presence of a key is tested; the text is there to tell the reader why the screen is
    // left out.
    const std::map<CanvasKey, const char*> skipped = {
        {CanvasKey::MainMenu, "checked tab by tab above"},
        {CanvasKey::Startup, "checked before the game"},
        {CanvasKey::Setup, "belongs to a game not started yet"},
        {CanvasKey::Draft, "needs the off-season's draft class"},
        {CanvasKey::Draft_Player, "needs a prospect of the draft class"},
        {CanvasKey::ContractNegotiations, "needs a player whose contract is being negotiated"},
        {CanvasKey::BallGame, "is paid for with gems and needs a round of balls"},
        {CanvasKey::Rewards, "needs a prize won in the ball game"},
        {CanvasKey::Match, "plays a live match, which only its options screen starts"},
    };
    // Going through the key values instead of the map of openers makes a newly added screen fail
    // the test until it is put in one of the two maps.
    for (int k = 0; k < kCanvasKeyCount; ++k) {
        const auto key = static_cast<CanvasKey>(k);
        // A key without a screen in this build needs no entry in either map.
        if (!navigator.HasScreen(key)) {
            continue;
        }
        const auto opener = open.find(key);
        if (opener == open.end()) {
            EXPECT_TRUE(skipped.contains(key)) << CanvasKeyName(key) << " is neither checked "
                                               << "nor skipped with a reason";
            continue;
        }
        opener->second();
        Step(2);
        problems += Check(std::string(CanvasKeyName(key)).c_str());
        // Going back to the main menu gives the next opener the same starting point, so screens do
        // not pile up on one another.
        navigator.GoToScreen(Presentation::Replace, CanvasKey::MainMenu, team);
    }
    EXPECT_TRUE(problems.empty()) << problems;
}

// Both sizes are 16:9. BannerProblems tells them apart by height alone, so a third size would
// share the "1080" picture names.
INSTANTIATE_TEST_SUITE_P(WindowSizes, LayoutCheckTest,
                         ::testing::Values(QSize(1280, 720), QSize(1920, 1080)),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, which
                             // "1280x720" does.
                             return fmt::format("{}x{}", info.param.width(), info.param.height());
                         });

}  // namespace
}  // namespace cw::testing
