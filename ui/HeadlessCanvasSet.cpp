/*
 * Builds one plain canvas for each screen key and hands out non-owning pointers to them.
 */
#include "ui/HeadlessCanvasSet.h"

namespace cw::ui {

HeadlessCanvasSet::HeadlessCanvasSet() {
    _canvasses.reserve(kCanvasKeyCount);
    for (int i = 0; i < kCanvasKeyCount; ++i) {
        // Created in key order, because Get uses the key's number as the index.
        _canvasses.push_back(std::make_unique<Canvas>(static_cast<CanvasKey>(i)));
    }
}

std::vector<Canvas*> HeadlessCanvasSet::All() const {
    std::vector<Canvas*> all;
    all.reserve(_canvasses.size());
    for (const auto& canvas : _canvasses) {
        all.push_back(canvas.get());
    }
    return all;
}

}  // namespace cw::ui
