/*
 * Keeps the game's screens and decides which are shown. Registered canvases are found by key, and
 * the open ones form a stack whose last entry is on top and whose positions become the sorting
 * orders. Opening a screen fetches or makes its canvas, puts it on the stack, enables it and then
 * updates the back control; closing takes it off and updates the control again. Canvases are held
 * as plain pointers, so one that goes away must be unregistered first.
 */
#include "ui/Navigation.h"

#include <fmt/format.h>
#include <algorithm>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace cw {

Navigation::Navigation(GameContext& context, std::vector<ui::Canvas*> canvasses,
                       ui::Canvas* backButtonCanvas)
    : _context(context) {
    for (ui::Canvas* canvas : canvasses) {
        if (canvas != nullptr) {
            RegisterCanvas(*canvas);
        }
    }
    SetBackButtonCanvas(backButtonCanvas);
}

Navigation::~Navigation() {
    for (ui::Canvas* canvas : _sceneCanvasses) {
        // A canvas may outlive the navigator, so its link back is cleared to keep it from calling
        // a destroyed object.
        canvas->_navigation = nullptr;
    }
}

void Navigation::Awake() {
    _openedCanvasses.clear();
    GetScene()->SetTargetFrameRate(kTargetFrameRate);
    _subscriptions.push_back(GameManager::OnAdvance.Subscribe(
        [this](SeasonStage seasonStage, int week) { RefreshMainMenu(seasonStage, week); }));
    _subscriptions.push_back(GameManager::OnGameStarted.Subscribe(
        [this](SeasonStage seasonStage, int week) { RefreshMainMenu(seasonStage, week); }));
    GoToScreen(Presentation::Replace, CanvasKey::Startup);
}

void Navigation::RegisterCanvas(ui::Canvas& canvas) {
    if (IsRegistered(&canvas)) {
        return;
    }
    // A canvas belongs to one navigator at a time. Leaving the earlier one first keeps that one
    // from holding a pointer it would no longer be told to drop.
    if (canvas._navigation != nullptr && canvas._navigation != this) {
        canvas._navigation->UnregisterCanvas(canvas);
    }
    if (const auto key = canvas.GetKey()) {
        if (FindCanvas(*key) != nullptr) {
            engine::Log::Warning(fmt::format(
                "Key {0} is assigned to two canvases; the first one is kept", CanvasKeyName(*key)));
        } else {
            CanvasDatabase[*key] = &canvas;
        }
    }
    // A canvas whose key was already taken is still listed, so it can be closed and is disabled
    // with the others, though its key finds the first one.
    _sceneCanvasses.push_back(&canvas);
    canvas._navigation = this;
}

void Navigation::UnregisterCanvas(ui::Canvas& canvas) {
    if (!IsRegistered(&canvas)) {
        return;
    }
    canvas._navigation = nullptr;
    std::erase(_sceneCanvasses, &canvas);
    // Entries are matched by canvas and not by key, so dropping a canvas with a duplicate key
    // leaves the first one's entry in place.
    std::erase_if(CanvasDatabase, [&](const auto& entry) { return entry.second == &canvas; });
    const bool wasOpen = std::erase(_openedCanvasses, &canvas) > 0;
    if (_backButtonCanvas == &canvas) {
        _backButtonCanvas = nullptr;
    }
    // A back control left closing a destroyed screen would reach freed memory on its next press.
    if (wasOpen || _backButton.closes == &canvas) {
        SetBackButton();
    }
}

void Navigation::SetBackButtonCanvas(ui::Canvas* canvas) {
    if (canvas != nullptr) {
        // Registering it too means that UnregisterCanvas will clear the pointer when the canvas
        // goes away.
        RegisterCanvas(*canvas);
    }
    _backButtonCanvas = canvas;
}

void Navigation::GoToScreen(Presentation presentation, CanvasKey canvasKey, int coinsNeeded) {
    GoToPaidScreen(_context.Game(), presentation, canvasKey, coinsNeeded);
}

void Navigation::GoToScreen(Presentation presentation, CanvasKey canvasKey) {
    OpenScreen(presentation, canvasKey);
    SetBackButton();
}

ui::Canvas* Navigation::OpenScreen(Presentation presentation, CanvasKey canvasKey) {
    if (presentation == Presentation::Replace) {
        DisableAllCanvasses();
    }
    ui::Canvas* canvas = GetCanvas(canvasKey);
    // This raises OnNewScreenOpened, so listeners run before the canvas is enabled below and
    // before the back control is updated for it.
    AddToOpenCanvasses(canvas);
    if (canvas != nullptr) {
        canvas->SetEnabled(true);
    }
    return canvas;
}

bool Navigation::CheckPrice(CanvasKey canvasKey, int coinsNeeded) const {
    if (coinsNeeded >= 0) {
        return true;
    }
    // A negative price would pay the user for opening the screen.
    engine::Log::Error(fmt::format("Screen {0} cannot cost {1} gems; it was not opened",
                                   CanvasKeyName(canvasKey), coinsNeeded));
    return false;
}

void Navigation::CloseCanvas(ui::Canvas* canvas) {
    if (canvas == nullptr || !IsRegistered(canvas)) {
        engine::Log::Warning("A screen that is not part of the scene cannot be closed");
        return;
    }
    canvas->SetEnabled(false);
    canvas->SetSortingOrder(0);
    // The canvas need not be on top. Closing B in the stack A, B, C leaves A at order 0 and C at
    // 2, which still sorts rightly; the next opening renumbers them.
    std::erase(_openedCanvasses, canvas);
    SetBackButton();
}

void Navigation::CloseCanvas() {
    if (_openedCanvasses.empty()) {
        engine::Log::Warning("No screen is open, so there is none to close");
        return;
    }
    _openedCanvasses.back()->SetEnabled(false);
    _openedCanvasses.pop_back();
    SetBackButton();
}

void Navigation::SetCanvasMaker(std::vector<CanvasKey> keys, CanvasMaker maker) {
    // The new keys replace the earlier ones, and with an empty maker none are kept, so GetCanvas
    // does not try to make any.
    _canvasesToMake.clear();
    _canvasMaker = std::move(maker);
    if (_canvasMaker) {
        _canvasesToMake.insert(keys.begin(), keys.end());
    }
}

ui::Canvas* Navigation::MakeCanvas(CanvasKey key) {
    // Made once: a canvas unregistered later stays gone, as a registered one would.
    if (_canvasesToMake.erase(key) == 0 || !_canvasMaker) {
        return nullptr;
    }
    // The key has already been taken off the list, so a maker that asks for the same canvas gets
    // null instead of calling itself without end.
    ui::Canvas* canvas = _canvasMaker(key);
    if (canvas == nullptr) {
        return nullptr;
    }
    RegisterCanvas(*canvas);
    // The canvas is looked up and not simply returned: if the maker gave one with another key, the
    // answer is what is registered under the key asked for.
    return FindCanvas(key);
}

ui::Canvas* Navigation::GetCanvas(CanvasKey key) const {
    // FindCanvas only looks, while this method may make the canvas and warns when there is none.
    // Code that merely compares or checks should use FindCanvas.
    ui::Canvas* canvas = FindCanvas(key);
    if (canvas == nullptr && _canvasesToMake.contains(key)) {
        // Making the canvas that a key stands for changes nothing a caller of the navigator
        // can tell, so asking for it stays a question.
        canvas = const_cast<Navigation*>(this)->MakeCanvas(key);
    }
    if (canvas == nullptr) {
        engine::Log::Warning(
            fmt::format("Key {0} has not been assigned in the inspector!", CanvasKeyName(key)));
    }
    return canvas;
}

ui::Canvas* Navigation::FindCanvas(CanvasKey key) const {
    const auto found = CanvasDatabase.find(key);
    return found == CanvasDatabase.end() ? nullptr : found->second;
}

bool Navigation::IsRegistered(const ui::Canvas* canvas) const {
    return std::find(_sceneCanvasses.begin(), _sceneCanvasses.end(), canvas) !=
           _sceneCanvasses.end();
}

// The stage and week are ignored; the events only say when to hand the menu the user's team again.
void Navigation::RefreshMainMenu(SeasonStage, int) {
    ui::Canvas* mainMenu = GetCanvas(CanvasKey::MainMenu);
    if (mainMenu == nullptr) {
        return;
    }
    auto* settable = dynamic_cast<ISettable<TeamPtr>*>(mainMenu->GetSettable());
    // The cast also gives null when the menu has no settable at all, so both cases end here.
    if (settable == nullptr) {
        return;
    }
    if (!_userTeamProvider) {
        engine::Log::Warning("The main menu cannot be refreshed: no source of the user's team");
        return;
    }
    settable->SetDetails(_userTeamProvider());
}

void Navigation::DisableAllCanvasses() {
    // A canvas's hook may register or drop canvases, so walk a copy.
    const std::vector<ui::Canvas*> canvasses = _sceneCanvasses;
    for (ui::Canvas* canvas : canvasses) {
        // The registration test must come first: an earlier canvas's hook may have dropped this
        // one, and the copied pointer may then no longer be followed.
        if (IsRegistered(canvas) && canvas->IsEnabled() && !canvas->IsAlwaysEnabled()) {
            canvas->SetEnabled(false);
        }
    }
    // Canvases that are always enabled stay visible but leave the stack as well.
    _openedCanvasses.clear();
}

void Navigation::AddToOpenCanvasses(ui::Canvas* canvas) {
    // A key without a canvas shows nothing; an empty entry on the stack would later be closed
    // by the back control.
    if (canvas == nullptr) {
        return;
    }
    // The main menu is the bottom of the stack, so opening it closes what was open and nothing is
    // left to go back to. If it was open itself it is disabled here, and OpenScreen enables it
    // again.
    if (canvas == FindCanvas(CanvasKey::MainMenu)) {
        for (ui::Canvas* open : _openedCanvasses) {
            open->SetEnabled(false);
        }
        _openedCanvasses.clear();
    }
    // A screen opened again moves to the top and is not listed twice: opening A in the stack A, B,
    // C gives B, C, A with orders 0, 1, 2.
    std::erase(_openedCanvasses, canvas);
    _openedCanvasses.push_back(canvas);
    for (size_t i = 0; i < _openedCanvasses.size(); ++i) {
        _openedCanvasses[i]->SetSortingOrder(static_cast<int>(i));
    }
    OnNewScreenOpened.Raise();
}

void Navigation::SetBackButton() {
    if (_backButtonCanvas != nullptr) {
        _backButtonCanvas->SetEnabled(true);
    }
    // The control needs a screen to return to, so it is hidden with one screen open or none and
    // the last screen cannot be closed by it.
    if (_openedCanvasses.size() < 2) {
        _backButton.shown = false;
    } else {
        _backButton.shown = true;
        SetBackButtonActions(_openedCanvasses.back());
    }
    OnBackButtonUpdated.Raise(_backButton.shown);
}

void Navigation::SetBackButtonActions(ui::Canvas* top) {
    // The target is kept beside the actions because UnregisterCanvas cannot look inside a function
    // to see which canvas it would close.
    _backButton.closes = top;
    _backButton.onClick.clear();
    _backButton.onClick.emplace_back([this, top] { CloseCanvas(top); });
    _backButton.onClick.emplace_back([this] { SetBackButton(); });
}

void Navigation::PressBackButton() {
    if (!_backButton.shown) {
        return;
    }
    // The actions replace the control's actions while they run, so run a copy.
    const std::vector<std::function<void()>> actions = _backButton.onClick;
    for (const auto& action : actions) {
        action();
    }
}

ui::Canvas* Navigation::GetTopCanvas() const {
    return _openedCanvasses.empty() ? nullptr : _openedCanvasses.back();
}

void Navigation::LogItemNotShown(const ui::Canvas& canvas) {
    const auto key = canvas.GetKey();
    engine::Log::Info(fmt::format("Screen {0} does not show the item passed to it",
                                  key ? CanvasKeyName(*key) : std::string_view("without key")));
}

}  // namespace cw
