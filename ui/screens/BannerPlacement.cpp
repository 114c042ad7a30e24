/*
 * Finds a spot for a banner over a screen and collects the rectangles it has to avoid.
 * AddWhatToKeepClear turns a layer's visible controls and headings into rectangles, which can
 * serve as the keepClear list of a BannerRoom. PlaceBanner steps down the area, works out which
 * horizontal stretches are free at each height, and takes the first candidate size that fits. No
 * state is kept between calls. The area and the rectangles must share one coordinate system, since
 * they are compared directly.
 */
#include "ui/screens/BannerPlacement.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

namespace cw::screens {

namespace {

// Heights are tried 4 pixels apart, so the place found may lie up to 3 pixels below the highest
// free one.
constexpr int kRowStep = 4;

// The free stretches of [left, right) across a band, once the obstacles in it are taken out.
std::vector<std::pair<int, int>> FreeStretches(int left, int right, std::vector<QRect> inBand,
                                               int gap) {
    // The sweep below moves `from` past one obstacle after another and needs them from left to
    // right. With left 4, right 96, gap 4 and an obstacle over pixels 30 to 49, the result is (4,
    // 26) and (54, 96).
    std::sort(inBand.begin(), inBand.end(),
              [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    std::vector<std::pair<int, int>> free;
    int from = left;
    for (const QRect& obstacle : inBand) {
        const int start = obstacle.left() - gap;
        if (start > from) {
            free.emplace_back(from, std::min(start, right));
        }
        // The max keeps `from` from moving back when an obstacle ends inside a wider one already
        // passed. QRect::right() is the last pixel inside, hence the + 1.
        from = std::max(from, obstacle.right() + 1 + gap);
        if (from >= right) {
            break;
        }
    }
    if (from < right) {
        free.emplace_back(from, right);
    }
    return free;
}

bool IsHeading(const QWidget* widget) {
    if (qobject_cast<const QLabel*>(widget) == nullptr) {
        return false;
    }
    const QString role = widget->property("role").toString();
    return role == QLatin1String("title") || role == QLatin1String("heading") ||
           role == QLatin1String("teamTitle") || role == QLatin1String("display");
}

// The casts accept subclasses, so check boxes count as buttons and scroll bars as sliders.
bool IsControl(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) != nullptr ||
           qobject_cast<const QComboBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractSlider*>(widget) != nullptr;
}

// Cuts the widget by each parent below the window, so one scrolled out of its list gives an empty
// rectangle. `window` must be an ancestor of the widget, as mapTo requires.
QRect SeenRect(const QWidget* widget, const QWidget* window) {
    QRect seen(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget* parent = widget->parentWidget(); parent != nullptr && parent != window;
         parent = parent->parentWidget()) {
        seen &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
    }
    return seen;
}

}  // namespace

namespace {

struct Band {
    const BannerRoom& room;
    int left;
    int right;

    std::vector<std::pair<int, int>> Free(int top, int height) const {
        std::vector<QRect> inBand;
        for (const QRect& obstacle : room.keepClear) {
            // With gap 4, an obstacle whose last row is 19 still counts at top 23 but not at 24,
            // which leaves rows 20 to 23 empty.
            if (obstacle.bottom() + room.gap >= top && obstacle.top() - room.gap < top + height) {
                inBand.push_back(obstacle);
            }
        }
        return FreeStretches(left, right, std::move(inBand), room.gap);
    }
};

// The place of a banner of this size at this height nearest the middle, if one is free.
std::optional<QRect> PlaceAt(const Band& band, int y, QSize size, int middle) {
    std::optional<QRect> best;
    for (const auto& [from, to] : band.Free(y, size.height())) {
        if (to - from < size.width()) {
            continue;
        }
        // The width check above keeps the lower bound of the clamp from exceeding the upper. With
        // middle 50, width 30 and the stretch (54, 96), the wanted 35 becomes 54.
        const int x = std::clamp(middle - size.width() / 2, from, to - size.width());
        const QRect place(QPoint(x, y), size);
        if (!best ||
            std::abs(place.center().x() - middle) < std::abs(best->center().x() - middle)) {
            best = place;
        }
    }
    return best;
}

}  // namespace

BannerPlace PlaceBanner(const BannerRoom& room) {
    const QRect& area = room.area;
    const Band band{room, area.left() + room.gap, area.right() + 1 - room.gap};
    const int middle = area.left() + area.width() / 2;
    const int widest = band.right - band.left;
    // Height is the outer loop, so a higher place in a later text size wins over a lower one in
    // the first size.
    for (int y = area.top() + room.gap; y < area.bottom(); y += kRowStep) {
        for (int textSize = 0; textSize < room.textSizes; ++textSize) {
            const int oneLine = std::min(widest, room.oneLineWidth(textSize));
            std::vector<int> widths = {oneLine, area.width() / 2, area.width() / 3};
            // These stretches are measured for the height of one line. A narrower banner may wrap
            // and grow taller, meeting more obstacles, so PlaceAt looks again with its real
            // height.
            for (const auto& [from, to] : band.Free(y, room.heightFor(textSize, oneLine))) {
                widths.push_back(to - from);
            }
            std::sort(widths.begin(), widths.end(), std::greater<>());
            // Widest first, for the fewest lines; more width than one line needs would gain
            // nothing.
            for (const int width : widths) {
                if (width > oneLine || width < room.narrowest) {
                    continue;
                }
                const QSize size(width, room.heightFor(textSize, width));
                if (y + size.height() > area.bottom() + 1 - room.gap) {
                    continue;
                }
                if (const std::optional<QRect> place = PlaceAt(band, y, size, middle)) {
                    return {*place, textSize, true};
                }
            }
        }
    }
    // The obstacles are ignored here, so the banner may cover some of them; `clear` is false to
    // tell the caller.
    const int oneLine = std::min(widest, room.oneLineWidth(0));
    return {QRect(middle - oneLine / 2, area.top() + room.gap, oneLine, room.heightFor(0, oneLine)),
            0, false};
}

// Appends without emptying `into`, so the rectangles of several layers can be gathered. The layer
// itself is not examined, only its descendants.
void AddWhatToKeepClear(const QWidget* layer, const QWidget* window, std::vector<QRect>& into) {
    for (const QWidget* widget : layer->findChildren<QWidget*>()) {
        if ((!IsControl(widget) && !IsHeading(widget)) || !widget->isVisibleTo(window)) {
            continue;
        }
        // A heading's text may end before its label does: only the text is kept clear.
        QRect seen = SeenRect(widget, window);
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            // In a left-to-right layout, a left-aligned label 300 pixels wide with a size hint of
            // 120 counts only with its first 120 pixels.
            const QRect text = QStyle::alignedRect(
                label->layoutDirection(), label->alignment(),
                label->sizeHint().boundedTo(label->size()),
                QRect(label->mapTo(window, QPoint(0, 0)), label->size()));
            seen &= text;
        }
        if (!seen.isEmpty()) {
            into.push_back(seen);
        }
    }
}

}  // namespace cw::screens
