/*
 * Drives a Navigation inside a complete play scene and checks which screens are open, enabled and
 * sorted after each way of opening, paying for, closing, replacing or destroying them. The fixture
 * owns one recording canvas per key plus two without a key, and the scene gets plain pointers to
 * them, so the scene has to be torn down first. Tests act through the navigator and read the
 * result back as lists of keys, while items passed to GoToScreen end up in the recording canvases.
 * The navigation and game events are static, so they are shared by all tests in the process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "support/GameSceneFixture.h"
#include "ui/Canvas.h"
#include "ui/HeadlessCanvasSet.h"
#include "ui/Navigation.h"

namespace cw {
namespace {

// Teams are only handed through the navigator, never read, so an opaque pointer that shares
// ownership with a plain integer stands in for one.
TeamPtr OpaqueTeam() {
    // The aliasing constructor shares the integer's reference count but points at its address as a
    // Team, so the result must not be dereferenced. Each call allocates its own integer, so
    // comparing two pointers tells whether the very same one arrived.
    auto owner = std::make_shared<int>(0);
    return TeamPtr(owner, reinterpret_cast<Team*>(owner.get()));
}

// A screen that records what it is handed and whether it was already shown at that moment.
class RecordingCanvas : public ui::Canvas,
                        public ISettable<TeamPtr>,
                        public ISettable<std::string> {
public:
    using ui::Canvas::Canvas;

    void SetDetails(const TeamPtr& team) override {
        teams.push_back(team);
        // Sampled during the call, since the screen is enabled later in any case and a check made
        // afterwards could not tell the order.
        shownWhenSet.push_back(IsEnabled());
    }
    void SetDetails(const std::string& text) override { texts.push_back(text); }

    std::vector<TeamPtr> teams;
    std::vector<std::string> texts;
    // Runs parallel to teams: entry i tells whether the canvas was enabled when teams[i] arrived.
    // Texts add no entry.
    std::vector<bool> shownWhenSet;
};

// A screen whose items go to a viewer inside it rather than to the canvas itself.
class DelegatingCanvas : public ui::Canvas {
public:
    struct Viewer : ISettable<std::string> {
        void SetDetails(const std::string& text) override { received.push_back(text); }
        std::vector<std::string> received;
    };

    using ui::Canvas::Canvas;
    // The canvas itself implements no ISettable, so an item can reach the viewer only through this
    // override. The viewer is a member, so the pointer stays valid as long as the canvas lives.
    ISettableBase* GetSettable() override { return &viewer; }

    Viewer viewer;
};

// Has no separate call for spending, so a price is taken as a negative delta: 5 gems and a delta
// of -5 leave 0.
struct FakeWallet {
    int gems = 0;
    int GetGems() const { return gems; }
    void AddToGems(int delta) { gems += delta; }
};

class NavigationTest : public ::testing::Test {
protected:
    NavigationTest() {
        // A screen's index equals the integer value of its key, which Screen() relies on for its
        // lookup. Pushing in any other order would hand tests the wrong canvas.
        for (int i = 0; i < kCanvasKeyCount; ++i) {
            _screens.push_back(std::make_unique<RecordingCanvas>(static_cast<CanvasKey>(i)));
        }
        std::vector<ui::Canvas*> all;
        for (auto& screen : _screens) {
            all.push_back(screen.get());
        }
        // The permanent layer goes to the scene but not into _screens, so EnabledScreens does not
        // report it and tests check it by itself.
        all.push_back(&permanentLayer);
        // Switched on by hand before any navigation, so finding it on later shows that opening
        // screens left it alone.
        permanentLayer.SetEnabled(true);
        GameSceneOptions options = testing::PlayScene::Options(
            testing::PlayConfig(2, 1, std::make_shared<testing::ScriptedSimulator>()));
        options.canvasses = std::move(all);
        options.backButtonCanvas = &backCanvas;
        _play = std::make_unique<testing::PlayScene>(std::move(options));
        // Both pointers are borrowed from _play and dangle once it is reset.
        scene = &_play->Scene().Scene();
        navigation = &_play->Context().Navigator();
        scene->Tick(kFrame);
    }
    // Members die in reverse order of declaration, which would also destroy _play before the
    // canvases. The explicit reset keeps that order even if the members are rearranged.
    ~NavigationTest() override {
        // The scene goes before the screens it reaches.
        _play.reset();
    }

    RecordingCanvas& Screen(CanvasKey key) { return *_screens[static_cast<size_t>(key)]; }

    // Lists the open screens from bottom to top. The key is dereferenced unchecked, so a canvas
    // without one must not be on the stack.
    std::vector<CanvasKey> Stack() const {
        std::vector<CanvasKey> keys;
        for (const ui::Canvas* canvas : navigation->GetOpenedCanvasses()) {
            keys.push_back(*canvas->GetKey());
        }
        return keys;
    }

    // Lists keys in ascending enum order, not in the order of opening. It looks only at the
    // fixture's own screens, so a canvas that a test registers itself has to be checked
    // separately.
    std::vector<CanvasKey> EnabledScreens() const {
        std::vector<CanvasKey> keys;
        for (const auto& screen : _screens) {
            if (screen->IsEnabled()) {
                keys.push_back(*screen->GetKey());
            }
        }
        return keys;
    }

    // A screen's sorting order is its position on the stack: with MainMenu, Team and Player open
    // they have 0, 1 and 2. Closing or moving a screen therefore has to renumber those above it.
    void ExpectSortingFollowsStack() const {
        const auto& open = navigation->GetOpenedCanvasses();
        for (size_t i = 0; i < open.size(); ++i) {
            EXPECT_EQ(open[i]->GetSortingOrder(), static_cast<int>(i));
        }
    }

    static constexpr float kFrame = 1.0f / 60.0f;

    std::vector<std::unique_ptr<RecordingCanvas>> _screens;
    ui::Canvas permanentLayer{std::nullopt, ui::CanvasTag::AlwaysEnabled};
    ui::Canvas backCanvas;
    std::unique_ptr<testing::PlayScene> _play;
    engine::Scene* scene = nullptr;
    Navigation* navigation = nullptr;
};

TEST_F(NavigationTest, CreationOpensTheStartupScreenAloneAt120FramesPerSecond) {
    EXPECT_EQ(scene->Find<Navigation>(), navigation);
    EXPECT_EQ(Stack(), std::vector<CanvasKey>{CanvasKey::Startup});
    EXPECT_EQ(EnabledScreens(), std::vector<CanvasKey>{CanvasKey::Startup});
    EXPECT_FALSE(navigation->IsBackButtonShown());
    // The canvas that carries the back control stays enabled while the control itself is hidden;
    // the two states are separate.
    EXPECT_TRUE(backCanvas.IsEnabled());
    EXPECT_EQ(scene->TargetFrameRate(), Navigation::kTargetFrameRate);
}

struct OpenStep {
    bool overlay;
    CanvasKey key;
};

// The expected stack is written from bottom to top, as Stack() returns it.
struct StackCase {
    const char* name;
    std::vector<OpenStep> steps;
    std::vector<CanvasKey> expectedStack;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// StackCase. Without it a failure would show the raw bytes of the case instead of its name.
void PrintTo(const StackCase& c, std::ostream* os) {
    *os << c.name;
}

class NavigationStackTest : public NavigationTest,
                            public ::testing::WithParamInterface<StackCase> {};

TEST_P(NavigationStackTest, OpeningScreensLeavesTheExpectedStack) {
    const StackCase& c = GetParam();
    for (const OpenStep& step : c.steps) {
        navigation->GoToScreen(step.overlay ? Presentation::Overlay : Presentation::Replace,
                               step.key);
        scene->Tick(kFrame);
    }
    EXPECT_EQ(Stack(), c.expectedStack);
    // Exactly the screens on the stack are shown, each drawn above the ones below it.
    std::vector<CanvasKey> sortedStack = c.expectedStack;
    // EnabledScreens reports in enum order while the expected stack is in opening order, so a
    // sorted copy is compared.
    std::sort(sortedStack.begin(), sortedStack.end());
    EXPECT_EQ(EnabledScreens(), sortedStack);
    ExpectSortingFollowsStack();
    // One open screen leaves nothing to go back to; from the second one on the control is shown.
    EXPECT_EQ(navigation->IsBackButtonShown(), c.expectedStack.size() >= 2);
    EXPECT_TRUE(permanentLayer.IsEnabled());
    EXPECT_TRUE(backCanvas.IsEnabled());
}

using K = CanvasKey;
// Every case starts with Startup already open, which is why it remains under Store when no step
// replaces it. In ReopenedOverlayMovesOnTop the stack goes from Team to Team, Player, and the
// second request for Team takes it out of the bottom and puts it on top, giving Player, Team. The
// case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavigationStackTest,
    ::testing::Values(
        StackCase{"OverlayOverABaseScreen",
                  {{false, K::MainMenu}, {true, K::Team}, {true, K::Player}},
                  {K::MainMenu, K::Team, K::Player}},
        StackCase{"ScreenInPlaceClosesEverythingElse",
                  {{false, K::MainMenu}, {true, K::Team}, {false, K::Standings}},
                  {K::Standings}},
        StackCase{"MainMenuAsOverlayStillClearsTheStack",
                  {{false, K::Team}, {true, K::Player}, {true, K::MainMenu}},
                  {K::MainMenu}},
        StackCase{"ReopenedOverlayMovesOnTop",
                  {{false, K::Team}, {true, K::Player}, {true, K::Team}},
                  {K::Player, K::Team}},
        StackCase{"SameOverlayTwiceIsOnTheStackOnce",
                  {{false, K::MainMenu}, {true, K::Team}, {true, K::Team}},
                  {K::MainMenu, K::Team}},
        StackCase{"SameScreenInPlaceTwice", {{false, K::Team}, {false, K::Team}}, {K::Team}},
        StackCase{"OverlayOverTheStartupScreen", {{true, K::Store}}, {K::Startup, K::Store}}),
    [](const ::testing::TestParamInfo<StackCase>& info) { return info.param.name; });

TEST_F(NavigationTest, ScreenInPlaceLeavesPermanentLayersOnButSwitchesOthersOff) {
    // Has neither a key nor the AlwaysEnabled tag, so it counts among the layers that a screen
    // opened in place switches off. As a local it is destroyed before the scene, and the navigator
    // has to let go of it then.
    ui::Canvas looseLayer;
    navigation->RegisterCanvas(looseLayer);
    looseLayer.SetEnabled(true);
    permanentLayer.SetEnabled(true);

    navigation->GoToScreen(Presentation::Replace, CanvasKey::Setup);

    EXPECT_FALSE(looseLayer.IsEnabled());
    EXPECT_TRUE(permanentLayer.IsEnabled());
    // The back control's canvas is switched off with the rest and on again right after.
    EXPECT_TRUE(backCanvas.IsEnabled());
}

TEST_F(NavigationTest, BackControlClosesTheTopmostScreenFirstThenHidesItself) {
    navigation->GoToScreen(Presentation::Replace, CanvasKey::MainMenu);
    navigation->GoToScreen(Presentation::Overlay, CanvasKey::Team);
    navigation->GoToScreen(Presentation::Overlay, CanvasKey::Player);

    navigation->PressBackButton();
    scene->Tick(kFrame);
    EXPECT_EQ(Stack(), (std::vector<CanvasKey>{CanvasKey::MainMenu, CanvasKey::Team}));
    EXPECT_FALSE(Screen(CanvasKey::Player).IsEnabled());
    // Player was third on the stack with order 2; closing it resets the order, so no stale value
    // stays on a hidden canvas.
    EXPECT_EQ(Screen(CanvasKey::Player).GetSortingOrder(), 0);
    EXPECT_TRUE(navigation->IsBackButtonShown());

    navigation->PressBackButton();
    scene->Tick(kFrame);
    EXPECT_EQ(Stack(), std::vector<CanvasKey>{CanvasKey::MainMenu});
    EXPECT_FALSE(Screen(CanvasKey::Team).IsEnabled());
    EXPECT_FALSE(navigation->IsBackButtonShown());
}

TEST_F(NavigationTest, BackControlAtTheBottomOfTheStackDoesNothing) {
    navigation->GoToScreen(Presentation::Replace, CanvasKey::MainMenu);
    navigation->GoToScreen(Presentation::Overlay, CanvasKey::Team);
    // This press closes Team, the one overlay, and hides the control. The presses after it meet a
    // single open screen.
    navigation->PressBackButton();

    // The hidden control keeps the actions of its last update; pressing it must not run them.
    navigation->PressBackButton();
    navigation->PressBackButton();

    EXPECT_EQ(Stack(), std::vector<CanvasKey>{CanvasKey::MainMenu});
    EXPECT_TRUE(Screen(CanvasKey::MainMenu).IsEnabled());
    EXPECT_FALSE(navigation->IsBackButtonShown());
}

TEST_F(NavigationTest, BackControlRaisesItsUpdateWithTheShownState) {
    std::vector<bool> updates;
    // The event outlives the test and the listener writes to a local vector, so the subscription
    // is declared after the vector and is destroyed before it.
    auto subscription =
        Navigation::OnBackButtonUpdated.Subscribe([&](bool shown) { updates.push_back(shown); });

    // MainMenu alone reports false, Standings above it reports true, and the single press reports
    // false twice, which makes four updates for three calls.
    navigation->GoToScreen(Presentation::Replace, CanvasKey::MainMenu);
    navigation->GoToScreen(Presentation::Overlay, CanvasKey::Standings);
    navigation->PressBackButton();

    // Closing the top screen updates the control, and so does the press's own second action.
    EXPECT_EQ(updates, (std::vector<bool>{false, true, false, false}));
}

TEST_F(NavigationTest, ClosingAScreenBelowTheTopKeepsTheOthersInOrder) {
    navigation->GoToScreen(Presentation::Replace, CanvasKey::MainMenu);
    navigation->GoToScreen(Presentation::Overlay, CanvasKey::Team);
    navigation->GoToScreen(Presentation::Overlay, CanvasKey::Player);

    // Team lies between the other two, so taking it out has to move Player from order 2 down to 1
    // without closing it.
    navigation->CloseCanvas(&Screen(CanvasKey::Team));

    EXPECT_EQ(Stack(), (std::vector<CanvasKey>{CanvasKey::MainMenu, CanvasKey::Player}));
    EXPECT_FALSE(Screen(CanvasKey::Team).IsEnabled());
    EXPECT_EQ(Screen(CanvasKey::Team).GetSortingOrder(), 0);
    // The control has to act on the current top, Player. If it still referred to Team, this press
    // would leave the stack as it is.
    navigation->PressBackButton();
    EXPECT_EQ(Stack(), std::vector<CanvasKey>{CanvasKey::MainMenu});
}

TEST_F(NavigationTest, ClosingTheTopScreenAndClosingWithNothingOpen) {
    // Without an argument the topmost screen is closed, even when it is the last one. The back
    // control, in contrast, leaves the last screen open.
    navigation->CloseCanvas();
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(Screen(CanvasKey::Startup).IsEnabled());

    // Capturing starts after the valid close, so the messages belong to the two calls below.
    engine::LogCapture log;
    navigation->CloseCanvas();
    // Passing a null canvas is a different case from leaving the argument out: one names no usable
    // screen, the other finds the stack empty, and each has its own message.
    navigation->CloseCanvas(nullptr);
    EXPECT_TRUE(log.Contains("No screen is open, so there is none to close"));
    EXPECT_TRUE(log.Contains("A screen that is not part of the scene cannot be closed"));
    EXPECT_FALSE(navigation->IsBackButtonShown());
}

TEST_F(NavigationTest, ItemGoesToTheScreenAfterItIsShown) {
    const TeamPtr team = OpaqueTeam();
    int opened = 0;
    auto subscription = Navigation::OnNewScreenOpened.Subscribe([&] { ++opened; });

    // The item's type picks the overload that receives it: a TeamPtr lands in teams, a std::string
    // in texts. The empty lists checked below show that nothing went to the other one.
    navigation->GoToScreen(Presentation::Overlay, CanvasKey::Team, team);
    // The explicit std::string matches the type that the screen's ISettable takes; a bare literal
    // would be a character pointer.
    navigation->GoToScreen(Presentation::Overlay, CanvasKey::Player, std::string("profile"));

    // Stops the test on a mismatch, because the next line reads teams[0] and would run past the
    // end of an empty vector.
    ASSERT_EQ(Screen(CanvasKey::Team).teams.size(), 1u);
    EXPECT_EQ(Screen(CanvasKey::Team).teams[0], team);
    // A false here would mean that the item was handed over before the screen was enabled.
    EXPECT_EQ(Screen(CanvasKey::Team).shownWhenSet, std::vector<bool>{true});
    EXPECT_TRUE(Screen(CanvasKey::Team).texts.empty());
    EXPECT_EQ(Screen(CanvasKey::Player).texts, std::vector<std::string>{"profile"});
    EXPECT_TRUE(Screen(CanvasKey::Player).teams.empty());
    EXPECT_EQ(opened, 2);
}

TEST_F(NavigationTest, ScreenThatCannotShowTheItemStillOpens) {
    // A bare Canvas implements no ISettable for a team, so the item has nowhere to go. The screen
    // has to open all the same.
    ui::Canvas plain(CanvasKey::Store);
    ui::Canvas* recording = navigation->GetCanvas(CanvasKey::Store);
    // The first canvas registered for a key is kept, so the fixture's own must leave before the
    // plain one can take over Store.
    navigation->UnregisterCanvas(*recording);
    navigation->RegisterCanvas(plain);

    navigation->GoToScreen(Presentation::Overlay, CanvasKey::Store, OpaqueTeam());

    EXPECT_EQ(Stack(), (std::vector<CanvasKey>{CanvasKey::Startup, CanvasKey::Store}));
    EXPECT_TRUE(plain.IsEnabled());
}

TEST_F(NavigationTest, ScreenMayHandItsItemsToAViewerInside) {
    DelegatingCanvas draft(CanvasKey::Draft_Player);
    // The fixture's canvas gives up the key first; otherwise it would receive the text and the
    // viewer would stay empty.
    navigation->UnregisterCanvas(*navigation->GetCanvas(CanvasKey::Draft_Player));
    navigation->RegisterCanvas(draft);

    navigation->GoToScreen(Presentation::Overlay, CanvasKey::Draft_Player, std::string("prospect"));

    EXPECT_EQ(draft.viewer.received, std::vector<std::string>{"prospect"});
}

TEST_F(NavigationTest, KeyWithoutCanvasWarnsAndShowsNothing) {
    navigation->GoToScreen(Presentation::Replace, CanvasKey::MainMenu);
    navigation->GoToScreen(Presentation::Overlay, CanvasKey::Team);
    // The canvas object lives on and only its registration ends, so the test can still check that
    // no item reached it.
    navigation->UnregisterCanvas(Screen(CanvasKey::Draft));
    int opened = 0;
    auto subscription = Navigation::OnNewScreenOpened.Subscribe([&] { ++opened; });
    engine::LogCapture log;

    navigation->GoToScreen(Presentation::Overlay, CanvasKey::Draft, OpaqueTeam());
    // Counted before the second request for the same missing key, so the single message belongs to
    // the first request alone.
    EXPECT_EQ(log.Count("Key Draft has not been assigned in the inspector!"), 1);
    EXPECT_EQ(Stack(), (std::vector<CanvasKey>{CanvasKey::MainMenu, CanvasKey::Team}));
    EXPECT_TRUE(Screen(CanvasKey::Draft).teams.empty());

    // In place of the others it still closes them, and nothing is left to go back to.
    navigation->GoToScreen(Presentation::Replace, CanvasKey::Draft);
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(EnabledScreens().empty());
    EXPECT_FALSE(navigation->IsBackButtonShown());
    // Pressing with an empty stack has to be harmless too. The zero below covers both failed
    // requests and this press, so no opening was announced for a screen that never appeared.
    navigation->PressBackButton();
    EXPECT_EQ(opened, 0);
}

TEST_F(NavigationTest, SecondCanvasWithTheSameKeyIsNotUsed) {
    RecordingCanvas duplicate(CanvasKey::Team);
    engine::LogCapture log;
    navigation->RegisterCanvas(duplicate);
    EXPECT_TRUE(log.Contains("Key Team is assigned to two canvases; the first one is kept"));

    // Both canvases carry the key, so the team shows which one the navigator uses: it arrives once
    // at the fixture's canvas and not at the duplicate.
    navigation->GoToScreen(Presentation::Overlay, CanvasKey::Team, OpaqueTeam());
    EXPECT_EQ(Screen(CanvasKey::Team).teams.size(), 1u);
    EXPECT_TRUE(duplicate.teams.empty());
}

TEST_F(NavigationTest, DestroyedScreenLeavesTheStackAndTheBackControl) {
    auto popup = std::make_unique<RecordingCanvas>(CanvasKey::Draft);
    navigation->UnregisterCanvas(Screen(CanvasKey::Draft));
    navigation->RegisterCanvas(*popup);
    navigation->GoToScreen(Presentation::Replace, CanvasKey::MainMenu);
    navigation->GoToScreen(Presentation::Overlay, CanvasKey::Team);
    navigation->GoToScreen(Presentation::Overlay, CanvasKey::Draft);

    // Destroys the canvas while it is on top of the stack, with no CloseCanvas call before it. The
    // navigator must drop it from the stack and from the key lookup, or both would keep a dangling
    // pointer.
    popup.reset();

    EXPECT_EQ(Stack(), (std::vector<CanvasKey>{CanvasKey::MainMenu, CanvasKey::Team}));
    EXPECT_EQ(navigation->GetCanvas(CanvasKey::Draft), nullptr);
    // The press has to close Team, the new top, and must not touch the destroyed canvas.
    navigation->PressBackButton();
    EXPECT_EQ(Stack(), std::vector<CanvasKey>{CanvasKey::MainMenu});
}

// A host may build some screens only when they are first opened: the navigator counts their
// keys as screens, makes each canvas once when it is first needed, and from then on uses it as
// any registered one.
TEST_F(NavigationTest, ACanvasMadeWhenFirstNeededIsMadeOnceAndThenLikeAnyOther) {
    // The maker is needed only for keys without a canvas, so the fixture's canvases for both keys
    // are unregistered first.
    navigation->UnregisterCanvas(Screen(CanvasKey::Draft));
    navigation->UnregisterCanvas(Screen(CanvasKey::Trade));
    std::vector<CanvasKey> made;
    std::unique_ptr<RecordingCanvas> draft;
    // The maker returns a plain pointer and the test keeps ownership in draft. The list of keys
    // tells the navigator what the maker may be asked for, and made records each time it really is
    // asked.
    navigation->SetCanvasMaker({CanvasKey::Draft, CanvasKey::Trade}, [&](CanvasKey key) {
        made.push_back(key);
        if (key != CanvasKey::Draft) {
            // Both returns are cast to the same type, because a lambda without a declared return
            // type must deduce one type from all its returns.
            return static_cast<ui::Canvas*>(nullptr);
        }
        draft = std::make_unique<RecordingCanvas>(key);
        return static_cast<ui::Canvas*>(draft.get());
    });

    EXPECT_TRUE(navigation->HasScreen(CanvasKey::Draft));
    EXPECT_TRUE(navigation->HasCanvas(CanvasKey::Trade));
    EXPECT_TRUE(made.empty()) << "asking whether a screen exists builds nothing";

    navigation->GoToScreen(Presentation::Overlay, CanvasKey::Draft, OpaqueTeam());
    // Stops here if the maker was not called, since the following lines dereference draft.
    ASSERT_NE(draft, nullptr);
    EXPECT_EQ(draft->shownWhenSet, std::vector<bool>{true});
    EXPECT_EQ(Stack(), (std::vector<CanvasKey>{CanvasKey::Startup, CanvasKey::Draft}));
    EXPECT_EQ(navigation->GetCanvas(CanvasKey::Draft), draft.get());
    navigation->PressBackButton();
    EXPECT_FALSE(draft->IsEnabled());
    navigation->GoToScreen(Presentation::Overlay, CanvasKey::Draft);
    EXPECT_TRUE(draft->IsEnabled());
    // Draft was opened twice and looked up once in between, yet its key appears once, so the
    // canvas was kept after the first use.
    EXPECT_EQ(made, std::vector<CanvasKey>{CanvasKey::Draft});

    // A maker that gives nothing leaves the key without a screen, asked once; so does a made
    // canvas that goes away, and dropping the maker drops the keys not made yet.
    engine::LogCapture log;
    EXPECT_EQ(navigation->GetCanvas(CanvasKey::Trade), nullptr);
    EXPECT_FALSE(navigation->HasScreen(CanvasKey::Trade));
    // The second lookup must not ask the maker again. The list below would otherwise hold Trade
    // twice.
    EXPECT_EQ(navigation->GetCanvas(CanvasKey::Trade), nullptr);
    EXPECT_EQ(made, (std::vector<CanvasKey>{CanvasKey::Draft, CanvasKey::Trade}));
    // Draft is open above Startup at this point, so destroying it has to shorten the stack as well
    // as remove the key. The first maker does not bring it back.
    draft.reset();
    EXPECT_FALSE(navigation->HasScreen(CanvasKey::Draft));
    EXPECT_EQ(Stack(), std::vector<CanvasKey>{CanvasKey::Startup});
    navigation->UnregisterCanvas(Screen(CanvasKey::Staff));
    navigation->SetCanvasMaker({CanvasKey::Staff}, [&](CanvasKey key) {
        made.push_back(key);
        return static_cast<ui::Canvas*>(nullptr);
    });
    // The maker is withdrawn before anything asks for Staff, so its lambda does not run and made
    // keeps its two entries, Draft and Trade.
    navigation->SetCanvasMaker({}, nullptr);
    EXPECT_FALSE(navigation->HasScreen(CanvasKey::Staff));
    EXPECT_EQ(made.size(), 2u);
}

TEST_F(NavigationTest, DiscardedSecondNavigatorLeavesItsCanvassesUsable) {
    auto late = std::make_unique<RecordingCanvas>(CanvasKey::Rewards);
    navigation->UnregisterCanvas(Screen(CanvasKey::Rewards));
    // The scene already has a Navigation, so adding another gives null. The rejected one was
    // handed the canvas, and must leave no tie to itself that would hinder registering it below.
    EXPECT_EQ(scene->Add<Navigation>(_play->Context(), std::vector<ui::Canvas*>{late.get()}),
              nullptr);
    navigation->RegisterCanvas(*late);
    navigation->GoToScreen(Presentation::Overlay, CanvasKey::Rewards);
    EXPECT_EQ(Stack(), (std::vector<CanvasKey>{CanvasKey::Startup, CanvasKey::Rewards}));

    // The canvas is open here, so its destruction has to reach the navigator that is still alive
    // and take it off that stack.
    late.reset();
    EXPECT_EQ(Stack(), std::vector<CanvasKey>{CanvasKey::Startup});
}

// The stack and the balance are checked together, since a payment without the screen, or a screen
// without the payment, would each look right from one side.
struct PaidCase {
    const char* name;
    int gems;
    int cost;
    std::vector<CanvasKey> expectedStack;
    int gemsAfter;
};

void PrintTo(const PaidCase& c, std::ostream* os) {
    *os << c.name;
}

class NavigationPaidScreenTest : public NavigationTest,
                                 public ::testing::WithParamInterface<PaidCase> {};

TEST_P(NavigationPaidScreenTest, PaysOrOpensTheStore) {
    const PaidCase& c = GetParam();
    FakeWallet wallet{c.gems};
    // Two screens are open before the purchase, so the result shows whether they were replaced,
    // covered by the store or left alone.
    navigation->GoToScreen(Presentation::Replace, CanvasKey::MainMenu);
    navigation->GoToScreen(Presentation::Overlay, CanvasKey::ItemInventory);

    navigation->GoToPaidScreen(wallet, Presentation::Replace, CanvasKey::BallGame, c.cost);

    EXPECT_EQ(Stack(), c.expectedStack);
    EXPECT_EQ(wallet.gems, c.gemsAfter);
}

// With 4 gems and a price of 5, Store opens as an overlay although Replace was requested, and
// nothing is paid. With 5 gems the balance just suffices, so 0 remain and BallGame replaces both
// screens. A price of -5 has to be refused outright: 3 gems would cover it, and subtracting it
// would raise the wallet to 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavigationPaidScreenTest,
    ::testing::Values(PaidCase{"ShortOfGemsOpensTheStoreOverTheOpenScreens",
                               4,
                               5,
                               {K::MainMenu, K::ItemInventory, K::Store},
                               4},
                      PaidCase{"ExactBalancePaysAndOpensInPlace", 5, 5, {K::BallGame}, 0},
                      PaidCase{"FreeSpinWithAnEmptyWallet", 0, 0, {K::BallGame}, 0},
                      PaidCase{
                          "NegativePriceIsRefused", 3, -5, {K::MainMenu, K::ItemInventory}, 3}),
    [](const ::testing::TestParamInfo<PaidCase>& info) { return info.param.name; });

TEST_F(NavigationTest, MainMenuIsRefreshedWithTheUsersTeamOnEveryAdvanceAndGameStart) {
    const TeamPtr team = OpaqueTeam();
    // The lambda captures the pointer by value, so the provider holds its own share of the team
    // and does not depend on the local variable.
    navigation->SetUserTeamProvider([team] { return team; });

    // In the off-season the scene's league plays nothing on an advance, so only the navigator
    // answers these.
    GameManager::OnGameStarted.Raise(SeasonStage::OffSeason, 0);
    GameManager::OnAdvance.Raise(SeasonStage::OffSeason, 1);
    scene->Tick(kFrame);

    // The main menu is refreshed while it is not shown, so it is ready when it opens.
    EXPECT_EQ(Screen(CanvasKey::MainMenu).teams, (std::vector<TeamPtr>{team, team}));
    EXPECT_EQ(Screen(CanvasKey::MainMenu).shownWhenSet, (std::vector<bool>{false, false}));
    // Refreshing only hands over the team; it must not open the main menu or disturb the stack.
    EXPECT_EQ(Stack(), std::vector<CanvasKey>{CanvasKey::Startup});
}

TEST_F(NavigationTest, RefreshWithoutATeamSourceWarnsAndChangesNothing) {
    // The start-up scene gives the navigator the game's source; this test takes it away.
    navigation->SetUserTeamProvider({});
    engine::LogCapture log;
    GameManager::OnAdvance.Raise(SeasonStage::Playoffs, 2);
    EXPECT_TRUE(log.Contains("The main menu cannot be refreshed: no source of the user's team"));
    EXPECT_TRUE(Screen(CanvasKey::MainMenu).teams.empty());
}

TEST(NavigationLifetimeTest, DestroyedNavigatorNoLongerListensToTheGameState) {
    // The events are static and may have other listeners, so the counts before the scene exists
    // serve as the baseline.
    const size_t advanceListeners = GameManager::OnAdvance.ListenerCount();
    const size_t startListeners = GameManager::OnGameStarted.ListenerCount();
    {
        // The navigator is one of the scene's listeners of each.
        testing::PlayScene play(
            testing::PlayConfig(2, 1, std::make_shared<testing::ScriptedSimulator>()));
        // Other parts of the scene may listen too, so the check asks for more listeners than
        // before and not for an exact number.
        EXPECT_GT(GameManager::OnAdvance.ListenerCount(), advanceListeners);
        EXPECT_GT(GameManager::OnGameStarted.ListenerCount(), startListeners);
    }
    EXPECT_EQ(engine::Scene::Current(), nullptr);
    EXPECT_EQ(GameManager::OnAdvance.ListenerCount(), advanceListeners);
    // Raised with the scene gone: a listener left behind would be called on a destroyed object.
    GameManager::OnAdvance.Raise(SeasonStage::RegularSeason, 1);
}

TEST(NavigationLifetimeTest, CanvasMayOutliveTheScene) {
    // Declared outside the block, so it outlives the scene and its navigator, the reverse of the
    // screens destroyed while still open above.
    ui::Canvas startup(CanvasKey::Startup);
    {
        GameSceneOptions options = testing::PlayScene::Options(
            testing::PlayConfig(2, 1, std::make_shared<testing::ScriptedSimulator>()));
        options.canvasses = {&startup};
        testing::PlayScene play(std::move(options));
        EXPECT_TRUE(startup.IsEnabled());
    }
    // The navigator no longer exists, so switching the canvas must work without reaching back to
    // it.
    startup.SetEnabled(false);
    EXPECT_FALSE(startup.IsEnabled());
}

TEST(NavigationLifetimeTest, WithoutScreensTheStartupKeyIsReportedMissing) {
    // A scene always has screens; one without the start-up screen stands for none.
    ui::Canvas mainMenu(CanvasKey::MainMenu);
    GameSceneOptions options = testing::PlayScene::Options(
        testing::PlayConfig(2, 1, std::make_shared<testing::ScriptedSimulator>()));
    options.canvasses = {&mainMenu};
    // Capturing has to begin before the scene is built, because the missing key is reported during
    // construction.
    engine::LogCapture log;
    testing::PlayScene play(std::move(options));
    Navigation* navigation = &play.Context().Navigator();
    EXPECT_TRUE(log.Contains("Key Startup has not been assigned in the inspector!"));
    EXPECT_TRUE(navigation->GetOpenedCanvasses().empty());
}

TEST(NavigationHeadlessTest, HeadlessCanvassesCoverEveryKeyWithoutWarnings) {
    // Owns the canvases that the scene points to, so it is declared before the scene and destroyed
    // after it.
    ui::HeadlessCanvasSet canvasses;
    GameSceneOptions options = testing::PlayScene::Options(
        testing::PlayConfig(2, 1, std::make_shared<testing::ScriptedSimulator>()));
    options.canvasses = canvasses.All();
    testing::PlayScene play(std::move(options));
    Navigation* navigation = &play.Context().Navigator();
    // The start-up screen was found and opened.
    EXPECT_TRUE(canvasses.Get(CanvasKey::Startup).IsEnabled());
    engine::LogCapture log;

    // Opens each key in ascending order as an overlay. MainMenu clears whatever came before it
    // even so, and the later keys pile up above it: if it were key 3 of 10, the stack would end
    // with 7 screens.
    for (int i = 0; i < kCanvasKeyCount; ++i) {
        navigation->GoToScreen(Presentation::Overlay, static_cast<CanvasKey>(i));
        play.Scene().Scene().Tick(1.0f / 60.0f);
    }
    // The scene's other systems say what they do as information; nothing warns.
    for (const engine::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
    }
    // The main menu cleared the stack on its way, so the stack holds it and what came after.
    EXPECT_EQ(navigation->GetOpenedCanvasses().size(),
              static_cast<size_t>(kCanvasKeyCount - static_cast<int>(CanvasKey::MainMenu)));
}

}  // namespace
}  // namespace cw
