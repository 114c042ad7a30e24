#pragma once

#include <QRect>
#include <functional>
#include <vector>

class QWidget;

namespace cw::screens {

// Where the notification banner goes over the screens without pushing them aside: the highest
// place in `area` where it covers none of `keepClear` (the controls and headings a player
// sees), nearest the middle across, keeping `gap` pixels from everything. At each height it
// tries each text size in turn (0 first: the size it would rather have), as one line if there is
// room for it, else in the widest free stretch there or half or a third of the area, over as many
// lines as `heightFor` says; never narrower than `narrowest`. When no place is free it takes the
// top of the area in one line of the first size.
struct BannerRoom {
    QRect area;
    std::vector<QRect> keepClear;
    int textSizes = 1;
    // (text size, width) -> height; (text size) -> the width of the text on one line.
    std::function<int(int, int)> heightFor;
    std::function<int(int)> oneLineWidth;
    int narrowest = 0;
    int gap = 4;
};
struct BannerPlace {
    QRect rect;
    int textSize = 0;
    // False when no free place was found.
    bool clear = false;
};
BannerPlace PlaceBanner(const BannerRoom& room);

// The controls (buttons, drop-downs, sliders) and headings seen on `layer`, in `window`'s
// coordinates: what the banner must leave clear. A widget scrolled out of its list is not seen.
void AddWhatToKeepClear(const QWidget* layer, const QWidget* window, std::vector<QRect>& into);

}  // namespace cw::screens
