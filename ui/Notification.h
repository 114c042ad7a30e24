#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "ui/Color.h"
#include "ui/NotificationType.h"

namespace cw {

class GameContext;
struct Transaction;

// The short coloured banner that tells the user about successes, warnings and reminders. It
// keeps the state its widget draws: the text, the background colour and the shared alpha.
class Notification final : public engine::SingletonComponent<Notification> {
public:
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr ui::Color kSuccessColor = ui::Color::FromRgb(46, 160, 67);
    static constexpr ui::Color kWarningColor = ui::Color::FromRgb(207, 48, 48);
    static constexpr ui::Color kReminderColor = ui::Color::FromRgb(33, 118, 204);

    static constexpr float kInjurySeconds = 4.0f;

    // Tells the user, as a warning, when a player of his team is injured.
    explicit Notification(GameContext& context);
    ~Notification() override;

    // Shows the banner: fade in, `seconds` fully visible, fade out. Banners are not queued: a
    // new one takes the banner over at once, and the one it replaced does not touch it again.
    void ShowNotification(std::string notificationText, NotificationType notificationType,
                          float seconds);
    // The routine behind ShowNotification, for callers that run it themselves.
    engine::Routine SetAndShowNotification(std::string notificationText,
                                           NotificationType notificationType, float seconds);

    const std::string& GetText() const { return _notificationText; }
    NotificationType GetType() const { return _notificationType; }
    float GetAlpha() const { return _alpha; }
    bool IsShown() const { return _alpha > 0.0f; }
    ui::Color GetBackgroundColor() const { return _notificationColor.WithAlpha(_alpha); }
    ui::Color GetTextColor() const { return ui::kWhite.WithAlpha(_alpha); }
    ui::Color ColorOf(NotificationType notificationType) const;
    // How many reminders have been shown so far.
    uint64_t RemindersShown() const { return _remindersShown; }
    // While held, reminders are neither shown nor counted: a run of weeks behind closed doors
    // gives its own reminder once at its end instead of flashing one every few weeks.
    void HoldReminders(bool held) { _remindersHeld = held; }
    bool AreRemindersHeld() const { return _remindersHeld; }

private:
    // Starts a fade of the alpha; the banner that took over stops the previous one's fade.
    engine::TweenId Fade(float from, float to);
    void OnLogged(const Transaction& entry);

    GameContext& _context;
    std::string _notificationText;
    ui::Color _notificationColor = kSuccessColor;
    ui::Color _successColor = kSuccessColor;
    ui::Color _warningColor = kWarningColor;
    ui::Color _reminderColor = kReminderColor;

    NotificationType _notificationType = NotificationType::Success;
    float _alpha = 0.0f;
    // Counts the banners shown; a routine whose banner has been taken over ends quietly.
    uint64_t _shownBanner = 0;
    uint64_t _remindersShown = 0;
    bool _remindersHeld = false;
    engine::TweenId _fade = 0;
    engine::Subscription _logged;
};

}  // namespace cw
