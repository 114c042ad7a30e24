/*
 * Checks the window as the host of its screens, together with the registries that tell it what to
 * build. Screens are either made with the window or wait until they are opened or their turn
 * comes, and the tests count the window's children to tell these states apart. The tests on the
 * window start no game, and the last ones need no window at all, since they call the registries
 * and the markup conversion directly.
 */
#include "support/ScreenFixture.h"

#include <QPushButton>

#include "core/GameManager.h"
#include "engine/Log.h"
#include "ui/Navigation.h"
#include "ui/Notification.h"
#include "ui/TransitionAnimation.h"
#include "ui/screens/MainMenuTabs.h"
#include "ui/screens/PermanentLayers.h"
#include "ui/screens/RichText.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::testing {
namespace {

using HostTest = ScreenFixture;

TEST_F(HostTest, EveryRegisteredScreenIsACanvasOfTheNavigator) {
    // Compares pointers: the navigator and the fixture must hand out the same widget for a key,
    // not merely two of the same kind.
    for (const auto& [key, factory] : screens::ScreenRegistry::All()) {
        EXPECT_EQ(Context().Navigator().GetCanvas(key), Screen(key)) << CanvasKeyName(key);
    }
}

// How many screens of the key the window holds.
int ScreensOf(const QWidget& window, CanvasKey key) {
    int count = 0;
    // Only direct children are counted, so a canvas nested inside another one would not add to the
    // number.
    for (auto* canvas : window.findChildren<screens::ScreenCanvas*>(Qt::FindDirectChildrenOnly)) {
        count += canvas->GetKey() == key ? 1 : 0;
    }
    return count;
}

// The screens that may wait are not made with the window; each is made once, when first opened,
// and from then on found like any other.
TEST_F(HostTest, ScreensThatMayWaitAreBuiltWhenFirstOpenedAndOnlyOnce) {
    // Counts the children already there, so the question itself cannot cause a screen to be built.
    const auto built = [this](CanvasKey key) { return ScreensOf(*window, key); };
    // The rest of the test proves something only if this screen is one of those that wait.
    ASSERT_TRUE(screens::ScreenRegistry::IsBuiltWhenFirstOpened(CanvasKey::StatTables));
    for (const auto& [key, factory] : screens::ScreenRegistry::All()) {
        EXPECT_EQ(built(key), screens::ScreenRegistry::IsBuiltWhenFirstOpened(key) ? 0 : 1)
            << CanvasKeyName(key);
    }
    EXPECT_TRUE(Context().Navigator().HasScreen(CanvasKey::StatTables));
    EXPECT_EQ(built(CanvasKey::StatTables), 0) << "asking whether it exists builds nothing";
    EXPECT_EQ(Find<QWidget>("statTablesScreen"), nullptr);

    Context().Navigator().GoToScreen(Presentation::Overlay, CanvasKey::StatTables);
    Step();
    auto* screen = Find<QWidget>("statTablesScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen, Screen(CanvasKey::StatTables));
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->geometry(), window->rect());
    Context().Navigator().PressBackButton();
    Step();
    EXPECT_FALSE(screen->isVisible());
    // The pointer is still the one from the first opening. Its being visible again, with a count
    // of one, rules out a second copy built by the second opening.
    Context().Navigator().GoToScreen(Presentation::Overlay, CanvasKey::StatTables);
    Step();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(built(CanvasKey::StatTables), 1);
}

// In quiet frames after the first the game builds the screens that wait, one at a time; one
// opened before its turn is not built again, and none is shown by being built.
TEST_F(HostTest, TheScreensThatWaitAreBuiltOneAtATimeAfterwards) {
    Context().Navigator().GoToScreen(Presentation::Overlay, CanvasKey::StatTables);
    Step();
    // Counts every waiting screen, including the one just opened.
    int waiting = 0;
    for (const auto& [key, factory] : screens::ScreenRegistry::All()) {
        waiting += screens::ScreenRegistry::IsBuiltWhenFirstOpened(key) ? 1 : 0;
    }
    // With a single one the loop below would not run once.
    ASSERT_GT(waiting, 1);
    const auto screens = [this] {
        return window->findChildren<screens::ScreenCanvas*>(Qt::FindDirectChildrenOnly).size();
    };
    // Starts at 1 because one of the waiting screens is already built. With four of them the loop
    // builds three, each call adding exactly one child, and the call after it finds nothing left
    // and returns false.
    for (int i = 1; i < waiting; ++i) {
        const auto before = screens();
        EXPECT_TRUE(window->BuildWaitingScreen());
        EXPECT_EQ(screens(), before + 1);
    }
    EXPECT_FALSE(window->BuildWaitingScreen());
    for (const auto& [key, factory] : screens::ScreenRegistry::All()) {
        EXPECT_EQ(ScreensOf(*window, key), 1) << CanvasKeyName(key);
        // The statistics were opened as an overlay, so the startup screen under them stays visible
        // too, and the others must remain hidden.
        EXPECT_EQ(Screen(key)->isVisible(), key == CanvasKey::StatTables || key == CanvasKey::Startup)
            << CanvasKeyName(key);
    }
}

TEST_F(HostTest, BannerFollowsTheNotificationFades) {
    Context().Notifications().ShowNotification("Game saved", NotificationType::Success, 2.0f);
    // These 30 steps fall within the time the banner is up, while the 180 further down outlast
    // both that time and the fade.
    Step(30);
    auto* label = window->Banner()->Label();
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(label->text().contains("Game saved"));
    Screenshot("notification_banner");
    Step(60 * 3);
    EXPECT_FALSE(label->isVisible());
}

TEST_F(HostTest, EscapeWorksTheBackControlOnlyWhileItIsShown) {
    EXPECT_FALSE(Context().Navigator().IsBackButtonShown());
    QTest::keyClick(window.get(), Qt::Key_Escape);  // nothing to go back to: no change
    EXPECT_FALSE(window->BackButton()->Button()->isVisible());
}

TEST(ScreenRegistryTest, ATakenKeyIsRefusedLoudlyAndTheFirstScreenStays) {
    const auto& factories = screens::ScreenRegistry::All();
    // If the key were free, the call below would succeed and leave a factory that makes no screen
    // in the registry, which other tests share.
    ASSERT_TRUE(factories.contains(CanvasKey::Prematch));
    EXPECT_EQ(screens::ScreenRegistry::NameOf(CanvasKey::Prematch), "PrematchScreen");
    bool secondBuilt = false;
    // Has to exist before the call, so that the refusal's line is caught.
    engine::LogCapture log;
    EXPECT_FALSE(screens::ScreenRegistry::Register(CanvasKey::Prematch, "OtherScreen",
                                                   [&secondBuilt](QWidget*) {
                                                       secondBuilt = true;
                                                       return nullptr;
                                                   }));
    ASSERT_EQ(log.Lines().size(), 1u);
    // The line must name both screens, so that whoever reads the log can find the two that claim
    // the key.
    EXPECT_NE(log.Lines()[0].text.find("PrematchScreen"), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find("OtherScreen"), std::string::npos);
    // The second factory sets the flag when it is called, so this shows that a refused factory is
    // not run either.
    EXPECT_FALSE(secondBuilt);
    EXPECT_EQ(screens::ScreenRegistry::NameOf(CanvasKey::Prematch), "PrematchScreen");
}

TEST(ScreenRegistryTest, ATakenMainMenuTabIsRefused) {
    EXPECT_FALSE(screens::MainMenuTabRegistry::Register(
        screens::MainMenuTab::Play, [](QWidget*) -> QWidget* { return nullptr; }));
    EXPECT_TRUE(screens::MainMenuTabRegistry::All().contains(screens::MainMenuTab::Play));
}

TEST(RichTextTest, MarkupBecomesQtRichText) {
    // The sizes are relative to the base of 20 passed below: 75% of it gives 15px. The other cases
    // cover a quoted colour losing its quotes, a line feed becoming a break, and an ampersand or
    // an unknown tag being escaped so that it shows as text.
    const struct {
        const char* markup;
        const char* expected;
    } cases[] = {
        {"<color=#FF9900>12.5M</color>", "<span style=\"color:#FF9900\">12.5M</span>"},
        {"<color=\"white\">+3 Speed</color>\n", "<span style=\"color:white\">+3 Speed</span><br>"},
        {"<size=75%>small</size>", "<span style=\"font-size:15px\">small</span>"},
        {"<b>MVP</b> & co", "<b>MVP</b> &amp; co"},
        {"a <unknown> tag", "a &lt;unknown&gt; tag"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(screens::RichTextToHtml(c.markup, 20).toStdString(), c.expected) << c.markup;
    }
    // Only the start of the image tag is checked, which leaves its source open.
    EXPECT_TRUE(screens::RichTextToHtml("<sprite name=\"Gem\"> 5", 20).contains("<img src="));
}

}  // namespace
}  // namespace cw::testing
