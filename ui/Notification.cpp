/*
 * Drives one banner through fade in, wait and fade out as a routine on the scene, and raises it
 * for injuries in the user's team. All banners share one text, colour and alpha, so each takes a
 * number from _shownBanner and stops once a newer number exists. Fade owns the single running
 * tween that moves the alpha.
 */
#include "ui/Notification.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "model/Transactions.h"

namespace cw {

Notification::Notification(GameContext& context)
    : _context(context),
      _logged(TransactionLog::OnLogged.Subscribe(
          [this](const Transaction& entry) { OnLogged(entry); })) {}

Notification::~Notification() = default;

void Notification::OnLogged(const Transaction& entry) {
    // The scene is checked here because ShowNotification uses it without a check of its own.
    if (entry.GetKind() != TransactionKind::Injury || entry.TeamID != _context.Game().GetTeamID() ||
        GetScene() == nullptr) {
        return;
    }
    ShowNotification(fmt::format("{0} is injured: {1}", entry.PlayerName, entry.Detail),
                     NotificationType::Warning, kInjurySeconds);
}

void Notification::ShowNotification(std::string notificationText, NotificationType notificationType,
                                    float seconds) {
    GetScene()->StartRoutine(
        SetAndShowNotification(std::move(notificationText), notificationType, seconds));
}

// The text is taken by value because the routine outlives the call that starts it; a reference
// could dangle after the first wait.
engine::Routine Notification::SetAndShowNotification(std::string notificationText,
                                                     NotificationType notificationType,
                                                     float seconds) {
    if (notificationType == NotificationType::Reminder) {
        // Held reminders leave before a banner number is taken, so the banner on screen carries on
        // undisturbed.
        if (_remindersHeld) {
            co_return;
        }
        ++_remindersShown;
    }
    const uint64_t banner = ++_shownBanner;
    _notificationText = std::move(notificationText);
    _notificationType = notificationType;
    _notificationColor = ColorOf(notificationType);

    const engine::TweenId fadeIn = Fade(0.0f, 1.0f);
    while (GetScene()->IsTweening(fadeIn)) {
        co_await engine::NextFrame{};
    }
    if (banner != _shownBanner) {
        co_return;
    }
    co_await engine::WaitSeconds{std::max(seconds, 0.0f)};
    // If banner 2 arrives while banner 1 waits here, _shownBanner is 2 and banner 1 ends;
    // otherwise it would fade out its successor.
    if (banner != _shownBanner) {
        co_return;
    }
    const engine::TweenId fadeOut = Fade(1.0f, 0.0f);
    while (GetScene()->IsTweening(fadeOut)) {
        co_await engine::NextFrame{};
    }
}

ui::Color Notification::ColorOf(NotificationType notificationType) const {
    switch (notificationType) {
        case NotificationType::Success:
            return _successColor;
        case NotificationType::Warning:
            return _warningColor;
        case NotificationType::Reminder:
            return _reminderColor;
    }
    return _successColor;
}

engine::TweenId Notification::Fade(float from, float to) {
    engine::Scene* scene = GetScene();
    // The old tween is stopped first, or it would go on writing to the same alpha as the new one.
    scene->StopTween(_fade);
    _alpha = from;
    engine::Tween tween;
    tween.from = from;
    tween.to = to;
    tween.durationSeconds = kFadeSeconds;
    tween.onUpdate = [this](float alpha) { _alpha = alpha; };
    _fade = scene->StartTween(std::move(tween));
    return _fade;
}

}  // namespace cw
