/*
 * Keeps a layer's enabled flag and sorting order, calling the matching hook only on a real change,
 * and signs the layer off from its navigator on destruction.
 */
#include "ui/Canvas.h"

#include "ui/Navigation.h"

namespace cw::ui {

Canvas::Canvas(std::optional<CanvasKey> key, CanvasTag tag) : _key(key), _tag(tag) {}

Canvas::~Canvas() {
    if (_navigation != nullptr) {
        _navigation->UnregisterCanvas(*this);
    }
}

void Canvas::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    // Stored before the hook runs, so an override that calls IsEnabled already sees the new value.
    _enabled = enabled;
    OnEnabledChanged(enabled);
}

void Canvas::SetSortingOrder(int sortingOrder) {
    if (_sortingOrder == sortingOrder) {
        return;
    }
    _sortingOrder = sortingOrder;
    OnSortingOrderChanged(sortingOrder);
}

}  // namespace cw::ui
