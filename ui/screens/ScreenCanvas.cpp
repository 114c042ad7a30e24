#include "ui/screens/ScreenCanvas.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/Log.h"

namespace cw::screens {

void ScreenCanvas::AttachContext(GameContext& context) {
    _context = &context;
    OnContextAttached();
}

GameContext* ScreenCanvas::FindContext(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (const auto* canvas = qobject_cast<const ScreenCanvas*>(w); canvas && canvas->_context) {
            return canvas->_context;
        }
    }
    return nullptr;
}

GameContext& ScreenCanvas::Context() const {
    if (_context == nullptr) {
        // Every host attaches the context before the first screen opens; reaching this is a
        // wiring fault of a new host, which must not carry on with a screen that shows nothing.
        engine::Log::Error("A screen was used before the host attached the game context");
        std::abort();
    }
    return *_context;
}

ScreenCanvas::ScreenCanvas(std::optional<CanvasKey> key, QWidget* parent, int layer,
                           ui::CanvasTag tag)
    : QWidget(parent), ui::Canvas(key, tag), _layer(layer) {
    setAttribute(Qt::WA_StyledBackground, true);
    setVisible(false);
}

void ScreenCanvas::OnEnabledChanged(bool enabled) {
    setVisible(enabled);
    if (enabled) {
        if (parentWidget() != nullptr) {
            setGeometry(PreferredGeometry(parentWidget()->rect()));
        }
        Restack(parentWidget());
        OnShown();
    }
}

void ScreenCanvas::OnSortingOrderChanged(int) {
    Restack(parentWidget());
}

void ScreenCanvas::Restack(QWidget* parent) {
    if (parent == nullptr) {
        return;
    }
    std::vector<ScreenCanvas*> canvasses;
    for (QObject* child : parent->children()) {
        if (auto* canvas = qobject_cast<ScreenCanvas*>(child)) {
            canvasses.push_back(canvas);
        }
    }
    std::stable_sort(canvasses.begin(), canvasses.end(), [](ScreenCanvas* a, ScreenCanvas* b) {
        if (a->Layer() != b->Layer()) {
            return a->Layer() < b->Layer();
        }
        return a->GetSortingOrder() < b->GetSortingOrder();
    });
    for (ScreenCanvas* canvas : canvasses) {
        canvas->raise();
    }
}

std::map<CanvasKey, ScreenRegistry::Factory>& ScreenRegistry::All() {
    static std::map<CanvasKey, Factory> factories;
    return factories;
}

bool ScreenRegistry::Register(CanvasKey key, Factory factory) {
    All()[key] = std::move(factory);
    return true;
}

}  // namespace cw::screens
