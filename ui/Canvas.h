#pragma once

#include <optional>

#include "ui/CanvasKey.h"
#include "ui/ISettable.h"

namespace cw {
class Navigation;
}

namespace cw::ui {

// Permanent layers (the transition, the notification banner) carry AlwaysEnabled, so that opening
// a screen in place of the others never switches them off.
enum class CanvasTag { None, AlwaysEnabled };

// A full-screen layer as the navigator sees it: shown or not, and drawn above the layers with a
// lower sorting order. Screens are widgets that derive from this and override the two hooks to
// show, hide and raise themselves; headless runs use it as it is.
class Canvas {
public:
    explicit Canvas(std::optional<CanvasKey> key = std::nullopt, CanvasTag tag = CanvasTag::None);
    virtual ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    std::optional<CanvasKey> GetKey() const { return _key; }
    CanvasTag GetTag() const { return _tag; }
    bool IsAlwaysEnabled() const { return _tag == CanvasTag::AlwaysEnabled; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int sortingOrder);

    // The object that receives the items passed when this canvas is opened: the canvas itself
    // when it implements ISettable, or a viewer inside it that a screen returns instead.
    virtual ISettableBase* GetSettable() { return dynamic_cast<ISettableBase*>(this); }

protected:
    virtual void OnEnabledChanged(bool enabled) { (void)enabled; }
    virtual void OnSortingOrderChanged(int sortingOrder) { (void)sortingOrder; }

private:
    friend class cw::Navigation;

    std::optional<CanvasKey> _key;
    CanvasTag _tag;
    bool _enabled = false;
    int _sortingOrder = 0;
    // The navigator this canvas is registered with, so that a destroyed widget never stays on
    // its stack.
    Navigation* _navigation = nullptr;
};

}  // namespace cw::ui
