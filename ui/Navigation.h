#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <set>
#include <type_traits>
#include <vector>

#include "core/SeasonStage.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "model/Fwd.h"
#include "ui/Canvas.h"
#include "ui/CanvasKey.h"
#include "ui/ISettable.h"

namespace cw {

class GameContext;

// How a screen is opened: over the screens already open (the back control returns to them), or
// in place of them.
enum class Presentation { Overlay, Replace };

// The navigator: keeps the stack of open screens, switches canvases on and off, hands items to
// the screens it opens and drives the shared back control.
class Navigation final : public engine::SingletonComponent<Navigation> {
public:
    static inline engine::Event<> OnNewScreenOpened;
    // Raised whenever the back control is updated, with whether it is shown; the widget that
    // draws the control follows it.
    static inline engine::Event<bool> OnBackButtonUpdated;

    static constexpr int kTargetFrameRate = 120;

    using TeamProvider = std::function<TeamPtr()>;

    // The canvases authored with the scene, and the one that holds the back control. They are
    // needed at creation, because the navigator opens the start-up screen then; more can be
    // registered later.
    explicit Navigation(GameContext& context, std::vector<ui::Canvas*> canvasses = {},
                        ui::Canvas* backButtonCanvas = nullptr);
    ~Navigation() override;

    void Awake() override;

    void RegisterCanvas(ui::Canvas& canvas);
    void UnregisterCanvas(ui::Canvas& canvas);
    // The canvas that holds the back control; it is registered as well.
    void SetBackButtonCanvas(ui::Canvas* canvas);
    // Makes the canvas of one of `keys` the first time it is asked for, and registers it: a
    // host whose screens are built when first opened. The keys count as screens of the scene
    // before their canvases exist. An empty maker drops the keys not made yet.
    using CanvasMaker = std::function<ui::Canvas*(CanvasKey)>;
    void SetCanvasMaker(std::vector<CanvasKey> keys, CanvasMaker maker);
    // Where the main menu's refresh finds the user's team (the league's team with the game
    // state's team ID); the scene wires it.
    void SetUserTeamProvider(TeamProvider provider) { _userTeamProvider = std::move(provider); }

    void GoToScreen(Presentation presentation, CanvasKey canvasKey);
    template <class T>
    requires(!std::is_arithmetic_v<T>) void GoToScreen(Presentation presentation,
                                                       CanvasKey canvasKey, const T& item) {
        ui::Canvas* canvas = OpenScreen(presentation, canvasKey);
        HandItemTo(canvas, item);
        SetBackButton();
    }

    // A screen that costs gems; the wallet is the game state's.
    void GoToScreen(Presentation presentation, CanvasKey canvasKey, int coinsNeeded);

    // The paid screen against any wallet with GetGems() and AddToGems(delta).
    template <class Wallet>
    void GoToPaidScreen(Wallet& wallet, Presentation presentation, CanvasKey canvasKey,
                        int coinsNeeded) {
        if (!CheckPrice(canvasKey, coinsNeeded)) {
            return;
        }
        if (wallet.GetGems() < coinsNeeded) {
            GoToScreen(Presentation::Overlay, CanvasKey::Store);
            return;
        }
        wallet.AddToGems(-coinsNeeded);
        GoToScreen(presentation, canvasKey);
    }

    // Whether the scene has a screen under the key (asking does not log).
    bool HasScreen(CanvasKey key) const { return HasCanvas(key); }

    void CloseCanvas(ui::Canvas* canvas);
    void CloseCanvas();
    ui::Canvas* GetCanvas(CanvasKey key) const;
    // Whether the scene has a screen for the key; asking writes no warning, so controls can
    // decide from it whether the screen they lead to exists yet.
    bool HasCanvas(CanvasKey key) const {
        return FindCanvas(key) != nullptr || _canvasesToMake.contains(key);
    }

    void RefreshMainMenu(SeasonStage seasonStage, int week);

    void DisableAllCanvasses();
    void AddToOpenCanvasses(ui::Canvas* canvas);
    void SetBackButton();

    // The back control as its widget sees it: shown or hidden, and what a press does.
    bool IsBackButtonShown() const { return _backButton.shown; }
    void PressBackButton();

    const std::vector<ui::Canvas*>& GetOpenedCanvasses() const { return _openedCanvasses; }
    ui::Canvas* GetTopCanvas() const;

private:
    struct BackButton {
        bool shown = false;
        std::vector<std::function<void()>> onClick;
        // The screen the current actions close, so that they can be dropped if it goes away.
        ui::Canvas* closes = nullptr;
    };

    // Steps 1 to 3 of opening a screen; returns the opened canvas, or none.
    ui::Canvas* OpenScreen(Presentation presentation, CanvasKey canvasKey);

    template <class T>
    void HandItemTo(ui::Canvas* canvas, const T& item) {
        if (canvas == nullptr) {
            return;
        }
        if (auto* settable = dynamic_cast<ISettable<T>*>(canvas->GetSettable())) {
            settable->SetDetails(item);
            return;
        }
        LogItemNotShown(*canvas);
    }

    ui::Canvas* FindCanvas(CanvasKey key) const;
    ui::Canvas* MakeCanvas(CanvasKey key);
    bool IsRegistered(const ui::Canvas* canvas) const;
    bool CheckPrice(CanvasKey canvasKey, int coinsNeeded) const;
    void SetBackButtonActions(ui::Canvas* top);
    static void LogItemNotShown(const ui::Canvas& canvas);
    GameContext& _context;

    BackButton _backButton;
    std::vector<ui::Canvas*> _openedCanvasses;
    std::map<CanvasKey, ui::Canvas*> CanvasDatabase;
    // Every canvas of the scene, keyed or not, in registration order.
    std::vector<ui::Canvas*> _sceneCanvasses;
    ui::Canvas* _backButtonCanvas = nullptr;
    // The keys whose canvases the maker makes when first asked for.
    std::set<CanvasKey> _canvasesToMake;
    CanvasMaker _canvasMaker;
    TeamProvider _userTeamProvider;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace cw
