#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

#include "ui/Canvas.h"
#include "ui/CanvasKey.h"

namespace cw {
class GameContext;
}

namespace cw::screens {

// A full-window screen: a widget the navigator switches on and off and stacks by sorting order.
// Permanent layers (back control, doors, banner) pass a layer above every screen.
class ScreenCanvas : public QWidget, public ui::Canvas {
    Q_OBJECT

public:
    static constexpr int kScreenLayer = 0;
    static constexpr int kBackButtonLayer = 1;
    static constexpr int kTransitionLayer = 2;
    // Above the doors: what a run behind them shows, and the control that stops it.
    static constexpr int kProgressLayer = 3;
    static constexpr int kNotificationLayer = 4;

    ScreenCanvas(std::optional<CanvasKey> key, QWidget* parent, int layer = kScreenLayer,
                 ui::CanvasTag tag = ui::CanvasTag::None);

    int Layer() const { return _layer; }
    // The game this screen shows. The host attaches it before the scene's systems are created;
    // a screen builds its model from it in OnContextAttached.
    void AttachContext(GameContext& context);
    // The host takes the game away before the scene goes: from then on the screen no longer
    // reaches it (its last hide and its destruction leave the gone systems alone).
    void DetachContext() { _context = nullptr; }
    bool HasContext() const { return _context != nullptr; }
    GameContext& Context() const;
    // Where the canvas sits in a window of the given size; screens fill it.
    virtual QRect PreferredGeometry(const QRect& window) const { return window; }
    // Re-stacks every canvas among this one's siblings: layer first, then sorting order.
    static void Restack(QWidget* parent);

protected:
    void OnEnabledChanged(bool enabled) override;
    void OnSortingOrderChanged(int sortingOrder) override;
    // Screens refill their widgets here each time they are shown.
    virtual void OnShown() {}
    // Screens that keep a model make it here. The scene's systems do not exist yet: keep the
    // context, read the game later.
    virtual void OnContextAttached() {}

private:
    int _layer;
    GameContext* _context = nullptr;
};

// The game context of the screen a widget sits in: rows and pages reach the game through it.
GameContext& ContextOf(const QWidget* widget);

// Every screen registers a factory under its key; the host builds one of each. A key that is
// taken already is refused with an error naming both screens, and the first stays: a second
// screen silently replacing the first would hide one of them for good.
//
// A screen that only shows what it is given or reads when it opens may be built when it is
// first opened instead of at start-up, which the window then reaches sooner. One whose widgets
// or model follow the game while it is closed (events that change what it will show, or open
// it) is built at start-up.
class ScreenRegistry {
public:
    using Factory = std::function<ScreenCanvas*(QWidget* parent)>;
    enum class Built { AtStart, WhenFirstOpened };
    static std::map<CanvasKey, Factory>& All();
    static bool Register(CanvasKey key, std::string_view screenName, Factory factory,
                         Built built = Built::AtStart);
    // Whether the host builds the key's screen when it is first opened.
    static bool IsBuiltWhenFirstOpened(CanvasKey key);
    // The class name a key was registered with; empty for a free key.
    static std::string_view NameOf(CanvasKey key);
    // Stops the program: used by the registration macro, so that a duplicate key cannot ship.
    [[noreturn]] static void RefuseDuplicate();
};

}  // namespace cw::screens

#define COURTWISE_REGISTER_SCREEN_BUILT(KEY, TYPE, BUILT)                                     \
    namespace {                                                                               \
    const bool kRegistered##TYPE =                                                            \
        ::cw::screens::ScreenRegistry::Register(                                              \
            KEY, #TYPE,                                                                       \
            [](QWidget* parent) -> ::cw::screens::ScreenCanvas* { return new TYPE(parent); }, \
            BUILT)                                                                            \
            ? true                                                                            \
            : (::cw::screens::ScreenRegistry::RefuseDuplicate(), false);                      \
    }

// Registers a screen class (constructible from a parent widget) for its key.
#define COURTWISE_REGISTER_SCREEN(KEY, TYPE) \
    COURTWISE_REGISTER_SCREEN_BUILT(KEY, TYPE, ::cw::screens::ScreenRegistry::Built::AtStart)
// The same for a screen built when it is first opened (see ScreenRegistry).
#define COURTWISE_REGISTER_SCREEN_BUILT_WHEN_OPENED(KEY, TYPE) \
    COURTWISE_REGISTER_SCREEN_BUILT(KEY, TYPE,                 \
                                    ::cw::screens::ScreenRegistry::Built::WhenFirstOpened)
