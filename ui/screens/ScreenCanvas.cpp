#include "ui/screens/ScreenCanvas.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include <fmt/format.h>

#include "engine/Log.h"

namespace cw::screens {

void ScreenCanvas::AttachContext(GameContext& context) {
    _context = &context;
    OnContextAttached();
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

GameContext& ContextOf(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (const auto* canvas = qobject_cast<const ScreenCanvas*>(w);
            canvas != nullptr && canvas->HasContext()) {
            return canvas->Context();
        }
    }
    // A row or page is always made inside a screen; one outside any is a wiring fault.
    engine::Log::Error("A widget outside every screen asked for the game context");
    std::abort();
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
    // Raising a widget repaints it, so a stack that is already in order is left alone: this
    // runs whenever a screen opens, and while the doors are closed that is every week.
    const QObjectList& children = parent->children();
    bool inOrder = true;
    qsizetype below = -1;
    for (ScreenCanvas* canvas : canvasses) {
        const qsizetype at = children.indexOf(canvas);
        inOrder = inOrder && at > below;
        below = at;
    }
    std::vector<QWidget*> overEverything;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->property("overEverything").toBool()) {
            overEverything.push_back(child);
            inOrder = inOrder && children.indexOf(child) > below;
        }
    }
    if (inOrder) {
        return;
    }
    for (ScreenCanvas* canvas : canvasses) {
        canvas->raise();
    }
    // A question to the user stays over every layer.
    for (QWidget* child : overEverything) {
        child->raise();
    }
}

std::map<CanvasKey, ScreenRegistry::Factory>& ScreenRegistry::All() {
    static std::map<CanvasKey, Factory> factories;
    return factories;
}

namespace {

std::map<CanvasKey, std::string>& Names() {
    static std::map<CanvasKey, std::string> names;
    return names;
}

std::set<CanvasKey>& BuiltWhenFirstOpened() {
    static std::set<CanvasKey> keys;
    return keys;
}

}  // namespace

bool ScreenRegistry::Register(CanvasKey key, std::string_view screenName, Factory factory,
                              Built built) {
    if (All().contains(key)) {
        engine::Log::Error(fmt::format("Screen key {0} is taken by {1}; {2} was not registered",
                                       CanvasKeyName(key), NameOf(key), screenName));
        return false;
    }
    All()[key] = std::move(factory);
    Names()[key] = std::string(screenName);
    if (built == Built::WhenFirstOpened) {
        BuiltWhenFirstOpened().insert(key);
    }
    return true;
}

bool ScreenRegistry::IsBuiltWhenFirstOpened(CanvasKey key) {
    return BuiltWhenFirstOpened().contains(key);
}

std::string_view ScreenRegistry::NameOf(CanvasKey key) {
    const auto found = Names().find(key);
    return found == Names().end() ? std::string_view() : std::string_view(found->second);
}

void ScreenRegistry::RefuseDuplicate() {
    std::abort();
}

}  // namespace cw::screens
