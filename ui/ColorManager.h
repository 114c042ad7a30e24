#pragma once

#include "engine/Component.h"
#include "ui/Color.h"

namespace cw {

class GameContext;

// The shared button colours: ordinary controls and the store's controls, each with a background
// and a text colour for the enabled and the disabled state. The window's style sheet draws every
// button in these (screens::GameStyleSheet), and the button status helpers put a button into the
// state whose colours it shows; nothing else in the game writes a button colour.
class ColorManager final : public engine::SingletonComponent<ColorManager> {
public:
    explicit ColorManager(GameContext& context) : _context(context) {}

    // Authored values. Enabled controls are the game's orange with the dark navy of the screens
    // as their text, so that the white a label gives its price (`<color="white">`) stands out;
    // disabled controls are greyed-out navy. The store's controls are gem green with white text.
    static constexpr ui::Color kDisabledButtonColor = ui::Color::FromRgb(0x4A, 0x58, 0x74);
    static constexpr ui::Color kDisabledButtonTextColor = ui::Color::FromRgb(0x8A, 0x96, 0xAC);
    static constexpr ui::Color kEnabledButtonColor = ui::Color::FromRgb(0xFF, 0x99, 0x00);
    static constexpr ui::Color kEnabledButtonTextColor = ui::Color::FromRgb(0x13, 0x21, 0x3A);
    static constexpr ui::Color kDisabledStoreButtonColor = ui::Color::FromRgb(0x3A, 0x4A, 0x60);
    static constexpr ui::Color kDisabledStoreButtonTextColor = ui::Color::FromRgb(0x7E, 0x8B, 0xA0);
    static constexpr ui::Color kEnabledStoreButtonColor = ui::Color::FromRgb(0x1F, 0x8A, 0x4C);
    static constexpr ui::Color kEnabledStoreButtonTextColor = ui::Color::FromRgb(0xFF, 0xFF, 0xFF);

    ui::Color DisabledButtonColor = kDisabledButtonColor;
    ui::Color DisabledButtonTextColor = kDisabledButtonTextColor;
    ui::Color EnabledButtonColor = kEnabledButtonColor;
    ui::Color EnabledButtonTextColor = kEnabledButtonTextColor;
    ui::Color DisabledStoreButtonColor = kDisabledStoreButtonColor;
    ui::Color DisabledStoreButtonTextColor = kDisabledStoreButtonTextColor;
    ui::Color EnabledStoreButtonColor = kEnabledStoreButtonColor;
    ui::Color EnabledStoreButtonTextColor = kEnabledStoreButtonTextColor;

private:
    // The colours reach no other system; the holder keeps the context as every system does.
    [[maybe_unused]] GameContext& _context;
};

}  // namespace cw
