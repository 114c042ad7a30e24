#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <optional>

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
    static constexpr int kNotificationLayer = 3;

    ScreenCanvas(std::optional<CanvasKey> key, QWidget* parent, int layer = kScreenLayer,
                 ui::CanvasTag tag = ui::CanvasTag::None);

    int Layer() const { return _layer; }
    // The game this screen shows. The host attaches it before the scene's systems are created;
    // a screen builds its model from it in OnContextAttached.
    void AttachContext(GameContext& context);
    bool HasContext() const { return _context != nullptr; }
    // The game of the screen a widget sits on (a main menu page, a row), or none before the
    // host attached it.
    static GameContext* FindContext(const QWidget* widget);
    // Where the canvas sits in a window of the given size; screens fill it.
    virtual QRect PreferredGeometry(const QRect& window) const { return window; }
    // Re-stacks every canvas among this one's siblings: layer first, then sorting order.
    static void Restack(QWidget* parent);

protected:
    void OnEnabledChanged(bool enabled) override;
    void OnSortingOrderChanged(int sortingOrder) override;
    // Screens refill their widgets here each time they are shown.
    virtual void OnShown() {}
    // Screens that keep a model make it here.
    virtual void OnContextAttached() {}
    GameContext& Context() const;

private:
    int _layer;
    GameContext* _context = nullptr;
};

// Every screen registers a factory under its key; the host builds one of each.
class ScreenRegistry {
public:
    using Factory = std::function<ScreenCanvas*(QWidget* parent)>;
    static std::map<CanvasKey, Factory>& All();
    static bool Register(CanvasKey key, Factory factory);
};

}  // namespace cw::screens

// Registers a screen class (constructible from a parent widget) for its key.
#define COURTWISE_REGISTER_SCREEN(KEY, TYPE)                                                    \
    namespace {                                                                                 \
    const bool kRegistered##TYPE = ::cw::screens::ScreenRegistry::Register(                     \
        KEY, [](QWidget* parent) -> ::cw::screens::ScreenCanvas* { return new TYPE(parent); }); \
    }
