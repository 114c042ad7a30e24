#pragma once

#include "engine/Component.h"
#include "ui/Color.h"

namespace cw {

// The shared button colours that the button status helpers read: ordinary controls and the
// store's controls, each with a background and a text colour for the enabled and disabled state.
class ColorManager final : public engine::SingletonComponent<ColorManager> {
public:
    // Authored values: the game's orange accent for enabled controls, muted greys for
    // disabled ones, and the store's gem green.
    static constexpr ui::Color kDisabledButtonColor = ui::Color::FromRgb(74, 78, 88);
    static constexpr ui::Color kDisabledButtonTextColor = ui::Color::FromRgb(150, 154, 162);
    static constexpr ui::Color kEnabledButtonColor = ui::Color::FromRgb(255, 153, 0);
    static constexpr ui::Color kEnabledButtonTextColor = ui::Color::FromRgb(255, 255, 255);
    static constexpr ui::Color kDisabledStoreButtonColor = ui::Color::FromRgb(62, 84, 72);
    static constexpr ui::Color kDisabledStoreButtonTextColor = ui::Color::FromRgb(140, 160, 150);
    static constexpr ui::Color kEnabledStoreButtonColor = ui::Color::FromRgb(46, 184, 92);
    static constexpr ui::Color kEnabledStoreButtonTextColor = ui::Color::FromRgb(255, 255, 255);

    ui::Color DisabledButtonColor = kDisabledButtonColor;
    ui::Color DisabledButtonTextColor = kDisabledButtonTextColor;
    ui::Color EnabledButtonColor = kEnabledButtonColor;
    ui::Color EnabledButtonTextColor = kEnabledButtonTextColor;
    ui::Color DisabledStoreButtonColor = kDisabledStoreButtonColor;
    ui::Color DisabledStoreButtonTextColor = kDisabledStoreButtonTextColor;
    ui::Color EnabledStoreButtonColor = kEnabledStoreButtonColor;
    ui::Color EnabledStoreButtonTextColor = kEnabledStoreButtonTextColor;
};

}  // namespace cw
