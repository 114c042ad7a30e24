#pragma once

namespace cw {

// Common polymorphic base of every ISettable<T>, so that the navigator can ask a canvas for the
// object that receives items without knowing the item's type in advance.
class ISettableBase {
public:
    virtual ~ISettableBase() = default;
};

// A screen that shows one item implements this for the item's type; the navigator hands the item
// over when it opens the screen. T is the exact type passed to GoToScreen (TeamPtr, PlayerPtr,
// MatchPtr, TeamList, ...), so a screen and its callers must agree on it.
template <class T>
class ISettable : public virtual ISettableBase {
public:
    virtual void SetDetails(const T& item) = 0;
};

}  // namespace cw
