#pragma once

#include <memory>
#include <vector>

#include "ui/Canvas.h"
#include "ui/CanvasKey.h"

namespace cw::ui {

// One plain canvas for every screen key, for runs without screens (the command-line simulator,
// benchmarks, play tests): the navigator then keeps its stack and finds every key, exactly as
// with the real screens, without drawing anything.
class HeadlessCanvasSet {
public:
    HeadlessCanvasSet();

    Canvas& Get(CanvasKey key) { return *_canvasses[static_cast<size_t>(key)]; }
    std::vector<Canvas*> All() const;

private:
    std::vector<std::unique_ptr<Canvas>> _canvasses;
};

}  // namespace cw::ui
